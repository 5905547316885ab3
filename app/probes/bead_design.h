#pragma once
// The main window's bead design object: the one design that the bead windows edit, made on first
// use and kept until the program ends.
#include <functional>
#include <memory>
#include <string>

#include "app/model/bead_edit.h"

namespace platform {
class ListView;
}
namespace qsb {
class CircuitBoard;
}

namespace qx {

clsBeadEdit& MainBeadDesign();
// The same design as a shared reference, for a window that must keep it while it edits it.
std::shared_ptr<clsBeadEdit> MainBeadDesignShared();
// Drops the design; the next use makes a new one (a reset of the program state drops it too).
void ResetMainBeadDesign();
// The main design for the current board: the board's own design (made the main one, bound when
// it is not) when the board has a per-board object, else the main design bound to the board.
clsBeadEdit& gfBeadDesignOnCurrentBoard();
// After a board moved: the main design bound to it lets it go and is bound again, so that its
// lists follow the move. The bead page installs its own rebinding, which refreshes the page (true
// when it took the call).
void gsResetBeadDesignBoard(qsb::CircuitBoard* board);
std::function<bool(qsb::CircuitBoard*)>& BeadDesignBoardMovedHook();
// A bead command of the menus on the main design, bound to the current board first: "DSB",
// "DBOTL", "DBOBL", "DUPB" (the delete commands), "CBS" (clear the bead selections), "PBR" and
// "LBDR" (the beads and listed beads reports into the report window: true when written), "PBMK1"
// (a bead at marker 1 of the main view: true when added), "RBA" (the bead analysis run, its list
// shown as a report: true when it ran), "PBOA" (beads on the traces and blind
// micro vias of every admitted net, on the side the main view shows: true when any), "SCBNR"
// (the bead nets report of every net row), "SSBNR" (the bead nets report of the checked rows of
// `netRows`; false without a list); false for another key.
bool gfRunBeadDesignCommand(const std::string& key, const platform::ListView* netRows = nullptr);
// The net rows of the main design's bead counts list, counted now on the current board, each with
// a check box (the rows the selected bead nets report "SSBNR" prints).
void gsFillBeadNetRows(platform::ListView& netRows);
// The bead analysis of the main design on the current board into `list` (set up first), shown in
// the report window; false when it did not run.
bool gfRunBeadAnalysis(platform::ListView& list);

}  // namespace qx
