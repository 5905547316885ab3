#pragma once
// Numbers shown on screen in the user's locale: the locale-independent text with its decimal point
// replaced by the locale's decimal character (Services().decimalSeparator, set at start-up).
// Files, reports and settings keep FormatSingle's "." form.
#include <algorithm>
#include <string>

#include "platform/core/conversions.h"
#include "platform/services.h"

namespace platform {

inline std::string LocaleNumberText(std::string text) {
  std::replace(text.begin(), text.end(), '.', Services().decimalSeparator);
  return text;
}

inline std::string FormatSingleLocale(float value) { return LocaleNumberText(FormatSingle(value)); }

}  // namespace platform
