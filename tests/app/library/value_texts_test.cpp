// Values, units and tolerances as text and read back; values found in part texts; typed values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/base/eng_values.h"
#include "app/base/program_state.h"
#include "app/library/device_type_tables.h"
#include "app/library/value_entry.h"
#include "app/library/value_finder.h"
#include "app/library/value_texts.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using ValueTextsTest = LibraryTest;

// Takes the value type as a plain number so that the case tables can hold integers. The plus
// tolerance comes before the minus one here, the reverse of Device::ValueAdd.
qsb::CircuitValue MakeValue(float v, int type, float p = 0, float n = 0) {
  qsb::CircuitValue value;
  value.SetValue(v);
  value.SetValueType(static_cast<qsb::qviValueType>(type));
  value.SetpTol(p);
  value.SetnTol(n);
  return value;
}

TEST_F(ValueTextsTest, DisplayAndToleranceTexts) {
  // Switch-like types print a state instead of a number: a value up to 1000 is Close or On, and
  // 1000.5 is already Open or Off. Type 0 prints no unit. Fractions lose their leading zero, so 22
  // pF reads .022nF.
  struct Case {
    float value;
    int type;
    const char* text;
  } cases[] = {{4700, 1, "4.7KOhm"},    {4.7e-6f, 2, "4.7uF"},  {0.5f, 4, "500mV"},
               {12, 0, "12"},           {1000, 12, "Close"},    {1000.5f, 12, "Open"},
               {1000, 10, "On"},        {1000.5f, 10, "Off"},   {0.000001f, 2, "1000nF"},
               {2.2e-11f, 2, ".022nF"}, {4.7e-13f, 2, ".47pF"}, {-0.5f, 4, "-500mV"}};
  for (const auto& c : cases) {
    const auto v = MakeValue(c.value, c.type);
    EXPECT_EQ(gfGetValueDisplayText("", &v), c.text) << c.text;
  }
  const auto r = MakeValue(4700, 1);
  // With these flags the text ends at the prefix and the unit is left off.
  EXPECT_EQ(gfGetValueText(&r, false, true), "4.7K");
  // The two functions differ on null: this one returns a word, the display text an empty string.
  EXPECT_EQ(gfGetValueText(nullptr), "Undefined");
  EXPECT_EQ(gfGetValueDisplayText("", nullptr), "");

  // The name refers to the tolerances, which are both 0; the value itself is 1.
  const auto zero = MakeValue(1, 1);
  const auto split = MakeValue(1, 1, 5, 10);
  // A switch has no tolerance text, even when the value carries 5 and 10.
  EXPECT_EQ(gfGetToleranceText("SWITCH", &split), "");
  EXPECT_EQ(gfGetToleranceText("RES", &zero), "+/- 0%");
  EXPECT_EQ(gfGetToleranceText("RES", &split), "+5, -10%");
  // The BOM form leaves out a zero tolerance, where the text above still prints "+/- 0%", and it
  // is written without blanks.
  EXPECT_EQ(gfFormatBOMTolerance(0, 0), "");
  EXPECT_EQ(gfFormatBOMTolerance(5, 10), "+5,-10%");
  EXPECT_EQ(gfFormatBOMTolerance(5, 5), "+/-5%");
}

// The device values' own prefix bands: nano reaches down to 1e-12 and pico to 1e-15, unlike the
// shared engineering text that other outputs keep.
TEST_F(ValueTextsTest, EngineeringTextBands) {
  // The prefix is not raised after rounding: 999999.9 still falls in the K band and prints as
  // 1000K, not 1M. The columns part below micro: 2.2e-11 is .022n for device values but 22p in the
  // shared text. The lower end of a band belongs to the next smaller prefix, so 1e-12 prints as
  // 1p.
  struct Case {
    float value;
    const char* text;
    const char* shared;
  } cases[] = {{0, "0", "0"},
               {1e9f, "1G", "1G"},
               {999999.9f, "1000K", "1000K"},
               {1, "1", "1"},
               {0.001f, "1m", "1m"},
               {0.000001f, "1000n", "1000n"},
               {1e-9f, "1n", "1000p"},
               {2.2e-11f, ".022n", "22p"},
               {1e-12f, "1p", "1000f"},
               {4.7e-13f, ".47p", "470f"},
               {5e-16f, ".5f", ".5f"},
               {-2.2e-11f, "-.022n", "-22p"}};
  for (const auto& c : cases) {
    EXPECT_EQ(gfGetEngineeringText(c.value), c.text) << c.value;
    EXPECT_EQ(gfConvSngToEngFormat(c.value), c.shared) << c.value;
  }
  // Typed text is normalised with the device bands, otherwise this would read 22p.
  EXPECT_EQ(NormalizeValueText("0.000000000022"), ".022n");
}

