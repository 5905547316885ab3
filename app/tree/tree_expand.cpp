// The project trees' expansion: the dispatcher by tree root and the expander by node kind, which
// hands each kind to the builder that owns it. Every expansion runs inside a tree-building scope,
// works on the board its node names and passes over a failing builder.
#include "app/tree/tree_expand.h"

#include <array>
#include <string>

#include "app/analysis/revision_products.h"
#include "app/base/main_window_services.h"
#include "app/base/part_filters.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/library/device_library_state.h"
#include "app/library/device_definition_tree.h"
#include "app/library/device_list_nodes.h"
#include "app/library/device_tree_nodes.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/mod_nets.h"
#include "app/model/my_fixture.h"
#include "app/model/net_test_flags.h"
#include "app/model/pads_collection.h"
#include "app/model/probe_nets.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/transfer_blocks.h"
#include "app/fixture/fixture_hardware.h"
#include "app/testers/parts_branch_nodes.h"
#include "app/tree/board_group_nodes.h"
#include "app/tree/fixture_pin_nodes.h"
#include "app/tree/part_nodes.h"
#include "app/tree/part_test_nodes.h"
#include "app/base/net_part_tests.h"
#include "app/tree/project_tree.h"
#include "app/tree/tree_branches.h"
#include "app/tree/multi_probe_net_nodes.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/tree/panel_board_nodes.h"
#include "app/tree/power_supply_nodes.h"
#include "app/tree/tester_nodes.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/nets.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/event_pump.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Case-sensitive search anywhere in the text, so the marker need not start a field: "DV|" is also
// found inside "XDV|5|".
bool ExpandKeyHasExact(const std::string& key, const char* what) {
  return key.find(what) != std::string::npos;
}
// Whole-Tag, case-sensitive comparison: "PI|" matches, "PI|3" and "pi|" do not.
bool ExpandTagIs(const std::string& tag, const char* what) { return tag == what; }
// Prefix test that ignores case. The length check comes first, so a Tag shorter than the prefix
// fails without a comparison.
bool ExpandTagBegins(const std::string& tag, const char* what) {
  const std::string_view w(what);
  return tag.size() >= w.size() && platform::EqualsNoCase(std::string_view(tag).substr(0, w.size()), w);
}
// The loosest of the four tests: ignores case and finds the marker anywhere, so a short marker
// also matches the tail of a longer one. Branches using it depend on the stricter tests that run
// before them.
bool ExpandTextHolds(const std::string& text, const char* what) {
  return platform::ContainsNoCase(text, what);
}

// The board's parallel parts, built under the main window's progress bar with its caption; the
// build runs to its end and the board's expander hides the bar.
void ExpandAllParallelParts(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard& board) {
  MainWindow().ShowProgressBar("Analyzing Circuit Board. (Press any key to cancel)", true);
  try {
    board.ExpandAllParallelPartsNode(tree, node);
  } catch (...) {
    // Hidden here on the failing path alone; the rethrow then ends in the caller's trap, so
    // without this the bar would stay on screen.
    MainWindow().ShowProgressBar("", false);
    throw;
  }
}

// The value after the key's last field named `kind`; "" when the key has no such field.
std::string KeyFieldAfterLast(const std::string& key, const std::string& kind) {
  // For kind "CB", the key "CB|2|NT|7|" gives "2", and "CB|2|CB|5|" gives "5", because the search
  // runs from the end.
  const std::string marker = kind + "|";
  // Steps back one match at a time. At position 0 it must stop: at - 1 would wrap to the largest
  // size_t, the search would start from the end again and the loop could run forever.
  for (size_t at = key.rfind(marker); at != std::string::npos;
       at = at == 0 ? std::string::npos : key.rfind(marker, at - 1)) {
    // The marker has to be a whole field name: in "XCB|2|" the match at 1 follows an "X", so it is
    // passed over and an earlier one is tried.
    if (at != 0 && key[at - 1] != '|') continue;
    const size_t from = at + marker.size();
    const size_t bar = key.find('|', from);
    // A value without its closing bar counts as missing; earlier fields of the same name are not
    // tried then.
    if (bar == std::string::npos) return {};
    return key.substr(from, bar - from);
  }
  return {};
}

