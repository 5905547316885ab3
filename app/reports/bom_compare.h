#pragma once
// The import wizard's comparisons of two part lists: merged two-line rows with the unmatched
// parts, parts missing from the other list, value changes, duplicate names, parts groups by part
// number and their comparison, and the pairing of two sources' search hits. Partners are found
// through a name index (filter rules only for names without an exact partner).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/reports/bom_parts_group.h"
#include "app/reports/bom_records.h"

namespace qx {

// Every named item of a: two-line rows with its partner in b; without one it goes to unmatched
// (and, with includeUnmatched, as it stands to combined). `progress` hears the index of a being
// merged and a's size (0 first).
void psMergePartsLists(PartsList& combined, PartsList& unmatched, const std::vector<PartRecord>& a,
                       const std::vector<PartRecord>& b, bool includeUnmatched,
                       const std::function<void(int32_t index, int32_t count)>& progress = nullptr);
// The items of b (empty names included) whose part a does not have.
int32_t psListMissingParts(std::vector<PartRecord>& out, const std::vector<PartRecord>& b,
                           const std::vector<PartRecord>& a);
// The items of a with a value whose partner in b has another value.
void psBuildValueChanges(const std::vector<PartRecord>& a, const std::vector<PartRecord>& b, PartsList& out);
// A name that occurs n times gives n(n-1)/2 rows: its first occurrence n-1 times, the next n-2...
// The list stops at kBomDuplicateRowsLimit rows (a name repeated on every line of a big file
// would ask for billions); false when it was cut there.
inline constexpr size_t kBomDuplicateRowsLimit = 100000;
bool psFindDuplicateParts(const std::vector<PartRecord>& items, PartsList& out);
// Groups by the items' part number (Device), in the two-letter order of their keys.
void psBuildPartsGroups(BomPartsGroups& groups, const std::vector<PartRecord>& items);
// The first group whose key the "Part Number" rules pair with the key either way; null when none.
std::shared_ptr<clsPartsGroup> pfFindPartsGroup(const BomPartsGroups& groups, const std::string& key);
// Every part of g1 found in g2.
bool pfGroupPartsFound(const clsPartsGroup& g1, const clsPartsGroup& g2);
// The n-th hit of a search term in source 0 paired with its n-th hit in source 1.
void psMergeSearchResults(PartsList& combined, const std::vector<PartRecord>& results0,
                          const std::vector<PartRecord>& results1, const std::string& searchText);

}  // namespace qx
