#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "boardlib/gencam/primitives.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"
#include "tests/boardlib/gerber/gerber_fixture.h"

namespace qsb {
namespace {

using test::LayerRec;

constexpr int32_t kS = shapecode::kPrimitives1 + 1;  // the first shape made on a fresh board
const std::string kHead = "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\n";

class GerberReaderTest : public test::GerberFixture {
 protected:
  std::set<std::pair<float, float>> PadPoints() const {
    std::set<std::pair<float, float>> points;
    for (int32_t i = 1; i <= layer->PadCount(); ++i) points.emplace(layer->PadX(i), layer->PadY(i));
    return points;
  }
};

TEST_F(GerberReaderTest, DataBlocksGiveRecordsAndPads) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<LayerRec> records;
  };
  const Case cases[] = {
      {"move and draw", "X0Y0D02*X10000Y0D01*", {{kS, 0, 0}, {2, 0, 0}, {1, 1, 0}}},
      {"flash then draw",
       "X5000Y5000D03*X6000Y5000D01*",
       {{kS, 0, 0}, {3, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, {1, 0.6f, 0.5f}}},
      {"modal arcs",
       "G75*G02*X100Y0I50J0D01*X200Y0I50J0D01*G01*X300Y0D01*",
       {{8075, 0, 0}, {kS, 0, 0}, {8002, 0.005f, 0}, {1, 0.01f, 0}, {8002, 0.005f, 0}, {1, 0.02f, 0}, {1, 0.03f, 0}}},
      {"circular codes 20, 21, 30 and 31",
       "G75*G20*X100Y0I50J0D01*G21X200Y0I50J0D01*G30X300Y0I50J0D01*G31X400Y0I50J0D01*",
       {{8075, 0, 0},
        {kS, 0, 0},
        {8020, 0.005f, 0},
        {1, 0.01f, 0},
        {8021, 0.005f, 0},
        {1, 0.02f, 0},
        {8030, 0.005f, 0},
        {1, 0.03f, 0},
        {8031, 0.005f, 0},
        {1, 0.04f, 0}}},
      // A lone D02 writes nothing; the coordinates after it are moves.
      {"lone D02",
       "X1000Y1000D01*D02*X2000Y2000*d2*X3000Y3000*",
       {{kS, 0, 0}, {1, 0.1f, 0.1f}, {2, 0.2f, 0.2f}, {2, 0.3f, 0.3f}}},
      // Codes that do not draw act in their own word only: the coordinates after them still draw.
      {"codes that do not draw",
       "G57*X1000Y0D01*G28X2000Y0D01*G71X3000Y0D01*",
       {{kS, 0, 0}, {1, 0.1f, 0}, {1, 0.2f, 0}, {1, 0.3f, 0}}},
      {"quadrant codes", "G74*G75*G75*", {{8074, 0, 0}, {8075, 0, 0}, {8075, 0, 0}}},
      {"first quadrant code", "G75*", {{8075, 0, 0}}},
      {"arc with no quadrant mode",
       "G03X100Y0I50J0D01*",
       {{8074, 0, 0}, {kS, 0, 0}, {8003, 0.005f, 0}, {1, 0.01f, 0}}},
      {"arc mode and move", "G02*X100Y0D02*X0Y0D03*", {{kS, 0, 0}, {2, 0.01f, 0}, {3, 0, 0}}},
      {"scaled draw", "G11X10000Y10000D01*", {{kS, 0, 0}, {1, 0.1f, 0.1f}}},
      {"incremental",
       "G91*X1000D01*X1000D01*Y-500D01*",
       {{kS, 0, 0}, {1, 0.1f, 0}, {1, 0.2f, 0}, {1, 0.2f, -0.05f}}},
      {"modal coordinates",
       "X1000Y1000D02*X2000D01*Y0*",
       {{kS, 0, 0}, {2, 0.1f, 0.1f}, {1, 0.2f, 0.1f}, {1, 0.2f, 0}}},
      {"region",
       "G36*X0Y0D02*X1000Y0D01*X0Y1000D01*X0Y0D01*G37*",
       {{8036, 0, 0}, {kS, 0, 0}, {2, 0, 0}, {1, 0.1f, 0}, {1, 0, 0.1f}, {1, 0, 0}, {8037, 0, 0}}},
      {"select with G54 and lower case", "g54d10*x1000y0d03*", {{kS, 0, 0}, {3, 0.1f, 0}}},
      {"undefined aperture", "D99*X1000Y0D03*X2000Y0D01*", {{2, 0.1f, 0}, {1, 0.2f, 0}}},
      // Fields without digits change nothing: an empty X or Y keeps its value, an empty D keeps the
      // operation.
      {"empty X and Y", "X1000Y1000D01*XY2000D01*X3000YD01*",
       {{kS, 0, 0}, {1, 0.1f, 0.1f}, {1, 0.1f, 0.2f}, {1, 0.3f, 0.2f}}},
      // N and M words stand apart: the sequence number does not run into the Y text before it.
      {"sequence number after Y", "X1000Y1000N5D01*", {{kS, 0, 0}, {1, 0.1f, 0.1f}}},
      {"empty D", "X0Y0D01*X1000Y0D*X2000Y0*", {{kS, 0, 0}, {1, 0, 0}, {1, 0.1f, 0}, {1, 0.2f, 0}}},
      {"empty D after a flash", "X5000Y5000D03*X6000D*X7000*", {{kS, 0, 0}, {3, 0.5f, 0.5f}, {3, 0.6f, 0.5f}, {3, 0.7f, 0.5f}}},
      // A lone D02 inside a parameter block still makes the next coordinates moves.
      {"lone D02 in a parameter block", "X0Y0D01*%D02*%X1000Y0*", {{kS, 0, 0}, {1, 0, 0}, {2, 0.1f, 0}}},
      // An aperture numbered below 10 is defined, and its number is still an operation.
      {"aperture below 10", "%ADD5C,0.02*%X1000Y0D05*X0Y0D03*", {{kS, 0, 0}, {3, 0, 0}}},
      // A character that starts no field, met while no field is open, is dropped and the block
      // read on.
      {"stray character first", "QX1000Y0D03*", {{kS, 0, 0}, {3, 0.1f, 0}}},
      {"stray character between words", "X1000 QY2000D03*", {{kS, 0, 0}, {3, 0.1f, 0.2f}}},
      // A blank ends its word (which flashes); a second blank, no word open, is passed over.
      {"blanks",
       "X0Y0D03*X1000  Y2000D03*",
       {{kS, 0, 0}, {3, 0, 0}, {3, 0.1f, 0}, {3, 0.1f, 0.2f}}},
      // An arc right after a flash starts at the flash point.
      {"arc after a flash",
       "G75*X0Y0D03*G03X1000Y0I500J0D01*",
       {{8075, 0, 0}, {kS, 0, 0}, {3, 0, 0}, {2, 0, 0}, {8003, 0.05f, 0}, {1, 0.1f, 0}}},
      // The draw of the block that ends a region closes its contour inside it.
      {"G37 in the closing draw's block",
       "G36*X0Y0D02*X1000Y0D01*X0Y1000D01*X0Y0D01G37*",
       {{8036, 0, 0}, {kS, 0, 0}, {2, 0, 0}, {1, 0.1f, 0}, {1, 0, 0.1f}, {1, 0, 0}, {8037, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ASSERT_EQ(LoadText(kHead + c.body + "M02*\n"), 0);
    test::ExpectRecords(Records(), c.records);
    EXPECT_TRUE(gerber->pfLoadMessages().empty()) << gerber->pfLoadMessages().front();
    int32_t flashes = 0;
    for (const LayerRec& r : c.records) flashes += r.Pen == 3;
    EXPECT_EQ(layer->PadCount(), flashes);
    EXPECT_EQ(layer->DataSource(), qviDataSource::qvDSGerber);
  }
}

// A host that takes the objects gets each one in inches, in the file's order, step-and-repeat
// copies and selections inside the block included, clear polarity left out; the layer gets no
// pads or records of them, only the regions, whose arcs carry the centre found and no
// quadrant-mode record.
TEST_F(GerberReaderTest, AHostThatTakesTheObjectsGetsThemInsteadOfRecords) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<std::string> objects;
    std::vector<LayerRec> records;
  };
  const Case cases[] = {
      {"move, draw and flash", "X0Y0D02*X10000Y0D01*X5000Y5000D03*", {"S10", "M10 0,0", "D10 1,0", "F10 0.5,0.5"}, {}},
      {"a draw after a flash moves first",
       "X5000Y5000D03*X6000Y5000D01*",
       {"S10", "F10 0.5,0.5", "M10 0.5,0.5", "D10 0.6,0.5"},
       {}},
      {"single-quadrant arc", "X10000Y0D02*G74*G03X0Y10000I10000J0D01*", {"S10", "M10 1,0", "A10 0,1 c0,0 ccw"}, {}},
      {"multi-quadrant arc", "G75*X10000Y0D02*G02X0Y-10000I-10000J0D01*", {"S10", "M10 1,0", "A10 0,-1 c0,0 cw"}, {}},
      {"step and repeat", "%SRX2Y1I1.0J0*%D11*X0Y0D03*%SR*%", {"S10", "S11", "F11 0,0", "S11", "F11 1,0"}, {}},
      {"clear polarity", "%LPC*%X0Y0D03*%LPD*%X1000Y0D03*", {"S10", "F10 0.1,0"}, {}},
      {"undefined aperture", "D99*X1000Y0D03*", {"S10", "S99", "F99 0.1,0"}, {}},
      {"region",
       "G36*X0Y0D02*X1000Y0D01*X0Y1000D01*X0Y0D01*G37*",
       {"S10"},
       {{8036, 0, 0}, {kS, 0, 0}, {2, 0, 0}, {1, 0.1f, 0}, {1, 0, 0.1f}, {1, 0, 0}, {8037, 0, 0}}},
      {"region with a single-quadrant arc",
       "G36*X10000Y0D02*G74*G03X0Y10000I10000J0D01*G01X0Y0D01*G37*",
       {"S10"},
       {{8036, 0, 0}, {kS, 0, 0}, {2, 1, 0}, {8003, -1, 0}, {1, 0, 1}, {1, 0, 0}, {8037, 0, 0}}},
  };
  auto number = [](float v) {
    std::string t = platform::FormatSingle(std::round(v * 10000.0f) / 10000.0f);
    return t == "-0" ? std::string("0") : t;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    std::vector<std::string> seen;
    Gerber::ParseHooks hooks;
    hooks.Objects = [&](const Gerber::ParseObject& o) {
      using Kind = Gerber::ParseObject::Kind;
      const char letter = o.What == Kind::Select ? 'S'
                          : o.What == Kind::Move ? 'M'
                          : o.What == Kind::Draw ? 'D'
                          : o.What == Kind::Arc  ? 'A'
                                                 : 'F';
      std::string text = letter + std::to_string(o.DCode);
      if (o.What != Kind::Select) text += " " + number(o.X) + "," + number(o.Y);
      if (o.What == Kind::Arc)
        text += " c" + number(o.CentreX) + "," + number(o.CentreY) + (o.Clockwise ? " cw" : " ccw");
      seen.push_back(text);
    };
    gerber = std::make_unique<Gerber>(layer.get(), owned.get());
    gerber->SetParseHooks(std::move(hooks));
    ASSERT_EQ(gerber->Load(Write("in.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\n%ADD11C,0.02*%\nD10*\n" +
                                                 std::string(c.body) + "M02*\n")),
              0);
    EXPECT_EQ(seen, c.objects);
    test::ExpectRecords(Records(), c.records);
    EXPECT_EQ(layer->PadCount(), 0);
  }
}

TEST_F(GerberReaderTest, StepAndRepeatCopiesTheObjectsAfterIt) {
  ASSERT_EQ(LoadText(kHead + "X1000Y1000D02*%SRX3Y2I1.0J0.5*%X0Y0D03*%SRX1Y1I0J0*%X9000Y0D03*M02*"), 0);
  const std::set<std::pair<float, float>> want = {{0, 0}, {0, 0.5f}, {1, 0},   {1, 0.5f},
                                                  {2, 0}, {2, 0.5f}, {0.9f, 0}};
  EXPECT_EQ(PadPoints(), want);
  // A repeat left open at the end of the file still repeats.
  Fresh();
  ASSERT_EQ(LoadText(kHead + "%SRX2Y1I0.5J0*%X0Y0D03*M02*"), 0);
  EXPECT_EQ(layer->PadCount(), 2);
}

// Each copy of a block that begins with a draw or an arc starts at its own shifted start point,
// and the draw after the copies starts at the file's current point: no trace joins them.
TEST_F(GerberReaderTest, StepAndRepeatCopiesStartAtTheirOwnPoints) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<LayerRec> records;
  };
  const Case cases[] = {
      {"block of a draw",
       "X0Y0D02*%SRX2Y1I1J0*%X1000Y0D01*%SR*%",
       {{kS, 0, 0}, {2, 0, 0}, {1, 0.1f, 0}, {2, 1, 0}, {1, 1.1f, 0}}},
      {"draw after the copies",
       "%SRX2Y1I1J0*%X0Y0D02*X1000Y0D01*%SR*%X2000Y0D01*",
       {{kS, 0, 0}, {2, 0, 0}, {1, 0.1f, 0}, {2, 1, 0}, {1, 1.1f, 0}, {2, 0.1f, 0}, {1, 0.2f, 0}}},
      {"block of an arc",
       "G75*%SRX2Y1I1J0*%G03X1000Y0I500J0D01*%SR*%",
       {{8075, 0, 0}, {kS, 0, 0}, {8003, 0.05f, 0}, {1, 0.1f, 0}, {2, 1, 0}, {8003, 0.05f, 0}, {1, 1.1f, 0}}},
      {"arc after the copies",
       "G75*%SRX1Y2I0J1*%X0Y0D02*X1000Y0D01*%SR*%G03X2000Y0I500J0D01*",
       {{8075, 0, 0},
        {kS, 0, 0},
        {2, 0, 0},
        {1, 0.1f, 0},
        {2, 0, 1},
        {1, 0.1f, 1},
        {2, 0.1f, 0},
        {8003, 0.05f, 0},
        {1, 0.2f, 0}}},
      // A block that moves first needs no move of its own.
      {"block that moves first",
       "%SRX2Y1I1J0*%X0Y0D02*X1000Y0D01*%SR*%",
       {{kS, 0, 0}, {2, 0, 0}, {1, 0.1f, 0}, {2, 1, 0}, {1, 1.1f, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ASSERT_EQ(LoadText(kHead + c.body + "M02*\n"), 0);
    test::ExpectRecords(Records(), c.records);
    EXPECT_TRUE(gerber->pfLoadMessages().empty());
  }
}

// Every load (the Load Gerber window's has no hooks) holds one bound on the work, copies times the
// block's records: more copies than the 1,000,000 records one parse may add is the overflow error,
// whether the block is empty, closed or left open at the end of the file; a block whose copies
// would pass the records left is kept once. Real panels of more than 1,000 copies load.
TEST_F(GerberReaderTest, StepAndRepeatIsBoundedOnEveryLoad) {
  struct Case {
    const char* name;
    std::string body;
    int32_t pads;
  };
  const Case refused[] = {
      {"empty block with huge counts", "%SRX2147483647Y2147483647*%%SR*%", 0},
      {"empty block one row past the bound", "%SRX1001Y1000*%%SR*%", 0},
      {"open block ended by the file's end", "X0Y0D03*%SRX3162Y3162I0.1J0.1*%X100Y0D03*", 1},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    Fresh();
    EXPECT_EQ(LoadText(kHead + c.body + "M02*"), platform::err::kOverflow);
    EXPECT_EQ(layer->PadCount(), c.pads);
  }
  // A 40 by 30 panel is made whole, and so is a 120 by 100 one of a single flash; an empty block
  // of the bound's copies is no error. 1,000 copies of 1,002 flashes would pass the record bound.
  const struct {
    const char* body;
    int32_t pads;
  } loaded[] = {{"%SRX40Y30I0.1J0.1*%X0Y0D03*X1Y0D03*%SR*%", 2400},
                {"%SRX120Y100I0.1J0.1*%X0Y0D03*%SR*%", 12000},
                {"%SRX1000Y1000*%%SR*%", 0}};
  for (const auto& c : loaded) {
    SCOPED_TRACE(c.body);
    Fresh();
    ASSERT_EQ(LoadText(kHead + c.body + "M02*"), 0);
    EXPECT_EQ(layer->PadCount(), c.pads);
    EXPECT_TRUE(gerber->pfLoadMessages().empty());
  }
  const auto flashes = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "X" + std::to_string(i) + "Y0D03*";
    return text;
  };
  Fresh();
  ASSERT_EQ(LoadText(kHead + "%SRX1000Y1I0.1J0*%" + flashes(1002) + "%SR*%M02*"), 0);
  EXPECT_EQ(layer->PadCount(), 1002);
  ASSERT_EQ(gerber->pfLoadMessages().size(), 1u);
  EXPECT_NE(gerber->pfLoadMessages()[0].find("1000 copies too large; one copy kept"), std::string::npos);
  // The bound is on the repeats of the whole file: a second block that would pass it is kept once.
  Fresh();
  const std::string block = "%SRX1000Y1I0.1J0*%" + flashes(600);
  ASSERT_EQ(LoadText(kHead + block + block + "%SR*%M02*"), 0);
  EXPECT_EQ(layer->PadCount(), 600'000 + 600);
  EXPECT_EQ(gerber->pfLoadMessages().size(), 1u);
  // A step beyond the number range is no step at all.
  Fresh();
  ASSERT_EQ(LoadText(kHead + "%SRX2Y1I1e39J0*%X0Y0D03*%SR*%M02*"), 0);
  EXPECT_EQ(layer->PadCount(), 1);
  EXPECT_EQ(gerber->pfLoadMessages().size(), 1u);
}

TEST_F(GerberReaderTest, ClearPolarityObjectsAreLeftOutWithOneWarning) {
  ASSERT_EQ(LoadText(kHead + "%LPC*%X0Y0D03*X1000Y0D01*X0Y0D03*%LPD*%X2000Y0D03*M02*"), 0);
  EXPECT_EQ(PadPoints(), (std::set<std::pair<float, float>>{{0.2f, 0}}));
  ASSERT_EQ(gerber->pfLoadMessages().size(), 1u);
  EXPECT_NE(gerber->pfLoadMessages()[0].find("clear polarity"), std::string::npos);
}

// The quadrant mode is no object: set under clear polarity it still holds for the arcs after it.
TEST_F(GerberReaderTest, QuadrantModeHoldsAcrossClearPolarity) {
  ASSERT_EQ(LoadText(kHead + "%LPC*%G74*%LPD*%X10000Y0D02*G03X0Y10000I10000J0D01*M02*"), 0);
  test::ExpectRecords(Records(), {{pen::kSingleQuadrant, 0, 0}, {kS, 0, 0}, {2, 1, 0}, {8003, 1, 0}, {1, 0, 1}});
}

// The load progress is told after every more than ten blocks that are not empty, as the share of
// the file's length the blocks read so far hold (line breaks not counted).
// The layer tells the load's progress at every tenth block read, empty ones counted (the line
// end after the last block is one), as the share of the file's characters the blocks read hold.
TEST_F(GerberReaderTest, LoadProgressEveryTenBlocks) {
  const std::string block = "G04 a comment*";
  const struct {
    int blocks;
    bool lineEnd;
    int told;
  } cases[] = {{9, false, 0}, {9, true, 1}, {10, false, 1}, {19, false, 1}, {20, false, 2}, {31, false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.blocks << (c.lineEnd ? " and a line end" : ""));
    Fresh();
    std::vector<float> percents;
    layer->Events().LoadProgress = [&](float p) { percents.push_back(p); };
    std::string text;
    for (int i = 0; i < c.blocks; ++i) text += (i ? "\n" : "") + block;
    if (c.lineEnd) text += "\n";
    ASSERT_EQ(LoadText(text), 0);
    ASSERT_EQ(static_cast<int>(percents.size()), c.told);
    for (int k = 0; k < c.told; ++k) {
      const int read = std::min(10 * (k + 1), c.blocks);
      EXPECT_NEAR(percents[static_cast<size_t>(k)],
                  100.0f * static_cast<float>(read * block.size()) / static_cast<float>(text.size()), 1e-3);
    }
  }
}

TEST_F(GerberReaderTest, ImagePolaritySetsTheLayersPolarity) {
  // A negative image makes the layer negative; a later positive file, or one that states it,
  // makes it positive again; a file that states nothing leaves it.
  ASSERT_EQ(LoadText(kHead + "%IPNEG*%X0Y0D03*M02*"), 0);
  EXPECT_FALSE(layer->PosPolarity());
  ASSERT_EQ(LoadText(kHead + "X0Y0D03*M02*"), 0);
  EXPECT_FALSE(layer->PosPolarity());
  ASSERT_EQ(LoadText(kHead + "%IPPOS*%X0Y0D03*M02*"), 0);
  EXPECT_TRUE(layer->PosPolarity());
}

// The format statement comes without its "*": its last character is left unread.
TEST_F(GerberReaderTest, AFormatStatementsLastCharacterIsLeftUnread) {
  Gerber g(layer.get(), &B());
  g.SetAbsoluteData(false);
  ASSERT_EQ(g.Load(Write("a.gbr", "%FSLA*%X0Y0D02*M02*")), 0);
  EXPECT_FALSE(g.AbsoluteData());
  EXPECT_EQ(g.Format().PackingStyle(), qviPackingStyle::qvPSSuppressLeadingZeros);
  Gerber full(layer.get(), &B());
  full.SetAbsoluteData(false);
  ASSERT_EQ(full.Load(Write("b.gbr", "%FSLAX24Y24*%X0Y0D02*M02*")), 0);
  EXPECT_TRUE(full.AbsoluteData());
  EXPECT_EQ(full.Format().FormatString(), "24");
}

TEST_F(GerberReaderTest, UnitCodesAndFormatStatements) {
  // G71 in a data block switches to millimetres, G70 back to inches.
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%ADD10C,0.01*%D10*G71*X254000Y0D03*G70*X10000Y0D03*M02*"), 0);
  EXPECT_EQ(PadPoints(), (std::set<std::pair<float, float>>{{1.0f, 0}}));
  EXPECT_EQ(layer->PadCount(), 2);
  EXPECT_EQ(gerber->Format().Units(), qviUnits::qvInches);
  // Trailing zeros kept, 3.3 digits, millimetres.
  Fresh();
  ASSERT_EQ(LoadText("%FSTAX33Y33*%%MOMM*%%ADD10C,0.254*%D10*X000254Y-000254D03*M02*"), 0);
  ASSERT_EQ(layer->PadCount(), 1);
  EXPECT_NEAR(layer->PadX(1), 0.01, 1e-7);
  EXPECT_NEAR(layer->PadY(1), -0.01, 1e-7);
  EXPECT_NEAR(P1(layer->Pads()[1].ShapeCode).D1, 0.01, 1e-7);
}

TEST_F(GerberReaderTest, StandardTemplatesBecomeShapes) {
  ASSERT_EQ(
      LoadText("%FSLAX24Y24*%%MOIN*%%ADD10C,0.01X0.004*%%ADD11R,0.06X0.02*%%ADD12O,0.08X0.04*%"
               "%ADD13P,0.05X5X0*%%ADD14VB_RECTANGLE,0.06X0.02X90*%%ADD15VB_RECTANGLE,0.06X0.02X45*%"
               "%ADD16P,0.05X2*%"
               "D10*X0Y0D03*D11*X0Y0D03*D12*X0Y0D03*D13*X0Y0D03*D14*X0Y0D03*D15*X0Y0D03*D16*X0Y0D03*M02*"),
      0);
  const auto& a = gerber->pfApertures();
  struct Case {
    int32_t d, kind;
    float w, h, rotation;
  };
  const Case cases[] = {{10, primkind::kCircle, 0.01f, 0.01f, 0},
                        {11, primkind::kCentredRectangle, 0.06f, 0.02f, 0},
                        {12, primkind::kOval, 0.08f, 0.04f, 0},
                        {14, primkind::kCentredRectangle, 0.02f, 0.06f, 0},
                        {15, primkind::kCentredRectangle, 0.06f, 0.02f, 0.785398f},
                        {16, primkind::kCircle, 0.05f, 0.05f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    const Primitive1Entry& e = P1(a.at(c.d).ShapeCode);
    EXPECT_EQ(e.Kind, c.kind);
    EXPECT_FLOAT_EQ(e.D1, c.w);
    EXPECT_FLOAT_EQ(e.D2, c.h);
    EXPECT_NEAR(e.D3, c.rotation, 1e-6);
  }
  // A polygon of 5 vertices is that polygon, its first corner on the X axis.
  const int32_t poly = a.at(13).ShapeCode;
  ASSERT_GE(poly, shapecode::kPolyDefs);
  const PolyDefEntry& p = B().pfShapeTables().PolyDefs.at(static_cast<size_t>(poly - shapecode::kPolyDefs));
  ASSERT_EQ(p.Elements.size(), 6u);
  EXPECT_NEAR(p.Elements[0].EndX, 0.025, 1e-7);
  EXPECT_NEAR(p.Elements[0].EndY, 0.0, 1e-7);
  EXPECT_EQ(layer->PadCount(), 7);
}

const char* kRoundedMacro =
    "%FSLAX24Y24*%%MOIN*%"
    "%AMRR*0 a rounded rectangle*$4=$3+$3*"
    "21,1,$1,$2-$4,0,0,0*21,1,$1-$4,$2,0,0,0*"
    "1,1,$4,$1/2-$3,$2/2-$3*1,1,$4,-$1/2+$3,$2/2-$3*1,1,$4,-$1/2+$3,-$2/2+$3*1,1,$4,$1/2-$3,-$2/2+$3*%"
    "%ADD20RR,0.1X0.06X0.01*%D20*X0Y0D03*M02*";

TEST_F(GerberReaderTest, RoundedRectangleMacroIsOneShapeWhenAsked) {
  ASSERT_EQ(LoadText(kRoundedMacro, true), 0);
  const int32_t code = gerber->pfApertures().at(20).ShapeCode;
  ASSERT_GE(code, shapecode::kPrimitives2);
  ASSERT_LT(code, shapecode::kPrimitives3);
  const Primitive2Entry& e =
      B().pfShapeTables().Primitives2.at(static_cast<size_t>(code - shapecode::kPrimitives2));
  EXPECT_EQ(e.Kind, primkind::kRoundedRectangle);
  EXPECT_FLOAT_EQ(e.D1, 0.1f);
  EXPECT_FLOAT_EQ(e.D2, 0.06f);
  EXPECT_FLOAT_EQ(e.D3, 0.01f);
  EXPECT_EQ(B().pfShapeTables().Primitives1.size(), 1u);  // the parts left no shapes behind

  Fresh();
  ASSERT_EQ(LoadText(kRoundedMacro, false), 0);
  const int32_t complex = gerber->pfApertures().at(20).ShapeCode;
  ASSERT_GE(complex, shapecode::kComplexPrimitives);
  const auto& c =
      B().pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(complex - shapecode::kComplexPrimitives));
  ASSERT_EQ(c.Parts.size(), 7u);  // slot 0 and six parts
  EXPECT_NEAR(c.Parts[3].X, 0.04, 1e-7);
  EXPECT_NEAR(c.Parts[3].Y, 0.02, 1e-7);
  EXPECT_EQ(layer->Pads()[1].ShapeCode, complex);
}

// A rounded rectangle worked out through a variable ("$4=$3+$3") is the rounded rectangle it
// draws, as the same macro saved with its sizes worked out reads back: a board read, saved and
// read again has the pad of the same kind, and both saves define the same apertures.
TEST_F(GerberReaderTest, ARoundedRectangleMacroReadsBackAsTheSameShape) {
  const auto kindAfterSave = [&](const std::string& from, const std::string& to, std::string& saved) {
    Fresh();
    Gerber g(layer.get(), owned.get());
    EXPECT_EQ(g.Load(from), 0);
    EXPECT_TRUE(g.Save(to));
    saved = Contents(to);
    EXPECT_EQ(layer->PadCount(), 1);
    const int32_t code = layer->PadCount() == 1 ? layer->Pads()[1].ShapeCode : 0;
    if (code >= shapecode::kPrimitives2 && code < shapecode::kPrimitives3)
      return B().pfShapeTables().Primitives2.at(static_cast<size_t>(code - shapecode::kPrimitives2)).Kind;
    return code >= shapecode::kComplexPrimitives ? int32_t(-1) : int32_t(0);
  };
  std::string first, second;
  const std::string firstPath = (dir / "first.gbr").string();
  EXPECT_EQ(kindAfterSave(Write("rr.gbr", kRoundedMacro), firstPath, first), primkind::kRoundedRectangle);
  EXPECT_EQ(kindAfterSave(firstPath, (dir / "second.gbr").string(), second), primkind::kRoundedRectangle);
  EXPECT_NE(first.find("ADD10ROUNDED"), std::string::npos);
  // The files differ only in the date of their identification record.
  EXPECT_EQ(second.substr(second.find("%FS")), first.substr(first.find("%FS")));
}

// The rounded rectangle's library primitive is the rounded rectangle itself, under the aperture's
// own name; a macro with any other primitive, one that draws nothing included, stays a macro.
TEST_F(GerberReaderTest, ARoundedRectangleApertureIsOneLibraryPrimitive) {
  Product product;
  auto board = product.CircuitBoards().Add("B");
  auto l = board->Layers()->Add("L", qviLayerTypes::qvLTTrace, "Top");
  l->psSetLayerID(7);
  Gerber g(l.get(), board.get());
  ASSERT_EQ(g.Load(Write("rr.gbr", kRoundedMacro)), 0);
  const auto p = product.Primitives().Item("7:20");
  ASSERT_TRUE(p);
  p->psResetPrimitiveCodes();
  const int32_t code = p->pfAddPrimitiveToBoard(*board, 0, 0);
  ASSERT_GE(code, shapecode::kPrimitives2);
  ASSERT_LT(code, shapecode::kPrimitives3);
  const Primitive2Entry& e = board->pfShapeTables().Primitives2.at(static_cast<size_t>(code - shapecode::kPrimitives2));
  EXPECT_EQ(e.Kind, primkind::kRoundedRectangle);
  EXPECT_NEAR(e.D1, 0.1f, 1e-6f);
  EXPECT_NEAR(e.D2, 0.06f, 1e-6f);
  EXPECT_NEAR(e.D3, 0.01f, 1e-6f);

  // A name defined twice makes both; the aperture is the complex primitive made, whichever came first.
  for (const bool complexFirst : {true, false}) {
    SCOPED_TRACE(complexFirst);
    std::string twice = kRoundedMacro;
    const size_t at = complexFirst ? twice.find("%AMRR") : twice.find("%ADD20");
    twice.insert(at, "%AMRR*21,1,0.1,0.05,0,0,0*%");
    ASSERT_EQ(LoadText(twice, true), 0);
    const int32_t code = gerber->pfApertures().at(20).ShapeCode;
    ASSERT_GE(code, shapecode::kComplexPrimitives);
    EXPECT_EQ(B().pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(code - shapecode::kComplexPrimitives)).Parts.size(),
              2u);
  }

  std::string withLine = kRoundedMacro;
  withLine.insert(withLine.find("21,1,$1,"), "2,1,0,0,0,0,0,0*");
  ASSERT_EQ(LoadText(withLine, true), 0);
  EXPECT_GE(gerber->pfApertures().at(20).ShapeCode, shapecode::kComplexPrimitives);
}

// A circle of no positive diameter and a vector line of no positive width make no part; four
// corner circles on a cross of lower-left rectangles (code 22) are no rounded rectangle but a
// macro of six parts.
TEST_F(GerberReaderTest, MacroPartsOfNoSizeAndCornerRectanglesOfACross) {
  const auto parts = [&](int32_t d) {
    const int32_t code = gerber->pfApertures().at(d).ShapeCode;
    EXPECT_GE(code, shapecode::kComplexPrimitives);
    const auto& c = B().pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(code - shapecode::kComplexPrimitives));
    return c.Parts.size() - 1;  // slot 0 unused
  };
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOIN*%%AMN*1,1,-0.05,0,0*20,1,-0.02,0,0,0.1,0,0*21,1,0.1,0.05,0,0,0*%"
                     "%AMX*22,1,0.1,0.04,-0.05,-0.02,0*22,1,0.08,0.06,-0.04,-0.03,0*"
                     "1,1,0.02,0.04,0.02*1,1,0.02,-0.04,0.02*1,1,0.02,-0.04,-0.02*1,1,0.02,0.04,-0.02*%"
                     "%ADD10N*%%ADD11X*%D10*X0Y0D03*D11*X0Y0D03*M02*",
                     true),
            0);
  ASSERT_EQ(parts(10), 1u);
  const int32_t code = gerber->pfApertures().at(10).ShapeCode;
  const auto& c = B().pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(code - shapecode::kComplexPrimitives));
  EXPECT_EQ(P1(c.Parts[1].ShapeCode).Kind, primkind::kCentredRectangle);
  EXPECT_EQ(parts(11), 6u);

  // A corner rectangle runs from its corner by its signed width and height: a negative size lies
  // on the other side of the corner.
  struct Corner {
    const char* size;
    double x, y;
  };
  for (const Corner& k : {Corner{"-0.02,0.01", -0.01, 0.005}, Corner{"0.02,-0.01", 0.01, -0.005},
                          Corner{"-0.02,-0.01", -0.01, -0.005}, Corner{"0.02,0.01", 0.01, 0.005}}) {
    SCOPED_TRACE(k.size);
    Fresh();
    ASSERT_EQ(LoadText(std::string("%FSLAX24Y24*%%MOIN*%%AMLL*22,1,") + k.size + ",0,0,0*%%ADD10LL*%D10*X0Y0D03*M02*"),
              0);
    ASSERT_EQ(parts(10), 1u);
    const int32_t ll = gerber->pfApertures().at(10).ShapeCode;
    const ComplexPart& part =
        B().pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(ll - shapecode::kComplexPrimitives)).Parts[1];
    EXPECT_NEAR(part.X, k.x, 1e-7);
    EXPECT_NEAR(part.Y, k.y, 1e-7);
    EXPECT_FLOAT_EQ(P1(part.ShapeCode).D1, 0.02f);
    EXPECT_FLOAT_EQ(P1(part.ShapeCode).D2, 0.01f);
  }
}

