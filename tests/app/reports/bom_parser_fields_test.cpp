// The import wizard's parser field commands: adding over a selection or typed columns, overlaps
// refused, touching fields, moved markers with each message, delete, persist and scan flags,
// the part series delimiters, the marker line and the "&Parser Fields" menu states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/library/device_type_tables.h"
#include "app/reports/bom_wizard.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class BomParserFieldsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    wizard.SetWizardType(kBomWizardBom);
    ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("f.txt", "R1  10K  RES 5%  ABCDEFGHIJKLMNOPQRSTUVWXYZ\n")));
    wizard.MutableParsers()[0].Fields = {ParserField{}};
  }
  std::vector<std::pair<int, int>> Ranges() const {
    std::vector<std::pair<int, int>> r;
    for (const auto& f : wizard.Parsers()[0].Fields) r.push_back({f.StartCol, f.EndCol});
    return r;
  }
  BomWizard wizard;
};

TEST_F(BomParserFieldsTest, AddChangeOverlapAndTypedColumns) {
  // A selection of columns 5 to 9 (the text "10K  ") adds a value field there.
  ASSERT_TRUE(wizard.SetRulerColumnsSelection(4, 5));
  wizard.AddOrSetField(2);
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{5, 10}}));
  EXPECT_EQ(wizard.Parsers()[0].Fields[0].FieldCode, 3);
  EXPECT_TRUE(wizard.ParserChanged());
  EXPECT_TRUE(wizard.RunEnabled());
  EXPECT_FALSE(wizard.Parsed(0));
  // Typed columns: a touching field 10..15 is fine, 3..20 overlaps, 20..10 and letters add nothing.
  const struct {
    const char *start, *end;
    std::vector<std::pair<int, int>> ranges;
    const char* message;
  } cases[] = {
      {"10", "15", {{5, 10}, {10, 15}}, nullptr},
      {"3", "20", {{5, 10}, {10, 15}}, "Columns overlap existing field!"},
      {"20", "10", {{5, 10}, {10, 15}}, nullptr},
      {"abc", nullptr, {{5, 10}, {10, 15}}, nullptr},
      {"1", "5", {{1, 5}, {5, 10}, {10, 15}}, nullptr},
      {"7.5", "", {{1, 5}, {5, 10}, {10, 15}}, nullptr},
  };
  for (const auto& c : cases) {
    wizard.SetRulerColumnsSelection(0, 0);
    wizard.SetSelectedField(-1);
    messages->ClearShown();
    messages->QueueText(c.start);
    if (c.end) messages->QueueText(c.end);
    wizard.AddOrSetField(0);
    EXPECT_EQ(Ranges(), c.ranges) << c.start;
    EXPECT_EQ(messages->Shown().front().title, "Add P#-P#,P# Field");  // the part field's short name
    if (c.message) {
      EXPECT_EQ(messages->Last().text, c.message);
    }
  }
  // With a field selected its code changes.
  wizard.SetSelectedField(2);
  wizard.AddOrSetField(1);
  EXPECT_EQ(wizard.Parsers()[0].Fields[2].FieldCode, 2);
  EXPECT_EQ(wizard.FieldMenu().addCaption, "Change Type Field");
  EXPECT_EQ(wizard.FieldMenu().deleteCaption, "Delete Field: Type");
  EXPECT_TRUE(wizard.FieldMenu().columnsVisible);
}

TEST_F(BomParserFieldsTest, MarkerLineForWidthsOneToThreeAndACutCaption) {
  auto& fields = wizard.MutableParsers()[0].Fields;
  fields = {{false, false, 3, 1, 2, 0}, {false, false, 3, 3, 5, 0}, {false, false, 3, 6, 9, 0},
            {false, false, 10, 10, 14, 0}, {true, true, 3, 15, 25, 0}};
  // Width 1: bar and "<"; 2: bar, "<", bar; 3: bar, "<", ">", bar; "Mfg" and "Val(S)(P)" cut short.
  EXPECT_EQ(wizard.MarkerLine(), "|<|<||<>||<M>||<Val(S)(>|");
  // The caption starts at the start column plus half the free width, the sum rounded half to even:
  // field 5..13 with "Val" starts it at column 8.
  fields = {{false, false, 3, 5, 13, 0}};
  EXPECT_EQ(wizard.MarkerLine(), "    |< Val >|");
  fields = {ParserField{}};
  EXPECT_EQ(wizard.MarkerLine(), "");
  // The part field's caption follows the delimiters.
  fields = {{false, false, 1, 1, 12, 0}};
  EXPECT_EQ(wizard.FieldCaption(fields[0]), "P#-P#,P#");
  wizard.SetPartDelimiters(0, "", "");
  EXPECT_EQ(wizard.FieldCaption(wizard.Parsers()[0].Fields[0]), "Part");
  messages->QueueText(";");
  wizard.SeriesMenu(1);
  EXPECT_EQ(wizard.PartDelim(0), ";");
  EXPECT_EQ(wizard.FieldCaption(wizard.Parsers()[0].Fields[0]), "P#;P#");
  EXPECT_EQ(messages->Last().title, "Edit Series");
}

