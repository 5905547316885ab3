// The probe type table, the code and name tables, the device type classifier and the geometry
// and text helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/device_types.h"
#include "app/base/geometry_text.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/program_strings.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/common/shared_data.h"

namespace qx {
namespace {

// Pins the values that the shared lookup tables and small helpers give, including what they return
// for codes and texts they do not know. The probe type table and the flying-probe colour live in
// program state, so that state is reset on both sides of a test, and SetUp resets the platform
// services before it. Tests that need filled probe types or device type keys load them first; the
// name alias tests use local tables instead.
class SharedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetServices();
    ResetProgramState();
  }
  void TearDown() override { ResetProgramState(); }
};

// ---- Probe types ----

TEST_F(SharedTablesTest, FillingMakesThirteenRowsAndLeavesAFilledTableAlone) {
  auto& table = ProbeTypeTable();
  // A reset leaves a single row, which is how an unfilled table looks. The filled one has rows 0
  // to 12, and the type code is the row index.
  ASSERT_EQ(table.size(), 1u);
  gsFillProbeTypeTable(table);
  ASSERT_EQ(table.size(), 13u);
  EXPECT_EQ(Program().tables.FlexProbeColor, 0xFF00);
  struct Row {
    int type;
    const char* name;
    float size;
    int32_t color;
  };
  const Row rows[] = {{0, "None", 0.068f, 0},          {2, "75 Mil", 0.054f, 0xFF0000},
                      {5, "25 Mil", 0.025f, 0xFF00FF}, {6, "Flying Probe", 0.0f, 0},
                      {9, "TestJet", 0.068f, 0xFF},    {10, "X75", 0.0545f, 0xFF0000},
                      {12, "X39", 0.031f, 0xFF00}};
  for (const Row& r : rows) {
    EXPECT_EQ(table[r.type].Name, r.name);
    EXPECT_EQ(table[r.type].Size, r.size) << r.type;
    EXPECT_EQ(table[r.type].Color, r.color) << r.type;
  }
  // Loaded colours stay; the flying-probe colour too.
  table[3].Color = 0x123456;
  // With 13 rows present the second fill must change nothing, or colours loaded from the user's
  // settings would be lost whenever a fill is repeated.
  Program().tables.FlexProbeColor = 7;
  gsFillProbeTypeTable(table);
  EXPECT_EQ(table[3].Color, 0x123456);
  EXPECT_EQ(Program().tables.FlexProbeColor, 7);
}

TEST_F(SharedTablesTest, ProbeTypeNamesSizesAndDrillsPastTheTable) {
  gsFillProbeTypeTable(ProbeTypeTable());
  EXPECT_EQ(gfGetProbeTypeName(1), "100 Mil");
  EXPECT_EQ(gfLookupProbeTypeName(11), "X50");
  EXPECT_EQ(gfGetProbeTypeName(13), "");
  EXPECT_EQ(gfGetProbeTypeName(-1), "");  // below the table: no entry
  // Row 12 is the last, so 13 and -3 both miss the table. The size then falls back to 0.068, the
  // same as row 0, whereas a missing name is empty.
  EXPECT_EQ(gfGetProbeTypeSize(13), 0.068f);
  EXPECT_EQ(gfGetProbeTypeSize(-3), 0.068f);
  EXPECT_EQ(gfGetProbeTypeSize(3), 0.0385f);
  // Drills follow their own grouping, not the table's sizes: 6 shares 0.047 with 2 although its
  // table size is 0. Codes 10 and -1 have no default and give 0.
  const std::pair<int16_t, float> drills[] = {{0, 0.062f}, {1, 0.062f}, {7, 0.062f}, {9, 0.062f},
                                              {2, 0.047f}, {6, 0.047f}, {3, 0.035f}, {4, 0.029f},
                                              {5, 0.02f},  {10, 0.0f},  {-1, 0.0f}};
  for (auto [type, drill] : drills) EXPECT_EQ(gfGetDefaultProbeDrill(type), drill) << type;
}

