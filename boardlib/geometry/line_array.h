#pragma once
// Line arrays: the plotter-program records in which layers, part bodies and drawings keep their
// graphics. A line array is a std::vector<LineRecord> indexed from 0; its "upper bound" is
// size() - 1 (-1 for an empty array). The owner keeps the next free index and the index of the
// last aperture-select record beside it.
#include <cstdint>
#include <vector>

namespace qsb {

struct LineRecord {
  float X = 0.0f;  // point, or for arc records the centre's offset from the arc start
  float Y = 0.0f;
  int32_t Pen = 0;    // pen code (see namespace pen)
  int32_t NetID = 0;  // net ID for board layers; bit 30 is a flag, not part of the net
  int32_t Color = 0;  // colour of the record, 0 for the layer's colour
};

using LineArray = std::vector<LineRecord>;

namespace pen {
inline constexpr int32_t kFree = 0;
inline constexpr int32_t kDraw = 1;
inline constexpr int32_t kMove = 2;
inline constexpr int32_t kFlash = 3;
inline constexpr int32_t kPointFlash = 100;
inline constexpr int32_t kArcCW = 8002;
inline constexpr int32_t kArcCCW = 8003;
inline constexpr int32_t kArcCW2 = 8020;
inline constexpr int32_t kArcCW3 = 8021;
inline constexpr int32_t kArcCCW2 = 8030;
inline constexpr int32_t kArcCCW3 = 8031;
inline constexpr int32_t kRegionStart = 8036;
inline constexpr int32_t kRegionEnd = 8037;
inline constexpr int32_t kSingleQuadrant = 8074;
inline constexpr int32_t kMultiQuadrant = 8075;
inline constexpr int32_t kCircleFlashSize = 8100;
inline constexpr int32_t kRectangle = 8101;
inline constexpr int32_t kMacroPlacement = 8190;
inline constexpr int32_t kFirstAperture = 8192;
inline constexpr int32_t kRemoved = 268435456;   // hex 10000000: removed-record flag
inline constexpr int32_t kNetFlag = 0x40000000;  // bit 30 of a NetID

inline constexpr bool IsClockwiseArc(int32_t code) {
  return code == kArcCW || code == kArcCW2 || code == kArcCW3;
}
inline constexpr bool IsCounterClockwiseArc(int32_t code) {
  return code == kArcCCW || code == kArcCCW2 || code == kArcCCW3;
}
inline constexpr bool IsArc(int32_t code) { return IsClockwiseArc(code) || IsCounterClockwiseArc(code); }
inline constexpr bool IsRemoved(int32_t code) { return code >= kRemoved; }
inline constexpr bool IsApertureSelect(int32_t code) { return code >= kFirstAperture && code < kRemoved; }
inline constexpr bool IsFlash(int32_t code) { return code == kFlash || code == kPointFlash; }
// A net ID as it is compared and reported: bit 30 cleared.
inline constexpr int32_t NetOf(int32_t netID) { return netID & ~kNetFlag; }
}  // namespace pen

// Upper bound of a line array (-1 when empty), as a 32-bit index.
inline int32_t UpperBound(const LineArray& lines) { return static_cast<int32_t>(lines.size()) - 1; }

}  // namespace qsb
