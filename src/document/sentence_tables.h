// The status-bar sentences as data: each sentence is a row of pieces, and a piece is either
// a fixed text or a choice of texts by the value of one selector. A selector value that a
// piece does not list leaves that piece out; the rest of the row still reads.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qv {

// The four selectors a sentence reads. Events: option1 .. option4 of a parameter set.
// Conditions: category, detail, option3 (holds when true / false), option4 (source).
enum class Selector : std::uint8_t { None, S1, S2, S3, S4 };

struct SelectorValues {
  int s1 = 0, s2 = 0, s3 = 0, s4 = 0;
  int Get(Selector s) const;
};

inline constexpr int kMaxChoices = 8;
inline constexpr int kMaxPieces = 4;

// A fixed text (selector None, texts[0]) or texts[value] of a selector; nullptr = unlisted.
// Texts are UTF-8 in the source and leave as code-page-932 bytes.
struct SentencePiece {
  Selector selector = Selector::None;
  std::array<const char*, kMaxChoices> texts{};
};

// A row applies to events of one kind (or conditions of one category) whose guard selector
// lies in [guardMin, guardMax]; guard None accepts every value. The first row that applies
// gives the sentence.
struct SentenceRow {
  int head;
  Selector guard;
  int guardMin, guardMax;
  std::array<SentencePiece, kMaxPieces> pieces;
};

// Event sentences by kind code, read from params[0] (Branch and BranchEnd on their first tab).
std::span<const SentenceRow> EventSentenceRows();
// Group start and stop conditions by category.
std::span<const SentenceRow> GroupConditionRows();
// Branch conditions (parameter sets 1 .. 4 of Branch and BranchEnd) by category.
std::span<const SentenceRow> BranchConditionRows();

// The sentence of the first row with this head whose guard holds, as code-page-932 bytes;
// empty when no row applies.
std::string ComposeSentence(std::span<const SentenceRow> rows, int head,
                            const SelectorValues& values);

}  // namespace qv
