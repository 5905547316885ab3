// The circuit board pop-up's drill items and the standard Gerber run through the translation
// engine, headless with scripted prompts: the shipped jobs load drill holes, drill sizes and
// Gerber layers into the current board; the end of a job clears the pad types of the sides that
// gained a solder mask and nothing else; a job that cannot start leaves no engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/base/install_folder.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/ventrix_client.h"
#include "app/base/project_trees.h"
#include "app/tree/project_tree.h"
#include "platform/ui/tree_view.h"
#include "app/views/board_load_commands.h"
#include "app/views/main_views.h"
#include "app/views/popup_menus.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gerbv_picture.h"
#include "tests/common/shared_data.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/prompt_step.h"
#include "translator/files/translation_file.h"
#include "translator/ventrix.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;
using qsb::qviLayerTypes;

class BoardLoadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ventrix::ResetState();
    ProgramSubsystems();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    ASSERT_TRUE(product);
    board = product->CircuitBoards().Add("B");
    CurrentSession().SetCurrentBoard(board);
    gsClearVentrixLayerState();
  }
  void TearDown() override {
    gsReleaseMenuVentrix();
    ventrix::ResetState();
    ShellTest::TearDown();
  }
  static ventrix::clsPrompt& Prompt() {
    auto step = ventrix::State().gCurrentJob->Steps().Item(std::string("PF1"));
    return *static_cast<ventrix::clsPrompt*>(step->GetClass());
  }
  // Presses Next until the job ends (the menu window releases its engine then).
  static bool RunToEnd() {
    for (int i = 0; i < 8 && gfMenuVentrix(); ++i) ventrix::gsRunButtonNext();
    return gfMenuVentrix() == nullptr;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(BoardLoadTest, ShippedJobsLoadAndSaveBackByteForByte) {
  for (const char* job : {kStandardGerberJob, kStandardDrillJob, kStandardDrillSizesJob}) {
    SCOPED_TRACE(job);
    const std::string path = gfGetInstallFolder() + job;
    ASSERT_TRUE(fs::exists(path));
    ventrix::ResetState();
    ventrix::Ventrix engine;
    ASSERT_TRUE(engine.LoadTemplate(path));
    const std::string back = (dir / "back.gmj").string();
    ventrix::gsSaveTranslationFile(back);
    EXPECT_EQ(ReadFile(back), ReadFile(path));
  }
}

TEST_F(BoardLoadTest, JobsThatCannotStart) {
  ventrix::Ventrix engine;
  const std::string missing = (dir / "none.gmj").string();
  const std::string empty = WriteFile("empty.gmj", "");
  const std::string other = WriteFile("other.gmj", "no job in here\n");
  struct Case {
    std::string path, message;
  };
  for (const Case& c : {Case{missing, "Can't find " + missing + "!"}, Case{empty, "Can't find " + empty + "!"},
                        Case{other, "Error loading " + other + "!"}}) {
    SCOPED_TRACE(c.path);
    messages->ClearShown();
    EXPECT_FALSE(RunVentrixTemplate(engine, c.path));
    ASSERT_FALSE(messages->Shown().empty());
    EXPECT_EQ(messages->Last().text, c.message);
  }
  // Without a current board the job loads into a new "MyCB".
  CurrentSession().SetCurrentBoard(nullptr);
  ASSERT_TRUE(RunVentrixTemplate(engine, gfGetInstallFolder() + kStandardDrillJob));
  ASSERT_TRUE(CurrentSession().CurrentBoard());
  EXPECT_EQ(CurrentSession().CurrentBoard()->Name(), "MyCB");
  EXPECT_EQ(product->CircuitBoards().Count(), 2);
}

TEST_F(BoardLoadTest, MainDrillGivesThePlatedHoles) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/drill");
  MenuForm().Click("mnuLoadDrill(0)");
  ASSERT_TRUE(gfMenuVentrix());
  ventrix::State().gGridCellRow = 0;
  messages->QueueText(quorvex::test::SharedDataDir() + "/gerber/kicad9-video/drill/video-PTH.drl");
  Prompt().DrillDoubleClick();
  ASSERT_TRUE(RunToEnd());
  auto table = board->DrillCollection()->MainDrill();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->HoleType(), qsb::qviGCHoleType::qvHTElectrical);
  EXPECT_EQ(table->DrillCount(), 1720);
}

