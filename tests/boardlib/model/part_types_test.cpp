/*
 * Checks how part type names, pin words and value words are looked up, and when the tables behind
 * the lookups are filled. Three tests run tables of inputs through the free lookup functions and
 * print the failing input. The other two read the shared tables in State() around lookups, a
 * reset, a new System and a GenCAM load. Their steps depend on order, because a lookup can itself
 * fill a table.
 */
#include <gtest/gtest.h>

#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/part_types.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

class PartTypesTest : public test::LibraryTest {};

// The pin count matters as well as the letters: R12 with two pins is RES, R9 with one pin is
// OTHER, and R9 with zero or negative pins is GRAPHIC. An empty reference stays OTHER whatever the
// count. With one pin, TEST counts even inside the name (BTEST1), while TP must lead it: tp3 is a
// TESTPOINT, STP1 is not.
TEST_F(PartTypesTest, TypeFromReferenceDesignator) {
  struct Case {
    const char* reference;
    int32_t pins;
    const char* type;
  } cases[] = {
      {"R12", 2, "RES"},          {"CR3", 2, "DIODE"},     {"cr1", 2, "DIODE"},
      {"C7", 2, "CAP"},           {"RP1", 2, "RES"},       {"TP5", 2, "TESTPOINT"},
      {"X1", 2, "OTHER"},         {"DS1", 2, "DIODE"},     {"VR1", 2, "ZENER"},
      {"JW1", 2, "CONN"},         {"SW1", 2, "SWITCH"},    {"MP2", 2, "TESTPOINT"},
      {"L4", 2, "IND"},           {"U1", 14, "LOGIC"},     {"q3", 3, "NPN"},
      {"Y1", 2, "XTAL"},          {"P2", 40, "CONN"},      {"TESTPAD", 1, "TESTPOINT"},
      {"BTEST1", 1, "TESTPOINT"}, {"tp3", 1, "TESTPOINT"}, {"STP1", 1, "OTHER"},
      {"R9", 1, "OTHER"},         {"R9", 0, "GRAPHIC"},    {"R9", -3, "GRAPHIC"},
      {"", 0, "OTHER"},           {"", 1, "OTHER"},        {"", 5, "OTHER"},
  };
  // The pin count is in the message because R9 appears three times with different counts.
  for (const Case& c : cases)
    EXPECT_EQ(gfGetPartTypeFromName(c.reference, c.pins), c.type) << c.reference << "/" << c.pins;
}

// A longer word can match a standard name that starts it, so NONEXISTENT gives NONE and LEDPCK2
// gives LEDPCK. This does not hold for every name: LEDBAR gives OTHER, not LED. POTENTIOMETER must
// win over the shorter POT.
TEST_F(PartTypesTest, StandardPartType) {
  struct Case {
    const char* type;
    const char* standard;
  } cases[] = {
      {"resistor", "RES"},
      {"Capacitor", "CAP"},
      {"CONNECTORS", "CONN"},
      {"Connector", "CONN"},
      {"LEDBAR", "OTHER"},
      {"LEDPCK2", "LEDPCK"},
      {"LED", "LED"},
      {"diode", "DIODE"},
      {"NONEXISTENT", "NONE"},
      {"", "OTHER"},
      {"POT", "POT"},
      {"potentiometer", "POTENTIOMETER"},
      {"testpoint", "TESTPOINT"},
      {"graphic", "GRAPHIC"},
      {"rom", "ROM"},
      {"xyz", "OTHER"},
  };
  for (const Case& c : cases) EXPECT_EQ(gfGetStandardPartType(c.type), c.standard) << c.type;
}

// Index 0 is the answer for a type that is not found, such as XYZ. Colour alone cannot tell that
// case apart, since LOGIC at index 17 has the same colour, 16767152.
TEST_F(PartTypesTest, IndexAndColour) {
  struct Case {
    const char* type;
    int32_t index;
    int32_t color;
  } cases[] = {
      {"capacitor", 3, 11337644}, {"RESISTOR", 29, 8421631}, {"conn", 4, 16776960},   {"diode", 0, 16767152},
      {"DIODE", 7, 16744703},     {"ROM", 0, 16767152},      {"RAM", 0, 16767152},    {"NONE", 0, 16767152},
      {"XTAL", 41, 8421440},      {"XYZ", 0, 16767152},      {"ZENER", 42, 16744703}, {"ANALOG", 1, 16763647},
      {"LED", 15, 4227327},       {"PNP", 27, 13090549},     {"LOGIC", 17, 16767152}, {"VRES", 39, 8421631},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfGetPartTypeIndex(c.type), c.index) << c.type;
    EXPECT_EQ(gfGetPartTypeColor(c.type), c.color) << c.type;
  }
}