// A macro name may start with "_", as RS-274X allows: the aperture finds its macro and flashes.
TEST_F(GerberReaderTest, AMacroNameMayStartWithAnUnderscore) {
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOIN*%%AM_RR*1,1,0.05,0,0*%%ADD11_RR*%D11*X0Y0D03*M02*"), 0);
  EXPECT_TRUE(gerber->pfApertures().at(11).Macro);
  EXPECT_EQ(layer->PadCount(), 1);
  EXPECT_TRUE(gerber->pfLoadMessages().empty());
}

// A moire's rings are its stated count, cut to the rings its outer diameter holds (ring and gap
// 0.1 in a diameter of 1 hold 3; the count drawn counts the outer circle).
TEST_F(GerberReaderTest, AMoireHasTheRingsItsDiameterHolds) {
  for (const auto& [rings, stored] : {std::pair{2, 2}, std::pair{5, 3}}) {
    SCOPED_TRACE(rings);
    Fresh();
    ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOIN*%%AMM*6,0,0,1,0.1,0.1," + std::to_string(rings) +
                       ",0.01,1.2,0*%%ADD10M*%D10*X0Y0D03*M02*"),
              0);
    const int32_t code = gerber->pfApertures().at(10).ShapeCode;
    const auto& c = B().pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(code - shapecode::kComplexPrimitives));
    ASSERT_EQ(c.Parts.size(), 2u);
    const auto& m = B().pfShapeTables().Primitives3.at(static_cast<size_t>(c.Parts[1].ShapeCode - shapecode::kPrimitives3));
    EXPECT_EQ(m.I1, stored);
  }
}

