#include "editor/undo.h"

#include <utility>

namespace qv {

void UndoSnapshot::Record(const MacroDocument& doc, const UndoContext& ctx) {
  runEnabled = doc.runEnabled;
  context = ctx;
  groups = doc.groups;
  store = doc.store;
  available = true;
}

void UndoSnapshot::Exchange(MacroDocument& doc) {
  std::swap(runEnabled, doc.runEnabled);
  std::swap(groups, doc.groups);
  std::swap(store, doc.store);
}

}  // namespace qv
