// The package editor's in-cell editors on a package made from a two-pin part: how an edit
// opens (typed character, click, menu rows), Esc, Enter and the arrows, the range check of the
// property rows in inches and millimetres (a "," read as the decimal point), tolerance rows on
// both axes with their drawing switched on, the height keepout band, and the alias rules.
#include "app/library/package_cell_editor.h"

#include <gtest/gtest.h>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/library/package_editor_state.h"
#include "app/library/package_library.h"
#include "app/library/package_value_prompts.h"
#include "app/probes/probe_keepout.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/views/package_viewer.h"
#include "boardlib/views/quorvex.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using CellKeys = PackageCellEditor;
using qsb::qviAxes;
using qsb::qviToleranceType;

// Rows of the property grid.
constexpr int32_t kCellTypeRow = 0, kCellHeightRow = 1, kCellProbeKORow = 2, kCellPitchRow = 3,
                  kCellTechnologyRow = 4, kCellPlaceTolRow = 7;

class PackageCellEditorTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    PackageLibrary() = PackageLibraryState{};
    Program().tables.gDisplayUnits = 0;
    auto part = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1, 1, 0.2f, 0.1f);
    part->PinAdd1("1", 0.9f, 1, qsb::qviSides::qvTop, 0, {}, {});
    part->PinAdd1("2", 1.1f, 1, qsb::qviSides::qvTop, 0, {}, {});
    part->SetPackageRef("SO2");
    part->Package();
    state.SetCB(board.get());
    package = product->Packages().LookUp("SO2");
    ASSERT_TRUE(package && package->BodyOutline());
    state.SetPackageView(package, true);
  }
  float Tolerance(qviAxes axis, qviToleranceType kind) const {
    return package->BodyOutline()->Tolerance(axis, kind);
  }
  PackageEditorState state;
  std::shared_ptr<qsb::GCPackage> package;
  PackageCellEditor properties{state, PackageCellEditor::Grid::kProperties};
  PackageCellEditor aliases{state, PackageCellEditor::Grid::kAliases};
};

TEST_F(PackageCellEditorTest, OpeningTheEditAndItsKeys) {
  // A typed character starts the text; a click keeps the cell's text.
  ASSERT_TRUE(properties.Begin(kCellPitchRow, 1, '7', "0.1"));
  EXPECT_EQ(properties.Text(), "7");
  properties.Drop();
  ASSERT_TRUE(properties.Begin(kCellPitchRow, 1, CellKeys::kKeySpace, "0.1"));
  EXPECT_EQ(properties.Text(), "0.1");
  properties.Drop();
  // The caption column and "Technology" open nothing.
  EXPECT_FALSE(properties.Begin(kCellHeightRow, 0, '1', "Height"));
  EXPECT_FALSE(properties.Begin(kCellTechnologyRow, 1, CellKeys::kKeySpace, "SM"));
  // A menu row pops its menu up and runs the choice.
  bool ran = false;
  messages->QueuePopup({"BGA"});
  EXPECT_FALSE(properties.Begin(kCellTypeRow, 1, CellKeys::kKeySpace, "", &ran));
  EXPECT_TRUE(ran);
  EXPECT_EQ(package->PackageType(), "BGA");

  const float height = package->PackageHeight();
  struct KeyCase {
    int32_t key, startRow;
    const char* text;
    bool stored;  // the height rows: the package took the text
    int32_t rowAfter;
    CellKeys::KeyResult result;
  };
  for (const KeyCase& c :
       {KeyCase{CellKeys::kKeyEscape, kCellHeightRow, "0.3", false, kCellHeightRow,
                CellKeys::KeyResult::kDropped},
        KeyCase{CellKeys::kKeyEnter, kCellHeightRow, "0.3", true, kCellHeightRow,
                CellKeys::KeyResult::kCommitted},
        KeyCase{CellKeys::kKeyDown, kCellHeightRow, "0.4", true, kCellHeightRow + 1,
                CellKeys::KeyResult::kMovedDown},
        KeyCase{CellKeys::kKeyUp, kCellHeightRow, "0.5", true, kCellHeightRow - 1,
                CellKeys::KeyResult::kMovedUp},
        KeyCase{CellKeys::kKeyDown, 8, "0.01", false, 8, CellKeys::KeyResult::kMovedDown}}) {
    SCOPED_TRACE(std::to_string(c.key) + " " + c.text);
    package->SetPackageHeight(height);
    ASSERT_TRUE(properties.Begin(c.startRow, 1, CellKeys::kKeySpace, ""));
    properties.SetText(c.text);
    int32_t row = c.startRow;
    EXPECT_EQ(properties.KeyDown(c.key, 9, row), c.result);
    EXPECT_FALSE(properties.IsOpen());
    EXPECT_EQ(row, c.rowAfter);
    if (c.startRow == kCellHeightRow) {
      EXPECT_EQ(package->PackageHeight() != height, c.stored);
    }
  }
  // Other keys are typing; a closed editor commits nothing.
  ASSERT_TRUE(properties.Begin(kCellHeightRow, 1, '2', ""));
  int32_t row = kCellHeightRow;
  EXPECT_EQ(properties.KeyDown('A', 9, row), CellKeys::KeyResult::kTyped);
  EXPECT_TRUE(properties.IsOpen());
  properties.Drop();
  EXPECT_FALSE(properties.Commit());
}

