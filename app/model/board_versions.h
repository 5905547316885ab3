#pragma once
// Board versions (assembly variants): the version combo boxes of the windows, the reaction to a
// choice in one, the current versions applied again after loading, and the version operations of
// the versions editor. Every operation that changes data marks the project changed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class ComboBox;
}
namespace qsb {
class CircuitBoard;
class Part;
class Product;
}  // namespace qsb

namespace qx {

inline constexpr const char* kBaseVersion = "BASE";
inline constexpr int32_t kVersionSeparatorData = 100, kEditVersionsData = 101;

// "Base Version", the board's versions and, with the edit entries, "-----------------" (data
// 100) and "Edit Versions" (101); the current version selected. The combo is disabled while it
// is filled, so its click handlers ignore the selection changes of the filling.
void gsFillVersionsCombo(platform::ComboBox& combo, qsb::CircuitBoard* board, bool editEntries);
// A choice in such a combo: True when it made a version current. The separator and "Edit
// Versions" select the current version again; "Edit Versions" opens the versions editor.
bool gfSetCBVersionFromCombo(platform::ComboBox& combo, qsb::CircuitBoard* board);
// The versions editor opened on a board (set by the window's owner; none: nothing opens).
std::function<void(qsb::CircuitBoard*)>& ShowVersionsEditorHook();
// The shown versions editor's lists built again after a part's fitting changed (set by the
// window's owner; none: nothing is refreshed).
std::function<void()>& RefreshVersionsEditorHook();
// Each board's current version made current again (visibility and devices); a board whose
// current version is empty keeps its state.
void gsApplyCurrentVersions(qsb::Product* product);

// ---- The versions editor's operations on its board ----
// Makes the name current, adding it unless a version of that name (any case) exists, in which
// case that version is made current under its stored name. False for an empty name.
bool gfAddVersion(qsb::CircuitBoard& board, const std::string& name);
// Removes each named version once (never the base version); "BASE" becomes current.
void gsRemoveVersions(qsb::CircuitBoard& board, const std::vector<std::string>& versions);
// The part's not-fitted mark in the version; the part follows at once when the version is the
// current one (or "BASE" while the current version is empty).
void psSetPartNonPop(qsb::CircuitBoard& board, qsb::Part& part, const std::string& version, bool notFitted);
// Every part fitted in each version; shown when that version is current.
void gsClearNonPop(qsb::CircuitBoard& board, const std::vector<std::string>& versions);
// Every part's part number for each version cleared (the base entry too); devices switch when a
// version is next made current.
void gsResetPartNumbers(qsb::CircuitBoard& board, const std::vector<std::string>& versions);
// Merges the source versions, in order, into the target: not-fitted marks are added, part
// numbers of later sources override earlier ones, and "BASE" as a source gives the base part
// number to every part the target overrides. The target is then made current.
void psMergeToVersion(qsb::CircuitBoard& board, const std::string& target, const std::vector<std::string>& sources);

// A part's part-number change in the version, and the change counts of a version.
bool gfHasPartNumberChange(const qsb::Part& part, const std::string& version);
int32_t gfCountNonPop(qsb::CircuitBoard& board, const std::string& version);
int32_t gfCountPartNumberChanges(qsb::CircuitBoard& board, const std::string& version);

}  // namespace qx
