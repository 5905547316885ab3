// The layer thickness window without widgets: outer layer rows found by stack order and type, the
// cut-down rows of each side, thickness edits checked in display units and stored in inches, and
// the cut-downs of one side deleted after the question.
#include <gtest/gtest.h>

#include "app/base/layer_regions.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/cutout_drawing.h"
#include "app/probes/layer_thickness.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/data_grid.h"
#include "platform/services.h"
#include "platform/ui/settings.h"
#include "tests/app/model/probe_model_fixture.h"
#include "tests/common/temp_folder.h"

namespace qx::test {
namespace {

// Records the cursor modes and redraws the layer thickness commands ask for.
class ThicknessMainWindow : public RecordingMainWindow {
 public:
  void SetCursorMode(int32_t mode) override { log.push_back("mode " + std::to_string(mode)); }
  void SetCursor(int32_t mode, int32_t pointer) override {
    log.push_back("mode " + std::to_string(mode) + " pointer " + std::to_string(pointer));
  }
  void CancelCursor() override { log.push_back("cancel"); }
  void RedrawViewPorts() override { log.push_back("redraw"); }
};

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
    thicknessWindow = std::make_shared<ThicknessMainWindow>();
    Program().mainWindow = thicknessWindow;
  }
  // The extent of an area: min X, min Y, max X, max Y.
  static std::vector<float> Extent(const std::shared_ptr<qsb::GCPolyGon>& area) {
    return {area->Min(qsb::qviAxes::qvXAxis), area->Min(qsb::qviAxes::qvYAxis), area->Max(qsb::qviAxes::qvXAxis),
            area->Max(qsb::qviAxes::qvYAxis)};
  }
  static void Select(const std::shared_ptr<qsb::GCPolyGon>& area, bool on) {
    for (int32_t v = 1; v <= area->VertexCount(); ++v) area->SetVertexSelect(v, on);
  }
  std::shared_ptr<qsb::GCPolyGon> Region(const std::string& key) { return paste->Regions()->Item(key); }
  void SetMarker(qsb::qviWhichMarker which, float x, float y) {
    qsb::qviSides side = qsb::qviSides::qvTop;
    MainView().SetMarker(which, x, y, side, true);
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
  std::shared_ptr<ThicknessMainWindow> thicknessWindow;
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
  // A side without cut-downs still asks, for none, and deletes nothing.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(form.DeleteCutDownsOnSide(1), 0);
  EXPECT_EQ(messages->Last().text, "About to delete 0 cutdowns. Continue?");
  EXPECT_EQ(paste->Regions()->Count(), 1);
  // The nudge menus only choose what the buttons do next.
  EXPECT_EQ(form.NudgeDirKey(), "NudgeLeft");
  EXPECT_TRUE(form.MenuClick("NudgeUp"));
  EXPECT_TRUE(form.MenuClick("ContractHeight"));
  EXPECT_EQ(form.NudgeDirKey(), "NudgeUp");
  EXPECT_EQ(form.NudgeSizeKey(), "ContractHeight");
  EXPECT_FALSE(form.MenuClick("Nope"));
}

// A menu choice only sets what the nudge buttons do; the button moves or resizes the selected
// areas of the main view's side by the nudge values and leaves the others alone.
TEST_F(LayerThicknessTest, NudgeButtonsMoveAndResizeTheSelectedAreas) {
  gBeadNudgeValues() = {0.25f, 0.5f};
  const struct {
    const char* choice;
    const char* button;
    std::vector<float> extent;  // of CutDown2, 1 x 1 around (8, 8)
  } cases[] = {
      {"NudgeLeft", "NudgeDir", {7.25f, 7.5f, 8.25f, 8.5f}},
      {"NudgeRight", "NudgeDir", {7.75f, 7.5f, 8.75f, 8.5f}},
      {"NudgeUp", "NudgeDir", {7.5f, 7.75f, 8.5f, 8.75f}},
      {"NudgeDown", "NudgeDir", {7.5f, 7.25f, 8.5f, 8.25f}},
      // Width and height commands alike grow or shrink the whole area (the keep-outs' resize).
      {"ExpandWidth", "NudgeSize", {7.25f, 7.25f, 8.75f, 8.75f}},
      {"ContractWidth", "NudgeSize", {7.75f, 7.75f, 8.25f, 8.25f}},
      {"ExpandHeight", "NudgeSize", {7.25f, 7.25f, 8.75f, 8.75f}},
      {"ContractHeight", "NudgeSize", {7.75f, 7.75f, 8.25f, 8.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    paste->Regions()->Remove("CutDown2");
    Area("CutDown2", "0.003", 8, 8);
    Select(Region("CutDown2"), true);
    ASSERT_TRUE(form.MenuClick(c.choice));
    EXPECT_EQ(Extent(Region("CutDown2")), (std::vector<float>{7.5f, 7.5f, 8.5f, 8.5f}));
    thicknessWindow->log.clear();
    CurrentSession().SetProjectChanged(false);
    ASSERT_TRUE(form.ButtonClick(c.button));
    const auto extent = Extent(Region("CutDown2"));
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(extent[i], c.extent[i], 1e-5);
    EXPECT_EQ(Extent(Region("CutDown1")), (std::vector<float>{4.5f, 4.5f, 5.5f, 5.5f}));
    EXPECT_EQ(thicknessWindow->log, (std::vector<std::string>{"redraw"}));
    EXPECT_TRUE(CurrentSession().ProjectChanged());
  }
  // A contraction by more than half the area's longest side keeps the area, as a keep-out's does;
  // a smaller one shrinks it by the step, however narrow it ends; nothing selected changes nothing.
  gBeadNudgeValues().size = 2;
  form.MenuClick("ContractWidth");
  EXPECT_EQ(gfResizeSelectedCutDowns(board.get(), 1, "ContractWidth", 2), 0);
  EXPECT_EQ(Extent(Region("CutDown2")), (std::vector<float>{7.75f, 7.75f, 8.25f, 8.25f}));
  Select(Region("CutDown2"), false);
  {
    // An area narrower than the step, 0.1 by 1: "ContractWidth" by 0.2 shrinks the whole outline.
    auto narrow = std::make_shared<qsb::GCPolyGon>();
    narrow->StartAt(11.95f, 7.5f);
    narrow->LineTo(12.05f, 7.5f);
    narrow->LineTo(12.05f, 8.5f);
    narrow->LineTo(11.95f, 8.5f);
    narrow->LineTo(11.95f, 7.5f);
    narrow->SetClosed(true);
    narrow->SetKey("CutDown9");
    narrow->SetTag("0.003");
    paste->Regions()->Add(narrow, "CutDown9");
    Select(narrow, true);
    gBeadNudgeValues().size = 0.2f;
    form.MenuClick("ContractWidth");
    ASSERT_TRUE(form.ButtonClick("NudgeSize"));
    const auto shrunk = Extent(Region("CutDown9"));
    EXPECT_NEAR(shrunk[2] - shrunk[0], 0.08f, 1e-4);
    EXPECT_NEAR(shrunk[3] - shrunk[1], 0.8f, 1e-4);
    Select(narrow, false);
  }
  Select(Region("CutDown2"), true);
  Select(Region("CutDown2"), false);
  EXPECT_EQ(gfNudgeSelectedCutDowns(board.get(), 1, "NudgeLeft", 1), 0);
  EXPECT_EQ(gfNudgeSelectedCutDowns(board.get(), 1, "Sideways", 1), 0);
}

// "Delete Selected Cut Downs" takes the selected areas of both sides after one question; the
// grids' selected rows follow the areas whose first vertex is selected.
TEST_F(LayerThicknessTest, DeletingTheSelectedCutDownsOfBothSides) {
  auto bottomPaste = board->Layers()->Add("BotPaste", qsb::qviLayerTypes::qvLTPasteMask, "Bottom");
  bottomPaste->SetSurface(qsb::qviSides::qvBottom);
  std::swap(paste, bottomPaste);
  Area("CutDown1", "0.004", 3, 3);
  Area("CutDown2", "0.004", 4, 4);
  Select(Region("CutDown2"), true);
  std::swap(paste, bottomPaste);
  Select(Region("CutDown1"), true);
  Select(Region("CutDown3"), true);
  EXPECT_EQ(form.SelectedCutDownRows(1), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(form.SelectedCutDownRows(2), (std::vector<int32_t>{1}));
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_TRUE(form.MenuClick("DSCD"));
  EXPECT_EQ(messages->Last().text, "About to delete 3 Cut Downs. Continue?");
  EXPECT_EQ(Rows(1).size(), 3u);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_EQ(form.DeleteSelectedCutDowns(), 3);
  EXPECT_EQ(Rows(1), (std::vector<std::vector<std::string>>{{"CutDown2", "0.003", ""}}));
  EXPECT_EQ(bottomPaste->Regions()->Count(), 1);
  EXPECT_EQ(bottomPaste->Regions()->Item(1)->Key(), "CutDown1");
  EXPECT_TRUE(paste->Regions()->Item("Keepout1"));
  // Nothing selected still asks, for none, and deletes nothing.
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_TRUE(form.ButtonClick("DeleteCutDowns"));
  EXPECT_EQ(messages->Last().text, "About to delete 0 Cut Downs. Continue?");
  EXPECT_EQ(paste->Regions()->Count(), 2);
}

// Drawing starts on the paste stencil of the main view's side; "Add Cut Down From Mark 1 To 2"
// reads both markers and adds a selected area under the first free key with the default
// thickness.
TEST_F(LayerThicknessTest, CutDownsDrawnAndAddedAtTheMarkers) {
  EXPECT_TRUE(form.ButtonClick("DrawRectCutDown"));
  EXPECT_EQ(gCutDownLayer().lock(), paste);
  EXPECT_TRUE(form.MenuClick("DPGCD"));
  EXPECT_EQ(thicknessWindow->log, (std::vector<std::string>{"mode 63 pointer 2", "mode 67 pointer 2"}));
  // The bottom side has no paste stencil: no drawing mode.
  MainView().SetSide(qsb::qviSides::qvBottom);
  thicknessWindow->log.clear();
  EXPECT_FALSE(form.StartCutDownDrawing(63));
  EXPECT_TRUE(thicknessWindow->log.empty());
  MainView().SetSide(qsb::qviSides::qvTop);

  EXPECT_TRUE(form.MenuClick("ACDMK12"));
  EXPECT_EQ(messages->Last().text, "Markers not set!");
  EXPECT_EQ(messages->Last().title, "Add Layer Cut Down");
  SetMarker(qsb::qviWhichMarker::qvMarker1, 3, 4);
  EXPECT_FALSE(form.AddCutDownFromMarkers());
  EXPECT_EQ(messages->Last().text, "Marker 2 not set!");
  SetMarker(qsb::qviWhichMarker::qvMarker2, 1, 2);
  Select(Region("CutDown1"), true);
  paste->SetViewTop(false);
  thicknessWindow->log.clear();
  ASSERT_TRUE(form.AddCutDownFromMarkers());
  const auto added = Region("CutDown4");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->Tag(), "0.004");
  EXPECT_EQ(Extent(added), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(form.SelectedCutDownRows(1), (std::vector<int32_t>{3}));
  EXPECT_TRUE(paste->ViewTop());
  EXPECT_EQ(thicknessWindow->log, (std::vector<std::string>{"cancel", "redraw"}));
  // A freed number is taken again; a solder mask takes the bead mask thickness.
  paste->Regions()->Remove("CutDown2");
  EXPECT_EQ(gfAddLayerRegionRect(paste.get(), 0, 0, 1, 1, "CutDown")->Key(), "CutDown2");
  EXPECT_EQ(gfAddLayerRegionRect(mask.get(), 0, 0, 1, 1, "CutDown")->Tag(), "0.0005");

  // Lines of a polygon being drawn: only an open region of the cut-down layer takes them.
  EXPECT_FALSE(form.AddLineToDrawnPolygon(true));
  auto drawn = std::make_shared<qsb::GCPolyGon>();
  drawn->StartAt(0, 0);
  drawn->LineTo(1, 0);
  drawn->SetKey("CutDown9");
  paste->Regions()->Add(drawn, "CutDown9");
  gsSetCurrentPolygon(drawn);
  EXPECT_TRUE(form.MenuClick("AddToMark1"));
  ASSERT_EQ(drawn->VertexCount(), 3);
  EXPECT_FLOAT_EQ(drawn->VertexLoc(qsb::qviAxes::qvXAxis, 3), 3);
  EXPECT_FLOAT_EQ(drawn->VertexLoc(qsb::qviAxes::qvYAxis, 3), 4);
  messages->QueueText("0.5");
  messages->QueueText("0.25");
  EXPECT_TRUE(form.AddLineToDrawnPolygon(false));
  ASSERT_EQ(drawn->VertexCount(), 4);
  EXPECT_FLOAT_EQ(drawn->VertexLoc(qsb::qviAxes::qvXAxis, 4), 3.5f);
  gsSetCurrentPolygon(Region("CutDown1"));  // closed: not being drawn
  EXPECT_FALSE(form.AddLineToDrawnPolygon(true));
}

// A new current row selects its area alone (or adds it with a modifier key), makes its side's
// stencil the one that takes drawn cut-downs and turns the main view to the grid's side, centred
// on the area.
TEST_F(LayerThicknessTest, ARowChangeSelectsItsAreaAndTurnsTheView) {
  auto bottomPaste = board->Layers()->Add("BotPaste", qsb::qviLayerTypes::qvLTPasteMask, "Bottom");
  bottomPaste->SetSurface(qsb::qviSides::qvBottom);
  std::swap(paste, bottomPaste);
  Area("CutDown1", "0.004", 3, 3);
  Area("CutDown2", "0.004", 6, 7);
  std::swap(paste, bottomPaste);
  Select(Region("CutDown1"), true);
  form.CutDownRowChanged(1, 2, false);
  EXPECT_EQ(form.SelectedCutDownRows(1), (std::vector<int32_t>{2}));
  EXPECT_EQ(MainView().Side(), qsb::qviSides::qvTop);
  form.CutDownRowChanged(1, 0, true);
  EXPECT_EQ(form.SelectedCutDownRows(1), (std::vector<int32_t>{0, 2}));
  form.CutDownRowChanged(2, 1, false);
  // Chosen while the view showed the top: the drawn cut-downs go to the row's own (bottom) stencil.
  EXPECT_EQ(gCutDownLayer().lock(), bottomPaste);
  EXPECT_TRUE(form.SelectedCutDownRows(1).empty());
  EXPECT_EQ(form.SelectedCutDownRows(2), (std::vector<int32_t>{1}));
  EXPECT_EQ(MainView().Side(), qsb::qviSides::qvBottom);
  EXPECT_FLOAT_EQ(MainView().CenterX(), 6);
  EXPECT_FLOAT_EQ(MainView().CenterY(), 7);
  form.CutDownRowChanged(2, 5, false);  // no such row: nothing changes
  EXPECT_EQ(form.SelectedCutDownRows(2), (std::vector<int32_t>{1}));
}

// The nudge values are asked in their range and kept in the settings; they are the main
// window's, so a window made later uses them as they are held, not as it would read them.
TEST_F(LayerThicknessTest, NudgeValuesAreAskedAndSaved) {
  quorvex::test::TempFolder config{"qx_bead_nudge"};
  platform::Services().settings = std::make_shared<platform::FileSettingsStore>(config.Path().string());
  gBeadNudgeValues() = {};
  messages->QueueText("0.6");
  EXPECT_TRUE(form.MenuClick("SLNV"));
  EXPECT_EQ(messages->Last().text, "Enter a value from 0.0001 to 0.5!");
  EXPECT_FLOAT_EQ(gBeadNudgeValues().location, 0.01f);
  messages->QueueText("0.02");
  EXPECT_TRUE(form.SetNudgeValue(true));
  messages->QueueText("0.3");
  EXPECT_TRUE(form.MenuClick("SSNV"));
  EXPECT_EQ(GetTarnwickSetting("BeadKeepoutLocNudge", ""), "0.02");
  EXPECT_EQ(GetTarnwickSetting("BeadSizeSizeNudge", ""), "0.3");
  SaveTarnwickSetting("BeadSizeSizeNudge", "x");
  frmLayerThickness opened;
  EXPECT_FLOAT_EQ(gBeadNudgeValues().location, 0.02f);
  EXPECT_FLOAT_EQ(gBeadNudgeValues().size, 0.3f);
}

}  // namespace
}  // namespace qx::test
