// The main window's controller over a fake view of the test's choosing, its settings in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor/main_controller.h"
#include "main_view_fake.h"
#include "model_fixture.h"

namespace qv::test {

template <class View>
struct MainControllerFixture : ::testing::Test {
  View view;
  MemorySettingsStore store;
  ModeFlag mode;
  MainController c{view, store, mode};

  // Takes `doc` as if it had just been opened, and shows it.
  void Open(MacroDocument doc) {
    c.model().doc() = std::move(doc);
    c.model().AfterOpen();
    c.Refresh();
  }
  // Opens a document of groups titled by `titles`, group i holding the events of lists[i].
  void Load(const std::vector<std::string>& titles, const std::vector<std::string>& lists) {
    Open(MakeDocument(titles, lists));
  }
};

}  // namespace qv::test
