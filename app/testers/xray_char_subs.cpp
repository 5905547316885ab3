#include "app/testers/xray_char_subs.h"

#include <filesystem>
#include <fstream>

#include "app/base/char_subs_file.h"
#include "app/base/line_xml.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

void gsLoadNDFCharSubsFromSetting() {
  auto store = platform::Services().settings;
  const std::string path = store ? store->GetSetting("Quorvex", "Settings", "NDFCharSubs", "") : std::string();
  auto& table = Program().tables.rules.gCharacterSubstitutions;
  table.assign(1, CharSub{});
  std::error_code error;
  if (!path.empty() && std::filesystem::file_size(path, error) > 0 && !error) {
    bool marked = false;
    {
      std::ifstream in(path);
      std::string line;
      for (int i = 0; i < 100 && std::getline(in, line); ++i)
        marked |= platform::ContainsNoCase(platform::TrimBlanks(line), "NDFCharSubs");
    }
    if (marked) {
      try {
        platform::FileTextReader reader(path);
        gsReadCharSubs(reader, "NDFCharSubs", table);
      } catch (...) {
        table.assign(1, CharSub{});
      }
    }
  }
  if (table.size() <= 1) gsResetCharacterSubstitutions();
}

bool gfSaveNDFCharSubs(const std::string& path, std::string& message) {
  try {
    platform::FileTextWriter file(path);
    gsWriteCharSubs(file, "NDFCharSubs", Program().tables.rules.gCharacterSubstitutions);
    file.Commit();
  } catch (const std::exception& e) {
    message = "Error writing " + path + ": " + e.what() + "; the old file is kept.";
    return false;
  }
  if (auto store = platform::Services().settings) store->SaveSetting("Quorvex", "Settings", "NDFCharSubs", path);
  return true;
}

}  // namespace qx
