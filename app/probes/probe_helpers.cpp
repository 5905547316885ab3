#include "app/probes/probe_helpers.h"

#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

float gfGetDrillSizeFromDesc(const std::string& padText) {
  size_t start = std::string::npos;
  if (const size_t via = platform::FindNoCase(padText, "Via"); via != std::string::npos) {
    start = via + 5;
  } else if (const size_t drill = platform::FindNoCase(padText, "Drill"); drill != std::string::npos) {
    start = drill + 7;
  }
  if (start == std::string::npos || start >= padText.size()) return 0.0f;
  const size_t end = padText.find(')', start);
  if (end == std::string::npos || end <= start) return 0.0f;
  return static_cast<float>(platform::LeadingNumber(padText.substr(start, end - start)));
}

}  // namespace qx
