// Revisions of a project and the pairing of parts and nets between two compared boards: on hand-made
// boards for the rules, on the shared video boards for a whole pairing.
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <fstream>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/model/dft_pads.h"
#include "app/model/fixture_state.h"
#include "app/probes/probe_library_state.h"
#include "app/analysis/board_alignment.h"
#include "app/base/calc_percent.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_marks.h"
#include "app/analysis/compare_pair_rows.h"
#include "app/analysis/compare_report_find.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_list.h"
#include "app/analysis/compare_report_rows.h"
#include "app/analysis/compare_report_text.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/net_matching.h"
#include "app/analysis/part_matching.h"
#include "app/analysis/revision_actions.h"
#include "app/analysis/revision_products.h"
#include "app/analysis/rod_collisions.h"
#include "app/fixture/hold_down_defs.h"
#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/base/general_report.h"
#include "app/base/grid_helpers.h"
#include "app/base/model_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/report_lines.h"
#include "app/base/session.h"
#include "app/base/settings_file.h"
#include "app/base/settings_subsystem.h"
#include "app/model/change_order.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_part.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plate_state.h"
#include "app/model/my_cb_lookups.h"
#include "app/tree/project_tree.h"
#include "app/views/current_item_page.h"
#include "app/base/probe_types.h"
#include "platform/core/error.h"
#include "platform/ui/tree_view.h"
#include "app/model/compare_records.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/shell/main_tree_events.h"
#include "app/shell/project_files.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/geometry/view_enums.h"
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
#include "boardlib/rendering/in_view.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "cadreader/core/import_context.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/project_fixture.h"
#include "tests/common/plate_samples.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

class RevisionWindow : public FakeMainWindow {
 public:
  qsb::Quorvex* BoardView(int index) override {
    if (index == 1 && view1) return view1.get();
    if (index == 2 && view2) return view2.get();
    return FakeMainWindow::BoardView(index);
  }
  qsb::Quorvex* ActiveBoardView() override { return view1.get(); }
  // As the real window: board view 2 is always there; whether it is shown is asked apart.
  bool SecondViewVisible() const override { return view2 && view2Shown; }
  std::shared_ptr<qsb::Quorvex> view1, view2;
  bool view2Shown = false;
  void SetRevisionsSingleView(bool single) override { log.push_back(single ? "single view" : "split view"); }
  void RebuildProjectTree() override { log.push_back("tree"); }
  // The compared net pairs a row hands to the main window.
  void SelectNetsToSet(clsNet* net1, clsNet* net2) override {
    selectedNets.push_back((net1 ? net1->Name : "-") + " " + (net2 ? net2->Name : "-"));
  }
  std::vector<std::string> selectedNets;
  // As the main views: arrow 1 at the point in board view 1, and in board view 2 when it is shown.
  void SetViewArrow(float x, float y, int32_t side, bool visible) override {
    arrowSides.push_back(side);
    qsb::ArrowArguments args;
    args.X = x, args.Y = y, args.Side = static_cast<qsb::qviSides>(side);
    if (view1) view1->SetArrow(1, args, visible);
    if (SecondViewVisible()) view2->SetArrow(1, args, visible);
  }
  std::vector<int32_t> arrowSides;  // the side of each arrow asked for
};

class RevisionCompare : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    revisionWindow = std::make_shared<RevisionWindow>();
    Program().mainWindow = revisionWindow;
    ProgramSubsystems();
    qdr::ResetImportContext();
    gIncludeNoConnectPairs() = false;
    gsResetCompareState();
  }
  void TearDown() override {
    // The compare's shown pairs, report lists and results end with the test, as a new project
    // clears them (they hold records of this test's boards).
    gCompareShown() = {};
    gCompareReport() = {};
    gsResetCompareState();
    // The no-connect option is the user's setting: a test that switches it leaves the default.
    gIncludeNoConnectPairs() = false;
    qdr::ResetImportContext();
    ProjectTest::TearDown();
  }
  static qsb::Products& Products() { return CurrentSession().System().Products(); }

  // A board of a product of its own with its per-board object.
  struct Side {
    std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
    std::shared_ptr<qsb::CircuitBoard> board;
    std::shared_ptr<clsMyCircuitBoard> record;
  };
  std::shared_ptr<clsMyCircuitBoard> Bind(Side& s) {
    s.board->Nets()->psCountNetPins();
    s.record = boards.Add(s.board->Key() + std::to_string(boards.Count() + 1));
    s.record->InitializeCB(s.board, "Fixture");
    s.record->GetAllCBValues(true);
    return s.record;
  }
  Side Blank(const std::string& name) {
    Side s;
    s.board = s.product->CircuitBoards().Add(name);
    return s;
  }
  // A part of pins named by `pins`, pin i at (x + i * 0.1, y), each on the net of `nets` by name.
  std::shared_ptr<qsb::Part> AddPart(Side& s, const std::string& name, float x, float y,
                                     const std::vector<std::string>& pins,
                                     const std::vector<std::string>& netNames,
                                     qsb::qviSides side = qsb::qviSides::qvTop) {
    auto part = s.board->Parts()->Add(name, side, x, y, 0.1f * static_cast<float>(pins.size()) + 0.1f, 0.1f);
    for (size_t i = 0; i < pins.size(); ++i) {
      auto net = s.board->Nets()->LookUp(netNames[i]);
      if (!net) net = s.board->Nets()->Add(netNames[i]);
      part->PinAdd1(pins[i], x + 0.1f * static_cast<float>(i), y, side, net->ID(), {}, {});
    }
    return part;
  }
  static std::shared_ptr<clsPart> Rec(Side& s, const std::string& name) {
    return s.record->GetMyPartFromPartName(name);
  }
  static std::shared_ptr<clsNet> NetRec(Side& s, const std::string& name) {
    auto net = s.board->Nets()->LookUp(name);
    return net ? s.record->GetNetFromNetID(net->ID()) : nullptr;
  }
  Side Video(const std::string& file) {
    Side s;
    auto imported = quorvex::test::ImportSharedGenCad(file, dir);
    s.product = imported.product;
    s.board = imported.Board();
    return s;
  }
  static void MatchBothWays(Side& a, Side& b, bool aligned) {
    gsMatchCompareParts(*a.record, *b.record, aligned);
    gsMatchCompareParts(*b.record, *a.record, aligned);
    gsMatchCompareNets(*a.record, *b.record);
    gsMatchCompareNets(*b.record, *a.record);
  }

  std::shared_ptr<RevisionWindow> revisionWindow;
  colMyCircuitBoards boards;
  CommonDialog dialog;
};

// ---- Revisions ----

TEST_F(RevisionCompare, RevisionsAreNamedKeyedAndStartWithTheMainPlatesAndMarks) {
  auto main = gfGetOrAddProduct("Fixture", "FX|");
  ASSERT_NE(main, nullptr);
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetKey("PLK1");
  plate->SetName("Probe Plate");
  main->Plates().Add(plate, "PLK1");
  auto pins = main->DrawingObjects().Add("PPNS|");
  pins->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, 2, 1, 2, 0.05f);
  main->DrawingObjects().Add("DNS|");  // empty: not copied

  PlateDesign().currentPlate = plate;  // a plate of the main product is current
  messages->QueueText("Rev B");
  auto revB = gfAddRevision();
  ASSERT_NE(revB, nullptr);
  EXPECT_EQ(revB->Key(), "RVK1");
  EXPECT_EQ(revB->Name(), "Rev B");
  EXPECT_EQ(CurrentSession().CurrentProduct(), revB);
  EXPECT_EQ(PlateDesign().currentPlate.lock(), nullptr);  // the new revision has no current plate
  // The main product's plates: its probe plate, made with its fixture object, and PLK1.
  ASSERT_EQ(revB->Plates().Count(), 2);
  EXPECT_TRUE(revB->Plates().Contains("ProbePlate"));
  auto copiedPlate = revB->Plates().Item(std::string_view("PLK1"));
  ASSERT_NE(copiedPlate, nullptr);
  EXPECT_NE(copiedPlate, plate);  // a copy
  EXPECT_EQ(copiedPlate->Name(), "Probe Plate");
  auto copiedPins = revB->DrawingObjects().Item(std::string_view("PPNS|"));
  ASSERT_NE(copiedPins, nullptr);
  EXPECT_EQ(copiedPins->ElementCount(), 1);
  EXPECT_EQ(revB->DrawingObjects().Item(std::string_view("DNS|")), nullptr);
  ASSERT_NE(Program().myFixtures, nullptr);
  auto fixtureB = Program().myFixtures->Item(std::string_view("RVK1"));
  ASSERT_NE(fixtureB, nullptr);
  EXPECT_EQ(gfGetProductFixture(revB.get()), fixtureB);
  // Making a product current: none is ignored; the current product again still drops the plate.
  gsSetCurrentProduct(nullptr);
  EXPECT_EQ(CurrentSession().CurrentProduct(), revB);
  EXPECT_EQ(Program().myFixture, fixtureB);
  PlateDesign().currentPlate = revB->Plates().Item(std::string_view("PLK1"));
  gsSetCurrentProduct(revB);
  EXPECT_EQ(PlateDesign().currentPlate.lock(), nullptr);
  // A second fixture object for a product's key is an error; the first one stays.
  EXPECT_THROW(gfAddProductFixture(revB), platform::Error);
  EXPECT_EQ(Program().myFixtures->Item(std::string_view("RVK1")), fixtureB);

  // Names in use in any case and empty answers add nothing.
  for (const char* name : {"rev b", "FIXTURE", ""}) {
    messages->ClearShown();
    messages->QueueText(name);
    EXPECT_EQ(gfAddRevision(), nullptr) << name;
    if (*name) {
      ASSERT_EQ(messages->Shown().size(), 2u) << name;
      EXPECT_EQ(messages->Shown()[1].text, std::string("Revision ") + name + " already exists!");
    } else {
      EXPECT_EQ(messages->Shown().size(), 1u);
    }
  }
  EXPECT_EQ(Products().Count(), 2);

  // The first free number: RVK1 and RVK3 give RVK2.
  Products().Add("Other", "RVK3");
  EXPECT_EQ(gfGetNewRevisionKey(), "RVK2");
  messages->QueueText("Rev C");
  auto revC = gfAddRevision();
  ASSERT_NE(revC, nullptr);
  EXPECT_EQ(revC->Key(), "RVK2");
  EXPECT_EQ(gfGetProductByName("Rev C"), revC);
  EXPECT_EQ(gfGetProductByName("rev c"), nullptr);

  // Removal: the product and its own fixture object go; the main product is current and shown.
  // A compare of another revision's board stays.
  auto boardC = revC->CircuitBoards().Add("C");
  gCompareState().CompareCB2 = boardC;
  gCompareReport().Parts.push_back(std::make_shared<clsPart>());
  revisionWindow->log.clear();
  const int32_t fixtures = Program().myFixtures->Count();
  gsRemoveRevision(revB);
  EXPECT_EQ(gCompareState().CompareCB2.lock(), boardC);
  EXPECT_EQ(gCompareReport().Parts.size(), 1u);
  EXPECT_EQ(Products().Item(std::string_view("RVK1")), nullptr);
  EXPECT_EQ(Program().myFixtures->Item(std::string_view("RVK1")), nullptr);
  EXPECT_EQ(Program().myFixtures->Count(), fixtures - 1);
  EXPECT_EQ(CurrentSession().CurrentProduct(), main);
  EXPECT_EQ(gfGetFirstProductInView(MainView().Key()), main);
  EXPECT_EQ(revisionWindow->log, (std::vector<std::string>{"single view", "tree"}));
  // A product without a fixture object of its own takes no other fixture object with it.
  auto other = Products().Item(std::string_view("RVK3"));
  ASSERT_NE(other, nullptr);
  gsRemoveRevision(other);
  EXPECT_EQ(Program().myFixtures->Count(), fixtures - 1);
  EXPECT_NE(Program().myFixtures->Item(std::string_view("RVK2")), nullptr);
  // Removing the revision whose board is compared clears the compare.
  gsRemoveRevision(revC);
  EXPECT_EQ(gCompareState().CompareCB2.lock(), nullptr);
  EXPECT_TRUE(gCompareReport().Parts.empty());
}

// A tree node's per-board object comes from the fixture object of the node's own product; a
// board of the same key in another product's fixture object is not its answer. A node of no
// product asks the current fixture object. A key naming no board gets that object's first board.
TEST_F(RevisionCompare, ANodesBoardIsLookedUpInItsOwnProductsFixtureObject) {
  auto main = gfGetOrAddProduct("Fixture", "FX|");
  auto board = main->CircuitBoards().Add("B");
  auto record = gfGetProductFixture(main.get())->MyCircuitBoards().Add(board->Key());
  record->InitializeCB(board, "Fixture");
  messages->QueueText("Rev B");
  auto revB = gfAddRevision();
  ASSERT_NE(revB, nullptr);
  gsSetCurrentProduct(main);
  platform::TreeView tree;
  const struct {
    std::string key;
    bool found;
  } cases[] = {
      {"FXTK|KPR|FX|CB|" + board->Key() + "|", true},
      {"FXTK|KPR|RVK1|CB|" + board->Key() + "|", false},  // the revision's fixture object has no such board
      {"CB|" + board->Key() + "|", true},                 // no product: the current fixture object
      // A key naming no board: the first board of the fixture object asked.
      {"FXTK|KPR|FX|", true},
      {"FXTK|KPR|RVK1|", false},  // the revision has no board yet
      {"FXTK|", true},
  };
  for (const auto& c : cases) {
    const platform::TreeNode* node = tree.Add("", platform::TreeRelation::Child, {.key = c.key});
    ASSERT_NE(node, nullptr) << c.key;
    EXPECT_EQ(gfGetMyCBFromNode(*node), c.found ? record : nullptr) << c.key;
  }
}

TEST_F(RevisionCompare, RevisionsParametersFixtureObjectsAndProbeActionsSurviveSaveAndReopen) {
  auto main = gfGetOrAddProduct("Fixture", "FX|");
  auto board = main->CircuitBoards().Add("B1", "B1");
  auto set = board->Fixtures()->Add("Fixture", "MFK|");
  set->TPAdd(1, "TP1", 0.5f, 0.5f, qsb::qviSides::qvTop, 0.05f);
  clsProbe probe;
  probe.Fixture = set;
  probe.Index = 1;
  probe.AddAction(2);
  probe.ChangeOrder().psSetActionNote(0, "shift; left, 5%");
  probe.SetTPChangeOrderDef();
  const std::string stored = set->TPChangeOrder(1);
  messages->QueueText("Rev B");
  auto rev = gfAddRevision();
  ASSERT_NE(rev, nullptr);
  auto revBoard = rev->CircuitBoards().Add("B2", "B2");
  gsSetCBsAligned(board.get(), revBoard.get());

  const std::string path = (dir / "revisions.qxp").string();
  gsSaveFixture(path);
  gsClearProject();
  std::string open = path;
  ASSERT_TRUE(gfLoadFixtureFile(open, dialog));

  ASSERT_EQ(Products().Count(), 2);
  auto main2 = Products().Item(std::string_view("FX"));
  auto rev2 = Products().Item(std::string_view("RVK1"));
  ASSERT_NE(main2, nullptr);
  ASSERT_NE(rev2, nullptr);
  EXPECT_EQ(rev2->Name(), "Rev B");
  EXPECT_EQ(main2->Parameters(main2->ParameterCount()), "Aligned|B1|RVK1|B2");
  EXPECT_TRUE(gfAreCBsAligned(main2->CircuitBoards().Item(1).get(), rev2->CircuitBoards().Item(1).get()));
  ASSERT_NE(Program().myFixtures, nullptr);
  EXPECT_EQ(Program().myFixtures->Count(), 2);
  for (const auto& p : {main2, rev2}) {
    auto f = gfGetProductFixture(p.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Product(), p);
  }
  auto board2 = main2->CircuitBoards().Item(1);
  ASSERT_NE(board2, nullptr);
  auto set2 = board2->Fixtures()->Item(std::string_view("MFK|"));
  ASSERT_NE(set2, nullptr);
  EXPECT_EQ(set2->TPChangeOrder(1), stored);
  clsProbe reread;
  reread.Fixture = set2;
  reread.Index = 1;
  reread.GetTPChangeOrderDef();
  ASSERT_TRUE(reread.HasChangeOrder());
  EXPECT_EQ(reread.ChangeOrder().Description(), "Move");
  EXPECT_EQ(reread.ChangeOrder().Note(0), "");  // notes are not saved
}

TEST_F(RevisionCompare, AViewClickMakesItsFirstProductCurrentAndAProductFindsItsView) {
  auto main = gfGetOrAddProduct("Fixture", "FX|");
  messages->QueueText("Rev B");
  auto revB = gfAddRevision();
  gsSetCurrentProduct(main);
  revisionWindow->view1 = qsb::Quorvex::Create();
  revisionWindow->view2 = qsb::Quorvex::Create();
  revisionWindow->view1->SetKey("V1");
  revisionWindow->view2->SetKey("V2");
  gsShowProductsInView("V1", main.get(), nullptr);
  gsShowProductsInView("V2", revB.get(), nullptr);
  EXPECT_EQ(gfRevisionViewIndex(revisionWindow->view2.get()), 1);
  EXPECT_EQ(gfGetProductShownInViews(revB.get()), revisionWindow->view2.get());
  EXPECT_EQ(gfGetProductShownInViews(main.get()), revisionWindow->view1.get());
  std::vector<std::string> made;
  auto record = [&](qsb::Product* p, qsb::CircuitBoard* b, int32_t view, bool keepItems) {
    made.push_back(p->Name() + (b ? " board " : " ") + std::to_string(view) + (keepItems ? " keep" : ""));
  };
  // The main view shows the current product: nothing changes; the second view's revision does.
  EXPECT_FALSE(gfSetCurrentRevisionFromView(revisionWindow->view1.get(), record));
  EXPECT_FALSE(gfSetCurrentRevisionFromView(revisionWindow->view2.get(), record));
  EXPECT_EQ(made, std::vector<std::string>{"Rev B 1 keep"});
  // A product shown in no view belongs to the main view; another view has place -1.
  gsShowProductsInView("V2", nullptr, nullptr);
  EXPECT_EQ(gfGetProductShownInViews(revB.get()), revisionWindow->view1.get());
  auto other = qsb::Quorvex::Create();
  EXPECT_EQ(gfRevisionViewIndex(other.get()), -1);
  revisionWindow->view1.reset();
  revisionWindow->view2.reset();
}

TEST_F(RevisionCompare, RevisionListViewsCaptionsAndPercentages) {
  platform::ComboBox combo;
  gsFillRevisionCombo(combo, nullptr);
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_EQ(combo.ListIndex(), -1);
  auto main = gfGetOrAddProduct("Fixture", "FX|");
  messages->QueueText("Rev B");
  auto revB = gfAddRevision();
  auto other = Products().Add("Panel", "P9");
  messages->QueueText("Rev C");
  auto revC = gfAddRevision();
  gsFillRevisionCombo(combo, revC.get());
  ASSERT_EQ(combo.ListCount(), 3);  // the panel product is no revision
  EXPECT_EQ(combo.List(0), "Fixture");
  EXPECT_EQ(combo.List(2), "Rev C");
  EXPECT_EQ(combo.ListIndex(), 2);
  EXPECT_TRUE(combo.Enabled());
  gsFillRevisionCombo(combo, other.get());
  EXPECT_EQ(combo.ListIndex(), 0);
  gsSelectComboText(combo, "rev b");  // exact text only
  EXPECT_EQ(combo.ListIndex(), 0);
  gsSelectComboText(combo, "Rev B");
  EXPECT_EQ(combo.ListIndex(), 1);

  auto b1 = main->CircuitBoards().Add("Main", "B1");
  auto b2 = revB->CircuitBoards().Add("Main", "B2");
  EXPECT_EQ(gfGetRevisionPairCaption(b1.get(), b2.get()),
            gfGetCircuitBoardCaption(b1.get(), false) + " - " + gfGetCircuitBoardCaption(b2.get(), false));
  EXPECT_EQ(gfGetRevisionPairCaption(nullptr, b2.get()), gfGetCircuitBoardCaption(b2.get(), false));
  EXPECT_NE(gfGetRevisionPairCaption(nullptr, b2.get()).find(", Rev: Rev B"), std::string::npos);
  EXPECT_EQ(gfGetRevisionPairCaption(nullptr, nullptr), "");

  gsShowProductsInView("V1", main.get(), nullptr);
  gsShowProductsInView("V2", revB.get(), nullptr);
  b1->InView()->SetVisible("V1", true);
  b1->InView()->SetVisible("V2", true);
  EXPECT_TRUE(gfIsCBShownInView("V1", b1.get()));
  EXPECT_FALSE(gfIsCBShownInView("V2", b1.get()));  // its product is not shown there
  EXPECT_FALSE(gfIsCBShownInView("V1", nullptr));
  EXPECT_EQ(gfGetFirstProductInView("V2"), revB);
  EXPECT_TRUE(gfViewsShowDifferentProducts("V1", "V2"));
  gsShowProductsInView("V2", main.get(), revC.get());
  EXPECT_FALSE(gfViewsShowDifferentProducts("V1", "V2"));
  EXPECT_FALSE(gfViewsShowDifferentProducts("V8", "V9"));  // two empty views

  EXPECT_EQ(gfFormatPercent(1, 3, 1), "33.3%");
  EXPECT_EQ(gfFormatPercent(1, 3, 0), "33.3%");
  EXPECT_EQ(gfFormatPercent(1, 0, 1), "");
  EXPECT_EQ(gfCalcPercent(1, 0, 1), 0);
  int32_t counter = 6;
  EXPECT_EQ(gfIncrement(counter), 7);
  EXPECT_EQ(counter, 7);
  counter = std::numeric_limits<int32_t>::max();
  EXPECT_THROW(gfIncrement(counter), std::overflow_error);
}

TEST_F(RevisionCompare, TheFiltersAreTheSettingsTableAndKeepABarInARule) {
  SettingsData* settings = ProgramSettingsData();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(&MatchFilters(), &settings->matchFilters);  // one table, no copy
  gsResetMatchFilter3070(MatchFilters()[1].defs);
  MatchFilters()[1].enabled = true;
  MatchFilters()[0].defs = {MatchDef{"|", "_", "P|", "|S"}};
  platform::MemoryTextWriter out;
  gsWriteSettings(out, *settings);
  SettingsData back;
  platform::MemoryTextReader reader(out.Text());
  std::vector<std::string> lines;
  for (std::string line; reader.ReadLine(line);) lines.push_back(std::string(platform::TrimBlanks(line)));
  for (size_t i = 0; i < lines.size(); ++i)
    if (platform::ContainsNoCase(lines[i], "<TarnwickSettings>")) gsReadSettingsSections(lines, i, back);
  ASSERT_EQ(back.matchFilters.size(), 5u);
  const MatchDef& rule = back.matchFilters[0].defs.at(0);
  EXPECT_EQ(rule.find, "|");
  EXPECT_EQ(rule.replacement, "_");
  EXPECT_EQ(rule.prefix, "P|");
  EXPECT_EQ(rule.suffix, "|S");
  EXPECT_TRUE(back.matchFilters[1].enabled);
  EXPECT_EQ(back.matchFilters[1].defs.size(), 9u);
  EXPECT_EQ(back.matchFilters[1].defs[0].find, "<Period>");
  EXPECT_TRUE(gfMatchFilterEqual("C1.2", "C1_2", back.matchFilters[1]));
}

// ---- Alignment ----

class Alignment : public RevisionCompare {
 protected:
  void SetUp() override {
    RevisionCompare::SetUp();
    main = gfGetOrAddProduct("Fixture", "FX|");
    b1 = AddBoard(main, "B1");
    messages->QueueText("Rev B");
    rev = gfAddRevision();
    b2 = AddBoard(rev, "B2");
    revisionWindow->view1 = qsb::Quorvex::Create();
    revisionWindow->view2 = qsb::Quorvex::Create();
    revisionWindow->view1->SetCurrentCircuitBoard(b1);
    revisionWindow->view2->SetCurrentCircuitBoard(b2);
    CompareSubsystem().AddCommands(table);
  }
  void TearDown() override {
    revisionWindow->view1.reset();
    revisionWindow->view2.reset();
    RevisionCompare::TearDown();
  }
  // A board of one part "U1" at (1, 1) with its per-board object.
  std::shared_ptr<qsb::CircuitBoard> AddBoard(const std::shared_ptr<qsb::Product>& product,
                                              const std::string& key) {
    auto board = product->CircuitBoards().Add("Board", key);
    auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1, 1, 0.2f, 0.1f);
    auto net = board->Nets()->Add("N1");
    part->PinAdd1("1", 0.95f, 1, qsb::qviSides::qvTop, net->ID(), {}, {});
    part->PinAdd1("2", 1.05f, 1, qsb::qviSides::qvTop, net->ID(), {}, {});
    board->Nets()->psCountNetPins();
    auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add(key);
    record->InitializeCB(board, "Fixture");
    record->GetAllCBValues(true);
    return board;
  }
  static void Mark(qsb::Quorvex& view, qsb::qviWhichMarker which, float x, float y) {
    qsb::qviSides side = qsb::qviSides::qvTop;
    view.SetMarker(which, x, y, side, true);
  }
  std::shared_ptr<qsb::Product> main, rev;
  std::shared_ptr<qsb::CircuitBoard> b1, b2;
  platform::CommandTable table;
};

