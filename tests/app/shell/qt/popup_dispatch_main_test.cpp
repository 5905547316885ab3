// Each pop-up menu's opener, in the shown main window, run once for every shown row of its menu
// (chosen through the scripted pop-up) and once dismissed: every row must lead somewhere of its
// own, so no row's index falls to the opener's do-nothing branch. What a run did is what it
// prompted (texts of the messages, inputs and colour prompts that followed the pop-up) and the
// model state the opener's actions change. The menus of the catalogue that no opener here drives
// yet are listed with the reason; the list can only shrink.
#include <QApplication>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/base/fixture_lookups.h"
#include "app/base/layer_regions.h"
#include "app/base/main_window_services.h"
#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/file_helpers.h"
#include "app/fixture/plate_clipboard.h"
#include "app/fixture/plates.h"
#include "app/library/device_library_state.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/model/my_fixture.h"
#include "app/model/pads_collection.h"
#include "app/model/part_selection.h"
#include "app/views/board_commands.h"
#include "app/views/edit_net_menu.h"
#include "app/views/fixture_tree_clicks.h"
#include "app/views/gerber_load_form.h"
#include "app/probes/macro_tree_edits.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/views/hidden_parts_menu.h"
#include "app/views/macro_tree_menu.h"
#include "app/views/part_def_menu.h"
#include "app/views/main_views.h"
#include "app/views/popup_catalogue.h"
#include "app/views/popup_menus.h"
#include "app/views/power_supply_clicks.h"
#include "app/views/revision_menu.h"
#include "app/views/tree_item_clicks.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/family.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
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
#include "boardlib/enums/shapes.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/qt/popup_dispatch_fixtures_a.h"
#include "tests/app/shell/qt/popup_dispatch_fixtures_b.h"
#include "tests/app/shell/qt/popup_dispatch_fixtures_c.h"
#include "tests/app/shell/qt/popup_dispatch_fixtures_d.h"
#include "tests/app/shell/qt/shown_main_window.h"
#include "tests/common/temp_folder.h"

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
  // The rows this fixture offers, all when unset: another opener of the menu runs the others.
  std::function<bool(const std::string& row)> runs = nullptr;
  // Rows that only show a value of the object in their caption: chosen, they do nothing.
  std::set<std::string> showOnly = {};
  // Rows whose work is the named row's: the setting they pass has no effect.
  std::map<std::string, std::string> sameAs = {};
};

// The shown entries below a menu, with the keys of the path to each (submenus first).
void EntriesBelow(const std::string& menu, std::vector<std::string> path,
                  std::vector<std::pair<std::string, std::vector<std::string>>>& out) {
  const auto& catalogue = gfPopupCatalogue();
  std::set<std::string> parents;
  for (const PopupCatalogueRow& row : catalogue) parents.insert(row.parent);
  for (const PopupCatalogueRow& row : catalogue) {
    if (menu != row.parent || std::string(row.caption) == "-" || (row.flags & 8) != 0) continue;
    std::vector<std::string> here = path;
    here.push_back(row.key);
    if (parents.count(row.key))
      EntriesBelow(row.key, here, out);
    else
      out.emplace_back(row.key, here);
  }
}

