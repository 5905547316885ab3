/*
 * Sets which file the engine state's gSourceFile names and manages the temporary copies made of
 * it. gsMakeSourceWorkCopy copies a file and points gSourceFile at the copy; gfSetSourceFile moves
 * on to another file and deletes the copy being left. A work copy is known by its ending alone,
 * and that ending is what permits deletion.
 */
#include "translator/files/source_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/data_folder.h"
#include "translator/editor/editor_lists.h"
#include "translator/files/file_helpers.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/engine_state.h"

namespace ventrix {

bool gfIsSourceWorkCopy(const std::string& path) { return platform::EndsWithNoCase(path, ".nrvltmp"); }

void gsDeleteSourceWorkCopy(const std::string& path) {
  if (!gfIsSourceWorkCopy(path)) return;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

bool gfSetSourceFile(const std::string& path, std::string& title) {
  if (!gfFileExistsByDir(path)) return false;
  VentrixState& st = State();
  // Runs after the new file is known to exist, and spares the copy when it is itself the new
  // source.
  if (gfIsSourceWorkCopy(st.gSourceFile) && st.gSourceFile != path) gsDeleteSourceWorkCopy(st.gSourceFile);
  st.gSourceFile = path;
  gsSetTranslatorSource(path);
  if (title.empty()) title = gfFileTitle(path);
  gsScanLineEnds(path);
  return true;
}

void gsMakeSourceWorkCopy(const std::string& path) {
  // Returning here keeps gSourceFileOriginal on the file first chosen instead of on its copy.
  if (gfIsSourceWorkCopy(path)) return;
  VentrixState& st = State();
  st.gSourceFileOriginal = path;
  // Temporary files go to the user's data folder; the temporary folder only when none is known.
  std::error_code ec;
  std::filesystem::path folder = platform::UserDataFolder();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) folder = std::filesystem::temp_directory_path();
  // For "board.gbr" the name ends in "board-XXXXXX.nrvltmp". mkstemps fills in the X's in place,
  // so it needs a writable, null-ended buffer; its 8 is the length of ".nrvltmp".
  std::string pattern = (folder / (gfFileTitle(path) + "-XXXXXX.nrvltmp")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemps(name.data(), 8);  // a new file that did not exist before
  if (fd < 0) platform::Raise(platform::err::kPathFileAccess, "gsMakeSourceWorkCopy");
  ::close(fd);
  const std::string copy(name.data());
  // Overwriting is needed because mkstemps has already created the empty file.
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    std::filesystem::remove(copy, ec);
    platform::Raise(platform::err::kFileNotFound, "gsMakeSourceWorkCopy");
  }
  st.gSourceFile = copy;
}

}  // namespace ventrix
