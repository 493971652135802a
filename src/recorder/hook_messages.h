// What the hook library and the main program agree on: the names of the shared block and of
// the registered message, the block's layout, and which captured messages are forwarded.
#pragma once

#include <cstdint>

namespace qv {

inline constexpr const char* kHookShareName = "VoK s Memory spase!!";
inline constexpr const char* kHookMessageName = "VoK Hook1Mess type QuorvaVer2";

// The 12-byte shared block. Window and hook handles fit in 32 bits on Windows, also in a
// 64-bit process, so the fields stay 32-bit.
struct HookShare {
  std::uint32_t hookHandle;
  std::uint32_t targetWindow;
  std::uint32_t messageId;
};
static_assert(sizeof(HookShare) == 12);

// CheckerProc selectors.
inline constexpr int kCheckTargetWindow = 0;
inline constexpr int kCheckMessageId = 1;
inline constexpr int kCheckHookHandle = 2;

// Captured message numbers.
namespace hookmsg {
inline constexpr std::uint32_t NcLButtonDown = 0xA1, NcLButtonUp = 0xA2, NcLButtonDblClk = 0xA3;
inline constexpr std::uint32_t NcRButtonDown = 0xA4, NcRButtonUp = 0xA5, NcRButtonDblClk = 0xA6;
inline constexpr std::uint32_t KeyDown = 0x100, KeyUp = 0x101;
inline constexpr std::uint32_t LButtonDown = 0x201, LButtonUp = 0x202, LButtonDblClk = 0x203;
inline constexpr std::uint32_t RButtonDown = 0x204, RButtonUp = 0x205, RButtonDblClk = 0x206;
inline constexpr std::uint32_t MButtonDown = 0x207, MButtonUp = 0x208, MButtonDblClk = 0x209;
inline constexpr std::uint32_t MouseWheel = 0x20A;
}  // namespace hookmsg

// What the lParam of a hook message carries.
enum class HookPayload : std::uint8_t {
  MessagePosition,  // screen position when the message was queued: x low 16 bits, y high 16 bits
  MessageWParam,    // the captured message's wParam (virtual-key code, wheel word)
};

struct ForwardedRange {
  std::uint32_t first, last;
  HookPayload payload;
};
inline constexpr ForwardedRange kForwardedMessages[] = {
    {hookmsg::NcLButtonDown, hookmsg::NcRButtonDblClk, HookPayload::MessagePosition},
    {hookmsg::LButtonDown, hookmsg::MButtonDblClk, HookPayload::MessagePosition},
    {hookmsg::KeyDown, hookmsg::KeyUp, HookPayload::MessageWParam},
    {hookmsg::MouseWheel, hookmsg::MouseWheel, HookPayload::MessageWParam},
};

// The range a captured message falls in, or nullptr when it is not forwarded.
constexpr const ForwardedRange* FindForwardedMessage(std::uint32_t message) {
  for (const ForwardedRange& r : kForwardedMessages)
    if (message >= r.first && message <= r.last) return &r;
  return nullptr;
}

// Packs a screen position as the system packs a message position.
constexpr std::uint32_t PackPosition(std::int32_t x, std::int32_t y) {
  return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
         static_cast<std::uint16_t>(x);
}

}  // namespace qv
