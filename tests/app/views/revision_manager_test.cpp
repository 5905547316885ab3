// The revisions of the two view ports: products per view port, the view states and their
// transitions, the current revision, button permissions, the heading, the compare panel and the
// handlers of its controls, compared nets and linked scaling.
#include "app/views/revision_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_catalogue.h"
#include "app/analysis/compare_lists.h"
#include "app/analysis/compare_report_grids.h"
#include "app/analysis/compare_report_select.h"
#include "app/analysis/compare_run.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/shapes/outline.h"
#include "app/model/compare_layer.h"
#include "app/model/compare_part.h"
#include "app/model/compare_records.h"
#include "app/model/change_order.h"
#include "app/analysis/compare_state.h"
#include "app/analysis/revision_actions.h"
#include "app/analysis/revision_products.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "app/base/grid_helpers.h"
#include "app/fixture/plates.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/probe_nets.h"
#include "app/base/captions.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/views/design_centre.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/desktop.h"
#include "platform/ui/fake_data_grid.h"
#include "app/views/main_find.h"
#include "platform/ui/settings.h"
#include "platform/ui/tree_view.h"
#include "tests/app/views/main_views_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

class RevisionManagerTest : public MainViewsTest {
 protected:
  void SetUp() override {
    MainViewsTest::SetUp();
    platform::Services().settings = std::make_shared<platform::FileSettingsStore>((config.Path() / "config").string());
    views->SetCalls(std::make_shared<MainViewsCalls>());
    CompareSubsystem().Attach(CurrentSession());  // as the program's subsystems are made at its start
    manager = std::make_unique<RevisionManager>(*views);
    fixture = AddProduct("Main", 1, "FX|");
    revision = AddProduct("Rev B", 1, "RVK1|");
    CurrentSession().SetCurrentProduct(fixture);
    Select(0, "Main");
    Select(1, "Rev B");
  }
  void TearDown() override {
    manager.reset();
    MainViewsTest::TearDown();
  }
  // The view port's revision combo filled and set to the name.
  void Select(int port, const std::string& name) {
    platform::ComboBox& combo = views->Port(port).cmbRevision;
    combo.Clear();
    for (const auto& p : system->Products()) combo.AddItem(p->Name());
    combo.AddItem("rev b");
    for (int i = 0; i < combo.ListCount(); ++i)
      if (combo.List(i) == name) combo.SetListIndex(i);
  }
  bool Shown(const std::shared_ptr<qsb::Product>& p, int port) {
    return p->InView()->Visible(views->Port(port).view->Key());
  }
  int32_t Color(const std::shared_ptr<qsb::Product>& p) { return Board(p, 1)->FixedColor(); }
  std::string Pressed() {
    for (const char* k : {"SingleView", "SplitView", "OverlayMix", "OverlayCancel", "OverlayNormal", "OverlayProbes"})
      if (manager->tbRevisions[0].Find(k)->value == 1) return k;
    return "";
  }
  bool AlignItem(const std::string& key) {
    for (const auto& item : manager->tbRevisions[0].Find("Align")->menu)
      if (item.key == key) return item.enabled;
    return false;
  }

  quorvex::test::TempFolder config{"qx_revision_manager"};
  std::unique_ptr<RevisionManager> manager;
  std::shared_ptr<qsb::Product> fixture, revision;
};

TEST_F(RevisionManagerTest, ProductInViewByComboNameOnlyProductOrFirst) {
  EXPECT_EQ(manager->GetProductInView(0), fixture);
  EXPECT_EQ(manager->GetProductInView(1), revision);
  Select(1, "rev b");  // names are compared with case
  EXPECT_EQ(manager->GetProductInView(1), nullptr);
  views->Port(1).cmbRevision.SetListIndex(-1);
  EXPECT_EQ(manager->GetProductInView(1), fixture);
  system->Products().Remove(revision->Key());
  Select(1, "rev b");
  EXPECT_EQ(manager->GetProductInView(1), fixture);
}

