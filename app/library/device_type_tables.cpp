/*
 * Keeps the two live tables of the device library state, PartTypeMap and DeviceDefaults, and
 * answers lookups on them and on fixed rules about device types. Fixed rows here fill both tables
 * through the two gsInit functions. The settings readers then overwrite parts of them, so
 * initialising has to come before reading, or the stored settings are lost. A type key leads to a
 * part type through the map, and that part type name leads to a defaults entry. The board
 * functions at the end compare part types with the map or name devices from them.
 */
#include "app/library/device_type_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/base/device_types.h"
#include "app/base/line_xml.h"
#include "app/base/program_strings.h"
#include "app/base/settings_file.h"
#include "app/library/value_texts.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/combo_box.h"

namespace qx {

namespace {

// Pairs a device type key with the part type it is tested as. Where testAs equals a typeName in
// kBuiltInDefaults the type has default values; "Pin Library", "Undefined" and "Connector" have no
// row there.
struct TypeKeyRow {
  const char* key;
  const char* testAs;
};

// The row order is visible outside: it becomes the order of the initial map, of the unsorted list
// and so of the counts per type. The last four keys have an empty testAs and stand outside the
// alphabetical order.
constexpr TypeKeyRow kTypeKeyRows[] = {{"ANALOG", "Pin Library"},
                                       {"BRIDGE", "Pin Library"},
                                       {"CAP", "Capacitor"},
                                       {"CONN", "Connector"},
                                       {"CPCK", "Pin Library"},
                                       {"DIAC", "Pin Library"},
                                       {"DIODE", "Diode"},
                                       {"DPCK", "Pin Library"},
                                       {"FABCAP", "Capacitor"},
                                       {"FABRES", "Resistor"},
                                       {"FUSE", "Fuse"},
                                       {"HYBRID", "Pin Library"},
                                       {"IND", "Inductor"},
                                       {"JUMPER", "Jumper"},
                                       {"LED", "Diode"},
                                       {"LEDPCK", "Pin Library"},
                                       {"LOGIC", "Pin Library"},
                                       {"NFET", "FET"},
                                       {"NJFET", "FET"},
                                       {"NPN", "Transistor"},
                                       {"OPAMP", "Pin Library"},
                                       {"OPTO", "Pin Library"},
                                       {"OTHER", "Undefined"},
                                       {"PCAP", "Capacitor"},
                                       {"PFET", "FET"},
                                       {"PJFET", "FET"},
                                       {"PNP", "Transistor"},
                                       {"RELAY", "Pin Library"},
                                       {"RES", "Resistor"},
                                       {"RPCK", "Pin Library"},
                                       {"SCR", "Pin Library"},
                                       {"SOCKET", "Pin Library"},
                                       {"SWITCH", "Switch"},
                                       {"TCAP", "Capacitor"},
                                       {"TRIAC", "Pin Library"},
                                       {"VCAP", "Capacitor"},
                                       {"VIND", "Inductor"},
                                       {"VR", "Pin Library"},
                                       {"VRES", "Potentiometer"},
                                       {"XFMR", "Pin Library"},
                                       {"XTAL", "Crystal"},
                                       {"ZENER", "Zener"},
                                       {"RAM", ""},
                                       {"ROM", ""},
                                       {"TESTPOINT", ""},
                                       {"GRAPHIC", ""}};

// One row supplies all fields that gfGetBuiltInDefault copies into a DeviceDefault. The labels
// follow the order value, pTol, nTol, and an empty label is stored as an empty string.
struct BuiltInDefaultRow {
  const char* typeName;
  const char* elementType;
  const char* prefix;
  float value, pTol, nTol;
  // The numeric code of a qsb::qviValueType, cast without a check; 1 is Ohm and 2 is Farad, as in
  // kValueTypeNames.
  int32_t valueType;
  float minValue, maxValue;
  int32_t displayKind;
  std::array<const char*, 3> labels;
};

// Rows are found by exact typeName, so the spelling must equal the names gsGetPartTypeNames
// delivers. The Resistor row, for example, gives 1000 of value type 1 (Ohm), both tolerances 1,
// and limits from 0.1 to 1e7.
constexpr BuiltInDefaultRow kBuiltInDefaults[] = {
    {"Capacitor", "CAP", "C", 1e-6f, 5, 5, 2, 1e-11f, 0.001f, 1, {"Value", "PTol", "NTol"}},
    {"Diode", "DIODE", "D", 0.6f, 33, 33, 4, 0, 0, 2, {"Nominal", "Hi Val", "Lo Val"}},
    {"FET", "NFET", "FT", 100, 50, 95, 1, 0, 0, 2, {"Nominal", "Hi Res", "Lo Res"}},
    {"Fuse", "FUSE", "F", 1, 20, 20, 5, 0, 0, 1, {"Max Cur", "", ""}},
    {"Inductor", "IND", "I", 0.001f, 20, 20, 3, 1e-6f, 0.1f, 1, {"Value", "PTol", "NTol"}},
    {"Jumper", "JUMPER", "J", 1, 0, 0, 1, 0, 0, 3, {"Type", "", ""}},
    {"Potentiometer", "VRES", "P", 1000, 50, 50, 1, 0, 0, 1, {"", "", ""}},
    {"Resistor", "RES", "R", 1000, 1, 1, 1, 0.1f, 1e7f, 1, {"Value", "PTol", "NTol"}},
    {"Switch", "SWITCH", "SW", 1, 0, 0, 1, 0, 0, 3, {"Contact", "", ""}},
    {"Transistor", "NPN", "T", 100, 50, 50, 11, 0, 0, 2, {"Nominal", "Hi Beta", "Lo Beta"}},
    {"Zener", "ZENER", "Z", 10, 5, 5, 4, 0, 0, 1, {"Voltage", "PTol", "NTol"}},
    {"Crystal", "X", "R", 1e6f, 10, 10, 7, 0, 0, 1, {"Value", "PTol", "NTol"}}};

// The position is the value type code, so names may not be reordered, and the upper bound in
// gfGetValueTypeName has to follow the length of this array.
constexpr const char* kValueTypeNames[] = {"None",  "Ohm",   "Farad", "Henry", "Volt", "Amp",       "Watt",
                                           "Hertz", "Joule", "Lumen", "OnOff", "Beta", "OpenClose", "String"};

// A settings number: "." or "," as the decimal point; false when it is no number.
bool ReadSettingsNumber(const std::string& text, double& out) {
  // Works on a copy because the commas are replaced in place. "4,7" becomes "4.7"; a comma is
  // never a thousands separator, so "1,234" reads as 1.234.
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  return platform::TryParseDouble(t, out);
}

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), key) != words.end();
}

