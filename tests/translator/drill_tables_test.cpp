/*
 * Checks how clsLoad puts parsed drill points into a board: finding or adding the drill table,
 * asking before old points are replaced, shifting points onto pads and storing them with their
 * tool sizes. Each test builds its own board in memory and needs no files. Questions to the user
 * go to scripted messages, so answers must be queued before the call that asks. Alignment changes
 * the points of the clsLoad object in place, while the pads of the board serve as the fixed
 * reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/load_step.h"

namespace ventrix {
namespace {

using platform::MsgBoxResult;

class DrillTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    messages_ = platform::UseScriptedMessages();
    board_ = std::make_shared<qsb::CircuitBoard>();
  }
  void TearDown() override { ResetState(); }
  // Adds a layer and makes it a trace layer. The tests look it up by its stack name, not by its
  // own name, which has an L in front; the key handed back is not needed.
  std::shared_ptr<qsb::Layer> Conductor(const std::string& stack) {
    std::string key;
    auto layer = board_->Layers()->Add("L" + stack, qsb::qviLayerTypes::qvLTOther, stack, &key);
    layer->SetLayerType(qsb::qviLayerTypes::qvLTTrace);
    return layer;
  }
  static void AddPad(qsb::Layer& layer, float x, float y) {
    layer.pfAddPad(x, y, 1, 0, 0, 0, 0, "", "", 0, 0);
  }
  std::shared_ptr<platform::ScriptedMessages> messages_;
  std::shared_ptr<qsb::CircuitBoard> board_;
};

// The layer pair matches in either order, so a table added as Bottom to Top is found as Top to
// Bottom. Names must match in case, and plating must agree: a mechanical table counts as unplated.
// Adding under an existing name returns the same object with its hole type set afresh, here from
// mechanical to tooling.
TEST_F(DrillTables, FindAndAddByLayerPairAndPlating) {
  auto mech = clsLoad::AddDrill(*board_, "M", "Bottom", "Top", false);
  mech->SetHoleType(qsb::qviGCHoleType::qvHTMechanical);
  EXPECT_EQ(clsLoad::DrillFileExists(*board_, "Top", "Bottom", false), mech);
  EXPECT_EQ(clsLoad::DrillFileExists(*board_, "Top", "Bottom", true), nullptr);
  EXPECT_EQ(clsLoad::DrillFileExists(*board_, "top", "Bottom", false), nullptr);
  auto plated = clsLoad::AddDrill(*board_, "P", "Top", "Bottom", true);
  EXPECT_NE(plated, mech);
  EXPECT_EQ(plated->HoleType(), qsb::qviGCHoleType::qvHTElectrical);
  EXPECT_EQ(clsLoad::DrillFileExists(*board_, "Bottom", "Top", true), plated);
  // The same name takes the new layers and hole type.
  auto again = clsLoad::AddDrill(*board_, "M", "Top", "Mid1", false);
  EXPECT_EQ(again, mech);
  EXPECT_EQ(again->ToLayer(), "Mid1");
  EXPECT_EQ(again->HoleType(), qsb::qviGCHoleType::qvHTTooling);
}

TEST_F(DrillTables, OverwriteAnswers) {
  auto drill = clsLoad::AddDrill(*board_, "D", "Top", "Bottom", true);
  std::vector<std::string> lines;
  // An empty table has nothing to lose, so the result is 5 and no question is asked, even for type
  // 3.
  EXPECT_EQ(clsLoad::DrillOverwriteWarning(*drill, "File", 3, lines), 5);
  EXPECT_TRUE(messages_->Shown().empty());
  // Empties the table first, so each case starts with exactly two points whether or not the case
  // before deleted them.
  auto fill = [&] {
    drill->DrillDelete(-1);
    drill->DrillAdd(1, 1, 0.02f, true, 1);
    drill->DrillAdd(2, 2, 0.02f, true, 1);
  };
  struct Case {
    int32_t type;
    std::vector<MsgBoxResult> answers;
    int32_t result;
    bool deleted;
  };
  // Type 3 asks whether to append and, after a No, whether to overwrite; type 2 asks only the
  // second question. Type 0 overwrites and type 1 appends without asking. The results are 1 for
  // cancelled, 2 for overwritten, 3 for append, 4 for both refused or overwriting refused, and 0
  // for an unknown type. Only result 2 deletes the old points.
  const Case cases[] = {
      {3, {MsgBoxResult::Yes}, 3, false},
      {3, {MsgBoxResult::No, MsgBoxResult::Yes}, 2, true},
      {3, {MsgBoxResult::No, MsgBoxResult::No}, 4, false},
      {3, {MsgBoxResult::Cancel}, 1, false},
      {3, {MsgBoxResult::No, MsgBoxResult::Cancel}, 1, false},
      {2, {MsgBoxResult::Yes}, 2, true},
      {2, {MsgBoxResult::No}, 4, false},
      {0, {}, 2, true},
      {1, {}, 3, false},
      {7, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    fill();
    messages_->ClearShown();
    for (MsgBoxResult a : c.answers) messages_->QueueAnswer(a);
    lines.clear();
    EXPECT_EQ(clsLoad::DrillOverwriteWarning(*drill, "File", c.type, lines), c.result);
    // As many questions as queued answers means that no answer is left over to disturb the next
    // case.
    EXPECT_EQ(messages_->Shown().size(), c.answers.size());
    EXPECT_EQ(drill->DrillCount(), c.deleted ? 0 : 2);
    if (c.deleted) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], "Deleted 2 Drill Points");
    }
  }
  fill();
  messages_->ClearShown();
  messages_->QueueAnswer(MsgBoxResult::No);
  messages_->QueueAnswer(MsgBoxResult::No);
  clsLoad::DrillOverwriteWarning(*drill, "video.drl", 3, lines);
  ASSERT_EQ(messages_->Shown().size(), 2u);
  EXPECT_EQ(messages_->Shown()[0].text, "video.drl Append To Drill?");
  EXPECT_EQ(messages_->Shown()[0].title, "Load Drill");
  EXPECT_EQ(messages_->Shown()[1].text, "Overwrite the Drill data?");
}

TEST_F(DrillTables, ReferenceLayer) {
  EXPECT_EQ(clsLoad::GetLayer(nullptr, "Top", 0), nullptr);
  auto top = Conductor("TOP");
  // The stack name TOP answers to "Top": this lookup ignores case, unlike DrillFileExists.
  EXPECT_EQ(clsLoad::GetLayer(board_.get(), "Top", 0), top);
  EXPECT_EQ(clsLoad::GetLayer(board_.get(), "Bottom", 0), nullptr);
}

TEST_F(DrillTables, AlignmentShiftsPointsOntoPads) {
  auto top = Conductor("Top");
  // A grid of pads, and drill points on them shifted by (1.0, -0.5).
  std::vector<std::pair<float, float>> holes;
  // The Y values repeat every seven pads, which gives the row a pattern in both directions instead
  // of a plain line.
  for (int i = 0; i < 40; ++i)
    holes.emplace_back(1.0f + 0.1f * static_cast<float>(i), 2.0f + 0.037f * static_cast<float>(i % 7));
  for (const auto& [x, y] : holes) AddPad(*top, x, y);
  // These pads end at X 0.877, before the first matching pad at 1.0, so a search in X order meets
  // wrong candidates first.
  for (int i = 0; i < 30; ++i) AddPad(*top, 0.5f + 0.013f * static_cast<float>(i), 5.0f);  // unrelated pads
  clsLoad load;
  // The first hole, at (1.0, 2.0), is read as (2.0, 1.5), and alignment has to bring it back.
  for (const auto& [x, y] : holes) load.DrillPoints.push_back(DrillPoint{x + 1.0f, y - 0.5f, 1});
  load.AlignDrillPointsToPads(*board_);
  for (size_t i = 0; i < holes.size(); ++i) {
    EXPECT_NEAR(load.DrillPoints[i].X, holes[i].first, 1e-4);
    EXPECT_NEAR(load.DrillPoints[i].Y, holes[i].second, 1e-4);
  }
  // Points that fit no offset stay as read.
  clsLoad off;
  off.DrillPoints = {{7.0f, 7.0f, 1}, {7.3f, 7.9f, 1}, {7.7f, 7.1f, 1}};
  off.AlignDrillPointsToPads(*board_);
  EXPECT_FLOAT_EQ(off.DrillPoints[1].X, 7.3f);
}

// Few points: a fit holds when the points run out on a match; two misses in a row reject the
// candidate. A point at X 0 is the anchor but takes no part in the matching, and is shifted
// with the others. Pads far out (a damaged file) take part without harm.
TEST_F(DrillTables, AlignmentOfFewPointsAndMisses) {
  auto top = Conductor("Top");
  for (const auto& [x, y] :
       std::vector<std::pair<float, float>>{{0.5f, 1.25f}, {1.0f, 1.45f}, {1.5f, 1.05f}, {2.2f, 1.35f},
                                            {-1e30f, 2.0f}, {0.7f, 3e38f}, {3e4f, -3e38f}})
    AddPad(*top, x, y);
  clsLoad three;
  // All four points fit the pads with the offset (0.5, 0.25): for instance (1.7, 1.1) lands on
  // (2.2, 1.35).
  three.DrillPoints = {{0.0f, 1.0f, 1}, {0.5f, 1.2f, 1}, {1.0f, 0.8f, 1}, {1.7f, 1.1f, 1}};
  three.AlignDrillPointsToPads(*board_);
  EXPECT_NEAR(three.DrillPoints[0].X, 0.5f, 1e-4);  // X 0: shifted too
  EXPECT_NEAR(three.DrillPoints[0].Y, 1.25f, 1e-4);
  EXPECT_NEAR(three.DrillPoints[3].X, 2.2f, 1e-4);
  EXPECT_NEAR(three.DrillPoints[3].Y, 1.35f, 1e-4);

  // Ten points on ten pads but for the second and third: no candidate fits.
  auto bottom = Conductor("Bottom");
  clsLoad ten;
  for (int i = 0; i < 10; ++i) {
    // Y grows with the square of i, so the steps between pads differ and sliding the row along by
    // one pad does not produce another fit.
    const float x = 1.0f + static_cast<float>(i), y = 0.1f * static_cast<float>(i * i);
    AddPad(*bottom, x, y);
    // The true offset is (0.25, 0.3). Points 1 and 2 are moved a further 0.5 in Y, which makes two
    // misses in a row.
    ten.DrillPoints.push_back({x - 0.25f, y - 0.3f + (i == 1 || i == 2 ? 0.5f : 0.0f), 1});
  }
  // Alignment works in place, so the values as read are copied first for the comparison.
  const std::vector<DrillPoint> read = ten.DrillPoints;
  ten.AlignDrillPointsToPads(*board_);
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_FLOAT_EQ(ten.DrillPoints[i].X, read[i].X) << i;
    EXPECT_FLOAT_EQ(ten.DrillPoints[i].Y, read[i].Y) << i;
  }
  // With the third on its pad, one miss is forgiven and the fit holds.
  ten.DrillPoints[2].Y -= 0.5f;
  ten.AlignDrillPointsToPads(*board_);
  EXPECT_NEAR(ten.DrillPoints[9].X, 10.0f, 1e-4);
}

TEST_F(DrillTables, AlignmentUsesEveryPad) {
  // The fitting pads lie beyond the first thousand pads in X order.
  auto bottom = Conductor("Bottom");
  for (int i = 0; i < 1500; ++i)
    AddPad(*bottom, 0.01f + 0.001f * static_cast<float>(i), 5.0f + 0.01f * static_cast<float>(i));
  // The 1500 pads above reach only X 1.509, so these ten come last in X order. The points fit them
  // with the offset (1.0, -0.25).
  for (int i = 0; i < 10; ++i) AddPad(*bottom, 3.0f + 0.1f * static_cast<float>(i), 1.0f);
  clsLoad load;
  for (int i = 0; i < 10; ++i)
    load.DrillPoints.push_back(DrillPoint{2.0f + 0.1f * static_cast<float>(i), 1.25f, 1});
  load.AlignDrillPointsToPads(*board_);
  EXPECT_NEAR(load.DrillPoints[0].X, 3.0f, 1e-4);
  EXPECT_NEAR(load.DrillPoints[9].Y, 1.0f, 1e-4);
}

TEST_F(DrillTables, AddPointsWithTheirSizes) {
  auto plated = clsLoad::AddDrill(*board_, "P", "Top", "Bottom", true);
  clsLoad load;
  load.SetDrillSize(2, 0.035f);
  load.DrillPoints = {{1, 1, 2}, {2, 2, 2}};
  load.AddDrillPoints(*plated, load.DrillPoints);
  ASSERT_EQ(plated->DrillCount(), 2);
  // The size comes from the tool number of the point, here 2. Drill entries count from 1, so
  // DrillX(2) is the second point.
  EXPECT_FLOAT_EQ(plated->DrillDiameter(1), 0.035f);
  EXPECT_FLOAT_EQ(plated->DrillX(2), 2.0f);
  // Tool 9 lies beyond the size table, which ends at tool 2, and that raises an error.
  load.DrillPoints = {{3, 3, 9}};
  EXPECT_THROW(load.AddDrillPoints(*plated, load.DrillPoints), platform::Error);
}

}  // namespace
}  // namespace ventrix