TEST_F(SharedTablesTest, ProbeTypeFromSizeText) {
  // A number in the text decides the type, and for "7550" the 75 wins over the 50. Text without a
  // known size gives 1, so "Flying Probe" does not read back as its table code 6.
  const std::pair<const char*, int32_t> cases[] = {{"100 Mil", 1}, {"75", 2},           {"50mil", 3},
                                                   {"39 Mil", 4},  {"25", 5},           {"7550", 2},
                                                   {"1005", 1},    {"Flying Probe", 1}, {"", 1}};
  for (auto [text, type] : cases) EXPECT_EQ(gfGetProbeTypeFromName(text), type) << text;
}

TEST_F(SharedTablesTest, BrcTextsAndPositions) {
  // The outputs start at -1 so that the checks below can tell a written value from an untouched
  // one. The calls share them, so their order matters.
  int16_t bank = -1, row = -1, column = -1;
  // Three characters hold no complete position: the call still returns true, but the bank is not
  // written.
  EXPECT_TRUE(gfParseBRC("201", bank, row, column));
  EXPECT_EQ(bank, -1);
  // The bank is stored before the row is read, so a bad row "x3" returns false with bank 2 already
  // set and the row untouched.
  EXPECT_FALSE(gfParseBRC("2x315", bank, row, column));
  EXPECT_EQ(bank, 2);
  EXPECT_EQ(row, -1);
  // One digit of bank, two of row and the rest as column: "10310" splits into 1, 03 and 10.
  EXPECT_TRUE(gfParseBRC("10310", bank, row, column));
  EXPECT_EQ(bank, 1);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 10);
  EXPECT_FALSE(gfParseBRC("1039999999", bank, row, column));  // column beyond 16 bits

  // Column 10 follows the formula spelled out below for column 100: (78 - 10) * 0.15 + 16.4 =
  // 26.6. The X position does not depend on the row, so only bank and column are passed.
  EXPECT_NEAR(gfGetBRCX(1, 10), 26.6, 1e-6);
  EXPECT_NEAR(gfGetBRCY(1, 23, 10), 1.3f, 1e-6);
  EXPECT_NEAR(gfGetBRCX(2, 115), 11.6, 1e-6);
  EXPECT_NEAR(gfGetBRCY(2, 3, 115), 14.95f, 1e-5);
  // In bank 1, row 3, column 115 lies 0.35 above column 100. The same row and column in bank 2
  // lies 0.7 lower than in bank 1.
  EXPECT_NEAR(gfGetBRCY(1, 3, 115), 15.65f, 1e-5);
  // Column 100 is in the first half.
  EXPECT_NEAR(gfGetBRCX(1, 100), (78 - 100) * 0.15 + 16.4, 1e-6);
  EXPECT_NEAR(gfGetBRCY(1, 3, 100), 15.3f, 1e-5);
}

// ---- Code and name tables ----

TEST_F(SharedTablesTest, CodeTablesWithTheirFallbacks) {
  // The flag changes the wording of code 0. Codes past the end of a table give an empty name
  // rather than an error.
  EXPECT_EQ(gfGetNetClassName(0, false), "Any");
  EXPECT_EQ(gfGetNetClassName(0, true), "None");
  EXPECT_EQ(gfGetNetClassName(6, false), "BSCAN Tap");
  EXPECT_EQ(gfGetNetClassName(8, true), "True NC");
  EXPECT_EQ(gfGetNetClassName(9, true), "");
  EXPECT_EQ(gfGetClockTypeName(3), "Trigger");
  EXPECT_EQ(gfGetClockTypeName(4), "");
  EXPECT_EQ(gfGetNetSideName(1), "Top Only");
  EXPECT_EQ(gfGetNetSideName(4), "");
  EXPECT_EQ(gfGetNetProbeTypeName(0), "");
  EXPECT_EQ(gfGetNetProbeTypeName(5), "Long");
  EXPECT_EQ(gfGetNetProbeTypeName(6), "");
  EXPECT_EQ(gfGetSideName(6), "All");
  EXPECT_EQ(gfGetSideName(-1), "");
  // Case does not matter, and "(B)" or "(t)" is enough to name a side. Top is decided before both,
  // so "Top and Both" gives 1, and text naming no side gives 0.
  const std::pair<const char*, int32_t> sides[] = {{"Bottom", 2},       {"Both Sides", 3}, {"Pads (B)", 2},
                                                   {"top", 1},          {"BTM", 2},        {"x (t)", 1},
                                                   {"Top and Both", 1}, {"none", 0}};
  for (auto [text, side] : sides) EXPECT_EQ(gfGetSideFromText(text), side) << text;
}

