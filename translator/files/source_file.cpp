#include "translator/files/source_file.h"

#include <filesystem>
#include <system_error>

#include "platform/core/text_compare.h"
#include "translator/editor/editor_lists.h"
#include "translator/files/file_helpers.h"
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
  if (gfIsSourceWorkCopy(st.gSourceFile) && st.gSourceFile != path) gsDeleteSourceWorkCopy(st.gSourceFile);
  st.gSourceFile = path;
  gsSetTranslatorSource(path);
  if (title.empty()) {
    size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    title = name.substr(0, name.find('.'));
  }
  gsScanLineEnds(path);
  return true;
}

}  // namespace ventrix