TEST_F(PartTypesTest, TablesAreBuiltOnceAndReset) {
  // Must run before any lookup: an unbuilt table holds one entry, and the index lookup below grows
  // it to 45.
  EXPECT_EQ(State().partTypes.names.size(), 1u);
  EXPECT_EQ(gfGetPartTypeIndex("RELAY"), 28);
  // ASSERT, not EXPECT, because element 44 is read next and would be out of bounds in a shorter
  // table.
  ASSERT_EQ(State().partTypes.names.size(), 45u);
  EXPECT_EQ(State().partTypes.names[0], "NONE");
  EXPECT_EQ(State().partTypes.names[44], "RAM");
  psResetPartTypeTables();
  EXPECT_EQ(State().partTypes.names.size(), 1u);
  // A lookup still works straight after a reset, with no explicit rebuild by the caller.
  EXPECT_EQ(gfGetStandardPartType("relay"), "RELAY");
}

// A new System empties the part type and pin function tables; the GenCAM compile of a product
// builds the part type tables afresh before it reads anything.
TEST_F(PartTypesTest, ANewSystemEmptiesTheTablesAndAGenCamCompileBuildsThem) {
  // Both lookups are needed to fill the tables first; otherwise the one-entry checks after
  // System::Create() would pass without proving anything.
  EXPECT_EQ(gfGetPartTypeIndex("RELAY"), 28);
  EXPECT_EQ(gfGetPinFunctionFromName("wiper"), qviPinFunction::qvPFWiper);
  ASSERT_EQ(State().partTypes.names.size(), 45u);
  ASSERT_EQ(State().partTypes.pinFunctionWords.size(), 32u);
  auto system = System::Create();
  EXPECT_EQ(State().partTypes.names.size(), 1u);
  EXPECT_EQ(State().partTypes.colors.size(), 1u);
  EXPECT_EQ(State().partTypes.pinFunctionWords.size(), 1u);

  // A file with a header alone: nothing in it asks for a part type.
  quorvex::test::TempFolder folder("qsb_part_types");
  const std::string path = (folder.Path() / "header.gcm").string();
  platform::WriteWholeFile(path, "$HEADER\n  GENCAM: \"GENCAM 1.5\";\n  UNITS: INCH;\n$ENDHEADER\n");
  system->FileOptions().SetFormat(qviFileFormat::qvFFGenCAM);
  system->Products().Add("Panel")->Load(path);
  ASSERT_EQ(State().partTypes.names.size(), 45u);
  EXPECT_EQ(State().partTypes.names[0], "NONE");
  EXPECT_EQ(State().partTypes.names[44], "RAM");
  // There are two fewer colours than names, so a position in names, such as 44 for RAM, is not
  // always a valid position in colors.
  EXPECT_EQ(State().partTypes.colors.size(), 43u);
  // The compile leaves the pin function words unbuilt; only the part type tables are filled.
  EXPECT_EQ(State().partTypes.pinFunctionWords.size(), 1u);
}

// Pin function words match in any letter case, but pin type words are case-sensitive: GULLWING is
// found and gullwing gives qvPTNotSet. Unknown and empty words give the none or not-set value
// instead of an error.
TEST_F(PartTypesTest, PinFunctionPinTypeAndValueTypeWords) {
  struct {
    const char* word;
    qviPinFunction function;
  } functions[] = {{"wiper", qviPinFunction::qvPFWiper}, {"ANALOG", qviPinFunction::qvPFAnalog},
                   {"IntNC", qviPinFunction::qvPFIntNC}, {"", qviPinFunction::qvPFNone},
                   {"FOO", qviPinFunction::qvPFNone},    {"qvPFNone", qviPinFunction::qvPFNone}};
  for (const auto& f : functions) EXPECT_EQ(gfGetPinFunctionFromName(f.word), f.function) << f.word;

  struct {
    const char* word;
    qviPinType type;
  } types[] = {{"GULLWING", qviPinType::qvPTGullWing},
               {"gullwing", qviPinType::qvPTNotSet},
               {"TH_ROUND", qviPinType::qvPTTH_Round},
               {"LAND", qviPinType::qvPTLand},
               {"", qviPinType::qvPTNotSet}};
  for (const auto& t : types) EXPECT_EQ(gfGetPinTypeFromName(t.word), t.type) << t.word;

  EXPECT_EQ(gfGetValueTypeWord(qviValueType::qvVTNone), "None");
  EXPECT_EQ(gfGetValueTypeWord(qviValueType::qvVTOhm), "OHM");
  EXPECT_EQ(gfGetValueTypeWord(qviValueType::qvVTBeta), "BETA");
  EXPECT_EQ(gfGetValueTypeWord(qviValueType::qvVTOpenClose), "OPENCLOSE");
  // A value type without a word throws. The try block is used to check the error number too;
  // FAIL() returns from the test, so a missing throw cannot reach the catch.
  try {
    gfGetValueTypeWord(qviValueType::qvVTString);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kSubscriptOutOfRange);
  }
}

}  // namespace
}  // namespace qsb
