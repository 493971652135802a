// A list of results in a window of its own: rows of texts under column captions, each row
// naming the place in the document it is about. The macro check fills it with its findings;
// any other list of results (a dry run's calls) can fill it the same way. Texts are
// code-page-932 bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct ResultColumn {
  std::string caption;
  int width = 0;  // pixels at 96 DPI
};

// A place in the document: a group, and a line of it (-1: the group itself).
struct ResultPlace {
  int group = 0;
  int line = -1;
  bool operator==(const ResultPlace&) const = default;
};

struct ResultRow {
  std::vector<std::string> cells;    // one per column
  std::optional<ResultPlace> place;  // nothing for a row that is not about a place
};

struct ResultListContent {
  std::string title;  // the window's caption
  std::vector<ResultColumn> columns;
  std::vector<ResultRow> rows;
};

// What the result window needs from its host.
class ResultListView {
 public:
  virtual ~ResultListView() = default;
  // Shows the content (the window opens, or is brought up and refilled).
  virtual void ShowResults(const ResultListContent& content) = 0;
};

// The rows last shown, and which place a chosen row goes to.
class ResultList {
 public:
  void Show(ResultListView& view, ResultListContent content) {
    content_ = std::move(content);
    view.ShowResults(content_);
  }
  const ResultListContent& content() const { return content_; }
  // The place of row `row`; nothing for a row out of range or one without a place.
  std::optional<ResultPlace> PlaceOf(int row) const {
    if (row < 0 || row >= static_cast<int>(content_.rows.size())) return std::nullopt;
    return content_.rows[static_cast<std::size_t>(row)].place;
  }

 private:
  ResultListContent content_;
};

}  // namespace qv
