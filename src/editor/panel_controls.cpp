/*
 * Keeps the panel's controls in one table, a function-local static built on the first call, and
 * answers every lookup by a linear scan of it: control to name, name to control, and whether a
 * name has a given widget kind.
 */
#include "editor/panel_controls.h"

namespace qv {

// The rows are not in the enum's order, so lookups scan the table rather than index it by the
// enum's value.
const std::vector<PanelControl>& PanelControls() {
  using C = Control;
  using E = ElementKind;
  static const std::vector<PanelControl> controls = {
      {C::BT, "BT", E::Spin},
      {C::BT2, "BT2", E::Spin},
      {C::XText, "XText", E::Spin},
      {C::YText, "YText", E::Spin},
      {C::ZText, "ZText", E::Spin},
      {C::AText, "AText", E::Spin},
      {C::SCB2, "SCB2", E::Combo},
      {C::SCB3, "SCB3", E::Combo},
      {C::SCB4, "SCB4", E::Combo},
      {C::SCB5, "SCB5", E::Combo},
      {C::SinCB1, "SinCB1", E::Combo},
      {C::ETText1, "ETText1", E::Edit},
      {C::WCB, "WCB", E::Edit},
      {C::HiLText1, "HiLText1", E::Edit},
      {C::HiLText2, "HiLText2", E::Edit},
      {C::RBB1, "RBB1", E::Radio},
      {C::RBB2, "RBB2", E::Radio},
  };
  return controls;
}

const char* ControlName(Control c) {
  for (const PanelControl& p : PanelControls())
    if (p.control == c) return p.name;
  // All seventeen enumerators have a row, so the empty name comes back only for a value outside
  // the enum.
  return "";
}

std::optional<Control> ControlNamed(std::string_view name) {
  for (const PanelControl& p : PanelControls())
    if (name == p.name) return p.control;
  return std::nullopt;
}

bool IsKind(ElementKind kind, std::string_view name) {
  for (const PanelControl& p : PanelControls())
    if (name == p.name) return p.kind == kind;
  // An unknown name is of no kind, so callers need no separate ControlNamed check; names are
  // compared exactly.
  return false;
}

}  // namespace qv
