/*
 * Loading replaces the program's one shared substitution table with the file the setting names.
 * Saving writes that same table out and points the setting at the new file, so the next load picks
 * it up.
 */
#include "app/testers/xray_char_subs.h"

#include <memory>

#include "app/base/char_subs_file.h"
#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "boardlib/fileformat/file_helpers.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

void gsLoadNDFCharSubsFromSetting() {
  auto store = platform::Services().settings;
  const std::string path = store ? store->GetSetting("Quorvex", "Settings", "NDFCharSubs", "") : std::string();
  auto& table = Program().tables.rules.gCharacterSubstitutions;
  // The table restarts with a single blank row, so a size of 1 further down means no entry was
  // read and the default rows are put in.
  table.assign(1, CharSub{});
  // A file that does not open says so (the open's message) and leaves the default rows.
  std::unique_ptr<platform::FileTextReader> file;
  if (gfFileExistsNotEmpty(path) && gfFileContainsText(path, "NDFCharSubs", 99) && gfOpenFileForInput(path, file))
    gsReadCharSubs(*file, "NDFCharSubs", table);
  if (table.size() <= 1) gsResetCharacterSubstitutions();
}

bool gfSaveNDFCharSubs(const std::string& path, std::string& message) {
  message.clear();
  std::unique_ptr<platform::FileTextWriter> file;
  if (!qsb::gfOpenOutputFile(path, file) || !file) return false;  // named by the open
  try {
    gsWriteCharSubs(*file, "NDFCharSubs", Program().tables.rules.gCharacterSubstitutions);
    file->Commit();
  } catch (const std::exception& e) {
    message = "Error writing " + path + ": " + e.what() + "; the old file is kept.";
    return false;
  }
  // Reached only after the commit: a failed open or write returns earlier and leaves the setting
  // naming the former file.
  if (auto store = platform::Services().settings) store->SaveSetting("Quorvex", "Settings", "NDFCharSubs", path);
  return true;
}

}  // namespace qx
