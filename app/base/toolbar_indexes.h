#pragma once
// The indexes of the main window's toolbars, which the views and panels name when they press a
// toolbar button (MainViewsCalls::SetToolbarButton).
#include <cstdint>

namespace qx {

inline constexpr int16_t kMainToolbar = 0;
inline constexpr int16_t kViewPortToolbar1 = 3;
inline constexpr int16_t kViewPortToolbar2 = 4;
// The placement panel's macro toolbar (tbRunTemplate), a control of its own.
inline constexpr int16_t kRunTemplateToolbar = 10;

}  // namespace qx