// The captions of the rows of a path as the menu window holds them now: an opener captions
// some rows for its object (the part's name, the part test kinds, the families).
std::vector<std::string> CaptionsOf(const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  for (const std::string& key : keys) {
    const platform::Command* row = MenuForm().Row(key);
    out.push_back(row ? row->caption : key);
  }
  return out;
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

// The tree's "Draw Cut Down Area" on a paste layer: the drawing that follows (mouse mode 63)
// adds its rectangle to that layer, not to the one another tool chose before.
TEST_F(PopupDispatchMainTest, TreeDrawCutDownAreaDrawsOnTheLayerClicked) {
  NetMenusBoard menusB;
  menusB.Make(*window);
  gCutDownLayer() = menusB.top;
  messages->QueuePopup({"Draw Cut Down Area"});
  gsTreeNodeClick(menusB.tree, menusB.CutDownAreasNode(), 2);
  EXPECT_EQ(window->Views().gCursorMode, 63);
  EXPECT_EQ(gCutDownLayer().lock().get(), menusB.paste.get());
  gCutDownLayer().reset();
}

// "Set Pad Group Access" on a group node the board's groups no longer hold (the pads were
// loaded afresh): the collection's key error ends the command, nothing is set and the program
// goes on.
TEST_F(PopupDispatchMainTest, PadGroupAccessOnAGroupNoLongerThereSetsNothing) {
  NetMenusBoard menusB;
  menusB.Make(*window);
  const platform::TreeNode* node = menusB.PadsGroupNode();
  ASSERT_NE(node, nullptr);
  const std::string before = menusB.PadAccess();
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(before.find('4'), std::string::npos);  // no pad is "Mandatory" yet
  menusB.my->SetPads(std::make_shared<colPads>());
  ASSERT_FALSE(menusB.my->Pads()->Item(gfGetKeyPart("PadsCol|", node->Key(), true)));
  messages->QueuePopup({"Set Pad Group Access", "Mandatory"});
  EXPECT_NO_THROW(gsTreeNodeClick(menusB.tree, *node, 2));
  EXPECT_EQ(menusB.PadAccess(), before);
}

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
  // A node added to the tree and clicked.
  auto treeClick = [&](const std::string& key, const std::string& tag,
                       const std::function<void(const platform::TreeNode&)>& click) {
    const platform::TreeNode* node =
        tree.Add("", platform::TreeRelation::Last, {.key = key, .text = key, .tag = tag});
    ASSERT_NE(node, nullptr);
    click(*node);
  };
  // The fixtures of the board, macro, edit and tree node menus: a plate, the cutout clipboard,
  // the library's current device; what they set is put back when the test ends.
  std::shared_ptr<qsb::Plate> plate;
  // The board exports write the files they name into the working folder: a scratch one here.
  const quorvex::test::TempFolder scratch("popup_dispatch");
  const std::filesystem::path exports = scratch.Path() / "exports";
  std::filesystem::create_directories(exports);
  struct GlobalsBack {
    std::filesystem::path folder = std::filesystem::current_path();
    ~GlobalsBack() {
      std::filesystem::current_path(folder);
      gPlateClipboard().cutouts.clear();
      gsSetCurrentPlate(nullptr);
      DeviceLib().CurrentDevice = nullptr;
      Program().window.designViewMode = 0;
      gsClearCurrentMacro();
    }
  } globalsBack;
  auto part = [&](const char* name) { return board->Parts()->Item(std::string_view(name)); };
  auto addPlate = [&] {
    plate = std::make_shared<qsb::Plate>();
    product->Plates().Add(plate, "ProbePlate");
    gsSetCurrentPlate(plate);
    plate->SetSelected(true);
  };
  // The main view on the same window before each run.
  auto resetView = [&] { MainView().ScaleView(-2.5f, 19.0f, 25.0f, -23.0f, MainView().Side()); };
  // U1 of version "V1" is shown but marked not installed; U2 is hidden and selected. With a
  // device U1 is not selected; without one it is, and the library has a current device.
  auto partDefSetUp = [&](bool device) {
    makeBoard();
    HideToolWindows(*window);
    Program().window.designViewMode = 0;
    board->SetVersion(0, "V1");
    part("U1")->SetNotInstalled("V1", true);
    gsSetPartSelected(*part("U1"), !device);
    gsSetPartSelected(*part("U2"), true);
    board->Parts()->SetCurrent(part("U1"));
    auto made = std::make_shared<qsb::Device>("74HC00");
    if (device)
      part("U1")->SetDevice(made);
    else
      DeviceLib().CurrentDevice = made;
    addPlate();
    gPlateClipboard().cutouts = {std::make_shared<qsb::Cutout>()};
    part("U2")->SetVisible(false);
    resetView();
  };
  auto partDefState = [&] {
    return PartDefinitionState(*part("U1"), "V1") + " | " + PartDefinitionState(*part("U2"), "V1") + " | " +
           PlateContents(*plate) + " " + ViewWindow(MainView()) + ShownToolWindows(*window);
  };
  // The board with a closed outline layer (for the GenCAD outline export) and the state its
  // commands change: placement, names, the fixture's boards, the probe views, the cursor.
  auto boardMenuSetUp = [&] {
    makeBoard();
    HideToolWindows(*window);
    auto outline = board->Layers()->Add("Outline", qsb::qviLayerTypes::qvLTOutline, "Outline");
    outline->AddTrace(0, 0, 4, 0, 0.01f, 0);
    outline->AddTrace(4, 0, 4, 3, 0.01f, 0);
    outline->AddTrace(4, 3, 0, 3, 0.01f, 0);
    outline->AddTrace(0, 3, 0, 0, 0.01f, 0);
    // An outline polygon of five vertices, a shape other than the layer's rectangle.
    board->Outline()->psSetShapeType(static_cast<int32_t>(qsb::qviClosedShapeType::qvCSPolygon));
    auto polygon = board->Outline()->pfGetPolyGon();
    using V = qsb::qviPolyGonElementType;
    const std::tuple<V, float, float> vertices[] = {
        {V::qvPGDStartAt, 0, 0}, {V::qvPGDLINETO, 4, 0}, {V::qvPGDLINETO, 4, 2}, {V::qvPGDLINETO, 2, 3},
        {V::qvPGDENDLINE, 0, 0}};
    int32_t n = 0;
    for (const auto& [type, x, y] : vertices) polygon->VertexAdd(++n, V::qvPGDLINETO, x, y);
    n = 0;
    for (const auto& vertex : vertices) polygon->SetVertexType(++n, std::get<0>(vertex));
    addPlate();
    window->Views().gCursorMode = 0;
    qsb::qviSides side = qsb::qviSides::qvTop;
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 2.0f, 1.5f, side, true);
    board->Fixtures()->Add("ALTF|", "ALTF|");
    resetView();
    std::filesystem::current_path(exports);
  };
  auto boardMenuState = [&] {
    std::string out = BoardPlacementState(*board);
    out += CurrentMyFixture().MyCircuitBoards().Item(std::string_view(board->Key())) ? " in fixture"
                                                                                     : " removed";
    for (const char* key : {"MFK|", "ALTF|"})
      if (auto set = gfGetFixture(board.get(), key))
        out += std::string(" ") + key + std::to_string(static_cast<int>(set->View()));
    out += " cursor " + std::to_string(window->Views().gCursorMode);
    if (ShownToolWindows(*window).find("frmGerber") != std::string::npos)
      out += gfrmGerber().maskMode ? " masks" : " layers";
    out += TakeWrittenFiles(exports);
    std::filesystem::current_path(scratch.Path());
    return out + " " + ViewWindow(MainView()) + ShownToolWindows(*window);
  };
  // The rows of the board menu run by the opener of its loads: the GenRad TOP and BOT fixture
  // files and the two drill jobs, which read the files written into their own folder.
  const std::set<std::string> boardMenuNotHere = {"mnuLoadGenRadFixture", "mnuLoadDrill"};
  const std::filesystem::path loads = scratch.Path() / "loads";
  WriteBoardLoadFiles(loads);
  // The board of the board menu with a main drill table of two holes and two tools: the drill
  // sizes set its tools; the main drill, asked whether to append, appends its holes (the default).
  auto boardLoadSetUp = [&] {
    boardMenuSetUp();
    auto table = board->DrillCollection()->Add("", "Main");
    table->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
    table->psSetDrillSpan(1);
    for (int32_t tool = 1; tool <= 2; ++tool)
      table->DrillAdd(0.5f * static_cast<float>(tool), 2.5f, 0.03f, true, tool);
  };
  auto boardLoadState = [&] { return FixtureProbes(*board) + " " + DrillTables(*board) + " " + boardMenuState(); };
  // The board with pads and pins on the probes placement page with a current step of the kind;
  // U3 of version "V1" is shown but marked not installed and, for the numbering step, selected
  // with probes on its pins; U1 is selected, U2 hidden.
  auto placeSetUp = [&](int32_t kind) {
    makeBoard();
    board->SetVersion(0, "V1");
    AddPlacementPads(*board, *layer);
    auto my = gfGetMyCB(board.get());
    my->InitializeCB(board, "Fixture");
    my->GetAllCBValues(true);
    window->Views().SetCurrentCB(product, board, false);
    part("U3")->SetNotInstalled("V1", true);
    gsSetPartSelected(*part("U3"), kind == 1);
    if (kind == 1) {
      // Numbered against the pins' order: pin 3 first.
      for (int32_t pin : {3, 1, 2})
        my->AddTestPoint("", 0, 0, static_cast<float>(pin), 2, 2, 1, "",
                         board->Nets()->LookUp("N" + std::to_string(pin))->ID(), 0, false);
    }
    MakeCurrentStep(2, kind);
    Program().window.designViewMode = 1;
    part("U2")->SetVisible(false);
    // The numbering finds U3's probes on the side the main view shows. Net by net (sort order
    // 0) the part's numbering, which starts no net, gives every probe the last number handed
    // out (none yet): the step numbers right to left instead, against the pins' order.
    MainView().SetSide(kind == 1 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop);
    if (kind == 1) gCurrentStep()->SetNumberSortOrder(static_cast<int16_t>(qsb::qviSortTestPoints::qvSortTPByLocationRLTB));
  };
  auto placeState = [&] {
    std::string out = ProbesAndAccess(*gfGetMyCB(board.get()), *board);
    for (const char* name : {"U1", "U2", "U3"}) out += " | " + PartDefinitionState(*part(name), "V1");
    return out;
  };
  // The macro of one series, group and step, all current, each on its clipboard.
  CommonDialog macroDialog;
  const void* clips[3] = {};
  auto macroSetUp = [&] {
    placeSetUp(0);
    gsCopyProbeSeries();
    gsCopyNetsGroup();
    gsCopyPadsStep();
    const qx::PlacementState& s = Placement();
    clips[0] = s.copiedSeries.get(), clips[1] = s.copiedGroup.get(), clips[2] = s.copiedStep.get();
  };
  // Net N1 with two probes (U3 pin 1, U4 pin 1), its class and coverage, the project's changed flag.
  auto netSetUp = [&] {
    placeSetUp(0);
    auto my = gfGetMyCB(board.get());
    my->AddTestPoint("", 0, 0, 1, 2, 2, 1, "", board->Nets()->LookUp("N1")->ID(), 0, false);
    my->AddTestPoint("", 0, 0, 1, 2.5f, 2, 1, "", board->Nets()->LookUp("N1")->ID(), 0, false);
    board->Nets()->LookUp("N1")->SetCoverage(qsb::qviCoverage::qvCBiDir);
    Program().flags.gbDataChanged = false;
    HideToolWindows(*window);
  };
  auto netState = [&] {
    qsb::Net& n1 = *board->Nets()->LookUp("N1");
    return placeState() + " " + NetTestsState(n1) + " class " + std::to_string(static_cast<int>(n1.Class())) +
           " coverage " + std::to_string(static_cast<int>(n1.Coverage())) +
           (n1.NoConnect() ? " no-connect" : "") + (Program().flags.gbDataChanged ? " changed" : "") +
           ShownToolWindows(*window);
  };
  // Net N1 with (or without) a power supply and with a GP relay test.
  auto supplySetUp = [&](bool supply) {
    netSetUp();
    qsb::Net& n1 = *board->Nets()->LookUp("N1");
    if (supply) n1.SetPower(std::make_shared<qsb::Power>());
    n1.Tests().Add(std::make_shared<qsb::NetTest>(), "GPR|");
  };
  auto supplyState = [&] {
    qsb::Net& n1 = *board->Nets()->LookUp("N1");
    return NetTestsState(n1) + (n1.Power() ? " supply" : " no supply") + ExpandedNodes(tree, {"GPRS|"});
  };
  auto supplyClick = [&] {
    const std::string key = "NT|" + std::to_string(board->Nets()->LookUp("N1")->ID()) + "|PWRSUP|";
    treeClick(key, "PWRSUP|", [&](const platform::TreeNode& n) {
      gfPowerOrRelayNodeClick(tree, n, *gfGetMyCB(board.get()), 2);
    });
  };
  // A product family "F1" besides the menu's "ALL"; N1's family and level as the tree shows them.
  auto familySetUp = [&] {
    netSetUp();
    auto family = std::make_shared<qsb::Family>();
    family->SetName("F1");
    product->Families().Add(family, "F1");
    board->Nets()->LookUp("N1")->SetFamilyRef("OLD");
  };
  auto familyState = [&] {
    qsb::Net& n1 = *board->Nets()->LookUp("N1");
    return "family " + n1.FamilyRef() + " level " + n1.Level() + ShownToolWindows(*window);
  };
  auto myNet = [&](const char* name) -> clsNet* {
    auto nets = gfGetMyCB(board.get())->colNets();
    for (int32_t i = 1; i <= nets->Count(); ++i)
      if (auto n = nets->Item(i); n && n->mhrNet && n->mhrNet->Name() == name) return n.get();
    return nullptr;
  };
  // The macro rows run on a macro of two groups (below): a paste, "Single Step" and the run of a
  // group or step differ from "Insert New", "Build From DFT Settings" and the series' run of the
  // one-group macro only in what the state above does not read.
  const std::set<std::string> macroNotHere = {"mnuNewTemplate(1)", "mnuCopyProbeSeries(2)", "mnuCopyGroup(2)",
                                              "mnuCopyGroup(3)",   "mnuCopyStep(2)",        "mnuCopyStep(3)",
                                              "RunNetsGroupMenu",  "RunPadsStepMenu"};
  // The macro of two groups over the placement board (the series places on N1 and N2, its second
  // group, current, on N2, that group's current step sets pad access), each level's clipboard
  // holding a copy of its current item; the macro files to open beside it. The macros the rows
  // add to the library go again.
  const std::filesystem::path macroFiles = scratch.Path() / "macros";
  std::filesystem::create_directories(macroFiles);
  const void* twoGroupClips[3] = {};
  auto twoGroupSetUp = [&] {
    placeSetUp(0);
    qx::PlacementState& s = Placement();
    for (const char* name : {"Single", "Opened"})
      if (s.macros && s.macros->Item(std::string(name))) s.macros->Remove(std::string(name));
    WriteOpenedMacroFiles(macroFiles);
    s.macroName = "Two";
    MakeTwoGroupMacro(2);
    gsCopyProbeSeries();
    gsCopyNetsGroup();
    gsCopyPadsStep();
    twoGroupClips[0] = s.copiedSeries.get();
    twoGroupClips[1] = s.copiedGroup.get();
    twoGroupClips[2] = s.copiedStep.get();
  };
  // A new macro asks its name; the macro and nets group files are opened from and saved into
  // the scratch folder.
  const std::string macroTitle = "Select the Quorvex Ruvavudez Probes Macro";
  const std::string groupTitle = "Select the Quorvex Ruvavudez Place Probes Group";
  auto twoGroupRun = [&] {
    const auto answers =
        StandingAnswers::Install(messages, {.inputs = {{"Enter the Macro name.", "Single"}},
                                            .openFiles = {{macroTitle, (macroFiles / "Opened.twt").string()},
                                                          {groupTitle, (macroFiles / "n3.ppg").string()}},
                                            .saveFiles = {{macroTitle, (exports / "saved.twt").string()},
                                                          {groupTitle, (exports / "saved.ppg").string()}}});
    RunMacroTreeMenu("TMP|", macroDialog);
  };
  auto twoGroupState = [&] {
    return MacroTreeState(twoGroupClips[0], twoGroupClips[1], twoGroupClips[2]) + " " + placeState() +
           TakeWrittenFiles(exports);
  };
  const std::set<std::string> macroFileRows = {"mnuNewTemplate(0)", "mnuTemplate(1)", "mnuTemplate(2)",
                                               "mnuEditProbeSeries(2)", "mnuEditGroup(2)"};
  const std::set<std::string> placeNumbering = {"mnuSelectPart(1)", "mnuPlaceOnPart(3)", "mnuPlaceOnPart(4)"};
  // The rows a part without a device offers, and "Remove Part" of a selected part.
  const std::set<std::string> partDefWithoutDevice = {"mnuDevice(2)", "mnuDevice(5)", "mnuSelectPart1(1)"};
  // U1 and U2 (hidden) of one device with five scan pins each, and U1 0.4 high under the plate,
  // whose underside stands 0.25 above the boards: the boundary-scan loads open the five-pin
  // description (the deletes find the scan types set), "Add Cutout" pockets the plate over U1.
  const std::string scanFile = WriteFivePinScanDescription(scratch.Path());
  auto scanPartSetUp = [&](bool loaded) {
    partDefSetUp(true);
    AddScanPins(*board, part("U1")->Device(), {"U1", "U2"});
    if (loaded)
      for (const char* name : {"U1", "U2"}) SetScanTypes(*part(name));
    part("U1")->SetPackageHeight(0.4f);
    gsSetPlateOutlineRect(plate.get(), -5, -5, 15, 15);
    plate->SetOffset(qsb::qviAxes::qvZAxis, 0.5f);
    plate->SetThickness(0.25f);
  };
  // U1 0.1 high on the bottom with a TestJet of the standard pre-amp, the plate moved below the
  // boards: "Add TestJet Pocket" pockets the plate under U1, "Add TestJet Pre-Amp Drill" drills
  // the pre-amp's holes into it.
  auto testJetSetUp = [&] {
    partDefSetUp(true);
    part("U1")->SetSide(qsb::qviSides::qvBottom);
    part("U1")->SetPackageHeight(0.1f);
    GiveStandardTestJet(*part("U1"));
    gsSetPlateOutlineRect(plate.get(), -5, -5, 15, 15);
    plate->SetOffset(qsb::qviAxes::qvZAxis, -0.5f);
    plate->SetThickness(0.375f);
  };
  // The part menu on U1; the rows that ask are answered: a package height of 0.25 inch, a new
  // device's name, the scan description to load.
  auto partDefRun = [&] {
    const auto answers = StandingAnswers::Install(
        messages,
        {.inputs = {{"Enter the package height in Inches.", "0.25"}, {"Enter the Device name.", "NEWDEV"}},
         .openFiles = {{"Open BSDL Part file", scanFile}}});
    RunPartMenu(part("U1").get());
  };
  auto scanPartState = [&] {
    return partDefState() + " | " + ScanTypes(*part("U1")) + " | " + ScanTypes(*part("U2"));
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
      // Board, macro, edit and tree node menus.
      {"PlatesMenu",
       [&] {
         makeBoard();
         HideToolWindows(*window);
         addPlate();
       },
       [&] {
         treeClick("FXTK|PLS|", "PLS|", [&](const platform::TreeNode& n) { gsFixtureNodeClick(tree, n, 2); });
       },
       [&] { return std::string(gfCurrentPlate() ? "plate" : "no plate") + ShownToolWindows(*window); }},
      {"ProbesNodeGroupMenu", makeBoard,
       [&] {
         treeClick("P1|", "P1|", [&](const platform::TreeNode& n) {
           gsTreeItemNodeClick(tree, n, gfGetMyCB(board.get()).get(), 2);
         });
       },
       [] { return std::string(); }},
      {"CollapseCBMenu",
       [&] {
         makeBoard();
         tree.Add("", platform::TreeRelation::Last, {.key = "CBN|B1", .text = "B1", .tag = "CB|"});
         tree.Add("CBN|B1", platform::TreeRelation::Child,
                  {.key = "CBN|B1|P", .text = "Parts", .tag = "PTN|"});
         tree.SetExpanded("CBN|B1", true);
       },
       [&] {
         treeClick("PB|", "PB|", [&](const platform::TreeNode& n) {
           gsBoardDataNodeClick(tree, n, gfGetMyCB(board.get()).get(), 2);
         });
       },
       [&] { return ExpandedNodes(tree, {"CBN|B1"}); }},
      {"NetPairsMenu",
       [&] {
         makeBoard();
         board->Nets()->Add("N1");
         board->Nets()->Add("N2");
       },
       [&] {
         platform::TreeNode const* node = tree.Add(
             "", platform::TreeRelation::Last, {.key = "N2NPP|1", .text = "N1, N2 (R1)", .tag = "N2NPP|"});
         ASSERT_NE(node, nullptr);
         gsTreeItemNodeClick(tree, *node, gfGetMyCB(board.get()).get(), 2);
       },
       [&] {
         return NetTestsState(*board->Nets()->LookUp("N1")) + " " +
                NetTestsState(*board->Nets()->LookUp("N2"));
       }},
      {"EditPartTestMenu",
       [&] {
         makeBoard();
         HideToolWindows(*window);
         auto device = std::make_shared<qsb::Device>("74HC00");
         for (const auto& each : *board->Parts()) each->SetDevice(device);
         gfGetOrAddPartTest(part("U1").get(), 3);
       },
       [&] {
         treeClick("PART|U1|LB|", "LB|", [&](const platform::TreeNode& n) {
           gsTreeItemNodeClick(tree, n, gfGetMyCB(board.get()).get(), 2);
         });
       },
       [&] {
         std::string out;
         for (const auto& each : *board->Parts()) out += PartTestsState(*each) + " ";
         return out + ShownToolWindows(*window);
       }},
      {"EditCircuitBoardMenu", boardMenuSetUp, [&] { RunEditCircuitBoardMenu(board.get()); }, boardMenuState,
       [&](const std::string& row) { return !boardMenuNotHere.count(row.substr(0, row.find('('))); }},
      // The loads: the GenRad file prompt answered with the side's file; a drill job waits at
      // its file prompt, answered in the engine's window.
      {"EditCircuitBoardMenu", boardLoadSetUp,
       [&] {
         const auto answers = GenRadFileAnswers::Install(messages, loads);
         RunEditCircuitBoardMenu(board.get());
         AnswerDrillJobPrompt(*messages, loads);
       },
       boardLoadState,
       [&](const std::string& row) { return boardMenuNotHere.count(row.substr(0, row.find('('))) > 0; }},
      {"EditCBToolingMenu", boardMenuSetUp,
       [&] {
         treeClick("TLHS|", "TLHS|", [&](const platform::TreeNode& n) {
           gsTreeItemNodeClick(tree, n, gfGetMyCB(board.get()).get(), 2);
         });
       },
       [&] { return PlateContents(*plate) + " " + boardMenuState(); }},
      {"PlaceOnPartMenu",
       [&] { placeSetUp(0); },
       [&] { RunPartMenu(part("U3").get()); },
       placeState,
       [&](const std::string& row) {
         return !placeNumbering.count(row) && row != "mnuPlaceOnPart(6)" && row.rfind("mnuEditCircuit1", 0) != 0;
       },
       {},
       // Placing on the associated nets takes the group's side whichever side the row names.
       {{"mnuPlaceOnPartPins(4)", "mnuPlaceOnPartPins(3)"},
        {"mnuPlaceOnPartTypePins(4)", "mnuPlaceOnPartTypePins(3)"}}},
      {"PlaceOnPartMenu", [&] { placeSetUp(1); }, [&] { RunPartMenu(part("U3").get()); }, placeState,
       [&](const std::string& row) { return placeNumbering.count(row) > 0; }},
      {"PlaceOnPartMenu", [&] { placeSetUp(2); }, [&] { RunPartMenu(part("U3").get()); }, placeState,
       [](const std::string& row) { return row == "mnuPlaceOnPart(6)"; }},
      // "Circuit Design" shows while the Circuit Designer edits a test circuit: an empty one to
      // add U3 to, one holding U3 and U4 to remove U3 from.
      {"PlaceOnPartMenu",
       [&] {
         placeSetUp(0);
         StartCircuitDesign(*window, *messages, "Rail Test", {});
       },
       [&] { RunPartMenu(part("U3").get()); }, [&] { return placeState() + " " + TakeEditedCircuit(*window); },
       [](const std::string& row) { return row == "mnuEditCircuit1(0)"; }},
      {"PlaceOnPartMenu",
       [&] {
         placeSetUp(0);
         StartCircuitDesign(*window, *messages, "Rail Test", {"U3", "U4"});
       },
       [&] { RunPartMenu(part("U3").get()); }, [&] { return placeState() + " " + TakeEditedCircuit(*window); },
       [](const std::string& row) { return row == "mnuEditCircuit1(1)"; }},
      {"TemplateMenu", macroSetUp, [&] { RunMacroTreeMenu("TMP|", macroDialog); },
       [&] { return MacroState(clips[0], clips[1], clips[2]) + " " + placeState(); },
       [&](const std::string& row) { return !macroNotHere.count(row); }},
      // With the macro of two groups: the three levels' runs side by side, the two new macros (the
      // DFT settings' series against a single step) named, the macro and group files read and
      // written.
      {"TemplateMenu", twoGroupSetUp, twoGroupRun, twoGroupState,
       [&](const std::string& row) {
         return macroNotHere.count(row) || macroFileRows.count(row) || row == "RunProbeSeriesMenu" ||
                row == "mnuRun(3)";
       },
       {},
       // The step menu's "Run" is the macro menu's "Step": neither asks.
       {{"RunPadsStepMenu", "mnuRun(3)"}}},
      {"EditTPOnNodeMenu", [&] { placeSetUp(1); },
       [&] {
         const std::string id = std::to_string(gfGetMyCB(board.get())->movCBTestPoints->TPID(1));
         treeClick("MFK|PO|" + id + "|", "PO|", [&](const platform::TreeNode& n) {
           gsTreeItemNodeClick(tree, n, gfGetMyCB(board.get()).get(), 2);
         });
       },
       [&] {
         auto set = gfGetMyCB(board.get())->movCBTestPoints;
         std::string out = placeState();
         for (int32_t i = 1; i <= set->TPCount(); ++i) out += " " + set->TPName(i);
         return out;
       }},
      {"EditNetOnNodeMenu", netSetUp,
       [&] {
         const platform::TreeNode* node =
             tree.Add("", platform::TreeRelation::Last, {.key = "NT|N1|", .text = "N1"});
         ASSERT_NE(node, nullptr);
         ASSERT_NE(myNet("N1"), nullptr);
         RunEditNetMenu(myNet("N1"), node, gfGetMyCB(board.get()).get(), false);
       },
       netState, [](const std::string& row) { return row != "mnuFindNet(0)"; }},
      {"EditPowerSupply", [&] { supplySetUp(false); }, supplyClick, supplyState,
       [](const std::string& row) { return row == "mnuPowerSupply(0)"; }},
      {"EditPowerSupply", [&] { supplySetUp(true); }, supplyClick, supplyState,
       [](const std::string& row) { return row == "mnuPowerSupply(1)"; }},
      {"EditGPRelay", [&] { supplySetUp(false); },
       [&] {
         tree.Add("", platform::TreeRelation::Last, {.key = "GPRS|", .text = "GP Relays", .tag = "GPRS|"});
         const platform::TreeNode* node = tree.Add("GPRS|", platform::TreeRelation::Child,
                                                   {.key = "GPRS|GPR|1", .text = "N1: GP", .tag = "GPR|"});
         ASSERT_NE(node, nullptr);
         gfPowerOrRelayNodeClick(tree, *node, *gfGetMyCB(board.get()), 2);
       },
       supplyState, [](const std::string& row) { return row.rfind("mnuCardPreferences", 0) != 0; }},
      {"EditNetFamily", familySetUp,
       [&] {
         const std::string key = "NT|" + std::to_string(board->Nets()->LookUp("N1")->ID()) + "|FMN|";
         treeClick(key, "FMN|", [&](const platform::TreeNode& n) {
           gsTreeItemNodeClick(tree, n, gfGetMyCB(board.get()).get(), 2);
         });
       },
       familyState,
       // "ALL" and the product's one family; the slots after it are hidden.
       [](const std::string& row) {
         return row.rfind("mnuSetNetFamily(", 0) != 0 || row == "mnuSetNetFamily(0)" ||
                row == "mnuSetNetFamily(2)" || row == "mnuSetNetFamily(3)";
       }},
      {"PartDefMenu",
       [&] { partDefSetUp(true); },
       partDefRun,
       partDefState,
       [&](const std::string& row) {
         return !partDefWithoutDevice.count(row) && row.rfind("mnuBSDL", 0) != 0 &&
                row != "mnuAddCutoutToPart(0)";
       },
       {"mnuPackageEdit(0)"}},
      // The library's current device is the one "Assign Device To Part" hands out and "Make
      // Device From Part" makes.
      {"PartDefMenu", [&] { partDefSetUp(false); }, partDefRun,
       [&] {
         const auto& device = DeviceLib().CurrentDevice;
         return partDefState() + " library device " +
                (device ? device->Key() + "/" + device->PartName() : "none");
       },
       [&](const std::string& row) { return partDefWithoutDevice.count(row) > 0; }},
      {"PartDefMenu", [&] { scanPartSetUp(false); }, partDefRun, scanPartState,
       [](const std::string& row) {
         return row == "mnuBSDL(0)" || row == "mnuBSDL(1)" || row == "mnuAddCutoutToPart(0)";
       }},
      {"PartDefMenu", [&] { scanPartSetUp(true); }, partDefRun, scanPartState,
       [](const std::string& row) { return row == "mnuBSDL(3)" || row == "mnuBSDL(4)"; }},
      {"PartDefMenu", testJetSetUp, partDefRun, partDefState,
       [](const std::string& row) {
         return row == "mnuAddCutoutToPart(1)" || row == "mnuAddDrillCutoutToPart(1)";
       }},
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
      // The cut-down drawing the menu starts draws on the layer clicked.
      {"LayerRegionMenu", [&] { menusB.Make(*window), gCutDownLayer().reset(); },
       [&] { gsTreeNodeClick(menusB.tree, menusB.CutDownAreasNode(), 2); },
       [&] {
         return std::to_string(window->Views().gCursorMode) +
                (gCutDownLayer().lock() == menusB.paste ? " on the paste layer" : "");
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
      {"EditMenu",
       "\"Card Preferences\" of \"Edit GP Relay\": a GP relay has no card preference to set, so its four "
       "rows store their choice (gCardPreferenceChoice) and nothing reads it; they cannot do more"},
  };
  // Every menu of the catalogue is driven here or listed.
  std::set<std::string> driven;
  for (const Opener& o : openers)
    if (!o.runs) driven.insert(o.menu);
  // A menu whose submenus are popped alone is driven when its openers run all its shown rows.
  std::set<std::string> rowsDriven;
  for (const Opener& o : openers) {
    std::vector<std::pair<std::string, std::vector<std::string>>> entries;
    EntriesBelow(o.menu, {}, entries);
    for (const auto& entry : entries)
      if (!o.runs || o.runs(entry.first)) rowsDriven.insert(entry.first);
  }
  for (const PopupCatalogueRow& row : gfPopupCatalogue()) {
    if (!std::string(row.parent).empty() || driven.count(row.key)) continue;
    std::vector<std::pair<std::string, std::vector<std::string>>> entries;
    EntriesBelow(row.key, {}, entries);
    bool all = !entries.empty();
    for (const auto& entry : entries) all = all && rowsDriven.count(entry.first) > 0;
    if (all) driven.insert(row.key);
  }
  for (const PopupCatalogueRow& row : gfPopupCatalogue()) {
    if (std::string(row.parent).empty()) {
      EXPECT_TRUE(driven.count(row.key) || notYetDriven.count(row.key)) << row.key << " is neither driven nor listed";
    }
    if (driven.count(row.key)) {
      EXPECT_FALSE(notYetDriven.count(row.key)) << row.key << " is driven: unlist it";
    }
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
      if (o.runs && !o.runs(key)) continue;
      SCOPED_TRACE(key);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmLayer") w->hide();
      o.setUp();
      from = messages->Shown().size();
      messages->QueuePopup(CaptionsOf(path));
      o.run();
      QApplication::processEvents();
      ASSERT_EQ(messages->PendingAnswers(), 0u);
      const std::string did = o.state() + PromptsSince(*messages, from, o.menu);
      if (o.showOnly.count(key)) {
        EXPECT_EQ(did, dismissed) << "the row only shows a value";
        continue;
      }
      if (o.sameAs.count(key)) {
        const auto twin = seen.find(did);
        EXPECT_TRUE(twin != seen.end() && twin->second == o.sameAs.at(key))
            << "the row works as " << o.sameAs.at(key);
        continue;
      }
      EXPECT_NE(did, dismissed) << "the row does what no choice does";
      const auto [at, added] = seen.emplace(did, key);
      EXPECT_TRUE(added) << "the row does what " << at->second << " does";
      ++rowsRun;
    }
  }
  EXPECT_GT(rowsRun, openers.size());  // menus of more than one row were run row by row
}

}  // namespace qx::test
