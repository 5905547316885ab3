// The plates page of the design centre without windows: the current plate's choice, the plate
// list, the cutouts grid's edits on a plate of two cutouts (three shapes and one), the nudge
// steps, the cutout report in the three formats and the report frame with its format setting.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/analysis/report_frame.h"
#include "app/base/format_prompt.h"
#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/subsystem_registry.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/fixture_plate_coords.h"
#include "app/fixture/plate_edit.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plates.h"
#include "app/fixture/plates_grid.h"
#include "app/probes/layer_thickness.h"
#include "app/shell/default_files.h"
#include "app/views/design_centre.h"
#include "app/views/plates_page.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fixtures/cutout.h"
#include "app/fixture/cutout_rules.h"
#include "app/fixture/drill_defs.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/closed_shape_desc.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/ui/fake_data_grid.h"
#include "platform/ui/list_view.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/plate_samples.h"

namespace qx::test {
namespace {

using qsb::qviAxes;
using qsb::qviSizeParameters;
using qsb::test::MakeCircle;

class PlatesPageTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgramSubsystems();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    ASSERT_TRUE(product);
    gsCreateDefaultPlates(product.get());
    plate = product->Plates().Item(std::string_view("ProbePlate"));
    ASSERT_TRUE(plate);
    plate->SetThickness(0.5f);
    for (int32_t c = 0; c < clsPlateEdit::kColumns; ++c) grid.Columns().push_back({clsPlateEdit::ColumnCaption(c)});
    grid.SetSource(&gPlateEdit());
    gsAddPlateListColumns(list);
    list.SetCheckBoxes(true);
    page.grid = &grid;
    page.plateList = &list;
    page.hooks.RedrawViewPorts = [this] { ++redraws; };
    page.hooks.SetMainToolbarButton = [this](const std::string& key, bool pressed) {
      buttons.push_back(key + (pressed ? "=1" : "=0"));
    };
    ActivePlatesPage() = &page;
    // Cutout A of three shapes, cutout B of one.
    a = Cutout("A", 1, 2, {{0, 0}, {0.5f, 0}, {1, 0}});
    b = Cutout("B", 3, 4, {{0, 0}});
  }
  void TearDown() override {
    ActivePlatesPage() = nullptr;
    ShellTest::TearDown();
  }
  std::shared_ptr<qsb::Cutout> Cutout(const std::string& key, float x, float y,
                                      std::vector<std::pair<float, float>> offsets) {
    auto c = qsb::test::MakeCutout(key, x, y, qsb::qviSides::qvTop);
    c->SetName(key);
    for (auto [dx, dy] : offsets) c->Shapes().Add(MakeCircle(0.2f, dx, dy, 0.25f));
    plate->Cutouts().Add(c, key);
    c->psSetCutoutPlate(plate.get());
    return c;
  }
  // The grid's current row on the shown row.
  void Row(int32_t row) { ASSERT_TRUE(grid.SetRow(row)); }
  std::string LastMessage() const { return messages->Shown().empty() ? "" : messages->Last().text; }

  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::Plate> plate;
  std::shared_ptr<qsb::Cutout> a, b;
  platform::FakeDataGrid grid;
  platform::ListView list;
  PlatesPage page;
  int redraws = 0;
  std::vector<std::string> buttons;
};

TEST_F(PlatesPageTest, SelectPlateGivesTheViewBackAndFollowsTheOpenSection) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    Program().window.designViewMode = open ? 2 : 0;
    buttons.clear();
    MainView().SetHideView(false);
    page.SelectPlate(plate);
    EXPECT_FALSE(MainView().HideView());
    EXPECT_EQ(gfCurrentPlate(), plate);
    EXPECT_EQ(PlateDesign().statusPanels["Plate"], "Plate: " + plate->Name());
    EXPECT_EQ(page.swatchColor, plate->Color());
    const std::string v = open ? "=1" : "=0";
    EXPECT_EQ(buttons, (std::vector<std::string>{"Rods" + v, "StandOff" + v, "Keepouts" + v, "Probable" + v}));
    EXPECT_EQ(grid.ShownRows().size(), 4u);
    ASSERT_NE(list.Find(plate->Key()), nullptr);
    EXPECT_TRUE(list.Find(plate->Key())->checked);
  }
  // A view hidden before stays hidden; no plate: white swatch and "Plate: None".
  MainView().SetHideView(true);
  page.ClearPlateSelection();
  EXPECT_TRUE(MainView().HideView());
  EXPECT_EQ(page.swatchColor, 16777215);
  EXPECT_EQ(PlateDesign().statusPanels["Plate"], "Plate: None");
  EXPECT_FALSE(list.Find(plate->Key())->checked);
  EXPECT_TRUE(grid.ShownRows().empty());
}

// A refill forgets the last clicked row (the next click on it is a first click again) and puts a
// new plate's row at the plate's own place, before the rows of deleted plates.
// A failing step of the plate choice ends it and reaches the caller, the view shown again; the
// plate list's tick passes over it and still marks the plate's shown surfaces. A ticked row
// whose plate is gone keeps the current plate.
TEST_F(PlatesPageTest, FailingPlateChoiceReachesItsCallerAndTheListPassesOver) {
  auto other = gfAddPlate(product.get(), "Second", 3, 0, 0, 10, 10);
  page.SelectPlate(plate);
  page.SetPlatesView(false);
  auto editor = PlateDesign().updatePlateGridPointer;
  PlateDesign().updatePlateGridPointer = [] { throw platform::Error(5, "frmPlates", "grid pointer"); };
  MainView().SetHideView(false);
  EXPECT_THROW(page.SelectPlate(other), platform::Error);
  EXPECT_FALSE(MainView().HideView());
  EXPECT_EQ(PlateDesign().statusPanels["Plate"], "Plate: " + plate->Name());  // later steps not run
  other->SetShowSurface(qsb::qviSides::qvNone);
  EXPECT_NO_THROW(page.lsvPlates_ItemCheck(other->Key(), true));
  EXPECT_EQ(other->ShowSurface(), qsb::qviSides::qvBoth);
  PlateDesign().updatePlateGridPointer = editor;
  page.SelectPlate(plate);
  ASSERT_EQ(gfCurrentPlate(), plate);
  // The row of a plate removed since the list was filled.
  const std::string gone = other->Key();
  ASSERT_TRUE(product->Plates().Remove(std::string_view(gone)));
  ASSERT_NE(list.Find(gone), nullptr);
  EXPECT_NO_THROW(page.lsvPlates_ItemCheck(gone, true));
  EXPECT_EQ(gfCurrentPlate(), plate);
  EXPECT_EQ(PlateDesign().statusPanels["Plate"], "Plate: " + plate->Name());
}

