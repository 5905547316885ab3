#pragma once
// The macro menu's "Open" and "Save": a placement template between the macro library and a file
// the user chooses.
#include "app/base/file_helpers.h"

namespace qx {

// "Open": reads the chosen template into the library (asking before it replaces a macro of the
// same name; the library's macro is replaced only once the file was read, a damaged file giving
// what was read before the damage) and makes it current.
void gsLoadMacroFile(CommonDialog& dialog);
// "Save": writes the current macro to a file of the user's choice. True when it was written; the
// library keeps the macro under its own name and file, and the macro-changed flag and the
// library's current macro's Changed are cleared.
bool gfSaveMacroFileAs(CommonDialog& dialog);

}  // namespace qx
