/*
 * Loads a whole document into memory for the viewer, checking its kind and size before any byte is
 * read.
 */
#include "app/base/help_viewer.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "boardlib/fileformat/file_helpers.h"

namespace qx {

bool gfReadDocumentFile(const std::string& path, std::string& text) {
  // Emptied first, so a refused path never leaves an earlier document's text behind.
  text.clear();
  if (path.empty()) return false;
  const std::filesystem::path file(qsb::NativePath(path));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || ec) return false;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > static_cast<uintmax_t>(kMaxDocumentBytes)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.resize(static_cast<size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(size));
  // Cuts the text to the bytes really read, in case the file shrank after its size was taken.
  text.resize(static_cast<size_t>(in.gcount()));
  return !in.bad();
}

std::string gfCouldNotLoadMessage(const std::string& path) { return "Could not load " + path + "!"; }

}  // namespace qx