// The board's NPTH file loaded after its PTH file through the same "Main Drill" item, appended
// at the question: the PTH holes keep their sizes and plating, the NPTH holes (tools 1 and 2
// again, at other sizes) keep theirs and are not plated.
TEST_F(BoardLoadTest, MainDrillTwiceKeepsThePlatedAndTheNonPlatedHoles) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/drill");
  auto loadMainDrill = [&](const std::string& path, bool append) {
    MenuForm().Click("mnuLoadDrill(0)");
    ASSERT_TRUE(gfMenuVentrix());
    ventrix::State().gGridCellRow = 0;
    messages->QueueText(path);
    Prompt().DrillDoubleClick();
    if (append) messages->QueueAnswer(platform::MsgBoxResult::Yes);  // "... Append To Drill?"
    ASSERT_TRUE(RunToEnd());
  };
  loadMainDrill(quorvex::test::SharedDataDir() + "/gerber/kicad9-video/drill/video-PTH.drl", false);
  auto table = board->DrillCollection()->MainDrill();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->DrillCount(), 1720);
  // Every hole as a place, a size and a plating, in a fixed order (the job's end sorts the table).
  using Hole = std::tuple<long, long, long, bool>;
  auto holes = [&] {
    std::vector<Hole> all;
    for (int32_t i = 1; i <= table->DrillCount(); ++i)
      all.emplace_back(std::lround(table->DrillX(i) * 1e4), std::lround(table->DrillY(i) * 1e4),
                       std::lround(table->DrillDiameter(i) * 1e4), table->DrillPlated(i));
    std::sort(all.begin(), all.end());
    return all;
  };
  std::vector<Hole> expected = holes();
  ASSERT_TRUE(std::all_of(expected.begin(), expected.end(), [](const Hole& h) { return std::get<3>(h); }));
  const std::string npth = WriteFile("video-NPTH.drl",
                                     "M48\n; #@! TF.FileFunction,NonPlated,1,4,NPTH\nFMAT,2\nMETRIC\n"
                                     "T1C3.200\nT2C1.000\n%\nG90\nG05\nT1\nX60.0Y-70.0\nX200.0Y-70.0\n"
                                     "T2\nX130.0Y-140.0\nM30\n");
  loadMainDrill(npth, true);
  const auto inches = [](double mm) { return std::lround(mm / 25.4 * 1e4); };
  for (const Hole& h : {Hole{inches(60), inches(-70), inches(3.2), false}, Hole{inches(200), inches(-70), inches(3.2), false},
                        Hole{inches(130), inches(-140), inches(1.0), false}})
    expected.push_back(h);
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(holes() == expected) << "every PTH hole keeps its size and plating, every NPTH hole its own";
}

// The shipped Gerber job on four video layers chosen through its prompt: each becomes a board
// layer of its type and side, and each copper layer written back draws as gerbv draws the file.
TEST_F(BoardLoadTest, GerberJobLoadsTheVideoLayersAsGerbvDrawsThem) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/gerber");
  const std::string folder = quorvex::test::SharedDataDir() + "/gerber/kicad9-video/gerber/";
  struct Row {
    const char* file;
    const char* type;
    const char* sort;
    int32_t layerType, side;
    bool copper;
  };
  const Row rows[] = {{"video-top_copper.gtl", "Trace", "Top", 0, 1, true},
                      {"video-B_Cu.gbl", "Trace", "Bottom", 0, 2, true},
                      {"video-F_Mask.gts", "Solder Mask", "Top", 5, 1, false},
                      {"video-F_Silkscreen.gto", "Silk Screen", "Top", 4, 1, false}};
  gsMenuRunVentrixGerberLoad();
  ASSERT_TRUE(gfMenuVentrix());
  for (size_t i = 0; i < std::size(rows); ++i) {
    ventrix::State().gGridCellRow = static_cast<int32_t>(i);
    messages->QueueText(folder + rows[i].file);
    ASSERT_EQ(Prompt().SelectFiles(false), 0);
    Prompt().SetLayerArrayType(static_cast<int32_t>(i) + 1, rows[i].type);
    Prompt().SetLayerSort(static_cast<int32_t>(i) + 1, rows[i].sort);
  }
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(board->Layers()->Count(), static_cast<int32_t>(std::size(rows)));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    // The layer is named after its file.
    const std::string title = std::string(row.file).substr(0, std::string(row.file).find('.'));
    std::shared_ptr<qsb::Layer> layer;
    for (const auto& l : *board->Layers())
      if (l->Name().find(title) != std::string::npos) layer = l;
    ASSERT_TRUE(layer) << title;
    EXPECT_EQ(static_cast<int32_t>(layer->LayerType()), row.layerType);
    EXPECT_EQ(static_cast<int32_t>(layer->Surface()), row.side);
    if (!row.copper || quorvex::test::GerbvPath().empty()) continue;
    layer->psUpdateLayerExtents();
    qsb::Gerber writer(layer.get(), board.get());
    writer.Format().SetPackingStyle(qsb::qviPackingStyle::qvPSSuppressLeadingZeros);
    writer.Format().SetFormatString("46");
    writer.Format().SetUnits(qsb::qviUnits::qvMilliMeters);
    const std::string ours = (dir / "ours.gbr").string();
    ASSERT_TRUE(writer.Save(ours));
    const double x = layer->MinX() - 0.05, y = layer->MinY() - 0.05;
    const double w = layer->MaxX() - layer->MinX() + 0.1, h = layer->MaxY() - layer->MinY() + 0.1;
    std::string log;
    const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(folder + row.file, x, y, w, h, 1000, a, log)) << log;
    ASSERT_TRUE(quorvex::test::RenderWithGerbv(ours, x, y, w, h, 1000, b, log)) << log;
    quorvex::test::CopperPicture pa, pb;
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(a, pa));
    ASSERT_TRUE(quorvex::test::LoadCopperPicture(b, pb));
    const auto result = quorvex::test::ComparePictures(pa, pb);
    EXPECT_TRUE(result.Agrees()) << result.differing << " of " << result.copper << " copper pixels differ, " << result.awayFromEdge << " away from an edge";
  }
}

