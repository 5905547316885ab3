#pragma once
// The macro menu's "Open" and "Save": a placement template between the macro library and a file
// the user chooses.
#include "app/base/file_helpers.h"

namespace qx {

// "Open": reads the chosen template into the library (asking before it replaces a macro of the
// same name; the library's macro is replaced only once the file was read) and makes it current.
void gsLoadMacroFile(CommonDialog& dialog);
// "Save": writes the current macro to a file of the user's choice. True when it was written; the
// library macro's Changed is cleared only when the file written is the macro's own file.
bool gfSaveMacroFileAs(CommonDialog& dialog);

}  // namespace qx