TEST_F(BomParserFieldsTest, MovedMarkersDeletePersistAndScan) {
  auto& fields = wizard.MutableParsers()[0].Fields;
  fields = {{false, false, 3, 5, 10, 0}, {false, false, 2, 12, 15, 0}};
  const struct {
    int which;
    const char* answer;
    std::pair<int, int> first;
    const char* message;
  } cases[] = {
      {1, "5", {5, 10}, "End Marker less than start marker!"},
      {1, "12", {5, 10}, "Column overlaps existing field!"},
      {1, "11", {5, 11}, nullptr},
      {0, "0", {5, 11}, "Invalid Column Value!"},
      {0, "11", {5, 11}, "Start Marker greater than end marker!"},
      {0, "2", {2, 11}, nullptr},
  };
  for (const auto& c : cases) {
    wizard.SetSelectedField(0);
    messages->ClearShown();
    messages->QueueText(c.answer);
    wizard.MoveColumnMarker(c.which);
    EXPECT_EQ(Ranges()[0], c.first) << c.answer;
    if (c.message)
      EXPECT_EQ(messages->Last().text, c.message) << c.answer;
    else
      EXPECT_EQ(messages->Shown().size(), 1u) << c.answer;
  }
  // Persist and Scan of the selected field; the caption shows both.
  wizard.SetSelectedField(0);
  wizard.TogglePersistField();
  wizard.SetSelectedField(0);
  wizard.ToggleScanField();
  EXPECT_EQ(wizard.FieldCaption(wizard.Parsers()[0].Fields[0]), "Val(S)(P)");
  wizard.SetSelectedField(0);
  EXPECT_TRUE(wizard.FieldMenu().persistChecked);
  EXPECT_TRUE(wizard.FieldMenu().scanChecked);
  // A scan-only field over a selection, then deleting both fields leaves one empty record.
  wizard.SetSelectedField(-1);
  ASSERT_TRUE(wizard.SetRulerColumnsSelection(19, 3));
  wizard.ToggleScanField();
  ASSERT_EQ(wizard.Parsers()[0].Fields.size(), 3u);
  EXPECT_EQ(wizard.Parsers()[0].Fields[2].FieldCode, 0);
  EXPECT_TRUE(wizard.Parsers()[0].Fields[2].Scan);
  for (int i = 0; i < 3; ++i) {
    wizard.SetSelectedField(0);
    wizard.DeleteFieldCommand();
  }
  ASSERT_EQ(wizard.Parsers()[0].Fields.size(), 1u);
  EXPECT_EQ(wizard.Parsers()[0].Fields[0], ParserField{});
  EXPECT_EQ(wizard.MarkerLine(), "");
  // The marker line's right click picks the field under the column.
  fields = wizard.MutableParsers()[0].Fields = {{false, false, 3, 5, 10, 0}};
  wizard.MarkerLineClick(7);
  EXPECT_EQ(wizard.SelectedField(), 0);
  wizard.MarkerLineClick(12);
  EXPECT_EQ(wizard.SelectedField(), -1);
  EXPECT_FALSE(wizard.FieldMenu().deleteEnabled);
  EXPECT_FALSE(wizard.FieldMenu().columnsVisible);
}

