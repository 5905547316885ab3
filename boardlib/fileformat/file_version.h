#pragma once
// The version written near the top of every system, product and board file, and the versions at
// which the form of those files changed.
#include <compare>
#include <cstdint>
#include <string>

namespace qsb {

struct FileVersion {
  int16_t major = 0;
  int16_t minor = 0;
  int16_t revision = 0;

  friend constexpr auto operator<=>(const FileVersion&, const FileVersion&) = default;

  // "major.minor.revision".
  std::string Text() const;
  // The separator between the fields of a record in files of this version.
  const char* ListSeparator() const;
};

namespace fileversion {
// The version this library writes.
inline constexpr FileVersion kCurrent{10, 2, 7};
// Fields of a record are joined by "|" from this version on, by "," before it.
inline constexpr FileVersion kBarSeparatedFields{6, 1, 0};
// Pins named as first pins are marked in the file from this version on.
inline constexpr FileVersion kFirstPinsMarked{7, 2, 0};
// Drawings keep a shape table of their own from this version on; before, they share their owner's.
inline constexpr FileVersion kDrawingsOwnShapes{8, 21, 4};
}  // namespace fileversion

// Boards of files before 7, and of 7.1 exactly, leave their pins to be tied to the pad layers after
// the load; the other versions store the pins' pads and only the net pin counts are recounted.
inline bool PinsTiedToPadsAfterLoad(const FileVersion& v) {
  return v.major < 7 || (v.major == 7 && v.minor == 1);
}

}  // namespace qsb