TEST_F(Alignment, RecordsArePairsOfKeysMatchedWholeAndClearedToEmptySlots) {
  EXPECT_FALSE(gfAreCBsAligned(b1.get(), b2.get()));
  EXPECT_FALSE(gfAreCBsAligned(b1.get(), nullptr));
  const int32_t before = main->ParameterCount();
  gsSetCBsAligned(b1.get(), b2.get());
  ASSERT_EQ(main->ParameterCount(), before + 1);
  EXPECT_EQ(main->Parameters(before + 1), "Aligned|B1|RVK1|B2");
  EXPECT_TRUE(gfAreCBsAligned(b1.get(), b2.get()));
  EXPECT_TRUE(gfAreCBsAligned(b2.get(), b1.get()));
  gsSetCBsAligned(b2.get(), b1.get());  // aligned either way: nothing more
  EXPECT_EQ(main->ParameterCount(), before + 1);
  EXPECT_EQ(rev->ParameterCount(), 0);

  main->SetParameters(before + 1, "aligned|b1|rvk1|b2");  // another letter case is no record
  EXPECT_FALSE(gfAreCBsAligned(b1.get(), b2.get()));
  // The record of (B2, B1) in board 2's product.
  rev->SetParameters(1, "Aligned|B2|" + main->Key() + "|B1");
  EXPECT_TRUE(gfAreCBsAligned(b1.get(), b2.get()));

  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_TRUE(table.Dispatch("Align|CLRALIGN"));
  EXPECT_TRUE(gfAreCBsAligned(b1.get(), b2.get()));  // refused
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(table.Dispatch("Align|CLRALIGN"));
  EXPECT_EQ(messages->Last().text, "This will clear the alignment of " +
                                       gfGetCircuitBoardCaption(b1.get(), false) + " and " +
                                       gfGetCircuitBoardCaption(b2.get(), false) + "! Continue?");
  EXPECT_FALSE(gfAreCBsAligned(b1.get(), b2.get()));
  EXPECT_EQ(rev->ParameterCount(), 1);  // the slot stays, empty
  EXPECT_EQ(rev->Parameters(1), "");
  gsSetCBsAligned(b1.get(), b2.get());
  EXPECT_EQ(main->ParameterCount(), before + 2);  // appended, not put in an empty slot

  // A removed board's legacy records go.
  main->SetParameters(main->ParameterCount() + 1, "x|align|b1|y");
  gsClearCBAlignParams(b1.get());
  EXPECT_EQ(main->Parameters(main->ParameterCount()), "");

  // The guard.
  messages->ClearShown();
  EXPECT_TRUE(gfAreSameCBs(b1.get(), b1.get()));
  EXPECT_EQ(messages->Last().text, "Circuit Boards 1 and 2 are the same!");
  auto other = AddBoard(main, "B9");
  EXPECT_TRUE(gfAreSameCBs(b1.get(), other.get()));
  EXPECT_EQ(messages->Last().text, "Revisions 1 and 2 are the same!");
  EXPECT_FALSE(gfAreSameCBs(b1.get(), b2.get()));
  EXPECT_FALSE(gfAreSameCBs(nullptr, b2.get()));
  EXPECT_EQ(messages->Shown().size(), 2u);
}

TEST_F(Alignment, MarkersMoveTheRevisionBoardOntoBoardOneAndCompare) {
  auto& v1 = *revisionWindow->view1;
  auto& v2 = *revisionWindow->view2;
  auto u1 = [](const std::shared_ptr<qsb::CircuitBoard>& b) { return b->Parts()->LookUp("U1"); };
  // Split view: marker 1 of each view.
  Mark(v1, qsb::qviWhichMarker::qvMarker1, 1, 1);
  Mark(v2, qsb::qviWhichMarker::qvMarker1, 1.5f, 0.75f);
  EXPECT_TRUE(table.Dispatch("Align|MACB"));
  EXPECT_FLOAT_EQ(u1(b2)->XCenter(), 0.5f);
  EXPECT_FLOAT_EQ(u1(b2)->YCenter(), 1.25f);
  EXPECT_FLOAT_EQ(u1(b1)->XCenter(), 1);  // board 1 stays
  EXPECT_TRUE(gfAreCBsAligned(b1.get(), b2.get()));
  EXPECT_TRUE(gCompareState().CBsAligned);
  EXPECT_TRUE(gCompareState().CompareRunDone);
  EXPECT_EQ(gCompareState().CompareCB2.lock(), b2);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  auto p1 = gfGetMyCB(b1.get())->GetMyPartFromPartName("U1");
  ASSERT_NE(p1, nullptr);
  EXPECT_NE(p1->MatchName(), nullptr);  // compared

  // Single view: markers 1 and 2 of the active view; already aligned, so asked first.
  const int32_t records = main->ParameterCount();
  Mark(v1, qsb::qviWhichMarker::qvMarker1, 2, 2);
  Mark(v1, qsb::qviWhichMarker::qvMarker2, 2.25f, 2);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_TRUE(table.Dispatch("Align|MACB2"));
  EXPECT_FLOAT_EQ(u1(b2)->XCenter(), 0.5f);  // refused: nothing moved
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(table.Dispatch("Align|MACB2"));
  EXPECT_EQ(messages->Last().text, "The Circuit Boards are already aligned. Continue?");
  EXPECT_FLOAT_EQ(u1(b2)->XCenter(), 0.25f);
  EXPECT_EQ(main->ParameterCount(), records);  // still one record

  // A missing marker ends the command.
  revisionWindow->view2 = qsb::Quorvex::Create();
  revisionWindow->view2->SetCurrentCircuitBoard(b2);
  EXPECT_TRUE(table.Dispatch("Align|MACB"));
  EXPECT_EQ(messages->Last().text, "Marker not set!");
  EXPECT_FLOAT_EQ(u1(b2)->XCenter(), 0.25f);
}

TEST_F(Alignment, BoardOneMovesWhenNeitherIsARevisionAndTheInitialPair) {
  auto other = Products().Add("Panel", "PANEL");
  gfAddProductFixture(other);
  auto b3 = AddBoard(other, "B3");
  Mark(*revisionWindow->view1, qsb::qviWhichMarker::qvMarker1, 1, 1);
  Mark(*revisionWindow->view2, qsb::qviWhichMarker::qvMarker1, 1.5f, 1);
  revisionWindow->view2->SetCurrentCircuitBoard(b3);
  EXPECT_TRUE(table.Dispatch("Align|MACB"));
  EXPECT_FLOAT_EQ(b1->Parts()->LookUp("U1")->XCenter(), 1.5f);
  EXPECT_FLOAT_EQ(b3->Parts()->LookUp("U1")->XCenter(), 1);

  std::shared_ptr<qsb::Product> p1, p2;
  std::shared_ptr<qsb::CircuitBoard> c1, c2;
  CurrentSession().SetCurrentBoard(b1);
  EXPECT_FALSE(gsGetInitialCompareCBs(revisionWindow->view1.get(), p1, p2, c1, c2));  // a fixture board
  CurrentSession().SetCurrentBoard(b2);
  ASSERT_TRUE(gsGetInitialCompareCBs(revisionWindow->view1.get(), p1, p2, c1, c2));
  EXPECT_EQ(p1, main);
  EXPECT_EQ(p2, rev);
  EXPECT_EQ(c1, b1);
  EXPECT_EQ(c2, b2);
}

// ---- The compare run and the automatic alignment ----

class CompareRun : public Alignment {
 protected:
  void SetUp() override {
    Alignment::SetUp();
    engine.seed(7);
    CompareRandomSource() = [this] { return std::uniform_real_distribution<double>(0, 1)(engine); };
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    CompareRandomSource() = [] { return 0.5; };
    Alignment::TearDown();
  }
  // Parts P1..Pn at scattered places on the board, each shifted by (dx, dy), one pin each on net
  // "N<i mod 3>".
  static void Scatter(qsb::CircuitBoard& board, int n, float dx, float dy) {
    for (int i = 1; i <= n; ++i) {
      const float x = static_cast<float>((i * 37) % 23) * 0.25f + dx,
                  y = static_cast<float>((i * 11) % 7) * 0.5f + dy;
      auto part = board.Parts()->Add("P" + std::to_string(i), qsb::qviSides::qvTop, x, y, 0.1f, 0.1f);
      auto net = board.Nets()->LookUp("N" + std::to_string(i % 3));
      if (!net) net = board.Nets()->Add("N" + std::to_string(i % 3));
      part->PinAdd1("1", x, y, qsb::qviSides::qvTop, net->ID(), {}, {});
    }
    board.Nets()->psCountNetPins();
  }
  std::mt19937 engine;
};

TEST_F(CompareRun, OffsetsOfSampledPartsAlign) {
  Scatter(*b1, 20, 0, 0);
  Scatter(*b2, 20, -1.25f, 0.5f);
  float ox = 0, oy = 0;
  ASSERT_TRUE(gfFindAlignOffset(b1.get(), b2.get(), ox, oy));
  EXPECT_NEAR(ox, 1.25f, 1e-5);
  EXPECT_NEAR(oy, -0.5f, 1e-5);

  // Draws that pick parts whose offsets disagree: a sixth misfit fails before five agree.
  auto disagreeing = Products().Add("D", "RVK7");
  auto b3 = disagreeing->CircuitBoards().Add("D", "B3");
  for (int i = 1; i <= 20; ++i) {
    const float x = static_cast<float>(i) * 0.3f + static_cast<float>(i % 4) * 0.01f;
    b3->Parts()->Add("P" + std::to_string(i), qsb::qviSides::qvTop, x, 1, 0.1f, 0.1f);
  }
  EXPECT_FALSE(gfFindAlignOffset(b1.get(), b3.get(), ox, oy));
  // A script of draws: board 1's parts 2..13 (P1..P12; part 1 is U1) each with an offset of its
  // own, so every second sample is a misfit; then agreeing draws that would come too late.
  std::vector<double> script;
  for (int r : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 8, 8, 8, 8, 8}) script.push_back(r / 20.0);
  size_t next = 0;
  CompareRandomSource() = [&] { return next < script.size() ? script[next++] : 0.0; };
  auto b4 = disagreeing->CircuitBoards().Add("E", "B4");
  for (int i = 1; i <= 20; ++i) {
    auto p = b1->Parts()->LookUp("P" + std::to_string(i));
    b4->Parts()->Add(p->Name(), qsb::qviSides::qvTop, p->XCenter() + 0.01f * static_cast<float>(i),
                     p->YCenter(), 0.1f, 0.1f);
  }
  EXPECT_FALSE(gfFindAlignOffset(b1.get(), b4.get(), ox, oy));  // every draw a new offset
  EXPECT_EQ(next, 12u);                                         // the sixth misfit ended the search
  // No parts on board 2: no draws, never aligned.
  auto empty = disagreeing->CircuitBoards().Add("F", "B5");
  EXPECT_FALSE(gfFindAlignOffset(b1.get(), empty.get(), ox, oy));
  EXPECT_FALSE(gfFindAlignOffset(b1.get(), b1.get(), ox, oy));
}

// The same board from two formats: each part's place rounded apart by up to two ten-thousandths
// of an inch. The offsets still agree; the found offset is one sample's.
TEST_F(CompareRun, OffsetsOfTheSameBoardFromTwoFormatsAlign) {
  Scatter(*b1, 20, 0, 0);
  for (int i = 1; i <= 20; ++i) {
    auto p = b1->Parts()->LookUp("P" + std::to_string(i));
    const float wobble = static_cast<float>(i % 5 - 2) * 0.0001f;
    b2->Parts()->Add(p->Name(), qsb::qviSides::qvTop, p->XCenter() - 1.25f + wobble, p->YCenter() + 0.5f - wobble,
                     0.1f, 0.1f);
  }
  float ox = 0, oy = 0;
  ASSERT_TRUE(gfFindAlignOffset(b1.get(), b2.get(), ox, oy));
  EXPECT_NEAR(ox, 1.25f, 0.00025);
  EXPECT_NEAR(oy, -0.5f, 0.00025);
}

TEST_F(CompareRun, QuarterTurnsAndMovesOfTheRevisionBoard) {
  Scatter(*b1, 20, 0, 0);
  for (int turns = 0; turns <= 3; ++turns) {
    auto board = rev->CircuitBoards().Add("T", "T" + std::to_string(turns));
    Scatter(*board, 20, 0.5f, 0.25f);
    for (int t = 0; t < turns; ++t)
      board->Rotate(qsb::qviRotateDirection::qvDCCLKW, qsb::qviAxes::qvZAxis, 0, 0);
    const int32_t records = main->ParameterCount();
    ASSERT_TRUE(gfAutoAlignCBs(b1, board, true)) << turns;
    EXPECT_TRUE(gCompareState().CBsAligned);
    auto p7 = board->Parts()->LookUp("P7");
    EXPECT_NEAR(p7->XCenter(), b1->Parts()->LookUp("P7")->XCenter(), 1e-4) << turns;
    EXPECT_NEAR(p7->YCenter(), b1->Parts()->LookUp("P7")->YCenter(), 1e-4) << turns;
    EXPECT_EQ(main->ParameterCount(), records + 1);
    EXPECT_TRUE(gfAreCBsAligned(b1.get(), board.get()));
  }
  // Parts of other names never align: after four turns the board lies as before.
  auto strange = rev->CircuitBoards().Add("X", "X1");
  strange->Parts()->Add("Z1", qsb::qviSides::qvTop, 2, 1, 0.1f, 0.1f);
  strange->Parts()->Add("Z2", qsb::qviSides::qvTop, 3, 0.5f, 0.1f, 0.1f);
  EXPECT_FALSE(gfAutoAlignCBs(b1, strange, true));
  EXPECT_FALSE(gCompareState().CBsAligned);
  EXPECT_NEAR(strange->Parts()->LookUp("Z1")->XCenter(), 2, 1e-4);
  EXPECT_NEAR(strange->Parts()->LookUp("Z2")->YCenter(), 0.5f, 1e-4);
  // Lying as board 1 does: aligned, nothing moved, nothing recorded.
  auto same = rev->CircuitBoards().Add("S", "S1");
  Scatter(*same, 20, 0, 0);
  const int32_t records = main->ParameterCount();
  EXPECT_TRUE(gfAutoAlignCBs(b1, same, false));
  EXPECT_EQ(main->ParameterCount(), records);
  EXPECT_FALSE(gfAreCBsAligned(b1.get(), same.get()));
}

// The align command run while the main product is current: a revision board brought onto board 1
// (moved by an offset, or turned back a quarter turn and moved) carries its own revision's plate
// items with it; the main fixture's items at the same place stay where they are.
TEST_F(CompareRun, AligningARevisionBoardCarriesTheRevisionsPlateItemsNotTheCurrentProducts) {
  Scatter(*b1, 20, 0, 0);
  auto mainPlate = main->Plates().Item(std::string_view("ProbePlate"));
  ASSERT_TRUE(mainPlate);
  const struct {
    const char* key;
    int quarterTurns;
  } cases[] = {{"R1", 0}, {"R2", 1}};
  for (const auto& c : cases) {
    // A revision of its own for each case (its plates copied from the main product's).
    messages->QueueText(std::string("Rev ") + c.key);
    auto revision = gfAddRevision();
    ASSERT_NE(revision, nullptr);
    auto revPlate = revision->Plates().Item(std::string_view("ProbePlate"));
    ASSERT_TRUE(revPlate);
    ASSERT_NE(revPlate, mainPlate);
    auto board = AddBoard(revision, c.key);
    Scatter(*board, 20, 0, 0);
    // An outline about its parts, so that the plate items inside it lie on the board.
    board->Outline()->psSetShapeType(static_cast<int32_t>(qsb::qviClosedShapeType::qvCSPolygon));
    qsb::test::AddRectangle(*board->Outline()->pfGetPolyGon(), -0.1f, -0.1f, 5.6f, 3.1f);
    board->Move(0.5f, 0.25f);  // the board model's move alone: the plates know nothing of it
    for (int t = 0; t < c.quarterTurns; ++t)
      board->Rotate(qsb::qviRotateDirection::qvDCCLKW, qsb::qviAxes::qvZAxis, 0, 0);
    // A drill of each fixture at P7's centre on the revision board as it lies now.
    auto p7 = board->Parts()->LookUp("P7");
    const float x = p7->XCenter(), y = p7->YCenter();
    auto drill = [](const std::shared_ptr<qsb::Plate>& plate) {
      return gfGetOrAddPlateObject(plate.get(), "MNDK|", "MNDK|");
    };
    const int32_t mainDrill = drill(mainPlate)->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, x, y, 0, 0, 0.05f);
    const int32_t revDrill = drill(revPlate)->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, x, y, 0, 0, 0.05f);

    gsSetCurrentProduct(main);
    revisionWindow->view2->SetCurrentCircuitBoard(board);
    EXPECT_TRUE(table.Dispatch("Align|AACB"));
    ASSERT_TRUE(gCompareState().CBsAligned) << c.key;
    EXPECT_EQ(CurrentSession().CurrentProduct(), main) << c.key;
    // The board lies on board 1 again, and the revision's drill sits on P7 with it.
    EXPECT_NEAR(p7->XCenter(), b1->Parts()->LookUp("P7")->XCenter(), 1e-4) << c.key;
    EXPECT_NEAR(p7->YCenter(), b1->Parts()->LookUp("P7")->YCenter(), 1e-4) << c.key;
    EXPECT_NEAR(drill(revPlate)->XStart(revDrill), p7->XCenter(), 1e-4) << c.key;
    EXPECT_NEAR(drill(revPlate)->YStart(revDrill), p7->YCenter(), 1e-4) << c.key;
    EXPECT_FLOAT_EQ(drill(mainPlate)->XStart(mainDrill), x) << c.key;
    EXPECT_FLOAT_EQ(drill(mainPlate)->YStart(mainDrill), y) << c.key;
  }
}

TEST_F(CompareRun, AnOffsetBetweenTwoNonRevisionsMovesNothingAndAlignsNothing) {
  auto other = Products().Add("Panel", "PANEL");
  gfAddProductFixture(other);
  auto b3 = AddBoard(other, "B3");
  Scatter(*b1, 20, 0, 0);
  Scatter(*b3, 20, 0.5f, 0);
  // An earlier completed run of the fixture board against the revision.
  gsAlignCompareBoards(b1, b2, false, true);
  ASSERT_TRUE(gCompareState().CompareRunDone);
  const float before = b3->Parts()->LookUp("P3")->XCenter();
  messages->ClearShown();
  gsAlignCompareBoards(b1, b3, false, false);
  EXPECT_FALSE(gCompareState().CBsAligned);
  EXPECT_FLOAT_EQ(b3->Parts()->LookUp("P3")->XCenter(), before);
  EXPECT_FALSE(gfAreCBsAligned(b1.get(), b3.get()));
  EXPECT_EQ(messages->Last().text, "Could not align " + gfGetCircuitBoardCaption(b3.get(), false) + " to " +
                                       gfGetCircuitBoardCaption(b1.get(), false) +
                                       "!  Rotate or move Compare 2 until it is aligned.");
  // The earlier run stays.
  EXPECT_TRUE(gCompareState().CompareRunDone);
  EXPECT_EQ(gCompareState().CompareCB2.lock(), b2);
}

TEST_F(CompareRun, EscDuringTheNetStepDiscardsTheRun) {
  Scatter(*b1, 6, 0, 0);
  Scatter(*b2, 6, 0, 0);
  for (auto* b : {b1.get(), b2.get()}) gfGetMyCB(b)->GetAllCBValues(true);
  auto record1 = gfGetMyCB(b1.get());
  // The part step checks after every part record of both boards.
  const int64_t partCalls = record1->Parts().Count() + gfGetMyCB(b2.get())->Parts().Count();
  // Esc after the first net of board 1, answered No: the run goes on.
  messages->QueueAnswer(platform::MsgBoxResult::No);
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(
      partCalls + 1, [] { Program().window.lastKeyCode = 27; }));
  gCompareState().CBsAligned = true;
  gsRunCompareAnalysis(b1, b2);
  EXPECT_TRUE(gCompareState().CompareRunDone);
  EXPECT_NE(record1->GetMyPartFromPartName("P1")->MatchName(), nullptr);
  // Answered Yes: nothing compared, the run not done.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(
      partCalls + 2, [] { Program().window.lastKeyCode = 27; }));
  gsRunCompareAnalysis(b1, b2);
  EXPECT_EQ(messages->Last().text, "Stop the Compare Analysis?");
  EXPECT_FALSE(gCompareState().CompareRunDone);
  EXPECT_EQ(record1->GetMyPartFromPartName("P1")->MatchName(), nullptr);
  for (const auto& net : *record1->colNets()) EXPECT_EQ(net->MatchingNet.lock(), nullptr) << net->Name;
}

// The probe records of an aligned run turn the rules' shortfall reporting on for the rest of the
// program's run, a cleared compare too; an unaligned run builds no records and leaves it off.
TEST_F(CompareRun, AnAlignedRunTurnsOnShortfallReporting) {
  Scatter(*b1, 6, 0, 0);
  Scatter(*b2, 6, 0, 0);
  ASSERT_FALSE(ProbeLib().ReportViolationAmount);
  gCompareState().CBsAligned = false;
  gsRunCompareAnalysis(b1, b2);
  ASSERT_TRUE(gCompareState().CompareRunDone);
  EXPECT_FALSE(ProbeLib().ReportViolationAmount);
  gCompareState().CBsAligned = true;
  gsRunCompareAnalysis(b1, b2);
  ASSERT_TRUE(gCompareState().CompareRunDone);
  EXPECT_TRUE(ProbeLib().ReportViolationAmount);
  gsClearCompareResults();
  EXPECT_TRUE(ProbeLib().ReportViolationAmount);
}

TEST_F(CompareRun, ProbeRecordsTellWhatLiesUnderEachProbeOnBothBoards) {
  struct PadSpec {
    int side;
    float x, y;
  };
  auto layout = [](qsb::CircuitBoard& board, const std::vector<PadSpec>& pads) {
    auto top = board.Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    auto bottom = board.Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    const int32_t round = board.pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    const int32_t net = board.Nets()->LookUp("N1")->ID();
    for (const PadSpec& p : pads)
      (p.side == 1 ? top : bottom)->pfAddPad(p.x, p.y, round, net, 0, 0, 0, "", "", 0, 0);
  };
  layout(*b1, {{1, 3, 3}, {1, 5, 3}, {2, 7, 3}});
  layout(*b2, {{1, 3, 3}, {1, 5.004f, 3}});  // the second pad shifted, the bottom one gone
  const int32_t n1 = b1->Nets()->LookUp("N1")->ID();
  auto set1 = gfGetFixture(b1.get(), "MFK|");
  ASSERT_NE(set1, nullptr);
  set1->TPAddWithNet(10, "A", 3, 3, qsb::qviSides::qvTop, 0.05f, n1);
  set1->TPAddWithNet(11, "B", 5, 3, qsb::qviSides::qvTop, 0.05f, n1);
  set1->TPAddWithNet(12, "C", 7, 3, qsb::qviSides::qvBottom, 0.05f, n1);
  auto set2 = gfGetFixture(b2.get(), "MFK|");
  ASSERT_NE(set2, nullptr);
  set2->TPAddWithNet(20, "A2", 3, 3, qsb::qviSides::qvTop, 0.05f, b2->Nets()->LookUp("N1")->ID());
  main->DrawingObjects().Add("PPNS|")->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 7.05f, 3, 7.05f, 3,
                                                  0.02f);
  for (auto* b : {b1.get(), b2.get()}) gfGetMyCB(b)->GetAllCBValues(true);

  gCompareState().CBsAligned = false;  // unaligned: no records
  gsRunCompareAnalysis(b1, b2);
  EXPECT_EQ(gfGetMyCB(b1.get())->CompareProbes()->Count(), 0);

  gCompareState().CBsAligned = true;
  gsRunCompareAnalysis(b1, b2);
  ASSERT_TRUE(gCompareState().CompareRunDone);
  auto records = gfGetMyCB(b1.get())->CompareProbes();
  ASSERT_EQ(records->Count(), 3);
  auto byName = [&](const std::string& name) {
    for (const auto& r : *records)
      if (r->Name == name) return r;
    return std::shared_ptr<clsProbe>();
  };
  const auto a = byName("A"), b = byName("B"), c = byName("C");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->PadMatchType(), 1);
  EXPECT_FLOAT_EQ(a->PadSize(2), 0.05f);
  EXPECT_NE(a->Net(2), nullptr);
  EXPECT_EQ(b->PadMatchType(), 7);
  EXPECT_FLOAT_EQ(b->PadX(2), 5.004f);
  EXPECT_EQ(c->PadMatchType(), 3);
  EXPECT_EQ(c->Net(2), nullptr);
  EXPECT_NEAR(c->PPinSep, 0.05f, 1e-5);  // a bottom probe near a personality pin
  EXPECT_EQ(a->PPinSep, 0);
  // Paired by place both ways; the net's compare list holds the board's records.
  auto other = gfGetMyCB(b2.get())->CompareProbes()->Item(std::string("P") + std::to_string(set2->TPID(1)));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(a->MatchProbe(), other);
  EXPECT_EQ(other->MatchProbe(), a);
  EXPECT_EQ(b->MatchProbe(), nullptr);
  EXPECT_EQ(gfGetMyCB(b1.get())->GetNetFromNetID(n1)->CompareProbeCount(0), 3);
}