// "Scan Field" marks the source for a new run in every case: also when the ruler selection
// overlaps a field (the message shown, no field added) or there is no selection at all.
TEST_F(BomParserFieldsTest, ScanFieldAlwaysAsksForANewRun) {
  wizard.MutableParsers()[0].Fields = {{false, false, 1, 1, 3, 0}, {false, false, 3, 5, 10, 0}};
  struct {
    int start, length;
    const char* message;
  } cases[] = {{6, 3, "Columns overlap existing field!"}, {0, 0, nullptr}};
  for (const auto& c : cases) {
    wizard.RunParse(0);
    ASSERT_TRUE(wizard.Parsed(0));
    wizard.SetRulerColumnsSelection(c.start, c.length);
    wizard.SetSelectedField(-1);
    messages->ClearShown();
    wizard.RunFieldPopup("mnuScanField");
    if (c.message)
      EXPECT_EQ(messages->Last().text, c.message);
    else
      EXPECT_TRUE(messages->Shown().empty());
    EXPECT_EQ(wizard.Parsers()[0].Fields.size(), 2u) << c.start;
    EXPECT_FALSE(wizard.Parsed(0)) << c.start;
    EXPECT_TRUE(wizard.RunEnabled()) << c.start;
    EXPECT_TRUE(wizard.ParserChanged()) << c.start;
  }
}

// Every field of the list counts for the overlap test, the column lookup and the insertion, an
// untyped one whose Scan was turned off too; a typed column is its leading number ("0x10" is 0).
TEST_F(BomParserFieldsTest, AnUntypedFieldStillHoldsItsColumns) {
  ASSERT_TRUE(wizard.SetRulerColumnsSelection(19, 3));  // columns 20 to 22
  wizard.RunFieldPopup("mnuScanField");                 // a scan-only field there, selected
  ASSERT_EQ(wizard.SelectedField(), 0);
  wizard.RunFieldPopup("mnuScanField");  // its Scan off again: code 0, no Scan, columns kept
  ASSERT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{20, 23}}));
  ASSERT_FALSE(wizard.Parsers()[0].Fields[0].Scan);
  EXPECT_EQ(wizard.FieldIndexAtColumn(21), 0);
  EXPECT_TRUE(wizard.RangeOverlaps(18, 21));
  ASSERT_TRUE(wizard.SetRulerColumnsSelection(17, 4));  // columns 18 to 21
  ASSERT_EQ(wizard.SelectedField(), -1);
  messages->ClearShown();
  wizard.RunFieldPopup("mnuFields(2)");
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Last().text, "Columns overlap existing field!");
  EXPECT_EQ(messages->Last().title, "Add Field");
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{20, 23}}));

  wizard.SetRulerColumnsSelection(0, 0);
  wizard.SetSelectedField(-1);
  messages->ClearShown();
  messages->QueueText("0x10");
  messages->QueueText("19");
  wizard.RunFieldPopup("mnuFields(2)");
  EXPECT_EQ(messages->Shown().size(), 1u);  // the end is not asked
  EXPECT_EQ(messages->PendingAnswers(), 1u);
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{20, 23}}));
}

// Cancel at a marker move only redraws: the grid view keeps its cells as they stand (a shifted
// cell too), and the source stays parsed.
TEST_F(BomParserFieldsTest, ACancelledMarkerMoveChangesNothing) {
  wizard.MutableParsers()[0].Fields = {{false, false, 3, 5, 10, 0}};
  wizard.RunParse(0);
  ASSERT_TRUE(wizard.Parsed(0));
  wizard.SetSourceView(1, 0);
  ASSERT_GE(wizard.SourceGrid().size(), 1u);
  wizard.ShiftSourceCell(0, 0, 0);
  const std::vector<std::vector<std::string>> shifted = wizard.SourceGrid();
  wizard.SetSelectedField(0);
  messages->QueueCancel();
  wizard.RunFieldPopup("mnuColumnMarkers(1)");
  EXPECT_EQ(messages->Last().text, "Enter the new end column.");
  EXPECT_EQ(wizard.SourceGrid(), shifted);
  EXPECT_TRUE(wizard.Parsed(0));
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{5, 10}}));
}

