// The edit panel's change handlers without the controls: each call is what one control
// reports, and writes into what the panel shows — the shown event (or every selected event
// it applies to), the selected group and its conditions, or the shown variable.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_model.h"
#include "editor/panel_rows.h"

namespace qv {

class PanelWriter {
 public:
  explicit PanelWriter(EditorModel& model) : model_(model) {}

  // While the window fills the controls itself, their handlers must not write back.
  void SetUpdateGuard(bool on) { guard_ = on; }

  // A spin edit shows `shown`, with its sign button showing "-" when `negative`.
  void SpinChanged(Control c, int shown, bool negative = false);
  // A sign button was pressed: the stored value of its spin edit is negated.
  void SignClicked(Control c);
  // A drop-down list selected item `index`.
  void ChoiceChanged(Control c, int index);
  // An edit's text changed (code-page-932 bytes).
  void TextChanged(Control c, std::string_view text);
  // MenuSelect: item `index` of the menu list, whose command identifier is `identifier`.
  void MenuItemChosen(int index, int identifier);
  // The colour tool read a 4 x 4 block: it becomes the shown ColorSearch event's pattern.
  void ColorCaptured(const std::array<std::int32_t, kColorValues>& pattern);
  // "現在時刻を入力": the hour into x and z, the minute into y and a.
  void CurrentTime(int hour, int minute);

  // The shown variable's list line, rewritten after an edit (empty unless a variable is shown).
  std::string ShownVariableLine() const;  // OneReSetHen

  // Group panel, basic tab.
  void TitleChanged(std::string_view text);  // ETText1
  void SymbolChanged(int symbol);            // SinCB1
  void EnabledChosen(bool enabled);          // RBB1 / RBB2

 private:
  Event* ShownEvent();
  Condition* ShownCondition();
  void WriteEvent(Event& e, int tab, Control c, int shown, bool negative);
  void WriteMulti(Control c, int shown, bool negative);
  void WriteCondition(Condition& cond, Control c, int shown, bool negative);
  void WriteVariable(Control c, int shown, bool negative);
  void Changed();

  EditorModel& model_;
  bool guard_ = false;
  int multiSeconds_ = 0, multiTenths_ = 0;  // the wait row of the multi-selection layout
};

}  // namespace qv
