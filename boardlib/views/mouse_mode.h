#pragma once
// The pointer shape of a drag mode, shared by the board views and the thumbnail.
#include <cstdint>

namespace qsb {

// Sets `pointer` to the shape of the mode (0 default, 5 size-all for pans and linked-view drags,
// 10 up arrow for a linked-view rectangle) and returns the mode; mode 0 also clears the shared
// rubber band's end point.
int32_t gfSetMouseMode(int32_t mode, int32_t& pointer);

}  // namespace qsb
