/*
 * Turns the machine's local date into short text for the exports.
 */
#include "boardlib/exports/export_texts.h"

#include <ctime>

#include "platform/core/conversions.h"

namespace qsb {

std::string gfShortDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_mon counts from 0 and tm_year from 1900.
  return platform::FormatInt(tm.tm_mon + 1) + "/" + platform::FormatInt(tm.tm_mday) + "/" +
         platform::FormatInt(tm.tm_year + 1900);
}

}  // namespace qsb