TEST_F(PlatesPageTest, PlateListRefillForgetsTheLastClickAndPlacesNewRowsByPosition) {
  EXPECT_EQ(list.ColumnIndex("Plt"), 0);
  EXPECT_EQ(list.ColumnIndex("View"), 1);
  page.SelectPlate(plate);
  auto other = gfAddPlate(product.get(), "Second", 3, 0, 0, 10, 10);
  page.SetPlatesView(false);
  using S = qsb::qviSides;
  page.lsvPlates_ItemClick(other->Key());
  EXPECT_EQ(other->ShowSurface(), S::qvBoth);
  EXPECT_EQ(list.Find(other->Key())->tag, "LastClicked");
  page.SetPlatesView(false);
  EXPECT_EQ(list.Find(other->Key())->tag, "");
  page.lsvPlates_ItemClick(other->Key());
  EXPECT_EQ(other->ShowSurface(), S::qvBoth) << "a first click shows both surfaces";

  // The deleted plate's row stays until a clearing fill; the new plate's row takes its place.
  product->Plates().Remove(std::string_view(other->Key()));
  auto third = gfAddPlate(product.get(), "Third", 4, 0, 0, 10, 10);
  ASSERT_NE(third->Key(), other->Key());
  page.SetPlatesView(false);
  size_t position = 0;
  for (const auto& p : product->Plates()) {
    if (p == third) break;
    ++position;
  }
  ASSERT_LT(position, list.Count());
  EXPECT_EQ(list.At(position).key, third->Key());
  EXPECT_EQ(list.At(position).text, "Third");
  EXPECT_TRUE(list.Find(other->Key())) << "a fill without clearing keeps the deleted plate's row";
}

TEST_F(PlatesPageTest, PlateListCyclesTheShownSidesAndMarksTheLastClickedRow) {
  page.SelectPlate(plate);
  auto other = gfAddPlate(product.get(), "Second", 3, 0, 0, 10, 10);
  page.SetPlatesView(false);
  using S = qsb::qviSides;
  auto clicks = [&](const std::shared_ptr<qsb::Plate>& p, int n) {
    std::vector<S> seen;
    for (int i = 0; i < n; ++i) {
      page.lsvPlates_ItemClick(p->Key());
      seen.push_back(p->ShowSurface());
    }
    return seen;
  };
  // Ticked (the current plate): Both, Top, Bottom, Both, Top.
  EXPECT_EQ(clicks(plate, 5), (std::vector<S>{S::qvBoth, S::qvTop, S::qvBottom, S::qvBoth, S::qvTop}));
  EXPECT_EQ(list.Find(plate->Key())->Column(1), "Top");
  // Unticked: Both, Top, Bottom, None, Both.
  EXPECT_EQ(clicks(other, 5), (std::vector<S>{S::qvBoth, S::qvTop, S::qvBottom, S::qvNone, S::qvBoth}));
  EXPECT_EQ(list.Find(other->Key())->tag, "LastClicked");
  EXPECT_EQ(list.Find(plate->Key())->tag, "");
  // Back to the first row: a first click again.
  page.lsvPlates_ItemClick(plate->Key());
  EXPECT_EQ(plate->ShowSurface(), S::qvBoth);
  // The right button changes nothing.
  page.lsvPlates_MouseDown(2);
  page.lsvPlates_ItemClick(plate->Key());
  EXPECT_EQ(plate->ShowSurface(), S::qvBoth);
  page.lsvPlates_MouseDown(1);
  // Ticking the other row makes it the only ticked one; unticking leaves no plate.
  page.lsvPlates_ItemCheck(other->Key(), true);
  EXPECT_EQ(gfCurrentPlate(), other);
  EXPECT_FALSE(list.Find(plate->Key())->checked);
  page.lsvPlates_ItemCheck(other->Key(), false);
  EXPECT_FALSE(gfCurrentPlate());
  EXPECT_EQ(other->ShowSurface(), S::qvNone);
  // The "Side" header: all shown, then all but the current one hidden.
  page.SelectPlate(plate);
  page.lsvPlates_ColumnClick(2);
  EXPECT_EQ(page.sideHeaderTag, "Show");
  EXPECT_EQ(other->ShowSurface(), S::qvBoth);
  page.lsvPlates_ColumnClick(2);
  EXPECT_EQ(page.sideHeaderTag, "");
  EXPECT_EQ(other->ShowSurface(), S::qvNone);
  EXPECT_NE(plate->ShowSurface(), S::qvNone);
}

TEST_F(PlatesPageTest, ColourDialogColoursThePlateOrCancelsQuietly) {
  page.lsvPlates_ItemCheck(plate->Key(), true);
  messages->QueueColor(0x00FF00);
  page.lblPlateColor_Click();
  EXPECT_EQ(plate->Color(), 0x00FF00);
  EXPECT_EQ(page.swatchColor, 0x00FF00);
  // Its cutouts take the colour with it.
  ASSERT_TRUE(plate->pfHasCutouts());
  for (const auto& cutout : plate->Cutouts()) EXPECT_EQ(cutout->Color(), 0x00FF00) << cutout->Name();
  messages->QueueCancel();
  page.lblPlateColor_Click();
  EXPECT_EQ(plate->Color(), 0x00FF00);
}

