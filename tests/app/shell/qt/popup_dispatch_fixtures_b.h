#pragma once
// The board and project tree nodes the pop-up dispatch test clicks for the net class, pad group,
// net pair group, keep-out, layer region, bead, clock type and probe view menus, made afresh for
// every run of a menu, and the state those menus' rows change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/base/dft_spacing_table.h"
#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "app/base/session.h"
#include "app/base/tree_nodes.h"
#include "app/model/bead_edit.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/net_pairs.h"
#include "app/model/qt/net_identifier_forms.h"
#include "app/probes/bead_design.h"
#include "app/model/board_tree_nodes.h"
#include "app/probes/macro_library.h"
#include "app/probes/placement_state.h"
#include "app/shell/qt/explorer_lists.h"
#include "app/shell/qt/main_window.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/views/main_views.h"
#include "app/views/place_bead_menu.h"
#include "app/views/probe_view_menu.h"
#include "app/views/tree_click_calls.h"
#include "app/views/view_helper_state.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/enums/printing.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"

namespace qx::test {

// Product "Rev B" with board B2: nets N1 and N2 joined by R1 of 10 ohms (a low-impedance pair,
// with a pair test of its own), N3 with a trace on the top that the built-in bead definitions
// cover; pads of N1 and N2 (R1's pins) on the top and of N1 and N3 on the bottom; a paste mask layer with one cut
// down area; two probe keep-outs on the top; one test point. N1 is the current net; the board
// is current in the main window.
class NetMenusBoard {
 public:
  void Make(class MainWindow& window) {
    qsb::System& system = CurrentSession().System();
    if (board) CurrentMyFixture().RemoveCircuitBoard(board.get());
    if (system.Products().Item(std::string_view("RVK|B"))) system.Products().Remove(std::string_view("RVK|B"));
    tree.Clear();
    product = system.Products().Add("Rev B", "RVK|B");
    board = product->CircuitBoards().Add("B2");
    board->psSetExtents(0, 0, 10, 10);
    top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    top->SetSurface(qsb::qviSides::qvTop);
    bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    bottom->SetSurface(qsb::qviSides::qvBottom);
    paste = board->Layers()->Add("Paste", qsb::qviLayerTypes::qvLTPasteMask, "Paste");
    paste->SetSurface(qsb::qviSides::qvTop);
    paste->SetThickness(0.005f);
    region = std::make_shared<qsb::GCPolyGon>();
    region->SetKey("R1");
    region->SetTag("0.004");
    paste->Regions()->Add(region, "R1");
    nets.clear();
    for (const char* name : {"N1", "N2", "N3"}) nets.push_back(board->Nets()->Add(name));
    const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    top->pfAddPad(1, 1, round, nets[0]->ID(), 0, 0, 0, "", "", 0, 0);
    top->pfAddPad(3, 1, round, nets[1]->ID(), 0, 0, 0, "", "", 0, 0);
    bottom->pfAddPad(1, 1, round, nets[0]->ID(), 0, 0, 0, "", "", 0, 0);
    bottom->pfAddPad(5, 5, round, nets[2]->ID(), 0, 0, 0, "", "", 0, 0);
    // Access codes that differ within each pads group: no code of the pad group menu leaves
    // them all as they are.
    top->SetPadAccess(1, qsb::qviAccessType::qvATNoAccess);
    top->SetPadAccess(2, qsb::qviAccessType::qvATNoProbe);
    bottom->SetPadAccess(1, qsb::qviAccessType::qvATPreferred);
    bottom->SetPadAccess(2, qsb::qviAccessType::qvATUnreliable);
    top->AddTrace(6, 6, 7, 6, 0.0079f, nets[2]->ID());
    auto r1 = board->Parts()->Add("R1", qsb::qviSides::qvTop, 2.0f, 1.0f, 2.0f, 0.5f);
    r1->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, nets[0]->ID(), {}, {});
    r1->PinAdd1("2", 3, 1, qsb::qviSides::qvTop, nets[1]->ID(), {}, {});
    r1->SetPartType("RES");
    r1->SetValue("10");
    for (const char* key : {"K1", "K2"}) {
      auto keepOut = std::make_shared<qsb::KeepOut>();
      keepOut->SetKey(key);
      keepOut->SetKeepOutType(qsb::qviKeepoutType::qvKOProbes);
      keepOut->SetSide(qsb::qviSides::qvTop);
      board->KeepOuts().Add(keepOut, key);
    }
    board->Nets()->RecountNetPins();
    Program().flags.gMaxShortRes = 100;  // R1's pair is a low-impedance one
    my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
    my->movCBTestPoints->TPAddWithNet(1, "T1", 1, 1, qsb::qviSides::qvTop, 0.05f, nets[0]->ID());
    gsAddNetPairTest(*board, "N1", "N2", "2WIRE", 5, false);
    CurrentSession().SetCurrentProduct(product);
    window.Views().SetCurrentCB(product, board, false);
    board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[0]);
    window.Views().SetCursor(0, 0);
    for (QWidget* w : window.findChildren<QWidget*>())
      if (dynamic_cast<NetClassForm*>(w)) w->hide();
    QApplication::processEvents();
  }

  std::string BoardKey() const { return "CB|" + board->Key() + "|"; }
  // The node of the key, added under the parent (a root when empty) unless it is there.
  const platform::TreeNode& Node(const std::string& parent, const std::string& key, const std::string& text,
                                 const std::string& tag) {
    if (const platform::TreeNode* n = tree.Find(key)) return *n;
    return *tree.Add(parent, parent.empty() ? platform::TreeRelation::Last : platform::TreeRelation::Child,
                     {.key = key, .text = text, .tag = tag});
  }
  // A node of the tester tree for N1 (a tag of its own, under the board's tester root).
  const platform::TreeNode& TesterNode(const std::string& tail, const std::string& tag) {
    const std::string root = "TSTK|" + BoardKey();
    Node("", root, "Tester", "TSTK|");
    return Node(root, root + tail, tag, tag);
  }
  // The board data tree's layer section and the node of the paste layer below it.
  const platform::TreeNode& PasteLayerNode() {
    const platform::TreeNode& data = Node("", "CBTK|" + BoardKey(), "B2", "CB|");
    gsAddCBLayerNodes(tree, data, *board);
    const platform::TreeNode* layer = tree.Find(data.Key() + "CBLSK|CBLK|" + paste->Key());
    EXPECT_NE(layer, nullptr);
    gsAddLayerDetailNodes(tree, *layer, *paste);
    return *tree.Find(layer->Key());
  }
  // The "Cut Down Areas" node of the paste layer, expanded to its area.
  const platform::TreeNode& CutDownAreasNode() {
    const std::string key = PasteLayerNode().Key() + "CBLRSK|";
    const platform::TreeNode* node = tree.Find(key);
    EXPECT_NE(node, nullptr);
    gsExpandLayerCutDownNode(tree, *node, *paste);
    return *tree.Find(key);
  }
  // The first pads group node of the board data tree's pads section, as its expansion makes it.
  const platform::TreeNode* PadsGroupNode() {
    const std::string rootKey = "CBTK|" + BoardKey() + "PCS|";
    const platform::TreeNode& root = Node("", rootKey, "Pads", "PCS|");
    my->ExpandPadsCollections(tree, root);
    for (const platform::TreeNode* kind : tree.Find(rootKey)->Children()) {
      const std::string kindKey = kind->Key();
      my->ExpandPadsCollection(tree, *tree.Find(kindKey));
      for (const platform::TreeNode* c : tree.Find(kindKey)->Children())
        if (c->Tag() == "PadsCol|") return c;
    }
    return nullptr;
  }

  // What the menus change.
  std::string NetClasses() const {
    std::string out;
    for (const auto& net : nets) out += net->Name() + "=" + std::to_string(static_cast<int32_t>(net->Class())) + " ";
    return out;
  }
  static bool NetClassWindowShown(class MainWindow& window) {
    for (QWidget* w : window.findChildren<QWidget*>())
      if (dynamic_cast<NetClassForm*>(w) && w->isVisible()) return true;
    return false;
  }
  std::string PadAccess() const {
    std::string out;
    for (const auto& layer : {top, bottom})
      for (int32_t i = 1; i <= layer->PadCount(); ++i) out += std::to_string(static_cast<int32_t>(layer->PadAccess(i)));
    return out;
  }
  std::string PairTest() const { return gfGetNetPairTestText(gfGetNetPairTest(nets[0].get(), nets[1].get()).get()); }
  std::string KeepOuts() const {
    std::string out;
    for (const auto& k : board->KeepOuts()) out += k->Key() + " ";
    return out;
  }
  std::string CutDownAreas() const {
    std::string out;
    for (const auto& r : *paste->Regions()) out += r->Key() + ":" + r->Tag() + " ";
    return out;
  }
  int32_t BeadPads() const {
    int32_t n = 0;
    for (int32_t i = 1; i <= top->PadCount(); ++i) n += static_cast<int32_t>(top->QVPadType(i)) == 8 ? 1 : 0;
    return n;
  }
  // The main window's bead design on the board, with the built-in definitions and spacing.
  void PrepareBeads() {
    gsResetDFTSpacingTable(DFTSpacingTable());
    clsBeadEdit& edit = MainBeadDesign();
    EXPECT_TRUE(edit.SetCB(board));
    edit.InitBeadsDef(1);
  }
  // N1's clock type node of the tester tree, below its root.
  std::string ClockTypeTail() const { return "NT|" + std::to_string(nets[0]->ID()) + "|CTK|"; }
  std::string ClockType() const {
    auto test = gfGetNetTest(nets[0].get(), Program().tables.currentTesterKey);
    const platform::TreeNode* node = tree.Find("TSTK|" + BoardKey() + ClockTypeTail());
    return (test ? std::to_string(static_cast<int32_t>(test->ClockType())) : std::string("no test")) + " " +
           (node ? node->Text() : std::string());
  }

  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> top, bottom, paste;
  std::shared_ptr<qsb::GCPolyGon> region;
  std::vector<std::shared_ptr<qsb::Net>> nets;
  std::shared_ptr<clsMyCircuitBoard> my;
  platform::TreeView tree;
};

