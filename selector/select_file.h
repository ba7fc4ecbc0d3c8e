// The full-screen file chooser that Send opens before every file.
#pragma once

#include <string>
#include <vector>

#include "kit/send_kind.h"

namespace selector {

// Lists the subdirectories and the files of the Send kind in the
// current directory and lets the user pick a file. Entering a directory
// changes the current directory for the rest of the run. Gives the picked
// file's name, relative to the current directory, or "" for Esc. Del offers
// to delete the selected entry. Keys waiting at the start are taken as
// commands; waiting keys are dropped before the list is rebuilt and before
// returning.
std::string SelectFile(kit::SendKind sendKind);

// Where the bar stood when the selector was last left, so that opening it
// again in the same directory puts the bar back there.
struct SelectorPlace {
  std::string directory;  // "" before the first opening
  int selected = 1;
  int top = 0;
};

// SelectFile with marks: Space and Ins mark or unmark the file under the bar
// (and move the bar on); row 25 shows how many are marked and their bytes.
// Enter gives the marked files in list order, or the file under the bar
// when none is marked; Esc gives none. Starts where `place` says when it is
// this directory, and leaves `place` where the bar was.
std::vector<std::string> SelectFiles(kit::SendKind sendKind, SelectorPlace& place);

}  // namespace selector