TEST_F(PlatesPageTest, GridShowsCutoutFieldsOnTheFirstRowOnly) {
  page.SelectPlate(plate);
  const auto& rows = grid.ShownRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(grid.ShownBookmarks(), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(rows[0][0], "A");
  EXPECT_EQ(rows[1][0], "");
  EXPECT_EQ(rows[2][1], "");
  EXPECT_EQ(rows[3][0], "B");
  EXPECT_EQ(rows[1][7], "0.5");
}

TEST_F(PlatesPageTest, TypedValuesAreCheckedAndStored) {
  page.SelectPlate(plate);
  Row(0);
  struct Case {
    int32_t column;
    std::string text;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {1, "150", false}, {1, "abc", false}, {7, "-100.5", false}, {11, "0", false},   {0, "", false},
      {9, "10.5", false}, {9, "thru", true}, {1, "1,5", true},     {11, "0.3", true},  {0, "Renamed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
    EXPECT_EQ(page.CommitCell(c.column, c.text), c.accepted);
  }
  auto shape = a->Shapes().Item(1);
  // A typed depth takes up to 10 inches, deeper than the 0.5 inch plate too.
  EXPECT_TRUE(page.CommitCell(9, "0.6"));
  EXPECT_FLOAT_EQ(shape->Offset(qviAxes::qvZAxis), 0.6f);
  EXPECT_FALSE(page.CommitCell(9, "10.5"));
  EXPECT_EQ(LastMessage(), "Enter a value from 0 to 10!");
  EXPECT_FLOAT_EQ(shape->Offset(qviAxes::qvZAxis), 0.6f);
  EXPECT_TRUE(page.CommitCell(9, "thru"));
  EXPECT_EQ(shape->Offset(qviAxes::qvZAxis), 0);
  EXPECT_FALSE(shape->Pocket());
  EXPECT_FLOAT_EQ(a->XLoc(), gfViewToPlateCoord(plate.get(), MainView(), 1, 1.5f));
  EXPECT_FLOAT_EQ(a->YLoc(), 2);
  EXPECT_FLOAT_EQ(shape->SizeParameters(qviSizeParameters::qvSPWidth), 0.3f);
  EXPECT_EQ(a->Name(), "Renamed");
  // Half the thickness is a pocket.
  EXPECT_TRUE(page.CommitCell(9, "0.25"));
  EXPECT_TRUE(shape->Pocket());
  // In millimetres: 12.7 mm is half an inch of DY; 150 inches stays refused in mm too.
  MainView().SetUnits(qsb::qviUnits::qvMilliMeters);
  Program().tables.gDisplayUnits = static_cast<int32_t>(qsb::qviUnits::qvMilliMeters);
  EXPECT_TRUE(page.CommitCell(8, "12.7"));
  EXPECT_NEAR(shape->Offset(qviAxes::qvYAxis), 0.5f, 1e-5);
  EXPECT_FALSE(page.CommitCell(2, "3000"));
}

// A typed X or Y moves the cutout on that axis alone: the other coordinate keeps all its digits,
// not the four decimals its cell shows.
TEST_F(PlatesPageTest, TypedXOrYKeepsTheOtherCoordinateExactly) {
  page.SelectPlate(plate);
  Row(0);
  struct Case {
    int32_t column;
    const char* text;
  };
  const Case cases[] = {{1, "1.5"}, {2, "2.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    a->SetXLoc(1.234567f);
    a->SetYLoc(2.345678f);
    ASSERT_TRUE(page.CommitCell(c.column, c.text));
    if (c.column == 1) {
      EXPECT_FLOAT_EQ(a->XLoc(), gfViewToPlateCoord(plate.get(), MainView(), 1, 1.5f));
      EXPECT_EQ(a->YLoc(), 2.345678f);
    } else {
      EXPECT_EQ(a->XLoc(), 1.234567f);
      EXPECT_FLOAT_EQ(a->YLoc(), gfViewToPlateCoord(plate.get(), MainView(), 2, 2.5f));
    }
  }
}

TEST_F(PlatesPageTest, GridSelectionSelectsCutoutsAndTheGridFollowsTheirSelection) {
  page.SelectPlate(plate);
  ASSERT_TRUE(grid.AddSelBookmark("3"));
  page.GridSelectionChanged();
  EXPECT_TRUE(b->Selected());
  EXPECT_FALSE(a->Selected());
  // A selection made elsewhere: the grid marks every row of the selected cutouts.
  b->SetSelected(false);
  a->SetSelected(true);
  page.UpdateSelectedCutoutsGrids();
  EXPECT_EQ(grid.Selected(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(a->Selected());
}

// The grid's current row and selection changes redraw the views also when there is nothing to
// select: no plate chosen (the grid without rows), so no shape for the row.
TEST_F(PlatesPageTest, RowAndSelectionChangesRedrawWithoutAPlateOrShape) {
  ASSERT_EQ(gfCurrentPlate(), nullptr);
  a->SetSelected(true);
  const std::function<void()> changes[] = {[&] { page.GridCurrentRowChanged(); },
                                           [&] { page.GridSelectionChanged(); }};
  for (const auto& change : changes) {
    const int before = redraws;
    change();
    EXPECT_EQ(redraws, before + 1);
    EXPECT_TRUE(a->Selected());  // nothing selected or unselected
  }
}

TEST_F(PlatesPageTest, CurrentRowSelectsItsShapeAlone) {
  page.SelectPlate(plate);
  a->Shapes().Item(1)->SetSelected(true);
  Row(3);  // cutout B's shape
  page.GridCurrentRowChanged();
  EXPECT_FALSE(a->Shapes().Item(1)->Selected());
  EXPECT_TRUE(b->Shapes().Item(1)->Selected());
  EXPECT_EQ(PlateDesign().currentCutout.lock(), b);
}

TEST_F(PlatesPageTest, EditStartOpensMenusForTheChoiceColumns) {
  page.SelectPlate(plate);
  Row(0);
  EXPECT_FALSE(page.BeforeEditStart(6));  // "Shape" never edits
  EXPECT_TRUE(page.BeforeEditStart(1));   // "X" edits in place
  messages->QueuePopup({"Outside"});
  EXPECT_FALSE(page.BeforeEditStart(3));
  EXPECT_EQ(static_cast<int32_t>(a->CutLine()), 2);
  messages->QueueCancel();
  EXPECT_FALSE(page.BeforeEditStart(3));
  EXPECT_EQ(static_cast<int32_t>(a->CutLine()), 2);
  messages->QueuePopup({"Bottom"});
  EXPECT_FALSE(page.BeforeEditStart(4));
  EXPECT_EQ(a->Side(), qsb::qviSides::qvBottom);
  // The "Pocket" cell: "Yes" keeps a pocket; "No" and a pop-up closed without a choice turn it off.
  messages->QueuePopup({"No"});
  EXPECT_FALSE(page.BeforeEditStart(10));
  EXPECT_FALSE(a->Shapes().Item(1)->Pocket());
  messages->QueuePopup({"Yes"});
  EXPECT_FALSE(page.BeforeEditStart(10));
  EXPECT_TRUE(a->Shapes().Item(1)->Pocket());
  messages->QueueCancel();
  EXPECT_FALSE(page.BeforeEditStart(10));
  EXPECT_FALSE(a->Shapes().Item(1)->Pocket());
}

// "Add Drill To Cutout" in a bottom view flipped left to right takes the typed offset as seen: the
// drill lands on the mirrored side of the cutout's location.
TEST_F(PlatesPageTest, CutoutDrillInAFlippedBottomViewTakesTheOffsetAsSeen) {
  page.SelectPlate(plate);
  gsSetCurrentCutout(a);
  qsb::Quorvex& view = MainView();
  view.SetSide(qsb::qviSides::qvBottom);
  view.SetBottomViewFlip(qsb::qviBottomViewFlip::qvBVFHorizontal);
  gDrillDefs().currentDrillDiameter = 0.05f;
  const int32_t before = a->Shapes().Count();
  messages->QueueText("0.2");
  messages->QueueText("0.1");
  page.ButtonMenuClick("CutoutDrill", "ADTCO");
  view.SetBottomViewFlip(qsb::qviBottomViewFlip::qvBVFNone);
  view.SetSide(qsb::qviSides::qvTop);
  ASSERT_EQ(a->Shapes().Count(), before + 1);
  auto drill = a->Shapes().Item(before + 1);
  EXPECT_TRUE(gfIsCutoutDrill(*drill));
  EXPECT_FLOAT_EQ(drill->Offset(qsb::qviAxes::qvXAxis), -0.2f);
  EXPECT_FLOAT_EQ(drill->Offset(qsb::qviAxes::qvYAxis), 0.1f);
}

// A right click on a "Tool" cell gives every selected cutout the end mill chosen from the menu.
TEST_F(PlatesPageTest, RightClickToolSetsTheSelectedCutoutsEndMill) {
  DrillDefsState& tools = gDrillDefs();
  const DrillDefsState kept = tools;
  DrillDef mill;
  mill.Description = "Small Mill";
  mill.Diameter = 0.0625f;
  mill.Type = 1;
  tools.defs.push_back(mill);
  const auto mills = gfEndMillMenuEntries();
  ASSERT_FALSE(mills.empty());
  page.SelectPlate(plate);
  a->SetSelected(true);
  b->SetSelected(false);
  const float bTool = b->ToolDiam();
  messages->QueuePopup({mills.back().caption});
  page.RightClickCell(5);
  EXPECT_FLOAT_EQ(a->ToolDiam(), 0.0625f);
  EXPECT_FLOAT_EQ(b->ToolDiam(), bTool);
  tools = kept;
}

TEST_F(PlatesPageTest, RightClickDepthSetsTheSelectedCutouts) {
  page.SelectPlate(plate);
  a->SetSelected(true);
  b->SetSelected(true);
  messages->QueueText("0.7");  // beyond the thickness: refused
  page.RightClickCell(9);
  EXPECT_EQ(b->Shapes().Item(1)->Offset(qviAxes::qvZAxis), 0.25f);
  messages->QueueText("THRU");
  page.RightClickCell(9);
  EXPECT_EQ(b->Shapes().Item(1)->Offset(qviAxes::qvZAxis), 0);
  EXPECT_EQ(a->Shapes().Item(3)->Offset(qviAxes::qvZAxis), 0);
  messages->QueueText("0.1");
  page.RightClickCell(9);
  EXPECT_FLOAT_EQ(b->Shapes().Item(1)->Offset(qviAxes::qvZAxis), 0.1f);
}

TEST_F(PlatesPageTest, NudgeStepsDefaultSaveReadBackAndShowInDisplayUnits) {
  PlatesPage::GetNudgeSettings(0);
  EXPECT_FLOAT_EQ(PlateDesign().locNudge, 0.01f);
  EXPECT_EQ(page.ItemText("NudgeDir", "SLNV"), "Nudge Value: 0.01");
  EXPECT_EQ(page.ItemText("NudgeSize", "SSNV"), "Nudge Value: 0.01");
  messages->QueueText("0.5");
  page.ButtonMenuClick("NudgeDir", "SLNV");
  EXPECT_FLOAT_EQ(PlateDesign().locNudge, 0.5f);
  messages->QueueText("0.6");  // refused: the step stays
  page.ButtonMenuClick("NudgeDir", "SLNV");
  EXPECT_FLOAT_EQ(PlateDesign().locNudge, 0.5f);
  PlateDesign().locNudge = 1;
  PlatesPage::GetNudgeSettings(0);
  EXPECT_FLOAT_EQ(PlateDesign().locNudge, 0.5f);
  EXPECT_EQ(page.ItemText("NudgeDir", "SLNV"), "Nudge Value: 0.5");
  Program().tables.gDisplayUnits = static_cast<int32_t>(qsb::qviUnits::qvMilliMeters);
  MainView().SetUnits(qsb::qviUnits::qvMilliMeters);
  page.psShowNudgeValues();
  EXPECT_EQ(page.ItemText("NudgeSize", "SSNV"), "Nudge Value: 0.254");
  // A menu direction changes the button, the click moves the selected cutouts.
  page.ButtonMenuClick("NudgeDir", "NudgeUp");
  EXPECT_EQ(page.Button("NudgeDir")->image, "NudgeUp");
}

// A stored step is read as it stands; one that is no number fails the read, and the steps read
// before it stay.
TEST_F(PlatesPageTest, StoredNudgeStepsReadAsTheyStandOrFailTheRead) {
  struct Case {
    int32_t kind;
    const char *locKey, *sizeKey;
    float* loc;
    float* size;
  };
  const Case kinds[] = {
      {0, "LocNudge", "SizeNudge", &PlateDesign().locNudge, &PlateDesign().sizeNudge},
      {1, "BeadKeepoutLocNudge", "BeadSizeSizeNudge", &gBeadNudgeValues().location, &gBeadNudgeValues().size},
  };
  for (const Case& c : kinds) {
    SCOPED_TRACE(c.kind);
    SaveTarnwickSetting(c.locKey, "0.6");
    SaveTarnwickSetting(c.sizeKey, "2");
    PlatesPage::GetNudgeSettings(c.kind);
    EXPECT_FLOAT_EQ(*c.loc, 0.6f);
    EXPECT_FLOAT_EQ(*c.size, 2);
    // The size step is damaged: the location step is read anew, the size step stays.
    SaveTarnwickSetting(c.locKey, "0.25");
    SaveTarnwickSetting(c.sizeKey, "wide");
    EXPECT_THROW(PlatesPage::GetNudgeSettings(c.kind), platform::Error);
    EXPECT_FLOAT_EQ(*c.loc, 0.25f);
    EXPECT_FLOAT_EQ(*c.size, 2);
    // The location step is damaged: nothing is read.
    SaveTarnwickSetting(c.locKey, "abc");
    SaveTarnwickSetting(c.sizeKey, "0.3");
    EXPECT_THROW(PlatesPage::GetNudgeSettings(c.kind), platform::Error);
    EXPECT_FLOAT_EQ(*c.loc, 0.25f);
    EXPECT_FLOAT_EQ(*c.size, 2);
  }
  // The cutouts' menu items show the steps read last.
  EXPECT_EQ(page.ItemText("NudgeDir", "SLNV"), "Nudge Value: 0.6");
}

// The settings' load at start-up reads the default plate sizes in order: a stored size that is no
// number ends the read, so it and the sizes after it keep their defaults; a size of no extent
// gives the plate the built-in size.
TEST_F(PlatesPageTest, DefaultPlateSizesReadAtTheLoadStopAtOneThatIsNoNumber) {
  const struct {
    const char* width;
    const char* height;
    float plateWidth, plateHeight;
  } cases[] = {{"12.5", "10", 12.5f, 10}, {"wide", "10", 20, 15}, {"12.5", "high", 12.5f, 15},
               {"-3", "10", 20, 10},     {"1e99", "10", 20, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    PlateDesign().defaultPlateSize = {20, 15, 18, 13};
    SaveTarnwickSetting("DefaultPlateSize0", c.width);
    SaveTarnwickSetting("DefaultPlateSize1", c.height);
    LoadAllSettings();
    auto fresh = CurrentSession().System().Products().Add(std::string("New ") + c.width + c.height,
                                                          std::string("N") + c.width + c.height + "|");
    gsCreateDefaultPlates(fresh.get());
    auto probe = gfGetOrAddProbePlate(fresh.get());
    ASSERT_NE(probe, nullptr);
    probe->psUpdatePlateExtents();
    EXPECT_FLOAT_EQ(probe->MaxX() - probe->MinX(), c.plateWidth);
    EXPECT_FLOAT_EQ(probe->MaxY() - probe->MinY(), c.plateHeight);
  }
  // A direct read passes the failure to its caller.
  SaveTarnwickSetting("DefaultPlateSize0", "wide");
  EXPECT_THROW(GetDefaultPlateSettings(), platform::Error);
}

TEST_F(PlatesPageTest, ShapeCommandsWithoutAPlateOrPolygon) {
  for (const auto& [button, item] : std::vector<std::pair<std::string, std::string>>{
           {"Circle", ""}, {"Circle", "DrawCircle"}, {"RRect", "DrawRect"}, {"PolyGon", "DrawPolyGon"}}) {
    SCOPED_TRACE(button + " " + item);
    messages->ClearShown();
    page.Button(button)->value = 1;
    if (item.empty()) {
      page.ButtonClick(button);
    } else {
      page.ButtonMenuClick(button, item);
    }
    EXPECT_EQ(LastMessage(), "No Plate Selected!");
    EXPECT_EQ(page.Button(button)->value, 0);  // the drawing buttons are released
  }
  messages->ClearShown();
  page.ButtonMenuClick("PolyGon", "AddToMark1");
  EXPECT_EQ(LastMessage(), "No Polygon selected!");
}

// The menu entries that place a shape at the markers: a circle at Mark 1 (diameter and depth
// asked), a rectangle at Mark 1 only with a current plate, a polygon started from the markers.
TEST_F(PlatesPageTest, MarkerShapeEntriesAddTheirShapes) {
  messages->ClearShown();
  page.ButtonMenuClick("RRect", "AddRectMark1");
  EXPECT_EQ(LastMessage(), "No Plate Selected!");
  page.SelectPlate(plate);
  const auto before = plate->Cutouts().Count();
  qsb::qviSides side = qsb::qviSides::qvTop;
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 2, 3, side, true);
  messages->QueueText("0.25");  // diameter
  messages->QueueText("0.1");   // depth
  page.ButtonMenuClick("Circle", "AddCircleAtMark");
  EXPECT_EQ(plate->Cutouts().Count(), before + 1);
  // The polygon from the markers wants Mark 2 as well.
  messages->ClearShown();
  page.ButtonMenuClick("PolyGon", "StartMarks");
  EXPECT_EQ(LastMessage(), "Marker 2 not set!");
  EXPECT_EQ(page.ItemText("PolyGon", "StartMarks"), "Start Polygon From Mark1 To Mark2    Shift+F7");
}

// A polygon from the markers: in new-cutout mode a new cutout holds it and is selected as a
// whole; with "Add Shapes To Current Cutout" pressed the polygon joins the current cutout. Either
// way the cursor waits for the clicks that add to that polygon.
TEST_F(PlatesPageTest, PolygonFromTheMarkersSelectsTheNewCutoutOrTheAddedShape) {
  page.SelectPlate(plate);
  qsb::qviSides side = qsb::qviSides::qvTop;
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 2, 3, side, true);
  MainView().SetMarker(qsb::qviWhichMarker::qvMarker2, 4, 3, side, true);
  for (bool add : {false, true}) {
    SCOPED_TRACE(add);
    ASSERT_NE(page.Button("AddShapes"), nullptr);
    page.Button("AddShapes")->value = add ? 1 : 0;  // the check button as the click leaves it
    page.ButtonClick("AddShapes");
    ASSERT_EQ(PlateDesign().addShapes, add);
    if (add) gsSelectCutout(a, &grid, nullptr, 0, 0, false);
    const int32_t cutouts = plate->Cutouts().Count();
    const int32_t shapesOfA = a->Shapes().Count();
    page.ButtonMenuClick("PolyGon", "StartMarks");
    EXPECT_EQ(PlateDesign().cursorMode, kDrawPolygonMode);
    auto current = gfCurrentCutout();
    ASSERT_TRUE(current);
    EXPECT_EQ(plate->Cutouts().Count(), cutouts + (add ? 0 : 1));
    if (add) {
      EXPECT_EQ(current, a);
    } else {
      EXPECT_NE(current, a);
      EXPECT_NE(current, b);
    }
    EXPECT_TRUE(current->Selected());
    auto polygonShape = current->Shapes().Item(current->Shapes().Count());
    ASSERT_TRUE(polygonShape);
    ASSERT_EQ(polygonShape->ShapeType(), 17);
    // The cutout selected as a whole selects its shapes, the new polygon among them.
    EXPECT_TRUE(polygonShape->Selected());
    for (const auto& shape : current->Shapes()) EXPECT_TRUE(shape->Selected());
    EXPECT_EQ(a->Shapes().Count(), shapesOfA + (add ? 1 : 0));
    auto polygon = gfCurrentPolygon();
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon, polygonShape->pfPolyGonIfAny());
    PlateDesign().cursorMode = 0;
    MainWindow().CancelCursor();
  }
}

// "Show Polygon Cutlines": a check button whose state shows or hides the tool-path cut lines of
// the polygon shapes of every plate's cutouts.
TEST_F(PlatesPageTest, DrawCutlinesShowsThePolygonToolPaths) {
  PageToolButton* button = page.Button("DrawCutlines");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->style, 1);
  EXPECT_EQ(button->toolTip, "Show Polygon Cutlines");
  EXPECT_EQ(button->image, "DrawCutlines");
  EXPECT_EQ(page.toolbar.back().key, "DrawCutlines");
  auto polygonShape = qsb::test::MakeShape(qsb::qviClosedShapeType::qvCSPolygon, 0.5f, 0.5f);
  auto polygon = polygonShape->pfGetPolyGon();
  ASSERT_TRUE(polygon);
  qsb::test::AddRectangle(*polygon, 0, 0, 0.5f, 0.5f);
  a->SetToolDiam(0.125f);
  a->Shapes().Add(polygonShape);
  for (int32_t pressed : {1, 0}) {
    SCOPED_TRACE(pressed);
    const int before = redraws;
    button->value = pressed;
    page.ButtonClick("DrawCutlines");
    EXPECT_EQ(polygon->DrawCutLine(), pressed == 1);
    EXPECT_EQ(redraws, before + 1);
  }
}

// "Undo" and the "Group" entries redraw the whole main window: the views, their thumbnails and
// the magnifier.
class PlatesRedrawCount final : public MainWindowServices {
 public:
  void RedrawAll() override { ++all; }
  void RedrawViewPorts() override {}
  int all = 0;
};

TEST_F(PlatesPageTest, UndoAndGroupRedrawTheWholeWindow) {
  page.SelectPlate(plate);
  auto counted = std::make_shared<PlatesRedrawCount>();
  const auto before = Program().mainWindow;
  Program().mainWindow = counted;
  page.ButtonClick("Undo");
  EXPECT_EQ(counted->all, 1);
  page.ButtonMenuClick("Group", "GSS");
  EXPECT_EQ(counted->all, 2);
  page.ButtonMenuClick("Group", "UGSS");
  EXPECT_EQ(counted->all, 3);
  Program().mainWindow = before;
}

// The hardware buttons of the toolbar show their editors, as do their menus' last entries; the
// entries at Mark 1 ask for the marker under their own titles.
TEST_F(PlatesPageTest, HardwareButtonsShowTheirEditorsAndPlaceAtTheMarkers) {
  std::vector<std::string> forms;
  page.hooks.ShowForm = [&forms](const std::string& form, bool) { forms.push_back(form); };
  for (const char* key : {"PressRod", "GuidePin", "TransferProbes", "Router"}) page.ButtonClick(key);
  page.ButtonMenuClick("PressRod", "EditPressRods");
  page.ButtonMenuClick("GuidePin", "EditGuidePins");
  page.ButtonMenuClick("Router", "EditRouter");
  EXPECT_EQ(forms, (std::vector<std::string>{"frmPressureRods", "frmGuidePins", "frmTransferProbes", "frmDrillDef",
                                             "frmPressureRods", "frmGuidePins", "frmDrillDef"}));
  page.SelectPlate(plate);
  const struct {
    const char* button;
    const char* item;
    const char* title;
  } atMark[] = {{"Router", "Position2", "Add Drill At Mark 1"},
                {"TransferProbes", "AddBlockMark1", "Add Transfer Block To Plate At Mark1"}};
  for (const auto& c : atMark) {
    messages->ClearShown();
    page.ButtonMenuClick(c.button, c.item);
    ASSERT_FALSE(messages->Shown().empty()) << c.button;
    EXPECT_EQ(messages->Last().title, c.title) << c.button;
  }
}

TEST_F(PlatesPageTest, FillChoiceMarksOneItem) {
  page.ButtonMenuClick("FillCutout", "FAC");
  const PageToolButton* fill = page.Button("FillCutout");
  EXPECT_EQ(fill->toolTip, "Fill All Cutouts");
  EXPECT_EQ(page.ItemText("FillCutout", "FAC"), "-> Fill All Cutouts");
  EXPECT_EQ(page.ItemText("FillCutout", "NCF"), "No Cutout Fill");
  EXPECT_EQ(gPlateEdit().FillStyle(), qsb::qviFillStyle::qvFillSolid);
}

// The report's lines after the date of its first line.
std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST_F(PlatesPageTest, CutoutReportInTheThreeFormats) {
  page.SelectPlate(plate);
  a->SetName("A,1");
  std::vector<std::string> captions;
  for (int32_t c = 0; c < clsPlateEdit::kColumns; ++c) captions.push_back(clsPlateEdit::ColumnCaption(c));
  captions[1] = "X (in)";
  captions[2] = "Y (in)";
  struct Case {
    std::string delimiter, extension, formatLine, header, firstRow;
  };
  const std::string x = std::to_string(0);
  const std::vector<Case> cases = {
      {"\t", "prn", "Format: Tab Delimitted",
       "Cutout\tX (in)\tY (in)\tLine\tSurface\tTool\tShape\tDX\tDY\tDepth\tPocket\tWidth\tHeight", "A,1\t"},
      {",", "csv", "Format: Comma Delimitted",
       "Cutout,X (in),Y (in),Line,Surface,Tool,Shape,DX,DY,Depth,Pocket,Width,Height", "\"A,1\","},
      {"|", "txt", "Format: Column Delimitted",
       "Cutout     X (in)      Y (in)      Line        Surface     Tool        Shape       DX          DY          "
       "Depth       Pocket      Width       Height",
       "A,1        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    std::string extension;
    const auto lines = ReportLines(gfCutoutReportText(c.delimiter, captions, extension));
    EXPECT_EQ(extension, c.extension);
    ASSERT_EQ(lines.size(), 7u + 4u);
    EXPECT_EQ(lines[0].rfind("Quorvex Plate Cutout Report, ", 0), 0u);
    EXPECT_EQ(lines[1], "Plate: " + plate->Name());
    EXPECT_EQ(lines[2], "Units: Inches");
    EXPECT_EQ(lines[3], c.formatLine);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], c.header);
    EXPECT_EQ(lines[6], std::string(c.header.size(), '-'));
    // Every shape line repeats its cutout's name.
    for (int i = 7; i < 10; ++i) EXPECT_EQ(lines[i].rfind(c.firstRow, 0), 0u) << lines[i];
    EXPECT_EQ(lines[10].rfind("B", 0), 0u);
  }
  // In the column format the captions stand at 1, 12, 24 .. 144.
  std::string extension;
  const auto lines = ReportLines(gfCutoutReportText("|", captions, extension));
  EXPECT_EQ(lines[5].find("X (in)"), 11u);
  EXPECT_EQ(lines[5].find("Y (in)"), 23u);
  EXPECT_EQ(lines[5].find("Height"), 143u);
}

TEST_F(PlatesPageTest, PrintCutoutListFillsTheViewerOrSaysNoPlate) {
  page.ButtonMenuClick("SaveCutout", "PrintCutoutList");
  EXPECT_EQ(LastMessage(), "No Plate Selected");
  page.SelectPlate(plate);
  Program().reportFormat = 2;
  page.ButtonMenuClick("SaveCutout", "PrintCutoutList");
  GeneralReportWindow& viewer = frmGeneralPrint();
  EXPECT_EQ(viewer.Caption(), "Cutout Report");
  EXPECT_EQ(viewer.FileExtension(), "prn");
  EXPECT_EQ(viewer.ReportTitle(), plate->Name() + "_CutoutReport");
  EXPECT_EQ(viewer.SaveFilePrompt(), "Save Plate Cutout Report");
  EXPECT_NE(viewer.TextBox().Text().find("Format: Tab Delimitted"), std::string::npos);
}

// A main window without its board view: the "Units: " line and the shape lines (both read the
// view) are left out, every other line is written and the viewer still gets the report.
TEST_F(PlatesPageTest, CutoutReportWithAFailingViewKeepsTheOtherLines) {
  page.SelectPlate(plate);
  struct NoBoardView : MainWindowServices {
    qsb::Quorvex* BoardView(int) override { throw std::runtime_error("no board view"); }
  };
  const auto saved = Program().mainWindow;
  Program().mainWindow = std::make_shared<NoBoardView>();
  Program().reportFormat = 2;
  page.ButtonMenuClick("SaveCutout", "PrintCutoutList");
  Program().mainWindow = saved;
  GeneralReportWindow& viewer = frmGeneralPrint();
  const auto lines = ReportLines(viewer.TextBox().Text());
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind("Quorvex Plate Cutout Report, ", 0), 0u);
  EXPECT_EQ(lines[1], "Plate: " + plate->Name());
  EXPECT_EQ(lines[2], "Format: Tab Delimitted");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4].rfind("Cutout\t", 0), 0u);
  EXPECT_EQ(lines[5], std::string(lines[4].size(), '-'));
  EXPECT_EQ(viewer.Caption(), "Cutout Report");
  EXPECT_EQ(viewer.FileExtension(), "prn");
  EXPECT_EQ(viewer.ReportTitle(), plate->Name() + "_CutoutReport");
}

