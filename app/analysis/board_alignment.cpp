// Alignment records and the alignment commands of the revision compare.
#include "app/analysis/board_alignment.h"

#include "app/analysis/compare_marks.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/net_matching.h"
#include "app/analysis/part_matching.h"
#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/product_markers.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/view_markers.h"
#include "app/model/compare_part.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// May be null for a board without a product; the callers test for that.
qsb::Product* AlignProductOf(const qsb::CircuitBoard& board) { return board.Container(); }

// Parameter indexes start at 1, so a result of 0 or less means that the record is not there.
bool ProductHoldsRecord(const qsb::CircuitBoard& a, const qsb::CircuitBoard& b) {
  const qsb::Product* product = AlignProductOf(a);
  return product && gfGetProductParameterIndex(product, gfGetAlignedParamName(a, b)) > 0;
}

// Writes an empty text instead of removing the slot, so the indexes of the product's other
// parameters do not shift.
void EmptyRecordIn(const qsb::CircuitBoard& a, const qsb::CircuitBoard& b) {
  qsb::Product* product = AlignProductOf(a);
  if (!product) return;
  const int32_t index = gfGetProductParameterIndex(product, gfGetAlignedParamName(a, b));
  if (index > 0) product->SetParameters(index, "");
}

// Marker 1 of one of the split views, read by the markers' own reader with an empty title.
bool ReadMarker1(qsb::Quorvex* view, float& x, float& y) {
  // The reader wants a side to fill in; it is not passed on, since the alignment uses only x and
  // y.
  qsb::qviSides side = qsb::qviSides::qvTop;
  if (view) return gfGetMarker1(*view, "", x, y, side);
  gsMarkerMessage("Marker not set!", "");
  return false;
}

}  // namespace

// Returned by reference so that the panel can put its own object in place. The default object's
// methods do nothing, so callers need no null test before a panel is installed.
std::shared_ptr<RevisionPanelCalls>& RevisionPanel() {
  static std::shared_ptr<RevisionPanelCalls> calls = std::make_shared<RevisionPanelCalls>();
  return calls;
}

// Board "B1" with board "B2" of product "P2" gives "Aligned|B1|P2|B2", and "Aligned|B1||B2" if
// board 2 has no product. Board 1's product is left out because it is the one holding the record.
// Swapped boards give another text, which is why the callers look for both orders.
std::string gfGetAlignedParamName(const qsb::CircuitBoard& board1, const qsb::CircuitBoard& board2) {
  const qsb::Product* product2 = AlignProductOf(board2);
  return "Aligned|" + board1.Key() + "|" + (product2 ? product2->Key() : std::string()) + "|" + board2.Key();
}

bool gfAreCBsAligned(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2) {
  if (!board1 || !board2) return false;
  return ProductHoldsRecord(*board1, *board2) || ProductHoldsRecord(*board2, *board1);
}

void gsSetCBsAligned(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2) {
  // The test covers both orders, so a pair recorded as (2, 1) does not get a second record as (1,
  // 2).
  if (!board1 || !board2 || gfAreCBsAligned(board1, board2)) return;
  qsb::Product* product = AlignProductOf(*board1);
  // An index past the list appends; emptied slots are not reused.
  if (product) product->SetParameters(product->ParameterCount() + 1, gfGetAlignedParamName(*board1, *board2));
}

bool gfAreSameCBs(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2) {
  if (!board1 || !board2) return false;
  // Tested before the products, because one board passed twice also shares its product and would
  // get the message about revisions.
  if (board1 == board2) {
    platform::MsgBox("Circuit Boards 1 and 2 are the same!", platform::MsgBoxStyle::OK);
    return true;
  }
  // The null test keeps two boards without a product from counting as one revision.
  if (board1->Container() && board1->Container() == board2->Container()) {
    platform::MsgBox("Revisions 1 and 2 are the same!", platform::MsgBoxStyle::OK);
    return true;
  }
  return false;
}

// The question comes before the look at the records, so it is asked even for a pair that has none.
void gsClearCBsAlignment(const qsb::CircuitBoard* board1, const qsb::CircuitBoard* board2) {
  if (gfAreSameCBs(board1, board2) || !board1 || !board2) return;
  const std::string question = "This will clear the alignment of " + gfGetCircuitBoardCaption(board1, false) +
                               " and " + gfGetCircuitBoardCaption(board2, false) + "! Continue?";
  if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes) return;
  if (!gfAreCBsAligned(board1, board2)) return;
  // Both orders are emptied, since gfAreCBsAligned would still find the pair through the one left
  // over.
  EmptyRecordIn(*board1, *board2);
  EmptyRecordIn(*board2, *board1);
}

void gsClearCBAlignParams(const qsb::CircuitBoard* board) {
  if (!board || !board->Container()) return;
  qsb::Product& product = *board->Container();
  // A record of gsSetCBsAligned starts with "Aligned|", which does not contain "Align|", so this
  // search is not aimed at those records.
  const std::string legacy = "Align|" + board->Key();
  for (int32_t i = 1; i <= product.ParameterCount(); ++i)
    if (platform::ContainsNoCase(product.Parameters(i), legacy)) product.SetParameters(i, "");
}

