#include "translator/files/source_file.h"

#include <filesystem>
#include <system_error>

#include "platform/core/text_compare.h"

namespace ventrix {

bool gfIsSourceWorkCopy(const std::string& path) { return platform::EndsWithNoCase(path, ".nrvltmp"); }

void gsDeleteSourceWorkCopy(const std::string& path) {
  if (!gfIsSourceWorkCopy(path)) return;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

}  // namespace ventrix