// The fields of one "Defaults" block as read so far.
struct DefaultsBlock {
  // Set by "<Defaults>" alone; a block that was never opened is ignored when applied, which makes
  // applying a freshly reset block harmless.
  bool open = false;
  bool hasType = false;
  std::string type;
  // These flags tell a missing number from a stored 0, which is a legal value. Only flagged fields
  // reach the table.
  bool hasValue = false, hasP = false, hasN = false, hasKind = false;
  float value = 0, pTol = 0, nTol = 0;
  int32_t valueType = 0;
};

// Merges one block into the table: the first entry with exactly that type name is changed, and
// fields the block lacks keep their present values. A block without a type is dropped, as nothing
// says where it belongs.
void ApplyDefaultsBlock(const DefaultsBlock& block) {
  if (!block.open || !block.hasType) return;
  auto& table = DeviceLib().DeviceDefaults;
  auto it = std::find_if(table.begin(), table.end(),
                         [&](const DeviceDefault& d) { return d.TypeName == block.type; });
  if (it == table.end()) {
    table.emplace_back();
    // The iterator is fetched again because emplace_back may move the storage. The new entry gets
    // a type name and the numbers read; its element type, prefix, limits and labels stay as
    // constructed.
    it = table.end() - 1;
    it->TypeName = block.type;
  }
  qsb::CircuitValue& v = *it->DefaultValue;
  if (block.hasValue) v.SetValue(block.value);
  if (block.hasP) v.SetpTol(block.pTol);
  if (block.hasN) v.SetnTol(block.nTol);
  if (block.hasKind) v.SetValueType(static_cast<qsb::qviValueType>(block.valueType));
}