TEST_F(ValueTextsTest, ToleranceParsingAndDefinitionTexts) {
  // PPM is turned into percent by dividing by 10000, so 50 PPM is 0.005. One number fills both
  // results, while "5," has an empty second field and gives 0 there. A word such as "ten" sets
  // both to 0, but a bare "%" or an empty text changes neither.
  struct Case {
    const char* text;
    float first, second;
  } cases[] = {{"5%", 5, 5},
               {"+5%, -10%", 5, 10},
               {"50 PPM", 0.005f, 0.005f},
               {"ten", 0, 0},
               {"10ppm", 0.001f, 0.001f},
               {"10PPM", 0.001f, 0.001f},
               {"%", 9, 9},
               {"", 9, 9},
               {"5,", 5, 0},
               {"+/-2.5%", 2.5f, 2.5f},
               {"3 PCT", 3, 3}};
  for (const auto& c : cases) {
    // Starting at 9 tells a result that was left alone from one that was set to 0.
    float first = 9, second = 9;
    gsParseToleranceText(c.text, first, second);
    EXPECT_FLOAT_EQ(first, c.first) << c.text;
    EXPECT_FLOAT_EQ(second, c.second) << c.text;
  }
  EXPECT_EQ(gfBuildValueDefText(1000, "Ohm", 5, 5), "1000,Ohm,5,5");
  EXPECT_EQ(gfBuildValueDefText(1000, "Ohm", 10, 5), "1000,Ohm,10,5");
  // Both tolerances are dropped when both are 0. If just the first is 0 it is still written,
  // because the second would otherwise move into its place.
  EXPECT_EQ(gfBuildValueDefText(1000, "Ohm", 0, 0), "1000,Ohm");
  EXPECT_EQ(gfBuildValueDefText(1000, "Ohm", 0, 10), "1000,Ohm,0,10");
  // The definition text reads back to the same tolerances.
  qsb::CircuitValue back;
  back.ValueDef(gfBuildValueDefText(1000, "Ohm", 0, 10));
  // The field after the unit is the minus tolerance and the last one the plus tolerance, so 0,10
  // reads back as nTol 0 and pTol 10.
  EXPECT_EQ(back.nTol(), 0.0f);
  EXPECT_EQ(back.pTol(), 10.0f);
}

TEST_F(ValueTextsTest, UnitAndTypeWordsAndNormalising) {
  // Unit words match without regard to case, but a prefixed unit such as mV or uF gives 0, so a
  // prefix has to be removed before asking.
  struct UnitCase {
    const char* text;
    int type;
  } units[] = {{"hz", 7},  {"Henry", 3}, {"Hertz", 7}, {"mV", 0},  {"Ohm", 1},
               {"Amp", 5}, {"uF", 0},    {"", 0},      {"Str", 13}};
  for (const auto& c : units) EXPECT_EQ(gfGetValueTypeFromUnit(c.text), c.type) << c.text;
  // The results agree with the value type numbers used with MakeValue: CPCK gives 2, which prints
  // as F, and SWITCH gives 12, which prints as Open or Close. XFMR and BRIDGE give 0.
  struct TypeCase {
    const char* text;
    int type;
  } types[] = {{"NJFET", 1}, {"LEDPCK", 4},  {"XFMR", 0}, {"BRIDGE", 0},
               {"CPCK", 2},  {"SWITCH", 12}, {"PNP", 11}};
  for (const auto& c : types) EXPECT_EQ(gfGetDeviceTypeFromText(c.text), c.type) << c.text;
  EXPECT_EQ(gfGetPackTypeForPins("RES", 2), "RES");
  EXPECT_EQ(gfGetPackTypeForPins("RES", 3), "RPCK");
  // The type is matched by exact case: "res" comes back unchanged even with 8 pins.
  EXPECT_EQ(gfGetPackTypeForPins("res", 8), "res");

  // The normalised text must not depend on the decimal sign setting, so the same table runs under
  // both.
  for (bool point : {true, false}) {
    Program().gPointDecimal = point;
    // Text without a digit becomes "**". A prefix letter between digits acts as the decimal point,
    // so 2u2 is 2.2u. A typed kilo prefix comes out as a small k, whereas a plain 4700 gets a
    // capital K. 0.0 is kept as typed.
    struct NormCase {
      const char* text;
      const char* out;
    } norms[] = {{"", "**"},      {"Ohm", "**"},    {"-5", "-5"},        {"5-", "5"},
                 {"2u2", "2.2u"}, {"4,7k", "4.7k"}, {"10 K Ohm", "10k"}, {"4700", "4.7K"},
                 {"0.1", "100m"}, {"0.0", "0.0"},   {"4K7", "4.7k"},     {"100nF", "100n"}};
    for (const auto& c : norms) EXPECT_EQ(NormalizeValueText(c.text), c.out) << c.text << " point " << point;
  }
  EXPECT_EQ(gfKeepDigitsAndPoint("+/- 5.5 %"), "5.5");
}

