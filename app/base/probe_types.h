#pragma once
// The probe type table (types 0 to 12: name, nominal size, default colour), the look-ups on it,
// the default plate drill of a probe type, and tester positions from a bank-row-column text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/probe_type_info.h"

namespace qx {

// Fills a table that does not hold 13 entries yet with the 13 default rows and sets
// FlexProbeColor to green; a table of 13 entries is left as it is (with any colours loaded).
void gsFillProbeTypeTable(std::vector<ProbeTypeInfo>& table);
// The program's table (Program().tables.probeTypes).
std::vector<ProbeTypeInfo>& ProbeTypeTable();

// The type's name; empty for a type outside the program's table (also below 0).
std::string gfGetProbeTypeName(int16_t type);
// True when the type indexes an entry of the probe type table (made with the standard types
// when it is not made yet).
bool gfIsProbeType(int16_t type);
// The same, for callers that pass 0 to 12; outside the table it is empty too.
std::string gfLookupProbeTypeName(int16_t type);
// The type's size; the size of type 1 (0.068) outside the table.
float gfGetProbeTypeSize(int16_t type);
// "100" 1, "75" 2, "50" 3, "39" 4, "25" 5, tested in that order; 1 when none is there.
int32_t gfGetProbeTypeFromName(std::string_view text);
// The distinct socket sizes of the default probe types, in table order, without 0 (the flying
// probe has no socket).
std::vector<float> gfDefaultProbeSocketSizes();
// The default plate drill in inches of a probe type; 0 for an unknown type.
float gfGetDefaultProbeDrill(int16_t type);

// Bank (character 1), row (characters 2-3) and column (4 on) of a BRC text. A text of 3
// characters or fewer is True with nothing set; False at the first part that is not a 16-bit
// number, the parts before it set.
bool gfParseBRC(std::string_view text, int16_t& bank, int16_t& row, int16_t& column);
// The fixture position in inches of a bank and column (X) and of a bank, row and column (Y).
double gfGetBRCX(int16_t bank, int16_t column);
float gfGetBRCY(int16_t bank, int16_t row, int16_t column);

}  // namespace qx
