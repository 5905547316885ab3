#pragma once
// A solder paste transfer ratio table: the share of the paste in a stencil aperture that the
// stencil releases onto the board, by the aperture's area ratio (opening area over wall area).
// Seven fixed rows; the table of a stencil technology and finishing.
#include <array>
#include <cstdint>
#include <string>

namespace platform {
class TextWriter;
}

namespace qx {

class clsTransferRatio {
 public:
  static constexpr int32_t kRows = 7;
  clsTransferRatio();

  std::string Technology;  // "Chemically Etched" or "Laser Etched"
  std::string Finishing;   // "Polished" or "Unpolished"
  std::string Key;         // "1" to "4" in the design's set

  // Below the first area ratio the first transfer ratio, above the last the last, linear
  // between neighbouring rows; 0 when no row pair holds the value (rows not increasing).
  float TransferRatio(float areaRatio) const;
  int32_t GridCount() const { return kRows; }
  // Row values; 0 for a row outside 0 to 6.
  float GridAreaRatio(int32_t index) const;
  float GridTransferRatio(int32_t index) const;
  // "TransferRatios" with "Key", "Technology", "Finishing" and one "Ratio" per row
  // (transfer ratio|area ratio, "." as the decimal separator) at the given indentation.
  void Save(platform::TextWriter& file, const std::string& indent) const;

 private:
  std::array<float, kRows> areaRatios_{};
  std::array<float, kRows> transferRatios_{};
};

}  // namespace qx