// Initialising this constant runs the lambda during static initialisation, which enters a writer
// and a reader for each section under its tag name. The names must equal the tags used by the
// functions below. Both sections are written with an indent of two spaces.
const bool kDeviceTypeSectionsRegistered = [] {
  SettingsSectionOwners()["TestPartTypeAs"] = {
      [](platform::TextWriter& file) { gsWriteTestPartTypeMap(file, "  "); },
      [](const std::vector<std::string>& lines, size_t& index) { gsReadTestPartTypeMap(lines, index); }};
  SettingsSectionOwners()["DefaultValues"] = {
      [](platform::TextWriter& file) { gsWriteDeviceDefaultValues(file, "  "); },
      [](const std::vector<std::string>& lines, size_t& index) { gsReadDeviceDefaultValues(lines, index); }};
  return true;
}();

}  // namespace

const std::vector<std::string>& DeviceTypeKeyTable() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const TypeKeyRow& row : kTypeKeyRows) k.emplace_back(row.key);
    return k;
  }();
  return keys;
}

// Reads the fixed rows and not PartTypeMap, so settings never change the answer. An empty result
// means either an unknown key or one of the keys with an empty part type, such as "RAM".
std::string gfGetDefaultTestAsType(std::string_view typeKey) {
  for (const TypeKeyRow& row : kTypeKeyRows)
    if (typeKey == row.key) return row.testAs;
  return {};
}

void gsInitDeviceTypeNames() {
  auto& map = DeviceLib().PartTypeMap;
  // Drops whatever the map held, including entries read from settings.
  map.clear();
  for (const TypeKeyRow& row : kTypeKeyRows) map.push_back({row.key, row.testAs});
}

// Overwrites all the listed fields of the entry on a match and returns true; without a match the
// entry is untouched. The entry must already own a DefaultValue object, since the numbers are set
// through it.
bool gfGetBuiltInDefault(std::string_view typeName, DeviceDefault& entry) {
  for (const BuiltInDefaultRow& row : kBuiltInDefaults) {
    if (typeName != row.typeName) continue;
    entry.TypeName = row.typeName;
    entry.ElementType = row.elementType;
    entry.NamePrefix = row.prefix;
    entry.DefaultValue->SetValue(row.value);
    entry.DefaultValue->SetpTol(row.pTol);
    entry.DefaultValue->SetnTol(row.nTol);
    entry.DefaultValue->SetValueType(static_cast<qsb::qviValueType>(row.valueType));
    entry.MinValue = row.minValue;
    entry.MaxValue = row.maxValue;
    entry.DisplayKind = row.displayKind;
    for (size_t i = 0; i < 3; ++i) entry.Labels[i] = row.labels[i];
    return true;
  }
  return false;
}

void gsInitDeviceDefaults() {
  auto& table = DeviceLib().DeviceDefaults;
  table.clear();
  std::vector<std::string> names;
  gsGetPartTypeNames(names);
  // The table takes the order of the part type names, not of kBuiltInDefaults. Names without a
  // built-in row are left out, which is why it ends up shorter than the name list.
  for (const std::string& name : names) {
    DeviceDefault entry;
    if (gfGetBuiltInDefault(name, entry)) table.push_back(std::move(entry));
  }
}

void gsWriteTestPartTypeMap(platform::TextWriter& file, std::string_view indent) {
  gsXMLWriteTag(file, "TestPartTypeAs", true, indent);
  const std::string inner = std::string(indent) + "  ";
  // An empty part type is written too, as in "RAM|", so that the bar the reader needs is there.
  for (const PartTypeMapEntry& e : DeviceLib().PartTypeMap)
    gsXMLWriteElement(file, "Map", e.TypeKey + "|" + e.TestAs, inner);
  gsXMLWriteTag(file, "TestPartTypeAs", false, indent);
}

