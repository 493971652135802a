// quorva.exe run: a group of a macro file run for real, with one line printed at its end.
#include <gtest/gtest.h>

#include <fstream>

#include "document/macro_file.h"
#include "document/run_buffer.h"
#include "document/store.h"
#include "player_util.h"
#include "quorva_exe.h"

namespace {

using qv::EventKind;
namespace fs = std::filesystem;

using qvtest::RunQuorva;

// Saves a one-event macro file, runs its first group through the command line, then checks the
// exit codes for a missing group, an unknown group and an unreadable file.
TEST(QuorvaRun, RunsAGroupOfAMacroFileAndSaysHowItEnded) {
  qvtest::TempDir tmp;
  qv::MacroDocument doc;
  qv::NewDocument(doc);
  // Events are written into doc.edit between GoEvents and StoreGroup; without the StoreGroup call
  // the filled slots would not be part of the saved group.
  qv::GoEvents(doc, 0);
  doc.edit.count = 1;
  qv::Event& e = doc.edit.slots[0];
  e.kind = static_cast<std::uint8_t>(EventKind::FolderCreate);
  e.params[0].text.set(qvtest::TwoPaths(qvtest::Sj(tmp.path()), qv::Sjis("実行済み")), 255);
  qv::StoreGroup(doc, 0);
  fs::path file = tmp.path() / L"マクロ.qxd";
  ASSERT_TRUE(qv::FileSaveOpen(doc, 1, qvtest::Sj(file)).ok());

  // Groups are numbered from 1 on the command line, so --group 1 runs the group stored at index 0.
  auto [code, out] = RunQuorva(L"run \"" + file.wstring() + L"\" --group 1 --real-cursor 0");
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("quorva run: group 1 ended"), std::string::npos) << out;
  EXPECT_NE(out.find("the last event was done"), std::string::npos) << out;
  // The folder exists only if the FolderCreate event really ran.
  EXPECT_TRUE(fs::is_directory(tmp.path() / L"実行済み"));

  // Usage errors end with code 2 and an unreadable file with code 1, so a caller can tell the two
  // apart.
  EXPECT_EQ(RunQuorva(L"run \"" + file.wstring() + L"\"").first, 2);             // no group
  EXPECT_EQ(RunQuorva(L"run \"" + file.wstring() + L"\" --group 2").first, 2);   // no such group
  EXPECT_EQ(RunQuorva(L"run \"" + file.wstring() + L"x\" --group 1").first, 1);  // no such file
}

// The dry run of a player run predicts what Plaxorun does with a GroupCall: it only goes on.
// Group 1 calls group 2 (which would create "called"), then creates "after".
TEST(QuorvaDryRun, AsPlayerPredictsPlaxorunsGroupCall) {
  qvtest::TempDir tmp;
  const std::string folder = qvtest::Sj(tmp.path());
  qv::MacroDocument doc;
  qv::NewDocument(doc);
  // Adds the second group, index 1, which the GroupCall below targets.
  qv::NewGroup(doc);
  auto fill = [&](int g, std::vector<qv::Event> events) {
    qv::GoEvents(doc, g);
    doc.edit.count = static_cast<std::uint8_t>(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) doc.edit.slots[i] = events[i];
    qv::StoreGroup(doc, g);
  };
  auto makeFolder = [&](const char* name) {
    qv::Event e;
    e.kind = static_cast<std::uint8_t>(EventKind::FolderCreate);
    e.params[0].text.set(qvtest::TwoPaths(folder, name), 255);
    return e;
  };
  qv::Event call;
  call.kind = static_cast<std::uint8_t>(EventKind::GroupCall);
  call.params[0].option1 = 3;  // call
  call.params[0].option2 = 1;  // group 2
  fill(0, {call, makeFolder("after")});
  fill(1, {makeFolder("called")});
  fs::path file = tmp.path() / L"call.qxd";
  ASSERT_TRUE(qv::FileSaveOpen(doc, 1, qvtest::Sj(file)).ok());
  fs::path desk = tmp.path() / L"desk.json";
  std::string escaped;
  // Each backslash is doubled so the path stays a valid JSON string: C:\t becomes C:\\t.
  for (char c : folder) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  // The desktop file lists the temporary folder as an existing folder, so the dry run finds the
  // parent of the folders it creates.
  std::ofstream(desk) << R"({"files": [{"path": ")" << escaped << R"(", "folder": true}]})";

  auto [code, out] = RunQuorva(L"dry-run \"" + file.wstring() +
                               L"\" --group 1 --as-player --desktop \"" + desk.wstring() + L"\"");
  EXPECT_EQ(code, 0) << out;
  // As a player, the run skips the call: "after" is created and "called" is not.
  EXPECT_NE(out.find("after\""), std::string::npos) << out;
  EXPECT_EQ(out.find("called"), std::string::npos) << out;
  EXPECT_NE(out.find("end-of-group"), std::string::npos) << out;
  // The test run does call.
  auto [testCode, testRun] = RunQuorva(L"dry-run \"" + file.wstring() +
                                       L"\" --group 1 --desktop \"" + desk.wstring() + L"\"");
  // Without --as-player, group 2 is called and its folder is predicted.
  EXPECT_NE(testRun.find("called\""), std::string::npos) << testRun;

  qv::GroupFile exported;
  exported.stopKey = 123;
  exported.stopWindow = 1;
  // Copies group 0's events into the exported file's run buffer.
  qv::FillRunBuffer(doc, 0, exported.run);
  // The real player confirms the prediction: "after" is created and "called" is not.
  EXPECT_EQ(qvtest::RunGroupFile(tmp.path(), exported), 0);
  EXPECT_TRUE(fs::is_directory(tmp.path() / L"after"));
  EXPECT_FALSE(fs::exists(tmp.path() / L"called"));
}

}  // namespace
