#include "boardlib/util/today_date.h"

#include <cstdio>
#include <ctime>

namespace qsb {

std::string gfTodayDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];  // room for any year the library can give
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return text;
}

}  // namespace qsb
