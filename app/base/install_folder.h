#pragma once
// Where the program's installed data is (standard settings, probes, templates, devices,
// packages) and where the user's own copies are written. The install folder is read-only at run
// time: a file the program would write there goes to the same place under the user's data folder.
#include <string>
#include <string_view>

namespace qx {

inline constexpr char kMachineRoot[] = "SOFTWARE\\QVS\\Quorvex";

// Reads a machine value (the machine settings file of the settings store). False, with value
// emptied, when it is absent, empty or longer than 1024 bytes.
bool gfRegQueryString(std::string_view subKey, std::string_view valueName, std::string& value);

// The install folder, found once per process: the machine value "InstallPath2" of the root's
// "\Ruvavudez" key; else gfInstallFolderBeside(gfProgramFolder()). Never ends with a separator.
std::string gfGetInstallFolder();
// The install folder without a machine value, for a program in programFolder: that folder when it
// holds one of the install folder's own folders (a copied installation); else the installed data
// folder when the program runs from its install prefix; else the source tree's data folder when
// it exists; else programFolder itself.
std::string gfInstallFolderBeside(const std::string& programFolder);

// The user's data folder: $QUORVEX_DATA_DIR, else $XDG_DATA_HOME/quorvex, else
// $HOME/.local/share/quorvex; empty when none is set.
std::string gfGetUserDataFolder();

// The path to write for a path: a path inside the install folder maps to the same relative path
// under the user's data folder; any other path is returned unchanged.
std::string gfWritablePath(const std::string& path);
// The path to read for a path: the user's copy of an install-folder file (where gfWritablePath
// put it) when that copy exists, else the path itself; so what was saved is what is read back.
std::string gfReadablePath(const std::string& path);

// The folder of the running program.
std::string gfProgramFolder();

}  // namespace qx
