// The tooling commands of the board pop-up and the cut-down area commands of a layer (with the
// bead design page's refresh after them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/board_drills.h"
#include "app/views/board_tooling_commands.h"
#include "app/views/popup_menus.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using platform::MsgBoxResult;

// Each test gets a new model with one current board and marker 1 set at (1.5, -0.25). The tooling
// commands read the board from the session and the position from the main view, so both must be in
// place before a command runs.
class BoardToolingCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CurrentSession().NewModel();
    board = CurrentSession().CurrentProduct()->CircuitBoards().Add("B");
    CurrentSession().SetCurrentBoard(board);
    // Zero means no diameter has been entered yet. The remembered value outlives a single command,
    // so it is cleared to keep one test's entry from becoming the next one's default.
    gToolingHoleDiameter() = 0;
    qsb::qviSides side = qsb::qviSides::qvTop;
    // Only marker 1 is set; marker 2 is left unset for the test of the refusal.
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 1.5f, -0.25f, side, true);
  }
  std::shared_ptr<qsb::CircuitBoard> board;
};

TEST_F(BoardToolingCommandsTest, DiametersAsATable) {
  struct Case {
    const char* answer;
    bool added;
    float remembered;  // the default the next question shows
  };
  // The limits 0.01 and 1 are themselves accepted, while 0.0099 and 1.01 are refused. Text is read
  // up to the first character that is no number, so "0.2abc" gives 0.2 and "abc" is refused. A
  // refused or cancelled entry keeps the diameter remembered before it.
  const Case cases[] = {
      {"0.125", true, 0.125f}, {"0.01", true, 0.01f},   {"1", true, 1.0f},     {"0.0099", false, 1.0f},
      {"1.01", false, 1.0f},   {"0.2abc", true, 0.2f},  {"abc", false, 0.2f},  {"", false, 0.2f},
  };
  // Runs across the cases, as the board is not emptied between them: the four accepted entries
  // leave four holes.
  int32_t holes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Without this, Shown()[0] would still be the first case's question.
    messages->ClearShown();
    // The empty entry stands for Cancel and not for an empty text being confirmed.
    if (std::string(c.answer).empty())
      messages->QueueCancel();
    else
      messages->QueueText(c.answer);
    EXPECT_EQ(gfAddToolingHoleAtMarker(1), c.added);
    ASSERT_FALSE(messages->Shown().empty());
    EXPECT_EQ(messages->Shown()[0].text, "Enter the Tooling Hole Diameter.");
    EXPECT_EQ(messages->Shown()[0].title, "Add Tooling");
    if (c.added) ++holes;
    // Cancelling adds no hole either, but it must not be answered with the range message, so it is
    // kept apart from a refused value.
    const bool refused = !c.added && !std::string(c.answer).empty();
    if (refused) {
      EXPECT_EQ(messages->Last().text, "Enter a value between .01 and 1!");
    }
    EXPECT_EQ(gfToolingHoleCount(board.get()), holes);
    EXPECT_FLOAT_EQ(gToolingHoleDiameter(), c.remembered);
  }
  auto tooling = gfGetToolingDrill(board.get());
  ASSERT_NE(tooling, nullptr);
  // Holes count from 1. The first one comes from the first case, so it has diameter 0.125 and the
  // position of marker 1.
  EXPECT_FLOAT_EQ(tooling->DrillX(1), 1.5f);
  EXPECT_FLOAT_EQ(tooling->DrillY(1), -0.25f);
  EXPECT_FLOAT_EQ(tooling->DrillDiameter(1), 0.125f);
}

// Unanswered, the question takes its default: 0.1 first, then the last diameter entered.
TEST_F(BoardToolingCommandsTest, TheDefaultFollowsTheLastDiameter) {
  ASSERT_TRUE(gfAddToolingHoleAtMarker(1));
  EXPECT_EQ(messages->Shown()[0].answerText, "0.1");
  messages->QueueText("0.125");
  ASSERT_TRUE(gfAddToolingHoleAtMarker(1));
  // Clears the earlier questions so that index 0 is the third one, whose default must now be
  // 0.125.
  messages->ClearShown();
  ASSERT_TRUE(gfAddToolingHoleAtMarker(1));
  EXPECT_EQ(messages->Shown()[0].answerText, "0.125");
  auto tooling = gfGetToolingDrill(board.get());
  ASSERT_NE(tooling, nullptr);
  // The three holes are 0.1 from the first default, 0.125 as typed and 0.125 from the new default.
  ASSERT_EQ(tooling->DrillCount(), 3);
  EXPECT_FLOAT_EQ(tooling->DrillDiameter(1), 0.1f);
  EXPECT_FLOAT_EQ(tooling->DrillDiameter(3), 0.125f);
}

TEST_F(BoardToolingCommandsTest, MarkersAndNoBoard) {
  // The title names the marker asked for, and the refusal comes without a diameter being queued.
  EXPECT_FALSE(gfAddToolingHoleAtMarker(2));
  EXPECT_EQ(messages->Last().text, "Marker not set!");
  EXPECT_EQ(messages->Last().title, "Add Tooling At Mark 2");
  CurrentSession().SetCurrentBoard(nullptr);
  EXPECT_FALSE(gfAddToolingHoleAtMarker(1));
  EXPECT_EQ(messages->Last().text, "No Circuit Board Selected");
  // Neither refused call may leave an empty tooling table on the board, and this lookup does not
  // make one itself.
  EXPECT_EQ(gfGetToolingDrill(board.get()), nullptr);
}

