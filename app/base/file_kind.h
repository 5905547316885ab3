#pragma once
// What kind of file the program is asked to open, by its first non-blank text.
#include <string>

namespace qx {

enum class FileKind { Unknown, SystemXML, GenCAD };

// A project (system XML: "<" first) or a GenCAD file ("$HEADER" first); a byte-order mark and
// blank lines before are skipped. Only the first 4096 bytes are read; a missing file is Unknown.
FileKind DetectFileKind(const std::string& path);

}  // namespace qx
