// Device type keys, the part type map, the device defaults and their settings file sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/library/device_type_tables.h"
#include "platform/core/text_file.h"
#include "platform/ui/combo_box.h"
#include "tests/app/library/library_fixture.h"

namespace qx::test {
namespace {

using DeviceTablesTest = LibraryTest;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find("\r\n", from);
    lines.push_back(text.substr(from, end - from));
    if (end == std::string::npos) break;
    from = end + 2;
  }
  return lines;
}

TEST_F(DeviceTablesTest, StartUpTablesAndLookups) {
  const auto& map = DeviceLib().PartTypeMap;
  ASSERT_EQ(map.size(), 46u);
  int empty = 0;
  for (const auto& e : map) empty += e.TestAs.empty();
  EXPECT_EQ(empty, 4);
  ASSERT_EQ(DeviceLib().DeviceDefaults.size(), 12u);
  EXPECT_EQ(DeviceLib().DeviceDefaults[0].TypeName, "Capacitor");
  EXPECT_EQ(DeviceLib().DeviceDefaults[11].ElementType, "X");
  EXPECT_EQ(DeviceLib().DeviceDefaults[2].DefaultValue->nTol(), 95.0f);

  struct DescCase {
    const char* key;
    const char* desc;
  } descs[] = {{"CPCK", "Pin Library"}, {"cap", "Pin Library"}, {"RAM", ""},
               {"CAP", "Capacitor"},    {"XTAL", "Crystal"},    {"OTHER", "Undefined"}};
  for (const auto& c : descs) EXPECT_EQ(gfGetDeviceTypeDesc(c.key), c.desc) << c.key;

  struct FindCase {
    const char* name;
    int32_t index;
    const char* unit;
  } finds[] = {{"Connector", -1, "keep"}, {"Crystal", 11, ""},      {"Diode", 1, "V"},
               {"", -1, "keep"},          {"resistor", -1, "keep"}, {"Resistor", 7, "Ohm"}};
  for (const auto& c : finds) {
    std::string unit = "keep";
    EXPECT_EQ(gfFindCircuitValue(c.name, DeviceLib().DeviceDefaults, unit), c.index) << c.name;
    EXPECT_EQ(unit, c.unit) << c.name;
  }
  EXPECT_EQ(gfGetValueTypeName(12), "OpenClose");
  EXPECT_EQ(gfGetValueTypeName(14), "");
  EXPECT_EQ(gfGetValueTypeName(-1), "");

  std::string pins = "unchanged";
  gsGetDefaultPinNames("TCAP", pins);
  EXPECT_EQ(pins, "unchanged");
  gsGetDefaultPinNames("PCAP", pins);
  EXPECT_EQ(pins, "C,Cathode|A,Anode");
  EXPECT_FALSE(gfIsPinFunctionValidForType(0, "RES"));
  EXPECT_TRUE(gfIsPinFunctionValidForType(0, "XFMR"));
  EXPECT_TRUE(gfIsPinFunctionValidForType(30, "IC"));

  platform::ComboBox combo, list;
  gsFillDeviceTypeCombo(combo);
  gsFillDeviceTypeList(list);
  ASSERT_EQ(combo.ListCount(), 46);
  int ram = -1;
  for (int i = 0; i < 46; ++i)
    if (combo.List(i) == "RAM") ram = i;
  ASSERT_GT(ram, 0);
  EXPECT_EQ(combo.List(ram - 1), "PNP");
  EXPECT_EQ(combo.List(ram + 1), "RELAY");
  EXPECT_EQ(list.List(41), "ZENER");
  EXPECT_EQ(list.List(42), "RAM");
}