// Macro sizes are worked out in the file's units and only then taken to inches, so a product or
// quotient of a millimetre file is the size it states.
TEST_F(GerberReaderTest, MacroExpressionsAreWorkedInTheFilesUnits) {
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOMM*%%AMB*21,1,$1x2,$2/2,0,0,0*%%ADD10B,1X1*%D10*X0Y0D03*M02*"), 0);
  const auto& t = B().pfShapeTables();
  const auto& c =
      t.ComplexPrimitives.at(static_cast<size_t>(gerber->pfApertures().at(10).ShapeCode - shapecode::kComplexPrimitives));
  ASSERT_EQ(c.Parts.size(), 2u);
  EXPECT_NEAR(P1(c.Parts[1].ShapeCode).D1, 2.0 / 25.4, 1e-7);
  EXPECT_NEAR(P1(c.Parts[1].ShapeCode).D2, 0.5 / 25.4, 1e-7);
}

// An outline's vertex count is the file's number: its points are the ones the statement holds,
// at most the count's; its rotation is the last item, or the item after the points of a statement
// short of them.
TEST_F(GerberReaderTest, AnOutlineHasThePointsItsStatementHolds) {
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOIN*%%AMOUT*4,1,2000000000,0,0,0.1,0,0.1,0.1,0,0,90*%"
                     "%ADD10OUT*%D10*X0Y0D03*M02*"),
            0);
  const auto& t = B().pfShapeTables();
  const auto& c =
      t.ComplexPrimitives.at(static_cast<size_t>(gerber->pfApertures().at(10).ShapeCode - shapecode::kComplexPrimitives));
  ASSERT_EQ(c.Parts.size(), 2u);
  const auto& poly = t.PolyDefs.at(static_cast<size_t>(c.Parts[1].ShapeCode - shapecode::kPolyDefs));
  ASSERT_EQ(poly.Elements.size(), 4u);  // three corners (the closing point dropped) and the end
  EXPECT_NEAR(poly.Elements[1].EndX, 0.0, 1e-6);  // (0.1, 0) turned a quarter
  EXPECT_NEAR(poly.Elements[1].EndY, 0.1, 1e-6);
  // Three vertices stated, and more items than their four points and a rotation: the last is the
  // rotation.
  Fresh();
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOIN*%%AMOUT*4,1,3,0,0,0.1,0,0.1,0.1,0,0.1,0,90*%"
                     "%ADD10OUT*%D10*X0Y0D03*M02*"),
            0);
  const auto& t2 = B().pfShapeTables();
  const auto& c2 = t2.ComplexPrimitives.at(
      static_cast<size_t>(gerber->pfApertures().at(10).ShapeCode - shapecode::kComplexPrimitives));
  ASSERT_EQ(c2.Parts.size(), 2u);
  const auto& square = t2.PolyDefs.at(static_cast<size_t>(c2.Parts[1].ShapeCode - shapecode::kPolyDefs));
  ASSERT_EQ(square.Elements.size(), 5u);  // four corners and the end
  EXPECT_NEAR(square.Elements[1].EndX, 0.0, 1e-6);  // (0.1, 0) turned a quarter
  EXPECT_NEAR(square.Elements[1].EndY, 0.1, 1e-6);
}

