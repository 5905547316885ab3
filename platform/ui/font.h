#pragma once
// A font as the drawing surfaces and the font prompt see it.
#include <cstdint>
#include <string>

namespace platform {

struct FontSpec {
  std::string name = "Arial";
  float size = 8.0f;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  // Angle of the text base line, counter-clockwise, in tenths of a degree (900 = upwards).
  int32_t rotation = 0;

  bool operator==(const FontSpec&) const = default;
};

// A 24-bit colour with red in the low byte: RGB(255, 0, 0) = 255, RGB(0, 0, 255) = 16711680.
constexpr int32_t RGB(int32_t red, int32_t green, int32_t blue) {
  return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

}  // namespace platform