TEST_F(SharedTablesTest, PadTypeNamesKeysAndReadBack) {
  EXPECT_EQ(gfGetPadTypeName(0), "Pad");
  EXPECT_EQ(gfGetPadTypeName(1), "Pad");
  // An unknown code is still shown as "Pad", but its key below is empty, so the key is the one
  // that tells unknown codes apart.
  EXPECT_EQ(gfGetPadTypeName(42), "Pad");
  EXPECT_EQ(gfGetPadTypeName(7), "Blind Via");
  EXPECT_EQ(gfGetPadTypeKey(0), "AllPads");
  EXPECT_EQ(gfGetPadTypeKey(10), "BeadPad");
  EXPECT_EQ(gfGetPadTypeKey(42), "");
  // The more specific wording has to win: "Blind Bead Via" gives 9, not the 7 of "Blind Via" or
  // the 2 of "via". The lower-case x in a size counts: "Bead Pad 10x20" gives 8 where the capital
  // X gives 10.
  const std::pair<const char*, int32_t> texts[] = {
      {"Bead Pad 10x20", 8}, {"Bead Pad 10X20", 10}, {"Bead Pad", 10},
      {"Blind Bead Via", 9}, {"Blind Via", 7},       {"via", 2},
      {"TH Leg", 3},         {"SM Pin", 5},          {"TH Pin", 6},
      {"Bead", 8},           {"Finger", 4},          {"Test", 0}};
  for (auto [text, code] : texts) EXPECT_EQ(gfGetPadTypeFromName(text), code) << text;
  // Every display name reads back as its code (code 0 is shown as "Pad").
  for (int32_t code = 1; code <= 10; ++code)
    EXPECT_EQ(gfGetPadTypeFromName(gfGetPadTypeName(code)), code) << code;
}

TEST_F(SharedTablesTest, LayerTypeNamesAndViewFlips) {
  // Each row holds the code, then the word from gfGetGCLayerTypeName and the display name from
  // gfGetLayerTypeName. The two can differ, as for code 4, or agree, as for code 2. A negative
  // code is not unknown as such: -8 gives "Outline" while -1 gives nothing.
  const struct {
    int32_t code;
    const char* word;
    const char* name;
  } rows[] = {{0, "CONDUCTOR", "Conductor"},
              {1, "", ""},
              {2, "CONDUCTOR", "CONDUCTOR"},
              {4, "LEGEND", "Silk Screen"},
              {5, "SolderMask", "Solder Mask"},
              {8, "BOARDOUTLINE", "Board Outline"},
              {9, "", ""},
              {27, "GRAPHIC", "Graphic"},
              {28, "Outline", "Outline"},
              {80, "Outline", "Outline"},
              {108, "Outline", "Outline"},
              {-8, "Outline", "Outline"},
              {30, "", ""},
              {-1, "", ""}};
  for (const auto& r : rows) {
    EXPECT_EQ(gfGetGCLayerTypeName(r.code), r.word) << r.code;
    EXPECT_EQ(gfGetLayerTypeName(r.code), r.name) << r.code;
  }
  using qsb::qviBottomViewFlip;
  EXPECT_EQ(gfGetViewFlipName(qviBottomViewFlip::qvBVFHorizontal, false), "Horizontal Flip");
  EXPECT_EQ(gfGetViewFlipName(qviBottomViewFlip::qvBVFVertical, true), "VF");
  EXPECT_EQ(gfGetViewFlipName(qviBottomViewFlip::qvBVFNone, true), "NF");
  EXPECT_EQ(gfGetViewFlipName(static_cast<qviBottomViewFlip>(7), false), "No Flip");
}

// ---- Device types ----

TEST_F(SharedTablesTest, DeviceTypeKeysComeFromTheStringTable) {
  // The keys are read from the string table starting at the given ID, and their list order matters
  // later, because the classifier takes the first key that fits.
  gsLoadDeviceTypeKeys(kDeviceTypeKeysFirstID);
  ASSERT_EQ(DeviceTypeKeys().size(), 46u);
  EXPECT_EQ(DeviceTypeKeys()[0], "ANALOG");
  EXPECT_EQ(DeviceTypeKeys()[17], "NFET");
  EXPECT_EQ(DeviceTypeKeys()[45], "GRAPHIC");
  // A missing text raises and leaves the list as it was.
  EXPECT_THROW(gsLoadDeviceTypeKeys(31101), platform::Error);
  EXPECT_EQ(DeviceTypeKeys().size(), 46u);
  EXPECT_EQ(DeviceTypeKeys()[0], "ANALOG");
}