TEST_F(GerberReaderTest, MacroPrimitivesTurnAboutTheApertureOrigin) {
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOIN*%"
                     "%AMROT*21,1,0.2,0.1,0.5,0,90*1,0,0.05,0.5,0,90*20,1,0.02,0,0,0.1,0,90*"
                     "7,0,0,0.1,0.08,0.01,0*5,1,8,0,0,0.08,0*%"
                     "%ADD10ROT*%D10*X0Y0D03*M02*"),
            0);
  const auto& t = B().pfShapeTables();
  const auto& c = t.ComplexPrimitives.at(
      static_cast<size_t>(gerber->pfApertures().at(10).ShapeCode - shapecode::kComplexPrimitives));
  ASSERT_EQ(c.Parts.size(), 6u);
  // The rectangle: centre (0.5, 0) turned to (0, 0.5), its shape turned a quarter.
  EXPECT_NEAR(c.Parts[1].X, 0.0, 1e-7);
  EXPECT_NEAR(c.Parts[1].Y, 0.5, 1e-7);
  EXPECT_NEAR(P1(c.Parts[1].ShapeCode).D3, 1.5707963, 1e-6);
  // The clear circle goes with it.
  EXPECT_TRUE(c.Parts[2].Clear);
  EXPECT_NEAR(c.Parts[2].Y, 0.5, 1e-7);
  EXPECT_FALSE(c.Parts[1].Clear);
  // The vector line from (0, 0) to (0.1, 0) turned: a polygon along the Y axis.
  const PolyDefEntry& line = t.PolyDefs.at(static_cast<size_t>(c.Parts[3].ShapeCode - shapecode::kPolyDefs));
  float maxY = -1, maxX = -1;
  for (const auto& el : line.Elements) {
    maxY = std::max(maxY, el.EndY);
    maxX = std::max(maxX, el.EndX);
  }
  EXPECT_NEAR(maxY, 0.1, 1e-6);
  EXPECT_NEAR(maxX, 0.01, 1e-6);
  const Primitive2Entry& thermal =
      t.Primitives2.at(static_cast<size_t>(c.Parts[4].ShapeCode - shapecode::kPrimitives2));
  EXPECT_EQ(thermal.Kind, primkind::kThermal);
  EXPECT_FLOAT_EQ(thermal.D2, 0.08f);
  EXPECT_EQ(t.PolyDefs.at(static_cast<size_t>(c.Parts[5].ShapeCode - shapecode::kPolyDefs)).Elements.size(),
            9u);
}

