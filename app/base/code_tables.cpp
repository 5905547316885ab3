#include "app/base/code_tables.h"

namespace qx {

int32_t gfGetPadAccessColor(int32_t access) {
  static const int32_t kColors[] = {0x00FF00, 0x0000FF, 0x000080, 0xFF0000,
                                    0xFF00FF, 0x00FFFF, 0x8000FF, 0x808080};
  return access >= 0 && access <= 7 ? kColors[access] : 0;
}

}  // namespace qx