// Replaces the map from the top with the entries read. A section without Map lines leaves the map
// as it was.
void gsReadTestPartTypeMap(const std::vector<std::string>& lines, size_t& index) {
  auto& map = DeviceLib().PartTypeMap;
  size_t n = 0;
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (platform::ContainsNoCase(line, "</TestPartTypeAs>")) return;
    if (!platform::ContainsNoCase(line, "<MAP>")) continue;
    // The first Map line cuts the map down to one entry and each later one adds a single entry.
    // After three lines the map has three entries, whatever it held before; keys the section lacks
    // are then answered by the fallback in gfGetDeviceTypeDesc.
    map.resize(n + 1);
    const std::string text = gfXMLGetValue(line, "Map");
    const size_t bar = text.find('|');
    if (bar == std::string::npos) {
      // A damaged entry ends the section: the key is the whole text, the part type stays.
      map[n].TypeKey = text;
      return;
    }
    map[n].TypeKey = text.substr(0, bar);
    // A second bar ends the part type: "RES|Resistor|x" has bars at 3 and 12, so 12 - 3 - 1 = 8
    // characters, "Resistor", are taken.
    const size_t next = text.find('|', bar + 1);
    map[n].TestAs = text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    ++n;
  }
}

// Stores only the type name and the four numbers. Element type, name prefix, limits, display kind
// and labels are not written, so after a restart they come from the built-in rows.
void gsWriteDeviceDefaultValues(platform::TextWriter& file, std::string_view indent) {
  gsXMLWriteTag(file, "DefaultValues", true, indent);
  const std::string block = std::string(indent) + "  ";
  for (const DeviceDefault& d : DeviceLib().DeviceDefaults) {
    gsXMLWriteTag(file, "Defaults", true, block);
    gsXMLWriteElement(file, "Type", d.TypeName, block);
    gsXMLWriteElement(file, "Value", platform::FormatSingle(d.DefaultValue->Value()), block);
    gsXMLWriteElement(file, "pTol", platform::FormatSingle(d.DefaultValue->pTol()), block);
    gsXMLWriteElement(file, "nTol", platform::FormatSingle(d.DefaultValue->nTol()), block);
    // Written as the numeric code, which is what the reader expects, and not as the name from
    // gfGetValueTypeName.
    gsXMLWriteElement(file, "ValueType", std::to_string(static_cast<int32_t>(d.DefaultValue->ValueType())),
                      block);
    gsXMLWriteTag(file, "Defaults", false, block);
  }
  gsXMLWriteTag(file, "DefaultValues", false, indent);
}