TEST_F(DeviceTablesTest, SectionsGoldenAndReadBackInBothLocales) {
  platform::MemoryTextWriter out;
  gsWriteTestPartTypeMap(out, "  ");
  gsWriteDeviceDefaultValues(out, "  ");
  const std::vector<std::string> lines = SplitLines(out.Text());
  ASSERT_EQ(lines.size(), 48u + 2u + 12u * 7u);
  EXPECT_EQ(lines[0], "  <TestPartTypeAs>");
  EXPECT_EQ(lines[3], "      <Map>CAP|Capacitor</Map>");
  EXPECT_EQ(lines[43], "      <Map>RAM|</Map>");
  EXPECT_EQ(lines[47], "  </TestPartTypeAs>");
  const std::vector<std::string> capacitor(lines.begin() + 48, lines.begin() + 56);
  EXPECT_EQ(capacitor, (std::vector<std::string>{"  <DefaultValues>", "    <Defaults>",
                                                 "      <Type>Capacitor</Type>", "      <Value>1E-06</Value>",
                                                 "      <pTol>5</pTol>", "      <nTol>5</nTol>",
                                                 "      <ValueType>2</ValueType>", "    </Defaults>"}));
  EXPECT_EQ(lines[58], "      <Value>0.6</Value>");
  EXPECT_EQ(lines.back(), "  </DefaultValues>");

  for (bool point : {true, false}) {
    SCOPED_TRACE(point ? "point locale" : "comma locale");
    Program().gPointDecimal = point;
    const auto map = DeviceLib().PartTypeMap;
    std::vector<float> values;
    for (const auto& d : DeviceLib().DeviceDefaults) values.push_back(d.DefaultValue->Value());
    // Spoil the tables, then read them back through the settings file's section owners.
    DeviceLib().PartTypeMap.resize(3);
    for (auto& d : DeviceLib().DeviceDefaults) d.DefaultValue->SetValue(7);
    size_t i = 0;
    gsReadTestPartTypeMap(lines, i);
    EXPECT_EQ(i, 47u);
    i = 48;
    gsReadDeviceDefaultValues(lines, i);
    EXPECT_EQ(i, lines.size() - 1);
    ASSERT_EQ(DeviceLib().PartTypeMap.size(), map.size());
    for (size_t k = 0; k < map.size(); ++k) EXPECT_EQ(DeviceLib().PartTypeMap[k].TestAs, map[k].TestAs);
    ASSERT_EQ(DeviceLib().DeviceDefaults.size(), values.size());
    for (size_t k = 0; k < values.size(); ++k)
      EXPECT_EQ(DeviceLib().DeviceDefaults[k].DefaultValue->Value(), values[k]);
  }
}

TEST_F(DeviceTablesTest, DamagedAndReorderedSections) {
  // Three map lines leave exactly three entries; a line without "|" ends the section.
  std::vector<std::string> map = {"<TestPartTypeAs>", "<Map>CAP|Capacitor</Map>", "<Map>RES|Resistor</Map>",
                                  "<Map>XTAL|Crystal</Map>", "</TestPartTypeAs>"};
  size_t i = 0;
  gsReadTestPartTypeMap(map, i);
  EXPECT_EQ(i, 4u);
  EXPECT_EQ(DeviceLib().PartTypeMap.size(), 3u);
  EXPECT_EQ(gfGetDeviceTypeDesc("NPN"), "Pin Library");
  map = {"<TestPartTypeAs>", "<Map>BROKEN</Map>", "<Map>RES|Resistor</Map>"};
  i = 0;
  gsReadTestPartTypeMap(map, i);
  EXPECT_EQ(i, 1u);
  ASSERT_EQ(DeviceLib().PartTypeMap.size(), 1u);
  EXPECT_EQ(DeviceLib().PartTypeMap[0].TypeKey, "BROKEN");
  EXPECT_EQ(DeviceLib().PartTypeMap[0].TestAs, "Capacitor");

  // Resistor listed first lands on the resistor entry; a new type is appended; a block without
  // its end tag ends at the next block and the section's end; "," reads as the decimal point.
  const std::vector<std::string> defaults = {
      "<DefaultValues>",       "<Defaults>",        "<Type>Resistor</Type>",    "<Value>2200</Value>",
      "<pTol>2,5</pTol>",      "<nTol>3</nTol>",    "<ValueType>1</ValueType>", "<Defaults>",
      "<Type>Varistor</Type>", "<Value>33</Value>", "</DefaultValues>",         "<Type>Capacitor</Type>",
      "<Value>9</Value>"};
  i = 0;
  gsReadDeviceDefaultValues(defaults, i);
  EXPECT_EQ(i, 10u);
  auto& table = DeviceLib().DeviceDefaults;
  ASSERT_EQ(table.size(), 13u);
  EXPECT_EQ(table[0].TypeName, "Capacitor");
  EXPECT_EQ(table[0].DefaultValue->Value(), 1e-6f);
  EXPECT_EQ(table[7].TypeName, "Resistor");
  EXPECT_EQ(table[7].DefaultValue->Value(), 2200.0f);
  EXPECT_EQ(table[7].DefaultValue->pTol(), 2.5f);
  EXPECT_EQ(table[7].ElementType, "RES");
  EXPECT_EQ(table[12].TypeName, "Varistor");
  EXPECT_EQ(table[12].DefaultValue->Value(), 33.0f);
  EXPECT_EQ(table[12].ElementType, "");

  // An unreadable number ends the section there.
  const std::vector<std::string> bad = {"<DefaultValues>",  "<Defaults>",     "<Type>Fuse</Type>",
                                        "<Value>x</Value>", "<pTol>1</pTol>", "</Defaults>",
                                        "</DefaultValues>"};
  i = 0;
  gsReadDeviceDefaultValues(bad, i);
  EXPECT_EQ(i, 3u);
  EXPECT_EQ(table[3].DefaultValue->Value(), 1.0f);
  EXPECT_EQ(table[3].DefaultValue->pTol(), 20.0f);
}