TEST_F(PlatesPageTest, SavedCutoutReadsBackToTheSameShapes) {
  page.SelectPlate(plate);
  // Without a current cutout only the message shows: no file prompt.
  for (bool menu : {false, true}) {
    SCOPED_TRACE(menu);
    messages->ClearShown();
    if (menu)
      page.ButtonMenuClick("SaveCutout", "SaveCutout");
    else
      page.ButtonClick("SaveCutout");
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Last().kind, platform::PromptKind::MsgBox);
    EXPECT_EQ(LastMessage(), "No Cutout Selected!");
    EXPECT_EQ(messages->Last().style, platform::MsgBoxStyle::OK);
  }
  PlateDesign().currentCutout = a;
  MainView().FileOptions().SetFormat(qsb::qviFileFormat::qvFFQuorvexXML);
  const std::string path = (dir / "a.qxu").string();
  messages->QueueText(path);
  page.ButtonClick("SaveCutout");
  // The main view's file options name the cutout format the file was written in.
  EXPECT_EQ(MainView().FileOptions().Format(), qsb::qviFileFormat::qvFFQuorvexXMLCutout);
  qsb::Cutout back;
  back.Load(path);
  ASSERT_EQ(back.Shapes().Count(), 3);
  for (int32_t i = 1; i <= 3; ++i)
    EXPECT_FLOAT_EQ(back.Shapes().Item(i)->Offset(qviAxes::qvXAxis), a->Shapes().Item(i)->Offset(qviAxes::qvXAxis));
  // A save that fails says so (the file written before is untouched).
  PlateDesign().currentCutout = b;
  messages->QueueText((dir / "missing" / "b.qxu").string());
  messages->QueueAnswer(platform::MsgBoxResult::OK);
  page.ButtonMenuClick("SaveCutout", "SaveCutout");
  EXPECT_EQ(messages->Last().text.rfind("Unable to save the cutout to ", 0), 0u);
  qsb::Cutout again;
  again.Load(path);
  EXPECT_EQ(again.Shapes().Count(), 3);
}

