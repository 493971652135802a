#include "editor/group_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

struct RenumberCase {
  int mode, a, c;
  std::vector<int> after;  // owners of rows that were 0, 1, 2, 3, 4, 255 (a deleted row)
};

TEST(GroupTableTest, OwnerRenumberingModes) {
  const RenumberCase cases[] = {
      {0, 1, 3, {0, 3, 1, 2, 4, 255}},  // group 1 moves down to 3
      {1, 3, 1, {0, 2, 3, 1, 4, 255}},  // group 3 moves up to 1
      {2, 2, 0, {0, 1, 2, 2, 3, 255}},  // group 2 deleted (its rows were purged before)
      {3, 2, 0, {0, 1, 3, 4, 5, 255}},  // a gap opened at 2
  };
  for (const RenumberCase& c : cases) {
    EventStore store;
    for (int owner : {0, 1, 2, 3, 4, 255}) {
      store.index.push_back({static_cast<std::uint8_t>(owner), 0, 0, 0, 1, 1});
      store.plainRows.push_back({0, static_cast<std::uint8_t>(owner)});
      store.colorRows.push_back({});
      store.colorRows.back().group = static_cast<std::uint8_t>(owner);
    }
    EvnDatAK_Move(store, c.mode, c.a, c.c);
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(store.index[i].group, c.after[i]) << "mode " << c.mode << " row " << i;
      EXPECT_EQ(store.plainRows[i].group, c.after[i]) << "mode " << c.mode << " row " << i;
      EXPECT_EQ(store.colorRows[i].group, c.after[i]) << "mode " << c.mode << " row " << i;
    }
  }
}

}  // namespace
}  // namespace qv
