// The panel editor: the first row of an empty product, a planned grid, Load Panel through the
// GenCAD row, Undo Load, Save Changes, the rotation check, sorting, deleting and the rows served
// to the grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/base/help_viewer.h"
#include "app/base/manuals.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/views/add_board_dialog.h"
#include "app/views/main_views.h"
#include "app/views/panel_editor.h"
#include "app/tree/project_tree.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/product.h"
#include "boardlib/devices/device.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/tree_view.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/shared_data.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;
using platform::MsgBoxResult;

class PanelEditorTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    ASSERT_TRUE(product);
  }
  void TearDown() override {
    gAddBoardWindows() = {};
    ShellTest::TearDown();
  }
  // The add-board dialog answers through the GenCAD row with the sample.
  bool UseGenCADSample() {
    const fs::path source = fs::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
    if (!fs::exists(source)) return false;
    sample = (dir / "video.cad").string();
    fs::copy_file(source, sample, fs::copy_options::overwrite_existing);
    gAddBoardWindows().showAddBoard = [this](frmAddCB& dialog) {
      ASSERT_TRUE(dialog.PanelMode());
      ASSERT_TRUE(dialog.SelectFileType("GenCAD"));
      messages->QueueText(sample);
      dialog.cmdOK_Click();
    };
    return true;
  }
  void Select(frmPanels& editor, std::initializer_list<int> rows) {
    grid.SetSource(&editor);
    while (grid.SelBookmarkCount() > 0) grid.RemoveSelBookmark(0);
    for (int r : rows) grid.AddSelBookmark(std::to_string(r));
  }
  void PlanSixOnSystemOrigin(frmPanels& editor) {
    editor.SetOriginOption(frmPanels::FromSystemOrigin);
    messages->QueueText("3,2");  // columns, rows
    messages->QueueText("3,2");  // X, Y offsets
    editor.CreateGrid();
  }
  std::shared_ptr<qsb::Product> product;
  std::string sample;
  platform::FakeDataGrid grid{std::vector<std::string>(std::begin(frmPanels::kColumns), std::end(frmPanels::kColumns))};
};