// Collects one block at a time and merges it when it ends, so types the section does not mention
// keep their defaults. Lines outside a block are skipped, the section's start line among them.
void gsReadDeviceDefaultValues(const std::vector<std::string>& lines, size_t& index) {
  DefaultsBlock block;
  for (; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    if (platform::ContainsNoCase(line, "</DefaultValues>")) break;
    if (platform::ContainsNoCase(line, "</Defaults>")) {
      ApplyDefaultsBlock(block);
      block = DefaultsBlock();
      continue;
    }
    if (platform::ContainsNoCase(line, "<Defaults>")) {
      // Applies a preceding block that had no end tag; after a proper end tag the block is already
      // reset and this does nothing.
      ApplyDefaultsBlock(block);
      block = DefaultsBlock();
      block.open = true;
      continue;
    }
    if (!block.open) continue;
    // Shared by the two lambdas below: readNumber leaves the parsed number here, and it is used
    // only after the parse succeeded.
    double number = 0;
    auto readNumber = [&](const char* tag) { return ReadSettingsNumber(gfXMLGetValue(line, tag), number); };
    // A value beyond the float range is as unreadable as no number.
    auto readSingle = [&](const char* tag, float& out) {
      return readNumber(tag) && platform::TryNarrowToSingle(number, out);
    };
    bool ok = true;
    // The closing bracket in the searched tag keeps "<Value>" from matching a "<ValueType>" line,
    // so the order of these tests does not matter. Assigning the result to both the flag and ok
    // means a failed number is neither applied nor passed over.
    if (platform::ContainsNoCase(line, "<Value>")) {
      ok = block.hasValue = readSingle("Value", block.value);
    } else if (platform::ContainsNoCase(line, "<pTol>")) {
      ok = block.hasP = readSingle("pTol", block.pTol);
    } else if (platform::ContainsNoCase(line, "<nTol>")) {
      ok = block.hasN = readSingle("nTol", block.nTol);
    } else if (platform::ContainsNoCase(line, "<ValueType>")) {
      // Any whole number is kept; one beyond the 32-bit range is as unreadable as no number.
      ok = block.hasKind = readNumber("ValueType") && platform::RoundHalfEven(number) >= INT32_MIN &&
                           platform::RoundHalfEven(number) <= INT32_MAX;
      // Cast only after the range test, because the cast could not represent a larger number.
      // Halves go to the even neighbour: 2.5 is stored as 2 and 3.5 as 4.
      if (ok) block.valueType = static_cast<int32_t>(platform::RoundHalfEven(number));
    } else if (platform::ContainsNoCase(line, "<Type>")) {
      block.hasType = true, block.type = gfXMLGetValue(line, "Type");
    }
    if (!ok) {
      // An unreadable number ends the section here; what was read before stays.
      ApplyDefaultsBlock(block);
      return;
    }
  }
  // Reached from the section's end tag or the end of the lines, and merges a last block that was
  // still open.
  ApplyDefaultsBlock(block);
}

// Follows the live map, unlike gfGetDefaultTestAsType. A key whose entry has an empty part type
// returns that empty text; the fallback is for keys without an entry.
std::string gfGetDeviceTypeDesc(std::string_view typeKey) {
  for (const PartTypeMapEntry& e : DeviceLib().PartTypeMap)
    if (e.TypeKey == typeKey) return e.TestAs;
  return "Pin Library";
}

// The unit is left as it was when -1 is returned. The index is valid only for the list passed in,
// and only until that list is reordered or refilled.
int32_t gfFindCircuitValue(std::string_view typeName, const std::vector<DeviceDefault>& defaults,
                           std::string& unit) {
  if (typeName.empty()) return -1;
  for (size_t i = 0; i < defaults.size(); ++i) {
    if (defaults[i].TypeName != typeName) continue;
    unit = gfGetValueUnitSymbol(static_cast<int32_t>(defaults[i].DefaultValue->ValueType()));
    return static_cast<int32_t>(i);
  }
  return -1;
}

std::string gfGetValueTypeName(int32_t valueType) {
  // Guards the array access below; 13 is the index of the last name, "String".
  if (valueType < 0 || valueType > 13) return {};
  return kValueTypeNames[valueType];
}

void gsGetPartTypeNames(std::vector<std::string>& names) {
  names.clear();
  for (int32_t id : kPartTypeNameIDs) names.push_back(gfGetResString(id));
  // Added as a literal after the resource names, so it is the last name and, through
  // gsInitDeviceDefaults, the last initial defaults entry.
  names.emplace_back("Crystal");
}

// The text lists the pins separated by "|", each as pin name, comma, function name:
// "B,Base|E,Emitter|C,Collector" is three pins. Since other types leave the argument alone,
// callers that reuse a string should clear it first.
void gsGetDefaultPinNames(std::string_view elementType, std::string& pinNames) {
  if (IsOneOf(elementType, {"RES", "CAP", "IND", "FUSE"}))
    pinNames = "1,Analog|2,Analog";
  else if (IsOneOf(elementType, {"PCAP", "DIODE", "ZENER", "LED"}))
    pinNames = "C,Cathode|A,Anode";
  else if (IsOneOf(elementType, {"NPN", "PNP"}))
    pinNames = "B,Base|E,Emitter|C,Collector";
  else if (IsOneOf(elementType, {"NFET", "NJFET", "PFET", "PJFET"}))
    pinNames = "S,Source|G,Gate|D,Drain";
  else if (IsOneOf(elementType, {"VRES", "VCAP"}))
    pinNames = "1,Analog|W,Wiper|2,Analog";
  else if (elementType == "SWITCH")
    pinNames = "1,NClosed|2,NOpen";
}

