#pragma once
// Part type classification: the part type word derived from a reference designator, the standard
// spellings of part types, their display colours, and the GenCAM pin function, pin type and
// value type words. The tables are built from the library's string table on first use.
#include <cstdint>
#include <string>
#include <string_view>

#include "boardlib/enums/pins_values.h"

namespace qsb {

// Part type word from a reference designator and pin count (RES for R12, GRAPHIC without pins).
std::string gfGetPartTypeFromName(std::string_view reference, int32_t pinCount);
// The standard word for a part type given in another spelling (resistor -> RES); OTHER when none.
std::string gfGetStandardPartType(std::string_view type);
// Index into the part type names; 0 when not found.
int32_t gfGetPartTypeIndex(std::string_view type);
// Display colour of a part type (red in the lowest byte).
int32_t gfGetPartTypeColor(std::string_view type);
qviPinFunction gfGetPinFunctionFromName(std::string_view word);
qviPinType gfGetPinTypeFromName(std::string_view word);
// The word of a value type 0 to 12; any other value raises the subscript error.
std::string gfGetValueTypeWord(qviValueType valueType);

void psInitPartTypeTables();
void psInitPinFunctionWords();
void psInitValueTypeWords();
// Back to the unbuilt state (creating the System does this).
void psResetPartTypeTables();

}  // namespace qsb