// A number beyond its field's range is as unreadable as no number: the section ends on its
// line and the resistor keeps every value it had (never infinity, never a converted 3E+09).
TEST_F(DeviceTablesTest, NumbersBeyondTheirFieldsRangeEndTheSection) {
  struct Case {
    const char* line;
  } cases[] = {{"<Value>1e39</Value>"},          {"<Value>-3.5E+38</Value>"}, {"<pTol>1e39</pTol>"},
               {"<nTol>-1e39</nTol>"},           {"<ValueType>3e9</ValueType>"},
               {"<ValueType>-3e9</ValueType>"}};
  for (const Case& c : cases) {
    gsInitDeviceDefaults();
    const qsb::CircuitValue& resistor = *DeviceLib().DeviceDefaults[7].DefaultValue;
    const float value = resistor.Value(), pTol = resistor.pTol(), nTol = resistor.nTol();
    const auto kind = resistor.ValueType();
    const std::vector<std::string> lines = {"<DefaultValues>", "<Defaults>", "<Type>Resistor</Type>", c.line,
                                            "<Value>1</Value>", "</Defaults>", "</DefaultValues>"};
    size_t i = 0;
    gsReadDeviceDefaultValues(lines, i);
    EXPECT_EQ(i, 3u) << c.line;
    EXPECT_EQ(resistor.Value(), value) << c.line;
    EXPECT_EQ(resistor.pTol(), pTol) << c.line;
    EXPECT_EQ(resistor.nTol(), nTol) << c.line;
    EXPECT_EQ(resistor.ValueType(), kind) << c.line;
  }
}

// A value type is read as the whole number it is, also a code beyond the 14 named ones.
TEST_F(DeviceTablesTest, ValueTypesAreReadAsWholeNumbers) {
  struct Case {
    const char* text;
    int32_t code;
  } cases[] = {{"2", 2}, {"14", 14}, {"-1", -1}, {"2147483647", 2147483647}};
  for (const Case& c : cases) {
    gsInitDeviceDefaults();
    const std::vector<std::string> lines = {"<DefaultValues>", "<Defaults>", "<Type>Resistor</Type>",
                                            std::string("<ValueType>") + c.text + "</ValueType>",
                                            "<Value>1</Value>", "</Defaults>", "</DefaultValues>"};
    size_t i = 0;
    gsReadDeviceDefaultValues(lines, i);
    EXPECT_EQ(i, 6u) << c.text;
    const qsb::CircuitValue& resistor = *DeviceLib().DeviceDefaults[7].DefaultValue;
    EXPECT_EQ(static_cast<int32_t>(resistor.ValueType()), c.code) << c.text;
    EXPECT_EQ(resistor.Value(), 1.0f) << c.text;
  }
}

TEST_F(DeviceTablesTest, SettingsFileCarriesBothSections) {
  SettingsData data;
  platform::MemoryTextWriter out;
  DeviceLib().DeviceDefaults[7].DefaultValue->SetValue(4700);
  gsWriteSettings(out, data);
  EXPECT_NE(out.Text().find("      <Map>VRES|Potentiometer</Map>"), std::string::npos);
  EXPECT_NE(out.Text().find("      <Value>4700</Value>"), std::string::npos);
  gsInitDeviceDefaults();
  const std::vector<std::string> lines = SplitLines(out.Text());
  std::vector<std::string> trimmed;
  for (const auto& l : lines) trimmed.push_back(l.substr(std::min(l.find_first_not_of(' '), l.size())));
  size_t i = 0;
  gsReadSettingsSections(trimmed, i, data);
  EXPECT_EQ(DeviceLib().DeviceDefaults[7].DefaultValue->Value(), 4700.0f);
}

}  // namespace
}  // namespace qx::test
