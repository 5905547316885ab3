/*
 * Builds the bead definition report as text and hands it to the report viewer. The text function
 * gathers title, board, units, format and header lines in a ReportFrame, while the bead editor
 * prints its rows into a separate writer that is joined on at the end. The print function builds
 * the whole text before it touches the viewer, so a null editor leaves the viewer as it was.
 */
#include "app/analysis/bead_def_report.h"

#include <vector>

#include "app/analysis/report_frame.h"
#include "app/base/captions.h"
#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/text_file.h"

namespace qx {

std::string gfBeadDefReportText(clsBeadEdit* edit, const std::string& delimiter, std::string& extension) {
  if (!edit) return "";
  // Twelve stops go with the twelve captions by position, so Size belongs to stop 30; a new column
  // needs an entry in both lists.
  const std::vector<int16_t> stops = {1, 30, 45, 55, 65, 75, 85, 95, 105, 115, 125, 135};
  const std::vector<std::string> captions = {"Type",         "Size",         "Count",       "Status",
                                             "Trace",        "Spring",       "SM Thickness", "PM Thickness",
                                             "PM Side (D)", "PAR",          "TR",          "Height"};
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.TitleLine("Bead Definition Report");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(edit->CB(), false));
  frame.Line("Units: " + gfGetUnitsLabel(static_cast<int32_t>(MainView().Units()), true));
  frame.Line(frame.FormatLine());
  // The header follows the format line directly; the rows below stay joined by the delimiter.
  frame.Line(frame.HeaderLine(captions, stops));
  platform::MemoryTextWriter rows;
  frame.Step("the bead definitions", [&] { edit->PrintBeadDefReport(rows, delimiter, {}); });
  extension = frame.Extension();
  return frame.Text(rows.Text());
}

void psPrintBeadDefReport(clsBeadEdit* edit, const std::string& delimiter) {
  if (!edit) return;
  std::string extension;
  const std::string text = gfBeadDefReportText(edit, delimiter, extension);
  GeneralReportWindow& viewer = frmGeneralPrint();
  viewer.NewReport();
  viewer.ShowReport(text);
  viewer.SetCaption("Bead Def Report");
  viewer.SetFileExtension(extension);
  viewer.SetReportTitle("");
  viewer.SetSaveFilePrompt("Save Bead Definition Report");
  // The hook is optional and runs last, when text, caption and extension are already set.
  if (ReportViewerHook()) ReportViewerHook()();
}

}  // namespace qx