// The load button's pop-up offers "Centered On Current Part" only with a current part and
// "Centered On Mark 1" only with Mark 1 set; "Centered On X,Y" always.
TEST_F(PlatesPageTest, LoadCutoutPopupEnablesThePlacesThatCanBeUsed) {
  page.SelectPlate(plate);
  qsb::qviSides side = qsb::qviSides::qvTop;
  for (const bool mark : {false, true}) {
    SCOPED_TRACE(mark);
    MainView().SetMarker(qsb::qviWhichMarker::qvMarker1, 1, 1, side, mark);
    messages->ClearShown();
    messages->QueueCancel();
    page.ButtonClick("LoadCutout");
    ASSERT_FALSE(messages->Shown().empty());
    const auto& rows = messages->Shown().front().menuRows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].enabled);
    EXPECT_FALSE(rows[1].enabled) << "no current part";
    EXPECT_EQ(rows[2].enabled, mark);
  }
}

// ---- The report frame ----

TEST(ReportFrame, FormatsHeadersRowsAndSummaries) {
  const std::vector<std::string> captions = {"Net", "Pads", "Probes"};
  const std::vector<int16_t> stops = {1, 12};
  struct Case {
    std::string delimiter, extension, formatLine, header, row, summary;
  };
  const std::vector<Case> cases = {
      {"\t", "prn", "Format: Tab Delimitted", "Net\tPads\tProbes", "N 1 x\t2\t3", "Nets\t40\t12.5"},
      {",", "csv", "Format: Comma Delimitted", "Net,Pads,Probes", "N|1\tx,2,3", "Nets,40,12.5"},
      {"|", "txt", "Format: Column Delimitted", "Net        Pads", "N|1\tx      2",
       "Nets" + std::string(35, ' ') + "40" + std::string(8, ' ') + "12.5%"},
  };
  for (const Case& c : cases) {
    ReportFrame frame(c.delimiter);
    EXPECT_EQ(frame.Extension(), c.extension);
    EXPECT_EQ(frame.FormatLine(), c.formatLine);
    EXPECT_EQ(frame.HeaderLine(captions, stops), c.header);
    std::string row = frame.Row({c.delimiter == "\t" ? "N 1\tx" : "N|1\tx", "2", "3"}, stops);
    EXPECT_EQ(row, c.row) << c.extension;
    EXPECT_EQ(frame.SummaryRow("Nets", 40, "12.5"), c.summary);
  }
  ReportFrame frame("|");
  EXPECT_EQ(frame.SummaryRow("Nets", 40, ""), "Nets" + std::string(35, ' ') + "40");
  frame.Heading("Probes");
  frame.Skipped("Critical Nets");
  EXPECT_EQ(frame.Text(), "Probes\r\n------\r\nReport incomplete, left out: Critical Nets\r\n");
}