// "Drill Sizes": the sizes of a drill report in mils go to the tools of the board's main drill
// table, through the job's end.
TEST_F(BoardLoadTest, DrillSizesFromAReportGiveItsTenSizes) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/gerbv-examples/protel-pnp");
  auto table = board->DrillCollection()->Add("", "Main");
  table->SetHoleType(qsb::qviGCHoleType::qvHTElectrical);
  table->psSetDrillSpan(1);
  for (int tool = 1; tool <= 10; ++tool) table->DrillAdd(static_cast<float>(tool), 0, 0.001f * tool, false, tool);
  ASSERT_EQ(board->DrillCollection()->MainDrill(), table);
  MenuForm().Click("mnuLoadDrill(1)");
  ASSERT_TRUE(gfMenuVentrix());
  messages->QueueText(quorvex::test::SharedDataDir() + "/gerber/gerbv-examples/protel-pnp/SE_SG_IF_V2.DRR");
  ASSERT_EQ(Prompt().SelectFiles(false), 0);
  ASSERT_TRUE(RunToEnd());
  const int mils[] = {12, 16, 24, 28, 31, 35, 39, 51, 118, 126};
  for (int tool = 1; tool <= 10; ++tool)
    EXPECT_NEAR(table->ToolDiam(tool), mils[tool - 1] / 1000.0f, 1e-5) << "T" << tool;
}

