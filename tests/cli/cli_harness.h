// Running the built quorva from a test, and a fresh folder per test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace qv::clitest {

struct CommandOutput {
  int status = -1;  // exit status, -1 when the command did not exit normally
  std::string out;  // what it printed on standard output
};

// Runs `quorva ARGS` through the shell (ARGS may carry redirections).
inline CommandOutput RunQuorva(const std::string& args) {
  const std::string cmd = std::string(QV_BINARY_DIR "/src/cli/quorva ").append(args);
  CommandOutput o;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return o;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
  const int raw = pclose(p);
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return o;
}

// A test with a folder of its own, named after the process and the test so that runs side
// by side never share one; removed afterwards.
class CliTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("qv_cli_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

}  // namespace qv::clitest
