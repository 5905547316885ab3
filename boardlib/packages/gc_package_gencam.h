#pragma once
// The GenCAM PACKAGES section: one package per PACKAGE statement with the PIN, PINONE, BODY and
// T statements that follow it. Bodies and pin shadows stay artwork references here. No statement
// stops the section: each problem becomes a parse error of the load error list ("GenCAM Parsing
// Error" 1011, "Invalid Keyword" 1013) and reading goes on with the next statement.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/pins_values.h"
#include "boardlib/gencam/gencam_tables.h"

namespace qsb {

class GCPackage;
class GCPackages;

// Pin type word (exact, upper case): "TH_ROUND" 1 .. "LAND" 13; 0 for an empty or other text.
qviPinType gfGetGCPinType(std::string_view text);

// Reads the whole section. A G statement sets the group (State().gencam.currentGroup); package
// keys are then group "." name.
void psReadGCPackagesSection(GCPackages& packages, const std::vector<GCStatement>& records);
// Reads the statements after a PACKAGE statement (at `index`) that belong to the package; leaves
// `index` on the last statement it consumed.
bool pfReadGCPackageBlock(GCPackage& package, const std::vector<GCStatement>& records, size_t& index);
// Name, then (as far as given) type, height, stand-off and centroid point. False when the
// centroid names no point of the point table.
bool psSetGCPackageParams(GCPackage& package, const std::vector<std::string>& params);
// A run of PIN (BODY) statements starting at `index`; `index` ends on the last one consumed.
// False at a statement that could not be taken, with `index` on it.
bool pfReadGCPinLines(GCPackage& package, const std::vector<GCStatement>& records, size_t& index);
bool pfReadGCBodyLines(GCPackage& package, const std::vector<GCStatement>& records, size_t& index);
// A T statement's fields; false when the fourth is not a whole number (what came before kept).
bool pfReadGCExtraLine(GCPackage& package, std::string_view value);

}  // namespace qsb
