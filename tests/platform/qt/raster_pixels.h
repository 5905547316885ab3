#pragma once
// Every pixel of a raster picture, row by row: two pictures compare equal when they look alike.
#include <cstdint>
#include <vector>

#include "platform/qt/qt_raster_surface.h"

namespace platform::test {

inline std::vector<int32_t> Pixels(const QtRasterSurface& s) {
  std::vector<int32_t> out;
  out.reserve(static_cast<size_t>(s.PixelWidth()) * static_cast<size_t>(s.PixelHeight()));
  for (int32_t y = 0; y < s.PixelHeight(); ++y)
    for (int32_t x = 0; x < s.PixelWidth(); ++x) out.push_back(s.Pixel(x, y));
  return out;
}

}  // namespace platform::test
