// Numbers of a Gerber file at and beyond the float range: read as bad numbers or left out, never
// an infinity in the layer, and every save in fixed digits that read back to the same save.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/error.h"
#include "tests/boardlib/gerber/gerber_fixture.h"

namespace qsb {
namespace {

// A file head: 2.4 inches, leading zeros omitted, a 0.01 in circle selected.
const std::string kInchCircleHead = "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.01*%\nD10*\n";
// 3E+38 inches in the 2.4 format: 3 and 42 zeros.
const std::string kFar = "3" + std::string(42, '0');

class GerberNumberRange : public test::GerberFixture {
 protected:
  // Saves the layer through the Gerber object that read it (its number format), reads the save
  // into a new board and saves that: both texts, the second read's messages.
  struct RoundTrip {
    std::string first, second;
    std::vector<std::string> messages;
    int32_t pads = 0;
  };
  RoundTrip SaveReadSave() {
    RoundTrip out;
    const std::string path = (dir / "first.gbr").string();
    EXPECT_TRUE(gerber->Save(path));
    out.first = Contents(path);
    CircuitBoard back;
    auto copy = back.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
    Gerber reader(copy.get(), &back);
    EXPECT_EQ(reader.Load(path), 0);
    out.messages = reader.pfLoadMessages();
    out.pads = copy->PadCount();
    const std::string again = (dir / "second.gbr").string();
    EXPECT_TRUE(reader.Save(again));
    out.second = Contents(again);
    return out;
  }
};

// The smallest inputs past the float range: a coordinate with an exponent or of 44 digits is a bad
// number, a step whose last copy lies beyond is no step, a block it would carry beyond is kept
// once, an incremental point beyond is left out. Each load says so once, holds only finite pads,
// and saves a file that reads back without a note and saves the same text.
TEST_F(GerberNumberRange, NumbersBeyondASingleNeverReachTheLayerOrItsSave) {
  struct Case {
    const char* name;
    std::string body;
    const char* message;
    int32_t pads;
  };
  const Case cases[] = {
      {"exponent", "X1e45Y1000D03*", "coordinate not read: 1e45", 1},
      {"44 digits", "X" + std::string(44, '9') + "Y1000D03*", "coordinate not read: 999", 1},
      {"step product", "%SRX3Y1I2e38J0*%X0Y0D03*%SR*%", "step beyond the number range ignored", 1},
      {"step sum", "%SRX2Y1I1e38J0*%X" + kFar + "Y0D03*%SR*%", "beyond the number range; one copy kept", 1},
      {"incremental", "G91*X" + kFar + "Y0D03*X" + kFar + "Y0D03*",
       "operation beyond the number range left out", 1},
      {"finite far step", "%SRX2Y1I1e20J0*%X0Y0D03*%SR*%", nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ASSERT_EQ(LoadText(kInchCircleHead + c.body + "M02*\n"), 0);
    const auto& messages = gerber->pfLoadMessages();
    if (c.message) {
      EXPECT_EQ(messages.size(), 1u);
      EXPECT_TRUE(!messages.empty() && messages[0].find(c.message) != std::string::npos);
    } else {
      EXPECT_TRUE(messages.empty()) << messages.front();
    }
    EXPECT_EQ(layer->PadCount(), c.pads);
    for (int32_t i = 1; i <= layer->PadCount(); ++i)
      EXPECT_TRUE(std::isfinite(layer->PadX(i)) && std::isfinite(layer->PadY(i)));
    const RoundTrip trip = SaveReadSave();
    EXPECT_EQ(test::NonFixedGerberLine(trip.first), "");
    EXPECT_TRUE(trip.messages.empty()) << trip.messages.front();
    EXPECT_EQ(trip.pads, c.pads);
    EXPECT_EQ(trip.second, trip.first);
  }
}

// A host's arc whose centre (start plus offset) lies beyond the float range is left out with a
// load message; the arcs before and after it come through.
TEST_F(GerberNumberRange, AnArcWhoseCentreLiesBeyondIsLeftOut) {
  gerber = std::make_unique<Gerber>(layer.get(), owned.get());
  std::vector<Gerber::ParseObject> arcs;
  Gerber::ParseHooks hooks;
  hooks.Objects = [&](const Gerber::ParseObject& o) {
    if (o.What == Gerber::ParseObject::Kind::Arc) arcs.push_back(o);
  };
  gerber->SetParseHooks(std::move(hooks));
  ASSERT_EQ(gerber->Load(Write("arc.gbr", kInchCircleHead + "G75*X" + kFar + "Y0D02*G03X" + kFar +
                                              "Y2000I0J1000D01*G03X" + kFar + "Y4000I" + kFar +
                                              "J1000D01*G03X" + kFar + "Y6000I0J1000D01*M02*\n")),
            0);
  ASSERT_EQ(arcs.size(), 2u);
  for (const auto& a : arcs) EXPECT_TRUE(std::isfinite(a.CentreX) && std::isfinite(a.CentreY));
  ASSERT_EQ(gerber->pfLoadMessages().size(), 1u);
  EXPECT_NE(gerber->pfLoadMessages()[0].find("arc with a centre beyond the number range left out"),
            std::string::npos);
}

// A pad a float holds in inches may lie beyond it in the file's units (3E+38 in is 7.6E+39 mm):
// its every digit is written, and it reads back where it was.
TEST_F(GerberNumberRange, ACoordinateBeyondAFloatInTheFilesUnitsIsWrittenInFull) {
  ASSERT_EQ(LoadText(kInchCircleHead + "X" + kFar + "Y0D03*M02*\n"), 0);
  ASSERT_EQ(layer->PadCount(), 1);
  gerber->Format().SetUnits(qviUnits::qvMilliMeters);
  gerber->Format().SetFormatString("46");
  const RoundTrip trip = SaveReadSave();
  EXPECT_EQ(test::NonFixedGerberLine(trip.first), "");
  EXPECT_NE(trip.first.find("X762000"), std::string::npos) << trip.first;
  EXPECT_TRUE(trip.messages.empty()) << trip.messages.front();
  EXPECT_EQ(trip.second, trip.first);
  CircuitBoard back;
  auto copy = back.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  Gerber reader(copy.get(), &back);
  ASSERT_EQ(reader.Load((dir / "first.gbr").string()), 0);
  ASSERT_EQ(copy->PadCount(), 1);
  EXPECT_FLOAT_EQ(copy->PadX(1), layer->PadX(1));
}

// A coordinate that is no number has no text: the save fails and the file there stays.
TEST_F(GerberNumberRange, ANonFiniteCoordinateFailsTheSave) {
  ASSERT_EQ(LoadText(kInchCircleHead + "X0Y0D03*M02*\n"), 0);
  layer->pfAddPad(std::numeric_limits<float>::infinity(), 0, layer->Pads()[1].ShapeCode, 0, 0, -1, 0, "", "",
                  0, 0);
  const std::string path = Write("kept.gbr", "old contents");
  EXPECT_THROW(gerber->Save(path), platform::Error);
  EXPECT_EQ(Contents(path), "old contents");
}

// A macro aperture's complex primitive is named by its D code and the macro's name; the save
// writes such a name, which starts with a digit, under "U" and its D code, and read, save, read,
// save gives the same text twice.
TEST_F(GerberNumberRange, MacroAperturesAreNamedByDCodeAndMacro) {
  const std::string text =
      "%FSLAX24Y24*%\n%MOIN*%\n%AMBOX*1,1,$1,0,0*21,1,$1,$2,0,0,0*%\n"
      "%ADD10BOX,0.1X0.05*%\nD10*\nX0Y0D03*\nM02*\n";
  ASSERT_EQ(LoadText(text), 0);
  // The complex primitives' names (entry 0 is no shape).
  auto names = [](const CircuitBoard& board) {
    const auto& complex = board.pfShapeTables().ComplexPrimitives;
    std::vector<std::string> out;
    for (size_t i = 1; i < complex.size(); ++i) out.push_back(complex[i].Name);
    return out;
  };
  EXPECT_EQ(names(B()), std::vector<std::string>{"10BOX"});
  const RoundTrip trip = SaveReadSave();
  EXPECT_NE(trip.first.find("%AMU10*"), std::string::npos) << trip.first;
  EXPECT_NE(trip.first.find("%ADD10U10*%"), std::string::npos) << trip.first;
  EXPECT_EQ(trip.second, trip.first);
}

}  // namespace
}  // namespace qsb
