// The editor's edge cases driven through the window (menus, buttons, keys, drags) give the
// same saved file as the same operations of `quorva edit` applied by the core's edit script.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/edit_script.h"
#include "main_window_util.h"
#include "support/quiet_editor_ui.h"

namespace qvtest {
namespace {

using C = qv::Command;

// A document of groups, each given as a list of (kind, loop depth, branch depth).
struct Ev {
  // kind is the event kind number; loop and branch go into the event's loopDepth and branchDepth,
  // so {1, 1, 0} is a kind-1 event one loop deep.
  int kind, loop, branch;
};
// Each group is built in the document's edit buffer and stored with StoreGroup. The buffer is then
// left with no group loaded, so the window and the edit script both start from a document with no
// group open. Groups are titled G1, G2 and so on.
qv::MacroDocument MakeDoc(const std::vector<std::vector<Ev>>& groups) {
  qv::MacroDocument doc;
  doc.groups.resize(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    doc.groups[g].title.set("G" + std::to_string(g + 1));
    // Cleared for every group, so nothing of the previous group stays in the buffer before this
    // one is filled.
    doc.edit = {};
    doc.edit.count = static_cast<std::int8_t>(groups[g].size());
    for (std::size_t i = 0; i < groups[g].size(); ++i) {
      qv::Event& e = doc.edit.slots[i];
      e.kind = static_cast<std::uint8_t>(groups[g][i].kind);
      e.loopDepth = static_cast<std::uint8_t>(groups[g][i].loop);
      e.branchDepth = static_cast<std::uint8_t>(groups[g][i].branch);
      // Each event's wait is its 1-based place in its group, so a moved, copied or dropped event
      // can still be told apart in Summary and in the saved bytes.
      e.wait = static_cast<std::int16_t>(i + 1);
    }
    qv::StoreGroup(doc, static_cast<int>(g));
  }
  doc.edit = {};
  // kNoGroupLoaded together with editedGroup -1 marks that no group is open in the buffer.
  doc.edit.count = qv::kNoGroupLoaded;
  doc.editedGroup = -1;
  return doc;
}

// Group titles and events (kind.loop.branch/wait) in one short line, for a readable failure.
std::string Summary(const qv::MacroDocument& doc) {
  // Read back through DocumentToJson, so one group made from Plain(2) gives "G1: 1.0.0/1 2.0.0/2;
  // ".
  std::string out;
  const auto j = qv::cli::DocumentToJson(doc);
  for (const auto& g : j["groups"]) {
    out += g["title"].get<std::string>() + ":";
    for (const auto& e : g["events"])
      out += " " + std::to_string(e["kind"].get<int>()) + "." +
             std::to_string(e["loopDepth"].get<int>()) + "." +
             std::to_string(e["branchDepth"].get<int>()) + "/" +
             std::to_string(e["wait"].get<int>());
    out += "; ";
  }
  return out;
}

// n events at depth zero whose kinds cycle from 1 to 7, so Plain(9) has kinds 1 to 7, then 1 and
// 2.
std::vector<Ev> Plain(int n) {
  std::vector<Ev> v;
  for (int i = 0; i < n; ++i) v.push_back({1 + i % 7, 0, 0});
  return v;
}

std::string Lines(int from, int to) {
  std::string s = "lines";
  for (int i = from; i <= to; ++i) s += " " + std::to_string(i);
  return s;
}

// One scenario: window drives the TestWindow, script is the same operations in `quorva edit`
// syntax, and both start from doc.
struct Case {
  const char* what;
  qv::MacroDocument doc;
  std::string script;
  std::function<void(TestWindow&)> window;
};

TEST(MainWindowEditTest, WindowEditsEqualTheEditScript) {
  // loop opens with kind 8 at depth 0, holds two events at depth 1 and ends with kind 3 back at
  // depth 0; nested puts a second kind 8 inside, so its depths run 0, 1, 2, 2, 1, 0.
  const std::vector<Ev> loop = {{8, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  const std::vector<Ev> nested = {{8, 0, 0}, {8, 1, 0}, {1, 2, 0}, {2, 2, 0}, {3, 1, 0}, {4, 0, 0}};
  std::vector<Case> cases = {
      {"add a group after the first of two", MakeDoc({Plain(2), Plain(3)}), "group 1; add-group",
       [](TestWindow& w) {
         w.SelectNode(1);
         w.Command(C::AddGroup);
       }},
      {"delete the only group", MakeDoc({Plain(2)}), "group 1; delete",
       [](TestWindow& w) {
         w.SelectNode(1);
         // The Delete key in the tree stands for the script's delete of the only group.
         w.Key(w.tree(), VK_DELETE);
       }},
      {"paste before the first and the third", MakeDoc({Plain(1), Plain(2), Plain(3), Plain(4)}),
       "group 2; copy; group 1; paste; group 3; edit-paste",
       [](TestWindow& w) {
         w.SelectNode(2);
         // Ctrl+C in the tree, the script's copy of group 2.
         w.Key(w.tree(), 'C', true);
         w.SelectNode(1);
         w.Command(C::TreePaste);
         w.SelectNode(3);
         w.Command(C::Paste);  // Edit menu, the tree focused
       }},
      {"move the third to the top", MakeDoc({Plain(1), Plain(2), Plain(3)}), "group 3; up; up",
       [](TestWindow& w) {
         w.SelectNode(3);
         w.Command(C::MoveUp);
         w.Command(C::MoveUp);
       }},
      {"drag a group", MakeDoc({Plain(1), Plain(2), Plain(3)}), "group 1; drag 1 3",
       [](TestWindow& w) {
         w.SelectNode(1);
         w.DragNode(1, 3);
       }},
      {"a loop copied and deleted as a block", MakeDoc({loop}),
       "group 1; focus list; lines 1; copy; lines 4; paste; lines 1; delete",
       [](TestWindow& w) {
         w.SelectNode(1);
         w.SelectLines({0});
         w.Key(w.list(), 'C', true);
         w.SelectLines({3});
         w.Key(w.list(), 'V', true);
         w.SelectLines({0});
         w.Key(w.list(), VK_DELETE);
       }},
      {"nested copy and paste", MakeDoc({nested}),
       "group 1; focus list; lines 3 4; copy; lines 2; paste; lines 8; edit-paste",
       [](TestWindow& w) {
         w.SelectNode(1);
         w.SelectLines({2, 3});
         w.Command(C::ListCopy);
         w.SelectLines({1});
         w.Command(C::ListPaste);
         w.SelectLines({7});
         w.Command(C::Paste);
       }},
      {"60 into 50", MakeDoc({Plain(60), Plain(50)}),
       "group 1; focus list; " + Lines(1, 60) + "; copy; group 2; focus list; lines 1; paste",
       [](TestWindow& w) {
         w.SelectNode(1);
         std::vector<int> all;
         for (int i = 0; i < 60; ++i) all.push_back(i);
         // Indices 0 to 59, the script's Lines(1, 60).
         w.SelectLines(all);
         w.Command(C::ListCopy);
         w.SelectNode(2);
         w.SelectLines({0});
         w.Command(C::ListPaste);
       }},
      {"up and down into and out of a loop", MakeDoc({loop}),
       "group 1; focus list; lines 2; up; down; lines 4; up; down; down",
       [](TestWindow& w) {
         w.SelectNode(1);
         w.SelectLines({1});
         w.Command(C::MoveUp);
         w.Command(C::MoveDown);
         w.SelectLines({3});
         w.Command(C::MoveUp);
         w.Command(C::MoveDown);
         w.Command(C::MoveDown);
       }},
      {"drag a line", MakeDoc({loop}), "group 1; focus list; lines 4; drag 4 2",
       [](TestWindow& w) {
         w.SelectNode(1);
         w.SelectLines({3});
         // The 0-based form of the script's "drag 4 2".
         w.DragLine(3, 1);
       }},
      {"BranchEnd refused, a shortcut adds", MakeDoc({Plain(2)}),
       "group 1; focus list; lines 1; add 15; add 1; add 14; add 15",
       [](TestWindow& w) {
         w.SelectNode(1);
         w.SelectLines({0});
         // The script's "add 15" at the same place; the case title says this one is refused, and
         // both sides must then leave the document alike.
         w.Id(qv::AddEventId(15));
         w.Key(w.list(), VK_F2);  // EvnSc1 = F2
         w.Id(qv::AddEventId(14));
         w.Id(qv::AddEventId(15));
       }},
      {"undo after delete, add and New", MakeDoc({Plain(2), Plain(3)}),
       "group 1; delete; undo; add-group; undo; group 2; focus list; lines 1; add 27; new; undo",
       [](TestWindow& w) {
         w.SelectNode(1);
         w.Command(C::TreeDelete);
         w.Key(w.tree(), 'Z', true);
         w.Command(C::AddGroup);
         w.Command(C::Undo);
         w.SelectNode(2);
         w.SelectLines({0});
         w.Id(qv::AddEventId(27));
         // The answer for the question New asks, queued to match the script's "new"; the Undo
         // after it runs on both sides.
         w.answers = {qv::Answer::No};
         w.Command(C::New);
         w.Command(C::Undo);
       }},
  };

  TempDir dir;
  int n = 0;
  // n numbers the in and out files of each case; it is bumped only in the out name, so both files
  // of one case share a number.
  for (Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string in =
        qv::SjisFromWide((dir.path() / (L"in" + std::to_wstring(n) + L".qxd")).wstring());
    const std::string out =
        qv::SjisFromWide((dir.path() / (L"out" + std::to_wstring(n++) + L".qxd")).wstring());
    ASSERT_TRUE(SaveDocument(k.doc, in));

    TestWindow w;
    // 113 is the virtual key code of F2, so the shortcut EvnSc1 sits on the key the BranchEnd case
    // presses, which the script writes as "add 1".
    w.store.values[{"ShortCut", "EvnSc1"}] = "113";  // F2
    ASSERT_TRUE(w.Create());
    w.Open(in);
    k.window(w);
    // The window side ends here: the file it saved, compared below with the script side's
    // serialized model.
    const auto saved = w.SavedBytes(out);

    // The script side: a model over QuietEditorUi loads the same input file and applies the parsed
    // operations in order, and any error string stops the case.
    qv::test::QuietEditorUi ui;
    qv::EditorModel model(ui);
    ASSERT_TRUE(qv::FileSaveOpen(model.doc(), 0, in).ok());
    model.AfterOpen();
    std::vector<qv::EditOp> ops;
    ASSERT_EQ(qv::ParseEditScript(k.script, ops), "");
    for (const auto& op : ops) ASSERT_EQ(qv::ApplyEditOp(model, op), "");
    model.WriteBack();
    const auto want = qv::SerializeMacro(model.doc());
    ASSERT_TRUE(want.has_value());
    qv::MacroDocument back;
    ASSERT_TRUE(qv::FileSaveOpen(back, 0, out).ok());
    // Summaries are compared first, so a failure prints the groups and events readably; the byte
    // comparison then catches anything Summary leaves out.
    EXPECT_EQ(Summary(back), Summary(model.doc()));
    EXPECT_EQ(saved, *want);
  }
}

}  // namespace
}  // namespace qvtest

namespace qvtest {
namespace {

// Dragging below the list scrolls it one line per 100 ms (DropT); releasing there drops the
// line after the last one, as `drag 1 N` does.
// Shift with a moving key extends the selection from the line clicked last; the caret stays
// where the key put it, for the window and for the selection the controller keeps.
TEST(MainWindowEditTest, ShiftKeysExtendTheListSelectionFromTheAnchor) {
  TempDir dir;
  const std::string in = qv::SjisFromWide((dir.path() / L"in.qxd").wstring());
  ASSERT_TRUE(SaveDocument(MakeDoc({Plain(40)}), in));
  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.Open(in);
  w.SelectNode(1);
  RECT item;
  SendMessageW(w.list(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  // 20 pixels in from the left and halfway down line index 1, so the click lands on that line.
  const LPARAM at = MAKELPARAM(item.left + 20, (item.top + item.bottom) / 2);
  SetFocus(w.list());
  SendMessageW(w.list(), WM_LBUTTONDOWN, MK_LBUTTON, at);  // the anchor: line 2
  SendMessageW(w.list(), WM_LBUTTONUP, 0, at);
  const int last = static_cast<int>(w.ListLines().size()) - 1;
  struct Step {
    int vk, times;
    int caret;  // -1: any line past the last step's; the selection runs from the anchor to it
  };
  // The caret after each step with Shift held: three Downs from the anchor 1 give 4, one Up gives
  // 3, three Ups give 0, End the last line and Home 0. How far Page Down moves depends on the
  // list's height, so only a caret past 0 is required.
  const Step steps[] = {{VK_DOWN, 3, 4}, {VK_UP, 1, 3},    {VK_UP, 3, 0},   {VK_END, 1, last},
                        {VK_HOME, 1, 0}, {VK_NEXT, 1, -1}, {VK_PRIOR, 1, 0}};
  int before = 0;
  for (const Step& s : steps) {
    for (int i = 0; i < s.times; ++i) w.Key(w.list(), s.vk, false, true);
    const int caret = static_cast<int>(SendMessageW(w.list(), LB_GETCARETINDEX, 0, 0));
    if (s.caret >= 0)
      EXPECT_EQ(caret, s.caret) << "key " << s.vk;
    else
      EXPECT_GT(caret, before) << "key " << s.vk;
    qv::LineSelection want;
    // The selection always spans the anchor index 1 and the caret: caret 4 wants {1, 2, 3, 4}, and
    // caret 0 wants {0, 1}.
    for (int l = std::min(1, caret); l <= std::max(1, caret); ++l) want.push_back(l);
    EXPECT_EQ(w.window->controller().model().selectedLines(), want) << "key " << s.vk;
    before = caret;
  }
}

// Tab and F6 lead from view to view and into the panel's first control, Shift backwards.
TEST(MainWindowEditTest, TabAndF6MoveBetweenTreeListAndPanel) {
  TempDir dir;
  const std::string in = qv::SjisFromWide((dir.path() / L"in.qxd").wstring());
  ASSERT_TRUE(SaveDocument(MakeDoc({Plain(5)}), in));
  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.Open(in);
  w.SelectNode(1);
  w.SelectLines({0});  // the panel shows the event
  HWND panel = w.window->panelArea();
  // IsChild accepts any descendant, so a control nested deeper inside the panel still counts.
  auto inPanel = [&] { return IsChild(panel, GetFocus()) != FALSE; };
  struct Step {
    HWND from;  // nullptr: the focus where the last step left it
    int vk;
    bool shift;
    int to;  // 0 tree, 1 list, 2 a panel control
  };
  // The round: Tab from tree to list, Tab from list to panel, F6 from panel to tree, Shift+Tab
  // from tree to panel, Shift+F6 from panel to list, Shift+Tab from list to tree, F6 from list to
  // panel.
  const Step steps[] = {{w.tree(), VK_TAB, false, 1}, {w.list(), VK_TAB, false, 2},
                        {nullptr, VK_F6, false, 0},   {w.tree(), VK_TAB, true, 2},
                        {nullptr, VK_F6, true, 1},    {w.list(), VK_TAB, true, 0},
                        {w.list(), VK_F6, false, 2}};
  for (const Step& s : steps) {
    // A step without from starts where the focus is, which after a step into the panel is one of
    // its controls rather than a known handle.
    HWND from = s.from ? s.from : GetFocus();
    w.Key(from, s.vk, false, s.shift);
    const bool reached = s.to == 0   ? GetFocus() == w.tree()
                         : s.to == 1 ? GetFocus() == w.list()
                                     : inPanel();
    EXPECT_TRUE(reached) << "key " << s.vk << " shift " << s.shift << " to " << s.to;
  }
}

TEST(MainWindowEditTest, DraggingBelowTheListScrollsAndDropsAtTheEnd) {
  TempDir dir;
  const std::string in = qv::SjisFromWide((dir.path() / L"in.qxd").wstring());
  const std::string out = qv::SjisFromWide((dir.path() / L"out.qxd").wstring());
  ASSERT_TRUE(SaveDocument(MakeDoc({Plain(30)}), in));
  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.Open(in);
  w.SelectNode(1);
  w.SelectLines({0});
  RECT item, client;
  SendMessageW(w.list(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  GetClientRect(w.list(), &client);
  const LPARAM press = MAKELPARAM(item.left + 20, (item.top + item.bottom) / 2);
  SendMessageW(w.list(), WM_LBUTTONDOWN, MK_LBUTTON, press);
  // 30 pixels below the bottom edge of the list's client area.
  const LPARAM below = MAKELPARAM(item.left + 20, client.bottom + 30);
  SendMessageW(w.list(), WM_MOUSEMOVE, MK_LBUTTON, below);
  POINT p{item.left + 20, client.bottom + 30};
  ClientToScreen(w.list(), &p);
  // The real cursor goes there too: no further mouse message is sent while waiting, so the cursor
  // on screen is what stays below the list.
  SetCursorPos(p.x, p.y);
  // At one line per 100 ms, a top index of 3 takes about 300 ms, well inside the 3000 ms allowed.
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(w.list(), LB_GETTOPINDEX, 0, 0) >= 3; }, 3000));
  SendMessageW(w.list(), WM_LBUTTONUP, 0, below);
  const auto saved = w.SavedBytes(out);

  qv::test::QuietEditorUi ui;
  qv::EditorModel model(ui);
  ASSERT_TRUE(qv::FileSaveOpen(model.doc(), 0, in).ok());
  model.AfterOpen();
  std::vector<qv::EditOp> ops;
  ASSERT_EQ(qv::ParseEditScript("group 1; focus list; lines 1; drag 1 30", ops), "");
  for (const auto& op : ops) ASSERT_EQ(qv::ApplyEditOp(model, op), "");
  model.WriteBack();
  qv::MacroDocument back;
  ASSERT_TRUE(qv::FileSaveOpen(back, 0, out).ok());
  EXPECT_EQ(Summary(back), Summary(model.doc()));
  EXPECT_EQ(saved, *qv::SerializeMacro(model.doc()));
}

// A press that starts no drag (the capture taken away before the mouse moved: Alt+Tab, a box
// raised from a timer) leaves the list where it is, however the cursor stands.
TEST(MainWindowEditTest, APressWithoutADragNeverScrollsTheList) {
  TempDir dir;
  const std::string in = qv::SjisFromWide((dir.path() / L"in.qxd").wstring());
  ASSERT_TRUE(SaveDocument(MakeDoc({Plain(30)}), in));
  TestWindow w;
  ASSERT_TRUE(w.Create());
  w.Open(in);
  w.SelectNode(1);
  w.SelectLines({0});
  RECT item, client;
  SendMessageW(w.list(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  GetClientRect(w.list(), &client);
  SendMessageW(w.list(), WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(item.left + 20, (item.top + item.bottom) / 2));
  // The press must have taken the capture, or releasing it would test nothing.
  ASSERT_EQ(GetCapture(), w.list());
  ReleaseCapture();  // taken away before the mouse moved
  POINT p{item.left + 20, client.bottom + 30};
  ClientToScreen(w.list(), &p);
  SetCursorPos(p.x, p.y);
  // Only waits: the condition is never true, and 500 ms is five scroll periods of 100 ms.
  WaitFor([] { return false; }, 500);
  EXPECT_EQ(SendMessageW(w.list(), LB_GETTOPINDEX, 0, 0), 0);
  // Ends the press, so the list is not left in the middle of one.
  SendMessageW(w.list(), WM_LBUTTONUP, 0, MAKELPARAM(item.left + 20, client.bottom + 30));
}

}  // namespace
}  // namespace qvtest