TEST_F(ValueTextsTest, PinRoleFinders) {
  using F = qsb::qviPinFunction;
  qsb::Device q;
  for (F f : {F::qvPFEmitter, F::qvPFBase, F::qvPFCollector})
    q.PinAdd("P" + std::to_string(q.PinCount() + 1), f);
  int32_t e = 0, b = 0, c = 0;
  EXPECT_TRUE(gfGetDeviceTransistorPins(&q, e, b, c));
  // The three pin numbers are packed into one figure, emitter first: 1, 2 and 3 give 123.
  EXPECT_EQ(e * 100 + b * 10 + c, 123);
  // A second collector makes the roles ambiguous, so the transistor lookup fails, while the search
  // for one function still returns the first match, pin 3.
  q.PinAdd("P4", F::qvPFCollector);
  EXPECT_FALSE(gfGetDeviceTransistorPins(&q, e, b, c));
  EXPECT_FALSE(gfGetDeviceTransistorPins(nullptr, e, b, c));
  EXPECT_EQ(gfFindPinByFunction(q, 10), 3);
  // Pin numbers start at 1, so 0 can stand for not found.
  EXPECT_EQ(gfFindPinByFunction(q, 4), 0);

  qsb::Device pack;
  for (F f : {F::qvPFAnode, F::qvPFCathode, F::qvPFAnode, F::qvPFCathode})
    pack.PinAdd("D" + std::to_string(pack.PinCount() + 1), f);
  // start is both input and output: each call goes on from where the last one stopped, so the same
  // variable must be passed again. The pairs are 1 and 2, then 3 and 4, and the failing third call
  // leaves start at 5, one past the last pin.
  int32_t start = 1, anode = 0, cathode = 0;
  EXPECT_TRUE(gfGetNextDiodePins(pack, start, anode, cathode));
  EXPECT_EQ(anode * 10 + cathode, 12);
  EXPECT_TRUE(gfGetNextDiodePins(pack, start, anode, cathode));
  EXPECT_EQ(anode * 10 + cathode, 34);
  EXPECT_FALSE(gfGetNextDiodePins(pack, start, anode, cathode));
  EXPECT_EQ(start, 5);

  auto circuit = std::make_shared<qsb::Circuit>();
  auto t1 = circuit->Element("T1", "NPN", "100,BETA");
  t1->PinDef("B", "Base");
  t1->PinDef("E", "Emitter");
  t1->PinDef("C", "Collector");
  EXPECT_TRUE(gfGetElementTransistorPins(*t1, e, b, c));
  // The element's pins were defined in the order B, E, C, so the emitter is pin 2, the base 1 and
  // the collector 3.
  EXPECT_EQ(e * 100 + b * 10 + c, 213);
  std::string n1, n2, n3;
  int32_t f1 = 0, f2 = 0, f3 = 0;
  circuit->Node("1", "EXT")->ConnectDef("T1", "B", "ELEMENT");
  circuit->Node("2", "EXT")->ConnectDef("T1", "E", "ELEMENT");
  // The collector has no node yet, and all three pins need an external one.
  EXPECT_FALSE(gfGetElementExtNodes3(*circuit, *t1, n1, n2, n3, f1, f2, f3));
  // An internal node does not count, so the lookup still fails with the collector on node 3.
  circuit->Node("3", "INT")->ConnectDef("T1", "C", "ELEMENT");
  EXPECT_FALSE(gfGetElementExtNodes3(*circuit, *t1, n1, n2, n3, f1, f2, f3));
  circuit->Node("4", "EXT")->ConnectDef("T1", "C", "ELEMENT");
  EXPECT_TRUE(gfGetElementExtNodes3(*circuit, *t1, n1, n2, n3, f1, f2, f3));
  // The collector is now on nodes 3 and 4, and the external one is taken. The names follow the
  // element's pin order B, E, C, so f3 below belongs to the collector.
  EXPECT_EQ(n1 + n2 + n3, "124");
  EXPECT_EQ(f3, 10);

  // A value other than the default is set first, to show that the initialiser overwrites it.
  DeviceLib().DefaultPackageHeight = 2;
  gsInitPackageHeightDefaults();
  EXPECT_EQ(DeviceLib().DefaultPackageHeight, 0.1f);
}

