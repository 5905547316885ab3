#pragma once
// Whether two boards lie on top of each other: the alignment record of a pair kept in the first
// board's product ("Aligned|" + board 1 key + "|" + product 2 key + "|" + board 2 key), the guard
// against comparing a board or a product with itself, clearing records, aligning a pair by view
// markers, and the pair compared after a project is opened.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/fixture/board_moves.h"  // gsMoveCBWithPlateItems

namespace qsb {
class CircuitBoard;
class Product;
class Quorvex;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;
struct PadReportKind;

// The record of the ordered pair.
std::string gfGetAlignedParamName(const qsb::CircuitBoard& board1, const qsb::CircuitBoard& board2);
// Board 1's product holds the record of (1, 2), or board 2's product that of (2, 1); compared as
// whole texts, case counting. False when either board is missing.
bool gfAreCBsAligned(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2);
// Appends the record of (1, 2) to board 1's product unless the pair is aligned either way.
void gsSetCBsAligned(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2);
// "Circuit Boards 1 and 2 are the same!" for one board, "Revisions 1 and 2 are the same!" for two
// boards of one product: true after the message. False otherwise and when either is missing.
bool gfAreSameCBs(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2);
// Asks, then empties the pair's records in both products (the slots stay).
void gsClearCBsAlignment(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2);
// Empties the parameters of the board's product that hold "Align|" + its key (any case).
void gsClearCBAlignParams(const qsb::CircuitBoard* board);
// Aligns by markers: split view, marker 1 of each view; single view, markers 1 and 2 of the
// active view. Board 2 moves onto board 1 when it belongs to a revision, else board 1 onto board
// 2; the pair is recorded and compared.
void gsAlignCBsInteractive(const std::shared_ptr<qsb::CircuitBoard>& board1,
                           const std::shared_ptr<qsb::CircuitBoard>& board2, bool bSplitView);
// The pair to compare after a project opens: the current board of a revision product against
// the fixture product's board (its only one, else view 1's current board). False otherwise.
bool gsGetInitialCompareCBs(qsb::Quorvex* view1, std::shared_ptr<qsb::Product>& product1,
                            std::shared_ptr<qsb::Product>& product2,
                            std::shared_ptr<qsb::CircuitBoard>& board1,
                            std::shared_ptr<qsb::CircuitBoard>& board2);
// The "Align" items "AACB", "MACB", "MACB2", "CLRALIGN", "RCA" on the boards of the two views.
void gsAlignCommand(const std::string& itemKey);
// What the alignment asks of the revision panel of the main window.
class RevisionPanelCalls {
 public:
  virtual ~RevisionPanelCalls() = default;
  virtual void SetViewsLocked(bool /*locked*/) {}
  virtual bool ViewsLocked() const { return false; }
  virtual void RefreshCompareList() {}
  // The compare list's bead report items counted again from board 1's compare layers (after a
  // bead merge, while a bead report is shown).
  virtual void ListMergeBeads(clsMyCircuitBoard& /*record1*/, const std::vector<PadReportKind>& /*kinds*/) {}
  // The compare grid of that report family asks its rows again.
  virtual void RefreshCompareGrid(int32_t /*index*/) {}
  // The current-item page's net grids, then its pins grids, ask their rows again.
  virtual void RefreshItemGrids() {}
  virtual void SetRevisionViews(qsb::Product* /*p1*/, qsb::Product* /*p2*/, qsb::CircuitBoard* /*b1*/,
                                qsb::CircuitBoard* /*b2*/) {}
  virtual void SetSplitView(bool /*split*/) {}
};
// The installed panel calls (a set that does nothing until the panel installs its own).
std::shared_ptr<RevisionPanelCalls>& RevisionPanel();

}  // namespace qx