// Each view state as one row: what the first view port shows, colours, pen, names, button.
TEST_F(RevisionManagerTest, ViewStatesTable) {
  struct Row {
    const char* name;
    int mode;          // -1 split
    int colourMode;
    bool revisionInFirst;
    int32_t color1, color2;
    qsb::qviPen pen;
    bool names;
    const char* pressed;
    bool item2, item3;
  };
  const Row rows[] = {
      {"split", -1, 0, false, 0, 0, qsb::qviPen::qvPNormal, true, "SplitView", true, false},
      {"single", 0, 0, false, 0, 0, qsb::qviPen::qvPNormal, true, "SingleView", false, false},
      {"overlay 0", 1, 0, true, 0, 0, qsb::qviPen::qvPNormal, false, "OverlayNormal", false, true},
      {"overlay 1", 1, 1, true, kOverlayColor1, kOverlayColor2, qsb::qviPen::qvPOverlay, false, "OverlayMix", false, true},
      {"overlay 2", 1, 2, true, kOverlayColor1, kOverlayColor1, qsb::qviPen::qvPOverlay, false, "OverlayCancel", false,
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    manager->overlayMode = r.colourMode;
    if (r.mode < 0)
      views->SetSplitView(false);
    else
      manager->SetRevisionsSingleView(r.mode);
    EXPECT_EQ(Program().window.gbSplitView, r.mode < 0);
    EXPECT_EQ(views->Quorvex2Visible(), r.mode < 0);
    EXPECT_TRUE(Shown(fixture, 0));
    EXPECT_EQ(Shown(revision, 0), r.revisionInFirst);
    if (r.mode <= 0) {
      EXPECT_TRUE(Shown(revision, 1));
    }
    EXPECT_EQ(Color(fixture), r.color1);
    EXPECT_EQ(Color(revision), r.color2);
    EXPECT_EQ(views->Quorvex1().Pen(), r.pen);
    EXPECT_EQ(Board(fixture, 1)->Parts()->PrintNames(), r.names);
    EXPECT_EQ(Pressed(), r.pressed);
    EXPECT_EQ(AlignItem("MACB"), r.item2);
    EXPECT_EQ(AlignItem("MACB2"), r.item3);
    EXPECT_FALSE(views->Quorvex1().HideView());
    EXPECT_FALSE(views->ThumbNail1().HideView());
    EXPECT_FALSE(views->ThumbNail2().HideView());
  }
  manager->SetRevisionsSingleView(1);
  EXPECT_TRUE(views->Quorvex1().DisplayOptions(qsb::qviDisplayOptions::qvDOSuppressProbesText));
}

// Leaving overlay probes by any road gives product 1 its parts back.
TEST_F(RevisionManagerTest, LeavingOverlayProbesRestoresPartsByEveryRoad) {
  const std::function<void()> roads[] = {
      [&] { manager->SetRevisionsSingleView(0); },
      [&] { manager->SetRevisionsSingleView(1); },
      [&] { views->SetSplitView(false); },
  };
  for (const auto& leave : roads) {
    manager->SetRevisionsSingleView(2);
    EXPECT_FALSE(Board(fixture, 1)->Parts()->Visible());
    EXPECT_TRUE(Shown(fixture, 0));
    EXPECT_TRUE(Shown(revision, 0));
    EXPECT_EQ(Color(revision), 0);
    leave();
    EXPECT_TRUE(Board(fixture, 1)->Parts()->Visible());
  }
  // After the split the mode still reads 2; a single view restores once more without harm.
  EXPECT_EQ(views->gRevisionOverlay, 2);
  manager->SetRevisionsSingleView(0);
  EXPECT_TRUE(Board(fixture, 1)->Parts()->Visible());
}

TEST_F(RevisionManagerTest, HideViewGoesBackAfterAFailingStep) {
  views->Quorvex1().SetHideView(true);
  Select(0, "rev b");  // product 1 is none: the steps on it fail or do nothing
  manager->SetRevisionsSingleView(1);
  EXPECT_TRUE(views->Quorvex1().HideView());  // as it was
  EXPECT_FALSE(views->Quorvex2().HideView());
  EXPECT_FALSE(views->ThumbNail2().HideView());
}

TEST_F(RevisionManagerTest, SameProductInBothCombosShowsItUnderBothKeys) {
  auto other = AddProduct("Other", 1, "RVK2|");
  other->InView()->SetVisible(views->Quorvex1().Key(), true);
  Select(1, "Main");
  manager->SetRevisionsSingleView(0);
  EXPECT_TRUE(Shown(fixture, 0));
  EXPECT_TRUE(Shown(fixture, 1));
  EXPECT_TRUE(Shown(other, 0));  // others unchanged
  manager->SetRevisionButtonPermissions();
  EXPECT_FALSE(manager->tbRevisions[0].Find("Align")->enabled);
  Select(1, "Rev B");
  manager->SetRevisionButtonPermissions();
  EXPECT_TRUE(manager->tbRevisions[0].Find("OverlayMix")->enabled);
}

TEST_F(RevisionManagerTest, CurrentRevisionChoosesItsViewPort) {
  // Outside split view -1 is always the first view port.
  EXPECT_TRUE(manager->SetCurrentRevision(revision, nullptr, -1, false));
  EXPECT_EQ(CurrentSession().CurrentProduct(), revision);
  EXPECT_TRUE(Shown(revision, 0));
  EXPECT_FALSE(manager->SetCurrentRevision(revision, nullptr, -1, false));
  // In split view, shown in neither and no focused port: a revision goes to the second.
  Program().window.gbSplitView = true;
  revision->InView()->SetVisible(views->Quorvex1().Key(), false);
  revision->InView()->SetVisible(views->Quorvex2().Key(), false);
  views->miFocusViewPort = -1;
  manager->SetCurrentRevision(revision, nullptr, -1, false);
  EXPECT_TRUE(Shown(revision, 1));
  EXPECT_FALSE(Shown(revision, 0));
  fixture->InView()->SetVisible(views->Quorvex1().Key(), false);
  views->miFocusViewPort = -1;
  manager->SetCurrentRevision(fixture, nullptr, -1, false);
  EXPECT_TRUE(Shown(fixture, 0));
  // The combo is refilled with the product selected; one board becomes current.
  EXPECT_EQ(views->Port(0).cmbRevision.List(views->Port(0).cmbRevision.ListIndex()), "Main");
  EXPECT_EQ(CurrentSession().CurrentBoard(), Board(fixture, 1));
}

TEST_F(RevisionManagerTest, HeadingNamesTheComparedBoardsInTheRevisionPanel) {
  DesignCentre centre;
  ActiveDesignCentre() = &centre;
  manager->psSetRevisionManagerCaption();
  EXPECT_EQ(manager->Heading(), "Revision Manager");
  Program().window.designViewMode = kRevisionDesignView;
  gCompareState().CompareCB1 = Board(fixture, 1);
  manager->psSetRevisionManagerCaption();
  EXPECT_EQ(manager->Heading(), "Revision Manager: " + gfGetCircuitBoardCaption(Board(fixture, 1).get(), false));
  gCompareState().CompareCB2 = Board(revision, 1);
  manager->psSetRevisionManagerCaption();
  EXPECT_NE(manager->Heading().find(" - "), std::string::npos);
  EXPECT_EQ(centre.Caption(kRevisionDesignView), manager->Heading());
  ActiveDesignCentre() = nullptr;
}

TEST_F(RevisionManagerTest, OneProductLoadChangesNoView) {
  system->Products().Remove(revision->Key());
  manager->SetInitialViewAfterLoad();
  EXPECT_FALSE(Program().window.gbSplitView);
  EXPECT_FALSE(manager->tbRevisions[0].Find("Align")->enabled);
  EXPECT_FALSE(gCompareState().CompareRunDone);
}

// Until the user picks a colour mix, the overlay colour mode is "No Mix": normal pen, no colours.
TEST_F(RevisionManagerTest, TheFirstOverlayMixesNothing) {
  EXPECT_EQ(manager->overlayMode, 0);
  manager->SetRevisionsSingleView(1);
  EXPECT_EQ(Pressed(), "OverlayNormal");
  EXPECT_EQ(Color(fixture), 0);
  EXPECT_EQ(Color(revision), 0);
  EXPECT_EQ(views->Quorvex1().Pen(), qsb::qviPen::qvPNormal);
}

TEST_F(RevisionManagerTest, ColorMixChecksOneItemAndOverlays) {
  views->SetSplitView(false);
  manager->mnuColorMix_Click(2);
  EXPECT_FALSE(Program().window.gbSplitView);
  EXPECT_EQ(views->gRevisionOverlay, 1);
  EXPECT_EQ(manager->overlayMode, 2);
  EXPECT_EQ(Pressed(), "OverlayCancel");
}

TEST_F(RevisionManagerTest, CombosIgnoreChangesMadeByCode) {
  views->Port(0).cmbRevision.SetListIndex(1);  // "Rev B", chosen by code
  manager->cmbRevision_Click(0);
  EXPECT_EQ(CurrentSession().CurrentProduct(), fixture);
  manager->activeControl = "cmbRevision(0)";
  manager->cmbRevision_Click(0);
  EXPECT_EQ(CurrentSession().CurrentProduct(), revision);
}

// A plate chosen in the main product is not current again after the user shows the revision in the
// view port's combo and then the main product.
TEST_F(RevisionManagerTest, ChoosingAnotherRevisionLeavesNoCurrentPlate) {
  auto plate = gfAddPlate(fixture.get(), "Top", 1, 0, 0, 10, 10);
  ASSERT_TRUE(plate);
  gsSetCurrentPlate(plate);
  ASSERT_TRUE(gfIsPlateSelected(false));
  manager->activeControl = "cmbRevision(0)";
  Select(0, "Rev B");
  manager->cmbRevision_Click(0);
  ASSERT_EQ(CurrentSession().CurrentProduct(), revision);
  Select(0, "Main");
  manager->cmbRevision_Click(0);
  ASSERT_EQ(CurrentSession().CurrentProduct(), fixture);
  EXPECT_FALSE(gfIsPlateSelected(false));
  messages->ClearShown();
  EXPECT_FALSE(gfIsPlateSelected(true));
  EXPECT_EQ(messages->Last().text, "No Plate Selected!");
}

// What a bead merge asks of the panel: the bead items of its list counted on their own keys from
// board 1's layers (an item of no kind and a kind without its layer kept), a grid refreshed.
TEST_F(RevisionManagerTest, MergeCallsCountTheBeadItemsAndRefreshAGrid) {
  platform::FakeDataGrid beads;
  manager->SetGrid(4, &beads);
  const int32_t refreshed = beads.RefreshCount();
  RevisionPanel()->RefreshCompareGrid(4);
  RevisionPanel()->RefreshCompareGrid(kCompareGridCount);  // no such grid
  EXPECT_EQ(beads.RefreshCount(), refreshed + 1);
  manager->SetGrid(4, nullptr);

  for (const char* key : {"other", "top", "bottom"}) manager->lsvCompare.Add({key, key});
  for (const char* key : {"other", "top", "bottom"}) manager->lsvCompare.SetText(key, 1, "9");
  PadReportKind top, bottom;
  top.Side = 1, top.ListKey = "top";
  bottom.Side = 2, bottom.ListKey = "bottom";
  clsMyCircuitBoard record;
  record.TopCompareLayer = std::make_shared<clsLayer>();
  RevisionPanel()->ListMergeBeads(record, {top, bottom});
  EXPECT_EQ(manager->lsvCompare.Find("top")->Column(1), "0");
  EXPECT_EQ(manager->lsvCompare.Find("bottom")->Column(1), "9");
  EXPECT_EQ(manager->lsvCompare.Find("other")->Column(1), "9");
}

TEST_F(RevisionManagerTest, CompareListWithoutARunIsEmptyAndDisabled) {
  manager->lsvCompare.Add({"k", "Report"});
  manager->cmbCompareReports[1].AddItem("x");
  manager->RefreshCompareList();
  EXPECT_FALSE(manager->cmbCompareReports[0].Enabled());
  EXPECT_FALSE(manager->cmbCompareReports[1].Enabled());
  EXPECT_EQ(manager->cmbCompareReports[1].ListCount(), 0);
  EXPECT_EQ(manager->lsvCompare.Count(), 0u);
}

TEST_F(RevisionManagerTest, CompareReportSettingFallsBackToGroupZero) {
  for (const char* value : {"", "99", "x"}) {
    if (*value) SaveTarnwickSetting("CompareReport", value);
    manager->InitRevisions();
    EXPECT_EQ(manager->cmbCompareReports[0].ListIndex(), 0) << value;
  }
  SaveTarnwickSetting("CompareReport", "1");
  manager->InitRevisions();
  EXPECT_EQ(manager->cmbCompareReports[0].ListIndex(), 1);
}

TEST_F(RevisionManagerTest, ReportViewColumnsMergeAndInitialView) {
  EXPECT_EQ(manager->lblCompare, "Compare Report");  // the caption until a report is listed
  platform::FakeDataGrid grids[kCompareGridCount];
  for (int i = 0; i < kCompareGridCount; ++i) {
    grids[i].Columns().resize(6);
    manager->SetGrid(i, &grids[i]);
  }
  manager->SetCompareReportView(4, "Beads", 0, {true, false, true}, {}, "desc");
  EXPECT_TRUE(manager->GridVisible(4));
  EXPECT_EQ(manager->columnsShown[4], (std::vector<bool>{true, false, true, true, true, true}));
  const RevisionButton* merge = manager->tbRevisions[0].Find("Merge");
  EXPECT_TRUE(merge->enabled);
  ASSERT_EQ(merge->menu.size(), 2u);
  EXPECT_EQ(merge->menu[0].key, "MAB");
  EXPECT_EQ(merge->menu[0].text, "Merge All Beads");
  EXPECT_EQ(merge->menu[1].key, "MSB");
  EXPECT_EQ(merge->menu[1].text, "Merge Selected Beads");
  EXPECT_TRUE(merge->menu[1].enabled);  // offered as it is; choosing it runs nothing
  manager->SetCompareReportView(1, "Parts", 0, {}, {}, "desc");
  EXPECT_FALSE(manager->tbRevisions[0].Find("Merge")->enabled);
  EXPECT_FALSE(manager->GridVisible(4));
  manager->lsvCompare.Add({"k", "Report"});
  manager->SetCompareReportInitialView(-1, "");
  EXPECT_EQ(manager->lsvCompare.Count(), 0u);
  for (int i = 0; i < kCompareGridCount; ++i) EXPECT_FALSE(manager->GridVisible(i));
  EXPECT_EQ(manager->lblCompare, "");
  // No compared probes: navigation only focuses the grid.
  manager->SetCompareReportInitialView(0, "");
  const int before = grids[0].FocusCount();
  manager->psMoveCompareGridRow(3);
  EXPECT_EQ(grids[0].FocusCount(), before + 1);
  for (int i = 0; i < kCompareGridCount; ++i) manager->SetGrid(i, nullptr);
}

// A probes report shown while "HighlightProbes" is pressed colours the probes the report selection
// has just listed, not those of the report a probe row was clicked in before; released, it colours
// nothing.
TEST_F(RevisionManagerTest, AProbesReportShownWithTheHighlightColoursItsOwnProbes) {
  auto set = Board(fixture, 1)->Fixtures()->Add("RVT|", "RVT|");
  const int32_t earlier = set->TPAdd(1, "TP1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  const int32_t shown = set->TPAdd(2, "TP2", 2, 1, qsb::qviSides::qvTop, 0.05f);
  const auto probeAt = [&](int32_t index) {
    auto probe = std::make_shared<clsProbe>();
    probe->Fixture = set;
    probe->Index = index;
    return probe;
  };
  gCompareState().ListedProbes = {probeAt(earlier)};  // the earlier report's row click
  manager->probeHighlightColor = 0x00FF00;
  manager->tbRevisions[0].Find("HighlightProbes")->value = 1;
  gCompareReport().Probes.Clear();
  gCompareReport().Probes.Add(probeAt(shown), "2");
  ASSERT_TRUE(CompareReportView().SetReportView);  // the hook the report selection calls
  const int before = paints[0];
  CompareReportView().SetReportView(0, "Probes", 1, {}, {}, "Probes");
  EXPECT_EQ(set->TPColor(shown), 0x00FF00);
  EXPECT_EQ(set->TPColor(earlier), 1);  // cleared (0 is stored as 1)
  EXPECT_GT(paints[0], before);
  // Released: the report view colours nothing.
  manager->tbRevisions[0].Find("HighlightProbes")->value = 0;
  set->SetTPColor(shown, 77);
  CompareReportView().SetReportView(0, "Probes", 1, {}, {}, "Probes");
  EXPECT_EQ(set->TPColor(shown), 77);
  gCompareReport().Probes.Clear();
  gCompareState().ListedProbes.clear();
}

// A part pin row of the compare goes through the main window's compared nets: with the pair not
// listed side by side only board 1's net becomes current, in the main view; in the split view of the
// compared pair each board takes its own net, the net grids go to two lines and the views redraw.
TEST_F(RevisionManagerTest, APartPinRowSetsTheComparedNetsOrTheMainViewNet) {
  auto b1 = Board(fixture, 1), b2 = Board(revision, 1);
  auto my1 = gfGetMyCB(b1.get()), my2 = gfGetMyCB(b2.get());
  ASSERT_TRUE(my1 && my2);
  auto net1 = my1->colNets()->GetMyNetFromNet(NetOf(b1, "N1").get());
  auto net2 = my2->colNets()->GetMyNetFromNet(NetOf(b2, "N2").get());
  ASSERT_TRUE(net1 && net2);
  ComparePinRow row;
  row.Pin1 = row.Pin2 = "1";
  row.Net1 = net1, row.Net2 = net2;
  gCompareShown().PinRows = {row};
  gCompareState().CompareCB1 = b1;
  gCompareState().CompareCB2 = b2;
  CurrentSession().SetCurrentBoard(b1);
  std::shared_ptr<clsNet> got1, got2;
  // One view port, not split: the main view's current net only.
  ASSERT_FALSE(manager->pfListBothCBs());
  gsSelectNetAndMatch(0, got1, got2);
  EXPECT_EQ(b1->Nets()->Current(qsb::qviWhichNet::qvNet1), NetOf(b1, "N1"));
  EXPECT_EQ(b2->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
  // The split view of the compared pair: the row's own board-2 net, grids of two lines, a redraw.
  views->SetSplitView(false);
  ASSERT_TRUE(manager->pfListBothCBs());
  views->psSetDetailGridRows(kOneLineRow, false);
  const int before = paints[0];
  gsSelectNetAndMatch(0, got1, got2);
  EXPECT_EQ(b1->Nets()->Current(qsb::qviWhichNet::qvNet1), NetOf(b1, "N1"));
  EXPECT_EQ(b2->Nets()->Current(qsb::qviWhichNet::qvNet1), NetOf(b2, "N2"));
  EXPECT_EQ(views->dbgNet[0].rowHeight, kTwoLineRow);
  EXPECT_TRUE(views->dbgNet[0].secondColumn);
  EXPECT_GT(paints[0], before);
  gCompareShown().PinRows.clear();
}

TEST_F(RevisionManagerTest, ListItemClickLeavesOneCheckedAndSelected) {
  manager->lsvCompare.SetCheckBoxes(true);
  for (const char* k : {"a", "b"}) manager->lsvCompare.Add({k, k});
  manager->lsvCompare.SetChecked("a", true);
  // The keys are not the catalogue's: the row display refuses them after the check marks.
  EXPECT_THROW(manager->lsvCompare_ItemClick("b"), std::invalid_argument);
  EXPECT_FALSE(manager->lsvCompare.Find("a")->checked);
  EXPECT_TRUE(manager->lsvCompare.Find("b")->checked);
  EXPECT_TRUE(manager->lsvCompare.Find("b")->selected);
  EXPECT_THROW(manager->lsvCompare_ItemCheck("b", false), std::invalid_argument);
  EXPECT_FALSE(manager->lsvCompare.Find("b")->checked);
  EXPECT_TRUE(manager->lsvCompare.Find("b")->selected);
}

TEST_F(RevisionManagerTest, GridEventsAndKeys) {
  struct Step {
    std::function<void()> event;
    bool active;
  };
  const Step steps[] = {{[&] { manager->dbgCompare_GotFocus(1); }, true},
                        {[&] { manager->dbgCompare_Scroll(1); }, false},
                        {[&] { manager->dbgCompare_SelChange(1); }, true},
                        {[&] { manager->dbgCompare_LostFocus(1); }, false},
                        {[&] { manager->dbgCompare_MouseDown(1, 1, 0, 0, 0); }, true}};
  for (const Step& s : steps) {
    s.event();
    EXPECT_EQ(manager->gridActive, s.active);
  }
  const int beeps = platform::CurrentDesktop().Beeps();
  manager->dbgCompare_KeyDown(1, 39, 0);
  manager->dbgCompare_KeyDown(0, 40, 0);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps);
  manager->dbgCompare_KeyDown(0, 39, 0);
  EXPECT_EQ(platform::CurrentDesktop().Beeps(), beeps + 1);
}

// A search in a compare grid starts after the row the user moved to; "Find" and a new report
// start it from the top.
TEST_F(RevisionManagerTest, TheFindStartsAfterTheCurrentCompareRow) {
  platform::FakeDataGrid grid;
  manager->SetGrid(1, &grid);
  grid.SetVisibleRows(10);
  grid.SetFirstRow("2");
  ASSERT_TRUE(grid.SetRow(3));
  gMainFind().mlFindPos = 0;
  manager->dbgCompare_RowColChange(1);
  EXPECT_EQ(gMainFind().mlFindPos, 6);
  manager->tbRevisions_ButtonClick(0, "Find");
  EXPECT_EQ(gMainFind().mlFindPos, 0);
  manager->dbgCompare_RowColChange(1);
  manager->SetCompareReportView(1, "Parts", 0, {}, {}, "");
  EXPECT_EQ(gMainFind().mlFindPos, 0);
  manager->SetGrid(1, nullptr);
}

TEST_F(RevisionManagerTest, ToolbarKeys) {
  // Highlight toggles by hand; the colour dialog cancelled changes nothing.
  manager->tbRevisions_ButtonClick(0, "HighlightProbes");
  EXPECT_EQ(manager->tbRevisions[0].Find("HighlightProbes")->value, 1);
  manager->tbRevisions_ButtonClick(0, "HighlightProbes");
  EXPECT_EQ(manager->tbRevisions[0].Find("HighlightProbes")->value, 0);
  messages->QueueCancel();
  manager->tbRevisions_ButtonMenuClick(0, "HighlightProbes", "SetHighlightColor");
  EXPECT_EQ(manager->probeHighlightColor, 0);
  // The record filter captions keep their trailing blanks, only on probe and part reports.
  manager->tbRevisions_ButtonMenuClick(2, "ListRecords", "ActionRequired");
  EXPECT_EQ(Program().window.listFilter, 0);
  manager->SetCompareReportInitialView(0, "");
  manager->tbRevisions_ButtonMenuClick(2, "ListRecords", "ActionRequired");
  EXPECT_EQ(Program().window.listFilter, 1);
  EXPECT_EQ(manager->tbRevisions[2].Find("ListRecords")->caption, "Action Required  ");
  manager->tbRevisions_ButtonMenuClick(2, "ListRecords", "ActionComplete");
  EXPECT_EQ(manager->tbRevisions[2].Find("ListRecords")->caption, "Action Complete ");
  manager->tbRevisions_ButtonMenuClick(1, "List", "ListAll");
  EXPECT_EQ(manager->tbRevisions[1].Find("List")->caption, "List All      ");
  // Entries without a command are offered disabled.
  for (const auto& item : manager->tbRevisions[0].Find("EditReports")->menu)
    if (!item.key.empty()) {
      EXPECT_FALSE(item.enabled) << item.key;
    }
  // Overlay buttons set the colour mode first.
  manager->tbRevisions_ButtonClick(0, "OverlayMix");
  EXPECT_EQ(manager->overlayMode, 1);
  EXPECT_EQ(Color(revision), kOverlayColor2);
}

TEST_F(RevisionManagerTest, ListBothBoardsAndLinkedScaling) {
  EXPECT_FALSE(manager->pfListBothCBs());
  views->SetSplitView(false);
  gCompareState().CompareCB1 = Board(fixture, 1);
  gCompareState().CompareCB2 = Board(revision, 1);
  EXPECT_TRUE(manager->pfListBothCBs());
  Select(1, "Main");
  EXPECT_FALSE(manager->pfListBothCBs());
  Select(1, "Rev B");
  // Different products: the second view takes the given side; hidden: nothing.
  manager->SetLinkedViewScale(1, 0, 0, 5, 5, 2);
  EXPECT_EQ(views->Quorvex2().Side(), qsb::qviSides::qvBottom);
  manager->SetRevisionsSingleView(0);
  manager->SetLinkedViewScale(1, 0, 0, 5, 5, 1);
  EXPECT_EQ(views->Quorvex2().Side(), qsb::qviSides::qvBottom);
}

TEST_F(RevisionManagerTest, NavigationReachesTheLastRowOfTheShownGrid) {
  platform::FakeDataGrid grid(std::vector<std::string>{"", "CB", "Net", "Part", "Pin"});
  grid.SetVisibleRows(10);
  manager->SetGrid(5, &grid);
  manager->SetCompareReportInitialView(5, "");
  gCompareReport().NetListRows.assign(100, NetListRow{});
  for (const char* key : {"NavigateEnd", "NavigateStart", "NavigateDown"}) manager->tbRevisions_ButtonClick(0, key);
  EXPECT_EQ(gfGetGridRow(&grid), 1);
  manager->tbRevisions_ButtonClick(0, "NavigateEnd");
  EXPECT_EQ(gfGetGridRow(&grid), 99);
  manager->tbRevisions_ButtonClick(0, "NavigateUp");
  EXPECT_EQ(gfGetGridRow(&grid), 98);
  manager->SetGrid(5, nullptr);
}

TEST_F(RevisionManagerTest, ComparedNetsOnBothBoardsOrTheMainView) {
  auto my1 = gfGetMyCB(Board(fixture, 1).get());
  auto my2 = gfGetMyCB(Board(revision, 1).get());
  ASSERT_TRUE(my1 && my2);
  auto net1 = my1->colNets()->GetMyNetFromNet(NetOf(Board(fixture, 1), "N1").get());
  auto net2 = my2->colNets()->GetMyNetFromNet(NetOf(Board(revision, 1), "N2").get());
  ASSERT_TRUE(net1 && net2);
  const int before = paints[0];
  manager->SelectNetsToSet(nullptr, nullptr);
  EXPECT_EQ(paints[0], before);  // nothing and no redraw
  // Not both boards listed: the main view's current net.
  CurrentSession().SetCurrentBoard(Board(fixture, 1));
  manager->SelectNetsToSet(net1.get(), net2.get());
  EXPECT_EQ(Board(fixture, 1)->Nets()->Current(qsb::qviWhichNet::qvNet1), NetOf(Board(fixture, 1), "N1"));
  EXPECT_EQ(Board(revision, 1)->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
  // Split view of the compared pair: each board's first current net.
  views->SetSplitView(false);
  gCompareState().CompareCB1 = Board(fixture, 1);
  gCompareState().CompareCB2 = Board(revision, 1);
  manager->SelectNetsToSet(net1.get(), net2.get());
  EXPECT_EQ(Board(revision, 1)->Nets()->Current(qsb::qviWhichNet::qvNet1), NetOf(Board(revision, 1), "N2"));
  manager->SetCompareNets(nullptr, nullptr);
  EXPECT_EQ(Board(fixture, 1)->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
  EXPECT_EQ(Board(revision, 1)->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
}

// A second net with no second compare board: the first board still takes its part, and the
// caller hears of the failure instead of a silent skip.
TEST_F(RevisionManagerTest, ASecondNetWithoutASecondCompareBoardIsAFailureForTheCaller) {
  auto b1 = Board(fixture, 1), b2 = Board(revision, 1);
  auto my2 = gfGetMyCB(b2.get());
  ASSERT_TRUE(my2);
  auto net2 = my2->colNets()->GetMyNetFromNet(NetOf(b2, "N2").get());
  ASSERT_TRUE(net2);
  CurrentSession().SetCurrentBoard(b1);
  b1->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, NetOf(b1, "N1"));
  gCompareState().CompareCB1 = b1;
  gCompareState().CompareCB2.reset();
  // The main window's own entry, as the compare grids' rows call it.
  EXPECT_THROW(views->SelectNetsToSet(nullptr, net2.get()), std::runtime_error);
  EXPECT_EQ(b1->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
  EXPECT_EQ(b2->Nets()->Current(qsb::qviWhichNet::qvNet1), nullptr);
  // With the second compare board set the same call sets its net.
  gCompareState().CompareCB2 = b2;
  views->SelectNetsToSet(nullptr, net2.get());
  EXPECT_EQ(b2->Nets()->Current(qsb::qviWhichNet::qvNet1), NetOf(b2, "N2"));
}

// A note from the toolbar lands in the column the compare grids give the change order.
TEST_F(RevisionManagerTest, PartNoteGoesToTheChangeOrderColumn) {
  platform::FakeDataGrid grid(std::vector<std::string>(11, "c"));
  manager->SetGrid(1, &grid);
  manager->SetCompareReportInitialView(1, "");
  auto part = std::make_shared<clsPart>();
  gCompareState().CurrentPart = part;
  messages->QueueText("");  // cancelled: nothing changes
  manager->tbRevisions_ButtonClick(1, "RevActionNote");
  EXPECT_EQ(part->ChangeOrder().Note(0), "");
  EXPECT_EQ(grid.ColumnText(kPartChangeOrderColumn), "");
  part->ChangeOrder().AddAction(2);
  messages->QueueText("check the new pad");
  manager->tbRevisions_ButtonClick(1, "RevActionNote");
  EXPECT_EQ(part->ChangeOrder().Note(0), "check the new pad");
  EXPECT_EQ(grid.ColumnText(kPartChangeOrderColumn), part->ChangeOrderDesc());
  EXPECT_EQ(grid.ColumnText(10), "");
  // The compare's own note menu writes the same column.
  manager->tbRevisions_ButtonMenuClick(1, "Action", "Ignore");
  EXPECT_EQ(grid.ColumnText(kPartChangeOrderColumn), part->ChangeOrderDesc());
  // A part takes only the menu's named items: a number, with or without its "A", changes nothing.
  const size_t actions = part->ChangeOrder().Actions().size();
  for (const char* item : {"2", "A3", "a1", "Rename"}) {
    grid.SetColumnText(kPartChangeOrderColumn, "kept");
    manager->tbRevisions_ButtonMenuClick(1, "Action", item);
    EXPECT_EQ(part->ChangeOrder().Actions().size(), actions) << item;
    EXPECT_EQ(grid.ColumnText(kPartChangeOrderColumn), "kept") << item;
  }
  gCompareState().CurrentPart.reset();
  manager->SetGrid(1, nullptr);
}

// A click on a probe row makes it the probe the compare's commands act on: "HighlightProbes"
// colours the report's probes, "Action" writes the probe's change order into its row.
TEST_F(RevisionManagerTest, AProbeRowClickIsTheProbeTheCommandsActOn) {
  platform::FakeDataGrid grid(std::vector<std::string>(11, "c"));
  manager->SetGrid(0, &grid);
  manager->SetCompareReportInitialView(0, "");
  auto set = Board(fixture, 1)->Fixtures()->Add("RVT|", "RVT|");
  const int32_t other = set->TPAdd(1, "TP1", 1, 1, qsb::qviSides::qvTop, 0.05f);
  const int32_t tp = set->TPAdd(2, "TP2", 2, 1, qsb::qviSides::qvTop, 0.05f);
  set->SetTPColor(other, 77);
  auto probe = std::make_shared<clsProbe>();
  probe->Fixture = set;
  probe->Index = tp;
  probe->SetPadSize(1, 0.05f);  // its pad is gone on board 2: it needs an action
  gCompareReport().Probes.Clear();
  gCompareReport().Probes.Add(probe, "12");
  grid.Refresh();
  manager->dbgCompare_GotFocus(0);
  grid.SetRow(0);
  manager->dbgCompare_RowColChange(0);
  EXPECT_EQ(gCompareState().CurrentProbe, probe);
  EXPECT_TRUE(gCompareState().GridListsProbes);
  manager->tbRevisions_ButtonMenuClick(0, "HighlightProbes", "HighlightSelectedProbes");
  EXPECT_EQ(set->TPColor(tp), 255);   // the highlight colour unset: red
  EXPECT_EQ(set->TPColor(other), 1);  // the set's others cleared (0 is stored as 1)
  manager->tbRevisions_ButtonMenuClick(1, "Action", "Ignore");
  EXPECT_NE(probe->ChangeOrderDesc(), "None");
  EXPECT_EQ(grid.ColumnText(kProbeChangeOrderColumn), probe->ChangeOrderDesc());
  EXPECT_FALSE(set->TPChangeOrder(tp).empty());
  gCompareReport().Probes.Clear();
  manager->SetGrid(0, nullptr);
}

// Clearing the compare (a board removal, a project load) leaves every compare grid empty.
TEST_F(RevisionManagerTest, ClearingTheCompareEmptiesEveryGrid) {
  std::vector<std::unique_ptr<platform::FakeDataGrid>> grids;
  for (int32_t i = 0; i < kCompareGridCount; ++i) {
    grids.push_back(std::make_unique<platform::FakeDataGrid>(std::vector<std::string>(12, "c")));
    manager->SetGrid(i, grids.back().get());
  }
  CompareReportSelection& report = gCompareReport();
  report.Probes.Clear();
  report.Probes.Add(std::make_shared<clsProbe>(), "11");
  report.Parts.push_back(std::make_shared<clsPart>());
  report.Nets.push_back(std::make_shared<clsNet>());
  report.NetListRows.assign(1, NetListRow{});
  // The rod hits of a run, shown in the report text grid.
  gCompareState().RodCollisions = {"", "Rod R1 hits U7"};
  report.RodHits = gCompareState().RodCollisions;
  for (auto& grid : grids) grid->Refresh();
  for (int32_t i : {0, 1, 2, kCompareTextGrid}) EXPECT_FALSE(grids[static_cast<size_t>(i)]->ShownRows().empty()) << i;
  gsClearCompare();
  EXPECT_EQ(gCompareState().RodCollisions, std::vector<std::string>{""});
  EXPECT_EQ(report.RodHits, std::vector<std::string>{""});
  for (int32_t i = 0; i < kCompareGridCount; ++i) {
    std::vector<std::vector<std::string>> rows = grids[static_cast<size_t>(i)]->ShownRows();
    EXPECT_TRUE(rows.empty()) << i;
    manager->SetGrid(i, nullptr);
  }
}

// Choosing an unaligned revision in a view port's combo, or adding a revision, changes the
// compared boards: the earlier compare's shown pair, its lists and rows are gone from the grids.
TEST_F(RevisionManagerTest, ChangingTheComparedRevisionsForgetsTheEarlierCompare) {
  const std::function<void()> actions[] = {
      [&] {
        Program().window.designViewMode = kRevisionDesignView;
        Program().window.gbSplitView = true;
        manager->activeControl = "cmbRevision(1)";
        manager->cmbRevision_Click(1);
      },
      [&] {
        messages->QueueText("Rev C");
        ASSERT_TRUE(manager->pfAddNewRevision());
      }};
  platform::FakeDataGrid parts(std::vector<std::string>(12, "c"));
  manager->SetGrid(kFamilyParts, &parts);
  for (size_t i = 0; i < std::size(actions); ++i) {
    CompareShownPairs& shown = gCompareShown();
    shown.Part1 = std::make_shared<clsPart>();
    shown.Part2 = std::make_shared<clsPart>();
    shown.PinRows.assign(2, ComparePinRow{});
    gCompareReport().Parts.assign(1, std::make_shared<clsPart>());
    parts.Refresh();
    ASSERT_FALSE(parts.ShownRows().empty()) << i;
    actions[i]();
    EXPECT_EQ(shown.Part1, nullptr) << i;
    EXPECT_TRUE(shown.PinRows.empty()) << i;
    EXPECT_TRUE(gCompareReport().Parts.empty()) << i;
    EXPECT_TRUE(parts.ShownRows().empty()) << i;
  }
  manager->SetGrid(kFamilyParts, nullptr);
}

// Setting the report combo by code lists nothing; the user's choice of an entry does.
TEST_F(RevisionManagerTest, ReportComboActsOnlyForTheUsersChoice) {
  manager->InitRevisions();
  gsFillCompareReportList(manager->cmbCompareReports[1], gfCurrentCompareGroup());
  ASSERT_GT(manager->cmbCompareReports[1].ListCount(), 1);
  manager->cmbCompareReports[1].SetListIndex(1);
  manager->cmbCompareReports_Click(1);
  EXPECT_EQ(manager->lsvCompare.Count(), 0u);
  manager->activeControl = "cmbCompareReports(1)";
  manager->cmbCompareReports[1].SetListIndex(0);
  const int32_t data = manager->cmbCompareReports[1].ItemData(0);
  EXPECT_TRUE(data == kCompareListAll || data == kCompareHardware);
  manager->cmbCompareReports_Click(1);
  EXPECT_GT(manager->lsvCompare.Count(), 0u);  // the group's reports (names without a compare)
  manager->cmbCompareReports[1].SetListIndex(-1);
  manager->lsvCompare.Clear();
  manager->cmbCompareReports_Click(1);
  EXPECT_EQ(manager->lsvCompare.Count(), 0u);
}

// The user's group choice carries the group's category into the current group; a report clicked
// in the list shows its own description as tool-tip and view caption, and makes its revision
// actions the current action list.
TEST_F(RevisionManagerTest, AChosenGroupAndReportCarryTheirCategoryDescriptionAndActions) {
  manager->InitRevisions();
  manager->activeControl = "cmbCompareReports(0)";
  const struct {
    int32_t group;
    const char* category;
  } groups[] = {{3, "Tester Compare Reports"}, {0, "Fixture To CAD Compare"}, {2, "Fixture To CAD Compare"}, {1, ""}};
  for (const auto& g : groups) {
    manager->cmbCompareReports[0].SetListIndex(g.group);
    manager->cmbCompareReports_Click(0);
    EXPECT_EQ(gCompareReport().Group.Caption, manager->cmbCompareReports[0].List(g.group));
    EXPECT_EQ(gCompareReport().Group.Category, g.category) << g.group;
  }
  // "Standard Reports" is listed (names only, no compare run).
  auto keyOf = [&](const std::string& caption) {
    for (const auto& item : manager->lsvCompare.Items())
      if (item.text == caption) return item.key;
    ADD_FAILURE() << caption;
    return std::string();
  };
  const std::string missingOn1 = keyOf("CB2 Probes Missing On CB1");
  ASSERT_FALSE(missingOn1.empty());
  const std::string text = "Probes on board 2 that do not have a matching probe on board 1";
  EXPECT_EQ(manager->lsvCompare.Find(missingOn1)->toolTip, text);
  const struct {
    const char* caption;
    const char* description;
    std::vector<int32_t> actions;
  } clicks[] = {
      {"CB2 Probes Missing On CB1", "Probes on board 2 that do not have a matching probe on board 1", {0}},
      {"Probes Missing Pads", "Nets that have lost existing probe coverage, and no pads are available for adding a probe.",
       {1, 3, 2}},
      {"Parts Moved", "Equivalently named parts on board 2 that no longer have the same location or side.", {1, 2, 6}},
      {"Pin Nets Changed", "Equivalently named parts on board 2 with at least one net change on a pin.  ", {1, 4}},
      {"New Nets", "", {}},  // a net kind has no revision actions
      {"Probes Hitting Parts", "Probes that hit a part on board 2.", {0}},
  };
  for (const auto& c : clicks) {
    const std::string key = keyOf(c.caption);
    ASSERT_FALSE(key.empty());
    manager->lsvCompare_ItemClick(key);
    if (*c.description) EXPECT_EQ(manager->lblCompare, c.description) << c.caption;
    EXPECT_EQ(gCompareReport().ActionList, c.actions) << c.caption;
  }
  EXPECT_EQ(manager->lsvCompare.Find(keyOf("New Nets"))->toolTip.rfind(
                "Board 2 nets that have no matching name or pin lists (complete match or subset) on Board 1.", 0),
            0u);
}

// A group split into fixture hardware and test program software offers the two classes in place of
// "List All", and each lists only the sections of its class.
TEST_F(RevisionManagerTest, AHardwareOrSoftwareChoiceListsTheSectionsOfThatClassOnly) {
  manager->InitRevisions();
  CompareReportGroup& group = CompareReportGroups()[1];
  group.HardwareSoftwareSplit = true;
  ASSERT_GE(group.Sections.size(), 3u);
  group.Sections[0].HardwareSoftwareClass = 1;  // "Parts"
  group.Sections[1].HardwareSoftwareClass = 2;  // "Probes"
  group.Sections[2].HardwareSoftwareClass = 1;  // "Nets"
  manager->activeControl = "cmbCompareReports(0)";
  manager->cmbCompareReports[0].SetListIndex(1);
  manager->cmbCompareReports_Click(0);
  platform::ComboBox& types = manager->cmbCompareReports[1];
  ASSERT_GE(types.ListCount(), 2);
  EXPECT_EQ(types.List(0), "Fixture Hardware");
  EXPECT_EQ(types.ItemData(0), kCompareHardware);
  EXPECT_EQ(types.List(1), "Test Program Software");
  EXPECT_EQ(types.ItemData(1), kCompareSoftware);
  manager->activeControl = "cmbCompareReports(1)";
  const struct {
    int index;
    size_t count;
    const char* first;
    const char* last;
  } choices[] = {{0, 11 + 5, "All Parts", "Renamed Nets"}, {1, 13, "All Probes", "CB2 Probes Missing On CB1"}};
  for (const auto& c : choices) {
    types.SetListIndex(c.index);
    manager->cmbCompareReports_Click(1);
    ASSERT_EQ(manager->lsvCompare.Count(), c.count) << c.index;
    EXPECT_EQ(manager->lsvCompare.At(0).text, c.first);
    EXPECT_EQ(manager->lsvCompare.At(c.count - 1).text, c.last);
  }
  gsInitCompareReportGroups();  // the catalogue as the program builds it
}

TEST(RevisionPanelLayoutTest, ControlsFollowTheMetrics) {
  RevisionPanelMetrics m;
  m.scaleWidth = 9000;
  m.scaleHeight = 4000;
  m.toolbar0 = {0, 0, 5000, 360};
  m.comboHeight = 300;
  m.splitterLeft = 3000;
  m.captionHeight = 240;
  const RevisionPanelLayout l = gfRevisionPanelLayout(m);
  EXPECT_EQ(l.list, (RevisionRect{40, 360 + 300 + 120, 2960, 4000 - 360 - 300 - 160}));
  EXPECT_EQ(l.groupCombo.Top, 400);
  EXPECT_DOUBLE_EQ(l.groupCombo.Width, 2960.0 / 2 - 40.0 / 3);
  EXPECT_EQ(l.grid.Left, 40 + 2960 + 40);
  EXPECT_EQ(l.grid.Width, 9000 - 2960 - 120);
  EXPECT_EQ(l.caption.Top, l.grid.Top + l.grid.Height + 20);
  EXPECT_DOUBLE_EQ(l.reportColumnWidth, 0.83 * 2960);
  // A panel too small: no negative sizes.
  m.scaleHeight = 100;
  m.splitterLeft = 10;
  const RevisionPanelLayout small = gfRevisionPanelLayout(m);
  EXPECT_GE(small.list.Width, 0);
  EXPECT_GE(small.list.Height, 0);
  EXPECT_GE(small.grid.Height, 0);
}

TEST_F(RevisionManagerTest, TreeNodeMakesItsRevisionAndBoardCurrent) {
  platform::TreeView tree;
  auto board = Board(revision, 1);
  const platform::TreeNode* node =
      tree.Add("", platform::TreeRelation::Last, {"FXN|KPR|RVK1|CB|" + board->Key() + "|", "Rev B"});
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(manager->pfSelectRevisionFromNode(*node));
  EXPECT_EQ(CurrentSession().CurrentProduct(), revision);
  EXPECT_EQ(CurrentSession().CurrentBoard(), board);
  EXPECT_FALSE(manager->pfSelectRevisionFromNode(*node));  // already current
  const platform::TreeNode* none = tree.Add("", platform::TreeRelation::Last, {"FXN|KPR|NOPE|", "none"});
  EXPECT_FALSE(manager->pfSelectRevisionFromNode(*none));
}

TEST_F(RevisionManagerTest, TheReportListsColumnsCarryTheirKeysAndShareOfTheWidth) {
  manager->lsvCompare.SetWidth(1000);
  manager->InitRevisions();
  const auto& columns = manager->lsvCompare.Columns();
  ASSERT_EQ(columns.size(), 2u);
  const struct {
    const char *key, *caption;
    int32_t width;
  } expected[] = {{"Report", "Report", 700}, {"Count", "Cnt", 200}};
  for (size_t c = 0; c < 2; ++c) {
    EXPECT_EQ(columns[c].key, expected[c].key) << c;
    EXPECT_EQ(columns[c].caption, expected[c].caption) << c;
    EXPECT_EQ(columns[c].width, expected[c].width) << c;
  }
}

TEST_F(RevisionManagerTest, ListingChoiceNamesTheListOnProbeAndPartReportsOnly) {
  manager->InitRevisions();
  ASSERT_FALSE(manager->lsvCompare.Columns().empty());
  const std::string first = manager->lsvCompare.Columns().front().caption;
  manager->SetCompareReportInitialView(2, "");  // a net report: nothing
  manager->tbRevisions_ButtonMenuClick(0, "ListShow", "LNZC");
  EXPECT_EQ(manager->lsvCompare.Columns().front().caption, first);
  manager->SetCompareReportInitialView(0, "");
  manager->tbRevisions_ButtonMenuClick(0, "ListShow", "LNZC");
  EXPECT_EQ(manager->lsvCompare.Columns().front().caption, "Reports: Non-Zero Count Only");
  manager->tbRevisions_ButtonMenuClick(0, "ListShow", "LA");
  EXPECT_EQ(manager->lsvCompare.Columns().front().caption, "Reports: List All");
}

// ---- Probe reports of a compare run ----

class CompareProbeReports : public RevisionManagerTest {
 protected:
  void SetUp() override {
    RevisionManagerTest::SetUp();
    b1 = Board(fixture, 1);
    b2 = Board(revision, 1);
    round1 = b1->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
  }
  void TearDown() override {
    gCompareReport() = {};
    gsResetCompareState();
    RevisionManagerTest::TearDown();
  }
  // A probe of board 1 at (x, y) on the top, on a round pad of board 1; no net.
  void Probe(const std::string& name, float x, float y) {
    gfGetSideLayer(b1.get(), 1)->pfAddPad(x, y, round1, 0, 0, 0, 0, "", "", 0, 0);
    gfGetFixture(b1.get(), "MFK|")->TPAdd(static_cast<int32_t>(x * 10), name, x, y, qsb::qviSides::qvTop, 0.05f);
  }
  void PadOnBoard2(float x, float y, float width, float height) {
    const int32_t shape = b2->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTRectangle, width, height, 0, 0);
    gfGetSideLayer(b2.get(), 1)->pfAddPad(x, y, shape, 0, 0, 0, 0, "", "", 0, 0);
  }
  // The aligned compare of the two boards, as the revision panel runs it.
  void Compare() {
    for (auto* b : {b1.get(), b2.get()}) gfGetMyCB(b)->GetAllCBValues(true);
    gCompareState().CBsAligned = true;
    gsAlignCompareBoards(b1, b2, false, true);
    ASSERT_TRUE(gCompareState().CompareRunDone);
    gsInitCompareReportGroups();
    gsSetCurrentCompareGroup(1);
  }
  // The names of the probes the report of that caption shows, chosen in the compare list.
  std::string Shown(const std::string& caption) {
    const auto& sections = CompareReportGroups()[1].Sections;
    for (size_t s = 0; s < sections.size(); ++s)
      for (const auto& kind : sections[s].ProbeKinds)
        if (kind.Caption == caption) {
          gsSelectCompareReport(static_cast<int32_t>(s), manager->lsvCompare);
          const platform::ListItem* item = manager->lsvCompare.Find(kind.ListKey);
          if (!item) return "no item";
          gsSelectCompareListItem(*item);
          return ShownNames();
        }
    return "no report";
  }
  static std::string ShownNames() {
    std::string text;
    for (const auto& p : gCompareReport().Probes) text += (text.empty() ? "" : " ") + p->Name;
    return text;
  }
  std::shared_ptr<clsProbe> Record(const std::string& name) {
    for (const auto& p : *gfGetMyCB(b1.get())->CompareProbes())
      if (p->Name == name) return p;
    return nullptr;
  }
  std::shared_ptr<qsb::CircuitBoard> b1, b2;
  int32_t round1 = 0;
};

// A pad of board 2 takes its height as size when that is not 0 and below the width, else its width:
// 0.02 wide and 0 high is a pad of 0.02; 0 wide and 0.02 high is no pad, missing in the report.
TEST_F(CompareProbeReports, AThinPadIsSizedByItsWidthUnlessItsHeightIsSmallerAndNotZero) {
  Probe("WIDE", 4, 1);
  Probe("TALL", 5, 1);
  Probe("GONE", 6, 1);
  PadOnBoard2(4, 1, 0.02f, 0);
  PadOnBoard2(5, 1, 0, 0.02f);
  Compare();
  ASSERT_TRUE(Record("WIDE") && Record("TALL"));
  EXPECT_FLOAT_EQ(Record("WIDE")->PadSize(2), 0.02f);
  EXPECT_FLOAT_EQ(Record("TALL")->PadSize(2), 0);
  EXPECT_EQ(Shown("Probes Missing Pads"), "TALL GONE");
}

// The "ListRecords" items of the revision toolbar narrow the probe report shown: open actions,
// completed actions, all again.
TEST_F(CompareProbeReports, TheListRecordsItemsNarrowTheShownProbeReport) {
  Probe("OPEN", 4, 1);
  Probe("DONE", 5, 1);
  Compare();
  ASSERT_EQ(Shown("Probes Missing Pads"), "OPEN DONE");
  Record("DONE")->AddAction(2);
  ASSERT_TRUE(Record("DONE")->ActionComplete());
  const std::pair<const char*, const char*> clicks[] = {
      {"ActionRequired", "OPEN"}, {"ActionComplete", "DONE"}, {"ListAll", "OPEN DONE"}};
  for (const auto& [item, names] : clicks) {
    manager->tbRevisions_ButtonMenuClick(2, "ListRecords", item);
    EXPECT_EQ(ShownNames(), names) << item;
  }
}

// A probe of board 1 that lands inside a part body of board 2 is listed by "Probes Hitting Parts".
TEST_F(CompareProbeReports, AProbeInsideAPartOfBoardTwoHitsIt) {
  Probe("HIT", 7, 1);
  Probe("CLEAR", 4, 1);
  auto part = b2->Parts()->Add("U7", qsb::qviSides::qvTop, 7, 1, 0.6f, 0.4f);
  auto net = NetOf(b2, "N2");
  part->PinAdd1("1", 6.8f, 1, qsb::qviSides::qvTop, net->ID(), {}, {});
  part->PinAdd1("2", 7.2f, 1, qsb::qviSides::qvTop, net->ID(), {}, {});
  // Its body: the rectangle from (6.7, 0.8) to (7.3, 1.2).
  auto body = part->BodyOutline();
  while (body->VertexCount() > 0) body->VertexDelete(body->VertexCount());
  const float corners[5][2] = {{6.7f, 0.8f}, {7.3f, 0.8f}, {7.3f, 1.2f}, {6.7f, 1.2f}, {6.7f, 0.8f}};
  for (int i = 0; i < 5; ++i)
    body->VertexAdd(i + 1,
                    i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
                    corners[i][0], corners[i][1]);
  body->SetClosed(true);
  ProbeLib().params.ProbeToPartSeparations.assign(4, 0.05f);
  Compare();
  ASSERT_TRUE(Record("HIT"));
  EXPECT_EQ(Record("HIT")->PartSep, "U7");
  EXPECT_EQ(Record("HIT")->PartSepDesc, "Inside U7");
  EXPECT_EQ(Shown("Probes Hitting Parts"), "HIT");
}

}  // namespace
}  // namespace qx::test
