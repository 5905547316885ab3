// The package-height keepout table as its grid edits it and as packages take their keep-out from
// it: bands, cell edits in inches and millimetres, Delete, AddKeepout, the file in ten lines for
// two rows, tags in any letter case and a load that fails.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/base/program_state.h"
#include "app/probes/probe_keepout.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/shapes/outline.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

using qsb::qviAxes;
using qsb::qviToleranceType;

class KeepoutTable : public ProbesTest {
 protected:
  void SetUp() override {
    ProbesTest::SetUp();
    table.Rows() = {{0.1f, 0.0f, 0.05f}, {0.5f, 0.1f, 0.1f}};
  }
  ProbeKeepout table;
};

TEST_F(KeepoutTable, PackagesTakeTheKeepoutOfTheirBand) {
  struct Case {
    float height;
    bool matched;
    float keepout;
  };
  const Case cases[] = {{0.1f, true, 0.05f}, {0.1001f, true, 0.1f}, {0.5f, true, 0.1f}, {0.6f, false, 0.007f},
                        {0, false, 0.007f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    qsb::GCPackage package;
    package.SetPackageHeight(c.height);
    ASSERT_TRUE(package.BodyOutline());
    package.BodyOutline()->SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout, 0.007f);
    package.BodyOutline()->SetTolerance(qviAxes::qvYAxis, qviToleranceType::qvTTProbeKeepout, 0.007f);
    EXPECT_EQ(table.SetPkgKeepoutFromHeight(&package, true), c.matched);
    EXPECT_FLOAT_EQ(package.BodyOutline()->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout), c.keepout);
    EXPECT_FLOAT_EQ(package.BodyOutline()->Tolerance(qviAxes::qvYAxis, qviToleranceType::qvTTProbeKeepout), c.keepout);
    EXPECT_EQ(package.BodyOutline()->DrawTolerance(qviToleranceType::qvTTProbeKeepout), c.matched);
  }
  EXPECT_FALSE(table.SetPkgKeepoutFromHeight(nullptr, false));
}

TEST_F(KeepoutTable, CellEditsInInchesAndMillimetres) {
  // A refused value keeps the rows, yet the finished edit marks the table changed and the parts'
  // keep-outs stale.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"12", "Enter a value from 0 to 10!"},  // beyond 10 inches
      {"abc", "'abc' is not a valid value!"}};
  for (const auto& [text, message] : refused) {
    SCOPED_TRACE(text);
    table.SetChanged(false);
    gPartKeepoutsCurrent() = true;
    EXPECT_FALSE(table.EndCellEdit(1, 2, text));
    EXPECT_EQ(messages->Last().text, message);
    EXPECT_TRUE(table.Changed());
    EXPECT_FALSE(gPartKeepoutsCurrent());
    EXPECT_FLOAT_EQ(table.Rows()[0].Keepout, 0.05f);
  }
  // The text is read in the user's locale, and a refused one is quoted as typed: "0,06" is no
  // number where the decimal separator is "."; where it is "," both forms are.
  struct LocaleCase {
    bool pointDecimal;
    const char* text;
    bool stored;
    float keepout;
  };
  const LocaleCase locales[] = {{true, "0,06", false, 0.05f}, {false, "0,06", true, 0.06f}, {false, "0.07", true, 0.07f}};
  for (const LocaleCase& c : locales) {
    SCOPED_TRACE(c.text);
    Program().gPointDecimal = c.pointDecimal;
    Program().gDecimalSeparator = c.pointDecimal ? '.' : ',';
    table.SetChanged(false);
    gPartKeepoutsCurrent() = true;
    const size_t shown = messages->Shown().size();
    EXPECT_EQ(table.EndCellEdit(1, 2, c.text), c.stored);
    EXPECT_FLOAT_EQ(table.Rows()[0].Keepout, c.keepout);
    if (!c.stored) EXPECT_EQ(messages->Last().text, "'" + std::string(c.text) + "' is not a valid value!");
    EXPECT_EQ(messages->Shown().size(), shown + (c.stored ? 0 : 1));
    EXPECT_TRUE(table.Changed());
    EXPECT_FALSE(gPartKeepoutsCurrent());
  }
  Program().gPointDecimal = true;
  Program().gDecimalSeparator = '.';
  table.units = 3;  // millimetres
  EXPECT_TRUE(table.EndCellEdit(2, 2, "1.27"));
  EXPECT_FLOAT_EQ(table.Rows()[1].Keepout, 0.05f);
  EXPECT_EQ(table.CellText(2, 2), "1.27");
  EXPECT_EQ(table.CellText(0, 1), "<= Height");
  // The empty last grid row makes a new table row.
  EXPECT_EQ(table.GridRows(), 4);
  EXPECT_TRUE(table.EndCellEdit(3, 1, "25.4"));
  ASSERT_EQ(table.Rows().size(), 3u);
  EXPECT_FLOAT_EQ(table.Rows()[2].MaxHeight, 1);
}

