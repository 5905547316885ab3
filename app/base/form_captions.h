#pragma once
// A window's display texts from the program's numbered texts: the window's caption from its
// Tag, then each control as the string-table relabelling does it. A step that cannot be made
// (no number, a number without a text, a property the control lacks) is skipped.
#include "boardlib/views/res_form.h"

namespace qx {

void SetFormCaptionFromTag(qsb::ResForm& form);

}  // namespace qx
