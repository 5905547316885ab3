// Each pop-up menu's opener, in the shown main window, run once for every shown row of its menu
// (chosen through the scripted pop-up) and once dismissed: every row must lead somewhere of its
// own, so no row's index falls to the opener's do-nothing branch. What a run did is what it
// prompted (texts of the messages, inputs and colour prompts that followed the pop-up) and the
// model state the opener's actions change. The menus of the catalogue that no opener here drives
// yet are listed with the reason; the list can only shrink.
#include <QApplication>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/part_selection.h"
#include "app/views/hidden_parts_menu.h"
#include "app/views/main_views.h"
#include "app/views/popup_catalogue.h"
#include "app/views/revision_menu.h"
#include "app/views/tree_item_clicks.h"
#include "boardlib/devices/net_test.h"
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
#include "boardlib/drawings/drawings.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/popup_dispatch_fixtures_b.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {

using PopupDispatchMainTest = ShownMainWindowTest;

namespace {

// A menu's opener: a fresh fixture, the run as the user's click makes it, and the state its
// actions change.
struct Opener {
  std::string menu;  // the menu (or submenu) it pops
  std::function<void()> setUp;
  std::function<void()> run;
  std::function<std::string()> state;
};

// The shown entries below a menu, with the captions of the path to each (submenus first).
void EntriesBelow(const std::string& menu, std::vector<std::string> path,
                  std::vector<std::pair<std::string, std::vector<std::string>>>& out) {
  const auto& catalogue = gfPopupCatalogue();
  std::set<std::string> parents;
  for (const PopupCatalogueRow& row : catalogue) parents.insert(row.parent);
  for (const PopupCatalogueRow& row : catalogue) {
    if (menu != row.parent || std::string(row.caption) == "-" || (row.flags & 8) != 0) continue;
    std::vector<std::string> here = path;
    here.push_back(row.caption);
    if (parents.count(row.key))
      EntriesBelow(row.key, here, out);
    else
      out.emplace_back(row.key, here);
  }
}

// The prompts shown from `from` on but the menu's own pop-up.
std::string PromptsSince(const platform::ScriptedMessages& messages, size_t from, const std::string& menu) {
  std::string out;
  const auto& shown = messages.Shown();
  for (size_t i = from; i < shown.size(); ++i) {
    if (shown[i].kind == platform::PromptKind::Popup && shown[i].title == menu) continue;
    out += "[" + std::to_string(static_cast<int>(shown[i].kind)) + "|" + shown[i].title + "|" + shown[i].text + "]";
  }
  return out;
}

std::string PartsState(qsb::CircuitBoard& board) {
  std::string out;
  for (const auto& part : *board.Parts()) out += part->Name() + (part->Visible() ? "+" : "-");
  return out;
}

}  // namespace

