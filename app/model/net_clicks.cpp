/*
 * Connects the main window's current net, the board model's nets and the program's own net
 * objects. Nothing is stored here: the current net is net 1 of the board's net collection, and
 * gsSetCurrentNetByID changes it through the main window.
 */
#include "app/model/net_clicks.h"

#include <algorithm>
#include <vector>

#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {
constexpr auto kNet1 = qsb::qviWhichNet::qvNet1;
}

std::shared_ptr<qsb::Net> gfGetCurrentNet() {
  auto board = MainView().CurrentCircuitBoard();
  return board ? board->Nets()->Current(kNet1) : nullptr;
}

std::string gfGetCurrentNetName(qsb::CircuitBoard* board) {
  if (!board) return "";
  auto net = board->Nets()->Current(kNet1);
  return net ? net->Name() : "";
}

// On failure netName stays as the caller gave it. A null board takes the same path as an unknown
// name, message included.
bool gfLookUpNetName(qsb::CircuitBoard* board, std::string& netName) {
  auto net = board ? board->Nets()->LookUp(netName) : nullptr;
  if (net) {
    netName = net->Name();
    return true;
  }
  platform::MsgBox("Can't find net '" + netName + "'!", platform::MsgBoxStyle::OK);
  return false;
}

void gsSetCurrentNetByID(qsb::CircuitBoard* board, int32_t netID) {
  if (!board) return;
  auto net = board->Nets()->LookUpID(netID);
  // Skipped when the net is already current. When the look-up yields none while a net is current,
  // the main window is handed null.
  if (board->Nets()->Current(kNet1) != net) MainWindow().SetCurrentNet(net.get(), true, nullptr);
}

void gsSetNetsHighlightAllLayers(qsb::Product* product, bool allLayers) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board || !board->Nets()) continue;
    auto& nets = *board->Nets();
    nets.SetView(allLayers ? qsb::qviNetsView::qvNetsHighlightNetAllLayers
                           : qsb::qviNetsView::qvNetsHighlightNet);
    nets.SetCurrent(kNet1, nets.Current(kNet1));
  }
}

std::shared_ptr<clsNet> gfGetMyNet(qsb::Net* net) {
  if (!net) return nullptr;
  auto board = gfGetMyCB(net->CircuitBoard());
  return board ? board->GetNetFromNetID(net->ID()) : nullptr;
}

std::shared_ptr<clsNet> gfGetMyNetOfPin(qsb::Part* part, int32_t pinIndex) {
  if (!part) return nullptr;
  auto board = gfGetMyCB(part->CircuitBoard());
  // Unlike gfGetMyNet, which answers a board without a program object with null, this raises an
  // error.
  if (!board) platform::Raise(platform::err::kObjectNotSet, "gfGetMyNetOfPin");
  return board->GetNetFromNetID(part->PinNetID(pinIndex));
}

int32_t gfGetMaxNetNameLength(qsb::CircuitBoard* board) {
  // 16 is the floor: names of 9 and 12 characters give 16, names of 9 and 21 give 21.
  int32_t longest = 16;
  if (!board) return longest;
  for (const auto& net : *board->Nets())
    longest = std::max(longest, static_cast<int32_t>(net->Name().size()));
  return longest;
}

}  // namespace qx
