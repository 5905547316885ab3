#include "app/base/list_view_report.h"

#include <memory>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/general_report.h"
#include "app/base/report_columns.h"
#include "boardlib/fileformat/file_helpers.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Appends a line and its CR LF.
void ReportLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

}  // namespace

std::string gfListViewReportText(const std::string& title, const platform::ListView& list, int32_t mode,
                                 const std::string& subtitle) {
  std::string out;
  ReportLine(out, title);
  if (!subtitle.empty()) ReportLine(out, subtitle);
  const auto& headers = list.Columns();
  const size_t h = headers.size();
  // Widths and starts are 64-bit: rows of any length widen their columns without overflow.
  std::vector<int64_t> width(h, kReportColumnWidth), start(h, 0);
  if (h > 0) width[0] = kReportFirstColumnWidth;
  for (const platform::ListItem& item : list.Items()) {
    for (size_t i = 0; i < h; ++i) {
      const auto wanted = static_cast<int64_t>(item.Column(i).size()) + 2;
      if (wanted > width[i]) width[i] = wanted;
    }
  }
  for (size_t i = 1; i < h; ++i) start[i] = start[i - 1] + width[i - 1];
  std::string line;
  if (mode == 1) {
    for (size_t i = 0; i < h; ++i) {
      if (i > 0) line += '\t';
      line += headers[i].caption;
    }
    ReportLine(out, line);
  } else {
    ReportLine(out, "");
    for (size_t i = 0; i < h; ++i) gsAppendAtColumn(line, headers[i].caption, start[i]);
    ReportLine(out, line);
    ReportLine(out, std::string(line.size() + 20, '-'));
  }
  for (const platform::ListItem& item : list.Items()) {
    line.clear();
    line += item.Column(0);
    for (size_t i = 1; i < h; ++i) {
      if (mode == 1) {
        line += '\t';
        line += item.Column(i);
      } else {
        gsAppendAtColumn(line, item.Column(i), start[i]);
      }
    }
    ReportLine(out, line);
  }
  return out;
}

void psShowListViewReport(const std::string& header, const platform::ListView& list, int32_t tab,
                          const std::string& subtitle, const ListViewReportViewer& viewer) {
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  report.ShowReport(gfListViewReportText(header, list, tab, subtitle));
  report.SetCaption(viewer.caption);
  report.SetFileExtension(viewer.extension);
  report.SetReportTitle(viewer.reportTitle);
  report.SetSaveFilePrompt(viewer.savePrompt);
  report.SetDefaultDir(viewer.folder);
}

void gsWriteListViewReport(const std::string& path, const std::string& title, const platform::ListView& list,
                           int32_t mode, const std::string& subtitle) {
  if (!gfConfirmOverwrite(path)) return;
  std::unique_ptr<platform::FileTextWriter> file;
  if (!qsb::gfOpenOutputFile(path, file) || !file) return;
  try {
    file->Write(gfListViewReportText(title, list, mode, subtitle));
    file->Commit();
  } catch (const platform::Error& e) {
    // The safe writer leaves the old file as it was.
    platform::MsgBox("Error writing file: " + path + "\r\n" + e.Description(),
                     platform::MsgBoxStyle::Exclamation);
  }
}

}  // namespace qx
