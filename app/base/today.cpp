#include "app/base/today.h"

#include <ctime>

namespace qx {

namespace {

std::string NowText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

std::string gfTodayIsoDate() { return NowText("%Y-%m-%d"); }

std::string gfNowIsoDateTime() { return NowText("%Y-%m-%d %H:%M:%S"); }

}  // namespace qx