TEST_F(PackageCellEditorTest, PropertyRangesTolerancesAndTheHeightBand) {
  struct RangeCase {
    int32_t units, row;
    const char* text;
    bool taken;
    const char* message;  // the last message when refused
  };
  for (const RangeCase& c : {RangeCase{0, kCellHeightRow, "10", true, ""},
                             RangeCase{0, kCellHeightRow, "10.001", false, "Enter a value from 0 to 10!"},
                             RangeCase{0, kCellHeightRow, "abc", false, "'abc' is not a valid value!"},
                             RangeCase{3, kCellHeightRow, "255", false, "Enter a value from 0 to 254!"},
                             RangeCase{3, kCellHeightRow, "25,4", true, ""},
                             RangeCase{0, kCellPitchRow, "1.5", false, "Enter a value from 0 to 1!"},
                             RangeCase{0, kCellPlaceTolRow, "2", false, "Enter a value from 0 to 1!"}}) {
    SCOPED_TRACE(c.text);
    Program().tables.gDisplayUnits = c.units;
    package->SetPackageHeight(0.2f);
    package->SetPitch(0.05f);
    ASSERT_TRUE(properties.Begin(c.row, 1, CellKeys::kKeySpace, ""));
    properties.SetText(c.text);
    EXPECT_EQ(properties.Commit(), c.taken);
    if (!c.taken) {
      EXPECT_EQ(messages->Last().text, c.message);
      EXPECT_FLOAT_EQ(package->PackageHeight(), 0.2f);
      EXPECT_FLOAT_EQ(package->Pitch(), 0.05f);
    }
  }
  Program().tables.gDisplayUnits = 3;
  ASSERT_TRUE(properties.Begin(kCellHeightRow, 1, CellKeys::kKeySpace, ""));
  properties.SetText("25,4");
  properties.Commit();
  EXPECT_NEAR(package->PackageHeight(), 1.0f, 1e-5);  // millimetres read with "," as the point
  Program().tables.gDisplayUnits = 0;

  // "Probe KO" sets both axes and is drawn from then on.
  package->BodyOutline()->SetDrawTolerance(qviToleranceType::qvTTProbeKeepout, false);
  ASSERT_TRUE(properties.Begin(kCellProbeKORow, 1, '0', ""));
  properties.SetText("0.02");
  ASSERT_TRUE(properties.Commit());
  EXPECT_FLOAT_EQ(Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout), 0.02f);
  EXPECT_FLOAT_EQ(Tolerance(qviAxes::qvYAxis, qviToleranceType::qvTTProbeKeepout), 0.02f);
  EXPECT_TRUE(package->BodyOutline()->DrawTolerance(qviToleranceType::qvTTProbeKeepout));
  // Its label takes the main view's keepout highlight colour while tolerances are highlighted.
  MainView().SetHighlightColors(qsb::qviHighlightTypes::qvHLProbeKeepout, qsb::qviSetColor::qvSCScreen,
                                0x00FFFF);
  EXPECT_EQ(state.ToleranceRowColor(kCellProbeKORow), 0x00FFFF);
  EXPECT_EQ(state.ToleranceRowColor(kCellHeightRow), 0);
  state.highlightTolerance = false;
  EXPECT_EQ(state.ToleranceRowColor(kCellProbeKORow), 0);
  state.highlightTolerance = true;

  // A height in a band of the keepout table gives the package that band's keepout.
  ProbeKeepout table;
  table.Rows() = {KeepoutRow{0.2f, 0, 0.05f}, KeepoutRow{1, 0.2f, 0.1f}};
  state.keepoutTable = &table;
  ASSERT_TRUE(properties.Begin(kCellHeightRow, 1, CellKeys::kKeySpace, ""));
  properties.SetText("0.5");
  ASSERT_TRUE(properties.Commit());
  EXPECT_FLOAT_EQ(Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout), 0.1f);
  EXPECT_FLOAT_EQ(Tolerance(qviAxes::qvYAxis, qviToleranceType::qvTTProbeKeepout), 0.1f);
  EXPECT_TRUE(state.PackageChanged());
}

