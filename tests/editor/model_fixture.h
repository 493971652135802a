// An editor model over a small document, with a user interface that records what the
// editor shows and answers questions from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "document/store.h"
#include "editor/editor_model.h"
#include "list_fixture.h"
#include "platform/cp932.h"
#include "support/scripted_dialogs.h"

namespace qv::test {

struct FakeUi : EditorUi, ScriptedDialogs {
  bool saveSucceeds = true;
  int saves = 0;

  void ShowMessage(MessageKind, const std::string& text) override { NoteMessage(text); }
  Answer Ask(const std::string& q, bool) override { return NextAnswer(q); }
  void SetCaption(const std::string& text) override { caption = text; }
  bool SaveDocument(MacroDocument& doc) override {
    ++saves;
    if (saveSucceeds) doc.modified = false;
    return saveSucceeds;
  }
};

// A document of groups titled by `titles`, group i holding the events of lists[i].
inline MacroDocument MakeDocument(const std::vector<std::string>& titles,
                                  const std::vector<std::string>& lists) {
  MacroDocument doc;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    Group g;
    g.title.set(titles[i]);
    doc.groups.push_back(g);
  }
  for (std::size_t i = 0; i < lists.size(); ++i) {
    doc.edit = MakeList(lists[i]);
    StoreGroup(doc, static_cast<int>(i));
  }
  doc.edit = EditBuffer{};
  return doc;
}

// The events of group g as the store holds them.
inline std::string StoredList(const MacroDocument& doc, int g) {
  EditBuffer b;
  b.count = doc.groups[static_cast<std::size_t>(g)].eventCount;
  ExpandStoredGroup(doc.store, g, b.slots);
  return ListText(b);
}

inline std::vector<std::string> Titles(const MacroDocument& doc) {
  std::vector<std::string> out;
  for (const Group& g : doc.groups) out.push_back(Cp932ToUtf8(g.title.str()));
  return out;
}

struct ModelTest {
  FakeUi ui;
  EditorModel model{ui};

  explicit ModelTest(const std::vector<std::string>& titles,
                     const std::vector<std::string>& lists = {}) {
    model.doc() = MakeDocument(titles, lists);
  }
  void Group(int g) { model.SelectNode(EditorModel::GroupNode(g)); }
  std::string Events() const { return ListText(model.doc().edit); }
  // Stores the open group back so the store can be read.
  std::string Stored(int g) {
    model.WriteBack();
    return StoredList(model.doc(), g);
  }
};

}  // namespace qv::test
