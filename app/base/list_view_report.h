#pragma once
// A list view written as a text report: a title line, an optional subtitle line, the column
// headers and one line per row, column-aligned (mode 0) or tab-separated (mode 1).
#include <cstdint>
#include <string>

namespace platform {
class ListView;
}

namespace qx {

// Column-aligned layout: every column is two characters wider than its longest row text, at
// least 30 for the first and 15 for the others (headers do not count).
inline constexpr int32_t kReportFirstColumnWidth = 30;
inline constexpr int32_t kReportColumnWidth = 15;

// Asks before replacing a file (gfConfirmOverwrite) and writes through the safe writer; a
// refused replacement or a file that cannot be opened writes nothing. Lines end with CR LF.
void gsWriteListViewReport(const std::string& path, const std::string& title, const platform::ListView& list,
                           int32_t mode, const std::string& subtitle);
// The same report as text, lines ending with CR LF.
std::string gfListViewReportText(const std::string& title, const platform::ListView& list, int32_t mode,
                                 const std::string& subtitle);

// The report shown in the report window straight from memory (no file is written), with the
// window's caption and what its Save command offers: default name, dialog title, extension and
// folder.
struct ListViewReportViewer {
  std::string caption, reportTitle, savePrompt, extension, folder;
};
void psShowListViewReport(const std::string& header, const platform::ListView& list, int32_t tab,
                          const std::string& subtitle, const ListViewReportViewer& viewer);

}  // namespace qx