TEST_F(CompareRun, CompareLayersPairPadsAndMergeBeadsOntoTraces) {
  auto addLayer = [](qsb::CircuitBoard& board) {
    board.Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    return board.Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  };
  auto top1 = addLayer(*b1), top2 = addLayer(*b2);
  const int32_t round1 = b1->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  const int32_t round2 = b2->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  const int32_t net1 = b1->Nets()->LookUp("N1")->ID(), net2 = b2->Nets()->LookUp("N1")->ID();
  auto pad = [](qsb::Layer& layer, float x, int32_t shape, int32_t net, qsb::qviPadType type) {
    const char* label = type == qsb::qviPadType::qvPTBead  ? "Bead"
                        : type == qsb::qviPadType::qvPTVia ? "Via"
                                                           : "Pad";
    return layer.pfAddPad(x, 3, shape, net, 0, 0, 0, label, "", static_cast<int32_t>(type), 0);
  };
  using T = qsb::qviPadType;
  pad(*top1, 3, round1, net1, T::qvPTPad);    // same on both
  pad(*top1, 5, round1, net1, T::qvPTPad);    // shifted on board 2
  pad(*top1, 7, round1, net1, T::qvPTPad);    // missing on board 2
  pad(*top1, 9, round1, net1, T::qvPTPad);    // a via on board 2
  pad(*top1, 12, round1, net1, T::qvPTBead);  // beads over a trace of board 2 ...
  pad(*top1, 14, round1, net1, T::qvPTBead);
  pad(*top1, 16, round1, net1, T::qvPTBead);  // ... this one with a pad under it
  pad(*top2, 3, round2, net2, T::qvPTPad);
  pad(*top2, 5.004f, round2, net2, T::qvPTPad);
  pad(*top2, 9, round2, net2, T::qvPTVia);
  pad(*top2, 16, round2, net2, T::qvPTPad);
  top2->AddTrace(11, 3.0005f, 17, 3.0005f, 0.008f, net2);
  for (auto* b : {b1.get(), b2.get()}) gfGetMyCB(b)->GetAllCBValues(true);
  gCompareState().CBsAligned = true;
  gsRunCompareAnalysis(b1, b2);
  auto layer = gfGetMyCB(b1.get())->TopCompareLayer;
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(gfGetMyCB(b1.get())->BottomCompareLayer, nullptr);
  EXPECT_EQ(layer->Side(), 1);
  auto listed = [&](int32_t test) {
    layer->psFilterLayerPads(test, 0, 0);
    std::string text;
    for (const auto& e : layer->ReportList()) text += (text.empty() ? "" : " ") + e;
    return text;
  };
  EXPECT_EQ(listed(3), "3|0 5|0 6|0");  // missing pads: the beads without a pad are pads too
  EXPECT_EQ(layer->ReportCount, 3);
  EXPECT_EQ(listed(7), "2|2");
  EXPECT_EQ(listed(9), "4|3 7|4");
  EXPECT_EQ(listed(8), "");

  auto beads = [&](int32_t test) {
    layer->psFilterLayerRecords(test);
    return layer->ReportCount;
  };
  ASSERT_EQ(layer->Beads().size(), 3u);
  EXPECT_EQ(beads(0), 3);
  EXPECT_EQ(beads(2), 2);  // no pad of board 2 at the bead
  EXPECT_EQ(beads(4), 0);  // every bead has a trace under it
  EXPECT_EQ(beads(5), 0);  // 0.0005 off the trace is no shift
  EXPECT_NEAR(layer->Beads()[0].YIntercept, 3.0005f, 1e-5);

  // The entry of a missing pad as texts, report lines and a find.
  layer->psFilterLayerPads(3, 0, 0);
  const auto texts = layer->PadEntryTexts(0, 0, 0);
  EXPECT_EQ(texts[0], std::make_pair(std::string("1"), std::string("2")));
  EXPECT_EQ(texts[1].second, "Missing");
  EXPECT_EQ(texts[3].first, "7");
  EXPECT_EQ(texts[5].first, "N1");
  std::string line1, line2;
  const std::vector<bool> shown{false, true, true, true, true, true};
  const std::vector<int16_t> widths{3, 3, 26, 10, 10, 10};
  clsLayer::gsEntryLines(texts, shown, widths, ",", line1, line2);
  EXPECT_EQ(line1, "1," + texts[1].first + "," + texts[2].first + ",7,3,N1");
  EXPECT_EQ(line2, "2,Missing,,,,");
  clsLayer::gsEntryLines(texts, shown, widths, "|", line1, line2);
  EXPECT_EQ(line2.substr(0, 10), "2  Missing");
  EXPECT_TRUE(clsLayer::gfEntryHasText(texts, shown, "1", false));
  EXPECT_FALSE(clsLayer::gfEntryHasText(texts, {false, false, false, false, false, false}, "Missing", false));
  float x = 0, y = 0;
  ASSERT_TRUE(layer->GetPadLocation(0, x, y));
  EXPECT_FLOAT_EQ(x, 7);

  // The report list's pad and bead entries of the catalogue, with their counts.
  gsInitCompareReportGroups();
  const auto& standard = CompareReportGroups()[1];
  platform::ListView reports;
  gsListPadReportKinds(reports, true, *gfGetMyCB(b1.get()), standard.Sections[3].PadKinds, 0, 0);
  gsListBeadReportKinds(reports, false, *gfGetMyCB(b1.get()), standard.Sections[4].BeadKinds);
  std::string counts;
  for (const auto& item : reports.Items()) counts += item.Column(1);
  EXPECT_EQ(counts,
            "301020"
            "30200000");  // six pad kinds, then eight bead kinds
  EXPECT_EQ(reports.At(0).text, "Missing Pads, Top");
  EXPECT_EQ(reports.At(0).key, "1|3|0");
  EXPECT_EQ(reports.At(0).tag, "CRLK|");

  // The merge: the two beads without a pad, the second add failing part-way.
  struct Beads : BeadMergeCalls {
    bool SetBeadRules(float, float, int32_t, float, float&, float&, float&, float&) override { return true; }
    bool AddBeadToTrace(qsb::Layer&, float x, float, float width, int32_t, float, float, float,
                        float) override {
      if (++calls == failAt) throw std::runtime_error("bead");
      added.push_back(x);
      EXPECT_FLOAT_EQ(width, 0.008f);
      return true;
    }
    int calls = 0, failAt = 0;
    std::vector<float> added;
  } merge;
  EXPECT_EQ(layer->MergeBeads(merge), 2);
  EXPECT_EQ(merge.added, (std::vector<float>{12, 14}));
  Beads failing;
  failing.failAt = 2;
  EXPECT_EQ(layer->MergeBeads(failing), 1);  // the bead added before the failure counts
}

TEST_F(CompareRun, BeadMergeAddsOnlyBeadsWithoutAPadOnTheirTraceAndTheLayersAreRebuilt) {
  auto addLayer = [](qsb::CircuitBoard& board) {
    board.Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    return board.Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  };
  auto top1 = addLayer(*b1), top2 = addLayer(*b2);
  const int32_t round1 = b1->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  const int32_t round2 = b2->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  const int32_t net1 = b1->Nets()->LookUp("N1")->ID(), net2 = b2->Nets()->LookUp("N1")->ID();
  const auto bead = static_cast<int32_t>(qsb::qviPadType::qvPTBead);
  for (float x : {12.0f, 19.0f, 22.0f, 25.0f})
    top1->pfAddPad(x, x == 19 ? 5 : 3, round1, net1, 0, 0, 0, "Bead", "", bead, 0);
  top2->AddTrace(11, 3.0005f, 13, 3.0005f, 0.008f, net2);  // 0.0005 under the bead at 12: merged
  top2->AddTrace(18, 5.0012f, 20, 5.0012f, 0.008f, net2);  // 0.0012 away from the bead at 19: not
  top2->AddTrace(21, 3, 23, 3, 0.008f, net2);              // the bead at 22 has a pad there: not
  top2->pfAddPad(22, 3, round2, net2, 0, 0, 0, "Pad", "", static_cast<int32_t>(qsb::qviPadType::qvPTPad), 0);
  for (auto* b : {b1.get(), b2.get()}) gfGetMyCB(b)->GetAllCBValues(true);  // the bead at 25 has no trace
  gCompareState().CBsAligned = true;
  gsRunCompareAnalysis(b1, b2);
  auto record1 = gfGetMyCB(b1.get()), record2 = gfGetMyCB(b2.get());
  const auto before = record1->TopCompareLayer;
  ASSERT_NE(before, nullptr);
  before->psFilterLayerRecords(2);  // "Missing Beads"
  EXPECT_EQ(before->ReportCount, 3);

  // The bead design stands in for the bead rules and puts the bead on the trace as a pad.
  struct Beads : BeadMergeCalls {
    bool SetBeadRules(float x, float /*y*/, int32_t side, float width, float&, float&, float&,
                      float&) override {
      asked.push_back(x);
      EXPECT_EQ(side, 1);
      EXPECT_FLOAT_EQ(width, 0.008f);
      return refuse != x;
    }
    bool AddBeadToTrace(qsb::Layer& layer, float x, float y, float, int32_t net, float, float, float,
                        float) override {
      layer.pfAddPad(x, y, shape, net, 0, 0, 0, "Bead", "", static_cast<int32_t>(qsb::qviPadType::qvPTBead),
                     0);
      return true;
    }
    int32_t shape = 0;
    float refuse = -1;
    std::vector<float> asked;
  } refusing, merging;
  refusing.refuse = 12;  // refused by the rules: nothing added
  EXPECT_EQ(before->MergeBeads(refusing), 0);
  EXPECT_EQ(refusing.asked, std::vector<float>{12});
  merging.shape = round2;
  EXPECT_EQ(before->MergeBeads(merging), 1);
  EXPECT_EQ(merging.asked, std::vector<float>{12});
  gsFindPadsOnCompareLayers(record1.get(), record2.get(), 0, 0);
  const auto after = record1->TopCompareLayer;
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  ASSERT_NE(record1->BottomCompareLayer, nullptr);
  after->psFilterLayerRecords(2);
  EXPECT_EQ(after->ReportCount, 2);  // the merged bead is matched as a pad now
  ASSERT_EQ(after->Beads().size(), 4u);
  EXPECT_GT(after->Beads()[0].ToPad, 0);
  EXPECT_EQ(after->MergeBeads(merging), 0);  // nothing left to merge

  // The report list's bead items, listed while board 1 had its bottom layer only (so the items
  // stand at other positions than their kinds), count again from the rebuilt layer on their own
  // items.
  gsInitCompareReportGroups();
  const auto& kinds = CompareReportGroups()[1].Sections[4].BeadKinds;
  std::string missingBottom;
  for (const PadReportKind& kind : kinds)
    if (kind.Side == 2 && kind.LayerTest == 2) missingBottom = kind.ListKey;
  ASSERT_FALSE(missingBottom.empty());
  record1->TopCompareLayer.reset();
  record1->BottomCompareLayer = before;
  platform::ListView reports;
  gsListBeadReportKinds(reports, true, *record1, kinds);
  ASSERT_LT(reports.Count(), kinds.size());
  ASSERT_NE(reports.Find(missingBottom), nullptr);
  EXPECT_EQ(reports.Find(missingBottom)->Column(1), "3");
  record1->BottomCompareLayer = after;
  gsListMergeBeads(reports, *record1, kinds);
  EXPECT_EQ(reports.Find(missingBottom)->Column(1), "2");
}

TEST_F(RevisionCompare, ReportDescriptionsFillInTheirLimitsAndSelections) {
  gMinPadShift() = 0;
  gMinPadSize() = 0.024f;
  const std::string moved = gfLoadResText(7119);
  EXPECT_EQ(gfBuildCompareReportDesc(0, "x", moved),
            "Probes that contact a pad that has moved on board 2 by at least 0.003 In. The connection may be "
            "unreliable.");
  EXPECT_EQ(gfBuildCompareReportDesc(0, "x", "Probes on Undersized pads"),
            "Probes on smaller than 0.024 In pads");
  EXPECT_EQ(gfBuildCompareReportDesc(0, "x", "undersized, MOVED ON BOARD 2"),
            "undersized, moved on board 2 by at least 0.003 In");  // only the move limit
  EXPECT_EQ(gfBuildCompareReportDesc(1, "x", gfLoadResText(7108)), gfLoadResText(7108));  // parts unchanged
  EXPECT_EQ(gfBuildCompareReportDesc(2, "x", "Nets."), "Nets.  Includes Connected and NoConnect Nets.");
  // The access pad rules in force: the default table's included types.
  EXPECT_EQ(gfBuildCompareReportDesc(3, "Missing Pads, Top", "ignored"),
            gDFTPads() ? "Missing Pads, Top, Types Included: Pad, Via, TH Leg, Blind Via, Bead, Bead Via, Bead Pad"
                       : "Missing Pads, Top, Types Included: ");
  EXPECT_EQ(gfBuildCompareReportDesc(5, "Renamed Nets", "d"), "Renamed Nets");
  EXPECT_EQ(gfBuildCompareReportDesc(6, "Pressure Rods Hitting Parts", "d"), "Pressure Rods Hitting Parts");
  EXPECT_EQ(gfGetNetConnectText(3), "Includes No Connect Nets Only.");
  EXPECT_EQ(gfGetNetConnectText(1), "");
  platform::ListView list;
  list.SetWidth(1000);
  gsInitCompareReportColumns(list);
  ASSERT_EQ(list.Columns().size(), 2u);
  EXPECT_EQ(list.Columns()[1].caption, "Cnt");
  EXPECT_EQ(list.Columns()[0].width, 700);
}

// ---- Compare lists ----

class CompareLists : public Alignment {
 protected:
  void SetUp() override {
    Alignment::SetUp();
    // Fresh boards of two-pin parts on nets "A<name>" and "B<name>"; board 2 changes some of them.
    b1 = main->CircuitBoards().Add("L", "L1");
    b2 = rev->CircuitBoards().Add("L", "L2");
    Part(*b1, "R1", 1, "10K", "", {"AR1", "BR1"});
    Part(*b2, "R1", 1, "12K", "", {"AR1", "AR1"});  // value changed, pin 2 on another net
    Part(*b1, "Q1", 9, "", "", {"BR1"});            // BR1 is a connected net
    Part(*b2, "Q1", 9, "", "", {"BR1"});
    Part(*b1, "R2", 2, "", "", {"AR2", "BR2"});
    Part(*b2, "R2", 2.0021f, "", "", {"AR2", "BR2"});  // moved
    Part(*b1, "C5", 3, "", "", {"AC5", "BC5"});
    Part(*b2, "C7", 3, "", "", {"AC7", "BC7"});  // renamed in place
    Part(*b1, "U9", 4, "", "", {"AU9", "BU9"});  // deleted
    Part(*b2, "N5", 6, "", "", {"AN5", "BN5"});  // added
    Part(*b1, "P1", 5, "", "SOT23", {"AP1", "BP1"});
    Part(*b2, "P1", 5, "", "sot23", {"AP1", "BP1_NEW"});  // package case only; a net renamed
    Part(*b1, "Q2", 8, "", "", {"BP1"});
    Part(*b2, "Q2", 8, "", "", {"BP1_NEW"});
    Part(*b1, "P2", 7, "", "SOT23", {"AP2", "BP2"});
    Part(*b2, "P2", 7, "", "SOIC", {"AP2", "BP2"});  // package changed
    for (const auto& [product, board] : {std::pair{main, b1}, std::pair{rev, b2}}) {
      board->Nets()->psCountNetPins();
      auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add(board->Key());
      record->InitializeCB(board, "Fixture");
      record->GetAllCBValues(true);
    }
    revisionWindow->view1->SetCurrentCircuitBoard(b1);
    revisionWindow->view2->SetCurrentCircuitBoard(b2);
    gCompareState().CBsAligned = true;
    gsAlignCompareBoards(b1, b2, false, true);
    ASSERT_TRUE(gCompareState().CompareRunDone);
    gsInitCompareReportGroups();
  }
  static void Part(qsb::CircuitBoard& board, const std::string& name, float x, const std::string& value,
                   const std::string& package, const std::vector<std::string>& nets) {
    auto part = board.Parts()->Add(name, qsb::qviSides::qvTop, x + 0.05f, 3, 0.2f, 0.1f);
    part->SetValue(value);
    part->SetPackageRef(package);
    for (size_t i = 0; i < nets.size(); ++i) {
      auto net = board.Nets()->LookUp(nets[i]);
      if (!net) net = board.Nets()->Add(nets[i]);
      part->PinAdd1(std::to_string(i + 1), x + 0.1f * static_cast<float>(i), 3, qsb::qviSides::qvTop,
                    net->ID(), {}, {});
    }
  }
  std::string Parts(int32_t scope, int32_t match, int32_t change) {
    PartReportKind kind;
    kind.BoardScope = scope, kind.MatchClass = match, kind.PartCompareTest = change;
    std::vector<std::shared_ptr<clsPart>> list;
    gsBuildComparePartList(gfGetMyCB(b1.get())->Parts(), gfGetMyCB(b2.get())->Parts(), kind, 6, list);
    std::string text;
    for (const auto& p : list)
      text += (text.empty() ? "" : " ") + p->Name() + (p->ListPart() ? ">" + p->ListPart()->Name() : "");
    return text;
  }
  std::string Nets(int32_t check, int32_t probeCheck, int32_t padsAvailable = 0) {
    NetReportKind kind;
    kind.NetCompareTest = check, kind.ProbeCoverageTest = probeCheck, kind.PadsAvailableTest = padsAvailable;
    auto collect = [](clsMyCircuitBoard& r) {
      std::vector<std::shared_ptr<clsNet>> nets;
      for (const auto& n : *r.colNets()) nets.push_back(n);
      return nets;
    };
    std::vector<std::shared_ptr<clsNet>> list;
    gsBuildCompareNetList(collect(*gfGetMyCB(b1.get())), collect(*gfGetMyCB(b2.get())), kind, 6, list);
    std::string text;
    for (const auto& n : list) text += (text.empty() ? "" : " ") + n->Name;
    return text;
  }
};

TEST_F(CompareLists, PartChecksPickTheirPairsOnce) {
  const struct {
    int32_t scope, match, change;
    const char* listed;
  } cases[] = {
      {0, 0, 0, "R1>R1 R2>R2 C5 U9 P1>P1 P2>P2 C7 N5"},
      {0, 1, 0, "R1>R1 R2>R2 P1>P1 P2>P2"},
      {0, 2, 0, "R1>R1 R2>R2 P1>P1 P2>P2"},
      {0, 3, 1, "R1>R1"},
      {0, 3, 2, "P2>P2"},
      {0, 3, 4, "R2>R2"},
      {0, 3, 5, ""},
      {0, 4, 3, "C5>C7"},  // the pair once, under its board-1 part
      {1, 5, 0, "C5 U9"},
      {2, 6, 0, "C7 N5"},
      {1, 3, 9, "R1>R1"},
      {0, 3, 10, ""},
      {0, 7, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Parts(c.scope, c.match, c.change), c.listed) << c.scope << " " << c.match << " " << c.change;

  // The findings of the last lists stay on the records: codes and affected pins.
  Parts(1, 3, 9);
  auto r1 = gfGetMyCB(b1.get())->GetMyPartFromPartName("R1");
  auto r1b = gfGetMyCB(b2.get())->GetMyPartFromPartName("R1");
  EXPECT_EQ(r1->PinsAffected, "2: BR1");
  EXPECT_EQ(r1b->PinsAffected, "2: AR1");
  EXPECT_TRUE(r1->HasChangeCode(9));
  EXPECT_TRUE(r1->HasChangeCode(1));
  EXPECT_EQ(Parts(0, 3, 1), "R1>R1");
  EXPECT_EQ(r1->PinsAffected, "2");  // other checks write the pin count
  gIncludeNoPackage() = true;
  EXPECT_EQ(Parts(0, 3, 2), "P2>P2");  // case alone is no change
  gIncludeNoPackage() = false;

  EXPECT_EQ(gfMatchCheckName(6, false), "New");
  EXPECT_EQ(gfMatchCheckName(6, true), "New Parts On Board 2");
  EXPECT_EQ(gfChangeCheckName(4), "Location Changed");
  EXPECT_EQ(gfChangeCheckName(9), "");
  EXPECT_EQ(gfPadCheckName(0, false), "List All");
  EXPECT_EQ(gfPadCheckName(7, true), "Shifted");
  EXPECT_EQ(gfNetConnectName(3), "No Connect Nets");
}

TEST_F(CompareLists, ProbeChecksOfPartPinsRecordTheirPinsAndCodes) {
  auto net = [](const std::shared_ptr<qsb::CircuitBoard>& board, const std::string& name) {
    return gfGetMyCB(board.get())->GetNetFromNetID(board->Nets()->LookUp(name)->ID());
  };
  // R1's pin 1 lost its one probe (no net under it on board 2); R2's pin 1 is probed on an
  // undersized pad of board 2; every other pin is unprobed.
  gMinPadSize() = 0.024f;
  auto lost = std::make_shared<clsProbe>(), small = std::make_shared<clsProbe>();
  lost->ID = 1, small->ID = 2;
  lost->Number = 7;
  lost->SetPadSize(1, 0.05f);
  small->SetPadSize(1, 0.01f);
  small->SetPadSize(2, 0.01f);
  small->SetNet(2, net(b2, "AR2"));
  net(b1, "AR1")->AddCompareProbe(0, lost);
  net(b1, "AR2")->AddCompareProbe(0, small);
  const struct {
    int32_t scope, match, change;
    const char* listed;
  } cases[] = {
      {1, 3, 6, "R1>R1"},                    // "Parts Lost Probes"
      {1, 0, 7, "R2>R2"},                    // "Probing Undersized Pads"
      {1, 3, 8, "R1>R1 R2>R2 P1>P1 P2>P2"},  // a pin on an unprobed net
  };
  for (const auto& c : cases)
    EXPECT_EQ(Parts(c.scope, c.match, c.change), c.listed) << c.scope << " " << c.match << " " << c.change;
  auto r1 = gfGetMyCB(b1.get())->GetMyPartFromPartName("R1");
  auto r2 = gfGetMyCB(b1.get())->GetMyPartFromPartName("R2");
  EXPECT_EQ(r1->PinsAffected, "2");  // check 8 writes the pin count
  EXPECT_FALSE(r1->HasChangeCode(8));
  Parts(1, 3, 6);
  EXPECT_EQ(r1->PinsAffected, "1: 7");  // the pin with the probes it had
  EXPECT_EQ(gfGetMyCB(b2.get())->GetMyPartFromPartName("R1")->PinsAffected, "1: None");
  EXPECT_TRUE(r1->HasChangeCode(6));
  Parts(1, 0, 7);
  EXPECT_EQ(r2->PinsAffected, "1");
  EXPECT_TRUE(r2->HasChangeCode(7));
  EXPECT_FALSE(r1->HasChangeCode(7));
}

TEST_F(CompareLists, NetChecksAndTheCompareClear) {
  EXPECT_EQ(Nets(6, 0), "AC7 BC7 AN5 BN5");
  EXPECT_EQ(Nets(7, 0), "AC5 BC5 AU9 BU9");
  EXPECT_EQ(Nets(3, 0), "BP1");
  const std::string all = Nets(0, 0);
  EXPECT_NE(all.find("AR1"), std::string::npos);
  EXPECT_EQ(all.find("BP1_NEW"), std::string::npos);  // listed once, under its board-1 net
  EXPECT_NE(all.find("AN5"), std::string::npos);
  // Probe checks and pad options on boards without probes or pads: net check, probe check, option.
  const struct {
    int32_t check, probeCheck, option;
    const char* listed;
  } cases[] = {
      {6, 5, 0, "AC7 BC7 AN5 BN5"},  // new nets without probes
      {6, 4, 0, ""},                 // a coverage code that needs probes
      {6, 3, 0, "AC7 BC7 AN5 BN5"},  // no probe lost: every one (none) kept
      {6, 1, 0, ""},                 // "none kept" needs a probe that was lost
      {6, 5, 1, ""},                 // new nets with access pads: none has pads
      {6, 5, 2, "AC7 BC7 AN5 BN5"},  // new nets without access pads
      {7, 5, 0, "AC5 BC5 AU9 BU9"},  // missing nets: board 1 whatever the probe check
      {3, 5, 0, "BP1"},              // a probe check walks board 1 only
  };
  for (const auto& c : cases)
    EXPECT_EQ(Nets(c.check, c.probeCheck, c.option), c.listed) << c.check << " " << c.probeCheck << " " << c.option;

  // The compare clear walks every product's per-board objects.
  gsClearCompare();
  EXPECT_FALSE(gCompareState().CompareRunDone);
  EXPECT_EQ(gCompareState().CompareCB1.lock(), nullptr);
  for (auto* b : {b1.get(), b2.get()}) {
    for (const auto& p : gfGetMyCB(b)->Parts()) EXPECT_EQ(p->MatchName(), nullptr) << p->Name();
    for (const auto& n : *gfGetMyCB(b)->colNets()) EXPECT_EQ(n->MatchingNet.lock(), nullptr) << n->Name;
  }
}

TEST(CompareReportItems, CountColoursFollowTheOpenAndCompletedActions) {
  const struct {
    int32_t count, open, completed, color;
  } cases[] = {
      {0, 0, 0, kReportCountBlue},  {-1, 2, 0, kReportCountBlue}, {3, 1, 0, kReportCountRed},
      {3, 1, 2, kReportCountRed},   {3, 0, 2, kReportCountBlue},  {3, 0, 0, kReportCountBlack},
  };
  for (const auto& c : cases) {
    platform::ListView list;
    list.Add({"0|1|2", "Report"});
    gsSetReportItemCount(list, "0|1|2", c.count, c.open, c.completed);
    EXPECT_EQ(list.At(0).Column(1), std::to_string(c.count));
    EXPECT_EQ(list.At(0).color, c.color) << c.count << " " << c.open << " " << c.completed;
  }
}

class CompareReportListing : public CompareLists {
 protected:
  void SetUp() override {
    CompareLists::SetUp();
    gsSetCurrentCompareGroup(1);  // "Standard Reports"
    auto& view = CompareReportView();
    view.SetInitialView = [this](int32_t code, const std::string& name) { initial.push_back(std::to_string(code) + name); };
    view.SetReportView = [this](int32_t code, const std::string& name, int32_t rows, const std::vector<bool>&,
                                const std::vector<float>&, const std::string& description) {
      shown.push_back(std::to_string(code) + "|" + name + "|" + std::to_string(rows) + "|" + description);
    };
  }
  void TearDown() override {
    CompareReportView() = {};
    CompareLists::TearDown();
  }
  int32_t SectionOf(int32_t family) const {
    const auto& sections = CompareReportGroups()[1].Sections;
    for (size_t i = 0; i < sections.size(); ++i)
      if (sections[i].SectionFamily == family) return static_cast<int32_t>(i);
    return -1;
  }
  const PartReportKind* PartKind(int32_t scope, int32_t match, int32_t change) const {
    for (const auto& k : CompareReportGroups()[1].Sections[static_cast<size_t>(SectionOf(kFamilyParts))].PartKinds)
      if (k.BoardScope == scope && k.MatchClass == match && k.PartCompareTest == change) return &k;
    return nullptr;
  }
  platform::ListView list;
  std::vector<std::string> initial, shown;
};

TEST_F(CompareReportListing, PartReportsCountTheirPairsColouredByActions) {
  gsSelectCompareReport(SectionOf(kFamilyParts), list);
  ASSERT_EQ(initial.size(), 1u);
  EXPECT_EQ(initial[0], "1Parts");
  const auto* all = PartKind(0, 0, 0);
  const auto* moved = PartKind(0, 3, 4);
  ASSERT_TRUE(all && moved);
  const auto* itemAll = list.Find(all->ListKey);
  const auto* itemMoved = list.Find(moved->ListKey);
  ASSERT_TRUE(itemAll && itemMoved);
  EXPECT_EQ(itemAll->Column(1), "8");
  EXPECT_EQ(itemAll->tag, "CRLK|");
  EXPECT_EQ(itemAll->toolTip, gfLoadResText(all->DescriptionId));
  EXPECT_EQ(itemAll->color, kReportCountRed);  // U9 deleted, C5 renamed: actions open
  EXPECT_EQ(itemMoved->Column(1), "1");
  EXPECT_EQ(itemMoved->color, kReportCountBlack);  // a move alone asks no action
  for (const auto& item : list.Items()) {
    if (item.Column(1) == "0") {
      EXPECT_EQ(item.color, kReportCountBlue) << item.text;
    }
  }

  // Every open action completed: the report turns blue.
  for (auto* b : {b1.get(), b2.get()})
    for (const auto& p : gfGetMyCB(b)->Parts())
      if (p->RequiresAction()) p->ChangeOrder().AddAction(1);
  gsListCurrentCompareReport(list, false);
  EXPECT_EQ(list.Find(all->ListKey)->color, kReportCountBlue);

  // Non-zero only leaves empty part reports out.
  const size_t every = list.Count();
  gsListCurrentCompareReport(list, true);
  EXPECT_LT(list.Count(), every);
  for (const auto& item : list.Items()) EXPECT_NE(item.Column(1), "0") << item.text;

  // Choosing the item picks its rows and shows them with their number.
  gsSelectCompareListItem(*list.Find(all->ListKey));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "1|" + all->Caption + "|8|" + gfLoadResText(all->DescriptionId));
  EXPECT_EQ(gCompareReport().Parts.size(), 8u);
  // "ListRecords" picks the rows again and shows them.
  gCompareReport().Parts.clear();
  gsRevisionCommand("ListRecords");
  EXPECT_EQ(shown.back(), "1|" + all->Caption + "|8|" + gfLoadResText(all->DescriptionId));
  EXPECT_EQ(gCompareReport().Parts.size(), 8u);
  for (const char* bad : {"1|0", "1|0|x", "9|0|0", "1|0|999", "1|0|0|0", ""}) {
    platform::ListItem item;
    item.key = bad;
    EXPECT_THROW(gsSelectCompareListItem(item), std::exception) << bad;
  }
}

