#pragma once
// The main window's bead design object: the one design that the bead windows edit, made on first
// use and kept until the program ends.
#include "app/model/bead_edit.h"

namespace qx {

clsBeadEdit& MainBeadDesign();
// Drops the design; the next use makes a new one (a reset of the program state drops it too).
void ResetMainBeadDesign();

}  // namespace qx