// The BOM types show the boundary-scan field menu disabled; the other types have none beside
// their own add-field menu.
TEST_F(BomParserFieldsTest, TheBomTypesCarryTheBoundaryScanFieldMenuDisabled) {
  const struct {
    int32_t type;
    bool present;
  } cases[] = {{kBomWizardBom, true}, {kBomWizardCompare, true}, {kBomWizardProbes, false},
               {kBomWizardBoundaryScan, false}, {kBomWizardPickAndPlace, false}};
  for (const auto& c : cases) {
    wizard.SetWizardType(c.type);
    bool found = false;
    for (const platform::Command& row : wizard.FieldPopupRows(true)) {
      if (row.key != "AddBoundaryScanFieldMenu") continue;
      found = true;
      EXPECT_FALSE(row.enabled) << c.type;
    }
    EXPECT_EQ(found, c.present) << c.type;
  }
}

// In the grid view only a change of the fields cuts the grid again: a refused or cancelled add and
// an invalid marker column keep the user's shifted cells.
TEST_F(BomParserFieldsTest, RefusedFieldEditsKeepTheShiftedGrid) {
  const struct {
    const char* key;
    std::vector<const char*> answers;  // typed into the input boxes; nullptr: Cancel
    const char* message;
  } cases[] = {
      {"mnuFields(0)", {nullptr}, "Enter the start column!"},
      {"mnuFields(0)", {"2", "7"}, "Columns overlap existing field!"},
      {"mnuFields(0)", {"20", "12"}, "Enter the end column!"},
      {"mnuColumnMarkers(1)", {"0"}, "Invalid Column Value!"},
  };
  for (const auto& c : cases) {
    wizard.MutableParsers()[0].Fields = {{false, false, 3, 5, 10, 0}};
    wizard.SetSourceView(1, 0);
    ASSERT_GE(wizard.SourceGrid().size(), 1u);
    wizard.ShiftSourceCell(0, 0, 0);
    const std::vector<std::vector<std::string>> shifted = wizard.SourceGrid();
    wizard.SetRulerColumnsSelection(0, 0);
    wizard.SetSelectedField(std::string(c.key) == "mnuColumnMarkers(1)" ? 0 : -1);
    messages->ClearShown();
    for (const char* answer : c.answers) {
      if (answer)
        messages->QueueText(answer);
      else
        messages->QueueCancel();
    }
    wizard.RunFieldPopup(c.key);
    EXPECT_EQ(messages->Last().text, c.message) << c.key;
    EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{5, 10}})) << c.key;
    EXPECT_EQ(wizard.SourceGrid(), shifted) << c.key;
    EXPECT_FALSE(wizard.Parsed(0)) << c.key;
    wizard.SetSourceView(0, 0);
  }
  // A field that is added cuts the grid again.
  wizard.SetSourceView(1, 0);
  wizard.ShiftSourceCell(0, 0, 0);
  const std::vector<std::vector<std::string>> shifted = wizard.SourceGrid();
  wizard.SetSelectedField(-1);
  messages->QueueText("12");
  messages->QueueText("15");
  wizard.RunFieldPopup("mnuFields(2)");
  EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{5, 10}, {12, 15}}));
  EXPECT_NE(wizard.SourceGrid(), shifted);
}

// In the grid view the "&Edit" menu takes the first field shown in the grid's current column, and
// leaves the grid column selection alone.
TEST_F(BomParserFieldsTest, TheEditMenuTakesTheFirstFieldOfTheGridColumn) {
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("d.csv", "R1,10K,RES\n")));
  wizard.SetDelimiterIndex(2);
  ASSERT_NE(wizard.SourceViewMode(), 0);
  auto& fields = wizard.MutableParsers()[1].Fields;
  fields[2].GridCol = 1;  // a later field naming the same grid column
  wizard.SelectSourceGridColumn(0);
  wizard.EditMenuOpened(1);
  EXPECT_EQ(wizard.SelectedField(), 1);
  EXPECT_EQ(wizard.SelectedGridColumn(), 0);
  wizard.EditMenuOpened(-1);
  EXPECT_EQ(wizard.SelectedField(), -1);
}

