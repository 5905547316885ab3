#include "app/base/file_kind.h"

#include <algorithm>
#include <fstream>

namespace qx {

FileKind DetectFileKind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileKind::Unknown;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  size_t at = 0;
  if (head.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
  at = head.find_first_not_of(" \t\r\n", at);
  if (at == std::string::npos) return FileKind::Unknown;
  if (head[at] == '<') return FileKind::SystemXML;
  if (head.compare(at, 7, "$HEADER") == 0) return FileKind::GenCAD;
  return FileKind::Unknown;
}

}  // namespace qx