TEST_F(CompareReportListing, NetReportsListAllAndTheOneBoardForm) {
  gsSelectCompareReport(SectionOf(kFamilyNets), list);
  const auto& netKinds = CompareReportGroups()[1].Sections[static_cast<size_t>(SectionOf(kFamilyNets))].NetKinds;
  ASSERT_EQ(list.Count(), netKinds.size());
  for (const auto& k : netKinds) {
    const std::string listed = Nets(k.NetCompareTest, k.ProbeCoverageTest);
    const size_t words = listed.empty() ? 0 : static_cast<size_t>(std::count(listed.begin(), listed.end(), ' ') + 1);
    EXPECT_EQ(list.Find(k.ListKey)->Column(1), std::to_string(words)) << k.Caption;
  }
  EXPECT_EQ(list.Find(netKinds[0].ListKey)->toolTip,
            gfLoadResText(netKinds[0].DescriptionId) + "  " + gfGetNetConnectText(gfCompareNetConnectSelection()));
  // Non-zero only keeps every net report.
  gsListCurrentCompareReport(list, true);
  EXPECT_EQ(list.Count(), netKinds.size());

  // "List All" walks every section of the group in order, empty reports kept.
  gsListCompareReport(list);
  size_t kinds = 0;
  for (const auto& section : CompareReportGroups()[1].Sections) kinds += section.KindCount();
  EXPECT_EQ(list.Count(), kinds);
  EXPECT_EQ(list.At(0).key, CompareReportGroups()[1].Sections[0].PartKinds[0].ListKey);

  // Without board 2: net reports "0", probe reports an empty count, and a choice shows no rows.
  gCompareState().CompareCB2.reset();
  gsSelectCompareReport(SectionOf(kFamilyNets), list);
  for (const auto& item : list.Items()) EXPECT_EQ(item.Column(1), "0");
  gsSelectCompareReport(SectionOf(kFamilyProbes), list);
  ASSERT_GT(list.Count(), 0u);
  for (const auto& item : list.Items()) EXPECT_EQ(item.Column(1), "");
  gsSelectCompareListItem(list.At(0));
  EXPECT_EQ(shown.back().substr(0, 2), "0|");
  EXPECT_NE(shown.back().find("|0|"), std::string::npos);
}

// The pad and bead reports' items carry their descriptions as tool tips: a pad report its caption
// and the access pad types included, a bead report the text of its description number; the same
// items listed without board 2 (count "0") carry the same tool tips.
TEST_F(CompareReportListing, PadAndBeadReportItemsShowTheirDescriptionsAsToolTips) {
  auto record1 = gfGetMyCB(b1.get());
  ASSERT_NE(record1, nullptr);
  record1->TopCompareLayer = std::make_shared<clsLayer>();
  record1->BottomCompareLayer = std::make_shared<clsLayer>();
  const auto& sections = CompareReportGroups()[1].Sections;
  for (bool withBoard2 : {true, false}) {
    if (!withBoard2) gCompareState().CompareCB2.reset();
    for (int32_t family : {kFamilyPads, kFamilyBeads}) {
      ASSERT_GE(SectionOf(family), 0);
      const CompareReportSection& section = sections[static_cast<size_t>(SectionOf(family))];
      const auto& kinds = family == kFamilyPads ? section.PadKinds : section.BeadKinds;
      gsSelectCompareReport(SectionOf(family), list);
      ASSERT_EQ(list.Count(), kinds.size()) << family << withBoard2;
      for (const PadReportKind& kind : kinds) {
        const platform::ListItem* item = list.Find(kind.ListKey);
        ASSERT_NE(item, nullptr) << kind.Caption;
        if (!withBoard2) EXPECT_EQ(item->Column(1), "0") << kind.Caption;
        const std::string tip = family == kFamilyPads ? kind.Caption + ", Types Included: "
                                                      : gfLoadResText(kind.DescriptionId);
        if (family == kFamilyPads)
          EXPECT_EQ(item->toolTip.rfind(tip, 0), 0u) << item->toolTip;
        else
          EXPECT_EQ(item->toolTip, tip) << kind.Caption;
      }
    }
  }
}

TEST_F(CompareReportListing, NetListRowsPairPinsOfBothBoards) {
  auto net1 = gfGetMyCB(b1.get())->colNets()->GetMyNetFromNet(b1->Nets()->LookUp("AR1").get());
  ASSERT_NE(net1, nullptr);
  std::vector<NetListRow> rows;
  // AR1 holds R1.1 on board 1, R1.1 and R1.2 on board 2.
  ASSERT_EQ(gfBuildNetListRows(rows, {net1}), 2);
  EXPECT_EQ(rows[0].Part1 + "." + rows[0].Pin1 + "=" + rows[0].Part2 + "." + rows[0].Pin2, "R1.1=R1.1");
  EXPECT_EQ(rows[1].Part1 + "." + rows[1].Pin1 + "=" + rows[1].Part2 + "." + rows[1].Pin2, ".=R1.2");
  EXPECT_EQ(rows[1].Net1, net1);
  ASSERT_NE(rows[1].Net2, nullptr);
  EXPECT_EQ(rows[1].Net2->Name, "AR1");
  // A board-2 net listed alone puts its partner on the board-1 side.
  ASSERT_EQ(gfBuildNetListRows(rows, {rows[1].Net2}), 2);
  EXPECT_EQ(rows[0].Net1, net1);
}

TEST_F(CompareReportListing, PartAndNetRowsPutBoardOneAbove) {
  auto part = [](qsb::CircuitBoard* board, const std::string& name) {
    for (const auto& p : gfGetMyCB(board)->Parts())
      if (p->Name() == name) return p;
    return std::shared_ptr<clsPart>();
  };
  auto net = [](qsb::CircuitBoard* board, const std::string& name) {
    return gfGetMyCB(board)->colNets()->GetMyNetFromNet(board->Nets()->LookUp(name).get());
  };
  platform::GridRowBuffer buffer(1, 11);
  CompareRowArgs grid;
  grid.buffer = &buffer;
  Parts(0, 0, 0);  // the part list pairs each board-1 part with its partner
  auto r1 = part(b1.get(), "R1");
  auto r1b = part(b2.get(), "R1");
  ASSERT_TRUE(r1 && r1b);
  gsFormatPartRow(r1, grid);
  EXPECT_EQ(buffer.Value(0, 1).text, "1\r2");
  EXPECT_EQ(buffer.Value(0, 2).text, "R1\rR1");
  EXPECT_EQ(buffer.Value(0, 8).text, "10K\r12K");
  EXPECT_EQ(buffer.Value(0, 5).text, gfJoinWithCR(r1->PinsAffected, r1b->PinsAffected));
  gsFormatPartRow(part(b2.get(), "N5"), grid);
  EXPECT_EQ(buffer.Value(0, 2).text, "Missing\rN5");
  gsFormatPartRow(part(b1.get(), "U9"), grid);
  EXPECT_EQ(buffer.Value(0, 2).text, "U9\rMissing");
  EXPECT_EQ(buffer.Value(0, 6).text, "");

  // Report text counts the pins.
  std::vector<bool> shown(11, false);
  shown[2] = shown[5] = true;
  CompareRowArgs text;
  text.mode = kCompareRowText;
  text.shown = &shown;
  text.separator = ",";
  gsFormatPartRow(r1, text);
  EXPECT_EQ(text.line1, "R1,2");
  EXPECT_EQ(text.line2, "R1,2");

  std::shared_ptr<clsPart> a = r1b, b = r1;
  gsOrderComparePartPair(a, b);
  EXPECT_EQ(a, r1);
  a = nullptr, b = r1;
  gsOrderComparePartPair(a, b);
  EXPECT_EQ(a, r1);
  EXPECT_EQ(b, nullptr);

  gsFormatNetRow(net(b2.get(), "BP1_NEW"), grid);
  EXPECT_EQ(buffer.Value(0, 2).text, "BP1\rBP1_NEW (Renamed)");
  gsFormatNetRow(net(b1.get(), "AU9"), grid);
  EXPECT_EQ(buffer.Value(0, 2).text, "AU9\rMissing");
  std::shared_ptr<clsNet> n1, n2 = net(b1.get(), "AU9");
  gsOrderCompareNetPair(n1, n2);
  EXPECT_EQ(n1, net(b1.get(), "AU9"));

  // The header: title with date and time, both boards with their counts; "Probes" counts the
  // main test-point set: "MFK|", else the board's own main set (never "ALTF|" or "FPFK|"), else 0.
  std::vector<std::string> lines;
  gsWriteCompareReportHeader(lines, "Parts Report: All", "2026-12-18 10:00:00");
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Quorvex Compare Parts Report: All 2026-12-18 10:00:00, Version " +
                          std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) + "." +
                          std::to_string(kProgramVersionRevision));
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Board 1: " + gfGetCircuitBoardCaption(b1.get(), false));
  EXPECT_EQ(lines[3], "  Nets:        12");
  EXPECT_EQ(lines[4], "  Parts:       6");  // Q1 and Q2 have one pin
  EXPECT_EQ(lines[5], "  Probes:      0");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "Board 2: " + gfGetCircuitBoardCaption(b2.get(), false));
  EXPECT_EQ(lines.back(), "");
  for (const auto& line : lines) EXPECT_EQ(line.find("Alternates"), std::string::npos);
  // Without "MFK|", the board's own set made when it was bound ("Fixture") is its main set.
  ASSERT_EQ(b1->Fixtures()->Count(), 1);
  auto own = b1->Fixtures()->Item(1);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Key(), "Fixture");
  for (int32_t n : {1, 2, 3}) own->TPAdd(n, "P" + std::to_string(n), 1, 1, qsb::qviSides::qvTop, 0.05f);
  lines.clear();
  gsWriteCompareReportHeader(lines, "Parts Report: All", "2026-12-18 10:00:00");
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[5], "  Probes:      3");
  EXPECT_EQ(b1->Fixtures()->Count(), 1);
  // Once that set is gone from the board, nothing else stands in for it.
  while (b1->Fixtures()->Count() > 0) b1->Fixtures()->Remove(1);
  lines.clear();
  gsWriteCompareReportHeader(lines, "Parts Report: All", "2026-12-18 10:00:00");
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[4], "  Parts:       6");
  EXPECT_EQ(lines[5], "  Probes:      0");  // the line is always there
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "Board 2: " + gfGetCircuitBoardCaption(b2.get(), false));
  EXPECT_EQ(b1->Fixtures()->Count(), 0);  // the report makes no set
  // A board whose only set holds the drilled alternates: its probes are 0, its alternates counted
  // once, on their own line.
  auto alternates = b1->Fixtures()->Add("ALTF|", "ALTF|");
  for (int32_t n : {1, 2}) alternates->TPAdd(n, "A" + std::to_string(n), 1, 1, qsb::qviSides::qvTop, 0.05f);
  lines.clear();
  gsWriteCompareReportHeader(lines, "Parts Report: All", "2026-12-18 10:00:00");
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[5], "  Probes:      0");
  EXPECT_EQ(lines[6], "  Alternates:  2");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(b1->Fixtures()->Count(), 1);

  // With compare board 1 only: its block, then the closing empty line, and no "Board 2: " block.
  gCompareState().CompareCB2.reset();
  lines.clear();
  gsWriteCompareReportHeader(lines, "Parts Report: All", "2026-12-18 10:00:00");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2], "Board 1: " + gfGetCircuitBoardCaption(b1.get(), false));
  EXPECT_EQ(lines[3], "  Nets:        12");
  EXPECT_EQ(lines[6], "  Alternates:  2");
  EXPECT_EQ(lines[7], "");
  for (const auto& line : lines) EXPECT_EQ(line.rfind("Board 2: ", 0), std::string::npos) << line;
}

// The probe row's Pins Affected: a pin list of 41 characters shows its first 38 and "..", one of
// exactly 40 stays whole.
TEST_F(CompareReportListing, PinsAffectedCutsAPinListPastFortyCharacters) {
  auto net = gfGetMyCB(b1.get())->colNets()->GetMyNetFromNet(b1->Nets()->LookUp("BR1").get());
  ASSERT_NE(net, nullptr);
  auto r1 = b1->Parts()->LookUp("R1");
  ASSERT_NE(r1, nullptr);
  clsProbe probe;
  probe.WhichCB = 1;
  probe.Number = 4;
  probe.SetNet(1, net);
  platform::GridRowBuffer buffer(1, 11);
  CompareRowArgs grid;
  grid.buffer = &buffer;
  const std::vector<bool> shown(11, true);
  const std::vector<int16_t> widths(11, 10);
  // BR1 holds R1 pin 2 and Q1 pin 1: "<R1's name>-2" and "Q1-1", one blank between.
  const struct {
    size_t length;
    bool cut;
  } cases[] = {{41, true}, {40, false}, {39, false}};
  for (const auto& c : cases) {
    r1->SetName("R" + std::string(c.length - 8, 'x'));
    net->LoadPinListArray();  // the pins' texts again, after the rename
    const std::string pins = net->PinList(0);
    ASSERT_EQ(pins.size(), c.length) << pins;
    const std::string expected = c.cut ? pins.substr(0, 38) + ".." : pins;
    gsFormatProbeRow(probe, grid);
    EXPECT_EQ(buffer.Value(0, 10).text, expected) << c.length;
    CompareRowArgs text;
    text.mode = kCompareRowText;
    text.shown = &shown;
    text.widths = &widths;
    text.separator = "\t";
    gsFormatProbeRow(probe, text);
    EXPECT_EQ(text.line1.substr(text.line1.rfind('\t') + 1), expected) << c.length;
  }
}

namespace {
std::vector<std::string> CompareTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  return lines;
}
// Fields of a delimited line, quotes honoured.
size_t CompareTextFields(const std::string& line, char delimiter) {
  size_t fields = 1;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == delimiter && !quoted) ++fields;
  }
  return fields;
}
size_t CompareTextFind(const std::vector<std::string>& lines, const std::string& start, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return i;
  return lines.size();
}
}  // namespace

// Column-aligned report text: a part name exactly as wide as its column ends at column - 1 and
// the next field starts straight at its own column, in line with its caption, on both lines.
TEST_F(CompareReportListing, ANameThatFillsItsColumnKeepsTheNextFieldsInLine) {
  const auto* all = PartKind(0, 0, 0);
  ASSERT_NE(all, nullptr);
  const auto& columns = all->Columns;
  ASSERT_GT(columns.ColumnShown.size(), 3u);
  ASSERT_TRUE(columns.ColumnShown[1] && columns.ColumnShown[2] && columns.ColumnShown[3]);
  const size_t nameWidth = static_cast<size_t>(columns.ColumnWidth[2]);
  const size_t packageAt = static_cast<size_t>(columns.ColumnWidth[1]) + nameWidth;  // 0-based
  const std::string name = "P2" + std::string(nameWidth - 2, 'W');
  for (auto* board : {b1.get(), b2.get()}) board->Parts()->LookUp("P2")->SetName(name);

  gsSelectCompareReport(SectionOf(kFamilyParts), list);
  gsSelectCompareListItem(*list.Find(all->ListKey));
  const auto lines = CompareTextLines(gfBuildCompareReportText(3, "|"));
  const size_t rule = CompareTextFind(lines, "---");
  ASSERT_LT(rule, lines.size());
  EXPECT_EQ(lines[rule - 1].find(columns.ColumnTitle[3]), packageAt) << lines[rule - 1];
  const size_t row = CompareTextFind(lines, "1  " + name, rule);
  ASSERT_LT(row + 1, lines.size());
  EXPECT_EQ(lines[row].substr(packageAt, 5), "SOT23") << lines[row];
  EXPECT_EQ(lines[row + 1].substr(0, packageAt), "2  " + name) << lines[row + 1];
  EXPECT_EQ(lines[row + 1].substr(packageAt, 4), "SOIC") << lines[row + 1];
  // A shorter name's row puts its package at the same place.
  const size_t other = CompareTextFind(lines, "1  P1 ", rule);
  ASSERT_LT(other, lines.size());
  EXPECT_EQ(lines[other].substr(packageAt, 5), "SOT23") << lines[other];
}

TEST_F(CompareReportListing, CompleteReportInThreeFormsWithListingsAndPins) {
  CompareReportDateHook() = [] { return std::string("2026-12-18 10:00:00"); };
  const auto* all = PartKind(0, 0, 0);
  ASSERT_NE(all, nullptr);
  size_t shownColumns = 0;
  for (size_t c = 1; c < all->Columns.ColumnShown.size(); ++c) shownColumns += all->Columns.ColumnShown[c];
  for (const std::string sep : {"|", "\t", ","}) {
    SCOPED_TRACE(sep == "\t" ? "tab" : sep);
    const auto lines = CompareTextLines(gfBuildCompareReportText(1, sep));
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Quorvex Compare Standard Reports 2026-12-18 10:00:00, Version " +
                            std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) + "." +
                            std::to_string(kProgramVersionRevision));
    EXPECT_EQ(lines[2].rfind("Board 1: ", 0), 0u);
    const size_t heading = CompareTextFind(lines, "Parts Report: " + all->Caption + " (8)");
    ASSERT_LT(heading, lines.size());
    const size_t rule = CompareTextFind(lines, "-", heading);
    ASSERT_LT(rule + 2, lines.size());
    // Two lines per part, board 1 above, a blank line after each.
    const std::string& first = lines[rule + 1];
    const std::string& second = lines[rule + 2];
    EXPECT_EQ(lines[rule + 3], "");
    if (sep == "|") {
      EXPECT_EQ(lines[rule].size(), static_cast<size_t>(std::count(lines[rule].begin(), lines[rule].end(), '-')));
      EXPECT_GT(lines[rule].size(), 20u);
      EXPECT_EQ(first.substr(0, 1), "1");
      EXPECT_EQ(second.substr(0, 1), "2");
    } else {
      EXPECT_EQ(lines[rule], "-");
      EXPECT_EQ(first.substr(0, 2), "1" + sep);
      EXPECT_EQ(second.substr(0, 2), "2" + sep);
      // Every row of the listing keeps the column count, also where a field holds ", ".
      for (size_t i = rule + 1; i < lines.size() && !lines[i].empty(); i += 3) {
        EXPECT_EQ(CompareTextFields(lines[i], sep[0]), shownColumns) << lines[i];
        EXPECT_EQ(CompareTextFields(lines[i + 1], sep[0]), shownColumns) << lines[i + 1];
      }
    }
    // Net reports list the pins under each pair.
    EXPECT_LT(CompareTextFind(lines, "   Pins Affected 1: "), lines.size());
  }

  // The listed report: full header with its search parameters and record count.
  gsSelectCompareReport(SectionOf(kFamilyParts), list);
  gsSelectCompareListItem(*list.Find(all->ListKey));
  const auto listed = CompareTextLines(gfBuildCompareReportText(3, "|"));
  EXPECT_EQ(listed[0].rfind("Quorvex Compare Parts Report: " + all->Caption + " 2026-12-18 10:00:00", 0), 0u);
  const size_t params = CompareTextFind(listed, "Search Parameters");
  ASSERT_LT(params + 2, listed.size());
  EXPECT_EQ(listed[params - 1], "");
  EXPECT_EQ(listed[params + 1], " Parts Select: " + gfMatchCheckName(0, false));
  EXPECT_EQ(listed[params + 2], " Parts Search: " + gfChangeCheckName(0));
  EXPECT_LT(CompareTextFind(listed, "Record Count: 8"), listed.size());

  // A pins-affected listing under a part whose pin changed net; a part-pins listing of a part of
  // board 2 alone writes only second lines.
  CompareReportText pins;
  std::vector<std::shared_ptr<clsPart>> parts;
  PartReportKind netChange = *all;
  netChange.MatchClass = 3, netChange.PartCompareTest = 9;
  gsBuildComparePartList(gfGetMyCB(b1.get())->Parts(), gfGetMyCB(b2.get())->Parts(), netChange, 6, parts);
  ASSERT_FALSE(parts.empty());
  gsWriteComparePartsReport(pins, parts, netChange, 6, false);
  const size_t affected = CompareTextFind(pins.lines, "   Pins Affected (");
  ASSERT_LT(affected + 2, pins.lines.size());
  EXPECT_EQ(pins.lines[affected].find("CB"), 23u);
  EXPECT_EQ(pins.lines[affected + 1].find("1"), 23u);
  EXPECT_EQ(pins.lines[affected + 2].find("2"), 23u);

  CompareReportText added;
  std::shared_ptr<clsPart> n5;
  for (const auto& p : gfGetMyCB(b2.get())->Parts())
    if (p->Name() == "N5") n5 = p;
  ASSERT_NE(n5, nullptr);
  gsWritePartPinsList(added, nullptr, n5);
  ASSERT_EQ(added.lines.size(), 3u);  // the header and one line per pin
  EXPECT_EQ(added.lines[0].rfind("   Pins (2):", 0), 0u);
  EXPECT_EQ(added.lines[1].substr(23, 1), "2");
  added.lines.clear();
  added.separator = ",";
  gsWritePartPinsList(added, nullptr, n5);
  EXPECT_EQ(added.lines[0], "CB,Pin,Net,Probes,PinX,PinY");
  // A pin at (0, 0) has no place to write: its PinX and PinY stay empty, the other pin's are written.
  n5->QXPart()->SetPinX(1, 0);
  n5->QXPart()->SetPinY(1, 0);
  added.lines.clear();
  gsWritePartPinsList(added, nullptr, n5);
  ASSERT_EQ(added.lines.size(), 3u);
  for (size_t line : {1u, 2u}) {
    std::vector<std::string> fields;
    std::stringstream text(added.lines[line] + ",");
    for (std::string field; std::getline(text, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 6u) << added.lines[line];
    EXPECT_EQ(fields[4].empty() && fields[5].empty(), line == 1) << added.lines[line];
  }

  // A group without sections.
  CompareReportText empty;
  CompareReportGroup none;
  none.Caption = "Nothing";
  gsWriteCompleteCompareReport(empty, none);
  EXPECT_EQ(empty.lines.back(), "No Records Selected");
  CompareReportDateHook() = nullptr;
}

TEST_F(CompareReportListing, ListReportMatchesTheHandWrittenTextsInEachForm) {
  CompareReportDateHook() = [] { return std::string("2026-12-18 10:00:00"); };
  const auto* kind = PartKind(0, 3, 1);  // "Value Changes"
  ASSERT_NE(kind, nullptr);
  gsSelectCompareReport(SectionOf(kFamilyParts), list);
  gsSelectCompareListItem(*list.Find(kind->ListKey));
  const std::string version = std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) +
                              "." + std::to_string(kProgramVersionRevision);
  auto expectText = [&](const std::string& sep, const std::string& file) {
    std::ifstream in(std::filesystem::path(QUORVEX_TEST_DATA) / "app" / "compare_reports" / file, std::ios::binary);
    ASSERT_TRUE(in.good()) << file;
    std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [token, value] : {std::pair<std::string, std::string>{"{date}", "2026-12-18 10:00:00"},
                                       {"{version}", version}})
      expected.replace(expected.find(token), token.size(), value);
    std::string crlf;
    for (char c : expected) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(gfBuildCompareReportText(3, sep), crlf) << file;
  };
  expectText("|", "value_changes_aligned.txt");
  expectText("\t", "value_changes_tab.txt");
  expectText(",", "value_changes_comma.txt");
  // A probe listing without rows: heading, search parameters, description, no column header.
  gsSelectCompareReport(SectionOf(kFamilyProbes), list);
  const ProbeReportKind* allProbes = nullptr;
  for (const auto& k : CompareReportGroups()[1].Sections[static_cast<size_t>(SectionOf(kFamilyProbes))].ProbeKinds)
    if (k.Caption == "All Probes") allProbes = &k;
  ASSERT_NE(allProbes, nullptr);
  gsSelectCompareListItem(*list.Find(allProbes->ListKey));
  for (const char* sep : {"|", "\t", ","}) expectText(sep, "all_probes_empty.txt");
  CompareReportDateHook() = nullptr;
}

// "Probing Undersized Pads" under the user's net selection "all nets": R2 is listed for its pin 1,
// probed on an undersized pad of the no-connect net AR2; the listed report shows that pin under R2,
// as the group report of the same kind does.
TEST_F(CompareReportListing, TheListedPartReportTestsItsPinsUnderTheUsersNetSelection) {
  SettingsData* settings = ProgramSettingsData();
  ASSERT_NE(settings, nullptr);
  const int32_t kept = settings->netConnectMatch;
  settings->netConnectMatch = 6;
  gMinPadSize() = 0.024f;
  auto small = std::make_shared<clsProbe>();
  small->ID = 2;
  small->SetPadSize(1, 0.01f);
  small->SetPadSize(2, 0.01f);
  auto net = [](const std::shared_ptr<qsb::CircuitBoard>& board) {
    return gfGetMyCB(board.get())->GetNetFromNetID(board->Nets()->LookUp("AR2")->ID());
  };
  small->SetNet(2, net(b2));
  net(b1)->AddCompareProbe(0, small);
  for (auto* b : {b1.get(), b2.get()}) b->Nets()->LookUp("AR2")->SetNoConnect(true);
  const auto* undersized = PartKind(1, 0, 7);
  ASSERT_NE(undersized, nullptr);
  gsSelectCompareReport(SectionOf(kFamilyParts), list);
  gsSelectCompareListItem(*list.Find(undersized->ListKey));
  ASSERT_EQ(gCompareReport().Parts.size(), 1u);
  EXPECT_EQ(gCompareReport().Parts[0]->Name(), "R2");
  const auto listed = CompareTextLines(gfBuildCompareReportText(3, "|"));
  const size_t affected = CompareTextFind(listed, "   Pins Affected (1):");
  ASSERT_LT(affected + 1, listed.size());
  EXPECT_NE(listed[affected + 1].find("AR2"), std::string::npos) << listed[affected + 1];
  const auto group = CompareTextLines(gfBuildCompareReportText(2, "|"));
  EXPECT_LT(CompareTextFind(group, "   Pins Affected (1):"), group.size());
  settings->netConnectMatch = kept;
  for (auto* b : {b1.get(), b2.get()}) b->Nets()->LookUp("AR2")->SetNoConnect(false);
}

