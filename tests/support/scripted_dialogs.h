// What a fake window shows in its message boxes and caption, and the answers it gives from a
// script: Yes once the script runs out.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "editor/editor_model.h"
#include "platform/cp932.h"

namespace qv::test {

struct ScriptedDialogs {
  std::vector<std::string> messages, questions;  // UTF-8
  std::string caption;
  std::deque<Answer> answers;

  void NoteMessage(const std::string& text) { messages.push_back(Cp932ToUtf8(text)); }
  Answer NextAnswer(const std::string& question) {
    questions.push_back(Cp932ToUtf8(question));
    if (answers.empty()) return Answer::Yes;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace qv::test