TEST_F(ValueTextsTest, ValuesFoundInText) {
  // The unit must follow the number directly, so "Ohm" is not found in 4.7KOhm. Two candidates, as
  // in "5W 2W", give no match. Case is ignored and the unit's own spelling is returned: 16MHz
  // searched for mHz comes out as 16mHz. Fractions are worked out for 1/8 but refused for 1/3.
  // Each # in a pattern stands for a digit, so R1A fails R##. The micro sign is read as one byte
  // or as UTF-8 and is written as u.
  struct Case {
    const char* text;
    const char* unit;
    int type;
    // A multiplier of 0 means that none is applied. Otherwise the number is scaled before it is
    // written: 4.7 times 1000 gives 4.7K. 10F is refused by itself but accepted with kValueMicro,
    // as 10uF.
    float multiplier;
    const char* out;  // nullptr: no match
  } cases[] = {{"4.7KOhm", "KOhm", 1, 0, "4.7K"},
               {"4.7KOhm", "Ohm", 1, 0, nullptr},
               {"0 Ohm", "Ohm", 1, 0, "0"},
               {"470", "Ohm", 1, 0, nullptr},
               {"22uF", "uF", 2, 0, "22uF"},
               {"1/8W", "W", 6, 0, ".125W"},
               {"1/3W", "W", 6, 0, nullptr},
               {"2W", "W", 6, 0, "2"},
               {"500mW", "mW", 6, 0, "500mW"},
               {"16MHz", "MHz", 7, 0, "16MHz"},
               {"16MHz", "mHz", 7, 0, "16mHz"},
               {"16khz", "KHz", 7, 0, "16KHz"},
               {"4.7 Ohm", "Ohm", 1, 1000, "4.7K"},
               {"0K", "K", 1, 0, nullptr},
               {"5W 2W", "W", 6, 0, nullptr},
               {"5W", "", 6, 0, nullptr},
               {"10F", "F", 2, 0, nullptr},
               {"10F", "F", 2, kValueMicro, "10uF"},
               {"6H", "H", 3, 0, nullptr},
               {"4H", "H", 3, 0, "4"},
               {"5", "", 10, 0, nullptr},
               {"5", "", 14, 0, nullptr},
               {"R12", "R##", 13, 0, "R12"},
               {"R1A", "R##", 13, 0, nullptr},
               {"10mA", "mA", 5, 0, "10mA"},
               {"3", "V", 4, 0, nullptr},
               {"4,7 Ohm", "Ohm", 1, 0, "4.7"},
               {"2 V", "V", 4, 0.001f, "0.002"},
               {"22\xB5"
                "F",
                "\xB5"
                "F",
                2, 0, "22uF"},
               {"22\xC2\xB5"
                "F",
                "\xC2\xB5"
                "F",
                2, 0, "22uF"},
               {"0\xB5"
                "F",
                "\xB5"
                "F",
                2, 0, nullptr}};
  for (const auto& c : cases) {
    std::string out = "none";
    const bool found = gfFindValueInText(c.text, c.unit, c.type, out, c.multiplier);
    EXPECT_EQ(found, c.out != nullptr) << c.text << " / " << c.unit;
    // The output text is compared just for a match; after a failure its content is not part of
    // what is tested.
    if (c.out) {
      EXPECT_EQ(out, c.out) << c.text << " / " << c.unit;
    }
  }
  std::string rating;
  EXPECT_TRUE(gfFindRatingInText("5 Watt", rating));
  EXPECT_EQ(rating, "5");
  // Ratings follow the same rules as the W cases above: whole watts lose their unit, while a
  // fraction keeps it.
  EXPECT_TRUE(gfFindRatingInText(" 1/8W ", rating));
  EXPECT_EQ(rating, ".125W");
  EXPECT_FALSE(gfFindRatingInText("  ", rating));

  std::string entry = "old";
  // An empty entry is valid and clears the stored text.
  EXPECT_TRUE(gfCheckValueEntry("", entry));
  EXPECT_EQ(entry, "");
  EXPECT_TRUE(gfCheckValueEntry("5%", entry));
  EXPECT_EQ(entry, "5");
  // The suffix is cut off without conversion: 50PPM becomes 50, not 0.005.
  EXPECT_TRUE(gfCheckValueEntry("50PPM", entry));
  EXPECT_EQ(entry, "50");
  EXPECT_FALSE(gfCheckValueEntry("abc", entry));
  // A refused entry leaves the last accepted text in place.
  EXPECT_EQ(entry, "50");
}