void gsAlignCBsInteractive(const std::shared_ptr<qsb::CircuitBoard>& board1,
                           const std::shared_ptr<qsb::CircuitBoard>& board2, bool bSplitView) {
  if (gfAreSameCBs(board1.get(), board2.get())) return;
  if (!board1) {
    platform::MsgBox("No Circuit Board 1", platform::MsgBoxStyle::OK);
    return;
  }
  if (!board2) {
    platform::MsgBox("No Circuit Board 2", platform::MsgBoxStyle::OK);
    return;
  }
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (bSplitView) {
    // The first missing marker ends the test, so the user gets one message and not two.
    if (!ReadMarker1(MainWindow().BoardView(1), x1, y1) || !ReadMarker1(MainWindow().BoardView(2), x2, y2))
      return;
  } else if (!gfGetBothMarkers("Align Circuit Boards", x1, y1, x2, y2)) {
    return;
  }
  if (gfAreCBsAligned(board1.get(), board2.get()) &&
      platform::MsgBox("The Circuit Boards are already aligned. Continue?", platform::MsgBoxStyle::YesNo) !=
          platform::MsgBoxResult::Yes)
    return;
  // The offset carries the moved board's marker onto the other one. With marker 1 at (5, 3) and
  // marker 2 at (2, 1), board 2 moves by (3, 2), or board 1 by (-3, -2).
  if (gfIsRevisionProduct(board2->Container()))
    gsMoveCBWithPlateItems(&*board2, x1 - x2, y1 - y2);
  else
    gsMoveCBWithPlateItems(&*board1, x2 - x1, y2 - y1);
  // Recorded only after the move; for a pair aligned again after the question this adds nothing.
  gsSetCBsAligned(board1.get(), board2.get());
  CompareState& state = gCompareState();
  state.CBsAligned = true;
  RevisionPanel()->SetViewsLocked(true);
  gsRunCompareAnalysis(board1, board2);
  // Views and list switch to the pair only after a finished compare. The move, the record, the
  // flag and the lock remain even when it did not finish.
  if (state.CompareRunDone) {
    state.CompareCB1 = board1;
    state.CompareCB2 = board2;
    RevisionPanel()->RefreshCompareList();
    RevisionPanel()->SetRevisionViews(board1->Container(), board2->Container(), board1.get(), board2.get());
    RevisionPanel()->SetSplitView(false);
  }
  // Outside the condition above, because the board has moved either way and the project has to be
  // saved.
  CurrentSession().MarkChanged();
  gsRefreshCompareNodes();
}

// Keys match in any case, and an unknown one does nothing. A missing view gives a null board,
// which the manual alignment reports in a message and the clearing passes over silently.
void gsAlignCommand(const std::string& itemKey) {
  auto boardOf = [](int index) -> std::shared_ptr<qsb::CircuitBoard> {
    qsb::Quorvex* view = MainWindow().BoardView(index);
    return view ? view->CurrentCircuitBoard() : nullptr;
  };
  const auto board1 = boardOf(1), board2 = boardOf(2);
  if (platform::EqualsNoCase(itemKey, "AACB")) {
    gsAlignCompareBoards(board1, board2, true, false);
  } else if (platform::EqualsNoCase(itemKey, "MACB")) {
    gsAlignCBsInteractive(board1, board2, true);
  } else if (platform::EqualsNoCase(itemKey, "MACB2")) {
    gsAlignCBsInteractive(board1, board2, false);
  } else if (platform::EqualsNoCase(itemKey, "CLRALIGN")) {
    gsClearCBsAlignment(board1.get(), board2.get());
  } else if (platform::EqualsNoCase(itemKey, "RCA")) {
    // The flag is read again from the records first, so it fits the boards now in the views and
    // not an earlier pair.
    gCompareState().CBsAligned = gfAreCBsAligned(board1.get(), board2.get());
    gsAlignCompareBoards(board1, board2, false, true);
  }
}

// The four output arguments are written only just before the true return; after a false one they
// hold what the caller put in.
bool gsGetInitialCompareCBs(qsb::Quorvex* view1, std::shared_ptr<qsb::Product>& product1,
                            std::shared_ptr<qsb::Product>& product2,
                            std::shared_ptr<qsb::CircuitBoard>& board1,
                            std::shared_ptr<qsb::CircuitBoard>& board2) {
  auto current = CurrentSession().CurrentBoard();
  qsb::Products& products = CurrentSession().System().Products();
  if (!current || products.Count() < 2) return false;
  qsb::Product* revision = current->Container();
  if (!gfIsRevisionProduct(revision)) return false;
  std::shared_ptr<qsb::Product> p2, p1;
  // The board gives only a raw pointer to its product, so the list is searched for the shared
  // pointer that owns it.
  for (const auto& p : products)
    if (p.get() == revision) p2 = p;
  // The first fixture product in list order wins.
  for (const auto& p : products) {
    if (!p || !gfIsFixtureProduct(*p)) continue;
    p1 = p;
    break;
  }
  if (!p1 || !p2) return false;
  std::shared_ptr<qsb::CircuitBoard> b1;
  if (p1->CircuitBoards().Count() < 2)
    b1 = p1->CircuitBoards().Item(1);
  else if (view1)
    b1 = view1->CurrentCircuitBoard();
  if (!b1) return false;  // a fixture product without boards gives no pair
  product1 = p1;
  product2 = p2;
  board1 = b1;
  board2 = current;
  return true;
}

}  // namespace qx
