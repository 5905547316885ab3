// CheckSum wire-run and GenRad fixture reports written by hand, read through the probe file
// reader into a test-point set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/probes_reader.h"
#include "cadreader/probefiles/genrad_fixture.h"
#include "platform/services.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

class ProbeReportTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    root = std::make_unique<QuorvexDataReader>();
    product = std::make_shared<qsb::Product>();
    root->SetProduct(product);
    board = product->CircuitBoards().Add("B");
    set = board->Fixtures()->Add("MFK|", "MFK|");
  }
  void TearDown() override {
    root.reset();
    ReaderTest::TearDown();
  }
  std::shared_ptr<ProbesReader> Reader(const std::string& key, const std::string& text) {
    auto reader = root->ProbesReaders().Item(key);
    EXPECT_TRUE(reader) << key;
    reader->SetFilePath(1, Write("report.txt", text));
    reader->SetFixture(set);
    return reader;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < ImportContext().glvErrorCount; ++i) {
      const DRLogEntry& e = ImportContext().gErrors[static_cast<size_t>(i)];
      out.push_back(e.Name + "|" + e.Section + "|" + e.Line);
    }
    return out;
  }
  // "number name wiring side (x,y) family" of every test point.
  std::vector<std::string> Points() const {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      char xy[64];
      std::snprintf(xy, sizeof xy, "(%.4f,%.4f)", set->TPX(i), set->TPY(i));
      out.push_back(std::to_string(set->TPNumber(i)) + " " + set->TPName(i) + " " + set->TPWiring(i) + " " +
                    std::to_string(static_cast<int>(set->TPSide(i))) + " " + xy + " " +
                    std::to_string(set->TPFamily(i)));
    }
    return out;
  }

  std::unique_ptr<QuorvexDataReader> root;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Fixture> set;
};

TEST_F(ProbeReportTest, CheckSumWireRunNamesAndWiresTestPointsByNumber) {
  for (int32_t n : {1, 2, 3, 12, 100})
    set->TPAdd(n, "", 0.1f * static_cast<float>(n), 0, qsb::qviSides::qvTop, 0.068f);
  set->SetTPWiring(3, "old");
  const std::string text =
      "Wire Run Report\n"
      "Probe  Name   Wire\n"
      "\n"
      "1 GND W1\n"
      "2 VCC\n"      // name only: the wiring stays
      "3\n"          // a number alone: changes nothing
      "9 NONE W9\n"  // no such probe
      "12.0 TWELVE W12\n"  // whole numbers in other spellings
      "1e2 HUNDRED W100\n"
      "1 GND2 W7 extra\n";
  auto reader = Reader("CSWireRun", text);
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(Points(), (std::vector<std::string>{"1 GND2 W7 1 (0.1000,0.0000) 1", "2 VCC  1 (0.2000,0.0000) 1",
                                                "3  old 1 (0.3000,0.0000) 1", "12 TWELVE W12 1 (1.2000,0.0000) 1",
                                                "100 HUNDRED W100 1 (10.0000,0.0000) 1"}));
  EXPECT_TRUE(Errors().empty());
}

// Two test points of one number at one place, in a set sorted by name: both reports take the
// first stored, whatever the list order.
TEST_F(ProbeReportTest, ReportsFindTheFirstStoredTestPoint) {
  set->TPAdd(7, "B", 0.1f, 0.2f, qsb::qviSides::qvTop, 0.068f);
  set->TPAdd(7, "A", 0.1f, 0.2f, qsb::qviSides::qvTop, 0.068f);
  set->SetSort(qsb::qviSortTestPoints::qvSortTPByName);
  ASSERT_EQ(set->TPName(1), "A");
  ASSERT_TRUE(Reader("CSWireRun", "7 WIRED W7\n")->Run());
  EXPECT_EQ(set->TPName(2), "WIRED");
  EXPECT_EQ(set->TPName(1), "A");
  ASSERT_TRUE(Reader("GenRadTOP", "Wiring Information\nP9 100 200 a b\n")->Run());
  EXPECT_EQ(set->TPName(2), "P9");
  EXPECT_EQ(set->TPNumber(2), 9);
  EXPECT_EQ(set->TPName(1), "A");
}