TEST_F(ValueTextsTest, GridCellsAndGridToleranceEntry) {
  const auto& defaults = DeviceLib().DeviceDefaults;
  auto v = MakeValue(1000, 1, 5, 10);
  // The first argument picks the way of display and the last one the column. Kind 1 shows
  // tolerances in percent. Kind 2 shows them as limits: 1000 plus 5 percent is 1050.00, and 1000
  // minus 10 percent is 900.00.
  EXPECT_EQ(gfGetValueGridText(1, &v, 0), "1KOhm");
  EXPECT_EQ(gfGetValueGridText(1, &v, 1), "5 %");
  EXPECT_EQ(gfGetValueGridText(2, &v, 1), "1050.00 Ohm");
  EXPECT_EQ(gfGetValueGridText(2, &v, 2), "900.00 Ohm");
  EXPECT_EQ(gfGetValueGridText(3, &v, 1), "");
  EXPECT_EQ(gfGetValueGridText(1, nullptr, 0), "");

  auto percent = MakeValue(1000, 1);
  // A single number sets both tolerances, even though just one of the two flags is true.
  EXPECT_TRUE(gfSetToleranceFromGridText("5", defaults[7], percent, true, false));
  EXPECT_EQ(percent.pTol(), 5.0f);
  EXPECT_EQ(percent.nTol(), 5.0f);
  EXPECT_TRUE(gfSetToleranceFromGridText("+5,-10", defaults[7], percent, false, true));
  EXPECT_EQ(percent.nTol(), 10.0f);
  EXPECT_FALSE(gfSetToleranceFromGridText("", defaults[7], percent, true, true));
  // An empty text is refused until the value allows zero. It is then accepted, but the stored
  // tolerances stay at 5 and 10.
  percent.SetAllowZeroValue(true);
  EXPECT_TRUE(gfSetToleranceFromGridText("", defaults[7], percent, true, true));
  EXPECT_EQ(percent.pTol(), 5.0f);

  auto absolute = MakeValue(100, 11);  // transistor entry: high and low limits
  // The limits below are read as absolute figures because of this display kind; with a percent
  // kind the expected numbers would not hold.
  ASSERT_EQ(defaults[9].DisplayKind, 2);
  // The typed high limit is stored as a percentage of the value: 150 against 100 is 50.
  EXPECT_TRUE(gfSetToleranceFromGridText("150", defaults[9], absolute, true, false));
  EXPECT_FLOAT_EQ(absolute.pTol(), 50.0f);
  // The low limit is the second field, 40, which lies 60 percent under 100. The comma separates
  // the fields here and is not a decimal sign.
  EXPECT_TRUE(gfSetToleranceFromGridText("1,40", defaults[9], absolute, false, true));
  EXPECT_FLOAT_EQ(absolute.nTol(), 60.0f);
}

