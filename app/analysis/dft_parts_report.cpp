/*
 * Builds the two parts access reports as text and hands them to the report viewer. A ReportFrame
 * holds the head lines while the sections go to a separate memory writer, and frame.Text joins the
 * two at the end. The rows come from the categories held by the analysis, so the parts must have
 * been counted for the wanted access type beforehand; the mode arguments here change the wording
 * and the pad rules, not the counts. The text functions can be used without the viewer.
 */
#include "app/analysis/dft_parts_report.h"

#include "app/analysis/dft_analysis.h"
#include "app/analysis/report_frame.h"
#include "app/base/captions.h"
#include "app/base/report_columns.h"
#include "app/base/session.h"
#include "app/model/dft_pads.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// One stop per caption of gfDFTPartsCaptions, seven each; a new column needs an entry in both.
const std::vector<int16_t>& PartsReportStops() {
  static const std::vector<int16_t> stops = {1, 20, 28, 60, 70, 80, 90};
  return stops;
}

// The head lines of both parts reports, up to the format line; the header line is returned.
std::string PartsReportHead(ReportFrame& frame, clsDFTAnalysis& analysis, const std::string& title, bool probes,
                            bool areaLine) {
  frame.TitleLine(title);
  frame.Line(probes ? "Probes Access" : "DFT Pads Access");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(analysis.CB().get(), false));
  if (areaLine && analysis.AnalyzeArea()) frame.Line("Area Analysis");
  const std::string header = frame.HeaderLine(gfDFTPartsCaptions(), PartsReportStops());
  frame.Line(frame.FormatLine());
  return header;
}

// Without pad rules the heading is still written, just with no description under it.
void PartsReportPadRules(platform::TextWriter& w) {
  w.WriteLine("ICT Access Pads");
  w.WriteLine(gfGetUnderline("ICT Access Pads"));
  if (clsDFTPads* rules = gDFTPads()) rules->PrintDFTPadsDesc(w);
  w.WriteLine("");
}


}  // namespace

const std::vector<std::string>& gfDFTPartsCaptions() {
  static const std::vector<std::string> captions = {"Part",      "Side",    "Device", "Pin Count",
                                                    "No Access", "% Cover", "Pins"};
  return captions;
}

// With no analysis the result is empty and extension is left as it was. The parts list is read
// only when checkedOnly is set.
std::string gfPartsAccessReportText(clsDFTAnalysis* analysis, platform::ListView& parts, const std::string& delimiter,
                                    int16_t accessMode, bool checkedOnly, bool noAccessOnly, std::string& extension) {
  if (!analysis) return "";
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  const std::string header = PartsReportHead(frame, *analysis, "ICT Parts Access Report", accessMode != 0, true);
  frame.Blank();
  platform::MemoryTextWriter body;
  if (accessMode == 0) frame.Step("the access pad rules", [&] { PartsReportPadRules(body); });
  // The same call as for the sections below, but with the last argument true and no header, as it
  // writes the summary and not the rows.
  frame.Step("the parts summary",
             [&] { analysis->PrintPartsList("NoAccessParts", delimiter, PartsReportStops(), "", body, true); });
  body.WriteLine("");
  // Each category on its own: a failing one leaves its own lines out, the rest is written.
  const auto section = [&](const std::string& key) {
    frame.Step("the " + key + " section",
               [&] { analysis->PrintPartsList(key, delimiter, PartsReportStops(), header, body, false); });
  };
  // checkedOnly takes precedence: noAccessOnly is not looked at in this branch. Each checked
  // item's key is used directly as a category key, so the list view and kPartCategoryDefs have to
  // use the same keys.
  if (checkedOnly) {
    for (const platform::ListItem& item : parts.Items())
      if (item.checked) section(item.key);
  } else {
    // Parts without access come first in both variants; noAccessOnly merely drops the accessible
    // ones after them.
    section("NoAccessParts");
    body.WriteLine("");
    if (!noAccessOnly) section("AccessibleParts");
  }
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintPartsAccessReport(clsDFTAnalysis* analysis, platform::ListView& parts, const std::string& delimiter,
                              int16_t accessMode, bool checkedOnly, bool noAccessOnly) {
  if (!analysis) return;
  std::string extension;
  const std::string text =
      gfPartsAccessReportText(analysis, parts, delimiter, accessMode, checkedOnly, noAccessOnly, extension);
  ReportFrame::ShowText(text, extension, "DFT Report", gfDFTReportTitle(*analysis, "_DFTPartsAccess"), "Save DFT Parts Access Report");
}

// A listKind other than 0 gives the analog parts without access. Unlike the general report, the
// head is asked for no area line, so an area analysis is not mentioned.
std::string gfAnalogPartsAccessReportText(clsDFTAnalysis* analysis, bool probesAccess, int16_t listKind,
                                          const std::string& delimiter, std::string& extension) {
  if (!analysis) return "";
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  const std::string header =
      PartsReportHead(frame, *analysis, "ICT Analog Parts Access Report", probesAccess, false);
  platform::MemoryTextWriter body;
  if (!probesAccess)
    frame.Step("the access pad rules", [&] {
      // This blank line parts the rules from the frame's head lines, which end without one here.
      body.WriteLine("");
      PartsReportPadRules(body);
    });
  frame.Step("the analog parts", [&] {
    if (listKind == 0)
      analysis->PrintAnalogPartsList(delimiter, 0, PartsReportStops(), header, body);
    else
      analysis->PrintPartsList("NoAccessAnalogParts", delimiter, PartsReportStops(), header, body, false);
  });
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintAnalogPartsAccessReport(clsDFTAnalysis* analysis, bool probesAccess, int16_t listKind,
                                    const std::string& delimiter) {
  if (!analysis) return;
  std::string extension;
  const std::string text = gfAnalogPartsAccessReportText(analysis, probesAccess, listKind, delimiter, extension);
  // Uses the same title suffix and save prompt as the general parts report.
  ReportFrame::ShowText(text, extension, "DFT Report", gfDFTReportTitle(*analysis, "_DFTPartsAccess"), "Save DFT Parts Access Report");
}

}  // namespace qx