// Without a set the reports are not read, quietly; the fixture file, which needs the set's
// board, says so.
TEST_F(ProbeReportTest, WithoutTestPointSetTheReportIsNotRead) {
  for (const char* key : {"CSWireRun", "GenRadTOP"}) {
    auto reader = Reader(key, "1 GND W1\n");
    reader->SetFixture(nullptr);
    EXPECT_FALSE(reader->Run()) << key;
    EXPECT_TRUE(prompts->Shown().empty()) << key;
  }
}

const char* const kGenRad =
    "GenRad Generic FIXTURE report\n"
    "Drill Information\n"
    "X100Y200\\T1\n"  // 100 mil targets before any heading
    "  Target Centers 75 mil\n"
    "X12500Y-3250\n"
    " X300Y300\n"  // a blank before X: no target
    "x400Y400\n"   // lower case: no target
    "Target Centers 50 mil\n"
    "X500Y5A0\n"  // unreadable coordinates: passed over
    "X600Y600\n"
    "Receptacle Information\n"
    "X700Y700\n"  // the drill section has ended
    "Wiring Information\n"
    "Probe X Y Wire Receptacle\n"
    "P17 100 200 a b\n"     // meets the first target
    "PX 12500 -3250 a b\n"  // a name whose rest is no number
    "P9 900 900 a b\n"      // no target there: added, named and numbered
    "P10 600 600 a\n"       // four words: passed over
    "Tooling\n"
    "P11 600 600 a b\n";  // the wiring section has ended

TEST_F(ProbeReportTest, GenRadTargetsAndWiring) {
  auto reader = Reader("GenRadBOT", kGenRad);
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(reader->Added(), 4);
  EXPECT_EQ(Points(), (std::vector<std::string>{"17 P17  2 (0.1000,0.2000) 1", "0 PX  2 (12.5000,-3.2500) 2",
                                                "0   2 (0.6000,0.6000) 3", "9 P9  2 (0.9000,0.9000) 1"}));
  EXPECT_NEAR(set->TPDiameter(2), 0.054f, 1e-6);
  EXPECT_TRUE(Errors().empty());
}

// A coordinate beyond the single range is no number: its line is passed over. One far out but in
// range is a test point the wiring still finds.
TEST_F(ProbeReportTest, GenRadCoordinatesBeyondTheRanges) {
  auto reader = Reader("GenRadBOT",
                       "Drill Information\nX3e38Y-3e38\nX3e41Y0\nWiring Information\n"
                       "P5 3e38 -3e38 a b\nP6 0 -1e45 a b\n");
  ASSERT_TRUE(reader->Run());
  EXPECT_EQ(reader->Added(), 1);
  ASSERT_EQ(set->TPCount(), 1);
  EXPECT_EQ(set->TPName(1), "P5");
  EXPECT_EQ(set->TPNumber(1), 5);
  EXPECT_FLOAT_EQ(set->TPX(1), 3e35f);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ProbeReportTest, GenRadTopSideAndNumbersInEveryLocale) {
  // "." is the decimal point whatever the locale; a probe number with a fraction rounds as a Long
  // does, halves to even.
  for (char separator : {'.', ','}) {
    platform::Services().decimalSeparator = separator;
    qsb::gsCheckLocaleDecimal();
    const std::string name = std::string("S") + separator;
    set = board->Fixtures()->Add(name, name + "|");
    auto reader = Reader("GenRadTOP", "Drill Information\nX1.5Y2\nX900Y900\nWiring Information\n"
                                      "P2.5 1.5 2 a b\nP1e1 900 900 a b\n");
    ASSERT_TRUE(reader->Run());
    EXPECT_EQ(Points(), (std::vector<std::string>{"2 P2.5  1 (0.0015,0.0020) 1", "10 P1e1  1 (0.9000,0.9000) 1"}))
        << separator;
  }
  platform::Services().decimalSeparator = '.';
  qsb::gsCheckLocaleDecimal();
  struct Case {
    const char* text;
    bool sng, lng;
  };
  for (const Case& c : {Case{"12", true, true}, Case{"1.5", true, true}, Case{"1,5", false, false},
                        Case{"", false, false}, Case{"-3", true, true}, Case{"X", false, false},
                        Case{"3e9", true, false}, Case{"1e39", false, false}}) {
    EXPECT_EQ(IsSng(c.text), c.sng) << c.text;
    EXPECT_EQ(IsLng(c.text), c.lng) << c.text;
  }
}

}  // namespace
}  // namespace qdr::test