// A vector line's corners: the start turned -90 degrees, the start turned +90, the end +90, the end
// -90; a line of no length is a bar of no area.
TEST_F(GerberReaderTest, VectorLineCornersGoRoundFromTheStartsRightSide) {
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOIN*%%AMVLINE*20,1,0.02,0,0,0.1,0,0*%%AMZLINE*20,1,0.02,0.05,0,0.05,0,0*%"
                     "%ADD10VLINE*%%ADD11ZLINE*%D10*X0Y0D03*D11*X0Y0D03*M02*"),
            0);
  const auto& t = B().pfShapeTables();
  auto corners = [&](int32_t d) {
    const auto& c = t.ComplexPrimitives.at(
        static_cast<size_t>(gerber->pfApertures().at(d).ShapeCode - shapecode::kComplexPrimitives));
    int32_t code = 0;
    for (const auto& part : c.Parts)
      if (part.ShapeCode >= shapecode::kPolyDefs && part.ShapeCode < shapecode::kComplexPrimitives) code = part.ShapeCode;
    EXPECT_NE(code, 0);
    const PolyDefEntry& line = t.PolyDefs.at(static_cast<size_t>(code - shapecode::kPolyDefs));
    std::vector<std::pair<float, float>> points;
    for (const auto& el : line.Elements) points.emplace_back(el.EndX, el.EndY);
    return points;
  };
  const auto v = corners(10);
  ASSERT_GE(v.size(), 4u);
  const std::pair<float, float> want[] = {{0.0f, -0.01f}, {0.0f, 0.01f}, {0.1f, 0.01f}, {0.1f, -0.01f}};
  // The element list may start with the first corner or close back to it: find it and go round.
  size_t first = 0;
  while (first < v.size() && !(std::fabs(v[first].first) < 1e-6 && std::fabs(v[first].second + 0.01f) < 1e-6)) ++first;
  ASSERT_LT(first, v.size());
  for (size_t k = 0; k < 4; ++k) {
    const auto& p = v[(first + k) % v.size()];
    EXPECT_NEAR(p.first, want[k].first, 1e-6) << k;
    EXPECT_NEAR(p.second, want[k].second, 1e-6) << k;
  }
  for (const auto& p : corners(11)) EXPECT_NEAR(p.first, 0.05f, 1e-6);  // no width along X: no area
}

// Macro statements short of items are left out of the shape, unless the host keeps them: then
// they draw with the missing items 0 (the short circle at the origin).
// A macro opened without a name can never be named by an aperture: the next "AM" takes its entry
// (with none of its statements) instead of adding one.
TEST_F(GerberReaderTest, ANamelessMacroEntryIsTakenByTheNextMacro) {
  ASSERT_EQ(LoadText(kHead + "%AM*1,1,0.05,0,0*%%AMBOX*21,1,0.1,0.05,0,0,0*%%AM*%%AMDOT*1,1,0.02,0,0*%"
                             "%ADD10BOX*%%ADD11DOT*%D10*X0Y0D03*D11*X100Y0D03*M02*"),
            0);
  ASSERT_EQ(gerber->Macros().size(), 2u);
  EXPECT_EQ(gerber->Macros()[0].Name, "BOX");
  EXPECT_EQ(gerber->Macros()[1].Name, "DOT");
  for (const auto& m : gerber->Macros()) {
    ASSERT_EQ(m.Primitives.size(), 1u) << m.Name;
    EXPECT_EQ(m.Primitives[0].Code, m.Name == "BOX" ? 21 : 1);
  }
  EXPECT_EQ(layer->PadCount(), 2);
}

TEST_F(GerberReaderTest, ShortMacroStatementsDrawOnlyForAHostThatKeepsThem) {
  const std::string path =
      Write("short.gbr", "%FSLAX24Y24*%%MOIN*%%AMTWO*1,1,0.05,0,0*1,1,0.02*%%ADD10TWO*%D10*X0Y0D03*M02*");
  std::vector<ComplexPart> parts[2];
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    gerber = std::make_unique<Gerber>(layer.get(), owned.get());
    Gerber::ParseHooks hooks;
    hooks.KeepShortMacroStatements = keep;
    gerber->SetParseHooks(hooks);
    ASSERT_EQ(gerber->Load(path), 0);
    ASSERT_EQ(gerber->Macros().size(), 1u);
    ASSERT_EQ(gerber->Macros()[0].Primitives.size(), keep ? 2u : 1u);
    EXPECT_EQ(gerber->Macros()[0].Primitives.back().Short, keep);
    const auto& t = B().pfShapeTables();
    parts[keep] =
        t.ComplexPrimitives
            .at(static_cast<size_t>(gerber->pfApertures().at(10).ShapeCode - shapecode::kComplexPrimitives))
            .Parts;
  }
  ASSERT_FALSE(parts[0].empty());
  ASSERT_EQ(parts[1].size(), parts[0].size() + 1);
  const ComplexPart& added = parts[1].back();
  EXPECT_EQ(added.X, 0.0f);
  EXPECT_EQ(added.Y, 0.0f);
  const auto& circles = B().pfShapeTables().Primitives1;
  ASSERT_GE(added.ShapeCode, shapecode::kPrimitives1);
  ASSERT_LT(added.ShapeCode - shapecode::kPrimitives1, static_cast<int32_t>(circles.size()));
  EXPECT_FLOAT_EQ(circles[static_cast<size_t>(added.ShapeCode - shapecode::kPrimitives1)].D1, 0.02f);
}