TEST_F(ValueTextsTest, TypedValuesAndTolerances) {
  // For a jumper the letters o, f and n store 10000 and c stores 0; an unknown letter is refused.
  // A comma also serves as the decimal sign, so 2,5 is 2.5. 6H is accepted when typed, although
  // the text search above refuses it.
  struct Case {
    const char* type;
    int valueType;
    const char* text;
    bool ok;
    float value;
  } cases[] = {
      {"FUSE", 5, "10mA", true, 0.01f},  {"JUMPER", 10, "o", true, 10000},  {"JUMPER", 10, "c", true, 0},
      {"JUMPER", 10, "f", true, 10000},  {"JUMPER", 10, "n", true, 10000},  {"JUMPER", 10, "x", false, 7},
      {"SWITCH", 12, "2.5", true, 2.5f}, {"SWITCH", 12, "2,5", true, 2.5f}, {"RES", 2, "4.7K", true, 4700},
      {"CAP", 2, "10uF", true, 10e-6f},  {"IND", 3, "6H", true, 6}};
  for (const auto& c : cases) {
    // The value starts at 7, so the refused "x" can be seen to change nothing.
    auto v = MakeValue(7, c.valueType);
    EXPECT_EQ(gfSetValueFromText(c.type, &v, c.text), c.ok) << c.text;
    // The permitted error scales with the expected value, which means that an expected 0 must be
    // met exactly.
    EXPECT_NEAR(v.Value(), c.value, c.value * 1e-5) << c.text;
  }
  auto res = MakeValue(1, 2);
  gfSetValueFromText("RES", &res, "1K");
  // The device type decides the value type: the 2 given at the start is replaced by Ohm.
  EXPECT_EQ(res.ValueType(), qsb::qviValueType::qvVTOhm);
  EXPECT_FALSE(gfSetValueFromText("RES", nullptr, "1"));

  auto t = MakeValue(1, 1);
  EXPECT_TRUE(gfSetToleranceFromText("RES", &t, "5", true, true));
  EXPECT_EQ(t.pTol(), 5.0f);
  EXPECT_EQ(t.nTol(), 5.0f);
  EXPECT_TRUE(gfSetToleranceFromText("RES", &t, "5,10", true, true));
  EXPECT_EQ(t.nTol(), 10.0f);
  // A tolerance of 0 is refused and the earlier 5 and 10 stay.
  EXPECT_FALSE(gfSetToleranceFromText("RES", &t, "0", true, true));
  EXPECT_EQ(t.nTol(), 10.0f);
  // Switches have no tolerance to parse, so even unreadable text counts as success.
  EXPECT_TRUE(gfSetToleranceFromText("SWITCH", &t, "garbage", true, true));
}

