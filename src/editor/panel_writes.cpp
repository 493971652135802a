/*
 * Turns each report from an edit-panel control into a write on the editor model. Every handler
 * first drops input while the update guard is on or the panel cannot be edited. It then picks its
 * target from panelState_: a variable entry, the selected group or one of its conditions, several
 * selected events, or the one shown event. ShownEvent and ShownCondition work out that target from
 * the panel index and tab and return null when nothing fits, so input with no target is ignored.
 * Selector changes zero the fields the new layout drops before they store the new option. Event,
 * group and condition writes end in Changed, which marks the model dirty, but variable edits do
 * not call it.
 */
#include "editor/panel_writes.h"

#include "document/describe_variables.h"
#include "document/event_kind.h"
#include "watcher/conditions.h"

namespace qv {
namespace {

// Text limits in code-page-932 bytes, as the stored fields keep them.
constexpr std::size_t kTitleBytes = kTitleText;
constexpr std::size_t kConditionTextBytes = kSetText;
constexpr std::size_t kKeyConditionBytes = kKeyCondition;

// The most an event's text can hold: kinds stored with a 64-byte text keep 63 bytes and a
// terminator, a branch condition keeps 64, the others 250.
std::size_t EventTextLimit(const Event& e, int set) {
  // Only branch events reach this with a set above 0, because callers take set k from the panel
  // tab only for Branch and BranchEnd. Their extra sets hold a full condition text.
  if (set > 0) return kConditionTextBytes;
  switch (StorageClassOf(e.kind)) {
    case kClassShortText:
      return kConditionTextBytes - 1;
    case kClassBranch:
      return kConditionTextBytes;
    default:
      return kLongTextBytes;
  }
}

// Maps the four spin edits X, Y, Z and A to the matching 16-bit parameter field. Any other control
// gives null, which callers use to skip controls that have no numeric field.
std::int16_t* SpinField(EventParam& p, Control c) {
  switch (c) {
    case Control::XText:
      return &p.x;
    case Control::YText:
      return &p.y;
    case Control::ZText:
      return &p.z;
    case Control::AText:
      return &p.a;
    default:
      return nullptr;
  }
}

// The same X/Y/Z/A mapping for a start or stop condition of a group.
std::int16_t* SpinField(Condition& cond, Control c) {
  switch (c) {
    case Control::XText:
      return &cond.x;
    case Control::YText:
      return &cond.y;
    case Control::ZText:
      return &cond.z;
    case Control::AText:
      return &cond.a;
    default:
      return nullptr;
  }
}

// Clears the fields that a selector change leaves without a row.
void ClearFields(EventParam& p, unsigned fields) {
  // `fields` is a bit mask from FieldsToReset. Each set bit zeroes one number or empties the text,
  // and clear bits leave their field as it is.
  if (fields & kFieldX) p.x = 0;
  if (fields & kFieldY) p.y = 0;
  if (fields & kFieldZ) p.z = 0;
  if (fields & kFieldA) p.a = 0;
  if (fields & kFieldText) p.text.clear();
  if (fields & kFieldOption2) p.option2 = 0;
  if (fields & kFieldOption4) p.option4 = 0;
}

void ClearFields(Condition& c, unsigned fields) {
  if (fields & kFieldX) c.x = 0;
  if (fields & kFieldY) c.y = 0;
  if (fields & kFieldZ) c.z = 0;
  if (fields & kFieldA) c.a = 0;
  if (fields & kFieldText) c.text.clear();
  // For a condition, the option2 bit clears `detail`, because detail is what SCB3 writes in
  // WriteCondition, in the place of an event's option2.
  if (fields & kFieldOption2) c.detail = 0;
  if (fields & kFieldOption4) c.option4 = 0;
}

// The choice after selector `c` takes `index`.
LayoutChoice WithSelector(LayoutChoice choice, Control c, int index) {
  // Only SCB2, SCB3 and SCB5 change the layout choice, setting s1, s2 and s4 in turn. Any other
  // control returns the choice unchanged, so nothing is cleared.
  if (c == Control::SCB2) choice.s1 = index;
  if (c == Control::SCB3) choice.s2 = index;
  if (c == Control::SCB5) choice.s4 = index;
  return choice;
}

// These two kinds keep more than one parameter set, and the panel tab chooses which set is edited.
bool IsBranchKind(const Event& e) {
  return e.kind == static_cast<int>(EventKind::Branch) ||
         e.kind == static_cast<int>(EventKind::BranchEnd);
}

// The variable entry the panel shows, if its index is one.
std::optional<std::size_t> ShownEntry(const EditorModel& m) {
  const std::optional<int> i = m.panelIndex();
  // A missing index, or one outside 0 to kVariableEntries - 1, gives nothing, so the variable
  // arrays are indexed only with entries in that range.
  if (!i || *i < 0 || *i >= kVariableEntries) return std::nullopt;
  return static_cast<std::size_t>(*i);
}

}  // namespace

// Gives the single event being edited only when the panel shows an event, the event list is open
// and the index is below the edit buffer's count. Otherwise it returns null.
Event* PanelWriter::ShownEvent() {
  EditorModel& m = model_;
  const std::optional<int> i = m.panelIndex();
  if (m.panelState_ != PanelShows::Event || !m.EventsOpen() || !i || *i >= m.doc_.edit.count)
    return nullptr;
  return &m.doc_.edit.slots[static_cast<std::size_t>(*i)];
}

// Tab 0 is the group's basic tab and has no condition. Tabs 1 to kConditionSlots map to the start
// conditions, and the next kConditionSlots tabs map to the stop conditions. For example, tab
// kConditionSlots + 1 gives stopConditions[0].
Condition* PanelWriter::ShownCondition() {
  EditorModel& m = model_;
  const int g = m.SelectedGroup();
  const int tab = m.panelTab_;
  if (m.panelState_ != PanelShows::Group || g < 0 || tab < 1 || tab > 2 * kConditionSlots)
    return nullptr;
  Group& group = m.doc_.groups[static_cast<std::size_t>(g)];
  return tab <= kConditionSlots
             ? &group.startConditions[static_cast<std::size_t>(tab - 1)]
             : &group.stopConditions[static_cast<std::size_t>(tab - 1 - kConditionSlots)];
}

// The single place where a panel edit marks the document as modified.
void PanelWriter::Changed() {
  model_.MarkDirty();
}

void PanelWriter::WriteEvent(Event& e, int tab, Control c, int shown, bool negative) {
  // Branch events edit the parameter set named by the tab when 1 <= tab < kParamSets. Every other
  // case uses set 0.
  const int k = IsBranchKind(e) && tab >= 1 && tab < kParamSets ? tab : 0;
  EventParam& p = e.params[static_cast<std::size_t>(k)];
  switch (c) {
    case Control::BT:
      // The wait holds a whole part times ten plus a last digit. BT replaces the whole part: a
      // wait of 37 with BT showing 5 becomes 5 * 10 + 7 = 57.
      e.wait = static_cast<std::int16_t>(shown * 10 + e.wait % 10);
      break;
    case Control::BT2:
      // BT2 replaces the last digit: 57 with BT2 showing 3 becomes 57 / 10 * 10 + 3 = 53.
      e.wait = static_cast<std::int16_t>(e.wait / 10 * 10 + shown);
      break;
    case Control::SCB2:
    case Control::SCB3:
    case Control::SCB5: {
      // The layout is read before the option is stored, because ChoiceOf must still see the old
      // selector. Fields that have a row in `before` but none after the change are zeroed, so no
      // stale values stay hidden in the stored event.
      const LayoutChoice before = ChoiceOf(e, k);
      ClearFields(p, FieldsToReset(before, WithSelector(before, c, shown)));
      // SCB2 stores option1, SCB3 option2 and SCB5 option4. SCB4 below writes option3 and changes
      // no layout, so it clears nothing.
      std::int16_t& option = c == Control::SCB2   ? p.option1
                             : c == Control::SCB3 ? p.option2
                                                  : p.option4;
      option = static_cast<std::int16_t>(shown);
      break;
    }
    case Control::SCB4:
      p.option3 = static_cast<std::int16_t>(shown);
      break;
    default:
      if (std::int16_t* field = SpinField(p, c))
        *field = StoredFromShown(EncodingOf(ChoiceOf(e, k), FieldOfControl(c)), shown, negative);
      break;
  }
}

// Writes the same input into every selected event that its Multi*Applies test accepts. It writes
// only parameter set 0 and always uses the signed encoding.
void PanelWriter::WriteMulti(Control c, int shown, bool negative) {
  EditorModel& m = model_;
  for (int line : m.selectedLines_) {
    Event& e = m.doc_.edit.slots[static_cast<std::size_t>(line)];
    switch (c) {
      case Control::BT:
      case Control::BT2:
        if (MultiWaitApplies(e))
          e.wait = static_cast<std::int16_t>(multiSeconds_ * 10 + multiTenths_);
        break;
      case Control::XText:
        if (MultiXApplies(e))
          e.params[0].x = StoredFromShown(SpinEncoding::Signed, shown, negative);
        break;
      case Control::YText:
        if (MultiYApplies(e))
          e.params[0].y = StoredFromShown(SpinEncoding::Signed, shown, negative);
        break;
      default:
        break;
    }
  }
}

// Handles selectors the same way as WriteEvent, on 8-bit fields: SCB2 sets category, SCB3 detail
// and SCB5 option4.
void PanelWriter::WriteCondition(Condition& cond, Control c, int shown, bool negative) {
  switch (c) {
    case Control::SCB2:
    case Control::SCB3:
    case Control::SCB5: {
      const LayoutChoice before = ChoiceOf(cond);
      ClearFields(cond, FieldsToReset(before, WithSelector(before, c, shown)));
      std::uint8_t& option = c == Control::SCB2   ? cond.category
                             : c == Control::SCB3 ? cond.detail
                                                  : cond.option4;
      option = static_cast<std::uint8_t>(shown);
      break;
    }
    case Control::SCB4:
      cond.option3 = static_cast<std::uint8_t>(shown);
      break;
    default:
      if (std::int16_t* field = SpinField(cond, c))
        *field = StoredFromShown(EncodingOf(ChoiceOf(cond), FieldOfControl(c)), shown, negative);
      break;
  }
}

// listCategory_ picks the arrays: 0 numbers (X only), 2 points, 3 windows. Category 1 and any
// other value take no spin input.
void PanelWriter::WriteVariable(Control c, int shown, bool negative) {
  EditorModel& m = model_;
  VariableBlock& v = m.variables_;
  const std::optional<std::size_t> entry = ShownEntry(m);
  if (!entry) return;
  const std::size_t i = *entry;
  const std::int16_t value = StoredFromShown(SpinEncoding::Signed, shown, negative);
  switch (m.listCategory_) {
    case 0:
      if (c == Control::XText) v.numbers[i] = value;
      break;
    case 2:
      if (c == Control::XText) v.pointX[i] = value;
      if (c == Control::YText) v.pointY[i] = value;
      if (c == Control::ZText) v.pointWindow[i] = static_cast<std::uint8_t>(shown - 1);
      if (c == Control::SCB5) v.pointWindowMode[i] = static_cast<std::uint8_t>(shown);
      if (c == Control::SCB2) {
        v.pointRelative[i] = static_cast<std::uint8_t>(shown);
        if (shown == 0) {  // an absolute point has no sign
          // Absolute coordinates keep only their size: -15 becomes 15.
          if (v.pointX[i] < 0) v.pointX[i] = static_cast<std::int16_t>(-v.pointX[i]);
          if (v.pointY[i] < 0) v.pointY[i] = static_cast<std::int16_t>(-v.pointY[i]);
        }
      }
      break;
    case 3:
      if (c == Control::SCB5) v.windowMode[i] = static_cast<std::uint8_t>(shown);
      if (c == Control::ZText) v.windowSecond[i] = static_cast<std::uint8_t>(shown - 1);
      break;
    default:
      break;
  }
}

void PanelWriter::SpinChanged(Control c, int shown, bool negative) {
  // guard_ is on while the window fills the controls itself, so those fills are not written back
  // as edits.
  if (guard_ || !model_.PanelEditable()) return;
  EditorModel& m = model_;
  // Variable edits return without Changed, so the document is not marked modified.
  if (m.panelState_ == PanelShows::Variable) return WriteVariable(c, shown, negative);
  if (m.panelState_ == PanelShows::Group) {
    const int g = m.SelectedGroup();
    if (g < 0) return;
    if (Condition* cond = ShownCondition()) {
      WriteCondition(*cond, c, shown, negative);
    } else if (m.panelTab_ == 0) {
      Group& group = m.doc_.groups[static_cast<std::size_t>(g)];
      if (c == Control::SCB2) group.startMatch = static_cast<std::uint8_t>(shown);
      if (c == Control::SCB3) group.stopMatch = static_cast<std::uint8_t>(shown);
    }
    // Marks the model dirty for any group input, even when the control wrote nothing.
    return Changed();
  }
  if (m.panelState_ == PanelShows::Event && m.PanelShowsSeveral() && m.EventsOpen()) {
    // The halves are remembered before WriteMulti runs, so the wait it builds combines both
    // current values.
    if (c == Control::BT) multiSeconds_ = shown;
    if (c == Control::BT2) multiTenths_ = shown;
    WriteMulti(c, shown, negative);
    return Changed();
  }
  if (Event* e = ShownEvent()) {
    WriteEvent(*e, m.panelTab_, c, shown, negative);
    Changed();
  }
}

void PanelWriter::ChoiceChanged(Control c, int index) {
  // A drop-down index goes through the same path as a spin edit, with the sign set to positive.
  SpinChanged(c, index);
}

void PanelWriter::SignClicked(Control c) {
  if (guard_ || !model_.PanelEditable()) return;
  EditorModel& m = model_;
  // A sign click negates the stored value directly and does not pass through the field's encoding.
  auto negate = [](std::int16_t& v) { v = static_cast<std::int16_t>(-v); };
  if (m.panelState_ == PanelShows::Variable) {
    const std::optional<std::size_t> entry = ShownEntry(m);
    if (!entry) return;
    const std::size_t i = *entry;
    VariableBlock& v = m.variables_;
    // Only number entries and point X/Y coordinates can be negated. Other categories and controls
    // do nothing, and no dirty mark follows.
    if (m.listCategory_ == 0 && c == Control::XText) v.numbers[i] = -v.numbers[i];
    if (m.listCategory_ == 2 && c == Control::XText) negate(v.pointX[i]);
    if (m.listCategory_ == 2 && c == Control::YText) negate(v.pointY[i]);
    return;
  }
  // ShownCondition itself requires a group panel on a condition tab, so event panels fall through
  // to the next check.
  if (Condition* cond = ShownCondition()) {
    if (std::int16_t* field = SpinField(*cond, c)) negate(*field);
    return Changed();
  }
  if (Event* e = ShownEvent()) {
    const int k =
        IsBranchKind(*e) && m.panelTab_ >= 1 && m.panelTab_ < kParamSets ? m.panelTab_ : 0;
    if (std::int16_t* field = SpinField(e->params[static_cast<std::size_t>(k)], c)) negate(*field);
    Changed();
  }
}

void PanelWriter::TextChanged(Control c, std::string_view text) {
  if (guard_ || !model_.PanelEditable()) return;
  EditorModel& m = model_;
  if (m.panelState_ == PanelShows::Variable) {
    const std::optional<std::size_t> entry = ShownEntry(m);
    if (!entry) return;
    const std::size_t i = *entry;
    VariableBlock& v = m.variables_;
    // Texts (category 1) take the long limit, while point and window texts take the condition
    // limit.
    if (m.listCategory_ == 1 && c == Control::HiLText1) v.texts[i].set(text, kLongTextBytes);
    if (m.listCategory_ == 2 && c == Control::WCB)
      v.pointWindowText[i].set(text, kConditionTextBytes);
    if (m.listCategory_ == 3 && c == Control::WCB) v.windowText[i].set(text, kConditionTextBytes);
    return;
  }
  if (m.panelState_ == PanelShows::Group) {
    const int g = m.SelectedGroup();
    if (g < 0) return;
    if (Condition* cond = ShownCondition()) {
      if (c == Control::HiLText1 || c == Control::WCB)
        cond->text.set(text, cond->category == static_cast<int>(ConditionCategory::Keys)
                                 ? kKeyConditionBytes
                                 : kConditionTextBytes);
    } else if (c == Control::WCB) {
      // On the basic tab, WCB edits the group's comment.
      m.doc_.groups[static_cast<std::size_t>(g)].comment.set(text, kConditionTextBytes);
    }
    return Changed();
  }
  if (m.panelState_ == PanelShows::Event && m.PanelShowsSeveral() && m.EventsOpen()) {
    // Only WCB applies to several events at once, and each event is cut to the limit of its own
    // kind for set 0.
    if (c != Control::WCB) return;
    for (int line : m.selectedLines_) {
      Event& e = m.doc_.edit.slots[static_cast<std::size_t>(line)];
      if (MultiTextApplies(e)) e.params[0].text.set(text, EventTextLimit(e, 0));
    }
    return Changed();
  }
  Event* e = ShownEvent();
  if (!e) return;
  const int k = IsBranchKind(*e) && m.panelTab_ >= 1 && m.panelTab_ < kParamSets ? m.panelTab_ : 0;
  FixedText<256>& field = e->params[static_cast<std::size_t>(k)].text;
  // For file kinds, HiLText1 and HiLText2 each write one half (0 or 1) of the same field. For
  // other kinds, WCB or HiLText1 replaces the whole field within the kind's limit. Any other
  // control returns without a dirty mark.
  if (IsFileKind(e->kind) && (c == Control::HiLText1 || c == Control::HiLText2))
    SetFileTextHalf(field, c == Control::HiLText1 ? 0 : 1, text);
  else if (c == Control::WCB || c == Control::HiLText1)
    field.set(text, EventTextLimit(*e, k));
  else
    return;
  Changed();
}

void PanelWriter::MenuItemChosen(int index, int identifier) {
  if (guard_ || !model_.PanelEditable()) return;
  Event* e = ShownEvent();
  if (!e || e->kind != static_cast<int>(EventKind::MenuSelect)) return;
  EventParam& p = e->params[0];
  p.option2 = static_cast<std::int16_t>(index);
  // The identifier is split into thousands and remainder: 12345 stores x = 12 and y = 345.
  p.x = static_cast<std::int16_t>(identifier / 1000);  // both fields are 16 bits wide
  p.y = static_cast<std::int16_t>(identifier % 1000);
  Changed();
}

void PanelWriter::ColorCaptured(const std::array<std::int32_t, kColorValues>& pattern) {
  if (guard_ || !model_.PanelEditable()) return;
  Event* e = ShownEvent();
  if (!e || e->kind != static_cast<int>(EventKind::ColorSearch)) return;
  // The whole captured block replaces the pattern, and only a ColorSearch event takes it.
  e->colorPattern = pattern;
  Changed();
}

void PanelWriter::CurrentTime(int hour, int minute) {
  // Each call passes through SpinChanged's guard and target choice, and each layout's encoding
  // applies. At 14:05, x and z show 14 and y and a show 5.
  SpinChanged(Control::XText, hour);
  SpinChanged(Control::ZText, hour);
  SpinChanged(Control::YText, minute);
  SpinChanged(Control::AText, minute);
}

std::string PanelWriter::ShownVariableLine() const {
  const EditorModel& m = model_;
  const std::optional<std::size_t> i = ShownEntry(m);
  // Returns an empty string when the panel shows no variable or its index is out of range.
  if (m.panelState_ != PanelShows::Variable || !i) return {};
  return VariableLineText(m.variables_, m.listCategory_, static_cast<int>(*i),
                          VariableLineForm::SingleLine);
}

void PanelWriter::TitleChanged(std::string_view text) {
  // These group handlers check editMode_ directly rather than PanelEditable.
  if (guard_ || !model_.editMode_ || model_.panelState_ != PanelShows::Group) return;
  const int g = model_.SelectedGroup();
  if (g < 0) return;
  model_.doc_.groups[static_cast<std::size_t>(g)].title.set(text, kTitleBytes);
  Changed();
}

void PanelWriter::SymbolChanged(int symbol) {
  if (guard_ || !model_.editMode_ || model_.panelState_ != PanelShows::Group) return;
  const int g = model_.SelectedGroup();
  // Only symbols 0 to 8 are stored, and any other value is dropped.
  if (g < 0 || symbol < 0 || symbol > 8) return;
  model_.doc_.groups[static_cast<std::size_t>(g)].symbol = static_cast<std::uint8_t>(symbol);
  Changed();
}

void PanelWriter::EnabledChosen(bool enabled) {
  if (guard_ || !model_.editMode_ || model_.panelState_ != PanelShows::Group) return;
  const int g = model_.SelectedGroup();
  if (g < 0) return;
  // Sets both the group's own flag and the document's run table, as SetGroupEnabled in the
  // controller does.
  model_.doc_.groups[static_cast<std::size_t>(g)].enabled = enabled ? 1 : 0;
  model_.doc_.runEnabled[static_cast<std::size_t>(g)] = enabled ? 1 : 0;
  Changed();
}

}  // namespace qv