TEST_F(PanelEditorTest, EmptyProductOpensWithRowOneAndAGridPlansSixRows) {
  frmPanels editor;
  ASSERT_EQ(editor.Entries().size(), 1u);
  EXPECT_EQ(editor.Entries()[0].InstanceName, "1");
  EXPECT_TRUE(editor.Entries()[0].NeedsLoad);
  EXPECT_EQ(editor.RowTexts(0), (std::vector<std::string>{"1", "", "0", "0", "0"}));
  EXPECT_TRUE(editor.LoadEnabled());
  EXPECT_FALSE(editor.SaveEnabled());
  EXPECT_EQ(editor.OriginOption(), frmPanels::FromBoard1);
  EXPECT_FALSE(editor.PlateDatumEnabled());

  PlanSixOnSystemOrigin(editor);
  EXPECT_EQ(editor.GridColumns(), 3);
  EXPECT_EQ(editor.GridRows(), 2);
  const float expected[6][2] = {{0, 0}, {3, 0}, {6, 0}, {0, -2}, {3, -2}, {6, -2}};
  ASSERT_EQ(editor.Entries().size(), 6u);
  for (int i = 0; i < 6; ++i) {
    const PanelInstance& e = editor.Entries()[static_cast<size_t>(i)];
    EXPECT_EQ(e.InstanceName, std::to_string(i + 1));
    EXPECT_FLOAT_EQ(e.X, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(e.Y, expected[i][1]) << i;
    EXPECT_TRUE(e.NeedsLoad && e.Changed);
  }
}

// Above 32767 instances a grid is refused; below one row or column it plans nothing, without a
// word, and the grid is still refreshed with Load Panel enabled.
TEST_F(PanelEditorTest, GridSizesAboveTheLimitAreRefusedAndBelowOnePlanNothing) {
  product->CircuitBoards().Add("Video");
  const struct {
    const char* answer;
    const char* message;  // null: none
  } cases[] = {{"200,200", "A panel grid holds at most 32767 instances!"}, {"0,3", nullptr}, {"-1,2", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    messages->ClearShown();
    messages->QueueText(c.answer);
    messages->QueueText("1,1");
    frmPanels fresh;
    ASSERT_FALSE(fresh.LoadEnabled());
    fresh.SetOriginOption(frmPanels::FromSystemOrigin);
    fresh.CreateGrid();
    EXPECT_EQ(fresh.Entries().size(), 1u);
    std::vector<std::string> said;
    for (const auto& shown : messages->Shown())
      if (shown.kind == platform::PromptKind::MsgBox) said.push_back(shown.text);
    if (c.message) {
      EXPECT_EQ(said, std::vector<std::string>{c.message});
      EXPECT_FALSE(fresh.LoadEnabled());
    } else {
      EXPECT_TRUE(said.empty());
      EXPECT_TRUE(fresh.LoadEnabled()) << "the command's end still runs";
    }
  }
}

// Create Grid reads its columns and rows as whole numbers the way the program reads any whole
// number: a decimal is rounded (half to even), a part that is no number leaves its value as it was.
TEST_F(PanelEditorTest, CreateGridRoundsDecimalColumnsAndRows) {
  const struct {
    const char* answer;
    int32_t columns, rows;
  } cases[] = {{"2.5,3.5", 2, 4}, {"2.6,1", 3, 1}, {" 3 , 2 ", 3, 2}, {"4,x", 4, 0}, {"x,2", 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    messages->QueueText(c.answer);
    messages->QueueText("1,1");
    frmPanels fresh;
    fresh.SetOriginOption(frmPanels::FromSystemOrigin);
    fresh.CreateGrid();
    EXPECT_EQ(fresh.GridColumns(), c.columns);
    EXPECT_EQ(fresh.GridRows(), c.rows);
    if (c.columns >= 1 && c.rows >= 1)
      EXPECT_EQ(fresh.Entries().size(), static_cast<size_t>(c.columns * c.rows));
  }
}

TEST_F(PanelEditorTest, RowsAreServedBothWaysWithoutABookmark) {
  frmPanels editor;
  PlanSixOnSystemOrigin(editor);
  platform::GridRowBuffer forwards(4, 5);
  editor.UnboundReadData(forwards, "", false);
  ASSERT_EQ(forwards.RowsFilled(), 4);
  EXPECT_EQ(forwards.Bookmark(0), "0");
  platform::GridRowBuffer backwards(2, 5);
  editor.UnboundReadData(backwards, "", true);
  ASSERT_EQ(backwards.RowsFilled(), 2);
  EXPECT_EQ(backwards.Bookmark(0), "5") << "from the last row";
  EXPECT_EQ(backwards.Bookmark(1), "4");
  platform::GridRowBuffer after(10, 5);
  editor.UnboundReadData(after, "3", false);
  EXPECT_EQ(after.RowsFilled(), 2);
  EXPECT_EQ(after.Value(0, 2).text, "3");
  EXPECT_EQ(after.Value(0, 3).text, "-2");
}

TEST_F(PanelEditorTest, LoadPanelMakesSixBoardsThatUndoLoadRemoves) {
  if (!UseGenCADSample()) GTEST_SKIP() << "sample files not found";
  frmPanels editor;
  PlanSixOnSystemOrigin(editor);
  editor.LoadPanel();
  ASSERT_EQ(product->CircuitBoards().Count(), 6);
  EXPECT_EQ(editor.CancelCaption(), "Done");
  EXPECT_FALSE(editor.LoadEnabled());
  const float expected[6][2] = {{0, 0}, {3, 0}, {6, 0}, {0, -2}, {3, -2}, {6, -2}};
  for (int i = 0; i < 6; ++i) {
    auto board = product->CircuitBoards().Item(i + 1);
    EXPECT_NEAR(board->XDatum(), expected[i][0], 1e-4) << i;
    EXPECT_NEAR(board->YDatum(), expected[i][1], 1e-4) << i;
    EXPECT_EQ(board->InstanceName(), std::to_string(i + 1));
    const PanelInstance& e = editor.Entries()[static_cast<size_t>(i)];
    EXPECT_EQ(e.BoardKey, board->Key());
    EXPECT_TRUE(e.LoadedByLastLoad);
    EXPECT_FALSE(e.NeedsLoad);
  }
  EXPECT_TRUE(CurrentSession().CurrentBoard()) << "the set-up made a board current";

  // An edited row moves its board on Save Changes; "45" is refused.
  EXPECT_TRUE(editor.EditCell(1, 2, "10"));
  EXPECT_TRUE(editor.SaveEnabled());
  EXPECT_FALSE(editor.EditCell(1, 4, "45"));
  EXPECT_EQ(messages->Last().text, "Enter 0, 90, 180, or 270 only!");
  EXPECT_EQ(editor.Entries()[1].Rotation, 0);
  editor.SaveChanges();
  EXPECT_NEAR(product->CircuitBoards().Item(2)->XDatum(), 10, 1e-4);
  EXPECT_FALSE(editor.SaveEnabled());

  // Undo Load removes exactly the boards of the last load.
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor.UndoLoad();
  EXPECT_EQ(product->CircuitBoards().Count(), 0);
  for (const PanelInstance& e : editor.Entries()) {
    EXPECT_TRUE(e.NeedsLoad);
    EXPECT_TRUE(e.BoardName.empty());
    EXPECT_FALSE(e.LoadedByLastLoad);
  }
  EXPECT_TRUE(editor.LoadEnabled());
}

TEST_F(PanelEditorTest, OriginsChangeTheShownOffsetsAndSavingRenamesTheBoard) {
  auto views = std::make_shared<MainViews>(CurrentSession());
  Program().mainWindow = views;
  auto board = product->CircuitBoards().Add("Video");
  board->Move(2, 1);
  auto second = product->CircuitBoards().Add("Video");
  second->Move(5, 1);
  CurrentSession().SetCurrentBoard(second);
  platform::ComboBox& boards = views->Port(0).cmbCurrentCB;
  frmPanels editor;
  ASSERT_EQ(editor.Entries().size(), 2u);
  EXPECT_FALSE(editor.LoadEnabled());
  // Under "From Board 1" the rows show their offset from board 1; under the system origin, the
  // stored values; the entries do not change.
  EXPECT_EQ(editor.RowTexts(1)[2], "3");
  editor.SetOriginOption(frmPanels::FromSystemOrigin);
  EXPECT_EQ(editor.RowTexts(1)[2], "5");
  EXPECT_FLOAT_EQ(editor.Entries()[1].X, 5);
  editor.SetOriginOption(frmPanels::FromPlateDatum);
  EXPECT_EQ(editor.OriginOption(), frmPanels::FromSystemOrigin) << "no plate datum: not offered";
  editor.SetOriginOption(frmPanels::FromBoard1);
  EXPECT_TRUE(editor.EditCell(1, 2, "4"));
  EXPECT_FLOAT_EQ(editor.Entries()[1].X, 6) << "typed value plus board 1's X";
  EXPECT_TRUE(editor.EditCell(1, 1, "Renamed"));
  EXPECT_TRUE(editor.EditCell(1, 0, "7.6"));
  EXPECT_EQ(editor.Entries()[1].InstanceName, "8");
  editor.SaveChanges();
  EXPECT_EQ(second->Name(), "Renamed");
  EXPECT_EQ(second->InstanceName(), "8");
  EXPECT_NEAR(second->XDatum(), 6, 1e-4);
  // The main window's board list shows the new name, with the current board chosen.
  ASSERT_EQ(boards.ListCount(), 2);
  EXPECT_NE(boards.List(1).find("Renamed"), std::string::npos) << boards.List(1);
  EXPECT_EQ(boards.ListIndex(), 1);
  // A row whose board went elsewhere only loses its changed mark.
  EXPECT_TRUE(editor.EditCell(1, 2, "9"));
  product->CircuitBoards().Remove(2);
  editor.SaveChanges();
  EXPECT_FALSE(editor.Entries()[1].Changed);
  EXPECT_FALSE(editor.SaveEnabled());
}

// Save Changes rewrites the texts of the product's board nodes; the trees are not built again, so
// what the user had opened stays open and other trees keep their nodes.
TEST_F(PanelEditorTest, SavingRewritesTheBoardNodesAndKeepsTheTrees) {
  for (auto& tree : Program().window.tvProject) tree = std::make_shared<platform::TreeView>();
  auto board = product->CircuitBoards().Add("Video");
  gsRebuildProjectTree();
  platform::TreeView& fixture = *ProjectTree(trees::kFixture);
  auto boardNodes = [&](platform::TreeView& tree) {
    std::vector<const platform::TreeNode*> found;
    std::vector<const platform::TreeNode*> open(tree.TopNodes().begin(), tree.TopNodes().end());
    while (!open.empty()) {
      const platform::TreeNode* node = open.back();
      open.pop_back();
      if (node->Tag().rfind("CB|", 0) == 0) found.push_back(node);
      open.insert(open.end(), node->Children().begin(), node->Children().end());
    }
    return found;
  };
  ASSERT_EQ(boardNodes(fixture).size(), 1u);
  const std::string root = fixture.TopNodes().front()->Key();
  ASSERT_TRUE(fixture.SetExpanded(root, true));
  platform::TreeView& probes = *ProjectTree(trees::kProbes);
  ASSERT_TRUE(probes.Add("", platform::TreeRelation::Last, {"placed", "Placed probes"}));

  frmPanels editor;
  ASSERT_TRUE(editor.EditCell(0, 1, "Renamed"));
  editor.SaveChanges();
  for (int index : {trees::kFixture, trees::kCircuitBoard, trees::kTester, trees::kCBDef}) {
    SCOPED_TRACE(index);
    const auto nodes = boardNodes(*ProjectTree(index));
    ASSERT_FALSE(nodes.empty());
    for (const platform::TreeNode* node : nodes) EXPECT_NE(node->Text().find("Renamed"), std::string::npos) << node->Text();
  }
  ASSERT_TRUE(fixture.Find(root));
  EXPECT_TRUE(fixture.Find(root)->Expanded()) << "the opened root stays open";
  EXPECT_TRUE(probes.Exists("placed")) << "the probes tree is not cleared";
  EXPECT_EQ(board->Name(), "Renamed");
}

TEST_F(PanelEditorTest, GridsAndLinesAroundBoardsThatStand) {
  auto board = product->CircuitBoards().Add("Video");
  board->Move(1, 2);
  board->SetInstanceName("1");
  frmPanels editor;
  ASSERT_EQ(editor.Entries().size(), 1u);
  // A 2 x 2 grid from board 1: its row stays, the other three are planned from its datum.
  messages->QueueText("2,2");
  messages->QueueText("3,2");
  editor.CreateGrid();
  ASSERT_EQ(editor.Entries().size(), 4u);
  EXPECT_EQ(editor.Entries()[0].BoardKey, board->Key());
  EXPECT_FALSE(editor.Entries()[0].NeedsLoad);
  EXPECT_FLOAT_EQ(editor.Entries()[3].X, 1 + 3);
  EXPECT_FLOAT_EQ(editor.Entries()[3].Y, 2 - 2);
  // A smaller grid drops the trailing rows from the list only.
  editor.SetGridText(0, "1");
  editor.SetGridText(1, "1");
  editor.CreateGrid();
  EXPECT_EQ(editor.Entries().size(), 1u);
  EXPECT_EQ(product->CircuitBoards().Count(), 1);
  // Two lines at "3,0" from board 1, with no index.
  messages->QueueText("2");
  messages->QueueText("3,0");
  editor.AddLinesCommand();
  ASSERT_EQ(editor.Entries().size(), 3u);
  EXPECT_FLOAT_EQ(editor.Entries()[1].X, 4);
  EXPECT_FLOAT_EQ(editor.Entries()[2].X, 7);
  EXPECT_TRUE(editor.Entries()[2].InstanceName.empty());
  EXPECT_TRUE(editor.LoadEnabled());
  // A count that is no whole number ends the command silently; one above 32767 is refused; a
  // count below one asks the offsets and adds nothing, without a word.
  messages->QueueText("1.5");
  editor.AddLinesCommand();
  messages->QueueText("40000");
  editor.AddLinesCommand();
  EXPECT_EQ(messages->Last().text, "Add at most 32767 lines!");
  EXPECT_EQ(editor.Entries().size(), 3u);
  for (const char* count : {"0", "-2"}) {
    SCOPED_TRACE(count);
    messages->ClearShown();
    messages->QueueText(count);
    messages->QueueText("3,0");
    editor.AddLinesCommand();
    ASSERT_EQ(messages->Shown().size(), 2u);
    EXPECT_EQ(messages->Shown()[1].text, "Enter the X,Y Offset (e.g: 3,0)");
    EXPECT_EQ(editor.Entries().size(), 3u);
    EXPECT_TRUE(editor.LoadEnabled());
  }
}

TEST_F(PanelEditorTest, TheGettingStartedGuideIsLookedForInTheInstallFolders) {
  std::filesystem::create_directories(dir / "bare");  // an install folder without the guide
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", (dir / "bare").string());
  Program().installFolder.clear();
  frmPanels editor;
  editor.ShowGettingStartedGuide();
  EXPECT_EQ(messages->Last().text, "Could not find Getting Started With Panel Editor.rtf!");
}

// Help > "Show Getting Started Guide": the first copy that exists is shown, owned by the editor:
// the install folder's, even when it is empty, before the one in "Manuals"; the one in "Manuals"
// when the install folder has none.
TEST_F(PanelEditorTest, TheGuideShowsTheFirstCopyThatExists) {
  const std::filesystem::path install = dir / "install";
  std::filesystem::create_directories(install / "Manuals");
  settings->SetMachineValue("SOFTWARE\\QVS\\Quorvex\\Ruvavudez", "InstallPath2", install.string());
  Program().installFolder.clear();
  const std::string name = frmPanels::kGuide;
  std::ofstream(install / name, std::ios::binary) << "";
  std::ofstream(install / "Manuals" / name, std::ios::binary) << "{\\rtf1 guide}";
  auto viewer = std::make_shared<RecordingHelpViewer>();
  SetHelpViewer(viewer);
  frmPanels editor;
  const std::vector<std::filesystem::path> expected = {install / name, install / "Manuals" / name};
  for (const auto& path : expected) {
    SCOPED_TRACE(path.string());
    messages->ClearShown();
    viewer->loaded.clear();
    viewer->shown = false;
    editor.ShowGettingStartedGuide();
    EXPECT_EQ(viewer->loaded, path.string());
    EXPECT_TRUE(viewer->shown);
    EXPECT_EQ(viewer->owner, &editor);
    EXPECT_TRUE(messages->Shown().empty());
    std::filesystem::remove(install / name);  // the next round: no copy in the install folder
  }
}

TEST_F(PanelEditorTest, NothingChangesWhileAnAddIsUnderWay) {
  frmPanels editor;
  Program().window.gbAddBoardOpen = true;
  messages->QueueText("3,2");
  editor.CreateGrid();
  EXPECT_FALSE(editor.EditCell(0, 1, "Video"));
  EXPECT_EQ(messages->PendingAnswers(), 1u) << "nothing was asked";
  Program().window.gbAddBoardOpen = false;
  messages->QueueText("1,1");
  editor.CreateGrid();
  EXPECT_EQ(editor.Entries().size(), 6u);
}

TEST_F(PanelEditorTest, AFailingLoadIsSaidAndTheAddIsClosed) {
  if (!UseGenCADSample()) GTEST_SKIP() << "sample files not found";
  auto inner = gAddBoardWindows().showAddBoard;
  gAddBoardWindows().showAddBoard = [inner](frmAddCB& dialog) {
    inner(dialog);
    throw std::runtime_error("set-up failed");
  };
  frmPanels editor;
  editor.LoadPanel();
  EXPECT_NE(messages->Last().text.find("Error loading the panel! set-up failed"), std::string::npos);
  EXPECT_FALSE(Program().window.gbAddBoardOpen);
}

TEST_F(PanelEditorTest, ABoardFileIsLoadedOncePerPlannedRowAtItsPlace) {
  auto source = product->CircuitBoards().Add("Blank");
  source->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  const std::string xml = (dir / "blank_board.xml").string();
  ASSERT_TRUE(source->SaveAs(xml, qsb::qvSaveCircuitBoardAs::qvSCBAsQuorvexXML));
  product->CircuitBoards().Remove(1);
  gAddBoardWindows().showAddBoard = [this, xml](frmAddCB& dialog) {
    ASSERT_TRUE(dialog.SelectFileType("Quorvex XML"));
    messages->QueueText(xml);
    dialog.cmdOK_Click();
  };
  frmPanels editor;
  editor.SetOriginOption(frmPanels::FromSystemOrigin);
  messages->QueueText("2,1");
  messages->QueueText("4,0");
  editor.CreateGrid();
  ASSERT_TRUE(editor.EditCell(1, 4, "90"));
  editor.LoadPanel();
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  EXPECT_NEAR(product->CircuitBoards().Item(1)->XDatum(), 0, 1e-4);
  EXPECT_NEAR(product->CircuitBoards().Item(2)->XDatum(), 4, 1e-4);
  EXPECT_EQ(product->CircuitBoards().Item(2)->Rotation(0), 90);
  EXPECT_EQ(product->CircuitBoards().Item(2)->InstanceName(), "2");
  EXPECT_EQ(editor.Entries()[1].Rotation, 90);
}

// An ACCEL file read into two panel boards: the parts of each board, not only of the last one
// read, are bound to their value devices after the run.
TEST_F(PanelEditorTest, EveryBoardOfAnAccelPanelGetsItsValueDevices) {
  const std::string accel = (dir / "handmade.pcb").string();
  fs::copy_file(std::string(QUORVEX_TEST_DATA) + "/accel/handmade_mil.pcb", accel,
                fs::copy_options::overwrite_existing);
  gAddBoardWindows().showAddBoard = [this, accel](frmAddCB& dialog) {
    ASSERT_TRUE(dialog.SelectFileType("ACCEL ASCII"));
    messages->QueueText(accel);
    dialog.cmdOK_Click();
  };
  frmPanels editor;
  editor.SetOriginOption(frmPanels::FromSystemOrigin);
  messages->QueueText("2,1");
  messages->QueueText("4,0");
  editor.CreateGrid();
  editor.LoadPanel();
  ASSERT_EQ(product->CircuitBoards().Count(), 2);
  for (int32_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    auto parts = product->CircuitBoards().Item(i)->Parts();
    auto device = [&parts](const char* part) {
      auto d = parts->LookUp(part)->Device();
      return d ? d->PartName() : std::string("no device");
    };
    EXPECT_EQ(device("R1"), "RES10k");
    EXPECT_EQ(device("C1"), "CAP100nF");
    // A part without a value keeps its definition's device.
    EXPECT_EQ(device("J1"), "CONN_1");
  }
}

TEST_F(PanelEditorTest, CancelledLoadChangesNothing) {
  gAddBoardWindows().showAddBoard = [this](frmAddCB& dialog) {
    dialog.SelectFileType("GenCAD");
    messages->QueueCancel();
    dialog.cmdOK_Click();
  };
  frmPanels editor;
  PlanSixOnSystemOrigin(editor);
  const auto before = editor.Entries().size();
  editor.LoadPanel();
  EXPECT_EQ(product->CircuitBoards().Count(), 0);
  EXPECT_EQ(editor.Entries().size(), before);
  EXPECT_TRUE(editor.Entries()[0].NeedsLoad);
  EXPECT_EQ(editor.CancelCaption(), "&Cancel");
}

TEST_F(PanelEditorTest, SortIndicesNumbersInScanOrder) {
  frmPanels editor;
  PlanSixOnSystemOrigin(editor);
  editor.SortIndices(5);  // right to left, top to bottom
  const char* expected[6] = {"3", "2", "1", "6", "5", "4"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(editor.Entries()[static_cast<size_t>(i)].InstanceName, expected[i]) << i;
  EXPECT_TRUE(editor.SaveEnabled());
  editor.SortIndices(3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(editor.Entries()[static_cast<size_t>(i)].InstanceName, std::to_string(i + 1));
}

TEST_F(PanelEditorTest, DeleteSelectedAsksOnceForTheBoardsAndAnEmptyListKeepsOnePlannedRow) {
  if (!UseGenCADSample()) GTEST_SKIP() << "sample files not found";
  frmPanels editor;
  editor.SetGrid(&grid);
  editor.SetOriginOption(frmPanels::FromSystemOrigin);
  messages->QueueText("2,2");
  messages->QueueText("3,2");
  editor.CreateGrid();
  editor.LoadPanel();
  ASSERT_EQ(product->CircuitBoards().Count(), 4);
  Select(editor, {1, 2});
  messages->ClearShown();
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueAnswer(MsgBoxResult::Yes);
  editor.DeleteSelectedEntries();
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[0].text, "About to delete 2 lines.  Continue?");
  EXPECT_EQ(messages->Shown()[1].text, "Do you want to remove selected circuit boards?");
  EXPECT_EQ(product->CircuitBoards().Count(), 2);
  ASSERT_EQ(editor.Entries().size(), 2u);
  EXPECT_EQ(editor.Entries()[1].InstanceName, "4");

  // Every row deleted, boards kept (No): one blank planned row is left.
  Select(editor, {0, 1});
  messages->QueueAnswer(MsgBoxResult::Yes);
  messages->QueueAnswer(MsgBoxResult::No);
  editor.DeleteSelectedEntries();
  EXPECT_EQ(product->CircuitBoards().Count(), 2);
  ASSERT_EQ(editor.Entries().size(), 1u);
  EXPECT_TRUE(editor.Entries()[0].BoardKey.empty());
  EXPECT_TRUE(editor.Entries()[0].NeedsLoad);
  EXPECT_EQ(editor.Entries()[0].InstanceName, "1");
}

TEST_F(PanelEditorTest, AppendTakesInchesAndNeedsASelection) {
  frmPanels editor;
  editor.SetGrid(&grid);
  PlanSixOnSystemOrigin(editor);
  Select(editor, {});
  editor.AppendSelected();
  EXPECT_EQ(messages->Last().text, "No Rows Selected!");
  // The append offsets are plain inches whatever the display units; the last ones are proposed.
  Program().tables.gDisplayUnits = 2;  // mils
  Select(editor, {1});
  messages->QueueText("0.5");
  messages->QueueText("0");
  editor.AppendSelected();
  ASSERT_EQ(editor.Entries().size(), 7u);
  EXPECT_FLOAT_EQ(editor.Entries()[6].X, 3.5f);
  EXPECT_TRUE(editor.Entries()[6].NeedsLoad);
  Select(editor, {1});
  editor.AppendSelected();
  const auto& shown = messages->Shown();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2].defaultText, "0.5");
  EXPECT_FLOAT_EQ(editor.Entries()[7].X, 3.5f) << "the proposed offsets taken as they stand";
  Select(editor, {0});
  editor.RotateSelected(90);
  EXPECT_EQ(editor.Entries()[0].Rotation, 90);
  EXPECT_TRUE(editor.Entries()[0].Changed);
}

}  // namespace
}  // namespace qx::test