// Looks only among the products of the current session's system; a null result means the key gave
// no product there.
std::shared_ptr<qsb::Product> ProductOfTreeNode(const platform::TreeNode& node) {
  return gfGetProductFromNode(node, CurrentSession().System().Products());
}

// The product the node's key names, else the current one.
std::shared_ptr<qsb::Product> ProductOfTreeNodeOrCurrent(const platform::TreeNode& node) {
  if (auto product = ProductOfTreeNode(node)) return product;
  return CurrentSession().CurrentProduct();
}

// The current per-board object: the session's current board's.
std::shared_ptr<clsMyCircuitBoard> CurrentBoardObjectForTree() {
  // Goes from the board through its container's fixture to the per-board object. A missing board
  // or fixture gives null, which callers take as nothing to expand.
  const auto board = CurrentSession().CurrentBoard();
  if (!board) return nullptr;
  auto fixture = gfGetProductFixture(board->Container());
  return fixture ? fixture->GetMyCB(board.get()) : nullptr;
}

// Swallows every exception, so one failing builder neither stops the expansion nor reaches the
// window. Nodes the step added before it threw stay in the tree.
void TrapExpandStep(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

// Finds the board from the key's last "CB" field and the product the key names. A key that names a
// board never falls back to the current one: the result is that board or null, so a node is not
// expanded with another board's data.
std::shared_ptr<clsMyCircuitBoard> gfGetNodeBoardObject(const platform::TreeNode& node) {
  const std::string boardKey = KeyFieldAfterLast(node.Key(), "CB");
  const auto product = ProductOfTreeNode(node);
  // Neither a board nor a product in the key: the node belongs to no particular board, so the
  // current one is used.
  if (boardKey.empty() && !product) return CurrentBoardObjectForTree();
  // With a product its own fixture is searched; with a board name alone, the program's current
  // fixture.
  std::shared_ptr<clsMyFixture> fixture = product ? gfGetProductFixture(product.get()) : Program().myFixture;
  // The fixture has to belong to the very product the node names; otherwise its boards would be
  // those of another product.
  if (!fixture || (product && fixture->Product() != product))
    return boardKey.empty() ? CurrentBoardObjectForTree() : nullptr;
  auto& boards = fixture->MyCircuitBoards();
  // A product without a board name stands for its first board. Positions start at 1, and the count
  // is checked first so that an empty collection gives null.
  if (boardKey.empty()) return boards.Count() > 0 ? boards.Item(1) : nullptr;
  return boards.Item(std::string_view(boardKey));
}

// A chain of tests on Tag and key in which the first match wins and returns, even if its builder
// had nothing to list or threw. Order is therefore part of the logic: a new branch must come
// before any looser test that would also match its Tag. A null board is looked up from the node.
void gsExpandTreeNodeByKey(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                           bool listSkipped) {
  // Opened here as well as in the dispatcher, because callers coming through the key hook reach
  // this function directly.
  TreeBuildingScope building;
  // Keeps a looked-up board alive until the function ends; below, only the raw pointer is used.
  std::shared_ptr<clsMyCircuitBoard> held;
  if (!board) {
    held = gfGetNodeBoardObject(node);
    board = held.get();
  }
  // Copies, so the tests and loops below still see the original Tag and key after a builder has
  // changed the node.
  const std::string tag = node.Tag();
  const std::string key = node.Key();
  qsb::CircuitBoard* cb = board ? board->CB.get() : nullptr;
  auto nets = board ? board->colNets() : nullptr;
  // Does nothing without nets. Branches return after calling it either way, so a missing
  // collection does not let the node fall through to later tests.
  const auto netsDo = [&](auto&& body) {
    if (nets) TrapExpandStep([&] { body(*nets); });
  };
  const auto boardDo = [&](auto&& body) {
    if (board) TrapExpandStep([&] { body(*board); });
  };

  // A net's power supply: its four values.
  if (tag == "PWRSUP|") {
    // The net found lives in a temporary that lasts until the call ends, so its raw pointer stays
    // valid for the whole expansion.
    if (cb && cb->Nets())
      TrapExpandStep([&] { gsExpandPowerSupplyNode(tree, node, gfGetNetFromNode(*cb->Nets(), node).get()); });
    return;
  }
  if (tag == "NMPC|") {
    if (cb) TrapExpandStep([&] { gfFillMultiProbeNetNodes(tree, node, *cb); });
    return;
  }
  // The outline's vertices, a layer's details and a paste mask layer's cut down areas.
  if (tag == "BO|") {
    // The false asks for the vertices to be made again instead of updated in place.
    TrapExpandStep([&] { gsExpandCBOutlineNode(tree, node, cb, false); });
    return;
  }
  if (tag == "CBLK|" || tag == "CBLRSK|") {
    if (cb && cb->Layers())
      if (auto layer = gfGetLayerFromNode(*cb->Layers(), node))
        TrapExpandStep([&] {
          if (tag == "CBLK|")
            gsAddLayerDetailNodes(tree, node, *layer);
          else
            gsExpandLayerCutDownNode(tree, node, *layer);
        });
    return;
  }
  // Nets of a board.
  const auto withoutProbes = [&] {
    // Passes the node on as it is: the callee picks the side from the whole Tag, so no side is
    // given here.
    boardDo([&](clsMyCircuitBoard& b) { gfExpandNetsWithoutProbesSideNode(tree, node, b); });
  };
  // The same Tag is used under two parents; "NWOP|" in the key tells a list of nets without probes
  // from a plain net list.
  if (ExpandTagBegins(tag, "AN|")) {
    if (ExpandTextHolds(key, "NWOP|"))
      withoutProbes();
    else
      netsDo([&](colNets& n) { n.ExpandNets(tree, node, 0, 4, false); });
    return;
  }
  if (ExpandTagBegins(tag, "NANP|")) return withoutProbes();
  if (ExpandTagIs(tag, "BANP|")) return netsDo([&](colNets& n) { n.ExpandNets(tree, node, -1, 2, false); });
  if (ExpandTagIs(tag, "NWMP|")) return netsDo([&](colNets& n) { n.ExpandNets(tree, node, 2, 4, false); });
  // Tag prefix and the side passed to ExpandNets. "TAN|" outside "NWOP|" becomes ExpandNets(tree,
  // node, 0, 1, true); below "NWOP|" the side in this table is not used.
  static const std::array<std::pair<const char*, int32_t>, 5> kSideLists = {
      {{"TON|", 1}, {"BON|", 2}, {"TAN|", 1}, {"BAN|", 2}, {"BSN|", 3}}};
  for (const auto& [prefix, side] : kSideLists)
    if (ExpandTagBegins(tag, prefix)) {
      if (ExpandTextHolds(key, "NWOP|"))
        withoutProbes();
      else
        netsDo([&, s = side](colNets& n) { n.ExpandNets(tree, node, 0, s, true); });
      return;
    }
  // These nodes have nothing to expand; returning here keeps them away from the looser tests
  // below.
  if (ExpandTagBegins(tag, "Top Access Nets") || ExpandTagBegins(tag, "Bottom Access Nets")) return;
  if (ExpandTextHolds(tag, "Results|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandNetsOnSides(tree, node); });
  if (ExpandKeyHasExact(tag, "NIG|"))
    return boardDo([&](clsMyCircuitBoard& b) {
      b.ExpandNetsInGroup(tree, node, gCurrentGroup().get());
    });
  if (ExpandTagBegins(tag, "NCA|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandNoConnectNets(tree, node, false, false); });
  if (ExpandTagBegins(tag, "NCIN|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandNoConnectNets(tree, node, false, true); });
  if (ExpandTagBegins(tag, "NCHPK|"))
    return netsDo([&](colNets& n) { n.ExpandNetsConnectedToHiddenPartsOnly(tree, node); });
  if (ExpandTagBegins(tag, "FSNK|") || ExpandTagBegins(tag, "PSNK|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandScannedNets(tree, node); });
  // Tag prefix and net class: "NCCRIT|" lists class 7. The other classes are reached through the
  // "NCLS|" or "NETSDEF|" branch further down.
  static const std::array<std::pair<const char*, int16_t>, 3> kClassLists = {
      {{"NCBSTP|", 6}, {"NCCRIT|", 7}, {"NCNOINT|", 8}}};
  for (const auto& [prefix, netClass] : kClassLists)
    if (ExpandTagBegins(tag, prefix)) {
      int16_t c = netClass;
      return boardDo([&](clsMyCircuitBoard& b) { b.ExpandNetsClass(tree, node, c, true); });
    }
  if (ExpandTagBegins(tag, "NCMP|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandNoConnectNets(tree, node, true, false); });
  if (ExpandTagBegins(tag, "NCSM|"))
    return netsDo([&](colNets& n) { n.ExpandNoConnectPadsOnNet(tree, node, 5); });
  if (ExpandTagBegins(tag, "NCTH|"))
    return netsDo([&](colNets& n) { n.ExpandNoConnectPadsOnNet(tree, node, 3); });
  if (ExpandTextHolds(tag, "Nets w/o Drill"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandNetsWithoutDrill(tree, node); });
  // The nets with probes of one access, by the list the key names; any other such node lists
  // nothing.
  if (ExpandTextHolds(tag, "NWP|")) {
    // Side 0 means that no known list was found in the key, and the call below is then skipped. A
    // key holding "RBA" gives ExpandNets(tree, node, 1, 2, false); "RBS" differs from it just in
    // the flag.
    int32_t count = 0, side = 0;
    bool flag = true;
    if (ExpandTextHolds(key, "RBS"))
      count = 1, side = 2;
    else if (ExpandTextHolds(key, "RTS"))
      count = 1, side = 1;
    else if (ExpandTextHolds(key, "BSO"))
      count = 1, side = 2;
    else if (ExpandTextHolds(key, "RBA"))
      count = 1, side = 2, flag = false;
    if (side != 0) netsDo([&](colNets& n) { n.ExpandNets(tree, node, count, side, flag); });
    return;
  }

  // Test points and pads.
  if (ExpandTagBegins(tag, "BX|") || ExpandTagBegins(tag, "TX|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandPadsOnNet(tree, node); });
  if (ExpandTagBegins(tag, "BPSK|")) return;
  // The bar is part of the prefix, so pad nodes ("TPAD|") do not match and go on to ExpandPad.
  // Side 4 and probe type 0 mean any. No other branch uses listSkipped.
  if (ExpandTagBegins(tag, "TPA|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandTestPoints(tree, node, 4, 0, listSkipped); });

  // Parts.
  if (ExpandTextHolds(tag, "N2NPP|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandParallelPartsNode(tree, node); });
  if (ExpandTagIs(tag, "PPRS|")) return boardDo([&](clsMyCircuitBoard& b) { ExpandAllParallelParts(tree, node, b); });
  if (ExpandTextHolds(tag, "SPRS|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandSeriesParts(tree, node, "", false, nullptr); });
  if (ExpandTagBegins(tag, "1PPA|") || ExpandTagBegins(tag, "1PPP|") || ExpandTagBegins(tag, "1PPNP|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.Expand1PinParts(tree, node, ""); });

  if (ExpandTagBegins(tag, "PSON"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandProbeSizeOnNet(tree, node); });
  if (ExpandTagBegins(tag, "NT|")) return boardDo([&](clsMyCircuitBoard& b) { b.ExpandNet(tree, node); });
  if (ExpandTagIs(tag, "APS|")) return boardDo([&](clsMyCircuitBoard& b) { b.ExpandAllParts(tree, node); });
  if (ExpandTagBegins(tag, "TPXS|") || ExpandTagBegins(tag, "XSA|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandTestPointsOnNet(tree, node); });
  if (ExpandTextHolds(tag, "PON|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandPartsOnNet(tree, node); });
  // Side 1 is the top and 2, in the next branch, the bottom; neither of these lists shows skipped
  // numbers.
  if (ExpandTagBegins(tag, "TPT|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandTestPoints(tree, node, 1, 0, false); });
  if (ExpandTagBegins(tag, "TPB|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandTestPoints(tree, node, 2, 0, false); });
  // Catches the pad markers anywhere in the Tag, after the prefix test above and the branches
  // between have had their turn.
  if (ExpandTextHolds(tag, "TX|") || ExpandTextHolds(tag, "BX|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandPadsOnNet(tree, node); });
  if (ExpandTextHolds(tag, "TPAD|") || ExpandTextHolds(tag, "BPAD|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandPad(tree, node); });
  if (ExpandTextHolds(tag, "LABK|") || ExpandTextHolds(tag, "LATK|") || ExpandTextHolds(tag, "LAAN|"))
    return netsDo([&](colNets& n) { n.ExpandLimitedAccessNets(tree, node); });
  // Takes Tags that hold "APS|" among other text; the exact "APS|" was handled earlier.
  if (ExpandTextHolds(tag, "APS|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandAllParts(tree, node); });
  if (ExpandTextHolds(tag, "PWOPR|")) {
    return boardDo([&](clsMyCircuitBoard& b) {
      // The caption is set after the listing because the count comes from it; if the listing
      // throws, the node keeps its old text.
      const int32_t n = b.ExpandPartsWithoutProbes(tree, node, 4);
      tree.SetText(key, "Parts W/O Probed Pins: " + std::to_string(n));
    });
  }
  if (ExpandTextHolds(tag, "ByPassParts|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandPowerToGroundNets(tree, node); });
  if (ExpandTextHolds(tag, "PwrToGnd|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandByPassParts(tree, node, 2); });
  if (ExpandTextHolds(tag, "NGID|") || ExpandTagIs(tag, "LINPS|")) {
    return boardDo([&](clsMyCircuitBoard& b) {
      MainWindow().SetWaitCursor(true);
      try {
        // The exception is caught here, not left to the outer trap, so that the line restoring the
        // cursor is reached.
        b.ListNetPairs(tree, node);
      } catch (...) {
      }
      MainWindow().SetWaitCursor(false);
    });
  }
  if (ExpandTextHolds(tag, "PART|")) {
    if (cb) TrapExpandStep([&] { gsExpandPartNode(tree, node, cb, true); });
    return;
  }
  if (ExpandTagIs(tag, "PNS|")) {
    return boardDo([&](clsMyCircuitBoard& b) {
      // A board object does not guarantee cb or its parts, so both are checked before the part is
      // looked up.
      if (cb && cb->Parts()) b.ExpandPinsOnPart(tree, node, gfGetPartFromNode(*cb->Parts(), node).get());
    });
  }
  if (ExpandTextHolds(tag, "PE|")) return;
  // The part tests' groups: the untestable parts, the parts without tests and the parts with a
  // test of one type.
  if (ExpandTextHolds(tag, "PSU|"))
    return boardDo([&](clsMyCircuitBoard& b) { gsExpandUntestablePartsNode(tree, node, b); });
  if (ExpandTextHolds(tag, "PSN|"))
    return boardDo([&](clsMyCircuitBoard& b) { gsExpandNoTestPartsNode(tree, node, b); });
  // Marker and test type; "PVT|" lists the parts with a test of type 6. The search below is
  // case-sensitive, unlike the tests around it.
  static const std::array<std::pair<const char*, int32_t>, 7> kTestTypeGroups = {
      {{"PSIC|", 1}, {"PSL|", 3}, {"PSJ|", 2}, {"PVT|", 6}, {"PCE|", 7}, {"PSBS|", 4}, {"PSC|", 5}}};
  for (const auto& [marker, testType] : kTestTypeGroups)
    if (tag.find(marker) != std::string::npos) {
      const int32_t type = testType;
      return boardDo([&](clsMyCircuitBoard& b) { gsExpandPartsWithTestNode(b, tree, node, type); });
    }
  if (ExpandTagIs(tag, "PI|")) {
    return boardDo([&](clsMyCircuitBoard& b) {
      if (cb && cb->Parts()) b.ExpandPin(tree, node, gfGetPartFromNode(*cb->Parts(), node).get());
    });
  }
  // A net's test flags.
  if (ExpandTagIs(tag, "NTST|")) {
    if (cb && cb->Nets())
      TrapExpandStep([&] { gsExpandNetTestNodes(tree, node, gfGetNetFromNode(*cb->Nets(), node).get()); });
    return;
  }
  if (ExpandTagIs(tag, "DVD|") || ExpandTagIs(tag, "POD|")) return;
  // Devices of the current product's library; below "Part Types" a type lists the board's parts.
  if (ExpandTextHolds(tag, "ALDK|"))
    return TrapExpandStep([&] { gsAddDeviceNodesOfType(tree, node, CurrentDevices(), ""); });
  if (ExpandTextHolds(tag, "DVT|")) {
    return TrapExpandStep([&] {
      // The same type node serves two trees: below "PTYS|" it lists parts of the board, elsewhere
      // devices of the library.
      if (ExpandKeyHasExact(key, "PTYS|"))
        gsExpandDeviceTypePartsNode(tree, node, cb);
      else
        gsExpandDeviceTypeNode(tree, node, CurrentDevices());
    });
  }
  // The dispatcher sends keys holding "DV|" to the device expander, so through it this branch sees
  // only nodes whose Tag has the marker but whose key does not. Callers of the key hook arrive
  // here directly.
  if (ExpandTextHolds(tag, "DV|")) return TrapExpandStep([&] { gsExpandDeviceNodeParts(tree, node, cb); });
  if (ExpandTagIs(tag, "DVS|") || ExpandTagIs(tag, "PTYS|"))
    return TrapExpandStep([&] { gfAddDevicesNode(tree, &node, CurrentDevices(), nullptr); });
  if (ExpandTagIs(tag, "FIDS|"))
    return TrapExpandStep([&] { gsExpandFiducialsNode(ProductOfTreeNode(node).get(), tree, node); });
  if (ExpandTagIs(tag, "PCS|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandPadsCollections(tree, node); });
  // A size group's "Top: n" / "Bottom: n" node lists that group's pads of the side.
  if (ExpandTextHolds(tag, "PadsCol|")) {
    return boardDo([&](clsMyCircuitBoard& b) {
      if (auto pads = b.Pads()) pads->ExpandPad(tree, node);
    });
  }
  // Tests the key, so it claims everything below the pads collections. The kinds are compared
  // whole, which keeps "Via|" and "ViaB|" apart.
  if (ExpandTextHolds(key, "PCS|")) {
    static const std::array<const char*, 10> kPadKinds = {"Pad|",   "Via|", "ViaB|", "THLeg|", "THPin|",
                                                          "SMPin|", "BDK|", "BDVK|", "BDPK|",  "FGR|"};
    for (const char* kind : kPadKinds)
      if (tag == kind) return boardDo([&](clsMyCircuitBoard& b) { b.ExpandPadsCollection(tree, node); });
    return;
  }
  // The current placement step's result nodes.
  const auto stepDo = [&](auto&& body) {
    if (auto step = gCurrentStep()) TrapExpandStep([&] { body(*step); });
  };
  if (ExpandTextHolds(tag, "NetsFailed")) return stepDo([&](clsPlaceProbes& s) { s.ExpandFailedNets(tree, node); });
  if (ExpandTextHolds(tag, "RulesBroken")) return stepDo([&](clsPlaceProbes& s) { s.ExpandBrokenRules(tree, node); });
  if (ExpandTextHolds(tag, "ProbesPlaced"))
    return stepDo([&](clsPlaceProbes& s) { s.ExpandPlacedProbes(tree, node); });
  if (ExpandTextHolds(tag, "PO|")) {
    // A transfer probe's set is the probe plate's; any other the set its key names.
    return TrapExpandStep([&] {
      // Checked inside the trapped step, since cb's container is needed to find the transfer set.
      if (!cb) return;
      auto set = ExpandKeyHasExact(key, "XFRF|") ? gfGetProductTransferFixture(cb->Container())
                                                 : gfGetFixtureFromNode(cb, node);
      gsExpandTPNode(tree, node, set.get(), false, true);
    });
  }
  if (ExpandTextHolds(tag, "NetsPlaced"))
    return stepDo([&](clsPlaceProbes& s) { s.ExpandNetsPlaced(board, tree, node); });
  if (ExpandTextHolds(tag, "ProbesResized"))
    return stepDo([&](clsPlaceProbes& s) { s.ExpandResizedProbes(tree, node, board); });
  if (ExpandTextHolds(tag, "ProbesMoved"))
    return stepDo([&](clsPlaceProbes& s) { s.ExpandMovedProbes(tree, node, board); });
  // A part's tests and a test's options (the current tester's test of the node's kind).
  if (tag == "PTS|" || gfGetPartTestNodeKind(tag) > 0) {
    auto parts = cb ? cb->Parts() : nullptr;
    auto part = parts ? gfGetPartFromNode(*parts, node) : nullptr;
    TrapExpandStep([&] {
      if (tag == "PTS|") return gsExpandPartTestsNode(tree, node, part.get());
      // The test's key is the current tester's key followed by the kind number: tester key "A" and
      // kind 3 look up "A3". Without a part no lookup is made and the test is null.
      auto test = part ? gfGetPartTest(part.get(), Program().tables.currentTesterKey +
                                                       std::to_string(gfGetPartTestNodeKind(tag)))
                       : nullptr;
      gsExpandPartTestNode(tree, node, test.get());
    });
    return;
  }
  // The part groups by filter below "Part Groups" (filters 0 to 9) and the nets on parts (0 to 8):
  // one listing per filter whose key the Tag holds, in filter order.
  const auto byFilter = [&](bool groups) {
    // One trap around the whole loop: if a filter's listing throws, the filters after it are not
    // listed.
    boardDo([&](clsMyCircuitBoard& b) {
      for (int32_t filter = 0; filter <= (groups ? 9 : 8); ++filter) {
        const std::string prefix = gfGetPartFilterKey(filter);
        // An empty filter key has to be skipped, because searching for an empty string succeeds in
        // any Tag. There is no break, so a Tag holding two filter keys gets both listings.
        if (prefix.empty() || tag.find(prefix) == std::string::npos) continue;
        if (groups)
          b.ExpandParts(tree, node, filter, "");
        else
          b.ExpandNetsOnParts(tree, node, filter, "");
      }
    });
  };
  // From here on several tests look at the key and so claim whole subtrees; a node below them with
  // a Tag of its own must be matched earlier.
  if (ExpandTextHolds(key, "PY|")) return byFilter(true);
  // Below "Net Class" (or a nets definition) a node lists the nets of each class whose key its
  // Tag holds; with none it lists nothing.
  if (ExpandTextHolds(key, "NCLS|") || ExpandTextHolds(key, "NETSDEF|")) {
    for (int16_t netClass = 0; netClass <= 8; ++netClass) {
      if (tag.find(gfGetNoConnectClassKey(netClass)) == std::string::npos) continue;
      // The trap is inside the loop here, so a class that fails does not keep the later ones from
      // being listed.
      boardDo([&](clsMyCircuitBoard& b) {
        int16_t c = netClass;
        b.ExpandNetsClass(tree, node, c, true);
      });
    }
    return;
  }
  if (ExpandTextHolds(key, "NOPT|")) return byFilter(false);
  if (ExpandTagIs(tag, "BRC|") || ExpandTagIs(tag, "ALTF|")) return;
  if (ExpandTextHolds(key, "KOSC|") || ExpandTagIs(tag, "PRSCK|"))
    return boardDo([&](clsMyCircuitBoard& b) { b.ExpandBoardMechanical(tree, node); });
  // Fixture pins and wiring, of the node's product.
  if (ExpandTagIs(tag, "PPN|")) {
    if (auto product = ProductOfTreeNodeOrCurrent(node))
      TrapExpandStep([&] { gsExpandProductPinNode(tree, node, *product); });
    return;
  }
  // Comes before the pin list test, so a "TPS|" or "BPS|" node below "WIR|" is expanded as wiring.
  // The Tag goes along as an extra argument.
  if (ExpandTextHolds(key, "WIR|")) {
    if (auto product = ProductOfTreeNodeOrCurrent(node))
      TrapExpandStep([&] { gsExpandWiringNode(tree, node, tag, *product); });
    return;
  }
  if (ExpandTagIs(tag, "PPNS|") || ExpandTagIs(tag, "TPS|") || ExpandTagIs(tag, "BPS|") ||
      ExpandTagIs(tag, "DNS|")) {
    if (auto product = ProductOfTreeNodeOrCurrent(node))
      TrapExpandStep([&] { gsExpandProductPinsNode(tree, node, *product); });
    return;
  }
  if (ExpandTextHolds(key, "SKM|")) {
    if (cb) TrapExpandStep([&] { gsExpandSchematicNodes(tree, node, cb); });
    return;
  }
  if (ExpandTagIs(tag, "P2WK|") || ExpandTagIs(tag, "P3WK|")) {
    if (cb) TrapExpandStep([&] { gsExpandWireModeNode(cb, tree, node); });
    return;
  }
  // Part groups of a known board.
  if (ExpandTagIs(tag, "PHS|") || ExpandTagIs(tag, "HPSK|") || ExpandTagIs(tag, "BSPTS|") ||
      ExpandTagIs(tag, "BS491|") || ExpandTagIs(tag, "BS496|")) {
    // cb is taken from board, so once it is known to be set, board can be used in the step below
    // without a check of its own.
    if (!cb) return;
    TrapExpandStep([&] {
      if (tag == "PHS|") gsExpandPackageHeightsNode(tree, node, *cb, DeviceLib().PackageHeightThreshold);
      if (tag == "HPSK|") gsExpandNonPopPartsNode(tree, *cb, node);
      if (tag == "BSPTS|") gsExpandBScanPartsNode(tree, *cb, node);
      // Both Tags share one expander and differ in the part kind: "BS491|" asks for "RES",
      // "BS496|" for "CAP".
      if (tag == "BS491|" || tag == "BS496|")
        board->ExpandBScanSeriesParts(tree, node, tag == "BS491|" ? "RES" : "CAP", "", false, nullptr);
    });
    return;
  }
  if (ExpandTagIs(tag, "TLHS|")) {
    if (cb) TrapExpandStep([&] { gsExpandToolingHolesNode(tree, node, cb); });
    return;
  }
  // The layers section lists the layers the board has gained since it was listed.
  if (ExpandTagIs(tag, "CBLSK|")) {
    // Compares counts alone: 6 child nodes against 8 layers runs the builder, 8 against 8 leaves
    // the node as it is.
    if (board && cb && cb->Layers() && static_cast<int32_t>(node.Children().size()) != cb->Layers()->Count())
      TrapExpandStep([&] { gsAddCBLayerNodes(tree, node, *cb); });
    return;
  }
  // Probe type lists last: a Tag beginning "P<i>|" lists the test points of each such type i of
  // the probe table.
  for (int32_t type = 1; type < static_cast<int32_t>(ProbeTypeTable().size()); ++type) {
    if (!ExpandTagBegins(tag, ("P" + std::to_string(type) + "|").c_str())) continue;
    boardDo([&](clsMyCircuitBoard& b) { b.ExpandTestPoints(tree, node, 4, static_cast<int16_t>(type), false); });
  }
}

namespace {

// The dispatcher by tree root: the board definition, device, fixture and tester roots first.
void DispatchTreeExpand(platform::TreeView& tree, const platform::TreeNode& node, bool listSkipped) {
  // Chooses the expander by root markers found anywhere in the key, in a fixed order: a device
  // node inside the board definition tree holds both "BDTK|" and "DV|" and goes to the board
  // definition.
  TreeBuildingScope building;
  // Declared after the building scope and so destroyed before it: the batch ends while the tree
  // still counts as being built.
  platform::TreeBatch batch(tree);  // a long list reaches the window as one block
  const std::string key = node.Key();
  auto board = gfGetNodeBoardObject(node);
  if (ExpandKeyHasExact(key, "BDTK|")) {
    if (board) TrapExpandStep([&] { board->ExpandBoardDefinition(tree, node); });
  } else if (ExpandKeyHasExact(key, "DV|")) {
    // Below a device: the device definition's own expander.
    TrapExpandStep([&] { gsExpandDeviceNode(tree, node, gfGetDeviceFromKey(key).get()); });
  } else if (ExpandKeyHasExact(key, "FXTK|")) {
    TrapExpandStep([&] { gsExpandFixtureTreeNode(tree, node, board.get()); });
  } else if (ExpandKeyHasExact(key, "TSTK|")) {
    TrapExpandStep([&] { gsExpandTesterNode(tree, node, board.get()); });
  } else {
    // If no board was found above, the null makes the callee repeat the lookup on the same node,
    // with the fallback rules of gfGetNodeBoardObject.
    gsExpandTreeNodeByKey(tree, node, board.get(), listSkipped);
  }
}

// gsTreeNodeExpand, which every area calls, reaches the dispatcher through its hook.
const bool kTreeExpandHookSet = [] {
  // The constant's value is not used; its initialiser runs during static initialisation and sets
  // the hooks, so an expansion started earlier than that would not find them set.
  TreeNodeExpandHook() = DispatchTreeExpand;
  // This hook and the next lead straight to their expanders, past the dispatcher's root tests and
  // its batch.
  TesterNodeExpandHook() = gsExpandTesterNode;
  TreeKeyExpandHook() = gsExpandTreeNodeByKey;
  return true;
}();

}  // namespace

}  // namespace qx
