// Command numbers and the application-wide set of enabled commands.
//
// Commands travel in command events (sent to the focused view) and in
// broadcasts (sent to every view of a container). Numbers below 1000 are
// shared with the applications built on the framework; the framework's own
// notifications use the range from 0xF000.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace tui {

namespace cmd {
inline constexpr uint16_t kQuit = 1;
inline constexpr uint16_t kMenu = 3;
inline constexpr uint16_t kClose = 4;
inline constexpr uint16_t kZoom = 5;
inline constexpr uint16_t kResize = 6;  // size or move with the keyboard
inline constexpr uint16_t kNext = 7;
inline constexpr uint16_t kPrev = 8;
inline constexpr uint16_t kOK = 10;
inline constexpr uint16_t kCancel = 11;
inline constexpr uint16_t kYes = 12;
inline constexpr uint16_t kNo = 13;
inline constexpr uint16_t kAll = 14;  // yes, and to every one still to come
inline constexpr uint16_t kCut = 20;
inline constexpr uint16_t kCopy = 21;
inline constexpr uint16_t kPaste = 22;
inline constexpr uint16_t kUndo = 23;
inline constexpr uint16_t kClear = 24;
inline constexpr uint16_t kTile = 25;
inline constexpr uint16_t kCascade = 26;
inline constexpr uint16_t kNew = 30;
inline constexpr uint16_t kOpen = 31;
inline constexpr uint16_t kSave = 32;
inline constexpr uint16_t kSaveAs = 33;
inline constexpr uint16_t kSaveAll = 34;
inline constexpr uint16_t kChangeDir = 35;
inline constexpr uint16_t kDosShell = 36;
inline constexpr uint16_t kCloseAll = 37;
inline constexpr uint16_t kFind = 82;
inline constexpr uint16_t kReplace = 83;
inline constexpr uint16_t kSearchAgain = 84;

// Ending commands of the file dialog's buttons (besides kOK and kCancel).
inline constexpr uint16_t kFileOpen = 900;
inline constexpr uint16_t kFileReplace = 901;
inline constexpr uint16_t kFileClear = 902;

// Framework notifications (broadcasts unless noted).
inline constexpr uint16_t kDefaultButton = 0xF001;     // Enter in a dialog
inline constexpr uint16_t kScrollBarChanged = 0xF002;  // source: the ScrollBar
inline constexpr uint16_t kListFocused = 0xF003;       // source: the ListPanel
inline constexpr uint16_t kListChosen = 0xF004;        // source: the ListPanel
inline constexpr uint16_t kRecordHistory = 0xF005;     // a dialog ended with OK-like command
inline constexpr uint16_t kCommandsChanged = 0xF006;   // the enabled set changed
inline constexpr uint16_t kFocusMoved = 0xF007;        // source: the newly focused Widget
inline constexpr uint16_t kButtonPressed = 0xF008;     // source: the PushButton (any kind)
}  // namespace cmd

// The set of enabled commands. Every command starts enabled; disabled ones
// show dimmed in menus and the status line, cannot be chosen, and their
// keys do nothing. The set belongs to the current session (tui/session.h), so each
// application starts with every command enabled.
void EnableCommand(uint16_t command);
void DisableCommand(uint16_t command);
void EnableCommands(std::initializer_list<uint16_t> commands);
void DisableCommands(std::initializer_list<uint16_t> commands);
void SetCommandEnabled(uint16_t command, bool on);
bool CommandEnabled(uint16_t command);
void EnableAllCommands();

}  // namespace tui
