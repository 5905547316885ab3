// The layer thickness window without widgets: outer layer rows found by stack order and type, the
// cut-down rows of each side, thickness edits checked in display units and stored in inches, and
// the cut-downs of one side deleted after the question.
#include <gtest/gtest.h>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/probes/layer_thickness.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/data_grid.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class LayerThicknessTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    MakeBoard();
    top->SetSurface(qsb::qviSides::qvTop);
    bottom->SetSurface(qsb::qviSides::qvBottom);
    top->SetThickness(0.0014f);
    paste = board->Layers()->Add("TopPaste", qsb::qviLayerTypes::qvLTPasteMask, "Top");
    paste->SetSurface(qsb::qviSides::qvTop);
    paste->SetThickness(0.005f);
    mask = board->Layers()->Add("BotMask", qsb::qviLayerTypes::qvLTSolderMask, "Bottom");
    mask->SetSurface(qsb::qviSides::qvBottom);
    mask->SetThickness(0.001f);
    // Three cut-downs, one around the part U9, and a region of another kind.
    board->Parts()->Add("U9", qsb::qviSides::qvTop, 2.0f, 8.0f, 0.1f, 0.1f);
    Area("CutDown1", "0.004", 5, 5);
    Area("Keepout1", "", 1, 1);
    Area("CutDown2", "0.003", 8, 8);
    Area("CutDown3", "0.0035", 2, 8);
    form.SetCB(board);
  }
  void Area(const std::string& key, const std::string& tag, float x, float y) {
    auto area = std::make_shared<qsb::GCPolyGon>();
    area->StartAt(x - 0.5f, y - 0.5f);
    area->LineTo(x + 0.5f, y - 0.5f);
    area->LineTo(x + 0.5f, y + 0.5f);
    area->LineTo(x - 0.5f, y + 0.5f);
    area->LineTo(x - 0.5f, y - 0.5f);
    area->SetClosed(true);
    area->SetKey(key);
    area->SetTag(tag);
    paste->Regions()->Add(area, key);
  }
  std::vector<std::vector<std::string>> Rows(int32_t grid) {
    platform::GridRowBuffer buffer(20, grid == 0 ? 2 : 3);
    form.GridSource(grid).UnboundReadData(buffer, "", false);
    std::vector<std::vector<std::string>> rows;
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r) {
      rows.emplace_back();
      for (int32_t c = 0; c < buffer.ColumnCount(); ++c) rows.back().push_back(buffer.Value(r, c).text);
    }
    return rows;
  }
  std::shared_ptr<qsb::Layer> paste, mask;
  frmLayerThickness form;
};

TEST_F(LayerThicknessTest, RowsOfTheOuterLayersAndTheCutDowns) {
  using Rows_ = std::vector<std::vector<std::string>>;
  EXPECT_EQ(Rows(0), (Rows_{{"Undefined", "0"} /* no top solder mask */,
                            {"Top Paste Stencil", "0.005"},
                            {"Bottom Solder Mask", "0.001"},
                            {"Undefined", "0"},
                            {"Top Trace", "0.0014"},
                            {"Bottom Trace", "0"}}));
  EXPECT_EQ(Rows(1), (Rows_{{"CutDown1", "0.004", ""}, {"CutDown2", "0.003", ""}, {"CutDown3", "0.0035", "U9"}}));
  EXPECT_TRUE(Rows(2).empty());  // no bottom paste stencil
  EXPECT_EQ(form.GetSelectedMaskLayer(1), paste);
  EXPECT_EQ(form.GetSelectedMaskLayer(6), nullptr);
  EXPECT_FALSE(form.GridSource(0).AllowRowResize());
  form.SetCB(nullptr);
  EXPECT_TRUE(Rows(0).empty());
}

TEST_F(LayerThicknessTest, ThicknessEditsAreCheckedInDisplayUnitsAndStoredInInches) {
  CurrentSession().SetProjectChanged(false);
  // Out of range for a layer: the range message, the old value kept.
  messages->QueueText("0.2");
  EXPECT_FALSE(form.EditCell(0, 1, 1));
  EXPECT_EQ(messages->Last().text, "Enter a value from 5E-05 to 0.1!");
  EXPECT_FLOAT_EQ(paste->Thickness(), 0.005f);
  EXPECT_FALSE(CurrentSession().ProjectChanged());
  // The caption column and the area key are refused; a missing layer row takes nothing.
  EXPECT_FALSE(form.EditCell(0, 1, 0));
  EXPECT_FALSE(form.EditCell(1, 0, 0));
  EXPECT_FALSE(form.BeforeColUpdate(1, 0, "0.004"));
  messages->QueueText("0.006");
  EXPECT_TRUE(form.EditCell(0, 1, 1));
  EXPECT_FLOAT_EQ(paste->Thickness(), 0.006f);
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  // Millimetres: 0.1 mm stored as inches in the area's tag, shown as 0.1 again; the lower limit
  // of a cut-down (0.0001 in) is stricter than a layer's.
  Program().tables.gDisplayUnits = 3;
  EXPECT_EQ(frmLayerThickness::GridCaptions(1)[1], "Thickness (mm)");
  messages->QueueText("0.1");
  EXPECT_TRUE(form.EditCell(1, 1, 1));
  const auto area = paste->Regions()->Item("CutDown2");
  EXPECT_NEAR(std::stod(area->Tag()), 0.1 / 25.4, 1e-6);
  EXPECT_EQ(Rows(1)[1][1], "0.1");
  EXPECT_FALSE(form.BeforeColUpdate(1, 1, "0.002"));
  EXPECT_TRUE(form.BeforeColUpdate(0, 1, "0.002"));
  messages->QueueText("abc");
  EXPECT_FALSE(form.EditCell(1, 0, 1));
  EXPECT_EQ(messages->Last().text, "'abc' is not a valid value!");
  EXPECT_EQ(paste->Regions()->Item("CutDown1")->Tag(), "0.004");
}

TEST_F(LayerThicknessTest, DeletingTheCutDownsOfASide) {
  auto bottomPaste = board->Layers()->Add("BotPaste", qsb::qviLayerTypes::qvLTPasteMask, "Bottom");
  std::swap(paste, bottomPaste);
  Area("CutDown1", "0.004", 3, 3);
  Area("CutDown2", "0.004", 4, 4);
  std::swap(paste, bottomPaste);
  ASSERT_EQ(Rows(2).size(), 2u);
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_EQ(form.DeleteCutDownsOnSide(1), 0);
  EXPECT_EQ(messages->Last().text, "About to delete 3 cutdowns. Continue?");
  EXPECT_EQ(Rows(1).size(), 3u);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(form.MenuClick("DTCD"));
  EXPECT_TRUE(Rows(1).empty());
  EXPECT_EQ(paste->Regions()->Count(), 1);  // the keep-out stays
  EXPECT_EQ(Rows(2).size(), 2u);
  // A side without cut-downs asks nothing.
  const size_t asked = messages->Shown().size();
  EXPECT_EQ(form.DeleteCutDownsOnSide(1), 0);
  EXPECT_EQ(messages->Shown().size(), asked);
  // The nudge menus only choose what the buttons do next.
  EXPECT_EQ(form.NudgeDirKey(), "NudgeLeft");
  EXPECT_TRUE(form.MenuClick("NudgeUp"));
  EXPECT_TRUE(form.MenuClick("ContractHeight"));
  EXPECT_EQ(form.NudgeDirKey(), "NudgeUp");
  EXPECT_EQ(form.NudgeSizeKey(), "ContractHeight");
  EXPECT_FALSE(form.MenuClick("Nope"));
}

}  // namespace
}  // namespace qx::test