// The pair above with probes on both boards and top pads (one of them a bead), so that every
// family of "Standard Reports" has rows; its report texts are compared with files written by hand.
class CompareReportGoldens : public CompareReportListing {
 protected:
  void SetUp() override {
    CompareReportListing::SetUp();
    struct PadAt {
      float x, y;
      std::string net;
      int32_t type;
    };
    auto pads = [](qsb::CircuitBoard& board, const std::vector<PadAt>& at) {
      auto top = board.Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
      board.Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
      const int32_t round = board.pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
      for (const PadAt& p : at)
        top->pfAddPad(p.x, p.y, round, board.Nets()->LookUp(p.net)->ID(), 0, 0, 0, p.type == 8 ? "Bead" : "Pad", "",
                      p.type, 0);
      return top;
    };
    // Board 2 keeps R1's and R2's pads, loses C5's with the part and has no bead.
    top1 = pads(*b1, {{1, 3, "AR1", 1}, {2, 3, "AR2", 1}, {3, 3, "AC5", 1}, {5.5f, 3.5f, "BP1", 8}});
    pads(*b2, {{1, 3, "AR1", 1}, {2, 3, "AR2", 1}});
    auto probes1 = gfGetFixture(b1.get(), "MFK|");
    auto probes2 = gfGetFixture(b2.get(), "MFK|");
    ASSERT_TRUE(probes1 && probes2);
    probes1->TPAddWithNet(1, "T1", 1, 3, qsb::qviSides::qvTop, 0.05f, b1->Nets()->LookUp("AR1")->ID());
    probes1->TPAddWithNet(2, "T2", 2, 3, qsb::qviSides::qvTop, 0.05f, b1->Nets()->LookUp("AR2")->ID());
    probes1->TPAddWithNet(3, "T3", 3, 3, qsb::qviSides::qvTop, 0.05f, b1->Nets()->LookUp("AC5")->ID());
    probes2->TPAddWithNet(1, "T1", 1, 3, qsb::qviSides::qvTop, 0.05f, b2->Nets()->LookUp("AR1")->ID());
    for (auto* b : {b1.get(), b2.get()}) gfGetMyCB(b)->GetAllCBValues(true);
    gsAlignCompareBoards(b1, b2, false, true);
    ASSERT_TRUE(gCompareState().CompareRunDone);
    CompareReportDateHook() = [] { return std::string("2026-12-18 10:00:00"); };
  }
  void TearDown() override {
    CompareReportDateHook() = nullptr;
    CompareReportListing::TearDown();
  }
  // The text of a file under the test data's compare reports, with its date and version filled
  // in and CR LF line ends.
  static std::string Golden(const std::string& file) {
    std::ifstream in(std::filesystem::path(QUORVEX_TEST_DATA) / "app" / "compare_reports" / file, std::ios::binary);
    EXPECT_TRUE(in.good()) << file;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string version = std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) +
                                "." + std::to_string(kProgramVersionRevision);
    for (const auto& [token, value] : {std::pair<std::string, std::string>{"{date}", "2026-12-18 10:00:00"},
                                       {"{version}", version}})
      for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
        text.replace(at, token.size(), value);
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
  }
  // The first kind of the family's section with rows, chosen in the list.
  void ChooseFirstWithRows(int32_t family) {
    gsSelectCompareReport(SectionOf(family), list);
    for (size_t i = 0; i < list.Count(); ++i) {
      const platform::ListItem& item = list.At(i);
      if (!item.subItems.empty() && !item.subItems[0].empty() && item.subItems[0] != "0") {
        gsSelectCompareListItem(item);
        return;
      }
    }
    ADD_FAILURE() << "no kind of family " << family << " has rows";
  }
  // The compare net of a board's net by name.
  static std::shared_ptr<clsNet> BoardNet(const std::shared_ptr<qsb::CircuitBoard>& board, const std::string& name) {
    return gfGetMyCB(board.get())->colNets()->GetMyNetFromNet(board->Nets()->LookUp(name).get());
  }
  std::shared_ptr<qsb::Layer> top1;
};

TEST_F(CompareReportGoldens, PairRowsFollowTheCurrentPairAndViewsTurnToANet) {
  const auto* all = PartKind(0, 0, 0);
  ASSERT_NE(all, nullptr);
  gsSelectCompareReport(SectionOf(kFamilyParts), list);
  gsSelectCompareListItem(*list.Find(all->ListKey));
  const auto& parts = gCompareReport().Parts;
  auto at = [&](const std::string& name) {
    for (size_t i = 0; i < parts.size(); ++i)
      if (parts[i]->Name() == name) return static_cast<int32_t>(i);
    return -1;
  };
  const int32_t r2 = at("R2"), u9 = at("U9"), n5 = at("N5");
  ASSERT_TRUE(r2 >= 0 && u9 >= 0 && n5 >= 0);
  platform::FakeDataGrid grid({"", "CB", "Part"});
  grid.SetVisibleRows(3);
  grid.SetFirstRow("0");
  grid.AddSelBookmark("7");
  struct Case {
    std::shared_ptr<clsPart> part1, part2;
    std::vector<std::string> selected;
  };
  const auto& row = [&](int32_t i) { return parts[static_cast<size_t>(i)]; };
  const Case cases[] = {
      {row(r2), row(r2)->ListPart(), {std::to_string(r2)}},  // a matched pair
      {row(u9), nullptr, {std::to_string(u9)}},              // board 1 alone
      {nullptr, row(n5), {std::to_string(n5)}},              // board 2 alone
      {row(r2), nullptr, {}},                                // not the listed pair: no row
      {nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    gsShowPartCompareRow(&grid, c.part1, c.part2);
    EXPECT_EQ(grid.Selected(), c.selected) << (c.part1 ? c.part1->Name() : "-");
    if (!c.selected.empty()) {
      EXPECT_EQ(gfGetGridRow(&grid), std::stoi(c.selected[0]));
    }
  }
  gsShowPartCompareRow(nullptr, row(r2), nullptr);  // no grid: nothing

  // Nets: the listed net with its match, in board order.
  gsSelectCompareReport(SectionOf(kFamilyNets), list);
  const auto& netKinds = CompareReportGroups()[1].Sections[static_cast<size_t>(SectionOf(kFamilyNets))].NetKinds;
  gsSelectCompareListItem(*list.Find(netKinds[0].ListKey));
  const auto& nets = gCompareReport().Nets;
  ASSERT_FALSE(nets.empty());
  const std::shared_ptr<clsNet> last = nets.back(), match = last->MatchingNet.lock();
  std::shared_ptr<clsNet> a = last, b = match;
  gsOrderCompareNetPair(a, b);
  gsShowNetCompareRow(&grid, a, b);
  EXPECT_EQ(grid.Selected(), std::vector<std::string>{std::to_string(nets.size() - 1)});
  gsShowNetCompareRow(&grid, nullptr, nullptr);
  EXPECT_TRUE(grid.Selected().empty());

  // A view on the bottom turns to the top pad of AR1; a net without pads leaves it alone.
  qsb::Quorvex& view = *revisionWindow->view1;
  view.SetSide(qsb::qviSides::qvBottom, 0, 0);
  float x = -1, y = -1;
  EXPECT_FALSE(gfIsPointOnNet(view, b1->Nets()->LookUp("BR1").get(), x, y));
  EXPECT_EQ(view.Side(), qsb::qviSides::qvBottom);
  EXPECT_FALSE(gfIsPointOnNet(view, nullptr, x, y));
  ASSERT_TRUE(gfIsPointOnNet(view, b1->Nets()->LookUp("AR1").get(), x, y));
  EXPECT_EQ(view.Side(), qsb::qviSides::qvTop);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 3);

  // A probe row of the shown net pair points both views at its board-1 probe's pad.
  gsShowNetCompare(BoardNet(b1, "AR2"), nullptr);
  const auto& probeRows = gCompareShown().ProbeRows;
  ASSERT_EQ(probeRows.size(), 1u);
  gsShowNetRowNet(probeRows, 0);
  for (qsb::Quorvex* v : {revisionWindow->view1.get(), revisionWindow->view2.get()}) {
    EXPECT_TRUE(v->Arrow(1));
    EXPECT_FLOAT_EQ(v->ArrowLoc(1, qsb::qviAxes::qvXAxis), 2);
    EXPECT_FLOAT_EQ(v->ArrowLoc(1, qsb::qviAxes::qvYAxis), 3);
  }
  gsShowNetRowNet(probeRows, 1);  // past the rows: the arrow stays
  EXPECT_FLOAT_EQ(revisionWindow->view1->ArrowLoc(1, qsb::qviAxes::qvXAxis), 2);
}

TEST_F(RevisionCompare, TheStopQuestionIsAskedOnceForEsc) {
  int32_t code = 27;
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(gfCompareCancelled(code));
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(gfCompareCancelled(code));  // no key: not asked
  code = 27;
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(gfCompareCancelled(code));
  EXPECT_EQ(code, -1);
  EXPECT_TRUE(gfCompareCancelled(code));  // answered: asked no more
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[0].text, "Stop the Compare Analysis?");
  code = 13;
  EXPECT_FALSE(gfCompareCancelled(code));
  EXPECT_EQ(code, 13);
}

TEST_F(CompareReportGoldens, PinTestsOfComparedParts) {
  // Board 1 gains probes on R2's nets: AR2 keeps one of its two pads on board 2, BR2 neither.
  const int32_t round = b1->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  const int32_t ar2 = b1->Nets()->LookUp("AR2")->ID(), br2 = b1->Nets()->LookUp("BR2")->ID();
  top1->pfAddPad(2, 4, round, ar2, 0, 0, 0, "Pad", "", 1, 0);
  top1->pfAddPad(2.1f, 4, round, br2, 0, 0, 0, "Pad", "", 1, 0);
  top1->pfAddPad(2.1f, 4.5f, round, br2, 0, 0, 0, "Pad", "", 1, 0);
  auto probes1 = gfGetFixture(b1.get(), "MFK|");
  probes1->TPAddWithNet(5, "T5", 2, 4, qsb::qviSides::qvTop, 0.05f, ar2);
  probes1->TPAddWithNet(6, "T6", 2.1f, 4, qsb::qviSides::qvTop, 0.05f, br2);
  probes1->TPAddWithNet(7, "T7", 2.1f, 4.5f, qsb::qviSides::qvTop, 0.05f, br2);
  gfGetMyCB(b1.get())->GetAllCBValues(true);
  gsAlignCompareBoards(b1, b2, false, true);
  std::vector<std::shared_ptr<clsPart>> all;
  gsBuildComparePartList(gfGetMyCB(b1.get())->Parts(), gfGetMyCB(b2.get())->Parts(), *PartKind(0, 0, 0), 6, all);
  auto rec = [&](const std::string& name) {
    for (const auto& p : all)
      if (p->Name() == name && p->QXPart()->CircuitBoard() == b1.get()) return p;
    return std::shared_ptr<clsPart>();
  };
  struct Case {
    const char* part;
    int32_t pin, check;
    bool affected;
  };
  const Case cases[] = {
      {"C5", 1, 6, false}, {"C5", 1, 7, false}, {"C5", 1, 8, false}, {"C5", 1, 9, false},  // no match on board 2
      {"R1", 1, 9, false}, {"R1", 2, 9, true},                                              // pin 2 moved to AR1
      {"R1", 1, 8, false}, {"R1", 2, 8, true},                                              // BR1 has no probes
      {"R1", 1, 6, false},                                                                  // T1 kept its pad
      {"R2", 1, 6, false},                                                                  // one of AR2's probes lost
      {"R2", 2, 6, true},                                                                   // both of BR2's lost
      {"R2", 2, 5, false},                                                                  // no such check
  };
  for (const Case& c : cases) {
    auto part = rec(c.part);
    ASSERT_NE(part, nullptr) << c.part;
    const std::string before = part->PinsAffected;
    EXPECT_EQ(gfIsPinAffected(*part, c.pin, c.check, 6, 0, false, false), c.affected)
        << c.part << "." << c.pin << " check " << c.check;
    EXPECT_EQ(part->PinsAffected, before);  // tested without recording
  }
  EXPECT_EQ(gfGetMyCB(b1.get())->GetNetFromNetID(br2)->MissingProbesCount(0), 2);
  EXPECT_EQ(gfGetMyCB(b1.get())->GetNetFromNetID(ar2)->MissingProbesCount(0), 1);
}

TEST_F(CompareReportGoldens, FindOverProbeRows) {
  ChooseFirstWithRows(kFamilyProbes);  // "All Probes": T1 matched, T2 without a match, T3 on no pad
  const auto& sel = gCompareReport();
  ASSERT_EQ(sel.Probes.Count(), 3);
  struct Case {
    const char* text;
    bool whole;
    int32_t start, found;
  };
  const Case cases[] = {
      {"AR1", true, 1, 1},    {"AR2", true, 1, 2},  {"AR2", true, 3, 0},     // from a later row
      {"No Pad", false, 1, 3}, {"C5-1", true, 1, 3}, {"AR", true, 1, 0},      // a whole word only
      {"AR", false, 1, 1},    {"ar2", true, 1, 2},  {"AR1", true, 4, 0},      // past the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfFindCompareProbeRow(sel.Probe, &sel.Probes, c.text, c.whole, c.start), c.found) << c.text;
  EXPECT_EQ(gfFindCompareProbeRow(sel.Probe, nullptr, "AR1", true, 1), 0);
  ProbeReportKind hidden = sel.Probe;
  hidden.Columns.ColumnShown[7] = false;  // the Net column
  EXPECT_EQ(gfFindCompareProbeRow(hidden, &sel.Probes, "AR2", true, 1), 0);
}

TEST_F(CompareReportGoldens, ABeadRowTurnsCentresAndPointsTheViewsAndShowsItsNets) {
  ChooseFirstWithRows(kFamilyBeads);  // "All Top": the bead on BP1
  qsb::Quorvex& view1 = *revisionWindow->view1;
  view1.SetSide(qsb::qviSides::qvBottom, 0, 0);
  const CompareSelectionCalls saved = CompareSelection();
  std::vector<std::string> nets;
  CompareSelection().SetCurrentNet = [&](std::shared_ptr<qsb::Net> a, std::shared_ptr<qsb::Net> b, bool redraw) {
    nets.push_back((a ? a->Name() : "-") + " " + (b ? b->Name() : "-") + (redraw ? " redraw" : ""));
  };
  revisionWindow->view2Shown = true;
  gsSelectCompareBeadRow(0);
  CompareSelection() = saved;
  EXPECT_EQ(revisionWindow->arrowSides, std::vector<int32_t>{3});  // the main views' arrow, both sides
  // The bead's net pair (board 2 has none there) goes to the main window's compared nets.
  EXPECT_EQ(revisionWindow->selectedNets, std::vector<std::string>{"BP1 -"});
  EXPECT_TRUE(nets.empty());
  EXPECT_EQ(view1.Side(), qsb::qviSides::qvTop);
  for (qsb::Quorvex* v : {revisionWindow->view1.get(), revisionWindow->view2.get()}) {
    EXPECT_TRUE(v->Arrow(1));
    EXPECT_FLOAT_EQ(v->ArrowLoc(1, qsb::qviAxes::qvXAxis), 5.5f);
    EXPECT_FLOAT_EQ(v->ArrowLoc(1, qsb::qviAxes::qvYAxis), 3.5f);
  }
  ASSERT_NE(gCompareShown().Net1, nullptr);
  EXPECT_EQ(gCompareShown().Net1->Name, "BP1");
  gsSelectCompareBeadRow(1);  // past the report's rows: nothing moves
  gsSelectCompareBeadRow(-1);
  EXPECT_FLOAT_EQ(view1.ArrowLoc(1, qsb::qviAxes::qvXAxis), 5.5f);
}

TEST_F(CompareReportGoldens, ANetPinRowOfBoardTwoAloneCentresTheViewThatShowsIt) {
  auto centreX = [](const qsb::Quorvex& v) { return v.ViewScaleLeft() + v.ViewScaleWidth() / 2; };
  std::vector<std::string> parts;
  const CompareSelectionCalls saved = CompareSelection();
  CompareSelection().SetCurrentPart = [&](std::shared_ptr<qsb::Part> a, bool, std::shared_ptr<qsb::Part> b) {
    parts.push_back((a ? a->Name() : "-") + " " + (b ? b->Name() : "-"));
  };
  gsShowNetCompare(nullptr, BoardNet(b2, "AN5"));  // N5 was added on board 2
  ASSERT_EQ(gCompareShown().NetPinRows.size(), 1u);
  // The net pins grid keeps board 2's part and pin on the second line of each cell.
  CompareNetPinGridSource pinRowsGrid;
  platform::GridRowBuffer netPins(10, 5);
  pinRowsGrid.UnboundReadData(netPins, "", false);
  ASSERT_EQ(netPins.RowsFilled(), 1);
  EXPECT_EQ(netPins.Value(0, 1).text, "1\r2");
  EXPECT_EQ(netPins.Value(0, 2).text, "\rN5");
  EXPECT_EQ(netPins.Value(0, 3).text, "\r1");
  revisionWindow->view2Shown = true;
  std::shared_ptr<clsPart> p1, p2;
  std::string pin1, pin2;
  gsShowComparePartPair(0, p1, p2, pin1, pin2);
  ASSERT_TRUE(!p1 && p2);
  EXPECT_EQ(p2->Name(), "N5");
  EXPECT_EQ(pin2, "1");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0], "- N5");
  EXPECT_NEAR(centreX(*revisionWindow->view2), 6, 1e-4);  // N5's pin 1
  EXPECT_EQ(gCompareShown().Part2, p2);
  // With board view 2 hidden, board view 1 shows the board-2 part.
  EXPECT_GT(std::fabs(centreX(*revisionWindow->view1) - 6), 0.01f);  // board view 1 was left alone
  // Hidden, board view 2 is still the window's view 2, only not shown: it stays where it was.
  revisionWindow->view2Shown = false;
  revisionWindow->view2->SetSide(revisionWindow->view2->Side(), 1, 1);
  gsShowComparePartPair(0, p1, p2, pin1, pin2);
  EXPECT_NEAR(centreX(*revisionWindow->view1), 6, 1e-4);
  EXPECT_NEAR(centreX(*revisionWindow->view2), 1, 1e-4);
  gsShowComparePartPair(5, p1, p2, pin1, pin2);  // no such row: nothing asked
  EXPECT_EQ(parts.size(), 2u);
  CompareSelection() = saved;
}

TEST_F(CompareReportGoldens, AnItemOfBoardTwoAloneShowsItsOwnTextsInTheItemGrids) {
  // A probe added on board 2 on the new net AN5, over a pad of board 2 alone; the run builds its
  // record from board 2.
  auto top2 = gfGetSideLayer(b2.get(), 1);  // the layer the run reads the pads from
  ASSERT_TRUE(top2);
  const int32_t round = b2->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  top2->pfAddPad(6, 6, round, b2->Nets()->LookUp("AN5")->ID(), 0, 0, 0, "Pad", "", 1, 0);
  gfGetFixture(b2.get(), "MFK|")->TPAddWithNet(9, "T9", 6, 6, qsb::qviSides::qvTop, 0.05f,
                                                 b2->Nets()->LookUp("AN5")->ID());
  gsAlignCompareBoards(b1, b2, false, true);
  ASSERT_TRUE(gCompareState().CompareRunDone);
  gsFillProbeTypeTable(ProbeTypeTable());

  CurrentItemPage page;
  platform::FakeDataGrid netPins({"", "CB", "Part", "Pin", "BScan"});
  platform::FakeDataGrid probes({"", "CB", "Probe", "Size", "Side", "Pad", "DFT Status"});
  platform::FakeDataGrid pins({"", "CB", "Pin", "Net", "Probes", "ICT Pads", "BScan"});
  platform::FakeDataGrid properties({"", "CB", "Property", "Value"});
  page.SetNetGrid(kNetPinsGrid, &netPins);
  page.SetNetGrid(kNetProbesGrid, &probes);
  page.SetPinsGrid(kPartPinsGrid, &pins);
  page.SetPinsGrid(kPartPropertiesGrid, &properties);

  page.ShowNetPair(nullptr, BoardNet(b2, "AN5"));
  ASSERT_GE(probes.ShownRows().size(), 2u);  // the probe, then the blank row
  const auto& probe = probes.ShownRows()[0];
  EXPECT_EQ(probe[1], "1\r2");
  EXPECT_EQ(probe[2], "\r9");
  EXPECT_EQ(probe[4], "\rTop");
  EXPECT_EQ(probe[5], "\r0.04, Pad");  // its own pad on board 2
  EXPECT_EQ(probe[6], "");
  ASSERT_EQ(netPins.ShownRows().size(), 1u);
  EXPECT_EQ(netPins.ShownRows()[0][2], "\rN5");

  std::shared_ptr<clsPart> added;
  for (const auto& p : gfGetMyCB(b2.get())->Parts())
    if (p->Name() == "N5") added = p;
  ASSERT_TRUE(added);
  page.ShowPartPair(nullptr, added);
  ASSERT_EQ(pins.ShownRows().size(), 2u);
  const struct {
    size_t row, column;
    const char* text;
  } cells[] = {{0, 1, "1\r2"}, {0, 2, "\r1"}, {0, 3, "\rAN5"}, {1, 2, "\r2"}, {1, 3, "\rBN5"}};
  for (const auto& c : cells) EXPECT_EQ(pins.ShownRows()[c.row][c.column], c.text) << c.row << "," << c.column;
  ASSERT_EQ(properties.ShownRows().size(), 11u);
  EXPECT_EQ(properties.ShownRows()[0][1], "1\r2");
  EXPECT_EQ(properties.ShownRows()[0][2], "\rPin Count");
  EXPECT_EQ(properties.ShownRows()[0][3], "\r2");

  // A pair of both boards: each board's label over the other's.
  std::shared_ptr<clsPart> r1, r1b;
  for (const auto& p : gfGetMyCB(b1.get())->Parts())
    if (p->Name() == "R1") r1 = p;
  for (const auto& p : gfGetMyCB(b2.get())->Parts())
    if (p->Name() == "R1") r1b = p;
  ASSERT_TRUE(r1 && r1b);
  page.ShowPartPair(r1, r1b);
  ASSERT_EQ(properties.ShownRows().size(), 11u);
  EXPECT_EQ(properties.ShownRows()[1][2], "Value\rValue");
  EXPECT_EQ(properties.ShownRows()[1][3], "10K\r12K");
}

TEST_F(CompareReportGoldens, AListReportAfterARelistWritesTheChosenNetListKindsOwnRows) {
  gsSelectCompareReport(SectionOf(kFamilyNetList), list);
  ASSERT_EQ(list.Count(), 2u);
  ASSERT_EQ(list.At(0).text, "Net List - All Nets");
  gsSelectCompareListItem(list.At(0));
  const std::vector<NetListRow> chosen = gCompareReport().NetListRows;
  const std::string report = gfBuildCompareReportText(3, "|");
  ASSERT_NE(report.find("Nets List Report: Net List - All Nets"), std::string::npos);
  // The section chosen again in its combo lists every kind with its count, "Renamed Nets" (fewer
  // rows) last.
  gsSelectCompareReport(SectionOf(kFamilyNetList), list);
  EXPECT_EQ(gCompareReport().NetListRows.size(), chosen.size());
  EXPECT_EQ(gfBuildCompareReportText(3, "|"), report);
}

// A Group Report or Complete Report builds the part lists of its own: the parts the grid lists
// keep their partners and pins, the pins panel keeps its pair, and a List Report written after it
// is the one written before. Each part kind with rows is the listed one in turn; the section's
// other kinds, the last among them, are built by the report.
TEST_F(CompareReportGoldens, SectionReportsLeaveTheListedPartsAsTheGridShowsThem) {
  const int32_t section = SectionOf(kFamilyParts);
  gsSelectCompareReport(section, list);
  std::vector<std::string> keys;
  for (const auto& item : list.Items())
    if (item.Column(1) != "0") keys.push_back(item.key);
  ASSERT_GE(keys.size(), 2u);
  auto gridRows = [] {
    CompareGridSource grid(kFamilyParts);
    platform::GridRowBuffer page(64, 12);
    grid.UnboundReadData(page, "", false);
    std::vector<std::string> rows;
    for (int32_t r = 0; r < page.RowsFilled(); ++r) {
      std::string row;
      for (int32_t c = 0; c < 12; ++c) row += page.Value(r, c).text + "|";
      rows.push_back(row);
    }
    return rows;
  };
  auto listReport = [] {
    frmGeneralPrint().NewReport();
    gsRevisionCommand("FileSave|CLR");
    return frmGeneralPrint().TextBox().Text();
  };
  for (const std::string& key : keys) {
    gsSelectCompareReport(section, list);
    gsSelectCompareListItem(*list.Find(key));
    const std::string caption = gCompareReport().Part.Caption;
    const auto rows = gridRows();
    ASSERT_FALSE(rows.empty()) << caption;
    gsSelectComparePartRow(0);
    const auto shown1 = gCompareShown().Part1, shown2 = gCompareShown().Part2;
    ASSERT_TRUE(shown1 || shown2) << caption;
    const std::string before = listReport();
    ASSERT_NE(before.find("Parts Report: " + caption), std::string::npos) << caption;
    for (const char* command : {"FileSave|CGR", "FileSave|CRR"}) {
      gsRevisionCommand(command);
      EXPECT_EQ(gridRows(), rows) << caption << " after " << command;
      EXPECT_EQ(gCompareShown().Part1, shown1) << caption << " after " << command;
      EXPECT_EQ(gCompareShown().Part2, shown2) << caption << " after " << command;
      EXPECT_EQ(listReport(), before) << caption << " after " << command;
    }
  }
}

TEST_F(CompareReportGoldens, TheToolingReportsRodHitsAreTheReportTextGridsRows) {
  const ToolingReportKind* rods = nullptr;
  for (const auto& group : CompareReportGroups())
    for (const auto& section : group.Sections)
      for (const auto& kind : section.ToolingKinds)
        if (kind.ToolingTest == 1) rods = &kind;
  ASSERT_NE(rods, nullptr);
  gCompareState().RodCollisions = {"", "2|Rod 1|R1|1.5|2.25", "2|Rod 2|R2|3|4"};
  platform::ListItem item;
  item.key = rods->ListKey;
  gsSelectCompareListItem(item);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("|2|"), std::string::npos) << shown.back();  // two rows shown
  CompareGridSource grid(kCompareTextGrid);
  platform::GridRowBuffer page(10, 5);
  grid.UnboundReadData(page, "", false);
  ASSERT_EQ(page.RowsFilled(), 2);
  EXPECT_EQ(page.Value(1, 2).text, "R2");
  EXPECT_EQ(page.Bookmark(1), "1");
  int32_t found = 0;
  float x = 0, y = 0;
  gfGetGridRowXY({"", "CB", "Part", "X", "Y"}, 1, found, x, y);
  EXPECT_EQ(found, 1);
  EXPECT_FLOAT_EQ(x, 3);
  EXPECT_FLOAT_EQ(y, 4);
}

