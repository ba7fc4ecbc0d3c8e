// Editor dialogs answered from a script, recording what was shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "editor/editor_dialogs.h"

namespace editor_testing {

class ScriptedDialogs : public editor::EditorDialogs {
 public:
  ScriptedDialogs() { editor::SetEditorDialogs(this); }
  ~ScriptedDialogs() override { editor::SetEditorDialogs(nullptr); }

  void Report(editor::EditorMessage message, const std::string& path) override {
    shown.push_back(editor::MessageText(message, path));
  }
  editor::Answer Ask(editor::EditorQuestion question, const std::string& path) override {
    shown.push_back(editor::QuestionText(question, path));
    if (answers.empty()) return editor::Answer::kCancel;
    editor::Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool AskFileName(std::string& name) override {
    presetName = name;
    if (fileName.empty()) return false;
    name = fileName;
    return true;
  }
  bool AskFind(std::string& find, uint16_t& options) override {
    presetFind = find;
    presetOptions = options;
    if (!accept) return false;
    find = findInput;
    options = optionsInput;
    return true;
  }
  bool AskReplace(std::string& find, std::string& replace, uint16_t& options) override {
    presetReplace = replace;
    if (!AskFind(find, options)) return false;
    replace = replaceInput;
    return true;
  }

  std::vector<std::string> shown;  // message and question texts, in order
  std::deque<editor::Answer> answers;
  std::string fileName;            // the Save as answer; empty cancels
  bool accept = true;              // Find and Replace end with OK
  std::string findInput, replaceInput;
  uint16_t optionsInput = 0;
  std::string presetName, presetFind, presetReplace;
  uint16_t presetOptions = 0;
};

}  // namespace editor_testing
