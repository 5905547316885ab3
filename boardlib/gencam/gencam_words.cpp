#include "boardlib/gencam/gencam_words.h"

#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/fileformat/load_errors.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

int32_t gfGetGCMirror(std::string_view text) {
  if (platform::EqualsNoCase(text, "MIRROR") || platform::EqualsNoCase(text, "MIRRORY")) return 1;
  if (platform::EqualsNoCase(text, "MIRRORX")) return 2;
  return 0;
}

qviSides gfGetGCSide(std::string_view text) {
  const std::string u = platform::AsciiUpper(std::string(text));
  if (u == "TOP") return qviSides::qvTop;
  if (u == "BOTTOM") return qviSides::qvBottom;
  if (u == "BOTH") return qviSides::qvBoth;
  if (u == "INTERNAL") return qviSides::qvInternal;
  if (u == "ALL") return qviSides::qvAll;
  if (u == "NOTAPPLICABLE") return qviSides::qvNone;
  if (u.find("MID") != std::string::npos || u.find("INNER") != std::string::npos) return qviSides::qvInternal;
  if (u.find("TOP") != std::string::npos) return qviSides::qvTop;
  if (u.find("BOTTOM") != std::string::npos) return qviSides::qvBottom;
  return qviSides::qvNone;
}

bool gfParseGCPosition(std::string_view text, float& x, float& y, float& rotation, std::string& trailing) {
  const size_t open = text.find('(');
  const size_t close = text.find(')', open == std::string_view::npos ? 0 : open);
  if (open == std::string_view::npos || close == std::string_view::npos) return false;
  std::string inner(text.substr(open + 1, close - open - 1));
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t i = 0; i <= inner.size(); ++i) {
    if (i == inner.size() || inner[i] == ',') {
      fields.push_back(std::string(platform::TrimBlanks(std::string_view(inner).substr(start, i - start))));
      start = i + 1;
    }
  }
  if (fields.size() < 2) return false;
  double dx = 0, dy = 0;
  if (!platform::TryParseDouble(fields[0], dx) || !platform::TryParseDouble(fields[1], dy)) return false;
  x = gfConvGCDimToSng(fields[0]);
  y = gfConvGCDimToSng(fields[1]);
  rotation = fields.size() > 2 ? gfConvGCStrToSng(fields[2]) : 0.0f;
  std::string_view rest = text.substr(close + 1);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',' || rest.front() == '\t')) rest.remove_prefix(1);
  trailing = std::string(rest);
  return true;
}

int32_t pfGetPrimitiveShapeCode(const Primitive* primitive, std::string_view name, const Primitives* library,
                                CircuitBoard* /*board*/, float rotation, int32_t mirror) {
  std::shared_ptr<Primitive> found;
  if (!primitive && library) {
    found = library->Item(name);
    primitive = found.get();
  }
  if (!primitive) {
    gsAddCompileError("Primitives", name, "", 1014);
    return 8192;
  }
  return primitive->pfGetShapeCode(rotation, mirror, 1.0f);
}

}  // namespace qsb