TEST_F(CompareReportGoldens, CompleteReportInEachFormAndItsGroupReports) {
  EXPECT_EQ(gfBuildCompareReportText(1, "|"), Golden("complete_standard_aligned.txt"));
  EXPECT_EQ(gfBuildCompareReportText(1, "\t"), Golden("complete_standard_tab.txt"));
  EXPECT_EQ(gfBuildCompareReportText(1, ","), Golden("complete_standard_comma.txt"));
  // Each section's group report is its own title block over that section's part of the complete
  // report: the sections' parts, in group order, make up the rest of the complete report.
  const auto complete = CompareTextLines(gfBuildCompareReportText(1, "|"));
  const size_t board2 = CompareTextFind(complete, "Board 2: ");
  size_t title = board2;
  while (title < complete.size() && !complete[title].empty()) ++title;
  ++title;  // the title block ends with its empty line
  ASSERT_LT(title, complete.size());
  std::vector<std::string> bodies(complete.begin(), complete.begin() + static_cast<std::ptrdiff_t>(title));
  const auto& sections = CompareReportGroups()[1].Sections;
  for (size_t i = 0; i < sections.size(); ++i) {
    gsSelectCompareReport(static_cast<int32_t>(i), list);
    const auto group = CompareTextLines(gfBuildCompareReportText(2, "|"));
    ASSERT_GT(group.size(), title) << sections[i].Name;
    EXPECT_EQ(group[0], "Quorvex Compare " + sections[i].Name + " 2026-12-18 10:00:00, Version " +
                            std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor) + "." +
                            std::to_string(kProgramVersionRevision));
    EXPECT_TRUE(std::equal(group.begin() + 1, group.begin() + static_cast<std::ptrdiff_t>(title), complete.begin() + 1));
    bodies.insert(bodies.end(), group.begin() + static_cast<std::ptrdiff_t>(title), group.end());
  }
  EXPECT_EQ(bodies, complete);
}

// The search parameters of a shifted-pads report name the shift limit; an unset limit (0) is named
// as the 0.003" the shift test takes for it, not as 0.000.
TEST_F(CompareReportGoldens, TheShiftedPadsHeaderNamesTheLimitTheShiftTestTakes) {
  const float kept = gMinPadShift();
  gsSelectCompareReport(SectionOf(kFamilyProbes), list);
  const platform::ListItem* shifted = nullptr;
  for (const auto& item : list.Items())
    if (item.text == "Probes Hitting Shifted Pads") shifted = &item;
  ASSERT_NE(shifted, nullptr);
  gsSelectCompareListItem(*shifted);
  const struct {
    float limit;
    const char* line;
  } cases[] = {{0.0f, " Probes Select: Probing Pads Shifted More Than 0.003"},
               {0.005f, " Probes Select: Probing Pads Shifted More Than 0.005"},
               {0.0f, " Probes Select: Probing Pads Shifted More Than 0.003"}};
  for (const auto& c : cases) {
    gMinPadShift() = c.limit;
    const std::string text = gfBuildCompareReportText(3, "|");
    EXPECT_NE(text.find("\r\nSearch Parameters\r\n" + std::string(c.line) + "\r\n"), std::string::npos)
        << c.limit << "\n" << text.substr(0, 400);
  }
  gMinPadShift() = kept;
}

TEST_F(CompareReportGoldens, ListReportsOfEachFamilyTheirItemsAndGridRows) {
  const std::pair<int32_t, const char*> listed[] = {{kFamilyProbes, "list_all_probes.txt"},
                                                    {kFamilyNets, "list_all_nets.txt"},
                                                    {kFamilyPads, "list_missing_pads_top.txt"},
                                                    {kFamilyBeads, "list_all_top_beads.txt"},
                                                    {kFamilyNetList, "list_net_list_all_nets.txt"}};
  for (const auto& [family, file] : listed) {
    ChooseFirstWithRows(family);
    EXPECT_EQ(gfBuildCompareReportText(3, "|"), Golden(file)) << file;
  }
  // The probe reports' counts and colours: red with an open action, black for the pair lists
  // (no actions counted), blue without rows.
  gsSelectCompareReport(SectionOf(kFamilyProbes), list);
  struct Item {
    const char* caption;
    const char* count;
    int32_t color;
  };
  const Item items[] = {{"All Probes", "3", kReportCountRed},
                        {"Probes Missing Pads", "1", kReportCountRed},
                        {"Probes Hitting Shifted Pads", "0", kReportCountBlue},
                        {"All CB1 And CB2 Probes", "3", kReportCountBlack},
                        {"CB1 Probes Missing On CB2", "2", kReportCountBlack},
                        {"CB2 Probes Missing On CB1", "0", kReportCountBlue}};
  for (const Item& expected : items) {
    const platform::ListItem* found = nullptr;
    for (const auto& item : list.Items())
      if (item.text == expected.caption) found = &item;
    ASSERT_NE(found, nullptr) << expected.caption;
    EXPECT_EQ(found->Column(1), expected.count) << expected.caption;
    EXPECT_EQ(found->color, expected.color) << expected.caption;
  }
  // The open actions completed: the probes report turns blue.
  for (const auto& probe : *gfGetMyCB(b1.get())->CompareProbes())
    if (probe->RequiresAction()) probe->AddAction(2);
  gsListCurrentCompareReport(list, true);
  EXPECT_EQ(list.Items().front().text, "All Probes");
  EXPECT_EQ(list.Items().front().color, kReportCountBlue);
  for (const auto& item : list.Items()) EXPECT_NE(item.Column(1), "0") << item.text;

  // The pad and bead grids read the chosen report's entries, board 1 above board 2.
  ChooseFirstWithRows(kFamilyPads);
  CompareGridSource pads(kFamilyPads);
  platform::GridRowBuffer page(64, 7);
  pads.UnboundReadData(page, "", false);
  ASSERT_EQ(page.RowsFilled(), 2);
  EXPECT_EQ(page.Value(0, 1).text, "1\r2");
  EXPECT_EQ(page.Value(0, 2).text, "Pad\rMissing");
  EXPECT_EQ(page.Value(0, 6).text, "AC5");
  EXPECT_EQ(page.Bookmark(1), "1");
  platform::GridRowBuffer back(64, 7);
  pads.UnboundReadData(back, "1", true);
  ASSERT_EQ(back.RowsFilled(), 1);
  EXPECT_EQ(back.Bookmark(0), "0");
  ChooseFirstWithRows(kFamilyBeads);
  CompareGridSource beads(kFamilyBeads);
  platform::GridRowBuffer beadPage(64, 7);
  beads.UnboundReadData(beadPage, "", false);
  ASSERT_EQ(beadPage.RowsFilled(), 1);
  EXPECT_EQ(beadPage.Value(0, 2).text, "Bead\rMissing");
  gCompareReport().Layer.reset();  // no layer: the grid gets nothing new
  platform::GridRowBuffer none(64, 7);
  none.SetRowsFilled(5);
  beads.UnboundReadData(none, "", false);
  EXPECT_EQ(none.RowsFilled(), 5);
}

TEST_F(CompareReportListing, TheReportFileGoesIntoTheReportWindowAndAway) {
  frmGeneralPrint().NewReport();
  frmGeneralPrint().ShowReport("old");
  std::string error;
  ASSERT_TRUE(gsWriteCompareReportFile(1, "|", &error)) << error;
  const std::string shown = frmGeneralPrint().TextBox().Text();
  EXPECT_EQ(shown.rfind("Quorvex Compare Standard Reports", 0), 0u);
  // The title line carries the current date and time, the date as the program's text outputs
  // write it.
  EXPECT_TRUE(std::regex_search(
      shown.substr(0, shown.find('\r')),
      std::regex("^Quorvex Compare Standard Reports \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}, Version ")))
      << shown.substr(0, 80);
  EXPECT_NE(shown.find("Parts Report: "), std::string::npos);
  // A report file that cannot be made says so; the window keeps its text.
  const char* tmp = std::getenv("QUORVEX_DATA_DIR");
  const std::string keptTmp = tmp ? tmp : "";
  setenv("QUORVEX_DATA_DIR", "/dev/null/no-data-folder", 1);
  EXPECT_FALSE(gsWriteCompareReportFile(1, "|", &error));
  if (keptTmp.empty())
    unsetenv("QUORVEX_DATA_DIR");
  else
    setenv("QUORVEX_DATA_DIR", keptTmp.c_str(), 1);
  EXPECT_EQ(error.rfind("Error opening file", 0), 0u) << error;
  EXPECT_EQ(frmGeneralPrint().TextBox().Text(), shown);
  // Without board 2 nothing is written and nothing is said (the command beeps).
  gCompareState().CompareCB2.reset();
  EXPECT_FALSE(gsWriteCompareReportFile(1, "|", &error));
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(frmGeneralPrint().TextBox().Text(), shown);
}

// A board-1 net whose model net has lost its board cannot list its pins: the nets listing it is
// in ends after its row lines, quietly. "Complete Report" goes on with the next listing and the
// sections after it; "List Report" shows the listing cut short instead of an error and no report.
TEST_F(CompareReportListing, AListingThatFailsEndsThereAndTheReportGoesOn) {
  const int32_t netsSection = SectionOf(kFamilyNets);
  ASSERT_GE(netsSection, 0);
  const CompareReportSection& section = CompareReportGroups()[1].Sections[static_cast<size_t>(netsSection)];
  ASSERT_GE(section.NetKinds.size(), 2u);
  const NetReportKind& first = section.NetKinds[0];
  const NetReportKind& second = section.NetKinds[1];
  gsSelectCompareReport(netsSection, list);
  const auto* item = list.Find(first.ListKey);
  ASSERT_NE(item, nullptr);
  gsSelectCompareListItem(*item);
  const std::vector<std::shared_ptr<clsNet>> listed = gCompareReport().Nets;
  // The nets of each board, from which the complete report selects its own.
  auto netsOf = [](qsb::CircuitBoard* board) {
    std::vector<std::shared_ptr<clsNet>> nets;
    for (const auto& n : *gfGetMyCB(board)->colNets()) nets.push_back(n);
    return nets;
  };
  const auto nets1 = netsOf(b1.get()), nets2 = netsOf(b2.get());
  // A board-1 net, damaged, with a listed net before it both in the listed rows and in the
  // section's own selection made after the damage.
  size_t damaged = listed.size(), damagedInSection = 0;
  for (size_t i = 1; i < listed.size() && damaged == listed.size(); ++i) {
    if (std::find(nets1.begin(), nets1.end(), listed[i]) == nets1.end()) continue;
    const auto kept = listed[i]->mhrNet;
    listed[i]->mhrNet = std::make_shared<qsb::Net>();
    std::vector<std::shared_ptr<clsNet>> inSection;
    gsBuildCompareNetList(nets1, nets2, first, gfCompareNetConnectSelection(), inSection);
    const auto at = std::find(inSection.begin(), inSection.end(), listed[i]);
    if (at != inSection.begin() && at != inSection.end()) {
      damaged = i;
      damagedInSection = static_cast<size_t>(at - inSection.begin());
    } else {
      listed[i]->mhrNet = kept;
    }
  }
  ASSERT_LT(damaged, listed.size());
  const std::string cutAfter = "   Pins Affected 1: ";
  // The pins lines of listed nets between two lines of a report.
  auto pinsLines = [&cutAfter](const std::vector<std::string>& lines, size_t from, size_t to) {
    size_t count = 0;
    for (size_t i = from; i < to && i < lines.size(); ++i) count += lines[i].rfind(cutAfter, 0) == 0;
    return count;
  };
  frmGeneralPrint().NewReport();
  messages->ClearShown();
  gsRevisionCommand("FileSave|CLR");
  EXPECT_TRUE(messages->Shown().empty()) << messages->Last().text;
  const auto shownList = CompareTextLines(frmGeneralPrint().TextBox().Text());
  ASSERT_GE(shownList.size(), 3u) << "no report";
  EXPECT_EQ(shownList[0].rfind("Quorvex Compare Nets Report: " + first.Caption, 0), 0u);
  // The nets before the damaged one with their pins and blank line, then its two row lines last.
  EXPECT_EQ(pinsLines(shownList, 0, shownList.size()), damaged);
  EXPECT_EQ(shownList[shownList.size() - 3], "") << "the damaged net's row lines are not the last";
  for (size_t i : {shownList.size() - 2, shownList.size() - 1}) {
    EXPECT_NE(shownList[i], "");
    EXPECT_EQ(shownList[i].rfind(cutAfter, 0), std::string::npos);
  }

  gsRevisionCommand("FileSave|CRR");
  const auto complete = CompareTextLines(frmGeneralPrint().TextBox().Text());
  const size_t heading = CompareTextFind(complete, "Nets Report: " + first.Caption + " (");
  const size_t next = CompareTextFind(complete, "Nets Report: " + second.Caption + " (", heading);
  ASSERT_LT(next, complete.size()) << "the next listing is missing";
  EXPECT_EQ(pinsLines(complete, heading, next), damagedInSection);
  EXPECT_EQ(complete[next - 1], "") << "the nets heading's own empty line";
  EXPECT_EQ(complete[next - 2].rfind(cutAfter, 0), std::string::npos);
  EXPECT_EQ(CompareTextFind(complete, "No Records Selected"), complete.size());
  // The sections after the nets are there too.
  const auto& sections = CompareReportGroups()[1].Sections;
  for (size_t g = static_cast<size_t>(netsSection) + 1; g < sections.size(); ++g)
    for (const auto& kind : sections[g].NetListKinds)
      EXPECT_LT(CompareTextFind(complete, "Nets Report: " + kind.Caption + " (", next), complete.size())
          << kind.Caption;
}

// The hourglass shows while "Complete Report" writes the report and until its window shows; a
// report file that cannot be made puts the pointer back too.
TEST_F(CompareReportListing, TheReportIsWrittenUnderTheHourglass) {
  struct PointerLog : MainWindowServices {
    void SetWaitCursor(bool wait) override { log.push_back(wait ? "wait" : "default"); }
    std::vector<std::string> log;
  };
  auto window = std::make_shared<PointerLog>();
  Program().mainWindow = window;
  const auto keptHook = CompareReportWindowHook();
  CompareReportWindowHook() = [&window] { window->log.push_back("shown"); };
  gsRevisionCommand("FileSave|CRR");
  EXPECT_EQ(window->log, (std::vector<std::string>{"wait", "shown", "default"}));
  window->log.clear();
  const char* tmp = std::getenv("QUORVEX_DATA_DIR");
  const std::string keptTmp = tmp ? tmp : "";
  setenv("QUORVEX_DATA_DIR", "/dev/null/no-data-folder", 1);
  messages->QueueAnswer(platform::MsgBoxResult::OK);
  gsRevisionCommand("FileSave|CRR");
  if (keptTmp.empty())
    unsetenv("QUORVEX_DATA_DIR");
  else
    setenv("QUORVEX_DATA_DIR", keptTmp.c_str(), 1);
  EXPECT_EQ(window->log, (std::vector<std::string>{"wait", "default"}));
  CompareReportWindowHook() = keptHook;
  Program().mainWindow.reset();
}

TEST_F(CompareReportListing, FindDetailsAndTheCurrentKindsEntry) {
  const auto* all = PartKind(0, 0, 0);
  ASSERT_NE(all, nullptr);
  gsSelectCompareReport(SectionOf(kFamilyParts), list);
  gsSelectCompareListItem(*list.Find(all->ListKey));
  const auto& parts = gCompareReport().Parts;
  ASSERT_EQ(parts.size(), 8u);
  // Each part found by its name from the first row; the last row found from itself; past the end none.
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string name = parts[i]->Name();
    const int32_t at = gfFindComparePartRow(*all, &parts, name, true, 1);
    ASSERT_GT(at, 0) << name;
    EXPECT_TRUE(parts[static_cast<size_t>(at - 1)]->Name() == name ||
                (parts[static_cast<size_t>(at - 1)]->ListPart() &&
                 parts[static_cast<size_t>(at - 1)]->ListPart()->Name() == name))
        << name;
  }
  EXPECT_EQ(gfFindComparePartRow(*all, &parts, "12K", false, 1), 1);  // board 2's value of R1
  EXPECT_EQ(gfFindComparePartRow(*all, &parts, "12K", false, 2), 0);
  EXPECT_EQ(gfFindComparePartRow(*all, &parts, "N5", true, 8), 8);
  EXPECT_EQ(gfFindComparePartRow(*all, &parts, "N5", true, 9), 0);
  EXPECT_EQ(gfFindComparePartRow(*all, nullptr, "N5", true, 1), 0);
  // A hidden column is not searched.
  PartReportKind narrow = *all;
  narrow.Columns.ColumnShown.assign(narrow.Columns.ColumnShown.size(), false);
  narrow.Columns.ColumnShown[2] = true;
  EXPECT_EQ(gfFindComparePartRow(narrow, &parts, "12K", false, 1), 0);

  // Nets and net list rows.
  gsSelectCompareReport(SectionOf(kFamilyNets), list);
  const auto& netKinds = CompareReportGroups()[1].Sections[static_cast<size_t>(SectionOf(kFamilyNets))].NetKinds;
  gsSelectCompareListItem(*list.Find(netKinds[0].ListKey));
  const auto& nets = gCompareReport().Nets;
  ASSERT_FALSE(nets.empty());
  const int32_t last = static_cast<int32_t>(nets.size());
  EXPECT_EQ(gfFindCompareNetRow(netKinds[0], &nets, nets.back()->Name, true, 1), last);
  EXPECT_EQ(gfFindCompareNetRow(netKinds[0], &nets, "no such net", false, 1), 0);
  std::vector<NetListRow> rows;
  gfBuildNetListRows(rows, nets);
  NetReportKind textKind;
  textKind.Columns.ColumnShown = {false, true, true, true, true};
  textKind.Columns.ColumnWidth = {0, 3, 10, 10, 10};
  const int32_t lastRow = static_cast<int32_t>(rows.size()) - 1;
  EXPECT_EQ(gfFindCompareRecordRow(textKind, &rows, rows.back().Part2.empty() ? rows.back().Part1 : rows.back().Part2,
                                   true, lastRow),
            lastRow);
  EXPECT_EQ(gfFindCompareRecordRow(textKind, &rows, "R1", true, lastRow + 1), 0);

  // The part detail table: board 1's side, then board 2's; a missing part leaves its labels empty.
  std::shared_ptr<clsPart> r1;
  for (const auto& p : parts)
    if (p->Name() == "R1") r1 = p;
  ASSERT_NE(r1, nullptr);
  gsFillPartCompareDetails(r1.get(), r1->ListPart().get());
  const auto& details = gPartCompareDetails();
  ASSERT_EQ(details.size(), 11u);
  EXPECT_EQ(details[0].Label[0], "Pin Count");
  EXPECT_EQ(details[0].Value[0], "2");
  EXPECT_EQ(details[1].Value[0], "10K");
  EXPECT_EQ(details[1].Value[1], "12K");
  EXPECT_EQ(details[4].Label[1].rfind("Height (", 0), 0u);
  EXPECT_EQ(details[6].Value[0], "Top");
  EXPECT_EQ(details[8].Value[0], "0");
  gsFillPartCompareDetails(nullptr, r1.get());
  EXPECT_EQ(gPartCompareDetails()[0].Label[0], "");
  EXPECT_EQ(gPartCompareDetails()[0].Label[1], "Pin Count");

  // An action set on the current part report's rows turns its entry from red to blue.
  gsSelectCompareReport(SectionOf(kFamilyParts), list);
  gsSelectCompareListItem(*list.Find(all->ListKey));
  EXPECT_EQ(list.Find(all->ListKey)->color, kReportCountRed);
  for (const auto& p : gCompareReport().Parts)
    if (p->RequiresAction()) p->ChangeOrder().AddAction(2);
  gsRefreshPartReportItem(list);
  EXPECT_EQ(list.Find(all->ListKey)->color, kReportCountBlue);
  EXPECT_EQ(list.Find(all->ListKey)->Column(1), "8");
}

TEST_F(CompareReportListing, RowSelectionsDriveTheMainWindowAndThePanel) {
  auto part = [](qsb::CircuitBoard* board, const std::string& name) {
    for (const auto& p : gfGetMyCB(board)->Parts())
      if (p->Name() == name) return p;
    return std::shared_ptr<clsPart>();
  };
  const CompareSelectionCalls saved = CompareSelection();
  std::vector<std::string> calls;
  auto name = [](const auto* item) { return item ? item->Name() : std::string("-"); };
  CompareSelection().SetCurrentNet = [&](std::shared_ptr<qsb::Net> a, std::shared_ptr<qsb::Net> b, bool) {
    calls.push_back("net " + name(a.get()) + " " + name(b.get()));
  };
  CompareSelection().SetCurrentPart = [&](std::shared_ptr<qsb::Part> a, bool, std::shared_ptr<qsb::Part> b) {
    calls.push_back("part " + name(a.get()) + " " + name(b.get()));
  };
  CompareSelection().SetCurrentTP = [&](qsb::Fixture*, int32_t index) { calls.push_back("tp " + std::to_string(index)); };

  const auto* all = PartKind(0, 0, 0);
  gsSelectCompareReport(SectionOf(kFamilyParts), list);
  gsSelectCompareListItem(*list.Find(all->ListKey));
  const auto& parts = gCompareReport().Parts;
  size_t r1Row = 0;
  while (r1Row < parts.size() && parts[r1Row]->Name() != "R1") ++r1Row;
  ASSERT_LT(r1Row, parts.size());
  const int32_t builds = gCompareShown().PartBuilds;
  gsSelectComparePartRow(static_cast<int32_t>(r1Row));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "part R1 R1");
  EXPECT_EQ(gCompareShown().Part1, parts[r1Row]);
  EXPECT_EQ(gCompareShown().PartBuilds, builds + 1);
  EXPECT_EQ(gCompareShown().PinRows.size(), 2u);
  gsSelectComparePartRow(static_cast<int32_t>(r1Row));  // the same pair: nothing rebuilt
  EXPECT_EQ(gCompareShown().PartBuilds, builds + 1);
  // A part report chosen again forgets the shown pair: its row shows the pair afresh.
  gsSelectCompareListItem(*list.Find(all->ListKey));
  EXPECT_EQ(gCompareShown().Part1, nullptr);
  gsSelectComparePartRow(static_cast<int32_t>(r1Row));
  EXPECT_EQ(gCompareShown().PartBuilds, builds + 2);
  EXPECT_EQ(gCompareShown().PinRows.size(), 2u);
  const size_t before = calls.size();
  gsSelectComparePartRow(static_cast<int32_t>(parts.size()));  // past the end: nothing
  EXPECT_EQ(calls.size(), before);

  // A net row of a renamed pair makes both nets current and shows the pair.
  gsSelectCompareReport(SectionOf(kFamilyNets), list);
  const auto& netKinds = CompareReportGroups()[1].Sections[static_cast<size_t>(SectionOf(kFamilyNets))].NetKinds;
  gsSelectCompareListItem(*list.Find(netKinds[0].ListKey));
  const auto& nets = gCompareReport().Nets;
  size_t bp1 = 0;
  while (bp1 < nets.size() && nets[bp1]->Name != "BP1") ++bp1;
  ASSERT_LT(bp1, nets.size());
  std::shared_ptr<clsNet> n1, n2;
  const int32_t netBuilds = gCompareShown().NetBuilds;
  gsSelectCompareNetRow(static_cast<int32_t>(bp1), n1, n2);
  EXPECT_EQ(calls.back(), "net BP1 BP1_NEW");
  ASSERT_TRUE(n1 && n2);
  EXPECT_EQ(n2->Name, "BP1_NEW");
  EXPECT_EQ(gCompareShown().Net1, n1);
  EXPECT_EQ(gCompareShown().NetBuilds, netBuilds + 1);
  // The net pin rows of the shown pair: a pin row selects its parts on both boards.
  ASSERT_EQ(gCompareShown().NetPinRows.size(), 2u);
  CompareNetPinGridSource pinRowsGrid;
  platform::GridRowBuffer netPins(10, 5);
  pinRowsGrid.UnboundReadData(netPins, "", false);
  ASSERT_EQ(netPins.RowsFilled(), 2);
  EXPECT_EQ(netPins.Value(0, 1).text, "1\r2");
  std::shared_ptr<clsPart> q1, q2;
  std::string qpin1, qpin2;
  gsShowComparePartPair(0, q1, q2, qpin1, qpin2);
  ASSERT_TRUE(q1 && q2);
  // The row's part and pin on each board, board 1 above board 2.
  EXPECT_EQ(netPins.Value(0, 2).text, q1->Name() + "\r" + q2->Name());
  EXPECT_EQ(netPins.Value(0, 3).text, qpin1 + "\r" + qpin2);
  // The last cell names each pin's boundary-scan type.
  q1->QXPart()->SetPinBoundaryScanType(q1->QXPart()->LookUpPin(qpin1), qsb::qviBoundaryScanType::qvBSTOut);
  pinRowsGrid.UnboundReadData(netPins, "", false);
  EXPECT_EQ(netPins.Value(0, 4).text, "Out\rNone");
  EXPECT_EQ(calls.back(), "part " + q1->Name() + " " + q2->Name());
  EXPECT_EQ(gCompareShown().Part1, q1);
  EXPECT_EQ(gCompareShown().PartCaption, "Part 1: " + q1->Name() + ", 2: " + q2->Name());
  EXPECT_EQ(qpin1, qpin2);
  gsShowNetCompare(n2, n1);  // the same pair asked the other way round
  EXPECT_EQ(gCompareShown().NetBuilds, netBuilds + 1);
  gsShowNetCompare(n1, nullptr);
  EXPECT_EQ(gCompareShown().NetBuilds, netBuilds + 2);

  // A probe row makes its test point current.
  auto probe = std::make_shared<clsProbe>();
  probe->Index = 4;
  probe->SetNet(1, n1);
  gCompareReport().Probes.Clear();
  gCompareReport().Probes.Add(probe, "P1");
  gsSelectCompareProbeRow(0);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "net BP1 -");
  EXPECT_EQ(calls.back(), "tp 4");
  EXPECT_EQ(gCompareShown().Net2, n2);  // the board-1 net with its match
  EXPECT_EQ(gCompareShown().NetCaption, "Net 1: BP1, 2: BP1_NEW");
  EXPECT_TRUE(gfIsCurrentNetPair(n1.get(), n2.get()));
  EXPECT_FALSE(gfIsCurrentNetPair(n1.get(), nullptr));
  EXPECT_FALSE(gfIsCurrentNetPair(nullptr, nullptr));

  // A net list row selects its nets and parts on both boards.
  gsSelectCompareReport(SectionOf(kFamilyNetList), list);
  gsSelectCompareListItem(list.At(0));
  const auto& rows = gCompareReport().NetListRows;
  size_t r1Pin = 0;
  while (r1Pin < rows.size() && !(rows[r1Pin].Part1 == "R1" && rows[r1Pin].Pin1 == "2")) ++r1Pin;
  ASSERT_LT(r1Pin, rows.size());
  std::shared_ptr<clsNet> t1, t2;
  std::shared_ptr<clsPart> p1, p2;
  std::string pin1, pin2;
  gsSelectCompareTextRow(static_cast<int32_t>(r1Pin), t1, t2, p1, p2, pin1, pin2);
  ASSERT_TRUE(t1 && p1);
  EXPECT_EQ(t1->Name, "BR1");
  EXPECT_EQ(p1->Name(), "R1");
  EXPECT_EQ(pin1, "2");
  EXPECT_EQ(calls.back(), "part R1 " + std::string(p2 ? "R1" : "-"));
  EXPECT_EQ(gCompareShown().PartCaption, p2 ? "Part 1: R1, 2: R1" : "Part: R1");
  {
    // Without compare board 2 a net list row selects nothing.
    const auto kept = gCompareState().CompareCB2;
    gCompareState().CompareCB2.reset();
    const size_t asked = calls.size();
    std::shared_ptr<clsNet> u1, u2;
    std::shared_ptr<clsPart> q1, q2;
    std::string s1, s2;
    gsSelectCompareTextRow(static_cast<int32_t>(r1Pin), u1, u2, q1, q2, s1, s2);
    EXPECT_EQ(calls.size(), asked);
    EXPECT_FALSE(u1 || q1);
    gCompareState().CompareCB2 = kept;
  }
  // A part pin row shows the pin's nets: R1 pin 2 lies on BR1 on board 1 and on AR1 on board 2.
  // Its "Probes" cell counts the probes of each board's net (two on board 2's AR1), its "BScan"
  // cell names each pin's scan type.
  auto set2 = gfGetFixture(b2.get(), "MFK|");
  ASSERT_NE(set2, nullptr);
  for (int32_t n : {31, 32})
    set2->TPAddWithNet(n, "T" + std::to_string(n), 9, 9, qsb::qviSides::qvTop, 0.05f, b2->Nets()->LookUp("AR1")->ID());
  b1->Parts()->LookUp("R1")->SetPinBoundaryScanType(2, qsb::qviBoundaryScanType::qvBSTInOut);
  gsShowPartCompare(part(b1.get(), "R1"), part(b2.get(), "R1"));
  ComparePinGridSource pinGrid;
  platform::GridRowBuffer pinRows(10, 7);
  pinGrid.UnboundReadData(pinRows, "", false);
  ASSERT_EQ(pinRows.RowsFilled(), 2);
  EXPECT_EQ(pinRows.Value(0, 2).text + " " + pinRows.Value(0, 3).text, "1\r1 AR1\rAR1");
  EXPECT_EQ(pinRows.Value(1, 2).text + " " + pinRows.Value(1, 3).text, "2\r2 BR1\rAR1");
  EXPECT_EQ(pinRows.Value(1, 4).text, "0\r2");
  EXPECT_EQ(pinRows.Value(1, 6).text, "InOut\rNone");
  std::shared_ptr<clsNet> m1, m2;
  gsSelectNetAndMatch(1, m1, m2);
  ASSERT_TRUE(m1 && m2);
  EXPECT_EQ(m1->Name + " " + m2->Name, "BR1 AR1");
  ASSERT_FALSE(revisionWindow->selectedNets.empty());
  EXPECT_EQ(revisionWindow->selectedNets.back(), "BR1 AR1");  // the main window's compared nets
  EXPECT_EQ(gCompareShown().Net1, m1);
  EXPECT_EQ(gfCompareCaption("", "N5", "Part"), "Part: N5");
  EXPECT_EQ(gfCompareCaption("", "", "Part"), "");
  CompareSelection() = saved;
}