// Types in a group accept just the codes listed for it; other types accept the whole range 0 to
// 31. So 10 is valid for "NPN" and 4 is not, while "OPAMP" takes both. Code 0 is in no group's
// list, and negative codes are refused for every type.
bool gfIsPinFunctionValidForType(int32_t pinFunction, std::string_view typeKey) {
  std::vector<int32_t> allowed;
  if (IsOneOf(typeKey, {"NPN", "PNP"}))
    allowed = {5, 10, 15};
  else if (IsOneOf(typeKey, {"DIODE", "LED", "ZENER", "DPCK", "LEDPCK"}))
    allowed = {4, 8, 20};
  else if (IsOneOf(typeKey, {"JFET", "PJFET", "NFET", "NJFET", "PFET"}))
    allowed = {13, 17, 25};
  else if (IsOneOf(typeKey, {"RES", "RPCK", "FABRES", "IND", "FUSE", "CONN", "SOCKET", "JUMPER", "VRES"}))
    allowed = {1, 2, 3, 31};
  else if (IsOneOf(typeKey, {"SWITCH", "RELAY"}))
    allowed = {21, 22, 31};
  else if (IsOneOf(typeKey, {"CAP", "CPCK", "PCAP", "TCAP"}))
    allowed = {1, 4, 8};
  else if (IsOneOf(typeKey, {"LOGIC", "IC"}))
    allowed = {6, 9, 12, 14, 16, 18, 19, 20, 23, 24, 26, 27, 28, 29, 30};
  else
    return pinFunction >= 0 && pinFunction <= 31;
  return std::find(allowed.begin(), allowed.end(), pinFunction) != allowed.end();
}

void gsFillDeviceTypeCombo(platform::ComboBox& combo) {
  // A copy, because the key table is shared and its own order must survive the sort. Sorting moves
  // "RAM", for instance, from the last four to between "PNP" and "RELAY".
  std::vector<std::string> keys = DeviceTypeKeyTable();
  std::stable_sort(keys.begin(), keys.end());
  combo.Clear();
  for (const std::string& k : keys) combo.AddItem(k);
}

void gsFillDeviceTypeList(platform::ComboBox& list) {
  list.Clear();
  for (const std::string& k : DeviceTypeKeyTable()) list.AddItem(k);
}

void gsCountPartsByDeviceType(qsb::CircuitBoard& board, std::vector<int32_t>& counts) {
  const auto& map = DeviceLib().PartTypeMap;
  // Sized and zeroed before the parts are fetched, so a board without a parts list still yields
  // one zero per map entry.
  counts.assign(map.size(), 0);
  auto parts = board.Parts();
  if (!parts) return;
  for (const auto& part : *parts) {
    const std::string type = part->PartType();
    for (size_t i = 0; i < map.size(); ++i) {
      if (map[i].TypeKey == type) {
        ++counts[i];
        // A part counts once, for the first entry with its key. If the map holds a key twice, the
        // later entry stays at 0, and parts whose type is not in the map are not counted at all.
        break;
      }
    }
  }
}

void gsSetDevicePartNamesFromParts(qsb::CircuitBoard& board) {
  auto parts = board.Parts();
  if (!parts) return;
  for (const auto& part : *parts) {
    const auto& device = part->Device();
    // Skips parts without a device and keeps part names that are already set.
    if (!device || !device->PartName().empty()) continue;
    device->SetPartName(gfGetDeviceTypeFromDesc(part->PartType(), part->PinCount()));
  }
}

}  // namespace qx
