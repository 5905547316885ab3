#pragma once
// The unpacking folders a killed run left behind. An import unpacks an archive into a folder of
// its own under the temporary folder (TemporaryFolder), which it removes on every path it
// returns by; a process that is killed cannot. The program sweeps them at its start.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The prefixes of the program's unpacking folders ("<prefix>_" and six characters).
inline constexpr const char* kArchiveUnpackPrefix = "quorvex_odb";
inline constexpr const char* kMemberUnpackPrefix = "quorvex_odb_member";

// How old an unpacking folder must be before the sweep takes it: no import runs this long.
inline constexpr std::chrono::hours kStaleUnpackAge{6};

// Removes, with everything in them, the folders in `base` (the temporary folder when empty) that
// are named "<prefix>_" and six letters or digits for one of `prefixes`, are real folders (no
// links) of this user, and were last changed more than `olderThan` ago. Nothing else is
// touched; a folder that cannot be removed is left. Returns the folders removed.
std::vector<std::filesystem::path> SweepStaleUnpackFolders(const std::vector<std::string>& prefixes,
                                                           std::chrono::seconds olderThan,
                                                           const std::filesystem::path& base = {});

// The sweep of the program's own unpacking folders at its start.
std::vector<std::filesystem::path> SweepStaleUnpackFolders();

}  // namespace platform
