/*
 * Tests capture of the text under a screen point and of a browser's current address over DDE, on a
 * simulated desktop. Desk builds one form holding a list, a combo box and a label with a 300-byte
 * title. Their rectangles decide which text each point yields.
 */
#include "script/text_capture.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "platform/sim_desktop.h"

namespace qv {
namespace {

struct Desk {
  SimDesktop d;
  Hwnd list = 0, combo = 0, label = 0;
  Desk() {
    const Hwnd top = d.AddWindow({.title = "Form", .rect = {0, 0, 500, 500}});
    SimWindow list_{.title = "list", .rect = {10, 100, 210, 200}, .parent = top};
    list_.listItems = {"zero", "one", "two", std::string(254, 'L')};
    list_.listItemHeight = 16;
    list_.listTopIndex = 1;
    list = d.AddWindow(list_);
    SimWindow combo_{.title = "combo", .rect = {10, 300, 210, 320}, .parent = top};
    combo_.listItems = {"red", "green"};
    combo_.comboBox = true;
    combo_.comboSelection = 1;
    combo = d.AddWindow(combo_);
    label =
        d.AddWindow({.title = std::string(300, 'T'), .rect = {300, 10, 400, 30}, .parent = top});
  }
};

TEST(GetContText, ListLinesUnderThePoint) {
  Desk k;
  EXPECT_EQ(GetContText(k.d, {20, 100}), "one");         // top index 1
  EXPECT_EQ(GetContText(k.d, {20, 131}), "two");         // (131 - 100) / 16 = 1
  EXPECT_EQ(GetContText(k.d, {20, 140}), "254");         // a line too long: its length
  EXPECT_EQ(GetContText(k.d, {20, 148}), Sjis("なし"));  // below the last line
}

TEST(GetContText, ComboSelectionWindowTextAndNothing) {
  Desk k;
  EXPECT_EQ(GetContText(k.d, {20, 305}), "green");
  k.d.Find(k.combo)->comboSelection = -1;
  // Without a selection the combo box gives its own window title instead.
  EXPECT_EQ(GetContText(k.d, {20, 305}), "combo");
  // The label's 300-byte title comes back cut to 253 bytes.
  EXPECT_EQ(GetContText(k.d, {350, 20}), std::string(253, 'T'));
  EXPECT_EQ(GetContText(k.d, {900, 700}), "");
}

TEST(GetBrowserURL, AddressBetweenTheFirstQuoteAndQuoteComma) {
  SimDesktop d;
  // The address itself contains a comma, so only a quote followed by a comma ends it. The second
  // server's reply has no such pair and yields nothing.
  d.ddeServers.push_back({"IEXPLORE", "WWW_GetWindowInfo", "0xFFFFFFFF",
                          "\"http://example.org/a,b\",\"Example \"\",x\"\n"});
  d.ddeServers.push_back({"netscape", "WWW_GetWindowInfo", "0xFFFFFFFF", "\"no pair"});
  // The server is found even though the requested name differs in letter case.
  EXPECT_EQ(GetBrowserURL(d, "Iexplore"), "http://example.org/a,b");
  EXPECT_EQ(GetBrowserURL(d, "netscape"), "");
  EXPECT_EQ(GetBrowserURL(d, "Opera"), "");
  // Even a server with no entry leaves a request in the trace, with the name passed exactly as
  // given.
  EXPECT_EQ(d.trace.back(), "0 DdeRequest \"Opera\" \"WWW_GetWindowInfo\" \"0xFFFFFFFF\"");
}

}  // namespace
}  // namespace qv
