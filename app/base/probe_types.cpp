/*
 * Serves probe type data from two sources: the program's table, which can be changed while
 * running, and the constant default rows that fill it. Names and sizes are read from the program's
 * table through one bounds-checked look-up, while socket sizes come from the default rows and
 * drills from a fixed switch. The BRC functions stand apart from the table: one splits a text into
 * numbers, the others turn such numbers into inches.
 */
#include "app/base/probe_types.h"

#include <cmath>

#include "app/base/program_state.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// The name is a literal here, so the rows can be compile-time constants; it becomes a std::string
// when the table is filled.
struct DefaultProbeType {
  const char* name;
  float size;
  int32_t color;
};

constexpr DefaultProbeType kDefaults[13] = {
    {"None", 0.068f, 0},         {"100 Mil", 0.068f, 0},     {"75 Mil", 0.054f, 0xFF0000},
    {"50 Mil", 0.0385f, 0xFF00}, {"39 Mil", 0.031f, 0xFF00}, {"25 Mil", 0.025f, 0xFF00FF},
    {"Flying Probe", 0.0f, 0},   {"Transfer", 0.068f, 0xFF}, {"Dual Stage", 0.068f, 0xFF},
    {"TestJet", 0.068f, 0xFF},   {"X75", 0.0545f, 0xFF0000}, {"X50", 0.0385f, 0xFF00},
    {"X39", 0.031f, 0xFF00},
};

// The sign is tested before the cast to size_t, which would turn a negative type into a huge
// index. The pointer holds only until the table is refilled.
const ProbeTypeInfo* Entry(int16_t type) {
  const auto& table = ProbeTypeTable();
  if (type < 0 || static_cast<size_t>(type) >= table.size()) return nullptr;
  return &table[static_cast<size_t>(type)];
}

// A BRC part as a 16-bit number; false when it is not one.
bool PartToInt16(std::string_view part, int16_t& out) {
  double value = 0;
  // The limit lies half a unit above the largest 16-bit value. Written as a negated "less than",
  // the test refuses NaN as well.
  if (!platform::TryParseDouble(part, value) || !(std::fabs(value) < 32767.5)) return false;
  out = platform::ToInt16(value);
  return true;
}

}  // namespace

std::vector<ProbeTypeInfo>& ProbeTypeTable() { return Program().tables.probeTypes; }

void gsFillProbeTypeTable(std::vector<ProbeTypeInfo>& table) {
  // The size alone marks a filled table; with any other size the rows present are discarded, their
  // colours included.
  if (table.size() == 13) return;
  table.assign(13, ProbeTypeInfo{});
  for (size_t i = 0; i < 13; ++i) table[i] = {kDefaults[i].name, kDefaults[i].size, kDefaults[i].color};
  Program().tables.FlexProbeColor = 0xFF00;
}

std::string gfGetProbeTypeName(int16_t type) {
  const ProbeTypeInfo* entry = Entry(type);
  return entry ? entry->Name : std::string();
}

bool gfIsProbeType(int16_t type) {
  // A table not yet made at this point of the start-up is made with the standard types first.
  gsFillProbeTypeTable(ProbeTypeTable());
  return Entry(type) != nullptr;
}

std::string gfLookupProbeTypeName(int16_t type) { return gfGetProbeTypeName(type); }

float gfGetProbeTypeSize(int16_t type) {
  if (const ProbeTypeInfo* entry = Entry(type)) return entry->Size;
  // An unknown type borrows the size of type 1, and the constant serves while the table is still
  // empty.
  const ProbeTypeInfo* one = Entry(1);
  return one ? one->Size : 0.068f;
}

std::vector<float> gfDefaultProbeSocketSizes() {
  std::vector<float> sizes;
  for (const DefaultProbeType& entry : kDefaults) {
    if (!(entry.size > 0)) continue;
    bool known = false;
    // Exact comparison of floats is enough because equal sizes come from equal literals. The
    // result is 0.068, 0.054, 0.0385, 0.031, 0.025 and 0.0545.
    for (float size : sizes) known = known || size == entry.size;
    if (!known) sizes.push_back(entry.size);
  }
  return sizes;
}

int32_t gfGetProbeTypeFromName(std::string_view text) {
  static constexpr std::pair<const char*, int32_t> kTests[] = {
      {"100", 1}, {"75", 2}, {"50", 3}, {"39", 4}, {"25", 5}};
  // The first match in the list wins, wherever it stands in the text: "50 or 75" gives 2.
  for (const auto& [digits, type] : kTests)
    if (platform::ContainsNoCase(text, digits)) return type;
  return 1;
}

float gfGetDefaultProbeDrill(int16_t type) {
  switch (type) {
    case 0:
    case 1:
    case 7:
    case 8:
    case 9: return 0.062f;
    case 2:
    case 6: return 0.047f;
    case 3: return 0.035f;
    case 4: return 0.029f;
    case 5: return 0.02f;
    default: return 0.0f;
  }
}

// "12345" gives bank 1, row 23 and column 45.
bool gfParseBRC(std::string_view text, int16_t& bank, int16_t& row, int16_t& column) {
  if (text.size() <= 3) return true;
  if (!PartToInt16(text.substr(0, 1), bank)) return false;
  if (!PartToInt16(text.substr(1, 2), row)) return false;
  if (!PartToInt16(text.substr(3), column)) return false;
  return true;
}

double gfGetBRCX(int16_t bank, int16_t column) {
  // Columns above 100 share the X of the column 100 lower: in bank 2, columns 78 and 178 both lie
  // at 2.15. The offset of such columns is in Y, see gfGetBRCY.
  const int32_t c = column > 100 ? column - 100 : column;
  // The constants are single-precision values widened to double; plain double literals would
  // change the last digits of the result.
  const double base = bank == 2 ? static_cast<double>(2.15f) : static_cast<double>(16.4f);
  return (78 - c) * 0.15 + base;
}

float gfGetBRCY(int16_t bank, int16_t row, int16_t column) {
  float offset = 0.0f;
  if (column > 100) offset = bank == 2 ? -0.35f : 0.35f;
  // Row 23 has no row term: column 101 gives 1.3 - 0.35 = 0.95 in bank 2 and 1.3 + 0.35 = 1.65 in
  // any other bank.
  return static_cast<float>((23 - row) * 0.7 + static_cast<double>(1.3f) + static_cast<double>(offset));
}

}  // namespace qx
