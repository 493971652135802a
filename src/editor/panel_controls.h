// The edit panel's own controls, the one table of them: each control's component name, the
// kind of widget that shows it, in the order the window creates them. Everything that names a
// control (the row tables, the description, the controller, placement, the window) reads it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace qv {

// What shows a panel element.
enum class ElementKind { Label, Spin, Combo, Edit, Radio };

// The controls of the edit panel (named as the components are, see ControlName).
enum class Control {
  BT,    // wait, whole seconds
  BT2,   // wait, tenths
  SCB2,  // first selector: option1 / condition category / startMatch
  SCB3,  // second selector: option2 / condition detail / stopMatch
  SCB4,  // option3
  SCB5,  // option4
  XText,
  YText,
  ZText,
  AText,
  HiLText1,  // text (the first path of a file operation)
  HiLText2,  // the second path of a file operation
  WCB,       // a window title or class; the group's comment
  SinCB1,    // a group's symbol, drawn with its image
  ETText1,   // a group's title
  RBB1,      // the group may run
  RBB2,      // the group may not run
};

struct PanelControl {
  Control control;
  const char* name;  // the component name ("BT", "XText", "HiLText1", ...)
  ElementKind kind;
};
const std::vector<PanelControl>& PanelControls();

const char* ControlName(Control c);
// The control of a component name, if it is one of the panel's.
std::optional<Control> ControlNamed(std::string_view name);
// Whether `name` is the component name of a panel control shown as `kind`.
bool IsKind(ElementKind kind, std::string_view name);

}  // namespace qv
