/*
 * Steps a field through the removal levels and back by changing bits 28 to 30 alone, so the value
 * in the low bits outlasts cuts and undos: pen 3 becomes hex 10000003, then 20000003.
 */
#include "boardlib/editing/removal_levels.h"
#include <cstddef>

namespace qsb {

namespace {
constexpr uint32_t kLevel1 = 0x10000000u, kLevel2 = 0x20000000u, kLevel4 = 0x40000000u;
}  // namespace

int32_t gfRaiseCutLevel(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  // Small negative values such as -1 also have this bit set and come back unchanged.
  if (v & kLevel4) return value;
  if (v < kLevel1) return static_cast<int32_t>(v + kLevel1);
  if ((v & kLevel1) && !(v & kLevel2)) return static_cast<int32_t>((v & ~kLevel1) | kLevel2);  // 1 -> 2
  if (!(v & kLevel1)) return static_cast<int32_t>(v | kLevel1);                                // 2 -> 3
  return static_cast<int32_t>((v & ~(kLevel1 | kLevel2)) | kLevel4);                           // 3 -> 4
}

int32_t gfLowerCutLevel(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  if (v < kLevel1 || (v & kLevel4)) return value;
  if (v & kLevel1) return static_cast<int32_t>(v & ~kLevel1);  // 1 -> 0, 3 -> 2
  return static_cast<int32_t>((v & ~kLevel2) | kLevel1);       // 2 -> 1
}

int32_t gfCutLineRecord(LineArray& lines, int32_t index) {
  // An index off the array changes nothing and yields 0.
  if (index < 0 || index > UpperBound(lines)) return 0;
  int32_t& pen = lines[static_cast<std::size_t>(index)].Pen;
  pen = gfRaiseCutLevel(pen);
  return pen;
}

}  // namespace qsb
