// The step machine's table: what performing each event kind does, and whether the
// controller advances afterwards.
#include <array>

#include "player/player.h"

namespace qv {
namespace {

using Handler = void (Player::*)();

struct KindAction {
  Handler perform;
  bool advance;  // the controller advances after the handler
};

}  // namespace

// Defined here so the table can name the private handlers.
void Player::PerformCurrent() {
  MarkEvent();
  static const std::array<KindAction, kEventKindCount + 1> kActions = [] {
    std::array<KindAction, kEventKindCount + 1> t{};
    auto set = [&t](EventKind k, Handler h, bool advance) {
      t[static_cast<std::size_t>(k)] = {h, advance};
    };
    // Empty slots and the instant kinds wait for the first phase of the next tick.
    for (EventKind k : {EventKind::None, EventKind::Loop, EventKind::Branch, EventKind::BranchEnd,
                        EventKind::Data})
      set(k, &Player::DoNothing, false);
    for (EventKind k : {EventKind::LeftClick, EventKind::RightClick, EventKind::LeftDoubleClick,
                        EventKind::CursorMove, EventKind::LeftDrag, EventKind::LeftDrop,
                        EventKind::RightDoubleClick, EventKind::RightDrag, EventKind::RightDrop})
      set(k, &Player::DoMouse, true);
    set(EventKind::KeyInput, &Player::DoKeyInput, false);
    set(EventKind::MenuSelect, &Player::DoMenuSelect, true);
    for (EventKind k : {EventKind::WindowToFront, EventKind::WindowClose, EventKind::WindowMove,
                        EventKind::WindowMaximize, EventKind::WindowMinimize,
                        EventKind::WindowToBack, EventKind::WindowRestore, EventKind::WindowResize})
      set(k, &Player::DoWindow, true);
    set(EventKind::GroupCall, &Player::DoGroupCall, false);
    set(EventKind::Label, &Player::DoLabel, false);
    set(EventKind::ColorSearch, &Player::DoColorSearch, true);
    set(EventKind::EndOperation, &Player::DoEndOperation, true);
    set(EventKind::Beep, &Player::DoBeep, true);
    set(EventKind::SpecialWait, &Player::DoSpecialWait, false);
    set(EventKind::RunFile, &Player::DoRunFile, true);
    set(EventKind::TextInput, &Player::DoTextInput, true);
    set(EventKind::GetText, &Player::DoGetText, true);
    set(EventKind::MessageBox, &Player::DoMessageBox, true);
    set(EventKind::OpenUrl, &Player::DoOpenUrl, true);
    for (EventKind k : {EventKind::FolderCreate, EventKind::FileDelete, EventKind::FileCopy,
                        EventKind::FileMove, EventKind::FileRename})
      set(k, &Player::DoFileOperation, true);
    return t;
  }();

  int kind = Current().kind;
  if (kind > kEventKindCount) {  // not a kind this program knows: pass over it
    Advance();
    return;
  }
  const KindAction& action = kActions[static_cast<std::size_t>(kind)];
  (this->*action.perform)();
  if (action.advance) Advance();
}

}  // namespace qv