// The editor's own display unit: values, range messages and captions follow it, the program's
// unit stays; the viewer's unit box changes it; the editor's end gives the program's back.
TEST_F(PackageCellEditorTest, TheEditorsOwnDisplayUnit) {
  package->SetPackageHeight(0.5f);
  qsb::PackageViewer viewer;
  viewer.SetPackage(package);
  state.AttachViewer(&viewer);
  int32_t refreshed = 0;
  state.displayRefreshed = [&refreshed] { ++refreshed; };
  state.RefreshDisplay(3);  // millimetres
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(viewer.Units(), qsb::qviUnits::qvMilliMeters);
  EXPECT_EQ(state.PropertyValues()[kCellHeightRow], "12.7");
  EXPECT_EQ(pfAddUnitsToCaption("X (In)"), "X (mm)");
  ASSERT_TRUE(properties.Begin(kCellHeightRow, 1, CellKeys::kKeySpace, ""));
  properties.SetText("255");
  EXPECT_FALSE(properties.Commit());
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 254!");
  EXPECT_EQ(Program().tables.gDisplayUnits, 0);
  // The viewer's unit box moves on to the next unit: the editor follows.
  viewer.UnitsDblClick();
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(gfPackageEditorUnits(), static_cast<int32_t>(viewer.Units()));
  // The viewer's grid: dots with the ruler, shown, in the editor's unit.
  EXPECT_EQ(viewer.Grid().DisplayUnits(), viewer.Units());
  EXPECT_EQ(viewer.Grid().Style(), qsb::qviGridViewStyle::qvGVSDots);
  EXPECT_EQ(viewer.Grid().View(), qsb::qviGridView::qvGVRuler);
  EXPECT_TRUE(viewer.Grid().Visible());
  {
    PackageEditorState other;
    other.RefreshDisplay(2);
    EXPECT_EQ(gfPackageEditorUnits(), 2);
  }
  EXPECT_EQ(gfPackageEditorUnits(), 0);  // the program's again
  state.AttachViewer(nullptr);
}

TEST_F(PackageCellEditorTest, AliasesAddedRemovedAndIgnored) {
  auto commit = [&](int32_t row, const char* text) {
    ASSERT_TRUE(aliases.Begin(row, 0, CellKeys::kKeySpace, ""));
    aliases.SetText(text);
    int32_t r = row;
    aliases.KeyDown(CellKeys::kKeyEnter, static_cast<int32_t>(state.AliasRows().size()), r);
  };
  ASSERT_EQ(state.AliasRows().size(), 1u);  // the blank row
  CurrentSession().SetProjectChanged(false);
  commit(0, "SOT2");
  EXPECT_TRUE(CurrentSession().ProjectChanged());
  ASSERT_EQ(state.AliasRows(), (std::vector<std::string>{"SOT2", ""}));
  commit(1, "sot2");  // the same alias in other letter case: ignored
  EXPECT_EQ(state.AliasRows(), (std::vector<std::string>{"SOT2", ""}));
  commit(1, "SC2");
  commit(0, "");  // cleared: removed
  EXPECT_EQ(state.AliasRows(), (std::vector<std::string>{"SC2", ""}));
  // Esc drops the edit.
  ASSERT_TRUE(aliases.Begin(0, 0, CellKeys::kKeySpace, "SC2"));
  aliases.SetText("XX");
  int32_t r = 0;
  EXPECT_EQ(aliases.KeyDown(CellKeys::kKeyEscape, 2, r), CellKeys::KeyResult::kDropped);
  EXPECT_EQ(package->Alias(1), "SC2");
  // No package: nothing opens.
  PackageEditorState empty;
  PackageCellEditor none{empty, PackageCellEditor::Grid::kAliases};
  EXPECT_FALSE(none.Begin(0, 0, CellKeys::kKeySpace, ""));
}

}  // namespace
}  // namespace qx::test
