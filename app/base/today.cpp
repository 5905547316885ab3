#include "app/base/today.h"

#include <ctime>

#include "platform/services.h"

namespace qx {

namespace {

std::string NowText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // strftime gives 0 for a form that does not fit (or an empty result): no text then.
  return std::strftime(text, sizeof text, format, &local) ? std::string(text) : std::string();
}

}  // namespace

std::string gfTodayIsoDate() { return NowText("%Y-%m-%d"); }

std::string gfNowIsoDateTime() { return NowText("%Y-%m-%d %H:%M:%S"); }

std::string gfNowSystemTime() { return NowText(platform::Services().timeFormat.c_str()); }

}  // namespace qx
