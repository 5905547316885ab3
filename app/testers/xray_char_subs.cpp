#include "app/testers/xray_char_subs.h"

#include <filesystem>
#include <fstream>

#include "app/base/line_xml.h"
#include "app/base/program_state.h"
#include "app/base/rule_tables.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

void gsWriteNDFCharSubs(platform::TextWriter& file, const std::string& rootTag, const std::vector<CharSub>& table) {
  gsXMLWriteTag(file, rootTag, true, "");
  for (size_t i = 1; i < table.size(); ++i) {
    gsXMLWriteTag(file, "CharSub", true, "  ");
    gsXMLWriteElement(file, "Char", table[i].character, "  ");
    gsXMLWriteElement(file, "Sub", table[i].substitute, "  ");
    gsXMLWriteTag(file, "CharSub", false, "  ");
  }
  gsXMLWriteTag(file, rootTag, false, "");
}

void gsReadNDFCharSubs(platform::TextReader& file, const std::string& rootTag, std::vector<CharSub>& table) {
  table.assign(1, CharSub{});
  const std::string endTag = "</" + rootTag + ">";
  std::string line;
  try {
    while (file.ReadLine(line)) {
      if (platform::ContainsNoCase(line, "<CharSub>"))
        table.emplace_back();
      else if (platform::ContainsNoCase(line, "<Char>"))
        table.back().character = gfXMLGetValue(line, "Char");
      else if (platform::ContainsNoCase(line, "<Sub>"))
        table.back().substitute = gfXMLGetValue(line, "Sub");
      else if (platform::ContainsNoCase(line, endTag))
        break;
    }
  } catch (...) {
    // a damaged file keeps the entries read so far
  }
}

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
        gsReadNDFCharSubs(reader, "NDFCharSubs", table);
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
    gsWriteNDFCharSubs(file, "NDFCharSubs", Program().tables.rules.gCharacterSubstitutions);
    file.Commit();
  } catch (const std::exception& e) {
    message = "Error writing " + path + ": " + e.what() + "; the old file is kept.";
    return false;
  }
  if (auto store = platform::Services().settings) store->SaveSetting("Quorvex", "Settings", "NDFCharSubs", path);
  return true;
}

}  // namespace qx
