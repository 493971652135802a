// A small program of our own for the Windows tests to act on, in a process of its own:
//   testwin.exe TITLE [--dde]
// One top-level window titled TITLE (class "QvTestWin", 400 x 300 at 50, 50) with a menu
// (command 4321 "Do"), a list box (id 101) of three lines, a drop-down list (id 102) with the
// second item selected, and a 4 x 4 block of distinct colours painted at client (200, 150).
// It answers WM_APP with the last WM_COMMAND identifier it received (0 for none), and with
// --dde it serves "Iexplore" / "WWW_GetWindowInfo" like a browser showing a page.
#include <windows.h>
// windows.h first.
#include <ddeml.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kListId = 101, kComboId = 102, kMenuCommand = 4321;
constexpr char kDdeReply[] = "\"http://example.test/page?q=1\",\"Example page\",\"\"";
WPARAM g_lastCommand = 0;
DWORD g_ddeInst = 0;
HSZ g_service = nullptr, g_topic = nullptr;

// The colour of the pattern's pixel in row r, column c (the tests know the same formula).
COLORREF PatternColour(int r, int c) {
  return RGB(40 + 50 * c, 30 + 60 * r, 200 - 10 * (4 * r + c));
}

HDDEDATA CALLBACK DdeCallback(UINT type, UINT fmt, HCONV, HSZ topic, HSZ service, HDDEDATA,
                              ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT:
      return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(
          !DdeCmpStringHandles(topic, g_topic) && !DdeCmpStringHandles(service, g_service)));
    case XTYP_REQUEST:
      if (fmt != CF_TEXT) return nullptr;
      return DdeCreateDataHandle(g_ddeInst, reinterpret_cast<LPBYTE>(const_cast<char*>(kDdeReply)),
                                 sizeof kDdeReply, 0, service, CF_TEXT, 0);
    default:
      return nullptr;
  }
}

LRESULT CALLBACK WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (lp == 0 || reinterpret_cast<HMENU>(lp) == GetMenu(h)) g_lastCommand = wp;
      return 0;
    case WM_APP:
      return static_cast<LRESULT>(g_lastCommand);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) SetPixel(dc, 200 + c, 150 + r, PatternColour(r, c));
      EndPaint(h, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring title = argc > 1 ? argv[1] : L"QvTestWin";
  bool dde = argc > 2 && std::wstring(argv[2]) == L"--dde";

  WNDCLASSW wc{};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = L"QvTestWin";
  RegisterClassW(&wc);
  HMENU menu = CreateMenu();
  AppendMenuW(menu, MF_STRING, kMenuCommand, L"Do");
  HWND h = CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 50, 50, 400,
                           300, nullptr, menu, instance, nullptr);
  HWND list = CreateWindowExW(0, L"LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOINTEGRALHEIGHT, 10, 10, 150,
                              120, h, reinterpret_cast<HMENU>(kListId), instance, nullptr);
  for (const wchar_t* s : {L"一行目", L"second line", L"三行目"})
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  HWND combo =
      CreateWindowExW(0, L"COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 170, 10,
                      150, 120, h, reinterpret_cast<HMENU>(kComboId), instance, nullptr);
  for (const wchar_t* s : {L"りんご", L"バナナ", L"cherry"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageW(combo, CB_SETCURSEL, 1, 0);

  if (dde && DdeInitializeW(&g_ddeInst, DdeCallback, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS,
                            0) == DMLERR_NO_ERROR) {
    g_service = DdeCreateStringHandleW(g_ddeInst, L"Iexplore", CP_WINUNICODE);
    g_topic = DdeCreateStringHandleW(g_ddeInst, L"WWW_GetWindowInfo", CP_WINUNICODE);
    DdeNameService(g_ddeInst, g_service, nullptr, DNS_REGISTER);
  }

  ShowWindow(h, SW_SHOWNORMAL);
  UpdateWindow(h);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (g_ddeInst) DdeUninitialize(g_ddeInst);
  return 0;
}
