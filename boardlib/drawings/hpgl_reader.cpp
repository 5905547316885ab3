#include "boardlib/drawings/hpgl_reader.h"

#include <filesystem>

#include "platform/core/error.h"

namespace qsb {

bool gfReadHPGLFile(const std::string& path, LineArray& lines, TextObjects& /*texts*/, std::vector<int32_t>& /*pens*/,
                    CircuitBoard* /*board*/) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    platform::Raise(platform::err::kFileNotFound, "gfReadHPGLFile");
  lines.assign(1, LineRecord{0.0f, 0.0f, pen::kMultiQuadrant, 0, 0});
  return true;
}

}  // namespace qsb
