// The solder paste transfer ratio table.
#include "app/model/transfer_ratio.h"

#include "app/base/line_xml.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qx {
namespace {

constexpr std::array<float, clsTransferRatio::kRows> kDefaultTransferRatios = {0.55f, 0.60f, 0.65f, 0.70f,
                                                                               0.77f, 0.82f, 0.90f};

}  // namespace

clsTransferRatio::clsTransferRatio() {
  for (int32_t i = 0; i < kRows; ++i) areaRatios_[static_cast<size_t>(i)] = 0.65f + 0.05f * static_cast<float>(i);
  transferRatios_ = kDefaultTransferRatios;
}

float clsTransferRatio::TransferRatio(float areaRatio) const {
  const auto& a = areaRatios_;
  const auto& t = transferRatios_;
  if (areaRatio < a[0]) return t[0];
  if (areaRatio > a[kRows - 1]) return t[kRows - 1];
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    if (a[i] <= areaRatio && areaRatio <= a[i + 1]) {
      if (a[i + 1] == a[i]) return t[i];
      return t[i] + (areaRatio - a[i]) / (a[i + 1] - a[i]) * (t[i + 1] - t[i]);
    }
  }
  return 0;
}

float clsTransferRatio::GridAreaRatio(int32_t index) const {
  return index >= 0 && index < kRows ? areaRatios_[static_cast<size_t>(index)] : 0.0f;
}

float clsTransferRatio::GridTransferRatio(int32_t index) const {
  return index >= 0 && index < kRows ? transferRatios_[static_cast<size_t>(index)] : 0.0f;
}

void clsTransferRatio::Save(platform::TextWriter& file, const std::string& indent) const {
  gsXMLWriteTag(file, "TransferRatios", true, indent);
  gsXMLWriteElement(file, "Key", Key, indent);
  gsXMLWriteElement(file, "Technology", Technology, indent);
  gsXMLWriteElement(file, "Finishing", Finishing, indent);
  for (size_t i = 0; i < areaRatios_.size(); ++i)
    gsXMLWriteElement(file, "Ratio",
                      platform::FormatSingle(transferRatios_[i]) + "|" + platform::FormatSingle(areaRatios_[i]),
                      indent);
  gsXMLWriteTag(file, "TransferRatios", false, indent);
}

}  // namespace qx