TEST_F(GerberReaderTest, DamagedInputIsReportedAndNeverSizesAnything) {
  struct Case {
    const char* name;
    std::string text;
    int32_t pads;
    bool messages;
  };
  std::mt19937 random(7);
  std::string binary;
  for (int i = 0; i < 200000; ++i) binary.push_back(static_cast<char>(random() & 0xFF));
  const Case cases[] = {
      {"overlong block", kHead + std::string(40000, '1') + "*X1000Y0D03*M02*", 1, true},
      {"cut file", kHead + "X1000Y0D03*X2000Y0D0", 1, true},
      {"binary bytes", kHead + binary, -1, true},
      {"huge D code", "%FSLAX24Y24*%%ADD2000000000C,1*%D2000000000*X0Y0D03*M02*", 1, false},
      {"huge outline and moire",
       "%FSLAX24Y24*%%AMBIG*4,1,1000000000,0,0,1,0,1,1,0,0,0*6,0,0,1,0.1,0.1,1000000000,0.01,1.2,0*%"
       "%ADD10BIG*%D10*X0Y0D03*M02*",
       1, false},
      {"huge variable", "%FSLAX24Y24*%%AMV*$9999=1*$99999999=2*1,1,$9999,0,0*%%ADD10V*%D10*X0Y0D03*M02*", 1,
       true},
      {"bad numbers", kHead + "X1.2.3Y0D03*G1X*%ADD11C,abc*%D11*X0Y0D03*M02*", 2, true},
      {"unknown macro", kHead + "%ADD11NOPE,1*%D11*X0Y0D03*M02*", 0, true},
      {"absurd aperture", "%FSLAX24Y24*%%MOIN*%%ADD10C,1E25*%D10*X0Y0D03*M02*", -1, true},
      {"aperture beyond a float", "%FSLAX24Y24*%%MOIN*%%ADD10R,1E40X0.01*%D10*X0Y0D03*M02*", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    EXPECT_EQ(LoadText(c.text), 0);
    if (c.pads >= 0) {
      EXPECT_EQ(layer->PadCount(), c.pads);
    }
    EXPECT_EQ(!gerber->pfLoadMessages().empty(), c.messages);
    EXPECT_LE(gerber->pfLoadMessages().size(), 100u);
    EXPECT_LT(B().pfShapeTables().PolyDefs.size() + B().pfShapeTables().Primitives3.size(), 10u);
  }
}

// A modifier or macro length beyond a single reads as 0 inches, as a modifier that is no number:
// the host is never handed an infinity, and no shape of infinite size is made.
TEST_F(GerberReaderTest, NumbersBeyondASingleAreZeroInches) {
  std::vector<float> inches;
  auto load = [&](const std::string& text) {
    gerber = std::make_unique<Gerber>(layer.get(), owned.get());
    Gerber::ParseHooks hooks;
    hooks.Aperture = [&](const rs274x::ApertureStatement&, const std::vector<float>& given, bool) { inches = given; };
    gerber->SetParseHooks(hooks);
    return gerber->Load(Write("in.gbr", text));
  };
  ASSERT_EQ(load("%FSLAX24Y24*%%MOIN*%%ADD10P,0.1X5X1E39*%D10*X0Y0D03*M02*"), 0);
  ASSERT_EQ(inches.size(), 3u);
  EXPECT_FLOAT_EQ(inches[0], 0.1f);
  EXPECT_EQ(inches[2], 0.0f);
  Fresh();
  ASSERT_EQ(load("%FSLAX24Y24*%%MOIN*%%AMBIG*1,1,1E39,0,0*1,1,0.05,0,0*%%ADD11BIG*%D11*X0Y0D03*M02*"), 0);
  for (const Primitive1Entry& p : B().pfShapeTables().Primitives1) {
    EXPECT_TRUE(std::isfinite(p.D1) && std::isfinite(p.D2));
  }
}

// Every aperture definition is named "<layer ID>:<D code>" in the product's primitives: the same
// file read into two layers names its apertures once for each layer; a board outside a product
// names nothing; a host may give its own product and layer number.
TEST_F(GerberReaderTest, AperturesAreNamedPrimitivesOfTheProduct) {
  Product product;
  auto board = product.CircuitBoards().Add("B");
  const std::string path = Write("two.gbr", "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%%ADD11R,0.06X0.02*%"
                                            "D10*X0Y0D03*D11*X100Y0D03*M02*");
  for (const int16_t id : {3, 4}) {
    auto l = board->Layers()->Add("L" + std::to_string(id), qviLayerTypes::qvLTTrace, "Top");
    l->psSetLayerID(id);
    Gerber g(l.get(), board.get());
    ASSERT_EQ(g.Load(path), 0);
  }
  for (const char* name : {"3:10", "3:11", "4:10", "4:11", "Fill"})
    EXPECT_TRUE(product.Primitives().Item(name)) << name;
  EXPECT_EQ(product.Primitives().Count(), 5);
  // Read again into layer 3: its names are replaced, not doubled.
  Gerber again(board->Layers()->Item(1).get(), board.get());
  ASSERT_EQ(again.Load(path), 0);
  EXPECT_EQ(product.Primitives().Count(), 5);
  // The host's numbering.
  Product other;
  Gerber hosted(layer.get(), &B());
  hosted.SetAperturePrimitives(&other, 7);
  ASSERT_EQ(hosted.Load(path), 0);
  EXPECT_TRUE(other.Primitives().Item("7:10"));
  // A macro aperture is the board's complex primitive and names no library primitive; one the
  // number named before goes.
  auto macroLayer = board->Layers()->Item(1);
  Gerber macro(macroLayer.get(), board.get());
  ASSERT_EQ(macro.Load(Write("macro.gbr", "%FSLAX24Y24*%%MOIN*%%AMBOX*21,1,0.1,0.05,0,0,0*%%ADD10BOX*%"
                                          "D10*X0Y0D03*M02*")),
            0);
  EXPECT_GE(macro.pfApertures().at(10).ShapeCode, shapecode::kComplexPrimitives);
  const int32_t id = macroLayer->ID();
  EXPECT_FALSE(product.Primitives().pfPrimitiveExists(std::to_string(id) + ":10"));
  EXPECT_TRUE(product.Primitives().pfPrimitiveExists(std::to_string(7 - id) + ":10"));
  // No product: shapes only.
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOIN*%%ADD12C,0.01*%D12*X0Y0D03*M02*"), 0);
  EXPECT_EQ(layer->PadCount(), 3);
}

// A D code defined again draws at its new size from there on.
TEST_F(GerberReaderTest, AnApertureDefinedAgainTakesItsNewSize) {
  Product product;
  auto board = product.CircuitBoards().Add("B");
  auto l = board->Layers()->Add("L", qviLayerTypes::qvLTTrace, "Top");
  Gerber g(l.get(), board.get());
  ASSERT_EQ(g.Load(Write("again.gbr", "%FSLAX24Y24*%%MOIN*%%ADD10C,0.01*%D10*X0Y0D03*"
                                      "%ADD10C,0.02*%D10*X1000Y0D03*M02*")),
            0);
  ASSERT_EQ(l->PadCount(), 2);
  const ShapeTables& t = board->pfShapeTables();
  const float sizes[] = {0.01f, 0.02f};
  for (int32_t i = 1; i <= 2; ++i) {
    const int32_t code = l->Pads()[static_cast<size_t>(i)].ShapeCode;
    ASSERT_GE(code, shapecode::kPrimitives1);
    ASSERT_LT(code, shapecode::kPrimitives2);
    EXPECT_FLOAT_EQ(t.Primitives1.at(static_cast<size_t>(code - shapecode::kPrimitives1)).D1, sizes[i - 1]);
  }
}

// A polygon aperture's library primitive: six vertices a hexagon, eight an octagon (turned or
// not), any other count its circle.
TEST_F(GerberReaderTest, PolygonAperturesNameHexagonsAndOctagons) {
  Product product;
  auto board = product.CircuitBoards().Add("B");
  auto l = board->Layers()->Add("L", qviLayerTypes::qvLTTrace, "Top");
  l->psSetLayerID(2);
  Gerber g(l.get(), board.get());
  ASSERT_EQ(g.Load(Write("poly.gbr", "%FSLAX24Y24*%%MOMM*%%ADD10P,1.27X6*%%ADD11P,1.27X8X22.5*%"
                                     "%ADD12P,1.27X5*%%ADD13P,1.27X4*%D10*X0Y0D03*M02*")),
            0);
  const struct {
    const char* name;
    int32_t kind;
  } cases[] = {{"2:10", primkind::kHexagon}, {"2:11", primkind::kOctagon},
               {"2:12", primkind::kCircle}, {"2:13", primkind::kCircle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = product.Primitives().Item(c.name);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pfGetKind(), c.kind);
  }
}

TEST_F(GerberReaderTest, MissingFileLeavesTheLayer) {
  Gerber g(layer.get(), &B());
  EXPECT_EQ(g.Load((dir / "none.gbr").string()), platform::err::kFileNotFound);
  EXPECT_EQ(layer->PadCount(), 0);
  EXPECT_FALSE(g.ScanFile((dir / "none.gbr").string()));
}

// RunParse parses the file last named; a failed parse asks whether to keep what it read, naming
// the text of the error number, and No takes it off again.
TEST_F(GerberReaderTest, RunParseAsksWhetherToKeepAFailedLayer) {
  auto messages = platform::UseScriptedMessages();
  // More copies than one parse may make: the overflow error.
  const std::string path = Write("bad.gbr", kHead + "X0Y0D03*%SRX1001Y1000*%X1000Y0D03*M02*");
  Gerber g(layer.get(), &B());
  EXPECT_TRUE(g.ScanFile(path));
  EXPECT_EQ(g.FilePath(), path);
  int16_t error = 0;
  messages->QueueAnswer(platform::MsgBoxResult::No);
  EXPECT_FALSE(g.RunParse(error));
  EXPECT_EQ(error, platform::err::kOverflow);
  EXPECT_EQ(messages->Last().title, "Load Gerber Layer");
  EXPECT_EQ(messages->Last().text, "Error parsing layer " + path + "!  Overflow. Do you want to save the layer?");
  // The raised description stays for the load's error list.
  EXPECT_NE(g.pfRunErrorDescription().find("Step and repeat"), std::string::npos);
  const std::string missing = (dir / "none.gbr").string();
  EXPECT_FALSE(g.ScanFile(missing));
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_FALSE(g.RunParse(error));
  EXPECT_EQ(error, platform::err::kFileNotFound);
  EXPECT_EQ(messages->Last().text,
            "Error parsing layer " + missing + "!  File not found. Do you want to save the layer?");
  ASSERT_TRUE(g.ScanFile(path));
  EXPECT_EQ(layer->PadCount(), 0);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  EXPECT_FALSE(g.RunParse(error));
  EXPECT_EQ(layer->PadCount(), 1);
  // As after a failed Load, the layer is kept as read, not finished off.
  EXPECT_FALSE(layer->pfPadSearchIndexValid());
  EXPECT_EQ(g.LineCount(), 13);  // the blocks read up to the step and repeat
  // A parse that succeeds asks nothing.
  messages->ClearShown();
  Write("bad.gbr", kHead + "X0Y0D03*%SRX9Y9I1J1*%X1000Y0D03*M02*");
  EXPECT_FALSE(g.RunParse(error));
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(messages->Shown().empty());
  // Only parsed, as LoadSave does: neither trimmed nor indexed, where Load finishes the layer off.
  Fresh();
  Gerber good(layer.get(), &B());
  ASSERT_TRUE(good.ScanFile(Write("good.gbr", kHead + "X0Y0D03*X1000Y0D03*X2000Y0D01*M02*")));
  EXPECT_FALSE(good.RunParse(error));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(layer->PadCount(), 2);
  EXPECT_FALSE(layer->pfPadSearchIndexValid());
  EXPECT_GT(layer->Lines().size(), static_cast<size_t>(layer->NextRecordIndex()) + 1);
  Fresh();
  Gerber loaded(layer.get(), &B());
  EXPECT_EQ(loaded.Load(good.FilePath()), 0);
  EXPECT_TRUE(layer->pfPadSearchIndexValid());
  EXPECT_LE(layer->Lines().size(), static_cast<size_t>(layer->NextRecordIndex()) + 1);
}

// The members that take single statements: a macro fed line by line and instantiated by name (as
// an "AD" statement would be: its named primitive and the host's hook), and the current aperture
// with the layer's ID.
TEST_F(GerberReaderTest, MacrosFedLineByLine) {
  Gerber g(layer.get(), &B());
  Product product;
  g.SetAperturePrimitives(&product, 7);
  std::vector<std::pair<int32_t, bool>> hooked;
  Gerber::ParseHooks hooks;
  hooks.Aperture = [&](const rs274x::ApertureStatement& a, const std::vector<float>&, bool macro) {
    hooked.emplace_back(a.DCode, macro);
  };
  g.SetParseHooks(hooks);
  g.ProcessAM("%AMBOX*", 1);
  g.ProcessAM("21,1,$1,$2,0,0,0*", 2);
  g.ProcessAM("1,1,$1,0,0*%", 3);
  g.ProcessAM("1,1,5,0,0*", 4);  // after the definition closed: ignored
  EXPECT_EQ(g.AddMacro("NONE", 20, "1X2"), 0);
  const int32_t shape = g.AddMacro("BOX", 20, "0.1X0.05");
  ASSERT_GE(shape, shapecode::kComplexPrimitives);
  const auto& complex =
      B().pfShapeTables().ComplexPrimitives.at(static_cast<size_t>(shape - shapecode::kComplexPrimitives));
  ASSERT_EQ(complex.Parts.size(), 3u);  // slot 0 unused
  EXPECT_FLOAT_EQ(P1(complex.Parts[1].ShapeCode).D1, 0.1f);
  EXPECT_FLOAT_EQ(P1(complex.Parts[1].ShapeCode).D2, 0.05f);
  EXPECT_FLOAT_EQ(P1(complex.Parts[2].ShapeCode).D1, 0.1f);
  EXPECT_EQ(g.pfApertures().at(20).ShapeCode, shape);
  EXPECT_TRUE(g.pfApertures().at(20).Macro);
  EXPECT_EQ(hooked, (std::vector<std::pair<int32_t, bool>>{{20, true}}));
  EXPECT_TRUE(product.Primitives().pfPrimitiveExists("7:20"));
  EXPECT_FALSE(product.Primitives().pfPrimitiveExists("7:21"));
  int32_t d = -1, lid = -1;
  ASSERT_EQ(LoadText(kHead + "X0Y0D03*M02*"), 0);
  EXPECT_EQ(gerber->AddAperature(d, lid), 0);
  EXPECT_EQ(d, 10);
  EXPECT_EQ(lid, layer->ID());
}

TEST_F(GerberReaderTest, ScanProposesFormatUnitsAndExtents) {
  Gerber g(layer.get(), &B());
  EXPECT_TRUE(g.ScanFile(Write("a.gbr", "%FSLAX24Y24*%%MOMM*%X10000Y-5000D02*X2000Y3000D01*M02*")));
  EXPECT_EQ(g.Format().PackingStyle(), qviPackingStyle::qvPSSuppressLeadingZeros);
  EXPECT_EQ(g.Format().FormatString(), "24");
  EXPECT_EQ(g.Format().Units(), qviUnits::qvMilliMeters);
  // An empty block in parameter mode states nothing: a closing "%" or a block cut off by the end.
  for (const char* text : {"X0Y0D02*\n%\n", "X0Y0D02*\n%FSLAX"}) {
    Gerber empty(layer.get(), &B());
    EXPECT_FALSE(empty.ScanFile(Write("e.gbr", text))) << text;
  }
  // Only a unit statement sets units: a layer name holding the word does not.
  Gerber named(layer.get(), &B());
  EXPECT_TRUE(named.ScanFile(Write("n.gbr", "%FSLAX24Y24*%%LNMOMMY*%X1Y1D02*M02*")));
  EXPECT_EQ(named.Format().Units(), qviUnits::qvInches);
  EXPECT_NEAR(g.Metric(qviMetric::qvMEMax, qviAxes::qvXAxis), 1.0 * 0.03937007874015748, 1e-7);
  EXPECT_NEAR(g.Metric(qviMetric::qvMEMin, qviAxes::qvYAxis), -0.5 * 0.03937007874015748, 1e-7);
  EXPECT_EQ(g.Metric(qviMetric::qvMEArea, qviAxes::qvXAxis), 0.0f);

  Gerber fresh(layer.get(), &B());
  EXPECT_TRUE(fresh.ScanFile(Write("b.gbr", "%FSAX33Y33*%X1Y1D02*")));
  EXPECT_EQ(fresh.Format().PackingStyle(), qviPackingStyle::qvPSSuppressTrailingZeros);
  EXPECT_EQ(fresh.Format().FormatString(), "33");
  // The statement's letters count only in upper case: lower-case ones are skipped characters.
  for (const bool upper : {true, false}) {
    Gerber g(layer.get(), &B());
    EXPECT_TRUE(g.ScanFile(Write("fs.gbr", upper ? "%FSLAX24Y24*%X1Y1D02*" : "%fslax24y24*%X1Y1D02*")));
    EXPECT_EQ(g.Format().PackingStyle(),
              upper ? qviPackingStyle::qvPSSuppressLeadingZeros : Gerber(nullptr, nullptr).Format().PackingStyle());
    EXPECT_EQ(g.AbsoluteData(), upper);
    EXPECT_EQ(g.Format().FormatString() == "24", upper);
    Fresh();
    EXPECT_EQ(LoadText(upper ? "%FSLAX24Y24*%M02*" : "%fslax24y24*%M02*"), 0);
    EXPECT_EQ(gerber->AbsoluteData(), upper);
  }
  Gerber g71(layer.get(), &B());
  EXPECT_TRUE(g71.ScanFile(Write("c.gbr", "G71*X1Y1D02*")));
  EXPECT_EQ(g71.Format().Units(), qviUnits::qvMilliMeters);
  // The G code stays current: the data word after the inch statement is read under G71 again.
  Gerber held(layer.get(), &B());
  EXPECT_TRUE(held.ScanFile(Write("e.gbr", "G71*%MOIN*%X1Y1D02*")));
  EXPECT_EQ(held.Format().Units(), qviUnits::qvMilliMeters);
  Gerber reset(layer.get(), &B());
  EXPECT_TRUE(reset.ScanFile(Write("f.gbr", "G71*G04 x*G74*%MOIN*%X1Y1D02*")));
  EXPECT_EQ(reset.Format().Units(), qviUnits::qvInches);
  Gerber plain(layer.get(), &B());
  EXPECT_FALSE(plain.ScanFile(Write("d.gbr", "X1Y1D02*X2Y2D01*")));
  // A "$" with no field open skips the rest of its block; after a field it ends the word.
  struct Dollar {
    const char* text;
    bool stated;
    float maxX;
  };
  for (const Dollar& d : {Dollar{"%FSLAX24Y24*%X0Y0D02*$X90000Y0D02*", true, 0.0f},
                          Dollar{"%FSLAX24Y24*%X0Y0D02*X0$X90000Y0D02*", true, 9.0f},
                          Dollar{"$G71*", false, 0.0f}}) {
    SCOPED_TRACE(d.text);
    Gerber s(layer.get(), &B());
    EXPECT_EQ(s.ScanFile(Write("s.gbr", d.text)), d.stated);
    EXPECT_EQ(s.Format().Units(), qviUnits::qvInches);
    EXPECT_NEAR(s.Metric(qviMetric::qvMEMax, qviAxes::qvXAxis), d.maxX, 1e-6);
  }
  EXPECT_EQ(Gerber(nullptr, nullptr).Metric(qviMetric::qvMEMin, qviAxes::qvXAxis), 0.0f);
}

// A modifier that is not wholly a number is 0, told in a load message: the circle "0.03abc" has
// no size and the rectangle turned by "90abc" keeps its sides.
TEST_F(GerberReaderTest, AModifierThatIsNoNumberIsZero) {
  ASSERT_EQ(LoadText("%FSLAX24Y24*%%MOIN*%%ADD12C,0.03abc*%%ADD14VB_RECTANGLE,0.06X0.03X90abc*%"
                     "D12*X0Y0D03*D14*X1000Y0D03*M02*"),
            0);
  ASSERT_EQ(layer->PadCount(), 2);
  EXPECT_EQ(P1(layer->Pads()[1].ShapeCode).D1, 0.0f);
  EXPECT_FLOAT_EQ(P1(layer->Pads()[2].ShapeCode).D1, 0.06f);
  EXPECT_FLOAT_EQ(P1(layer->Pads()[2].ShapeCode).D2, 0.03f);
  ASSERT_EQ(gerber->pfLoadMessages().size(), 2u);
  EXPECT_NE(gerber->pfLoadMessages()[0].find("modifier 0.03abc read as 0"), std::string::npos);
  EXPECT_NE(gerber->pfLoadMessages()[1].find("modifier 90abc read as 0"), std::string::npos);
}

// A D field that is not a whole number is 0, told in a load message: operation 0 writes nothing
// and moves the current point, where the draw after it starts.
TEST_F(GerberReaderTest, ADFieldThatIsNoWholeNumberIsZero) {
  ASSERT_EQ(LoadText(kHead + "X0Y0D03*X1000Y0D3a*X2000Y0D01*M02*"), 0);
  test::ExpectRecords(Records(), {{kS, 0, 0}, {3, 0, 0}, {2, 0.1f, 0}, {1, 0.2f, 0}});
  EXPECT_EQ(layer->PadCount(), 1);
  ASSERT_EQ(gerber->pfLoadMessages().size(), 1u);
  EXPECT_NE(gerber->pfLoadMessages()[0].find("D code 3a read as 0"), std::string::npos);
}

// A stream that gives its text and then fails to read, as a file on a lost drive does.
struct ReadThenFail {
  std::string text;
  size_t at = 0;
  bool fail = true;
  static ssize_t Read(void* cookie, char* buffer, size_t size) {
    auto* s = static_cast<ReadThenFail*>(cookie);
    if (s->at >= s->text.size()) {
      if (!s->fail) return 0;
      errno = EIO;
      return -1;
    }
    const size_t n = std::min(size, s->text.size() - s->at);
    std::memcpy(buffer, s->text.data() + s->at, n);
    s->at += n;
    return static_cast<ssize_t>(n);
  }
  std::FILE* Open() {
    cookie_io_functions_t io{};
    io.read = &ReadThenFail::Read;
    return fopencookie(this, "r", io);
  }
};

// A read that fails after the format statement is a failed scan, not a stated format; the same
// blocks ending cleanly are one.
TEST_F(GerberReaderTest, AScanWhoseReadFailsIsNoScan) {
  for (const bool fail : {true, false}) {
    SCOPED_TRACE(fail);
    ReadThenFail source{"%FSLAX24Y24*%", 0, fail};
    rs274x::FileBlockReader reader(source.Open(), "lost.gbr", source.text.size());
    Gerber g(layer.get(), &B());
    EXPECT_EQ(g.ScanBlocks(reader), !fail);
  }
}

// The apertures' library primitives are sized in inches whatever units the product's GenCAM
// input was in, and keep their sizes when the next layer is read; the parse defines "Fill",
// keeping one of the product's own.
TEST_F(GerberReaderTest, TheProductsLibraryAfterLoads) {
  Product product;
  auto board = product.CircuitBoards().Add("B");
  product.psSetGCUnits(qviUnits::qvMilliMeters, 1.0f);
  // The first size of a library primitive's shape, copied fresh as the translation engine does.
  auto size = [&](const char* name) {
    const auto p = product.Primitives().Item(name);
    EXPECT_TRUE(p) << name;
    if (!p) return -1.0f;
    p->psResetPrimitiveCodes();
    const int32_t code = p->pfAddPrimitiveToBoard(*board, 0, 0);
    const ShapeTables& t = board->pfShapeTables();
    if (code >= shapecode::kPrimitives1 && code < shapecode::kPrimitives2)
      return t.Primitives1.at(static_cast<size_t>(code - shapecode::kPrimitives1)).D1;
    if (code >= shapecode::kPrimitives3 && code < shapecode::kPrimitives3 + 40000)
      return t.Primitives3.at(static_cast<size_t>(code - shapecode::kPrimitives3)).D1;
    ADD_FAILURE() << name << " has shape code " << code;
    return -1.0f;
  };
  std::vector<std::unique_ptr<Gerber>> readers;
  auto load = [&](int16_t id, const char* diameter) {
    auto l = board->Layers()->Add("L" + std::to_string(id), qviLayerTypes::qvLTTrace, "Top");
    l->psSetLayerID(id);
    readers.push_back(std::make_unique<Gerber>(l.get(), board.get()));
    return readers.back()->Load(Write("in" + std::to_string(id) + ".gbr", std::string("%FSLAX24Y24*%%MOIN*%%ADD10C,") +
                                                                        diameter + "*%D10*X0Y0D03*M02*"));
  };
  ASSERT_EQ(load(3, "0.01"), 0);
  ASSERT_EQ(load(4, "0.02"), 0);
  EXPECT_NEAR(size("3:10"), 0.01f, 1e-6f);
  EXPECT_NEAR(size("4:10"), 0.02f, 1e-6f);
  EXPECT_NEAR(size("Fill"), 0.01f, 1e-6f);
  product.Primitives().PaintDesc("Fill", "FILL", "", ".05");
  ASSERT_EQ(load(5, "0.03"), 0);
  EXPECT_NEAR(size("Fill"), 0.05f, 1e-6f);
  EXPECT_NEAR(size("3:10"), 0.01f, 1e-6f);
}

TEST_F(GerberReaderTest, LayerPropertiesSetTheLayer) {
  Gerber g(layer.get(), &B());
  g.SetLayerType("Gerber Solder Mask");
  EXPECT_EQ(layer->LayerType(), qviLayerTypes::qvLTSolderMask);
  g.SetLayerSort("bottom side");
  EXPECT_EQ(layer->Surface(), qviSides::qvBottom);
  g.SetLayerPolarity("Negative");
  EXPECT_FALSE(layer->PosPolarity());
  g.SetLayerPolarity("positive");
  EXPECT_TRUE(layer->PosPolarity());
  EXPECT_EQ(Gerber::MacroValue("$3", {"1", "2"}), "");
  EXPECT_EQ(Gerber::MacroValue("$2", {"1", "2"}), "2");
  EXPECT_EQ(Gerber::MacroValue("0.5", {}), "0.5");
  // The number is the digits after the "$": what follows them does not count.
  EXPECT_EQ(Gerber::MacroValue("$1X2", {"a", "b"}), "a");
  EXPECT_EQ(Gerber::MacroValue("$2abc", {"a", "b"}), "b");
  EXPECT_EQ(Gerber::MacroValue("$0", {"a"}), "");
  EXPECT_EQ(Gerber::MacroValue("$", {"a"}), "");
  EXPECT_EQ(Gerber::MacroValue("$99999999999999999999", {"a"}), "");
  g.AddQuorvexLayer(B(), "Artwork");
  ASSERT_NE(g.pfLayer(), layer.get());
  EXPECT_EQ(g.pfLayer()->Name(), "Artwork");
  EXPECT_EQ(g.pfLayer()->LayerType(), qviLayerTypes::qvLTOther);
}

// A layer added to a board by an object bound to none takes that board's shapes: its flashes land.
TEST_F(GerberReaderTest, ALayerAddedByAnUnboundObjectGetsItsPads) {
  Gerber g(nullptr, nullptr);
  g.AddQuorvexLayer(B(), "A");
  ASSERT_NE(g.pfLayer(), nullptr);
  EXPECT_EQ(g.pfLayer()->DataSource(), qviDataSource::qvDSGerber);
  ASSERT_EQ(g.Load(Write("a.gbr", kHead + "X1000Y0D03*M02*")), 0);
  EXPECT_EQ(g.pfLayer()->PadCount(), 1);
  EXPECT_NE(g.pfLayer()->Pads()[1].ShapeCode, 0);
  // An earlier binding's board stays.
  CircuitBoard other;
  g.AddQuorvexLayer(other, "B");
  const size_t otherShapes = other.pfShapeTables().Primitives1.size();
  const size_t shapes = B().pfShapeTables().Primitives1.size();
  ASSERT_EQ(g.Load(Write("b.gbr", kHead + "X1000Y0D03*M02*")), 0);
  EXPECT_EQ(g.pfLayer()->PadCount(), 1);
  EXPECT_EQ(other.pfShapeTables().Primitives1.size(), otherShapes);
  EXPECT_EQ(B().pfShapeTables().Primitives1.size(), shapes + 1);
}

}  // namespace
}  // namespace qsb
