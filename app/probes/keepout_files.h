#pragma once
// The two file commands of the package-height keepout table: save it to and load it from a
// package-height keepout file (".dko"), remembering the last file in "DefaultProbeKeepouts".
#include "app/base/file_helpers.h"

namespace qx {

class ProbeKeepout;

// The setting that names the last package-height keepout file saved or loaded.
inline constexpr char kPackageKeepoutsFileSetting[] = "DefaultProbeKeepouts";

// With bAsk, asks "Package Height Keepouts have changed! Save Changes?" (Yes/No/Cancel) first.
// Offers the last file's folder and name, else "PackageHeightKeepouts" in the "Settings" folder
// of the installed data as the user's data folder holds it; a chosen path inside the install
// folder is written under the user's data folder. 6 saved, 7 declined, 2 cancelled or the save
// failed (the previous file kept).
int gfSavePackageHeightKeepouts(CommonDialog& dialog, ProbeKeepout& table, bool bAsk);
// Opens in the install folder's "Settings" folder; loads a file that has "<Default>" in one of
// its first 11 lines. With bWarn, any other file is named as "not a Quorvex Default Probe Keepout
// file!". True when a file was loaded.
bool gfLoadPackageHeightKeepouts(CommonDialog& dialog, ProbeKeepout& table, bool bWarn);

}  // namespace qx
