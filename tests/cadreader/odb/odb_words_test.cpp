// The ODB++ reader's small routines as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadreader/odb/odb_reader.h"
#include "cadreader/odb/odb_words.h"

namespace qdr::odb {
namespace {

TEST(OdbWords, Splitter) {
  struct Case {
    const char* line;
    bool apostrophes;
    std::vector<std::string> fields;
  };
  // Runs of blanks count as one separator, and an empty pair of quotes still yields a field.
  // Apostrophes group words only when the flag is set. In the last case a quote inside a word
  // keeps the following blank: the opening quote stays in the field and the closing one is
  // dropped.
  const std::vector<Case> cases = {
      {"P 1 2  3", false, {"P", "1", "2", "3"}},
      {"a \"b c\" d", false, {"a", "b c", "d"}},
      {"\"\"", false, {""}},
      {"a \"b c", false, {"a", "b", "c"}},  // a lone quote is a blank
      {"a\tb c", false, {"a\tb", "c"}},     // a tab does not split
      {"PRP VALUE '10 K'", true, {"PRP", "VALUE", "10 K"}},
      {"PRP VALUE '10 K'", false, {"PRP", "VALUE", "'10", "K'"}},
      {"ab\"c d\" e", false, {"ab\"c d", "e"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields;
    EXPECT_EQ(pfGetSpaceDelimitedParams(c.line, fields, c.apostrophes), static_cast<int32_t>(c.fields.size()))
        << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
  std::vector<std::string> fields;
  EXPECT_EQ(pfGetSpaceDelimitedParams("   ", fields, false), 0);
  // A blank line returns 0 yet leaves 13 entries in the vector, so callers must use the returned
  // count and not the vector's size.
  EXPECT_EQ(fields.size(), 13u);
}

TEST(OdbWords, PositionAndPlaceTexts) {
  // A decimal comma becomes a point. An empty angle and a full turn of 360 are both left out of
  // the text.
  EXPECT_EQ(pfBuildPositionString("1,5", "2", ""), "(1.5,2)");
  EXPECT_EQ(pfBuildPositionString("1", "2", "360"), "(1,2)");
  EXPECT_EQ(pfBuildPositionString("1", "2", "12.34567"), "(1,2),12.3457");
  EXPECT_EQ(pfBuildPositionString("0.25", "0.1", "90"), "(0.25,0.1),90");
  // Here a full turn is written as 0 instead of being left out, which keeps the mirror word in
  // third place. With an empty mirror word no trailing comma is written.
  EXPECT_EQ(pfDRBuildPlaceString("1,5", "2", "360", "MirrorY"), "(1.5,2),0,MirrorY");
  EXPECT_EQ(pfDRBuildPlaceString("1", "2", "270", ""), "(1,2),270");
  EXPECT_EQ(pfDRBuildPlaceString("1.2", "0.8", "0", "MIRROR"), "(1.2,0.8),0,MIRROR");
}

TEST(OdbWords, OrientationCodesAndAngles) {
  // The angle falls by 90 per code and repeats after four, while codes from 4 up add the mirror.
  // Code 5 thus gives 270 with MirrorY.
  const char* rotations[] = {"0", "270", "180", "90", "0", "270", "180", "90"};
  for (int code = 0; code < 8; ++code) {
    // Both strings start as "x" to show that the routine overwrites them, including clearing the
    // mirror for codes 0 to 3.
    std::string rotation = "x", mirror = "x";
    psGetPadRotMirror(std::to_string(code), rotation, mirror);
    EXPECT_EQ(rotation, rotations[code]) << code;
    EXPECT_EQ(mirror, code >= 4 ? "MirrorY" : "") << code;
  }
  std::string rotation = "45", mirror;
  // A number outside the codes leaves the rotation as it was, but a text that is no number sets it
  // to 0.
  psGetPadRotMirror("12", rotation, mirror);
  EXPECT_EQ(rotation, "45");
  psGetPadRotMirror("x", rotation, mirror);
  EXPECT_EQ(rotation, "0");
  EXPECT_EQ(pfGetCCWRot(30), "330");
  // The result is 360 minus the angle, less a turn when that exceeds 360: -45 gives 405 and then
  // 45. A negative result is kept, so 400 gives -40.
  EXPECT_EQ(pfGetCCWRot(-45), "45");
  EXPECT_EQ(pfGetCCWRot(0), "0");
  EXPECT_EQ(pfGetCCWRot(400), "-40");
  // Exactly 0 stays 0, but a tiny angle gives 359.9996, which is rounded to 360 in the text.
  EXPECT_EQ(pfGetCCWRot(0.0004f), "360");
  // A fraction is accepted, while 40000 is refused; it lies above 32767, the largest signed 16-bit
  // value.
  EXPECT_TRUE(pfIsInt("1.5"));
  EXPECT_FALSE(pfIsInt("40000"));
  EXPECT_FALSE(pfIsInt(""));
}

TEST(OdbWords, UnitWordsAndLayerTypes) {
  // Factors convert to inches, and a missing unit word counts as inches.
  EXPECT_DOUBLE_EQ(UnitWordFactor("mm"), 1 / 25.4);
  EXPECT_DOUBLE_EQ(UnitWordFactor("UM"), 1 / 25400.0);
  EXPECT_DOUBLE_EQ(UnitWordFactor("MILS"), 0.001);
  EXPECT_DOUBLE_EQ(UnitWordFactor("INCH"), 1.0);
  EXPECT_DOUBLE_EQ(UnitWordFactor(""), 1.0);
  std::string word;
  EXPECT_TRUE(UnitsRecord({"UNITS=MM"}, word));
  EXPECT_EQ(word, "MM");
  EXPECT_TRUE(UnitsRecord({"U", "INCH"}, word));
  EXPECT_EQ(word, "INCH");
  EXPECT_FALSE(UnitsRecord({"UNIT", "MM"}, word));
  // A "U" record without its unit throws, whereas a different keyword just returns false.
  EXPECT_THROW(UnitsRecord({"U"}, word), RecordError);
  using qsb::qviLayerTypes;
  const std::vector<std::pair<const char*, qviLayerTypes>> types = {
      {"", qviLayerTypes::qvLTTrace},
      {"SIGNAL", qviLayerTypes::qvLTTrace},
      {"power_ground", qviLayerTypes::qvLTTrace},
      {"SILK_SCREEN", qviLayerTypes::qvLTSilkScreen},
      {"SOLDER_MASK", qviLayerTypes::qvLTSolderMask},
      {"SOLDER_PASTE", qviLayerTypes::qvLTPasteMask},
      {"COMPONENT", qviLayerTypes::qvLTCOMPONENT},
      {"DIELECTRIC", qviLayerTypes::qvLTGRAPHIC},
      {"DOCUMENT", qviLayerTypes::qvLTGRAPHIC},
  };
  for (const auto& [type, expected] : types) EXPECT_EQ(pfGetLayerType(type), expected) << type;
}

TEST(OdbWords, EngineeringValues) {
  // A multiplier letter may stand in for the decimal point: 2k2 is 2200 and 1R5 is 1.5. Capital M
  // means mega, the same as meg, and unit names do not change the value.
  const std::vector<std::pair<const char*, float>> cases = {
      {"10K", 10000.0f},   {"4.7k", 4700.0f}, {"2k2", 2200.0f},   {"4K7", 4700.0f},    {"1R5", 1.5f},
      {"100 Ohm", 100.0f}, {"1M", 1e6f},      {"4.7uF", 4.7e-6f}, {"10nF", 1e-8f},     {"10n", 1e-8f},
      {"22pF", 2.2e-11f},  {"5V", 5.0f},      {"", 0.0f},         {"10 Henry", 10.0f}, {"1meg", 1e6f},
  };
  // EXPECT_FLOAT_EQ allows a few units in the last place, so it suits 2.2e-11 as well as 1e6,
  // which one fixed tolerance would not.
  for (const auto& [text, value] : cases) EXPECT_FLOAT_EQ(pfConvEngFormatToSng(text), value) << text;
}

TEST(OdbWords, AttributesOfARecord) {
  // Attributes follow the first semicolon and refer to the table by number. In "0,2=5" the entry 2
  // is .smd with the value 5, and 0 is .pad_usage without a value.
  const NameTable table = {{0, ".pad_usage"}, {2, ".smd"}};
  EXPECT_TRUE(pfFindAttribute("P 1 2 3 P 0 0;0,2=5;ID=7", ".smd", table));
  EXPECT_FALSE(pfFindAttribute("P 1 2 3 P 0 0;0,2=5;ID=7", ".test_point", table));
  std::string value;
  EXPECT_TRUE(pfFindAttribute("P 1 2 3 P 0 0;0,2=5;ID=7", ".SMD", table, &value));
  EXPECT_EQ(value, "5");
  EXPECT_FALSE(pfFindAttribute("P 1 2 3 P 0 0", ".smd", table));
}

}  // namespace
}  // namespace qdr::odb
