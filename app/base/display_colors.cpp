#include "app/base/display_colors.h"

namespace qx {

DisplayColorValues& DisplayColors() {
  static DisplayColorValues values;
  return values;
}

void ResetDisplayColorValues() { DisplayColors() = DisplayColorValues{}; }

}  // namespace qx
