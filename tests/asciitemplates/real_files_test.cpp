/*
 * Runs templates over shared sample files and checks the stored rows against values worked out
 * separately, or against a known row count with the first and last row. Each test first requires
 * its data folder, then compiles a template, runs it with RunOverFile and reads the result through
 * Rows as cells joined by "|". The helpers read the same files with plain string code, so the
 * expected values don't depend on the template engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/asciitemplates/template_fixture.h"
#include "tests/common/shared_data.h"

namespace rowlex::testing {
namespace {

std::string SharedFile(const std::string& relative) {
  return quorvex::test::SharedDataDir() + "/" + relative;
}

std::vector<std::string> FileLines(const std::string& path) {
  // Binary mode keeps the carriage returns on every platform, and the loop removes them. A file
  // that can't be opened gives an empty list, which the callers' size checks catch.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  // getline yields no part after a final separator: "a|b|" gives two parts, not three, and an
  // empty text gives none.
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// A CSV line's fields: quoted ones may hold commas, their quotes are dropped.
std::vector<std::string> SplitCsv(const std::string& line) {
  // Starting with one empty field keeps back() valid from the first character on. The line "a,b",c
  // with its quotes gives the two fields a,b and c.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Placement coordinates in inches, the rotation as a number: set through the fields' setters,
// then compiled again from the rebuilt "Format:" line.
void PlacementTypes(clsTemplate& t) {
  // The fields can be walked only once compiling has created them. A failed ASSERT leaves just
  // this helper, so the calling test goes on to its own checks.
  ASSERT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
  for (int32_t f = 0; f < t.FieldsCount(); ++f) {
    std::string name = t.FieldName(f);
    if (name == "PosX" || name == "PosY") {
      // Type 7 shows up as Double in the rebuilt format line, and the scale becomes
      // 0.0393700787401575, which is 1 / 25.4.
      ASSERT_TRUE(t.SetFieldType(f, 7));
      ASSERT_TRUE(t.SetFieldScaleFactor(f, "MM to Inches"));
    }
    if (name == "Rot") {
      ASSERT_TRUE(t.SetFieldType(f, 7));
    }
  }
  ASSERT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
}

class RealFiles : public RowlexTest {};

TEST_F(RealFiles, PickAndPlaceByColumnsAndByCommas) {
  QUORVEX_REQUIRE_SHARED_DATA("pnp");
  clsTemplate columns;
  // The first template line has no Save, so a line with a literal "#" in column 1 stores no row.
  AddLines(columns,
           {"(1)\"[#]\"", "Ref[11] Val[25] Package[117] PosX[128] PosY[139] Rot[149] Side[EOL] Save"});
  PlacementTypes(columns);
  EXPECT_EQ(columns.FormatStr,
            "Format: Ref(Text,0),Val(Text,0),Package(Text,0),PosX(Double,Abs,0.0393700787401575),"
            "PosY(Double,Abs,0.0393700787401575),Rot(Double),Side(Text,0)");
  ASSERT_TRUE(RunOverFile(columns, SharedFile("pnp/video.pos"))) << columns.ErrorMessage();

  clsTemplate commas;
  // The first line takes the CSV heading without saving it. Ref and Val end at a comma with a
  // non-digit on both sides, so a comma between two digits doesn't split a value.
  AddLines(commas, {"\"Ref,Val\"",
                    "Ref\"[!0-9],[!0-9]\" Val\"[!0-9],[!0-9]\" Package\"[!0-9],\" PosX\",\" PosY\",\" "
                    "Rot\",\" Side Save"});
  PlacementTypes(commas);
  ASSERT_TRUE(RunOverFile(commas, SharedFile("pnp/video-pos.csv"))) << commas.ErrorMessage();

  std::vector<std::string> byColumns = Rows(columns), byCommas = Rows(commas);
  ASSERT_EQ(byColumns.size(), 186u);
  ASSERT_EQ(byCommas.size(), 186u);
  EXPECT_EQ(columns.TranslationErrorsCount(), 0);
  EXPECT_EQ(commas.TranslationErrorsCount(), 0);

  // The CSV as read here: quoted fields may hold commas; millimetres to inches. The CSV gives six
  // decimals of a millimetre, the column file four: its rows agree within half of its last digit.
  std::vector<std::string> csv = FileLines(SharedFile("pnp/video-pos.csv"));
  // One heading line and 186 data rows, hence the r + 1 below.
  ASSERT_EQ(csv.size(), 187u);
  // Half of the fourth decimal of a millimetre, converted to inches: about 0.000002.
  const double posRounding = 0.00005 / 25.4;
  for (size_t r = 0; r < byCommas.size(); ++r) {
    std::vector<std::string> want = SplitCsv(csv[r + 1]);
    std::vector<std::string> got = Split(byCommas[r], '|');
    std::vector<std::string> fixed = Split(byColumns[r], '|');
    ASSERT_EQ(want.size(), 7u);
    ASSERT_EQ(got.size(), 7u) << byCommas[r];
    ASSERT_EQ(fixed.size(), 7u) << byColumns[r];
    // Columns 0, 1, 2 and 6 are text and must be equal; 3 and 4 are the scaled coordinates, and 5
    // is the rotation, which isn't scaled.
    for (int c : {0, 1, 2, 6}) {
      EXPECT_EQ(got[c], want[c]) << r;
      EXPECT_EQ(fixed[c], want[c]) << r;
    }
    for (int c : {3, 4}) {
      EXPECT_NEAR(std::stod(got[c]), std::stod(want[c]) / 25.4, 1e-6) << want[0];
      EXPECT_NEAR(std::stod(fixed[c]), std::stod(want[c]) / 25.4, posRounding + 1e-6) << want[0];
    }
    EXPECT_DOUBLE_EQ(std::stod(got[5]), std::stod(want[5]));
    EXPECT_DOUBLE_EQ(std::stod(fixed[5]), std::stod(want[5]));
  }
}

TEST_F(RealFiles, BoundaryScanCellTuples) {
  QUORVEX_REQUIRE_SHARED_DATA("bsdl");
  const std::string path = SharedFile("bsdl/STD_1149_1_2001");
  clsTemplate t;
  AddLines(
      t,
      {"Cell\" : CELL_INFO :=\"",
       "->StartRepeat \"((\"Or\"(\" Type\",\" Instr\",\" Capture\")\" \",\" Or EOL Repeat \"--\" Or [EOL]"});
  ASSERT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
  ASSERT_TRUE(RunOverFile(t, path)) << t.ErrorMessage();

  // The tuples of each constant of the package body, comments left out.
  std::vector<std::string> expected;
  const std::regex constant(R"(^\s*constant\s+(BC_\d+)\s*:\s*CELL_INFO\s*:=)", std::regex::icase);
  const std::regex tuple(R"(\(\s*(\w+)\s*,\s*(\w+)\s*,\s*(\w+)\s*\))");
  // Nothing is collected until a line begins with "package body".
  bool body = false;
  std::string cell;
  for (std::string line : FileLines(path)) {
    if (line.rfind("package body", 0) == 0) body = true;
    if (!body) continue;
    // Without a comment find returns npos, and substr then keeps the whole line.
    line = line.substr(0, line.find("--"));
    std::smatch m;
    if (std::regex_search(line, m, constant)) {
      cell = m[1];
      // The line that names a constant only sets the cell; its tuples are looked for from the next
      // line on.
      continue;
    }
    if (cell.empty()) continue;
    // One line may hold several tuples, and each becomes a row of its own.
    for (auto it = std::sregex_iterator(line.begin(), line.end(), tuple); it != std::sregex_iterator(); ++it)
      expected.push_back(cell + "|" + (*it)[1].str() + "|" + (*it)[2].str() + "|" + (*it)[3].str());
  }
  // Stops a failed parse of the file from passing as a match between two empty lists.
  ASSERT_GT(expected.size(), 50u);
  std::vector<std::string> rows = Rows(t);
  // Compares the common part first, so a failure names the first row that differs and not just a
  // wrong count.
  for (size_t i = 0; i < std::min(rows.size(), expected.size()); ++i) ASSERT_EQ(rows[i], expected[i]) << i;
  EXPECT_EQ(rows.size(), expected.size());
}

TEST_F(RealFiles, BoundaryScanAttributes) {
  QUORVEX_REQUIRE_SHARED_DATA("bsdl");
  clsTemplate t;
  // Name runs from the word "attribute" to the colon and Kind from there to the semicolon.
  AddLines(t, {"\"attribute\" Name\":\" Kind\";\" Save"});
  ASSERT_TRUE(t.CompileTemplate()) << t.ErrorMessage();
  ASSERT_TRUE(RunOverFile(t, SharedFile("bsdl/STD_1532_2001"))) << t.ErrorMessage();
  std::vector<std::string> rows = Rows(t);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows.front(), "ISC_Conformance|BSDL_Extension");
  EXPECT_EQ(rows.back(), "ISC_Design_Warning|BSDL_Extension");
}

}  // namespace
}  // namespace rowlex::testing