TEST_F(BomParserFieldsTest, DelimitedFieldsAreSetAndClearedByColumn) {
  ASSERT_TRUE(wizard.LoadAndShowSource(WriteFile("d.csv", "R1,10K,RES\n")));
  wizard.SetDelimiterIndex(2);
  wizard.SelectSourceGridColumn(7);
  EXPECT_EQ(wizard.FieldMenu().addCaption, "Set Field Type");
  EXPECT_GE(wizard.Parsers()[1].Fields.size(), 8u);  // extended up to the column
  wizard.SelectSourceGridColumn(1);
  wizard.AddOrSetField(2);
  EXPECT_EQ(wizard.Parsers()[1].Fields[1].FieldCode, 3);
  EXPECT_EQ(wizard.SourceGridTitles()[1], "Val");
  EXPECT_EQ(wizard.FieldMenu().deleteCaption, "Clear Field: Val");
  wizard.DeleteFieldCommand();
  EXPECT_EQ(wizard.Parsers()[1].Fields[1].FieldCode, 0);
  // "Shift Cell" shows once a grid row is selected and moves that cell.
  auto shiftShown = [this] {
    for (const platform::Command& c : wizard.FieldPopupRows())
      if (c.key == "ShiftCellMenu") return c.visible;
    return false;
  };
  wizard.SetSelectedSourceRow(-1);
  wizard.SelectSourceGridColumn(0);
  EXPECT_FALSE(shiftShown());
  wizard.SetSelectedSourceRow(0);
  EXPECT_TRUE(shiftShown());
  wizard.RunFieldPopup("ShiftCell(0)");
  EXPECT_EQ(wizard.SourceGrid()[0][0], "");
  EXPECT_EQ(wizard.SourceGrid()[0][1], "R1");
  wizard.SelectSourceGridColumn(1);
  wizard.RunFieldPopup("ShiftCell(1)");
  EXPECT_EQ(wizard.SourceGrid()[0][0], "R1");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(BomParserFieldsTest, ScanPanelElementsAddedEditedAndDeleted) {
  const size_t before = wizard.Scan()[kScanRating].size();
  wizard.AddScanElement(kScanRating);
  EXPECT_EQ(wizard.View(), 20);
  EXPECT_EQ(wizard.ScanType(), kScanRating);
  ASSERT_EQ(wizard.Scan()[kScanRating].size(), before + 1);
  EXPECT_FALSE(wizard.ScanFileChanged());  // not until an element is edited
  const int32_t row = static_cast<int32_t>(before);
  wizard.RunParse(0);
  ASSERT_TRUE(wizard.Parsed(0));
  struct Cell {
    int32_t column;
    const char* text;
    bool stored;
  };
  // A multiplier must read as a number above 0; a value type is one of the list's names.
  const std::string valueType2 = gfGetValueTypeName(2);
  for (const Cell& c : {Cell{0, "space", true}, Cell{2, "RES", true}, Cell{3, "0", false}, Cell{3, "-2", false},
                        Cell{3, "x", false}, Cell{3, "0.5x", true}, Cell{1, "no such type", false},
                        Cell{1, valueType2.c_str(), true}})
    EXPECT_EQ(wizard.SetScanElementField(row, c.column, c.text), c.stored) << c.column << " " << c.text;
  EXPECT_TRUE(wizard.ScanFileChanged());
  EXPECT_TRUE(wizard.RunEnabled());
  EXPECT_FALSE(wizard.Parsed(0));
  EXPECT_FALSE(wizard.Parsed(1));
  const ScanElement& e = wizard.Scan()[kScanRating][before];
  EXPECT_EQ(e.Text, " ");
  EXPECT_EQ(e.DeviceType, "RES");
  EXPECT_FLOAT_EQ(e.Multiplier, 0.5f);
  EXPECT_EQ(e.ValueType, 2);
  // The grid shows the single space as "Space".
  platform::GridRowBuffer buffer(64, 4);
  wizard.ScanRows().UnboundReadData(buffer, std::to_string(row - 1), false);
  ASSERT_EQ(buffer.RowsFilled(), 1);
  EXPECT_EQ(buffer.Value(0, 0).text, "Space");
  EXPECT_EQ(buffer.Value(0, 3).text, "0.5");
  // Deleting: none selected says so; No keeps them; Yes removes the rows.
  wizard.DeleteScanElements({});
  EXPECT_EQ(messages->Last().text, "No scan elements selected");
  messages->QueueAnswer(platform::MsgBoxResult::No);
  wizard.DeleteScanElements({row});
  EXPECT_EQ(wizard.Scan()[kScanRating].size(), before + 1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  wizard.DeleteScanElements({row});
  EXPECT_EQ(messages->Last().text, "About to delete 1 scan elements?");
  EXPECT_EQ(wizard.Scan()[kScanRating].size(), before);
}

}  // namespace
}  // namespace qx::test
