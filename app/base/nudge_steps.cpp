#include "app/base/nudge_steps.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "app/base/program_settings.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {

float gfStoredNudgeStep(std::string_view key) { return gfStoredSingleSetting(key, "0.01"); }

float gfStoredSingleSetting(std::string_view key, std::string_view missing) {
  const std::string text = GetTarnwickSetting(key, missing);
  double value = 0;
  if (!platform::TryParseDouble(text, value) || std::isnan(value))
    platform::Raise(platform::err::kTypeMismatch, std::string(key));
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) platform::Raise(platform::err::kOverflow, std::string(key));
  return static_cast<float>(value);
}

}  // namespace qx
