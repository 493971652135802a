// What an automatic recording records; one flag per option of the options dialog.
#pragma once

namespace qv {

struct RecordOptions {
  bool cursorMoves = true;        // RecMov
  bool leftClicks = true;         // RecLClk
  bool leftDoubleClicks = true;   // RecLDClk
  bool leftDragDrop = true;       // RecLDad
  bool rightClicks = true;        // RecRClk
  bool rightDoubleClicks = true;  // RecRDClk
  bool rightDragDrop = true;      // RecRDad
  bool keys = true;               // RecKey
};

}  // namespace qv
