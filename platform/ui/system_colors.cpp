#include "platform/ui/system_colors.h"

#include <array>

#include "platform/ui/font.h"

namespace platform {

namespace {
// The standard scheme, by index.
constexpr std::array<int32_t, 31> kScheme = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
    RGB(240, 240, 240)};
}  // namespace

int32_t ResolveColor(int32_t color) {
  if (color >= 0) return color;
  const uint32_t index = static_cast<uint32_t>(color) & 0x7FFFFFFFu;
  return index < kScheme.size() ? kScheme[index] : 0;
}

}  // namespace platform