TEST_F(ValueTextsTest, DefaultsIntoDevicesAndLookups) {
  qsb::Devices& devices = product->Devices();
  auto a = devices.Add("A", "A");
  a->SetDeviceType("RES");
  // A has a value without tolerances and B a minus tolerance without a value, so each has a
  // different gap for the defaults to fill.
  a->ValueAdd(4.7f, qsb::qviValueType::qvVTOhm, 0, 0);
  auto b = devices.Add("B", "B");
  b->SetDeviceType("RES");
  b->ValueAdd(0, qsb::qviValueType::qvVTOhm, 2, 0);
  auto c = devices.Add("C", "C");
  c->SetDeviceType("RES");  // a new device: its blank first value takes the defaults
  auto none = devices.Add("N", "N");
  none->SetDeviceType("RES");
  none->ValueCut(1);  // no value at all: skipped without a failure
  ASSERT_EQ(none->ValueCount(), 0);
  // A, B and C are counted, N is not. Defaults fill gaps and do not overwrite: A keeps 4.7 and
  // gains 1 percent, B gains 1000 and keeps its minus tolerance of 2.
  EXPECT_EQ(gfApplyDefaultsToType("RES", true, true, true), 3);
  EXPECT_EQ(a->MeasuredValue(1)->Value(), 4.7f);
  EXPECT_EQ(a->MeasuredValue(1)->pTol(), 1.0f);
  EXPECT_EQ(b->MeasuredValue(1)->Value(), 1000.0f);
  EXPECT_EQ(b->MeasuredValue(1)->nTol(), 2.0f);
  ASSERT_EQ(c->ValueCount(), 1);
  EXPECT_EQ(c->MeasuredValue(1)->Value(), 1000.0f);
  EXPECT_EQ(c->MeasuredValue(1)->pTol(), 1.0f);
  EXPECT_EQ(none->ValueCount(), 0);

  float p = 0, n = 0;
  EXPECT_TRUE(gfGetDefaultTolerances("NFET", p, n));
  EXPECT_EQ(p, 50.0f);
  EXPECT_EQ(n, 95.0f);
  EXPECT_FALSE(gfGetDefaultTolerances("CONN", p, n));

  auto z = devices.Add("Z", "Z");
  z->SetDeviceType("ZENER");
  z->ValueAdd(5.1f, qsb::qviValueType::qvVTVolt, 0, 0);
  gsApplyDefaultTolerances(devices);
  EXPECT_EQ(z->MeasuredValue(1)->pTol(), 5.0f);
  EXPECT_EQ(gfFindDeviceByValue(devices, "ZENER", 4, 5.1f, 5, 5), z);
  // Both tolerances must agree as well as type and value, so a 6 in place of a 5 finds nothing.
  EXPECT_EQ(gfFindDeviceByValue(devices, "ZENER", 4, 5.1f, 5, 6), nullptr);
  // A new device's blank first value (0, no type, no tolerances) is its first value like any other.
  auto blank = devices.Add("RB", "RB");
  blank->SetDeviceType("RES");
  ASSERT_EQ(blank->ValueCount(), 1);
  // RB is the match because A, B and C were filled with defaults above and N has no value at all.
  EXPECT_EQ(gfFindDeviceByValue(devices, "RES", 0, 0, 0, 0), blank);

  auto circuit = std::make_shared<qsb::Circuit>();
  auto element = circuit->Element("R1", "RES", "4700,Ohm");
  EXPECT_EQ(gfGetElementText(*element), "R1, 4.7KOhm, RES");

  auto sw = devices.Add("SW", "SW");
  sw->SetDeviceType("SWITCH");
  sw->ValueAdd(10000, qsb::qviValueType::qvVTOpenClose, 0, 0);
  // No answer is queued, and the present value's text comes back: 10000 is above 1000, hence Open.
  EXPECT_EQ(gfInputDeviceValue(*sw, ""), "Open");
  EXPECT_EQ(messages->Last().text, "Enter the new value (Open, Closed).");
  messages->QueueCancel();
  // A cancelled box gives an empty text, while the box itself had offered the present tolerance as
  // its default.
  EXPECT_EQ(gfInputDeviceTolerance(*z), "");
  EXPECT_EQ(messages->Last().text, "Enter the new tolerance (5%, +5,-10)");
  EXPECT_EQ(messages->Last().defaultText, "+/- 5%");

  auto part = board->Parts()->Add("C7");
  part->SetPartType("CAP");
  // These starting values are recognisable, so it shows which outputs the parser left alone.
  float value = 0, nTol = 3, pTol = 4;
  int32_t valueType = 9;
  gsParseValueText(*part, "10nF", "", value, valueType, nTol, pTol);
  EXPECT_NEAR(value, 1e-8, 1e-14);
  EXPECT_EQ(valueType, 2);
  // With no tolerance text both tolerances keep their 3 and 4, packed here as 34. The call passes
  // nTol before pTol, so swapping the two arguments would go unnoticed by the compiler.
  EXPECT_EQ(nTol * 10 + pTol, 34.0f);
  gsParseValueText(*part, "10nF", "+5,-10", value, valueType, nTol, pTol);
  EXPECT_EQ(pTol, 5.0f);
  EXPECT_EQ(nTol, 10.0f);

  messages->QueueText("2K");
  // The typed text is returned as entered, and the prompt's default is built from the device's
  // present value of 4.7 Ohm.
  EXPECT_EQ(gfInputDeviceValue(*a, ""), "2K");
  EXPECT_EQ(messages->Last().defaultText, "4.7Ohm");
  EXPECT_EQ(messages->Last().title, "Edit Value");
}

}  // namespace
}  // namespace qx::test
