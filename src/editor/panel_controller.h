// The edit panel's session without a window: typed calls for what a person does on the panel
// (a number, a text, an item, a button or token, a tab, a capture tool released at a point, a
// key), each answering whether it was taken, why not, and whether to beep. The rules of the
// panel's controls live here: which field a button writes, what the key-script field does with
// a key, the stored byte limit of a text, which keys the panel keeps from the window's
// shortcuts. The window and `quorva edit` both call it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/capture_tools.h"
#include "editor/editor_model.h"
#include "editor/key_capture.h"
#include "editor/panel_description.h"
#include "editor/panel_writes.h"
#include "platform/platform.h"

namespace qv {

// Why a person's text was not written (the window tells it in its own words).
enum class TextRefusal { None, NoSjisForm, TooLong };

struct PanelResult {
  bool ok = true;
  std::string message;    // why the call was refused (for the command line)
  bool beep = false;      // the window beeps: a value refused or cut to fit
  std::size_t caret = 0;  // after an insertion into the key-script field: where the caret stands
  TextRefusal refusal = TextRefusal::None;
  std::string character;  // NoSjisForm: the character, named as "X" (U+XXXX) in UTF-8
  std::size_t limit = 0;  // TooLong: the field's stored bytes

  static PanelResult Refused(std::string why, bool beep = false) {
    PanelResult r;
    r.ok = false;
    r.message = std::move(why);
    r.beep = beep;
    return r;
  }
};

// What the window says of a refused text or picked path, in UTF-8 (it may hold the very
// character code page 932 cannot); empty when the result refused no text.
std::string RefusalForPerson(const PanelResult& r, bool picked);

// What a panel button does (see ButtonJob) and the field it writes.
struct ButtonRoute {
  ButtonJob job = ButtonJob::Write;
  Control field = Control::HiLText1;  // the field a picker or a token writes
};
ButtonRoute RouteOfButton(std::string_view name);

// Where the jump button's glide goes: the player's cursor preview (one timer; refused while a
// run drives the cursor). Without one the cursor is put on the end point at once.
class CursorGlide {
 public:
  virtual ~CursorGlide() = default;
  virtual void GlideCursor(Point to) = 0;
};

class PanelController {
 public:
  PanelController(EditorModel& m, Platform& os) : model_(m), os_(os), writer_(m) {}
  PanelController(const PanelController&) = delete;
  PanelController& operator=(const PanelController&) = delete;

  void SetGlide(CursorGlide* glide) { glide_ = glide; }
  EditorModel& model() { return model_; }
  // The panel of the current selection (the menu items of a MenuSelect read from the screen).
  PanelDescription Describe();

  PanelResult ShowTab(int tab);  // from 1
  PanelResult SetNumber(std::string_view control, int value);
  // A text in code-page-932 bytes; a text longer than the field stores is cut at a whole
  // character and beeps.
  PanelResult SetText(std::string_view control, std::string_view sjis);
  // A text as a person typed or pasted it (UTF-8): refused whole, with a beep, when it is not
  // valid UTF-8 or holds a character without a Shift-JIS form, so the field never shows
  // what would not be stored; otherwise as SetText.
  PanelResult TypeText(std::string_view control, std::string_view utf8);
  // A path picked for a field (UTF-8): refused whole when a character has no Shift-JIS form
  // or it is longer than the field stores; nothing is cut.
  PanelResult SetPicked(std::string_view control, std::string_view utf8);
  PanelResult Choose(std::string_view control, int item);  // from 1
  PanelResult PressSign(std::string_view control);
  // Radio buttons, the time and colour-arrow buttons, the jump button, a token button (its
  // token at the end of the key-script field).
  PanelResult Press(std::string_view control);
  // Token button `button` (1..12) at `caret` of the key-script field.
  PanelResult PressToken(int button, std::size_t caret);
  PanelResult Capture(CaptureTool tool, Point at);
  // A key pressed and released at the end of the key-script field.
  PanelResult Stroke(int vk, KeyModifiers held);
  // The key's token inserted at `caret` of the key-script field.
  PanelResult InsertKey(int vk, std::size_t caret);

 private:
  PanelResult Set(const PanelElement& e, int n);
  PanelResult InsertAt(std::string_view token, int vk, KeyModifiers held, std::size_t caret);
  PanelResult Jump();
  bool* MinusOnZero(Control c);

  EditorModel& model_;
  Platform& os_;
  PanelWriter writer_;
  CaptureState capture_;
  CursorGlide* glide_ = nullptr;
  std::vector<int> menuIds_;
  // A sign button pressed while its spin edit shows 0 shows "-" without changing the value;
  // the next number typed there is stored negative.
  std::array<bool, 4> minusOnZero_{};
};

// The key rules of the shown panel `v`, for the window's focused control `control`:
// Whether it is the key-script field, which takes every key (Tab too) as a token.
bool IsKeyScriptField(const PanelDescription& v, std::string_view control);
// What the key-script field does with key `vk` going down or up (PassOn in any other field).
KeyAction KeyInField(const PanelDescription& v, std::string_view control, int vk, bool down,
                     KeyModifiers held);
// Whether key `vk` on the focused `control` is a capture: Enter on a capture tool captures
// what is under the cursor, as a drag released there would.
bool IsCaptureKey(std::string_view control, int vk);
// The panel keeps typing and editing keys in its fields (Del, Ctrl+C ...) and every key in the
// key-script field; function keys keep the window's shortcuts.
bool PanelOwnsKey(const PanelDescription& v, std::string_view control, int vk);
// Whether `sjis` fits the stored bytes of text field `control` (always for other controls).
bool FitsField(const PanelDescription& v, std::string_view control, std::string_view sjis);

}  // namespace qv