TEST_F(KeepoutTable, DeleteAddAndClear) {
  // Delete on the header or the empty last row keeps the rows but marks the table changed.
  for (const int32_t gridRow : {0, 3}) {
    table.SetChanged(false);
    EXPECT_FALSE(table.DeleteGridRow(gridRow));
    EXPECT_EQ(table.Rows().size(), 2u);
    EXPECT_TRUE(table.Changed()) << gridRow;
  }
  EXPECT_TRUE(table.DeleteGridRow(1));
  ASSERT_EQ(table.Rows().size(), 1u);
  EXPECT_FLOAT_EQ(table.Rows()[0].MinHeight, 0.1f);
  EXPECT_TRUE(table.DeleteGridRow(1));
  EXPECT_EQ(table.Rows().size(), 1u);  // one row of zeros
  EXPECT_EQ(table.Rows()[0].MaxHeight, 0);
  table.Clear();
  EXPECT_FALSE(table.Changed());
  table.AddKeepout(0, 0.1f, 0);
  table.AddKeepout(0, 0.2f, 0.05f);  // the row without keep-out is overwritten
  table.AddKeepout(0.2f, 0.4f, 0.1f);
  ASSERT_EQ(table.Rows().size(), 2u);
  EXPECT_FLOAT_EQ(table.Rows()[0].MaxHeight, 0.2f);
  EXPECT_FLOAT_EQ(table.Rows()[1].Keepout, 0.1f);
}

TEST_F(KeepoutTable, FileOfTwoRowsAnyTagCaseAndAFailedLoad) {
  const std::string path = (dir / "two.dko").string();
  ASSERT_TRUE(table.SaveKeepouts(path));
  EXPECT_EQ(ReadFile(path),
            "<Default>\r\n  <MinHeight>0</MinHeight>\r\n  <MaxHeight>0.1</MaxHeight>\r\n  <Keepout>0.05</Keepout>\r\n"
            "</Default>\r\n<Default>\r\n  <MinHeight>0.1</MinHeight>\r\n  <MaxHeight>0.5</MaxHeight>\r\n"
            "  <Keepout>0.1</Keepout>\r\n</Default>\r\n");
  ProbeKeepout back;
  const std::string mixed = WriteFile(
      "mixed.dko", "<DEFAULT>\r\n  <minheight>0.2</minheight>\r\n  <MAXHEIGHT>0.4</MAXHEIGHT>\r\n"
                   "  <keepout>0.03</keepout>\r\n</default>\r\n");
  EXPECT_TRUE(back.LoadKeepouts(mixed));
  ASSERT_EQ(back.Rows().size(), 1u);
  EXPECT_FLOAT_EQ(back.Rows()[0].MaxHeight, 0.4f);
  EXPECT_FLOAT_EQ(back.Rows()[0].Keepout, 0.03f);
  // A file that cannot be read leaves the table as it was.
  back.SetChanged(true);
  EXPECT_FALSE(back.LoadKeepouts((dir / "missing.dko").string()));
  EXPECT_FLOAT_EQ(back.Rows()[0].MaxHeight, 0.4f);
  EXPECT_TRUE(back.Changed());
}

// Heights and keep-outs at the limits of a float, read, written, read again: the same file.
TEST_F(KeepoutTable, RowsAtTheirLimitsReadBackAsTheyWereWritten) {
  const float kMax = std::numeric_limits<float>::max(), kTiny = std::numeric_limits<float>::min();
  const std::vector<std::vector<KeepoutRow>> cases = {
      {{kMax, -kMax, kMax}},
      {{kTiny, -kTiny, -kMax}, {0.0f, 0.0f, 0.0f}, {kMax, kTiny, kTiny}},
  };
  for (const auto& rows : cases) {
    table.Rows() = rows;
    const std::string path = (dir / "limits.dko").string();
    ASSERT_TRUE(table.SaveKeepouts(path));
    const std::string written = ReadFile(path);
    ProbeKeepout back;
    ASSERT_TRUE(back.LoadKeepouts(path));
    const std::string again = (dir / "again.dko").string();
    ASSERT_TRUE(back.SaveKeepouts(again));
    EXPECT_EQ(ReadFile(again), written);
    ProbeKeepout third;
    ASSERT_TRUE(third.LoadKeepouts(again));
    ASSERT_EQ(third.Rows().size(), back.Rows().size());
    for (size_t r = 0; r < back.Rows().size(); ++r) {
      EXPECT_EQ(third.Rows()[r].MinHeight, back.Rows()[r].MinHeight) << r;
      EXPECT_EQ(third.Rows()[r].MaxHeight, back.Rows()[r].MaxHeight) << r;
      EXPECT_EQ(third.Rows()[r].Keepout, back.Rows()[r].Keepout) << r;
    }
  }
}

// The heights are read by their leading numbers: one beyond the float range reads as 0, as no
// number does, never as infinity (which the table would write and no reader takes back).
TEST_F(KeepoutTable, HeightsBeyondTheFloatRangeReadAsNoNumber) {
  ProbeKeepout back;
  const std::string huge = WriteFile(
      "huge.dko", "<Default>\r\n  <MinHeight>-1e39</MinHeight>\r\n  <MaxHeight>1e39</MaxHeight>\r\n"
                  "  <Keepout>3.5E+38</Keepout>\r\n</Default>\r\n");
  ASSERT_TRUE(back.LoadKeepouts(huge));
  ASSERT_EQ(back.Rows().size(), 1u);
  EXPECT_EQ(back.Rows()[0].MinHeight, 0.0f);
  EXPECT_EQ(back.Rows()[0].MaxHeight, 0.0f);
  EXPECT_EQ(back.Rows()[0].Keepout, 0.0f);
}

}  // namespace
}  // namespace qx::test
