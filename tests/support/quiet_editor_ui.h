// An editor interface that shows nothing, answers every question No and never saves.
#pragma once

#include <string>

#include "editor/editor_model.h"

namespace qv::test {

struct QuietEditorUi : EditorUi {
  void ShowMessage(MessageKind, const std::string&) override {}
  Answer Ask(const std::string&, bool) override { return Answer::No; }
  void SetCaption(const std::string&) override {}
  bool SaveDocument(MacroDocument&) override { return false; }
};

}  // namespace qv::test
