// The revision commands (add a revision, load a board into a revision), the linked scaling of
// the two view ports and the compared nets made current on both compare boards.
#include <stdexcept>
#include <string>

#include "app/analysis/compare_state.h"
#include "app/analysis/revision_products.h"
#include "app/base/captions.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/probe_net.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

// The compare state holds its boards weakly, so null comes back when a board was never set or is
// gone. Any number other than 1 means the second board.
std::shared_ptr<qsb::CircuitBoard> ComparedBoard(int32_t which) {
  return which == 1 ? gCompareState().CompareCB1.lock() : gCompareState().CompareCB2.lock();
}

// The board's first current net becomes the net unless it already is.
void SetFirstNet(qsb::CircuitBoard& board, const std::shared_ptr<qsb::Net>& net) {
  auto nets = board.Nets();
  // A null net is a valid argument and leaves the board without a first current net.
  if (nets && nets->Current(qsb::qviWhichNet::qvNet1) != net) nets->SetCurrent(qsb::qviWhichNet::qvNet1, net);
}

}  // namespace

void RevisionManager::AddBoardToRevisions() {
  if (hooks_.addCircuitBoard) hooks_.addCircuitBoard();
}

// Index 0 adds a revision and index 1 loads a board into the revisions; any other index does
// nothing.
void RevisionManager::RunRevisionMenu(int32_t index) {
  auto first = gfGetFirstProductInView(views_.Quorvex1().Key());
  if (index == 0) {
    pfAddNewRevision();
    return;
  }
  if (index != 1) return;
  auto current = CurrentSession().CurrentProduct();
  // When the current product is itself a revision, the board goes straight to it and the views
  // stay as they are.
  if (gfIsRevisionProduct(current.get())) {
    AddBoardToRevisions();
    return;
  }
  // The revisions are gathered before any is worked on, because the load hook called for each may
  // change the system's product list while it would still be walked.
  std::vector<std::shared_ptr<qsb::Product>> revisions;
  for (const auto& p : CurrentSession().System().Products())
    if (p && gfIsRevisionProduct(p.get())) revisions.push_back(p);
  if (revisions.empty()) {
    // With no revision yet, one is made first; if that yields none, no board is asked for.
    if (pfAddNewRevision()) AddBoardToRevisions();
    return;
  }
  // Each revision in turn is shown in the second port and made current before the hook runs, so
  // with two revisions the hook is called twice, each time with a different current product.
  for (const auto& revision : revisions) {
    InitRevisionsView(first.get(), 0);
    InitRevisionsView(revision.get(), 1);
    views_.SetSplitView(false);
    SetCurrentRevision(revision, nullptr, 1, false);
    AddBoardToRevisions();
  }
}

bool RevisionManager::pfAddNewRevision() {
  // Looked up before the revision is added, so the answer is the product that the first view
  // showed until then.
  auto first = gfGetFirstProductInView(views_.Quorvex1().Key());
  auto revision = gfAddRevision();
  if (!revision) return false;
  InitRevisionsView(first.get(), 0);
  InitRevisionsView(revision.get(), 1);
  views_.SetSplitView(false);
  SetCurrentRevision(revision, nullptr, 1, false);
  // The compare is cleared before the list and the heading are rebuilt, since both read the
  // compare state and would otherwise still show the old pair.
  gsClearCompare();
  RefreshCompareList();
  psSetRevisionManagerCaption();
  return true;
}

// ---- Linked scaling ----

void RevisionManager::ScaleViewPorts(float left, float top, float width, float height, int32_t side) {
  views_.Quorvex1().ScaleView(left, top, width, height, static_cast<qsb::qviSides>(side));
  SetLinkedViewScale(1, left, top, width, height, side);
}

void RevisionManager::SetLinkedViewScale(int32_t port, float left, float top, float width, float height,
                                         int32_t side) {
  views_.SetLinkedViewScale(port, left, top, width, height, static_cast<qsb::qviSides>(side));
}

// ---- Compared nets ----

bool RevisionManager::pfListBothCBs() {
  qsb::System* system = qsb::System::Current();
  const platform::ComboBox& c0 = views_.Port(0).cmbRevision;
  const platform::ComboBox& c1 = views_.Port(1).cmbRevision;
  // True only when there are two products, a split view, two living compare boards and different
  // revision names in the two ports. Two ports showing the same name count as one board.
  return system && system->Products().Count() > 1 && Program().window.gbSplitView && ComparedBoard(1) &&
         ComparedBoard(2) && c0.List(c0.ListIndex()) != c1.List(c1.ListIndex());
}

void RevisionManager::SelectNetsToSet(clsNet* net1, clsNet* net2) {
  if (!net1) {
    if (!net2) return;
    // Only the second net is given: the first board's current net is cleared and the second board
    // takes its net.
    SetCompareNets(nullptr, net2);
  } else if (!pfListBothCBs()) {
    // Without two different boards side by side, the first net becomes the ordinary current net
    // and the second is ignored.
    views_.SetCurrentNet(net1->mhrNet, false, nullptr);
    return;
  } else {
    SetCompareNets(net1, net2);
  }
  views_.RedrawViewPorts();
}

void RevisionManager::SetCompareNets(clsNet* net1, clsNet* net2) {
  // With no current product there is nothing to set a net on, so only the net display is emptied.
  if (!CurrentSession().CurrentProduct()) {
    views_.Calls().ClearCurrentNetDisplay();
    return;
  }
  auto board1 = ComparedBoard(1);
  if (!board1) return;
  views_.psSetDetailGridRows(kTwoLineRow, true);
  if (!net1) {
    SetFirstNet(*board1, nullptr);
  } else if (qsb::CircuitBoard* owner = net1->pfCB() ? net1->pfCB() : net1->mhrNet ? net1->mhrNet->CircuitBoard() : nullptr) {
    // The net goes to the board its record names, or else to the board the net itself belongs to.
    // If neither is known, no first net is changed.
    SetFirstNet(*owner, net1->mhrNet);
  }
  auto board2 = ComparedBoard(2);
  if (!net2) {
    if (board2) SetFirstNet(*board2, nullptr);
  } else if (board2) {
    SetFirstNet(*board2, net2->mhrNet);
  } else {
    // A second net with no second compare board to take it: the caller hears of it.
    throw std::runtime_error("There is no second compare board for the net " + (net2->mhrNet ? net2->mhrNet->Name() : std::string()));
  }
  views_.Calls().psSetNetPanels();
}

}  // namespace qx