TEST_F(CompareRun, PadRowsAndProbePadsTurnCentreAndPointTheViews) {
  auto top1 = b1->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  auto top2 = b2->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  const int32_t round1 = b1->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  const int32_t round2 = b2->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.04f, 0.04f, 0, 0);
  top1->pfAddPad(3, 3, round1, b1->Nets()->LookUp("N1")->ID(), 0, 0, 0, "Pad", "", 1, 0);
  top1->pfAddPad(7, 3, round1, b1->Nets()->LookUp("N1")->ID(), 0, 0, 0, "Pad", "", 1, 0);
  top2->pfAddPad(3, 3, round2, b2->Nets()->LookUp("N1")->ID(), 0, 0, 0, "Pad", "", 1, 0);
  for (auto* b : {b1.get(), b2.get()}) gfGetMyCB(b)->GetAllCBValues(true);
  gCompareState().CBsAligned = true;
  gsAlignCompareBoards(b1, b2, false, true);
  auto layer = gfGetMyCB(b1.get())->TopCompareLayer;
  ASSERT_NE(layer, nullptr);
  layer->psFilterLayerPads(0, 0, 0);
  ASSERT_GT(layer->ReportCount, 0);
  gCompareReport().Layer = layer;
  qsb::Quorvex& view1 = *revisionWindow->view1;
  qsb::Quorvex& view2 = *revisionWindow->view2;
  view1.SetSide(qsb::qviSides::qvBottom, 0, 0);
  float x = 0, y = 0;
  ASSERT_TRUE(layer->GetPadLocation(0, x, y));
  revisionWindow->view2Shown = true;
  gsSelectComparePadRow(0);
  EXPECT_EQ(view1.Side(), qsb::qviSides::qvTop);
  // The main views' arrow, on both sides of the board.
  EXPECT_EQ(revisionWindow->arrowSides, std::vector<int32_t>{3});
  for (qsb::Quorvex* v : {&view1, &view2}) {
    EXPECT_TRUE(v->Arrow(1));
    EXPECT_FLOAT_EQ(v->ArrowLoc(1, qsb::qviAxes::qvXAxis), x);
    EXPECT_FLOAT_EQ(v->ArrowLoc(1, qsb::qviAxes::qvYAxis), y);
  }
  ASSERT_NE(gCompareShown().Net1, nullptr);
  EXPECT_EQ(gCompareShown().Net1->Name, "N1");
  gsSelectComparePadRow(layer->ReportCount);  // past the end: nothing moves
  EXPECT_FLOAT_EQ(view1.ArrowLoc(1, qsb::qviAxes::qvXAxis), x);

  // A probe's pad inside the view leaves it where it is; one outside centres it.
  clsProbe probe;
  probe.Side = 1;
  probe.SetPadX(1, x), probe.SetPadY(1, y);
  const float left = view1.ViewScaleLeft();
  gsShowProbePadArrow(probe, 1);
  EXPECT_FLOAT_EQ(view1.ViewScaleLeft(), left);
  EXPECT_EQ(view1.Side(), qsb::qviSides::qvTop);
  // Shown from the other side the pad is not in view: the view turns to it.
  view1.SetSide(qsb::qviSides::qvBottom, 0, 0);
  probe.SetPadX(1, x + 0.5f);
  gsShowProbePadArrow(probe, 1);
  EXPECT_EQ(view1.Side(), qsb::qviSides::qvTop);
  EXPECT_FLOAT_EQ(view2.ArrowLoc(1, qsb::qviAxes::qvXAxis), x + 0.5f);

  // Layer visibility follows onto the other compared board, both ways.
  top1->SetViewTop(false);
  gsSyncCompareLayerView(b1.get(), top1.get());
  EXPECT_FALSE(top2->ViewTop());
  top2->SetViewTop(true);
  gsSyncCompareLayerView(b2.get(), top2.get());
  EXPECT_TRUE(top1->ViewTop());
  gsSyncCompareLayerView(b1.get(), nullptr);
  EXPECT_TRUE(top2->ViewTop());

  // Both products overlaid in one view, then back to normal drawing.
  gsShowComparedProducts(view1, main.get(), rev.get(), 1);
  EXPECT_EQ(view1.Pen(), qsb::qviPen::qvPOverlay);
  EXPECT_EQ(view1.PartHighlight(), qsb::qviPartHighlight::qvPHNone);
  EXPECT_TRUE(rev->InView()->Visible(view1.Key()));
  gsShowComparedProducts(view1, main.get(), rev.get(), 0);
  EXPECT_EQ(view1.Pen(), qsb::qviPen::qvPNormal);
  EXPECT_EQ(view1.PartHighlight(), qsb::qviPartHighlight::qvPHFillOutline);
}

TEST_F(CompareLists, PinRowsOfAPartPair) {
  auto p1 = gfGetMyCB(b1.get())->GetMyPartFromPartName("P1");
  auto p2 = gfGetMyCB(b2.get())->GetMyPartFromPartName("P1");
  // Board 2's P1 gains a pin "3" that board 1's lacks.
  p2->QXPart()->PinAdd1("3", 5.2f, 3, qsb::qviSides::qvTop, b2->Nets()->LookUp("AP1")->ID(), {}, {});
  std::vector<ComparePinRow> rows;
  gsBuildComparePinRows(p1.get(), p2.get(), rows);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Pin1 + "/" + rows[0].Pin2, "1/1");
  EXPECT_EQ(rows[1].Net1->Name + "/" + rows[1].Net2->Name, "BP1/BP1_NEW");
  EXPECT_EQ(rows[2].Pin1, "");
  EXPECT_EQ(rows[2].Pin2, "3");
  EXPECT_FLOAT_EQ(rows[2].X2, 5.2f);
  ASSERT_NE(rows[2].Net1, nullptr);  // the board-1 net matched to its net
  EXPECT_EQ(rows[2].Net1->Name, "AP1");
  gsBuildComparePinRows(nullptr, p2.get(), rows);  // part 2 alone: its pins from row 0
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Pin2, "1");
  gsBuildComparePinRows(nullptr, nullptr, rows);
  EXPECT_EQ(rows.size(), 1u);
}

TEST_F(CompareLists, NetProbeRowsOfANetPair) {
  auto n1 = gfGetMyCB(b1.get())->GetNetFromNetID(b1->Nets()->LookUp("AR1")->ID());
  auto n2 = gfGetMyCB(b2.get())->GetNetFromNetID(b2->Nets()->LookUp("AR1")->ID());
  auto shared = std::make_shared<clsProbe>(), own1 = std::make_shared<clsProbe>(),
       own2 = std::make_shared<clsProbe>();
  n1->AddCompareProbe(0, shared);
  n1->AddCompareProbe(0, own1);
  n2->AddCompareProbe(0, own2);
  n2->AddCompareProbe(0, shared);
  std::vector<NetProbeRow> rows;
  gsLoadNetProbeRows(n1.get(), n2.get(), rows, 0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Probe1, shared);
  EXPECT_EQ(rows[0].Probe2, shared);  // one probe object on both nets shares a row
  EXPECT_EQ(rows[1].Probe1, own1);
  EXPECT_EQ(rows[1].Probe2, nullptr);
  EXPECT_EQ(rows[2].Probe1, nullptr);
  EXPECT_EQ(rows[2].Probe2, own2);
  gsLoadNetProbeRows(nullptr, n2.get(), rows, 0);  // net 2 alone fills from row 0
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Probe2, own2);
  gsLoadNetProbeRows(nullptr, nullptr, rows, 1);
  EXPECT_EQ(rows.size(), 1u);
}

TEST_F(CompareLists, ProbeListsAndTheProbeFilter) {
  platform::KeyedCollection<clsProbe> one, two, list;
  auto probe = [](int32_t id, float pad2) {
    auto p = std::make_shared<clsProbe>();
    p->ID = id;
    p->SetPadSize(1, 0.05f);
    p->SetPadSize(2, pad2);
    return p;
  };
  auto a = probe(1, 0.05f), b = probe(2, 0), x = probe(3, 0.05f), y = probe(4, 0.05f);
  a->SetMatchProbe(x);
  x->SetMatchProbe(a);
  one.Add(a, "P1"), one.Add(b, "P2"), two.Add(x, "P3"), two.Add(y, "P4");
  auto keys = [&] {
    std::string text;
    for (const auto& p : list)
      text += (text.empty() ? "" : " ") + std::to_string(p->WhichCB) + ":" + std::to_string(p->ID);
    return text;
  };
  const char* expected[] = {"1:1 1:2 2:4", "1:2", "1:1", "2:4", ""};
  for (int32_t kind = 0; kind <= 4; ++kind) {
    gsBuildCompareProbeList(&one, &two, kind, list);
    EXPECT_EQ(keys(), expected[kind]) << kind;
  }
  gsBuildCompareProbeList(&one, nullptr, 0, list);
  EXPECT_EQ(list.Count(), 0);

  // "Probes Missing Pads" of the catalogue lists the probe without a pad; the option of no-connect
  // pairs is the user's again afterwards.
  const ProbeReportKind& missing = CompareReportGroups()[1].Sections[1].ProbeKinds[1];
  ASSERT_EQ(missing.Caption, "Probes Missing Pads");
  for (bool option : {false, true}) {
    gIncludeNoConnectPairs() = option;
    gsFilterCompareProbes(one, list, missing);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1), b);
    EXPECT_EQ(gIncludeNoConnectPairs(), option);
  }
  ProbeReportKind coverage = missing;
  coverage.CoverageTest = 1;  // a coverage check lists no probe without a net
  gsFilterCompareProbes(one, list, coverage);
  EXPECT_EQ(list.Count(), 0);
  gIncludeNoConnectPairs() = false;
}

// ---- Part matching ----

TEST_F(RevisionCompare, PartMatchingRules) {
  Side a = Blank("A"), b = Blank("B");
  const std::vector<std::string> eight{"1", "2", "3", "4", "5", "6", "7", "8"};
  const std::vector<std::string> lettered{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
  const std::vector<std::string> n8(8, "N");
  AddPart(a, "U1", 0, 0, eight, n8);
  AddPart(b, "U1", 0.0015f, 0, eight, n8);  // within the shift tolerance
  AddPart(a, "U2", 0, 1, eight, n8);
  AddPart(b, "U2", 0.0025f, 1, eight, n8);  // moved with its pins
  AddPart(a, "U3", 0, 2, eight, n8);
  auto u3 = AddPart(b, "U3", 0, 2, eight, n8);
  u3->SetXCenter(u3->XCenter() + 0.01f);  // the centre moved, the pins did not
  AddPart(a, "U4", 0, 3, eight, n8);
  AddPart(b, "U4", 0, 3, lettered, n8);  // renamed pins at the same places
  AddPart(a, "R10", 0, 4, {"1", "2"}, {"N", "N"});
  AddPart(b, "R10A", 0, 4, {"1", "2"}, {"N", "N"});
  AddPart(a, "C5", 0, 5, {"1", "2"}, {"N", "N"});
  AddPart(b, "C7", 0, 5, {"1", "2"}, {"N", "N"});
  // A two-pin part turned a quarter turn: its pins stand along Y.
  AddPart(a, "R20", 0, 6, {"1", "2"}, {"N", "N"});
  auto r20 = b.board->Parts()->Add("R20", qsb::qviSides::qvTop, 3, 6, 0.1f, 0.2f);
  r20->PinAdd1("1", 3, 6, qsb::qviSides::qvTop, b.board->Nets()->LookUp("N")->ID(), {}, {});
  r20->PinAdd1("2", 3, 6.1f, qsb::qviSides::qvTop, b.board->Nets()->LookUp("N")->ID(), {}, {});
  Bind(a);
  Bind(b);
  MatchFilters()[0].enabled = true;
  MatchFilters()[0].defs = {MatchDef{"", "", "", "A"}};

  // Unaligned: names and pins only.
  gsMatchCompareParts(*a.record, *b.record, false);
  EXPECT_EQ(Rec(a, "U1")->MatchPart(), Rec(b, "U1"));
  EXPECT_EQ(Rec(b, "U1")->MatchPart(), Rec(a, "U1"));
  EXPECT_EQ(Rec(b, "U1")->MatchName(), Rec(a, "U1"));
  EXPECT_EQ(Rec(a, "U4")->MatchPart(), nullptr);  // no aliases without alignment
  EXPECT_EQ(Rec(a, "U4")->MatchName(), Rec(b, "U4"));
  EXPECT_EQ(Rec(a, "R10")->MatchPart(), Rec(b, "R10A"));  // by the suffix rule
  EXPECT_EQ(Rec(a, "C5")->MatchLocation(), nullptr);
  EXPECT_EQ(Rec(a, "U2")->DifX, 0);

  for (const auto& r : a.record->Parts()) r->ClearCompare();
  for (const auto& r : b.record->Parts()) r->ClearCompare();
  gsMatchCompareParts(*a.record, *b.record, true);
  EXPECT_EQ(Rec(a, "U1")->DifX, 0);
  EXPECT_FLOAT_EQ(Rec(a, "U2")->DifX, 0.0025f);
  EXPECT_EQ(Rec(a, "U2")->DifY, 0);
  EXPECT_EQ(Rec(b, "U2")->DifX, 0);  // only on the record matched
  EXPECT_EQ(Rec(a, "U3")->DifX, 0);
  EXPECT_EQ(Rec(a, "U4")->MatchPart(), Rec(b, "U4"));  // the aliases pair the pins
  EXPECT_EQ(a.board->Parts()->LookUp("U4")->PinAlias(3), "A3");
  EXPECT_EQ(Rec(a, "C5")->MatchLocation(), Rec(b, "C7"));
  EXPECT_EQ(Rec(b, "C7")->MatchLocation(), Rec(a, "C5"));
  EXPECT_EQ(Rec(a, "C5")->MatchName(), nullptr);
  EXPECT_EQ(Rec(a, "U1")->MatchLocation(), nullptr);  // its pins moved 0.0015
  EXPECT_EQ(Rec(a, "U3")->MatchLocation(), Rec(b, "U3"));
  EXPECT_TRUE(Rec(a, "R20")->FootPrintMatch);
  EXPECT_TRUE(Rec(b, "R20")->FootPrintMatch);
  bool exchanged = false;
  EXPECT_TRUE(gfFootPrintMatch(*a.board->Parts()->LookUp("R20"), *r20, false, exchanged));
  EXPECT_TRUE(exchanged);
  EXPECT_FALSE(gfFootPrintMatch(*a.board->Parts()->LookUp("R20"), *r20, true, exchanged));
  EXPECT_EQ(gfFindMatchingPin(*a.board->Parts()->LookUp("U4"), *b.board->Parts()->LookUp("U4"), 2), 2);
}

// ---- Net matching ----

// A board-2 net without pins misses no pin of any net: it is no partner by pins, also when it
// comes first in board 2's nets.
// A moved part's shift text is in the display units; pins placed exactly the pin tolerance apart
// (as a file writes 1 and 1.001) still stand at the same place.
TEST_F(RevisionCompare, TheShiftTextIsInDisplayUnitsAndPinsAtTheToleranceCoincide) {
  Side a = Blank("A"), b = Blank("B");
  auto p1 = AddPart(a, "U1", 1, 1, {"1", "2"}, {"N", "N"});
  auto p2 = AddPart(b, "U1", 1.0025f, 0.99f, {"1", "2"}, {"N", "N"});
  int32_t& units = Program().tables.gDisplayUnits;
  const std::pair<int32_t, const char*> shown[] = {{0, "(.0025, -.01)"}, {2, "(2.5, -10.)"}};
  for (const auto& [unit, text] : shown) {
    units = unit;
    float dX = 0, dY = 0;
    std::string written;
    ASSERT_TRUE(gfPartMoved(*p1, *p2, 0, 0, dX, dY, written)) << unit;
    EXPECT_FLOAT_EQ(dX, 0.0025f);
    EXPECT_EQ(written, text) << unit;
  }
  units = 0;
  auto q1 = AddPart(a, "R1", 1, 2, {"1", "2"}, {"N", "N"});
  auto q2 = AddPart(b, "R1", 1.001f, 2.001f, {"1", "2"}, {"N", "N"});
  EXPECT_TRUE(gfPinsCoincide(*q1, *q2, 0, 0));
  EXPECT_TRUE(gfPartsSameLocation(*q1, *q2, 0, 0));
  auto q3 = AddPart(b, "R2", 1.0011f, 2, {"1", "2"}, {"N", "N"});
  EXPECT_FALSE(gfPinsCoincide(*q1, *q3, 0, 0));
}

TEST_F(RevisionCompare, AnEmptyNetIsNoPartnerByPins) {
  Side a = Blank("A"), b = Blank("B");
  b.board->Nets()->Add("NC_1");
  AddPart(a, "U1", 0, 0, {"1", "2"}, {"CLK", "DATA"});
  AddPart(b, "U1", 0, 0, {"1", "2"}, {"CLK_A", "DATA"});
  AddPart(a, "U2", 0, 1, {"1"}, {"LONE"});
  Bind(a);
  Bind(b);
  MatchBothWays(a, b, true);
  auto clk1 = NetRec(a, "CLK"), clk2 = NetRec(b, "CLK_A");
  EXPECT_EQ(clk1->MatchingNet.lock(), clk2);
  EXPECT_EQ(clk1->PinListMatch, 1);
  EXPECT_EQ(NetRec(a, "LONE")->MatchingNet.lock(), nullptr);  // its part has no partner pin
  EXPECT_EQ(NetRec(b, "NC_1")->MatchingNet.lock(), nullptr);
}

TEST_F(RevisionCompare, NetMatchingRulesAndChecks) {
  Side a = Blank("A"), b = Blank("B");
  AddPart(a, "U1", 0, 0, {"1", "2", "3"}, {"GND", "CLK", "SUB"});
  AddPart(b, "U1", 0, 0, {"1", "2", "3"}, {"GND", "CLK_A", "SUB"});
  AddPart(a, "U2", 0, 1, {"1", "2", "3"}, {"GND", "CLK", "SUB"});
  AddPart(b, "U2", 0, 1, {"1", "2", "3"}, {"GND", "CLK_A", "SUB"});
  AddPart(a, "R5", 0, 2, {"1", "2"}, {"R5A", "SUB"});
  AddPart(b, "R5", 0, 2, {"1", "2"}, {"R5A", "OTHER"});
  AddPart(b, "R9", 0, 4, {"1"}, {"OTHER"});
  AddPart(a, "U7", 0, 3, {"4"}, {"NC1"});
  AddPart(b, "U7", 0, 3, {"4"}, {"NC1"});
  a.board->Nets()->LookUp("NC1")->SetNoConnect(true);
  b.board->Nets()->LookUp("NC1")->SetNoConnect(true);
  a.board->Nets()->Add("EMPTY");
  b.board->Nets()->Add("EMPTY2");
  Bind(a);
  Bind(b);
  MatchBothWays(a, b, true);

  auto gnd1 = NetRec(a, "GND"), gnd2 = NetRec(b, "GND");
  EXPECT_EQ(gnd1->MatchingNet.lock(), gnd2);
  EXPECT_EQ(gnd1->PinListMatch, 1);
  EXPECT_EQ(gnd2->PinListMatch, 1);
  auto clk1 = NetRec(a, "CLK"), clk2 = NetRec(b, "CLK_A");
  EXPECT_EQ(clk1->MatchingNet.lock(), clk2);  // by pins
  EXPECT_EQ(gfClassifyNetPair(clk1.get(), clk2.get()), 3);
  EXPECT_EQ(gfClassifyNetPair(gnd1.get(), gnd2.get()), 2);
  auto sub1 = NetRec(a, "SUB"), sub2 = NetRec(b, "SUB");
  EXPECT_EQ(sub1->MatchingNet.lock(), sub2);
  EXPECT_EQ(sub2->PinListMatch, 2);  // a subset of the board-1 net
  EXPECT_EQ(sub1->PinListMatch, 0);
  auto nc1 = NetRec(a, "NC1"), nc2 = NetRec(b, "NC1");
  EXPECT_EQ(nc1->MatchingNet.lock(), nc2);
  EXPECT_EQ(NetRec(a, "EMPTY")->MatchingNet.lock(), nullptr);  // no pins: nothing matches by pins

  // The net checks 0..12 on the pairs (GND, GND), (CLK, CLK_A), (SUB, SUB), (NC1, NC1), (CLK, none),
  // (GND, CLK_A) and (GND, OTHER).
  const std::pair<std::shared_ptr<clsNet>, std::shared_ptr<clsNet>> pairs[] = {{gnd1, gnd2},
                                                                               {clk1, clk2},
                                                                               {sub1, sub2},
                                                                               {nc1, nc2},
                                                                               {clk1, nullptr},
                                                                               {gnd1, clk2},
                                                                               {gnd1, NetRec(b, "OTHER")}};
  const char* expected[] = {
      // check: 0123456789012 for each pair
      "1110100001000",  // GND-GND
      "1101000001000",  // CLK-CLK_A
      "1110110001011",  // SUB-SUB (board 2's net is the subset; board 1's keeps 0)
      "0000000000000",  // two no-connect nets, the option off
      "1000000110000",  // no partner
      "1000000110000",  // not matched, other names
      "1000001110000",  // OTHER has no partner
  };
  for (size_t p = 0; p < std::size(pairs); ++p)
    for (int32_t check = 0; check <= 13; ++check)
      EXPECT_EQ(gfNetPairIncluded(pairs[p].first.get(), pairs[p].second.get(), check),
                check <= 12 && expected[p][check] == '1')
          << "pair " << p << " check " << check;
  gIncludeNoConnectPairs() = true;
  EXPECT_TRUE(gfNetPairIncluded(nc1.get(), nc2.get(), 2));
  EXPECT_EQ(gfNetListTypeName(3, false), "List Renamed Nets");
  EXPECT_EQ(gfNetListTypeName(7, true), "None");
  EXPECT_EQ(gfNetListTypeName(9, false), "");
}

TEST_F(RevisionCompare, LargeNetsCompareAsSetsAndPinListsAnyOrder) {
  Side a = Blank("A"), b = Blank("B");
  std::vector<std::string> pins, nets1, nets2;
  for (int i = 1; i <= 150; ++i) pins.push_back(std::to_string(i));
  nets1.assign(150, "BUS");
  nets2.assign(150, "BUS");
  AddPart(a, "J1", 0, 0, pins, nets1);
  AddPart(b, "J1", 0, 0, pins, nets2);
  AddPart(b, "J2", 0, 3, {"1"}, {"LONE"});
  Bind(a);
  Bind(b);
  MatchBothWays(a, b, true);
  EXPECT_EQ(NetRec(a, "BUS")->PinListMatch, 1);  // more than 100 pins compared too
  EXPECT_EQ(NetRec(b, "BUS")->PinListMatch, 1);
  // Order does not count.
  EXPECT_EQ(gfCompareNetPins(NetRec(a, "BUS").get(), NetRec(b, "BUS").get(), a.record.get()), 1);
  EXPECT_TRUE(gfListHasItem("u7.4", "U1.1,U7.4"));
  EXPECT_FALSE(gfListHasItem("", "U1.1"));
}

// ---- Marks, captions and rods ----

TEST_F(RevisionCompare, TreeMarksFollowTheAttributesThatDiffer) {
  const struct {
    const char *v1, *v2;
    bool changed;
  } values[] = {{"10K", "10000", false},  {"10K", "", true},          {"", "", false},
                {"LM358", "LM324", true}, {"lm358", "LM358", false},  {"4K7", "4.7K", false},
                {"100nF", "0.1u", false}, {"2N2222", "2N3904", true}, {"10K", "12K", true}};
  Side a = Blank("A"), b = Blank("B");
  auto p1 = AddPart(a, "R1", 1, 1, {"1", "2"}, {"N1", "N2"});
  auto p2 = AddPart(b, "R1", 1, 1, {"1", "2"}, {"N1", "N2"});
  for (const auto& v : values) {
    p1->SetValue(v.v1);
    p2->SetValue(v.v2);
    EXPECT_EQ(gfPartValueChanged(*p1, *p2), v.changed) << v.v1 << " / " << v.v2;
  }

  const int32_t changed = Program().flags.completionColors[0], same = Program().flags.completionColors[2];
  ASSERT_NE(changed, same);
  platform::TreeView tree;
  for (const char* tag : {"PART|", "PTYP|", "PLC|", "PV|", "DV|", "PKE|", "PNS|", "PBM|"})
    tree.Add("", platform::TreeRelation::Last, {std::string("K") + tag, tag, "", tag});
  auto color = [&](const char* tag) { return tree.Find(std::string("K") + tag)->Color(); };
  p1->SetValue("10K");
  p2->SetValue("LM358");
  p2->SetPackageRef("SOT23");
  p2->SetXCenter(p1->XCenter() + 0.000005f);
  gsMarkPartTreeChanges(tree, p1.get(), p2.get());
  EXPECT_EQ(color("PV|"), changed);
  EXPECT_EQ(color("PKE|"), changed);
  EXPECT_EQ(color("PLC|"), same);
  EXPECT_EQ(color("PART|"), same);
  EXPECT_EQ(color("PNS|"), same);
  EXPECT_NE(color("PBM|"), changed);  // not compared
  p2->SetXCenter(p1->XCenter() + 0.0001f);
  gsMarkPartTreeChanges(tree, p1.get(), p2.get());
  EXPECT_EQ(color("PLC|"), changed);
  gsMarkPartTreeChanges(tree, p1.get(), nullptr);  // no partner: every node unchanged
  for (const char* tag : {"PV|", "PKE|", "PLC|", "PBM|"}) EXPECT_EQ(color(tag), same) << tag;

  // Power supplies of two nets.
  auto n1 = a.board->Nets()->LookUp("N1"), n2 = b.board->Nets()->LookUp("N1");
  platform::TreeView netTree;
  netTree.Add("", platform::TreeRelation::Last, {"KP", "supply", "", "PWRSUP|"});
  netTree.Add("", platform::TreeRelation::Last, {"KA", "attributes", "", "NPRA|"});
  const struct {
    const char *s1, *s2;
    bool supplyChanged, attributesSame;
  } supplies[] = {{"VCC", "vcc", false, true}, {"VCC", "VDD", true, false}, {"VCC", nullptr, false, false}};
  for (const auto& c : supplies) {
    n1->PowerSupplyDef(c.s1, "5", "1", "");
    auto fresh = b.board->Nets()->Add(std::string("S") + c.s1 + (c.s2 ? c.s2 : "none"));
    if (c.s2) fresh->PowerSupplyDef(c.s2, "5", "1", "");
    gsMarkNetTreeChanges(netTree, n1.get(), fresh.get());
    EXPECT_EQ(netTree.Find("KP")->Color(), c.supplyChanged ? changed : same) << c.s1;
    EXPECT_EQ(gfNetAttributesSame(*n1, *fresh), c.attributesSame) << c.s1;
  }
  (void)n2;
}

TEST_F(RevisionCompare, ProjectTreeCaptionsNameTheComparedBoards) {
  auto main = gfGetOrAddProduct("Fixture", "FX|");
  auto b1 = main->CircuitBoards().Add("Board", "B1");
  messages->QueueText("Rev B");
  auto rev = gfAddRevision();
  auto b2 = rev->CircuitBoards().Add("Board", "B2");
  auto b3 = main->CircuitBoards().Add("Other", "B3");
  for (const auto& b : {b1, b2, b3}) {
    auto fixture = gfGetProductFixture(b->Container());
    fixture->MyCircuitBoards().Add(b->Key())->InitializeCB(b, "Fixture");
  }
  platform::TreeView tree;
  // Board nodes as the tree keys them: under their product's part of the key.
  const auto nodeKey = [](const std::shared_ptr<qsb::CircuitBoard>& b) {
    return gfGetProductKeyPart(*b->Container()) + "CB|" + b->Key() + "|";
  };
  for (const auto& b : {b1, b2, b3}) tree.Add("", platform::TreeRelation::Last, {nodeKey(b), "x", "", "CB|"});
  tree.Add("", platform::TreeRelation::Last, {"CCBS|", "x", "", "CCBS|"});
  gsResetCompareState();
  gCompareState().CompareCB1 = b1;
  gCompareState().CompareCB2 = b2;
  gsRefreshTreeCompareNodes(tree);
  EXPECT_EQ(tree.Find(nodeKey(b1))->Text(), "Compare 1: " + gfGetCircuitBoardCaption(b1.get(), false));
  EXPECT_EQ(tree.Find(nodeKey(b2))->Text(),
            "Compare 2: (Not Aligned) " + gfGetCircuitBoardCaption(b2.get(), false));
  EXPECT_NE(tree.Find(nodeKey(b2))->Text().find(", Rev: Rev B"), std::string::npos);
  EXPECT_EQ(tree.Find(nodeKey(b3))->Text(), gfGetCircuitBoardCaption(b3.get(), false));
  EXPECT_EQ(tree.Find("CCBS|")->Text(), "Compare Circuit Boards (Not Aligned)");
  gCompareState().CBsAligned = true;
  gsRefreshTreeCompareNodes(tree);
  EXPECT_EQ(tree.Find(nodeKey(b2))->Text(), "Compare 2: " + gfGetCircuitBoardCaption(b2.get(), false));
  EXPECT_EQ(tree.Find("CCBS|")->Text(), "Compare Circuit Boards");
  gsResetCompareState();  // the compare cleared: plain captions
  gsRefreshTreeCompareNodes(tree);
  EXPECT_EQ(tree.Find(nodeKey(b1))->Text(), gfGetCircuitBoardCaption(b1.get(), false));
}

// Comparing two boards through the align menu gives both board trees one "Compare Circuit
// Boards" node, the last of their roots, captioned by whether the pair is aligned.
TEST_F(Alignment, ACompareAddsTheCompareNodeToBothBoardTreesOnce) {
  InitTreeViews();
  gsRebuildProjectTree();
  for (int index : {trees::kFixture, trees::kCircuitBoard}) {
    ASSERT_FALSE(ProjectTree(index)->TopNodes().empty()) << index;
    EXPECT_FALSE(ProjectTree(index)->Exists("CCBS|")) << index;
  }
  const struct {
    bool aligned;
    const char* caption;
  } runs[] = {{false, "Compare Circuit Boards (Not Aligned)"}, {true, "Compare Circuit Boards"}};
  for (const auto& run : runs) {
    if (run.aligned) gsSetCBsAligned(b1.get(), b2.get());
    EXPECT_TRUE(table.Dispatch("Align|RCA"));  // compare as aligned when the pair is recorded so
    ASSERT_TRUE(gCompareState().CompareRunDone);
    for (int index : {trees::kFixture, trees::kCircuitBoard}) {
      const platform::TreeView& tree = *ProjectTree(index);
      const platform::TreeNode* last = tree.TopNodes().back();
      EXPECT_EQ(last->Key(), "CCBS|") << index;
      EXPECT_EQ(last->Tag(), "CCBS|") << index;
      EXPECT_EQ(last->Text(), run.caption) << index;
      EXPECT_EQ(std::count_if(tree.TopNodes().begin(), tree.TopNodes().end(),
                              [](const platform::TreeNode* n) { return n->Key() == "CCBS|"; }),
                1)
          << index;
    }
  }
}

TEST_F(RevisionCompare, RodsLandingOnPartBodiesWithinHalfADiameterAndTheClearance) {
  Side a = Blank("A"), b = Blank("B");
  AddPart(b, "U1", 1, 1, {"1", "2"}, {"N1", "N2"})->Resize(0.3f, 0.1f, 0);  // body 0.85..1.15, 0.95..1.05
  AddPart(b, "U9", 3, 3, {"1", "2"}, {"N1", "N2"}, qsb::qviSides::qvBottom)->Resize(0.3f, 0.1f, 0);
  EXPECT_EQ(gCompareState().RodCollisions.size(), 1u);
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetKey("PEPK|");
  plate->SetName("Pressure");
  a.product->Plates().Add(plate, "PEPK|");
  gsFindRodCollisions(*a.product, *b.board);  // a plate without rods
  EXPECT_EQ(gCompareState().RodCollisions.size(), 1u);
  auto rods = plate->DrawingObjects().Add("PPRK|");
  auto rod = [&](float x, float y, int32_t id = -4) {
    rods->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, x, y, x, y, 0.05f, qsb::qviFillStyle::qvFillSolid, 0,
                     0, 0, false, 0, id);
  };
  rod(1, 1);          // on U1
  rod(1.05f, 1.01f);  // on U1 again
  rod(1, 1.08f);      // 0.03 above U1's body
  rod(1, 1, -3);      // not a rod
  rod(3, 3);          // on a bottom part only
  HoldDownState& holdDowns = gHoldDowns();
  const HoldDownState keptHoldDowns = holdDowns;
  holdDowns.CurrentRod.TipDiameter = 0.02f;
  holdDowns.RodToPart = 0;
  gsFindRodCollisions(*a.product, *b.board);
  auto& found = gCompareState().RodCollisions;
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], "");
  EXPECT_EQ(found[1], "2|Pressure|U1|1|1");
  EXPECT_EQ(found[2], "2|Pressure|U1|1.05|1.01");
  // A global locale of decimal commas writes the same records.
  struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  gsFindRodCollisions(*a.product, *b.board);
  std::locale::global(std::locale::classic());
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[2], "2|Pressure|U1|1.05|1.01");
  holdDowns.RodToPart = 0.025f;  // 0.01 + 0.025 reaches 0.03 away
  gsFindRodCollisions(*a.product, *b.board);
  EXPECT_EQ(found.size(), 4u);
  // The allowance is the one the fixture's rod placement uses: the current rod's tip radius
  // plus the rod-to-part spacing of the hold-down definitions, just inside a hit, just outside none.
  holdDowns.CurrentRod.TipDiameter = 0.1f;
  holdDowns.RodToPart = 0.02f;
  for (const auto& [offset, hits] : {std::pair{-0.001f, true}, std::pair{0.001f, false}}) {
    auto lone = std::make_shared<qsb::Plate>();
    lone->SetKey("PEPK|");
    lone->SetName("Edge");
    qsb::Product product;
    product.Plates().Add(lone, "PEPK|");
    const float y = 1.05f + 0.05f + 0.02f + offset;  // above U1's body top
    lone->DrawingObjects().Add("PPRK|")->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 1, y, 1, y, 0.05f,
                                                    qsb::qviFillStyle::qvFillSolid, 0, 0, 0, false, 0, -4);
    gsFindRodCollisions(product, *b.board);
    EXPECT_EQ(found.size(), hits ? 2u : 1u) << offset;
  }
  holdDowns.CurrentRod.TipDiameter = 0.02f;
  holdDowns.RodToPart = 0;

  // The tree of board B lists the current product's pressure-plate rods on its parts.
  CurrentSession().SetCurrentProduct(a.product);
  platform::TreeView tree;
  const platform::TreeNode* parent =
      tree.Add("", platform::TreeRelation::Last, {"CB|B|PRSCK|", "Rods", "", "PRSCK|"});
  gsAddCollisionNodes(tree, *parent, *b.board);
  ASSERT_NE(tree.Find("CB|B|PRSCK|PRCK|1"), nullptr);
  EXPECT_EQ(tree.Find("CB|B|PRSCK|PRCK|1")->Text(), "Collision: U1");
  EXPECT_EQ(tree.Find("CB|B|PRSCK|PRCK|1")->Tag(), "PRCK|");
  EXPECT_EQ(tree.Find("CB|B|PRSCK|PRCK|4"), nullptr);
  EXPECT_EQ(tree.Find("CB|B|PRSCK|PRCK|5"), nullptr);
  holdDowns = keptHoldDowns;
}

