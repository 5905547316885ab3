#pragma once
// System colours: colour numbers with the high bit set (0x80000000 + index) name a colour of
// the desktop scheme (5 the window background, 8 the window text, 15 the button face, ...).
#include <cstdint>

namespace platform {

// The colour to draw with: a system colour becomes its scheme colour (the standard desktop
// scheme; black for an index the scheme does not have); any other value is returned as it is.
int32_t ResolveColor(int32_t color);

}  // namespace platform
