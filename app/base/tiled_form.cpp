/*
 * Clears the shared tiled-window name in place, so a window other than the recorded one changes
 * nothing.
 */
#include "app/base/tiled_form.h"

#include "app/base/program_state.h"
#include "platform/core/text_compare.h"

namespace qx {

void gsForgetTiledForm(const std::string& name, bool ignoreCase) {
  std::string& last = Program().window.gTiledFormName;
  if (ignoreCase ? platform::EqualsNoCase(last, name) : last == name) last.clear();
}

}  // namespace qx
