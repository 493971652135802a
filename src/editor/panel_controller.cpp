/*
 * Turns requests that name panel controls into writes on writer_. Most methods describe the
 * current panel from the model, look up the named element, check its kind and range, and then
 * either return a refused PanelResult with a reason or make one writer call. The free functions
 * let the window route button presses and keys. Describe also fills menuIds_, which Choose needs
 * for one combo. minusOnZero_ carries a sign pressed while a spin is at zero into that spin's next
 * Set. UTF-8 texts are checked for a code-page-932 form and fitted to the field's byte limit
 * before being written.
 */
#include "editor/panel_controller.h"

#include <algorithm>

#include "editor/panel_placement.h"
#include "platform/cp932.h"
#include "platform/cp932_storable.h"
#include "script/key_tokens.h"

namespace qv {
namespace {

// Virtual-key codes by their names: the range that PanelOwnsKey leaves to the window, and the key
// that triggers a capture.
constexpr int kVkF1 = 0x70, kVkF24 = 0x87, kVkReturn = 0x0D;

std::string Missing(std::string_view name) {
  return "the panel shows no " + std::string(name);
}

bool ShowsTool(const PanelDescription& v, std::string_view name) {
  const std::vector<std::string> tools = ToolNames(v);
  return std::find(tools.begin(), tools.end(), name) != tools.end();
}

bool IsSpin(Control c) {
  // Relies on the Control enum order: every control from XText through AText counts as a spin,
  // plus BT and BT2.
  return c == Control::BT || c == Control::BT2 || (c >= Control::XText && c <= Control::AText);
}

}  // namespace

ButtonRoute RouteOfButton(std::string_view name) {
  // A palette tool routes to its own job and field; a spin control routes to Sign; any other name
  // gets the default route.
  if (const PaletteTool* t = FindTool(name)) return {t->job, t->field};
  if (const std::optional<Control> c = ControlNamed(name); c && IsSpin(*c))
    return {ButtonJob::Sign, *c};
  return {};
}

bool IsKeyScriptField(const PanelDescription& v, std::string_view control) {
  // Only HiLText1, and only while the panel is in key-capture mode.
  return v.keyCapture && control == ControlName(Control::HiLText1);
}

KeyAction KeyInField(const PanelDescription& v, std::string_view control, int vk, bool down,
                     KeyModifiers held) {
  return IsKeyScriptField(v, control) ? KeyCaptureAction(vk, down, held) : KeyAction::PassOn;
}

bool IsCaptureKey(std::string_view control, int vk) {
  const PaletteTool* t = FindTool(control);
  return vk == kVkReturn && t && t->kind == ToolKind::Image;
}

// Spin and edit fields keep every key except the function-key range; for example, vk 0x74 lies
// within 0x70..0x87, so it is passed on.
bool PanelOwnsKey(const PanelDescription& v, std::string_view control, int vk) {
  if (IsKeyScriptField(v, control)) return true;  // every key a token
  if (IsCaptureKey(control, vk)) return true;
  const PanelElement* e = FindElement(v, std::string(control));
  const bool field = e && (e->kind == ElementKind::Spin || e->kind == ElementKind::Edit);
  return field && !(vk >= kVkF1 && vk <= kVkF24);
}

bool FitsField(const PanelDescription& v, std::string_view control, std::string_view sjis) {
  const PanelElement* e = FindElement(v, std::string(control));
  // Only edit fields are limited, by byte length against e->max; unknown controls and non-edit
  // elements always fit.
  return !e || e->kind != ElementKind::Edit || sjis.size() <= static_cast<std::size_t>(e->max);
}

PanelDescription PanelController::Describe() {
  // Cleared first, so ids from an earlier panel never outlive it.
  menuIds_.clear();
  return DescribePanel(model_, &os_, &menuIds_);
}

PanelResult PanelController::ShowTab(int tab) {
  const PanelDescription v = DescribePanel(model_);
  // Callers count tabs from 1 and the model from 0: tab 2 becomes ShowTab(1).
  if (tab < 1 || tab > static_cast<int>(v.tabs.size()))
    return PanelResult::Refused("the panel has " + std::to_string(v.tabs.size()) + " tabs");
  model_.ShowTab(tab - 1);
  return {};
}

bool* PanelController::MinusOnZero(Control c) {
  const int i = static_cast<int>(c) - static_cast<int>(Control::XText);
  // Only XText and the three controls after it have a pending-minus flag; any other control gets
  // nullptr.
  return i >= 0 && i < 4 ? &minusOnZero_[static_cast<std::size_t>(i)] : nullptr;
}

PanelResult PanelController::SetNumber(std::string_view control, int value) {
  const PanelDescription v = Describe();
  const PanelElement* e = FindElement(v, std::string(control));
  if (!e) return PanelResult::Refused(Missing(control));
  // A number given to a combo is taken as its 1-based item.
  if (e->kind == ElementKind::Combo) return Choose(control, value);
  if (e->kind == ElementKind::Edit)
    return PanelResult::Refused("a text is written in double quotes");
  if (e->kind != ElementKind::Spin)
    return PanelResult::Refused(std::string(control) + " is not set by a value");
  return Set(*e, value);
}

PanelResult PanelController::Set(const PanelElement& e, int n) {
  // Both bounds are inclusive.
  if (n < e.min || n > e.max)
    return PanelResult::Refused(
        e.name + " takes " + std::to_string(e.min) + " to " + std::to_string(e.max), true);
  const Control c = *ControlNamed(e.name);
  bool minus = e.button == "-";
  if (bool* pending = MinusOnZero(c)) {
    // Minus is used when the element shows "-", or when its value is 0 and a sign press is
    // pending; any Set of the spin uses up the pending flag. Example: value 0, PressSign, then Set
    // 5 gives SpinChanged(c, 5, true).
    minus = minus || (e.value == 0 && *pending);
    *pending = false;
  }
  writer_.SpinChanged(c, n, minus);
  return {};
}

PanelResult PanelController::SetText(std::string_view control, std::string_view sjis) {
  const PanelDescription v = DescribePanel(model_);
  const PanelElement* e = FindElement(v, std::string(control));
  if (!e) return PanelResult::Refused(Missing(control));
  if (e->kind != ElementKind::Edit)
    return PanelResult::Refused(std::string(control) + " takes a number, not a text");
  // Cp932Fit trims the text to the field's byte maximum; a trim makes the result beep.
  const std::string_view text = Cp932Fit(sjis, static_cast<std::size_t>(e->max));
  const std::optional<Control> c = ControlNamed(control);
  // ETText1 is written as the title. A found element whose name maps to no control gets no write.
  if (c == Control::ETText1)
    writer_.TitleChanged(text);
  else if (c)
    writer_.TextChanged(*c, text);
  PanelResult r;
  r.beep = text.size() < sjis.size();
  return r;
}

// The text field `control` of the shown panel, or why there is none.
static PanelResult TextField(const PanelDescription& v, std::string_view control) {
  const PanelElement* e = FindElement(v, std::string(control));
  if (!e) return PanelResult::Refused(Missing(control));
  if (e->kind != ElementKind::Edit)
    return PanelResult::Refused(std::string(control) + " takes a number, not a text");
  PanelResult r;
  // Passes the field's byte limit on to SetPicked's length check.
  r.limit = static_cast<std::size_t>(e->max);
  return r;
}

static PanelResult Unstorable(std::string_view control, const Cp932Check& c) {
  PanelResult r = PanelResult::Refused(std::string(control) + " " + c.reason, true);
  // Keeps the character that has no code-page-932 form so RefusalForPerson can name it.
  r.refusal = TextRefusal::NoSjisForm;
  r.character = c.character;
  return r;
}

PanelResult PanelController::TypeText(std::string_view control, std::string_view utf8) {
  // TypeText trims too-long text through SetText, whereas SetPicked refuses a path that is too
  // long rather than cutting it.
  if (PanelResult f = TextField(DescribePanel(model_), control); !f.ok) return f;
  const Cp932Check c = CheckCp932(utf8);
  if (!c.ok()) return Unstorable(control, c);
  return SetText(control, c.sjis);
}

PanelResult PanelController::SetPicked(std::string_view control, std::string_view utf8) {
  const PanelResult f = TextField(DescribePanel(model_), control);
  if (!f.ok) return f;
  const Cp932Check c = CheckCp932(utf8);
  if (!c.ok()) return Unstorable(control, c);
  if (c.sjis.size() > f.limit) {
    PanelResult r = PanelResult::Refused("the path is longer than the " + std::to_string(f.limit) +
                                             " bytes " + std::string(control) + " stores",
                                         true);
    r.refusal = TextRefusal::TooLong;
    r.limit = f.limit;
    return r;
  }
  return SetText(control, c.sjis);
}

std::string RefusalForPerson(const PanelResult& r, bool picked) {
  switch (r.refusal) {
    case TextRefusal::None:
      return {};
    case TextRefusal::NoSjisForm:
      // With no character recorded, a general message is returned; otherwise the character is
      // named, with path wording when picked is true.
      if (r.character.empty()) return "正しい UTF-8 ではない文字があります。";
      return (picked ? "パスの文字 " : "文字 ") + r.character +
             " は Shift-JIS で表せないため保存できません。";
    case TextRefusal::TooLong:
      return "パスが長すぎます。この欄は Shift-JIS で " + std::to_string(r.limit) +
             " バイトまでです。";
  }
  return {};
}

PanelResult PanelController::Choose(std::string_view control, int item) {
  const PanelDescription v = Describe();
  const PanelElement* e = FindElement(v, std::string(control));
  if (!e) return PanelResult::Refused(Missing(control));
  if (e->kind != ElementKind::Combo)
    return PanelResult::Refused(std::string(control) + " is not a list");
  if (item < 1 || item > static_cast<int>(e->items.size()))
    return PanelResult::Refused(e->name + " has " + std::to_string(e->items.size()) + " items");
  // Items count from 1 here and from 0 for the writer. For SCB3, the menu id is read from
  // menuIds_, which this call's Describe just filled.
  const Control c = *ControlNamed(control);
  if (c == Control::SinCB1)
    writer_.SymbolChanged(item - 1);
  else if (c == Control::SCB3 && !menuIds_.empty())
    writer_.MenuItemChosen(item - 1, menuIds_[static_cast<std::size_t>(item - 1)]);
  else
    writer_.ChoiceChanged(c, item - 1);
  return {};
}

PanelResult PanelController::PressSign(std::string_view control) {
  const PanelDescription v = DescribePanel(model_);
  const PanelElement* e = FindElement(v, std::string(control));
  const std::optional<Control> c = ControlNamed(control);
  if (!e || !c || (e->button != "+" && e->button != "-"))
    return PanelResult::Refused("the panel shows no sign button of " + std::string(control));
  // At value 0 each press flips the pending flag, so two presses cancel out; at any other value
  // the flag is untouched.
  if (bool* pending = MinusOnZero(*c); pending && e->value == 0) *pending = !*pending;
  writer_.SignClicked(*c);
  return {};
}

PanelResult PanelController::Press(std::string_view name) {
  const PanelDescription v = DescribePanel(model_);
  const std::optional<Control> radio = ControlNamed(name);
  if (radio == Control::RBB1 || radio == Control::RBB2) {
    if (!FindElement(v, *radio)) return PanelResult::Refused(Missing(name));
    // RBB1 means enabled and RBB2 means not.
    writer_.EnabledChosen(radio == Control::RBB1);
    return {};
  }
  // A token button inserts at the end of the key-script field's current text.
  if (const int n = TokenButtonNumber(name)) {
    const PanelElement* field = FindElement(v, Control::HiLText1);
    if (n > static_cast<int>(v.tokens.size()) || !field) return PanelResult::Refused(Missing(name));
    return PressToken(n, field->text.size());
  }
  if (!ShowsTool(v, name)) return PanelResult::Refused(Missing(name));
  const PaletteTool& tool = *FindTool(name);
  if (tool.kind == ToolKind::Button && tool.shownBy == kToolJicBot1) {
    // The clock button writes the hour and minute from os_'s local time.
    const SystemTime now = os_.GetLocalTime();
    writer_.CurrentTime(now.hour, now.minute);
    return {};
  }
  if (tool.kind == ToolKind::Button && tool.shownBy == kToolJpSB) return Jump();
  if (tool.kind == ToolKind::Arrow) {
    // The arrows in palette order: up, left, right, down.
    const std::vector<std::string_view> arrows = PaletteToolsOf(ToolKind::Arrow);
    // The arrow's position in palette order, counting from 1, tells MoveColorPoint which direction
    // to move.
    const auto arrow = std::find(arrows.begin(), arrows.end(), name) - arrows.begin() + 1;
    if (!MoveColorPoint(model_, writer_, os_, static_cast<int>(arrow), capture_))
      return PanelResult::Refused("no colour has been captured yet", true);
    return {};
  }
  return PanelResult::Refused(std::string(name) + " is not clicked");
}

PanelResult PanelController::Jump() {
  const std::optional<Point> to = JumpTarget(model_, os_);
  if (!to) return {};  // no point to go to: nothing moves
  // glide_, when set, takes over moving the cursor; otherwise os_ places it directly.
  if (glide_)
    glide_->GlideCursor(*to);
  else
    os_.SetCursorPos(to->x, to->y);
  return {};
}

PanelResult PanelController::PressToken(int button, std::size_t caret) {
  const PanelDescription v = DescribePanel(model_);
  if (button < 1 || button > static_cast<int>(v.tokens.size()))
    return PanelResult::Refused(Missing("token button " + std::to_string(button)));
  // A vk of 0 selects token insertion in InsertAt.
  return InsertAt(TokenOfButton(button, v.dateTokens), 0, {}, caret);
}

PanelResult PanelController::InsertKey(int vk, std::size_t caret) {
  return InsertAt(KeySCX(vk), 0, {}, caret);
}

PanelResult PanelController::Stroke(int vk, KeyModifiers held) {
  const PanelDescription v = DescribePanel(model_);
  if (!v.keyCapture) return PanelResult::Refused("the panel shows no key-script field");
  const PanelElement* e = FindElement(v, Control::HiLText1);
  // A stroke goes at the end of the field's text; a missing field gives 0 here, and InsertAt then
  // refuses.
  return InsertAt({}, vk, held, e ? e->text.size() : 0);
}

// A token (or with `vk` a key stroke) at `caret` of the key-script field; refused with a beep
// when five more characters do not fit.
PanelResult PanelController::InsertAt(std::string_view token, int vk, KeyModifiers held,
                                      std::size_t caret) {
  const PanelDescription v = DescribePanel(model_);
  const PanelElement* e = FindElement(v, Control::HiLText1);
  if (!e) return PanelResult::Refused(Missing(ControlName(Control::HiLText1)));
  std::string text = e->text;
  // A caret past the end is clamped to the text's length.
  caret = std::min(caret, text.size());
  const auto max = static_cast<std::size_t>(e->max);
  const bool changed =
      vk ? KeyCaptureStroke(text, caret, vk, held, max) : InsertToken(text, caret, token, max);
  if (changed) writer_.TextChanged(Control::HiLText1, text);
  PanelResult r;
  // Only an insertion that left the text unchanged beeps; strokes never beep. The returned caret
  // is the clamped value as left by the insert call.
  r.beep = !vk && !changed;
  r.caret = caret;
  return r;
}

PanelResult PanelController::Capture(CaptureTool tool, Point at) {
  const PanelDescription v = DescribePanel(model_);
  // Only tools the current panel shows can capture.
  if (!ShowsTool(v, CaptureToolName(tool)))
    return PanelResult::Refused(Missing(CaptureToolName(tool)));
  CaptureAt(model_, writer_, os_, tool, at, capture_);  // nothing under the point: nothing written
  return {};
}

}  // namespace qv