TEST_F(BoardToolingCommandsTest, TheMenuRowsRunTheCommands) {
  // The menu rows do nothing for tooling until the commands are installed, so this comes before
  // the click.
  gsInstallBoardToolingCommands();
  messages->QueueText("0.05");
  MenuForm().Click("mnuEditTooling(2)");
  // Only marker 1 is set, so one added hole also shows that this row works at marker 1.
  EXPECT_EQ(gfToolingHoleCount(board.get()), 1);
  // The tooling table the command made is keyed "Tooling".
  auto tooling = gfGetToolingDrill(board.get());
  ASSERT_NE(tooling, nullptr);
  EXPECT_EQ(tooling->Key(), "Tooling");
  EXPECT_EQ(board->DrillCollection()->Item("Tooling"), tooling);
}

TEST_F(BoardToolingCommandsTest, AreaThicknessInDisplayUnitsKeptInInches) {
  auto layer = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  layer->SetThickness(0.005f);
  auto area = std::make_shared<qsb::GCPolyGon>();
  area->SetKey("Cutdown1");
  layer->Regions()->Add(area, "Cutdown1");
  Program().tables.gDisplayUnits = 3;  // millimetres
  // 1.27 mm divided by 25.4 is 0.05 inch, the value the area must keep whatever unit is displayed.
  messages->QueueText("1.27");
  RunLayerRegionEditCommand(0, layer.get(), area);
  EXPECT_EQ(messages->Shown()[0].text, "Enter the area thickness");
  EXPECT_EQ(messages->Shown()[0].title, "Edit Layer");
  EXPECT_NEAR(std::stof(area->Tag()), 0.05f, 1e-6);
  // The thickness is stored as text in the tag, so it must use a decimal point and never a comma.
  EXPECT_EQ(area->Tag().find(','), std::string::npos);

  // 2.6 mm is about 0.102 inch, just over the limit, so the limit is checked after the conversion
  // to inches.
  messages->QueueText("2.6");  // above 0.1 inch
  RunLayerRegionEditCommand(0, layer.get(), area);
  EXPECT_NEAR(std::stof(area->Tag()), 0.05f, 1e-6) << "a refused value leaves the area";

  messages->QueueAnswer(MsgBoxResult::No);
  // Choice 2 deletes the area, after a question; choice 0 above edits its thickness.
  RunLayerRegionEditCommand(2, layer.get(), area);
  EXPECT_EQ(layer->Regions()->Count(), 1);
  messages->QueueAnswer(MsgBoxResult::Yes);
  RunLayerRegionEditCommand(2, layer.get(), area);
  EXPECT_EQ(messages->Last().text, "Delete the layer area?");
  EXPECT_EQ(layer->Regions()->Count(), 0);
}

// While the bead design page is shown, a taken thickness or a confirmed deletion refreshes the
// page's installed beads; a refused answer, or another page shown, refreshes nothing.
TEST_F(BoardToolingCommandsTest, ACutDownAreaChangedOnTheBeadPageRefreshesItsInstalledBeads) {
  auto layer = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
  const int32_t shownPage = Program().window.designViewMode;
  int32_t refreshed = 0;
  // The hook holds a reference to a local counter, so it has to be cleared before the test
  // returns.
  InstalledBeadsRefreshHook() = [&refreshed] { ++refreshed; };
  struct Case {
    int32_t page;
    int32_t choice;
    const char* thickness;  // the thickness typed, or null for the question's answer
    MsgBoxResult answer;
    int32_t refreshes;
  };
  // Page 3 is the bead design page here. On page 1 the same accepted answers change the area but
  // refresh nothing.
  const Case cases[] = {{3, 0, "0.001", MsgBoxResult::OK, 1}, {3, 0, "-1", MsgBoxResult::OK, 0},
                        {3, 2, nullptr, MsgBoxResult::Yes, 1}, {3, 2, nullptr, MsgBoxResult::No, 0},
                        {1, 0, "0.001", MsgBoxResult::OK, 0},  {1, 2, nullptr, MsgBoxResult::Yes, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.choice) + " " + (c.thickness ? c.thickness : ""));
    // Each case needs its own area, since a confirmed deletion in an earlier one has removed the
    // last.
    auto area = std::make_shared<qsb::GCPolyGon>();
    area->SetKey("Cutdown1");
    layer->Regions()->Add(area, "Cutdown1");
    Program().window.designViewMode = c.page;
    refreshed = 0;
    if (c.thickness)
      messages->QueueText(c.thickness);
    else
      messages->QueueAnswer(c.answer);
    RunLayerRegionEditCommand(c.choice, layer.get(), area);
    EXPECT_EQ(refreshed, c.refreshes);
    // No answer left over means the question was really asked, also in the cases that expect no
    // refresh.
    EXPECT_EQ(messages->PendingAnswers(), 0u);
    // Takes away the area where the case left it, so the next one can use the same key; after a
    // confirmed deletion it is already gone.
    layer->Regions()->Remove(std::string_view("Cutdown1"));
  }
  InstalledBeadsRefreshHook() = nullptr;
  Program().window.designViewMode = shownPage;
}

}  // namespace
}  // namespace qx::test
