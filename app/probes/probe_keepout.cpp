#include "app/probes/probe_keepout.h"

#include <memory>

#include "app/base/file_helpers.h"
#include "app/base/line_xml.h"
#include "app/base/saved_file.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qx {

bool ProbeKeepout::SaveKeepouts(const std::string& path) {
  try {
    MakeFolderFor(path);
    platform::FileTextWriter file(path);
    for (const KeepoutRow& row : rows_) {
      if (!(row.MaxHeight > 0)) continue;
      file.WriteLine("<Default>");
      gsXMLWriteElement(file, "MinHeight", platform::FormatSingle(row.MinHeight), "");
      gsXMLWriteElement(file, "MaxHeight", platform::FormatSingle(row.MaxHeight), "");
      gsXMLWriteElement(file, "Keepout", platform::FormatSingle(row.Keepout), "");
      file.WriteLine("</Default>");
    }
    file.Commit();
  } catch (const std::exception& e) {
    ReportSaveFailure(path, e);
    return false;
  }
  changed_ = false;
  return true;
}

void ProbeKeepout::LoadKeepouts(const std::string& path) {
  using platform::ContainsNoCase;
  rows_.assign(1, KeepoutRow{});
  std::unique_ptr<platform::FileTextReader> file;
  if (!gfOpenFileForInput(path, file)) return;
  const auto value = [](const std::string& line, const char* tag) {
    return static_cast<float>(platform::LeadingNumber(gfXMLGetValue(line, tag)));
  };
  size_t i = 0;
  std::string raw;
  try {
    while (file->ReadLine(raw)) {
      const std::string line(platform::TrimBlanks(raw));
      if (ContainsNoCase(line, "<Default>")) {
        rows_.resize(i + 1);
      } else if (ContainsNoCase(line, "<Height>")) {
        if (i < rows_.size()) {
          rows_[i].MaxHeight = value(line, "Height");
          if (i >= 1) rows_[i].MinHeight = rows_[i - 1].MaxHeight;
        }
      } else if (ContainsNoCase(line, "<MinHeight>")) {
        if (i < rows_.size()) rows_[i].MinHeight = value(line, "MinHeight");
      } else if (ContainsNoCase(line, "<MaxHeight>")) {
        if (i < rows_.size()) rows_[i].MaxHeight = value(line, "MaxHeight");
      } else if (ContainsNoCase(line, "<Keepout>")) {
        if (i < rows_.size()) rows_[i].Keepout = value(line, "Keepout");
      } else if (ContainsNoCase(line, "</Default>")) {
        ++i;
      }
    }
  } catch (const std::exception&) {
    // A read that fails part-way keeps the rows read so far.
  }
  changed_ = false;
}

}  // namespace qx