TEST_F(PopupDispatchMainTest, EveryShownRowOfEachOpenersMenuLeadsToAnActionOfItsOwn) {
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> layer;
  platform::TreeView tree;
  NetMenusBoard menusB;
  ProbeViewSettings probeViewB;
  // A product with a board of two parts (one selected, one hidden), a sheet and a top layer.
  auto makeBoard = [&] {
    qsb::System& system = CurrentSession().System();
    if (board) CurrentMyFixture().RemoveCircuitBoard(board.get());
    if (system.Products().Item(std::string_view("RVK|A"))) system.Products().Remove(std::string_view("RVK|A"));
    product = system.Products().Add("Rev A", "RVK|A");
    board = product->CircuitBoards().Add("B1");
    board->psSetExtents(0, 0, 4, 3);
    auto u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1.0f, 1.0f, 0.5f, 0.5f);
    auto u2 = board->Parts()->Add("U2", qsb::qviSides::qvTop, 3.0f, 2.0f, 0.5f, 0.5f);
    gsSetPartSelected(*u1, true);
    u2->SetVisible(false);
    auto keepOut = std::make_shared<qsb::KeepOut>();
    keepOut->SetKey("K1");
    keepOut->SetKeepOutType(qsb::qviKeepoutType::qvKOProbes);
    board->KeepOuts().Add(keepOut, "K1");
    auto sheet = board->Drawings()->Add("S1", "S1");
    sheet->SetName("S1");
    auto my = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    my->InitializeCB(board, "Fixture");
    layer = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    layer->SetColor(qsb::qviSetColor::qvSCScreen, 12345);
    CurrentSession().SetCurrentProduct(product);
    window->Views().SetCurrentCB(product, board, false);
    tree.Clear();
  };
  const std::vector<Opener> openers = {
      {"LayerMenu", makeBoard,
       [&] {
         ASSERT_TRUE(layer);
         window->Views().Quorvex1_MouseUpOnLayerSelect(2, layer.get());
       },
       [&] {
         return std::to_string(layer->Color(qsb::qviSetColor::qvSCScreen)) +
                (window->findChild<QWidget*>("frmLayer") && window->findChild<QWidget*>("frmLayer")->isVisible()
                     ? " window"
                     : "");
       }},
      {"HiddenPartsMenu", makeBoard, [&] { RunHiddenPartsMenu(board.get()); }, [&] { return PartsState(*board); }},
      {"RevisionMenu", makeBoard, [&] { RunRevisionMenu(product); },
       [&] {
         return product->Name() + (CurrentSession().System().Products().Item(std::string_view("RVK|A")) ? "" : " removed");
       }},
      {"EditSheetMenu", makeBoard,
       [&] {
         const platform::TreeNode* node = tree.Add("", platform::TreeRelation::Last, {.key = "SEK|S1|", .text = "S1", .tag = "SEK|"});
         ASSERT_NE(node, nullptr);
         gsSheetNodeClick(tree, *node, 2, *board);
       },
       [&] { return std::to_string(board->Drawings()->Count()) + (tree.Exists("SEK|S1|") ? " node" : ""); }},
      {"NetsProbeCountMenu", makeBoard,
       [&] {
         const platform::TreeNode* node = tree.Add("", platform::TreeRelation::Last, {.key = "NMPC|", .text = "Counts", .tag = "NMPC|"});
         ASSERT_NE(node, nullptr);
         gsNetsNodeClick(tree, *node, gfGetMyCB(board.get()).get(), 2);
       },
       [] { return std::string(); }},
      {"PartsFilterMenu", makeBoard,
       [&] {
         const platform::TreeNode* node = tree.Add("", platform::TreeRelation::Last, {.key = "PY|PTN|", .text = "Parts", .tag = "PTN|"});
         ASSERT_NE(node, nullptr);
         gsTreeItemNodeClick(tree, *node, gfGetMyCB(board.get()).get(), 2);
       },
       [&] { return tree.Exists("PY|PTN|") ? tree.Find("PY|PTN|")->Text() : std::string(); }},
      {"KeepoutsCBMenu", makeBoard,
       [&] {
         const platform::TreeNode* node = tree.Add("", platform::TreeRelation::Last, {.key = "KOSC|B1", .text = "Keep-outs", .tag = "KOSC|"});
         ASSERT_NE(node, nullptr);
         gsTreeItemNodeClick(tree, *node, gfGetMyCB(board.get()).get(), 2);
       },
       [&] { return std::string(board->KeepOuts().Item(1)->Visible() ? "shown" : "hidden"); }},
      // Net class, pad group, layer region, bead, clock and settings menus.
      {"NetClassGroundMenu", [&] { menusB.Make(*window); },
       [&] { gsTreeNodeClick(menusB.tree, menusB.TesterNode("NCGND|", "NCGND|"), 2); },
       [&] { return menusB.NetClasses() + (NetMenusBoard::NetClassWindowShown(*window) ? "window" : ""); }},
      {"NetClassPowerMenu", [&] { menusB.Make(*window); },
       [&] { gsTreeNodeClick(menusB.tree, menusB.TesterNode("NCFXD|", "NCFXD|"), 2); },
       [&] { return menusB.NetClasses() + (NetMenusBoard::NetClassWindowShown(*window) ? "window" : ""); }},
      {"SetPadGroupAccessMenu", [&] { menusB.Make(*window); },
       [&] {
         const platform::TreeNode* node = menusB.PadsGroupNode();
         ASSERT_NE(node, nullptr);
         gsTreeNodeClick(menusB.tree, *node, 2);
       },
       [&] { return menusB.PadAccess(); }},
      {"NetPairGroupsMenu", [&] { menusB.Make(*window); },
       [&] {
         const platform::TreeNode* node = gfAddLowImpNetPairsNode(menusB.tree, menusB.TesterNode("NPAS|", "NPAS|"));
         ASSERT_NE(node, nullptr);
         gsTreeNodeClick(menusB.tree, *node, 2);
       },
       [&] { return menusB.PairTest(); }},
      {"CircuitBoardKeepOutMenu", [&] { menusB.Make(*window); },
       [&] {
         const std::string root = "BDTK|" + menusB.BoardKey();
         menusB.Node("", root, "Board Definition", "BRDDEF|");
         gsTreeNodeClick(menusB.tree, menusB.Node(root, root + "KOSC|KOT|K1", "K1", "KO|"), 2);
       },
       [&] { return menusB.KeepOuts(); }},
      {"ProbesViewMenu", [&] { menusB.Make(*window), probeViewB.Reset(*window, menusB); },
       [&] { RunProbesViewMenu(); }, [&] { return probeViewB.State(*window); }},
      {"LayerRegionMenu", [&] { menusB.Make(*window), TreeClickState().regionLayer = nullptr; },
       [&] { gsTreeNodeClick(menusB.tree, menusB.CutDownAreasNode(), 2); },
       [&] {
         return std::to_string(window->Views().gCursorMode) +
                (TreeClickState().regionLayer == menusB.paste ? " on the paste layer" : "");
       }},
      {"LayerRegionEditMenu", [&] { menusB.Make(*window); },
       [&] {
         const platform::TreeNode& areas = menusB.CutDownAreasNode();
         ASSERT_EQ(areas.Children().size(), 1u);
         gsTreeNodeClick(menusB.tree, *areas.Children().front(), 2);
       },
       [&] { return menusB.CutDownAreas(); }},
      {"PlaceBeadMenu", [&] { menusB.Make(*window), menusB.PrepareBeads(); },
       [&] { ASSERT_TRUE(gfPlaceBeadMenuAtXY(menusB.top.get(), &MainBeadDesign(), 6.5f, 6.0f, 0)); },
       [&] { return std::to_string(menusB.BeadPads()); }},
      {"ClockTypeMenu", [&] { menusB.Make(*window); },
       [&] { gsTreeNodeClick(menusB.tree, menusB.TesterNode(menusB.ClockTypeTail(), "CTK|"), 2); },
       [&] { return menusB.ClockType(); }},
      // The settings list's "Macro" row pops the macro file submenu of the settings files menu.
      {"ProbeMacroFileMenu", [&] { menusB.Make(*window); },
       [&] {
         SettingsListPane* pane = nullptr;
         for (QWidget* w : window->findChildren<QWidget*>())
           if (auto* p = dynamic_cast<SettingsListPane*>(w)) pane = p;
         ASSERT_NE(pane, nullptr);
         platform::ListView& list = pane->List();
         QTreeView* view = pane->findChild<QTreeView*>();
         ASSERT_NE(view, nullptr);
         for (std::size_t i = 0; i < list.Count(); ++i)
           if (list.At(i).key == "Macro") Q_EMIT view->clicked(view->model()->index(static_cast<int>(i), 0));
       },
       [] { return std::to_string(Placement().macros ? Placement().macros->Count() : 0); }},
  };
  // The menus no opener above drives yet.
  const std::map<std::string, std::string> notYetDriven = {
      {"PlatesMenu", "its rows act at once (their handlers are checked by the catalogue test)"},
      {"EditCircuitBoardMenu", "its rows act at once but Rename, which the board text's click runs"},
      {"TemplateMenu", "the macro tree's rows handle themselves while the tree holds the menu up"},
      {"EditMenu", "the pad and test point pop-up needs a board with probes and pads"},
      {"EditPartTestMenu", "needs a part test node"},
      {"mnuEdit", "the pad and test point pop-up's edit rows need a board with probes"},
      {"ManualPlaceMenu", "needs a board with pads under the mouse"},
      {"PartDefMenu", "needs the part definition tree's part node"},
      {"NetPairsMenu", "needs a net pair node"},
      {"ProbesNodeGroupMenu", "needs a probes group node"},
      {"CollapseCBMenu", "needs the board node of the project tree"},
  };
  // Every menu of the catalogue is driven here or listed.
  std::set<std::string> driven;
  // A submenu popped on its own drives the menus that hold it.
  for (const Opener& o : openers)
    for (std::string menu = o.menu; !menu.empty(); menu = CatalogueParentB(menu)) driven.insert(menu);
  for (const PopupCatalogueRow& row : gfPopupCatalogue()) {
    if (std::string(row.parent).empty())
      EXPECT_TRUE(driven.count(row.key) || notYetDriven.count(row.key)) << row.key << " is neither driven nor listed";
    if (driven.count(row.key)) EXPECT_FALSE(notYetDriven.count(row.key)) << row.key << " is driven: unlist it";
  }

  size_t rowsRun = 0;
  for (const Opener& o : openers) {
    SCOPED_TRACE(o.menu);
    std::vector<std::pair<std::string, std::vector<std::string>>> entries;
    EntriesBelow(o.menu, {}, entries);
    ASSERT_FALSE(entries.empty());
    // Dismissed: what the opener does without a choice.
    o.setUp();
    size_t from = messages->Shown().size();
    messages->QueueCancel();
    o.run();
    QApplication::processEvents();
    const std::string dismissed = o.state() + PromptsSince(*messages, from, o.menu);
    std::map<std::string, std::string> seen;  // what each row did, by what it did
    for (const auto& [key, path] : entries) {
      SCOPED_TRACE(key);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmLayer") w->hide();
      o.setUp();
      from = messages->Shown().size();
      messages->QueuePopup(path);
      o.run();
      QApplication::processEvents();
      ASSERT_EQ(messages->PendingAnswers(), 0u);
      const std::string did = o.state() + PromptsSince(*messages, from, o.menu);
      EXPECT_NE(did, dismissed) << "the row does what no choice does";
      const auto [at, added] = seen.emplace(did, key);
      EXPECT_TRUE(added) << "the row does what " << at->second << " does";
      ++rowsRun;
    }
  }
  EXPECT_GT(rowsRun, openers.size());  // menus of more than one row were run row by row
}

}  // namespace qx::test