TEST_F(SharedTablesTest, DeviceTypeFromDescription) {
  // The classifier falls back to the key list when no rule settles a description, so the keys must
  // be loaded first.
  gsLoadDeviceTypeKeys(kDeviceTypeKeysFirstID);
  // The pin count can turn a single part into a pack: "CAP CER 100NF" is CAP with 2 pins and CPCK
  // with 8. Where several words fit, rule order decides: "ZENER DIODE" gives DIODE, "ZENER 5V1"
  // gives ZENER. An empty key and OTHER are different answers: empty text gives the first,
  // "widget" the second.
  const struct {
    const char* desc;
    int32_t pins;
    const char* key;
  } cases[] = {
      {"CAP CER 100NF", 2, "CAP"},
      {"CAP CER 100NF", 8, "CPCK"},
      {"CAPACITOR TANTALUM", 2, "TCAP"},
      {"fab cap", 2, "FABCAP"},
      {"cap polarized", 2, "PCAP"},
      {"CAP PACK", 2, "CPCK"},
      {"cap var", 2, "VCAP"},
      {"RES 10K", 2, ""},
      {"RESISTOR", 2, "RES"},
      {"RESISTOR", 16, "RPCK"},
      {"RES 10K", 16, ""},
      {"GENRES 1K", 2, "RES"},
      {"FABRICATED RES", 2, "FABRES"},
      {"res pack", 2, "RPCK"},
      {"POT 10K", 3, "VRES"},
      {"TRIMPOT", 3, "OTHER"},
      {"CRYSTAL 8MHZ", 2, "XTAL"},
      {"DIODE SCHOTTKY", 2, "DIODE"},
      {"DIODE SCHOTTKY", 4, "DPCK"},
      {"ZENER DIODE", 2, "DIODE"},
      {"ZENER 5V1", 2, "ZENER"},
      {"LED RED", 2, "LED"},
      {"LED BAR", 10, "LEDPCK"},
      {"INDUCTOR", 2, "IND"},
      {"Variable Inductor", 2, "VIND"},
      {"POWER TRANSFORMER", 4, "NPN"},
      {"TRANSFORMER", 4, "XFMR"},
      {"TRANSCEIVER RS485", 8, "ANALOG"},
      {"MOSFET N", 3, "NJFET"},
      {"IC74HC00", 14, "LOGIC"},
      {"CONNECTOR", 10, "CONN"},
      {"Integrated circuit", 8, "LOGIC"},
      {"FERRITE BEAD", 2, "IND"},
      {"QUAD I.C.", 14, "LOGIC"},
      {"OSCILLATOR", 4, "XTAL"},
      {"SWITCH", 2, "SWITCH"},
      {"DIP SWITCH", 8, ""},
      {"HEADER 2x5", 10, "SOCKET"},
      {"VOLTAGE REGULATOR", 3, "VR"},
      {"VOLTAGE SUPERVISOR", 3, ""},
      {"MICROCIRCUIT", 8, "LOGIC"},
      {"", 2, ""},
      {"widget", 2, "OTHER"},
      {"OPAMP DUAL", 8, "OPAMP"},
      // A description that is itself a key goes through the rules like any other text.
      {"NFET", 3, "NJFET"},
      {"PFET", 3, "NJFET"},
      {"PJFET", 3, "NJFET"},
      {"VRES", 3, "VR"},
      {"TCAP", 2, "CAP"},
      {"LEDPCK", 2, "LED"},
      {"pcap", 8, "CPCK"},
      {"CAP", 8, "CPCK"},
      {"RES", 16, "RPCK"},
      {"FABRES", 16, "FABRES"},  // no resistor rule starts: the key list gives it
      {"DIODE", 4, "DPCK"},
      {"LED", 4, "LEDPCK"},
      // The first key in list order that the description starts with.
      {"VRES 10K", 3, "VR"},
      {"VR 5V", 3, "VR"},
      {"RAM 64K", 28, "RAM"},
      {"TESTPOINTS", 1, "TESTPOINT"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gfGetDeviceTypeFromDesc(c.desc, c.pins), c.key) << c.desc << " " << c.pins;
}

// ---- Geometry and text ----

TEST_F(SharedTablesTest, GeometryHelpers) {
  // The point comes first, then two opposite corners in either order. The edges belong to the box,
  // so a point on a corner is inside.
  EXPECT_TRUE(gfPointInBox(1, 2, 1, 2, 5, 6));
  EXPECT_TRUE(gfPointInBox(3, 4, 5, 2, 1, 6));  // corners swapped
  EXPECT_TRUE(gfPointInBox(3, 4, 1, 6, 5, 2));
  EXPECT_FALSE(gfPointInBox(6, 4, 1, 2, 5, 6));
  EXPECT_FALSE(gfPointInBox(3, 1.9f, 1, 2, 5, 6));

  // Forward adds 90 and back takes 90 away, wrapping at 360. An angle that is not a quarter turn,
  // such as 45, gives 0.
  const struct {
    bool back;
    int32_t in, out;
  } turns[] = {{false, 0, 90}, {false, 90, 180}, {false, 180, 270}, {false, 270, 0}, {false, 45, 0},
               {true, 0, 270}, {true, 270, 180}, {true, 180, 90},   {true, 90, 0}};
  for (const auto& t : turns) EXPECT_EQ(gfRotateAngle90(t.back, t.in), t.out) << t.back << " " << t.in;
  // The result is the second angle minus the first, with 360 added once when negative: 10 - 350 =
  // -340 becomes 20. One turn is not enough for -400, which stays negative at -40.
  EXPECT_EQ(gfGetAngleDiff(350, 10), 20);
  EXPECT_EQ(gfGetAngleDiff(10, 350), 340);
  EXPECT_EQ(gfGetAngleDiff(0, -400), -40);
  // Only a zero in the second argument is ignored. A zero in the first takes part in the
  // comparison, so (0, 3) gives 0 and (0, -2) gives -2.
  EXPECT_EQ(gfMinNonZero(5, 0), 5);
  EXPECT_EQ(gfMinNonZero(0, 3), 0);
  EXPECT_EQ(gfMinNonZero(5, 3), 3);
  EXPECT_EQ(gfMinNonZero(0, -2), -2);

  std::vector<PointF> p(4);
  // Centre (1, 1), width 2 and height 4 give X from 0 to 2 and Y from -1 to 3. The corners start
  // at the low X, low Y one and go up the low X side first.
  gsMakeRectCorners(p, 1, 1, 2, 4, 0);
  const float rect[4][2] = {{0, -1}, {0, 3}, {2, 3}, {2, -1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(p[i].X, rect[i][0]);
    EXPECT_EQ(p[i].Y, rect[i][1]);
  }
  gsMakeRectCorners(p, 1, 1, 2, 4, 90);  // a quarter turn counter-clockwise
  // The first corner lies (-1, -2) from the centre. A quarter turn makes that (2, -1), so it lands
  // on (3, 0).
  EXPECT_NEAR(p[0].X, 3, 1e-5);
  EXPECT_NEAR(p[0].Y, 0, 1e-5);
  gsMakeDiamondCorners(p, 0, 0, 2, 4, 0);
  // Diamond points sit at half the width or height from the centre, in the order left, high Y,
  // right, low Y.
  EXPECT_EQ(p[0].X, -1);
  EXPECT_EQ(p[1].Y, 2);
  EXPECT_EQ(p[2].X, 1);
  EXPECT_EQ(p[3].Y, -2);
}

TEST_F(SharedTablesTest, TextHelpers) {
  EXPECT_EQ(gfGetNewLine(), "\r\n");
  // Wildcard characters are put in brackets so that they match themselves. Quotes and outer blanks
  // are dropped, while brackets already in the text stay as they are.
  EXPECT_EQ(WildcardEscape("R*1"), "R[*]1");
  EXPECT_EQ(WildcardEscape("  \"U?#1\" "), "U[?][#]1");
  EXPECT_EQ(WildcardEscape("it's[a]"), "its[a]");
  // A size counts only between both parentheses: a missing closing one gives 0, as does a bare
  // number. Text after the closing one does no harm.
  const std::pair<const char*, float> sizes[] = {{"Via (0.020)", 0.02f}, {"Drill (0.035)", 0.035f},
                                                 {"Via 0.020", 0.0f},    {"Via (0.020", 0.0f},
                                                 {"VIA (0.5) x", 0.5f},  {"Pad", 0.0f},
                                                 {"Drill", 0.0f}};
  for (auto [name, size] : sizes) EXPECT_FLOAT_EQ(DrillSizeFromName(name), size) << name;

  // The scripted messages must be installed before the call, so that the box is recorded instead
  // of shown.
  auto messages = platform::UseScriptedMessages();
  gsShowRangeMessage("1", "10", "Spacing");
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, "Enter a value between 1 and 10!");
  EXPECT_EQ(messages->Shown()[0].title, "Spacing");
}

TEST_F(SharedTablesTest, NameAliasesAreShortUniqueAndStable) {
  NameAliasTable table;
  // The names share their first 11 characters, which is what a limit of 14 leaves beside a
  // three-digit count. Both get the same base, and only the count keeps them apart.
  const std::string a = "ABCDEFGHIJKLMNOPQRST", b = "ABCDEFGHIJKXXXXXXXXX";
  const int32_t ia = gfGetNameAliasIndex(a, table, 14, "");
  const int32_t ib = gfGetNameAliasIndex(b, table, 14, "");
  EXPECT_EQ(table[ia].Alias, "ABCDEFGHIJK001");
  EXPECT_EQ(table[ib].Alias, "ABCDEFGHIJK002");
  // Asking again for a known name returns its old row and adds none, so the upper bound stays at
  // 2.
  EXPECT_EQ(gfGetNameAliasIndex(a, table, 14, ""), ia);
  EXPECT_EQ(table.UBound(), 2);
  // With a prefix; the 100th on one base ends in 100, and past 999 each is still unique and short.
  std::set<std::string> seen;
  for (int i = 0; i < 1200; ++i) {
    const int32_t k = gfGetNameAliasIndex("NET_" + std::to_string(i), table, 8, "N");
    const std::string& alias = table[k].Alias;
    EXPECT_LE(alias.size(), 8u) << alias;
    EXPECT_TRUE(seen.insert(alias).second) << alias;
    if (i == 99) {
      EXPECT_EQ(alias, "N100");
    }
  }
  // A prefix too long for the count is shortened, never the limit passed.
  NameAliasTable small;
  // A limit of 5 less three digits leaves room for two prefix characters, hence "PR" and 001.
  const int32_t k = gfGetNameAliasIndex("LONGNAME", small, 5, "PREFIX");
  EXPECT_EQ(small[k].Alias, "PR001");
}

TEST_F(SharedTablesTest, AliasesForTheNetNamesOfARealBoard) {
  const std::filesystem::path file = std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shared sample data at " << file;
  std::ifstream in(file);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    // Lines ending in CR LF would otherwise leave the CR at the end of each name, where it would
    // count towards the length.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("SIGNAL ", 0) != 0) continue;
    std::string name = line.substr(7);
    // The size check keeps a lone quote from being cut. A name that opens with a quote is taken to
    // close with one, so its last character goes too.
    if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
    names.push_back(name);
  }
  // Without this a file that yields no names would pass the loop below untested.
  ASSERT_GT(names.size(), 100u);
  NameAliasTable table;
  std::set<std::string> aliases;
  int longNames = 0;
  for (const std::string& name : names) {
    // Names of up to 14 characters already fit, so they get no alias and no row in the table.
    if (name.size() <= 14) continue;
    ++longNames;
    const std::string& alias = table[gfGetNameAliasIndex(name, table, 14, "")].Alias;
    EXPECT_LE(alias.size(), 14u) << name;
    // A repeated long name would return its old alias and fail here, so this also relies on the
    // long names in the file being distinct.
    EXPECT_TRUE(aliases.insert(alias).second) << alias;
  }
  EXPECT_GT(longNames, 10);
  // One row was made per distinct alias, with none left over.
  EXPECT_EQ(static_cast<int>(aliases.size()), table.UBound());
}

}  // namespace
}  // namespace qx