TEST_F(PlatesPageTest, StoredFormatReadsAsOneUnlessANumberAndTheItemsFollow) {
  std::string cutoutsItem, dftItem;
  gsRegisterReportFormatItem("tbCutouts", [&](const std::string& t) {
    cutoutsItem = t;
    return true;
  });
  gsRegisterReportFormatItem("tbDFTAnalysis", [&](const std::string& t) {
    dftItem = t;
    return true;
  });
  gsRegisterReportFormatItem("tbBeads", [](const std::string&) -> bool { throw std::runtime_error("gone"); });
  for (const char* stored : {"0", "x", ""}) {
    SaveTarnwickSetting("FormatPrompt", stored);
    psLoadReportFormat();
    EXPECT_EQ(Program().reportFormat, 1) << stored;
    EXPECT_EQ(cutoutsItem, "Report Format: Column");
  }
  FormatPrompt prompt;
  prompt.Form_Load();
  EXPECT_EQ(prompt.SelectedOption(), 0);
  prompt.SetSelectedOption(1);
  prompt.cmdOK_Click();
  psShowReportFormat();
  EXPECT_EQ(GetTarnwickSetting("FormatPrompt", ""), "2");
  EXPECT_EQ(cutoutsItem, "Report Format: Tab Delimitted");
  EXPECT_EQ(dftItem, "Report Format: Tab Delimitted");
  for (const char* t : {"tbCutouts", "tbDFTAnalysis", "tbBeads"}) gsRegisterReportFormatItem(t, nullptr);
}

}  // namespace
}  // namespace qx::test