// The end of a job: pad types are cleared on a side that now has a solder mask it did not have
// when the remembered Gerber run started, the layer count having changed. A cancel forgets
// nothing; a job's end forgets the run, so a drill job after it clears every side with a mask.
TEST_F(BoardLoadTest, JobEndClearsPadTypesWhereAMaskIsNewToTheRememberedRun) {
  auto top = board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  auto bottom = board->Layers()->Add("Bottom", qviLayerTypes::qvLTTrace, "Bottom");
  board->Layers()->Add("BMask", qviLayerTypes::qvLTSolderMask, "Bottom");
  for (const auto& layer : {top, bottom}) {
    layer->AddPad1(qsb::qviShapesTypes::qvSTRectangle, 0, 0, 0.05f, 0.05f, 0, 0, 0,
                   qsb::qviAccessType::qvATAccessible, "SMD");
  }
  auto labels = [&] { return top->pfGetPadLabel(1) + "|" + bottom->pfGetPadLabel(1); };
  struct Case {
    const char* name;
    int job;               // 0 the Gerber run, 1 a drill job
    bool cancel;           // the job is cancelled instead of ending
    bool addsMask;         // the job adds a top solder mask
    const char* expected;  // labels of the top and bottom pads afterwards
    int32_t remembered;    // the layer count remembered afterwards
  };
  // In this order: each case starts from what the one before left remembered.
  const Case cases[] = {
      {"Gerber run gaining a top mask", 0, false, true, "|SMD", 0},
      {"Gerber run gaining nothing", 0, false, false, "SMD|SMD", 0},
      {"cancelled Gerber run", 0, true, true, "SMD|SMD", 3},
      {"drill job after the unfinished run", 1, false, true, "|SMD", 0},
      {"drill job, nothing remembered", 1, false, true, "|", 0},
      {"drill job adding nothing", 1, false, false, "SMD|", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    top->psSetPadLabel(1, "SMD");
    bottom->psSetPadLabel(1, "SMD");
    if (c.job == 0)
      gsMenuRunVentrixGerberLoad();
    else
      MenuForm().Click("mnuLoadDrill(0)");
    ASSERT_TRUE(gfMenuVentrix());
    std::vector<std::string> added;
    if (c.addsMask)
      for (const auto type : {qviLayerTypes::qvLTSolderMask, qviLayerTypes::qvLTOther})
        added.push_back(board->Layers()->Add("Added", type, "Top")->Key());
    if (c.cancel)
      gfMenuVentrix()->RaiseJobCancelled();
    else
      gfMenuVentrix()->RaiseJobDone();
    EXPECT_EQ(gfMenuVentrix(), nullptr);
    EXPECT_EQ(gVentrixLayerState().layerCount, c.remembered);
    EXPECT_EQ(labels(), c.expected);
    for (const std::string& key : added) board->Layers()->Remove(std::string_view(key));
  }
  // The layer views: a board seen from neither side gets both on its first layer.
  for (const auto& layer : *board->Layers()) {
    layer->SetViewTop(false);
    layer->SetViewBottom(false);
  }
  SetVentrixLayerViews(board.get());
  EXPECT_TRUE(top->ViewTop());
  EXPECT_TRUE(top->ViewBottom());
  EXPECT_FALSE(bottom->ViewTop());
}

// The end of a job sets the board it loaded into up in the main window, also when that board was
// current already: no board keeps a current part and the main window draws every test point of the
// viewed side.
TEST_F(BoardLoadTest, AJobEndSetsTheCurrentBoardUpInTheMainWindow) {
  auto views = std::make_shared<MainViews>(CurrentSession());
  Program().mainWindow = views;
  views->FollowSession();
  // A first job binds the board's probe model; the second finds the board bound and current.
  gsMenuRunVentrixGerberLoad();
  ASSERT_TRUE(gfMenuVentrix());
  gfMenuVentrix()->RaiseJobDone();
  auto part = board->Parts()->Add("R1", qsb::qviSides::qvTop);
  board->Parts()->SetCurrent(part);
  views->SetTestPointsView(static_cast<int32_t>(qsb::qviTestPointsView::qvTPDrawNone));
  gsMenuRunVentrixGerberLoad();
  ASSERT_TRUE(gfMenuVentrix());
  gfMenuVentrix()->RaiseJobDone();
  EXPECT_EQ(CurrentSession().CurrentBoard(), board);
  EXPECT_EQ(board->Parts()->Current(), nullptr);
  EXPECT_EQ(views->TestPointsView(), static_cast<int32_t>(qsb::qviTestPointsView::qvTPDrawAllOnSide));
  Program().mainWindow.reset();
}

// A board whose probe model cannot be bound (a per-board entry of its key already there, bound to
// no board) gives no current per-board object: no board is set up in the main window. The board
// view showing the product ends the set-up with the main window's views-hidden state.
TEST_F(BoardLoadTest, AJobEndWithNoBoardToSetUpLeavesTheViewsAlone) {
  auto views = std::make_shared<MainViews>(CurrentSession());
  Program().mainWindow = views;
  views->FollowSession();
  gsMenuRunVentrixGerberLoad();
  ASSERT_TRUE(gfMenuVentrix());
  gfMenuVentrix()->RaiseJobDone();
  ASSERT_EQ(CurrentMyFixture().Product(), product);
  CurrentMyFixture().MyCircuitBoards().Remove(board->Key());
  CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  views->SetTestPointsView(static_cast<int32_t>(qsb::qviTestPointsView::qvTPDrawNone));
  views->Quorvex1().SetHideView(true);  // hidden, while the main window's views are not
  gsMenuRunVentrixGerberLoad();
  ASSERT_TRUE(gfMenuVentrix());
  gfMenuVentrix()->RaiseJobDone();
  EXPECT_EQ(views->TestPointsView(), static_cast<int32_t>(qsb::qviTestPointsView::qvTPDrawNone));
  EXPECT_FALSE(views->Quorvex1().HideView());
  Program().mainWindow.reset();
}

// A job end after a project load the user cancelled (the product set-up stops early then) still
// rebuilds the project trees, so the board the job changed is listed.
TEST_F(BoardLoadTest, AJobEndAfterACancelledProjectLoadRebuildsTheProjectTrees) {
  auto views = std::make_shared<MainViews>(CurrentSession());
  Program().mainWindow = views;
  views->FollowSession();
  for (auto& tree : Program().window.tvProject) tree = std::make_shared<platform::TreeView>();
  Program().flags.gbLoadCancelled = true;
  gsMenuRunVentrixGerberLoad();
  ASSERT_TRUE(gfMenuVentrix());
  gfMenuVentrix()->RaiseJobDone();
  EXPECT_FALSE(gfMenuVentrix());
  EXPECT_GT(ProjectTree(trees::kFixture)->Count(), 0u);
  EXPECT_GT(ProjectTree(trees::kCircuitBoard)->Count(), 0u);
  Program().flags.gbLoadCancelled = false;
  for (auto& tree : Program().window.tvProject) tree.reset();
  Program().mainWindow.reset();
}

}  // namespace
}  // namespace qx::test
