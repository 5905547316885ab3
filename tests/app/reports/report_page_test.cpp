// The page model of the reports window as tables: column placement, value and fixed-digit
// formats, units, pin texts, record lines in both views, header and rule lines, origins,
// progress bounds and the preview's clearing over a run of several boards.
#include <clocale>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/reports/report_page.h"
#include "app/base/today.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/comma_locale.h"

namespace qx::test {
namespace {

using ReportPageTest = ShellTest;

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Columns count from 1. "Net Name" has 8 characters, so 16 blanks bring "Type" to column 25. A
// line of 24 characters needs no gap, while one of 25 or more has already passed the column and
// gets a single blank, which keeps the two fields apart. An empty text adds nothing, not even
// padding.
TEST_F(ReportPageTest, ColumnsPlaceTextsAndNeverJoinTwoFields) {
  const std::string thirty(30, 'n');
  const std::string ending(24, 'a');  // ends right before the column
  struct Case {
    std::string line, text;
    int32_t column;
    std::string expected;
  } at[] = {
      {"Net Name", "Type", 25, "Net Name" + Blanks(16) + "Type"},
      {thirty, "Type", 25, thirty + " Type"},
      {ending, "Type", 25, ending + "Type"},
      {ending + "b", "Type", 25, ending + "b Type"},
      {"", "X", 1, "X"},
      {"abc", "", 10, "abc"},
  };
  for (const Case& c : at)
    EXPECT_EQ(ReportPage::pfAppendAtColumn(c.line, c.text, c.column), c.expected) << c.line << "|" << c.column;
  const std::string line28(28, 'x');
  // Here the column is where the text ends: 28 characters and 11 blanks put "X" at column 40.
  // "12345" ending at column 30 would have to start at 26, inside the 28 characters already there,
  // so it follows after one blank instead. Column 0 or an empty text leaves the line as it was.
  Case right[] = {
      {line28, "X", 40, line28 + Blanks(11) + "X"},
      {line28, "X", 0, line28},
      {line28, "", 40, line28},
      {line28, "12345", 30, line28 + " 12345"},
      {"", "12", 5, "   12"},
  };
  for (const Case& c : right)
    EXPECT_EQ(ReportPage::pfAppendRightToColumn(c.line, c.text, c.column), c.expected) << c.column;
  // For a single character both placements agree: column 40 is index 39.
  EXPECT_EQ(ReportPage::pfAppendAtColumn(line28, "Y", 40).find('Y'), 39u);
}

TEST_F(ReportPageTest, ValuesFixedDigitsUnitsAndPinTexts) {
  ReportPage page;
  // Trailing zeros are dropped after rounding to the page's decimals, so 12.0004 with three
  // decimals gives "12" and 0.0001 gives "0". A positive fraction loses its leading zero, but a
  // negative one keeps it: ".125" against "-0.125".
  struct Case {
    int16_t decimals;
    float value;
    const char* format;
    const char* expected;
  } values[] = {
      {4, 0.0f, "", "0"},          {4, 0.5f, "", ".5"},          {4, 0.5f, "##.####", ".5"},
      {3, 12.0004f, "##.###", "12"}, {3, 0.0001f, "", "0"},       {3, 0.0001f, "##.###", "0"},
      {4, 0.125f, "", ".125"},      {4, -0.125f, "", "-0.125"},   {4, 2.25f, "##.####", "2.25"},
      {3, 1.23456f, "##.###", "1.235"}, {5, 1.23456f, "##.#####", "1.23456"},
  };
  for (const Case& c : values) {
    page.decimals = c.decimals;
    EXPECT_EQ(page.pfFormatReportValue(c.value, c.format), c.expected) << c.value << " " << c.format;
  }
  // The two digits of the format are the integer and decimal places. With "24", mode "L" pads 1.25
  // to six digits without a point, "012500", and "D" writes the point and no padding, "1.2500".
  // The minus sign takes none of the digit places. A format that is not exactly two digits, or
  // another mode, gives an empty text.
  struct Fixed {
    float value;
    const char* format;
    const char* mode;
    const char* expected;
  } fixed[] = {
      {1.25f, "24", "L", "012500"}, {1.25f, "24", "D", "1.2500"},   {-1.25f, "24", "L", "-012500"},
      {-1.25f, "24", "D", "-1.2500"}, {0.0f, "24", "L", "000000"}, {0.0f, "24", "D", "0.0000"},
      {12.5f, "23", "L", "12500"},  {1.5f, "2", "L", ""},          {1.5f, "245", "L", ""},
      {1.5f, "24", "X", ""},        {1.5f, "2a", "L", ""},
      // A negative value keeps its sign when it rounds to 0.
      {-0.00001f, "24", "L", "-000000"}, {-0.00001f, "24", "D", "-0.0000"},
  };
  for (const Fixed& f : fixed)
    EXPECT_EQ(ReportPage::pfFormatFixedDigits(f.value, f.format, f.mode), f.expected) << f.value << f.format << f.mode;
  // Code 0 is inches and 3 millimeters. Code 2 is thousandths of an inch, so 1000 mm become about
  // 39370. Equal codes return the value unchanged, and the unknown code 7 gives 0.
  EXPECT_FLOAT_EQ(ReportPage::pfConvertUnits(1, 0, 3), 25.4f);
  EXPECT_FLOAT_EQ(ReportPage::pfConvertUnits(1000, 3, 2), 1000 * 0.03937008f * 1000);
  EXPECT_FLOAT_EQ(ReportPage::pfConvertUnits(1, 3, 0), 0.03937008f);
  EXPECT_FLOAT_EQ(ReportPage::pfConvertUnits(2, 4, 4), 2);
  EXPECT_EQ(ReportPage::pfConvertUnits(1, 0, 7), 0);
  // The pin is what follows "Pin:" up to the comma, without the leading blank, and each hyphen is
  // replaced by the given separator. A pad text without a pin gives an empty result.
  EXPECT_EQ(ReportPage::pfGetPinFromPadText("SM Pin:U12-3,Drill (35)", " "), "U12 3");
  EXPECT_EQ(ReportPage::pfGetPinFromPadText("TH Pin: J1-A-2", " "), "J1 A 2");
  EXPECT_EQ(ReportPage::pfGetPinFromPadText("Via (20)", " "), "");
  EXPECT_EQ(ReportPage::pfGetNCDrillFormatCode(4), "24");
  EXPECT_EQ(ReportPage::pfGetNCDrillFormatCode(6), "");
  EXPECT_EQ(ReportPage::pfGetNumberFormat(3), "##.###");
}

TEST_F(ReportPageTest, RecordsInDataAndReportsView) {
  ReportPage page;
  ReportLayout layout;
  // The second argument is the position in the layout. Starting at 1 leaves entry 0 blank, and the
  // record lines below have to come out right in spite of it.
  ReportPage::psAddReportField(layout, 1, "Number", "Number", 3, "", "", "", 0, "Long");
  ReportPage::psAddReportField(layout, 2, "Name", "Name", 10, "", "", "", 0, "String");
  ReportPage::psAddReportField(layout, 3, "X", "X", 30, "##.####", "", "", 0, "Single");
  ReportPage::psAddReportField(layout, 4, "Y", "Y", 40, "##.####", "", "", 1, "Single", "<", ">");
  ReportPage::psAddReportField(layout, 5, "Z", "", 0, "", "24", "L", 0, "Single", "Z");
  EXPECT_TRUE(layout[0].FieldName.empty());
  EXPECT_TRUE(layout[3].Visible);
  page.viewMode = 0;
  // In the data view the values are joined by commas in record order, unformatted. Net, Part and
  // Pin are not in the layout and are still written. Values are trimmed, and one that holds a
  // comma or a quote is quoted with its inner quotes doubled.
  EXPECT_EQ(page.pfFormatRecordLine("X|1.5|Y|2", layout), "1.5,2");
  EXPECT_EQ(page.pfFormatRecordLine("Net|N1|Part|U1|Pin|3", layout), "N1,U1,3");
  EXPECT_EQ(page.pfFormatRecordLine("Net| GND ", layout), "GND");
  EXPECT_EQ(page.pfFormatRecordLine("Net|A,B|Part|Q\"1", layout), "\"A,B\",\"Q\"\"1\"");
  page.viewMode = 1;
  // In the reports view X starts at column 30, while Y is aligned right, its "<" and ">" included,
  // so "<0>" fills columns 38 to 40. The 30-character name starts at column 10 and runs past
  // column 30, so X follows after one blank. Z uses fixed digits behind its prefix, and a text
  // that is no number counts as 0.
  struct Case {
    const char* record;
    std::string expected;
  } cases[] = {
      // Name missing: no gap, the next field still at its own column.
      {"Number|7|X|2", "  7" + Blanks(26) + "2.0"},
      {"Number|7|Name|TP7|X|0.25|Y|0", "  7      TP7" + Blanks(17) + ".25" + Blanks(5) + "<0>"},
      {"Name|AVERYLONGTESTPOINTNAMEOFTHIRTY|X|0.00001", Blanks(9) + "AVERYLONGTESTPOINTNAMEOFTHIRTY 0"},
      {"Z|-0.25", "Z-002500"},
      {"X|text", Blanks(29) + "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(page.pfFormatRecordLine(c.record, layout), c.expected) << c.record;
  // The page's decimals win over the four places in the field's own format.
  page.decimals = 3;
  EXPECT_EQ(page.pfFormatRecordLine("X|1.23456", layout), Blanks(29) + "1.235");
}

TEST_F(ReportPageTest, NumbersUseAPointInAnyLocale) {
  // These are declared outside the block so that the checks run after the comma locale object is
  // gone. A parse that followed the locale would stop at the point and read 1.5 as 1, and such a
  // print would give "2,75".
  std::string line, value;
  {
    const quorvex::test::CommaLocale comma;
    // The skip returns from the test, so the checks below never see the unfilled strings.
    if (!comma.Ok()) GTEST_SKIP() << "no comma locale installed (scripts/setup.sh makes de_DE.UTF-8)";
    ReportPage page;
    ReportLayout layout;
    ReportPage::psAddReportField(layout, 0, "X", "X", 1, "##.####", "", "", 0, "Single");
    line = page.pfFormatRecordLine("X|1.5", layout);
    value = page.pfFormatReportValue(2.75f, "");
  }
  EXPECT_EQ(line, "1.5");
  EXPECT_EQ(value, "2.75");
}

TEST_F(ReportPageTest, HeaderRuleDateBoardUnitsOriginAndProgress) {
  ReportPage page;
  page.dateText = "2026-12-18";
  ReportLayout hidden;
  // A field at column 0 has no place in the header. With no other field, neither the header nor
  // its rule line is printed.
  ReportPage::psAddReportField(hidden, 0, "A", "A", 0, "", "", "", 0, "String");
  page.psPrintFieldHeader(hidden, ReportPage::kPreview);
  EXPECT_TRUE(page.preview.empty());
  ReportLayout layout;
  ReportPage::psAddReportField(layout, 0, "Net", "Net", 2, "", "", "", 0, "String");
  ReportPage::psAddReportField(layout, 1, "X", "X", 8, "", "", "", 1, "Single");
  // The leading "!" takes column 1, so "Net" starts at column 2 and the right-aligned "X" ends at
  // column 8.
  page.psPrintFieldHeader(layout, ReportPage::kPreview);
  page.psPrintReportDateLine(ReportPage::kPreview);
  Program().tables.gDisplayUnits = 3;
  page.psPrintUnitsLine(ReportPage::kPreview);
  // A null board still prints its line, with nothing after the caption.
  page.psPrintBoardLine(nullptr, ReportPage::kPreview);
  EXPECT_EQ(page.preview, (std::vector<std::string>{"!Net   X", "!--------", "! Quorvex Report: 2026-12-18",
                                                    "! Units: Millimeters", "! Circuit Board: "}));
  // Without a set date the line takes the current date at each run.
  page.dateText.clear();
  page.psPrintReportDateLine(ReportPage::kPreview);
  EXPECT_EQ(page.preview.back(), "! Quorvex Report: " + gfTodayIsoDate());
  // Origins: the system's, then a datum shown in the display units.
  page.psSetOriginEntry(0, "System (0,0)", 0, 0);
  page.psSetOriginEntry(1, "Datum (38.1, -6.35)", 1.5f, -0.25f);
  // Starting from 9 shows that GetOrigin really writes the zeros.
  float x = 9, y = 9;
  EXPECT_EQ(page.GetOrigin(x, y), "Origin: System (0,0)  (0 X 0)");
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  page.originIndex = 1;
  // Only the text is in display units: 1.5 and -0.25 inches are shown as 38.1 and -6.35, while x
  // and y come back in inches.
  EXPECT_EQ(page.GetOrigin(x, y), "Origin: Datum (38.1, -6.35)  (38.1 X -6.35)");
  EXPECT_FLOAT_EQ(x, 1.5f);
  // "##.###": a whole number keeps its point, a fraction below 1 has no leading zero.
  page.psSetOriginEntry(2, "Datum (50.8, 12.7)", 2.0f, 0.5f);
  page.originIndex = 2;
  EXPECT_EQ(page.GetOrigin(x, y), "Origin: Datum (50.8, 12.7)  (50.8 X 12.7)");
  // The entry's caption stays as it was stored, and only the pair in parentheses follows the new
  // units.
  Program().tables.gDisplayUnits = 0;
  EXPECT_EQ(page.GetOrigin(x, y), "Origin: Datum (50.8, 12.7)  (2. X .5)");
  Program().tables.gDisplayUnits = 3;
  EXPECT_FLOAT_EQ(page.pfInchesToDisplayUnits(1.0f, 1), 25.4f);
  Program().tables.gDisplayUnits = 0;
  // Progress: 0 gives one step, 40,000 the bar's 32,766; the bar stops below its maximum.
  page.ShowProgress(0);
  EXPECT_EQ(page.progressMax, 1);
  EXPECT_EQ(page.statusText, "Compiling Report");
  page.ShowProgress(40000);
  EXPECT_EQ(page.progressMax, 32766);
  // With a maximum of 3 the bar stops at 2, while the counter goes on to 5.
  page.ShowProgress(3);
  for (int i = 0; i < 5; ++i) page.IncrementProgress();
  EXPECT_EQ(page.progressValue, 2);
  EXPECT_EQ(page.progressCounter, 5);
  // Setting the captions also ends the progress display: the bar is hidden and the compiling text
  // cleared.
  page.SetStatusBarCaptions("Test Points Report", 5);
  EXPECT_FALSE(page.progressVisible);
  EXPECT_EQ(page.statusReport, "Test Points Report");
  EXPECT_EQ(page.statusCount, "Count: 5");
  EXPECT_TRUE(page.statusText.empty());
}

TEST_F(ReportPageTest, DestinationsAndClearingOverSeveralBoards) {
  ReportPage page;
  page.PrintLine(ReportPage::kFile, "a");
  page.PrintLine(ReportPage::kPrinter, "b");
  // 7 is none of the destinations, so "c" turns up in no output.
  page.PrintLine(7, "c");
  EXPECT_EQ(page.fileText, "a\r\n");
  EXPECT_EQ(page.printerLines, std::vector<std::string>{"b"});
  EXPECT_TRUE(page.preview.empty());
  page.preview = {"old"};
  page.psClearPreview(ReportPage::kPreview);
  EXPECT_TRUE(page.preview.empty());
  page.allBoards = true;
  page.psClearPreview(ReportPage::kPreview);
  page.PrintLine(ReportPage::kPreview, "board 1");
  // With allBoards set, this second clearing must keep the first board's line, or the preview
  // would end with the last board alone.
  page.psClearPreview(ReportPage::kPreview);
  page.PrintLine(ReportPage::kPreview, "board 2");
  EXPECT_EQ(page.preview, (std::vector<std::string>{"board 1", "board 2"}));
  // Progress is told while the lines are written, and the report goes to its end.
  int told = 0;
  page.progressChanged = [&] { ++told; };
  page.allBoards = false;
  // With allBoards off the clearing empties the preview again; otherwise the two board lines would
  // make the final size 1002.
  page.psClearPreview(ReportPage::kPreview);
  for (int i = 0; i < 1000; ++i) page.PrintLine(ReportPage::kPreview, "line");
  // How often progress is told is left open, as long as it is more than once.
  EXPECT_GT(told, 1);
  EXPECT_EQ(page.preview.size(), 1000u);
}

}  // namespace
}  // namespace qx::test