// ---- The shared video boards ----

TEST_F(RevisionCompare, VideoBoardsPairEveryPartAndNet) {
  if (!quorvex::test::HaveSharedData("gencad")) GTEST_SKIP() << "no shared data";
  Side a = Video("video.cad");
  Side b = Video("video-unique-flip.cad");
  ASSERT_NE(a.board, nullptr);
  ASSERT_NE(b.board, nullptr);
  Bind(a);
  Bind(b);
  MatchBothWays(a, b, true);
  int parts = 0, byPins = 0, byName = 0;
  std::vector<std::string> unpaired;
  for (const auto& r : a.record->Parts()) {
    ++parts;
    byName += r->MatchName() != nullptr;
    byPins += r->MatchPart() != nullptr;
    if (!r->MatchPart()) unpaired.push_back(r->Name());
  }
  EXPECT_EQ(parts, 189);
  EXPECT_EQ(byName, 189);
  EXPECT_EQ(byPins, 189) << ::testing::PrintToString(unpaired);
  int nets = 0, exact = 0;
  std::vector<std::string> inexact;
  for (const auto& n : *a.record->colNets()) {
    ++nets;
    if (n->MatchingNet.lock() && n->PinListMatch == 1)
      ++exact;
    else
      inexact.push_back(n->Name);
  }
  EXPECT_EQ(nets, 588);
  EXPECT_EQ(exact, 588) << ::testing::PrintToString(inexact);
}

TEST_F(RevisionCompare, VideoRevisionMadeInTheTest) {
  if (!quorvex::test::HaveSharedData("gencad")) GTEST_SKIP() << "no shared data";
  Side a = Video("video.cad");
  Side b = Video("video.cad");
  ASSERT_NE(b.board, nullptr);
  auto& parts2 = *b.board->Parts();
  // C5 renamed in place.
  auto c5 = parts2.LookUp("C5");
  ASSERT_NE(c5, nullptr);
  c5->SetName("C5X");
  // A part moved 0.01 with its pins: the first part of at least two pins other than C5.
  std::shared_ptr<qsb::Part> moved;
  for (const auto& p : parts2)
    if (!moved && p != c5 && p->PinCount() >= 2) moved = p;
  ASSERT_NE(moved, nullptr);
  moved->psMovePart(0.01f, 0);
  for (int32_t i = 1; i <= moved->PinCount(); ++i) moved->SetPinX(i, moved->PinX(i) + 0.01f);
  // A net of at least three pins loses one pin to a new net; another net is renamed.
  std::shared_ptr<qsb::Net> shrunk, renamed;
  for (const auto& n : *b.board->Nets()) {
    if (n->NoConnect()) continue;
    const std::string pins = n->PinsList();
    if (std::count(pins.begin(), pins.end(), ',') < 2) continue;
    if (pins.find("C5X.") != std::string::npos || pins.find(moved->Name() + ".") != std::string::npos)
      continue;
    if (!shrunk)
      shrunk = n;
    else if (!renamed)
      renamed = n;
  }
  ASSERT_NE(shrunk, nullptr);
  ASSERT_NE(renamed, nullptr);
  const std::string shrunkName = shrunk->Name(), oldName = renamed->Name();
  renamed->SetName(oldName + "_RENAMED");
  const std::string firstPin = shrunk->PinsList().substr(0, shrunk->PinsList().find(','));
  auto lone = b.board->Nets()->Add("LONE_PIN_NET");
  auto owner = parts2.LookUp(firstPin.substr(0, firstPin.rfind('.')));
  ASSERT_NE(owner, nullptr);
  owner->SetPinNetID(owner->LookUpPin(firstPin.substr(firstPin.rfind('.') + 1)), lone->ID());
  Bind(a);
  Bind(b);
  MatchBothWays(a, b, true);

  EXPECT_EQ(Rec(a, "C5")->MatchLocation(), Rec(b, "C5X"));
  EXPECT_EQ(Rec(a, "C5")->MatchName(), nullptr);
  EXPECT_FLOAT_EQ(Rec(a, moved->Name())->DifX, 0.01f);
  EXPECT_EQ(Rec(a, moved->Name())->DifY, 0);
  auto renamed1 = NetRec(a, oldName), renamed2 = NetRec(b, oldName + "_RENAMED");
  EXPECT_EQ(renamed1->MatchingNet.lock(), renamed2);
  EXPECT_EQ(renamed1->PinListMatch, 1);
  auto shrunk1 = NetRec(a, shrunkName), shrunk2 = NetRec(b, shrunkName);
  EXPECT_EQ(shrunk1->MatchingNet.lock(), shrunk2);
  EXPECT_EQ(shrunk2->PinListMatch, 2);
  EXPECT_EQ(shrunk1->PinListMatch, 0);
}

// The whole run on the shared video board against a revision of it made here: board 2 lies
// moved by (1.25, -0.5), the pads under three probes are gone, one is shifted by 0.004 and one is
// masked; the same 20 probes stand on both boards.
TEST_F(CompareRun, VideoAgainstARevisionMadeInTheTest) {
  if (!quorvex::test::HaveSharedData("gencad")) GTEST_SKIP() << "no shared data";
  const std::filesystem::path video =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  auto fixtureProduct = Products().Add("Video", "VIDEO");
  gfAddProductFixture(fixtureProduct);
  messages->QueueText("Video Rev");
  auto revision = gfAddRevision();
  ASSERT_NE(revision, nullptr);
  ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(video, dir, fixtureProduct));
  ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(video, dir, revision));
  auto v1 = fixtureProduct->CircuitBoards().Item(1), v2 = revision->CircuitBoards().Item(1);
  ASSERT_TRUE(v1 && v2);
  auto bind = [](const std::shared_ptr<qsb::Product>& product,
                 const std::shared_ptr<qsb::CircuitBoard>& board) {
    board->Nets()->psCountNetPins();
    auto record = gfGetProductFixture(product.get())->MyCircuitBoards().Add(board->Key());
    record->InitializeCB(board, "Fixture");
    record->GetAllCBValues(true);
  };
  bind(fixtureProduct, v1);

  // 20 probes on well-sized access pads of the bottom (the side the rules probe), 0.2 apart at
  // least, on both boards.
  auto bottom1 = gfGetSideLayer(v1.get(), 2), bottom2 = gfGetSideLayer(v2.get(), 2);
  ASSERT_TRUE(bottom1 && bottom2);
  auto accessPad = [](qsb::Layer& layer, int32_t pad) {
    clsDFTPads* rules = gDFTPads();
    bool undersized = false, maskedICT = false, maskedPreferred = false, singlePin = false;
    int32_t status = 0, partID = 0;
    return !rules || rules->PadIsProbeable(layer, pad, undersized, maskedICT, maskedPreferred, status, false,
                                           false, partID, singlePin);
  };
  std::vector<int32_t> chosen;
  for (int32_t i = 1; i <= bottom1->PadsCount() && chosen.size() < 20; ++i) {
    const float x = bottom1->PadX(i), y = bottom1->PadY(i);
    if (bottom1->PadNetID(i) <= 0 || std::min(bottom1->PadWidth(i), bottom1->PadHeight(i)) < 0.03f) continue;
    if (bottom1->FindPad(x, y) != i || bottom2->FindPad(x, y) != i) continue;
    if (platform::ContainsNoCase(bottom1->PadType(i), "Masked") || !accessPad(*bottom1, i)) continue;
    bool apart = true;
    for (int32_t c : chosen) apart = apart && std::hypot(bottom1->PadX(c) - x, bottom1->PadY(c) - y) > 0.2f;
    if (apart) chosen.push_back(i);
  }
  ASSERT_EQ(chosen.size(), 20u);
  auto set1 = gfGetFixture(v1.get(), "MFK|"), set2 = gfGetFixture(v2.get(), "MFK|");
  ASSERT_TRUE(set1 && set2);
  for (size_t k = 0; k < chosen.size(); ++k) {
    const int32_t pad = chosen[k];
    const auto number = static_cast<int32_t>(k + 1);
    set1->TPAddWithNet(number, "T" + std::to_string(number), bottom1->PadX(pad), bottom1->PadY(pad),
                       qsb::qviSides::qvBottom, 0.03f, bottom1->PadNetID(pad));
    set2->TPAddWithNet(number, "T" + std::to_string(number), bottom2->PadX(pad), bottom2->PadY(pad),
                       qsb::qviSides::qvBottom, 0.03f, bottom2->PadNetID(pad));
  }
  // The revision: pads under T1..T3 removed, T4's shifted by 0.004, T5's masked.
  const float shiftedX = bottom2->PadX(chosen[3]) + 0.004f, shiftedY = bottom2->PadY(chosen[3]);
  const int32_t shiftedShape = bottom2->PadShapeIndex(chosen[3]), shiftedNet = bottom2->PadNetID(chosen[3]);
  const std::string shiftedLabel = bottom2->PadType(chosen[3]);
  const float maskedX = bottom2->PadX(chosen[4]), maskedY = bottom2->PadY(chosen[4]);
  bottom2->psDeletePadsByIndex({chosen[0], chosen[1], chosen[2], chosen[3]});
  ASSERT_GT(bottom2->pfAddPad(shiftedX, shiftedY, shiftedShape, shiftedNet, 0, 0, 0, shiftedLabel, "", 0, 0),
            0);
  const int32_t masked = bottom2->FindPad(maskedX, maskedY);
  ASSERT_GT(masked, 0);
  bottom2->psSetPadLabel(masked, bottom2->PadType(masked) + ", Masked");
  bind(revision, v2);
  gsMoveCBWithPlateItems(v2.get(), 1.25f, -0.5f);
  ASSERT_NEAR(set2->TPX(1), bottom1->PadX(chosen[0]) + 1.25f, 1e-4);  // the probes moved with the board

  set1->SetView(qsb::qviTestPointsView::qvTPDrawOnNet);
  gsAlignCompareBoards(v1, v2, true, false);
  EXPECT_EQ(set1->View(),
            qsb::qviTestPointsView::qvTPDrawAllOnSide);  // the run shows every probe of the side
  CompareState& state = gCompareState();
  ASSERT_TRUE(state.CompareRunDone);
  EXPECT_TRUE(state.CBsAligned);
  EXPECT_EQ(state.CompareCB1.lock(), v1);
  EXPECT_EQ(state.CompareCB2.lock(), v2);
  EXPECT_TRUE(gfAreCBsAligned(v1.get(), v2.get()));
  EXPECT_NEAR(set2->TPX(1), set1->TPX(1), 1e-4);  // the offset found and board 2 moved back
  EXPECT_NEAR(set2->TPY(1), set1->TPY(1), 1e-4);

  auto record1 = gfGetMyCB(v1.get()), record2 = gfGetMyCB(v2.get());
  ASSERT_EQ(record1->CompareProbes()->Count(), 20);
  ASSERT_EQ(record2->CompareProbes()->Count(), 20);
  std::string types;
  for (int32_t id = 1; id <= 20; ++id) {
    auto probe = record1->CompareProbes()->Item("P" + std::to_string(set1->TPID(id)));
    ASSERT_NE(probe, nullptr) << id;
    types += std::to_string(probe->PadMatchType());
    auto partner = probe->MatchProbe();
    ASSERT_NE(partner, nullptr) << id;  // paired both ways
    EXPECT_EQ(partner->MatchProbe(), probe) << id;
    EXPECT_EQ(partner->Name, probe->Name);
  }
  EXPECT_EQ(types, "33376111111111111111");

  // The compare layers: every pad paired but the three removed ones.
  auto layer = record1->BottomCompareLayer;
  ASSERT_NE(layer, nullptr);
  gsInitCompareReportGroups();
  const PadReportKind& missing = CompareReportGroups()[1].Sections[3].PadKinds[1];
  ASSERT_EQ(missing.Caption, "Missing Pads, Bottom");
  layer->psFilterLayerPads(missing.LayerTest, 0, 0);
  EXPECT_EQ(layer->ReportCount, 3);
  std::vector<std::string> missingEntries;
  for (int32_t k : {0, 1, 2}) missingEntries.push_back(std::to_string(chosen[static_cast<size_t>(k)]) + "|0");
  EXPECT_EQ(layer->ReportList(), missingEntries);
  layer->psFilterLayerPads(7, 0, 0);  // "Shifted Pads, Bottom"
  ASSERT_EQ(layer->ReportCount, 1);
  EXPECT_EQ(layer->ReportList()[0].substr(0, layer->ReportList()[0].find('|')), std::to_string(chosen[3]));
  ASSERT_NE(record1->TopCompareLayer, nullptr);

  // Esc answered Yes during the net step: nothing compared, the run not done.
  auto counting = std::make_shared<platform::ScriptedEventPump>(0, nullptr);
  platform::SetEventPump(counting);
  gsRunCompareAnalysis(v1, v2);
  ASSERT_TRUE(state.CompareRunDone);
  const int64_t pumps = counting->Calls(), nets2 = record2->colNets()->Count();
  ASSERT_GT(pumps, nets2 + record1->colNets()->Count());
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  platform::SetEventPump(std::make_shared<platform::ScriptedEventPump>(
      pumps - nets2, [] { Program().window.lastKeyCode = 27; }));
  gsRunCompareAnalysis(v1, v2);
  EXPECT_EQ(messages->Last().text, "Stop the Compare Analysis?");
  EXPECT_FALSE(state.CompareRunDone);
  EXPECT_EQ(record1->CompareProbes()->Count(), 0);
  EXPECT_EQ(record1->BottomCompareLayer, nullptr);
  for (const auto& p : record1->Parts()) EXPECT_EQ(p->MatchName(), nullptr) << p->Name();
  for (const auto& n : *record1->colNets()) EXPECT_EQ(n->MatchingNet.lock(), nullptr) << n->Name;

  // A completed run, then a failed alignment (a revision board without parts): the run stays.
  platform::SetEventPump(nullptr);
  gsAlignCompareBoards(v1, v2, false, true);
  ASSERT_TRUE(state.CompareRunDone);
  auto empty = revision->CircuitBoards().Add("Empty", "EMPTYV");
  bind(revision, empty);
  gsAlignCompareBoards(v1, empty, true, false);
  EXPECT_EQ(messages->Last().text.rfind("Could not align ", 0), 0u);
  EXPECT_TRUE(state.CompareRunDone);
  EXPECT_EQ(state.CompareCB2.lock(), v2);
  EXPECT_EQ(record1->CompareProbes()->Count(), 20);
}

}  // namespace
}  // namespace qx::test
