// The window base of the support layer: the object gets its windows' messages, subclasses end
// with the subclassed window or with the object, and the object's windows go with it.
#include <gtest/gtest.h>

#include <vector>

#include "main_app/win32_window_base.h"
// windows.h first.
#include <commctrl.h>

namespace {

constexpr const wchar_t* kClass = L"QvWindowBaseTest";
constexpr UINT kPing = WM_APP + 7;

// What a test window saw, kept outside it so it can be read after the window object is gone.
struct Seen {
  std::vector<HWND> pings;  // windows of ours that got kPing
  int subclassed = 0;       // kPing messages seen through a subclass
};

class TestWindow : public qv::ui::WindowBase {
 public:
  explicit TestWindow(Seen& seen) : seen_(seen) {}
  ~TestWindow() override { DestroyOwnWindows(); }

  HWND Make(HWND parent) {
    HINSTANCE inst = GetModuleHandleW(nullptr);
    if (!RegisterClassOnce(inst, kClass)) return nullptr;
    return CreateOwnWindow(0, kClass, L"", parent ? WS_CHILD : WS_POPUP, {0, 0, 50, 50}, parent,
                           nullptr, inst);
  }
  using WindowBase::Subclass;

 private:
  LRESULT OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == kPing) {
      seen_.pings.push_back(h);
      return 1;
    }
    return DefWindowProcW(h, msg, wp, lp);
  }
  LRESULT OnSubclassed(HWND h, UINT_PTR, UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == kPing) ++seen_.subclassed;
    return Forward(h, msg, wp, lp);
  }
  Seen& seen_;
};

// A plain window that is not ours, for subclassing.
HWND Plain(HWND parent = nullptr) {
  return CreateWindowExW(0, L"STATIC", L"", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10, parent,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST(WindowBase, MessagesOfEachOwnWindowReachTheObjectAndItsWindowsGoWithIt) {
  Seen seen;
  HWND top = nullptr, child = nullptr, second = nullptr;
  {
    TestWindow w(seen);
    top = w.Make(nullptr);
    child = w.Make(top);
    ASSERT_TRUE(top && child);
    TestWindow other(seen);  // the class is registered once and serves every object
    second = other.Make(nullptr);
    ASSERT_TRUE(second);
    EXPECT_EQ(SendMessageW(child, kPing, 0, 0), 1);
    EXPECT_EQ(SendMessageW(top, kPing, 0, 0), 1);
    EXPECT_EQ(SendMessageW(second, kPing, 0, 0), 1);
  }
  EXPECT_EQ(seen.pings, (std::vector<HWND>{child, top, second}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(second));
}

TEST(WindowBase, ASubclassEndsWithTheObjectOrWithTheSubclassedWindow) {
  Seen seen;
  HWND outlives = Plain();
  ASSERT_TRUE(outlives);
  {
    TestWindow w(seen);
    ASSERT_TRUE(w.Make(nullptr));
    w.Subclass(outlives, 1);
    SendMessageW(outlives, kPing, 0, 0);
    // A subclassed window destroyed first takes its subclass with it.
    HWND goesFirst = Plain();
    w.Subclass(goesFirst, 2);
    SendMessageW(goesFirst, kPing, 0, 0);
    DestroyWindow(goesFirst);
  }
  EXPECT_EQ(seen.subclassed, 2);
  // The object is gone: the window it subclassed still works and reaches nothing of it.
  SendMessageW(outlives, kPing, 0, 0);
  SendMessageW(outlives, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"still here"));
  EXPECT_EQ(seen.subclassed, 2);
  wchar_t text[16] = {};
  GetWindowTextW(outlives, text, 16);
  EXPECT_STREQ(text, L"still here");
  DestroyWindow(outlives);
}

// Somebody else's subclass put on top of ours: when our object ends first, theirs keeps its
// place and the messages still reach both it and the window's own procedure.
WNDPROC g_beneath = nullptr;
int g_outerSeen = 0;
LRESULT CALLBACK Outer(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kPing) ++g_outerSeen;
  return CallWindowProcW(g_beneath, h, msg, wp, lp);
}

TEST(WindowBase, ASubclassUnderAnotherOneOnlyForwardsOnceTheObjectEnds) {
  Seen seen;
  HWND plain = Plain();
  ASSERT_TRUE(plain);
  {
    TestWindow w(seen);
    ASSERT_TRUE(w.Make(nullptr));
    w.Subclass(plain, 1);
    g_beneath = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Outer)));
    SendMessageW(plain, kPing, 0, 0);
  }
  EXPECT_EQ(GetWindowLongPtrW(plain, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Outer));
  SendMessageW(plain, kPing, 0, 0);
  SendMessageW(plain, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"both"));
  EXPECT_EQ(seen.subclassed, 1);
  EXPECT_EQ(g_outerSeen, 2);
  wchar_t text[16] = {};
  GetWindowTextW(plain, text, 16);
  EXPECT_STREQ(text, L"both");
  DestroyWindow(plain);
}

}  // namespace