// The probe view settings the probe view menu changes, set to values none of its rows gives, and
// whether the main view was painted since.
class ProbeViewSettings {
 public:
  void Reset(class MainWindow& window, NetMenusBoard& b) {
    board = &b;
    qsb::Quorvex& view = window.Views().Quorvex1();
    ViewHelpers().gShowProbes = true;
    Program().tables.gnProbeListView = 2;
    view.SetDisplayOptions(qsb::qviDisplayOptions::qvDOAutoSuppressProbesText, false);
    view.SetDisplayOptions(qsb::qviDisplayOptions::qvDOSuppressProbesText, true);
    view.PrintControl().SetProbeTipPrintStyle(qsb::qviProbeTipPrintStyle::qvPTPoint);
    b.my->movCBTestPoints->SetTPColor(1, kUnusualColor);
    view.SetHighlightColors(qsb::qviHighlightTypes::qvHLTestPoints, qsb::qviSetColor::qvSCScreen, kSingleColor);
    QApplication::processEvents();
    painted = false;
    view.Events().Paint = [this](float, float, float, float, qsb::qviSides) { painted = true; };
  }
  // Read once after a run: the paint hook goes with it.
  std::string State(class MainWindow& window) {
    qsb::Quorvex& view = window.Views().Quorvex1();
    using D = qsb::qviDisplayOptions;
    const std::string out = std::string(ViewHelpers().gShowProbes ? "shown" : "hidden") + " list " +
           std::to_string(Program().tables.gnProbeListView) + " text " +
           (view.DisplayOptions(D::qvDOAutoSuppressProbesText) ? "auto" : "") +
           (view.DisplayOptions(D::qvDOSuppressProbesText) ? "never" : "") + " style " +
           std::to_string(static_cast<int32_t>(view.PrintControl().ProbeTipPrintStyle())) + " colour " +
           std::to_string(board->my->movCBTestPoints->TPColor(1)) + (painted ? " painted" : "");
    view.Events().Paint = nullptr;
    return out;
  }
  static constexpr int32_t kUnusualColor = 0x123456, kSingleColor = 0x00AB00;
  NetMenusBoard* board = nullptr;
  bool painted = false;
};

}  // namespace qx::test
