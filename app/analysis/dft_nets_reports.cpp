/*
 * Builds the text of three net reports, on probe access, critical nets and boundary scan, and
 * shows each in a report window. Each report pairs a function that returns the text with one that
 * displays it, so the text can be had without a window. A ReportFrame takes the title lines, the
 * header and the guarded steps, while the rows go into a separate memory writer that is joined to
 * the frame at the end. The analysis supplies the rows from its stored categories, so its counts
 * must have run before.
 */
#include "app/analysis/dft_nets_reports.h"

#include <algorithm>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/report_frame.h"
#include "app/base/captions.h"
#include "app/base/report_columns.h"
#include "app/base/report_lines.h"
#include "app/model/net_clicks.h"
#include "app/testers/bs_nets.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// Built on the first call and shared from then on, so the probe access and critical nets reports
// keep the same column positions.
const std::vector<int16_t>& NetsReportStops() {
  static const std::vector<int16_t> stops = {1, 34, 44, 54, 64};
  return stops;
}

}  // namespace

// Mode 1 gives the probe captions, any other value the pad captions. Both lists have seven entries
// in the same order, so only the second, third and sixth captions differ in meaning.
std::vector<std::string> gfDFTNetsCaptions(int16_t accessMode) {
  if (accessMode == 1) return {"Net", "Top Prbs", "Btm Prbs", "BScan", "Class", "Probes", "Pin List"};
  return {"Net", "Top Pads", "Btm Pads", "BScan", "Class", "Pins", "Pin List"};
}

// Returns an empty text and leaves extension untouched when there is no analysis.
std::string gfNetsProbeAccessReportText(clsDFTAnalysis* analysis, platform::ListView& nets,
                                        const std::string& delimiter, bool summaryOnly, bool checkedOnly,
                                        std::string& extension) {
  if (!analysis) return "";
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.TitleLine("ICT Nets Probe Access Report");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(analysis->CB().get(), false));
  // Kept and handed to each detail section below, so that every section gets the same header.
  const std::string header = frame.HeaderLine(gfDFTNetsCaptions(1), NetsReportStops());
  frame.Line(frame.FormatLine());
  platform::MemoryTextWriter body;
  // The three numbers are not used. The call is made because it refreshes the caption of the first
  // probe coverage category, so it belongs ahead of the summary rows.
  frame.Step("the included nets", [&] {
    int32_t any = 0, top = 0, bottom = 0;
    analysis->GetIncludedNetsCounts(any, top, bottom);
  });
  frame.Step("the side", [&] { body.WriteLine(analysis->SideDesc()); });
  {
    body.WriteLine("");
    body.WriteLine("Summary");
    body.WriteLine(gfGetUnderline("Summary"));
    body.WriteLine("");
    const std::string head = gfAddTextAtColumn(gfAddTextAtColumn("Type", "Count", 40), "% Of Nets", 50);
    body.WriteLine(head);
    body.WriteLine(gfGetUnderline(head));
  }
  // Each category on its own: a failing one leaves its own lines out, the rest is written.
  for (const platform::ListItem& item : nets.Items())
    frame.Step("the " + item.key + " summary row",
               [&] { analysis->PrintNetsProbeAccessList(&item, delimiter, NetsReportStops(), "", body, true); });
  if (!summaryOnly) {
    body.WriteLine("");
    for (const platform::ListItem& item : nets.Items()) {
      // A ticked category is printed whichever it is. Without the ticked-only option the two
      // overall categories are left out, as they would repeat the nets of the others.
      const bool wanted = checkedOnly ? item.checked : item.key != "AllNets" && item.key != "IncludedNets";
      if (!wanted) continue;
      frame.Step("the " + item.key + " section", [&] {
        analysis->PrintNetsProbeAccessList(&item, delimiter, NetsReportStops(), header, body, false, true);
      });
      body.WriteLine("");
    }
  }
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintNetsProbeAccessReport(clsDFTAnalysis* analysis, platform::ListView& nets, const std::string& delimiter,
                                  bool summaryOnly, bool checkedOnly) {
  // Nothing is shown without an analysis, as the window's title is made from it.
  if (!analysis) return;
  std::string extension;
  const std::string text = gfNetsProbeAccessReportText(analysis, nets, delimiter, summaryOnly, checkedOnly, extension);
  ReportFrame::ShowText(text, extension, "DFT Report", gfDFTReportTitle(*analysis, "_DFTNetsAccess"),
                        "Save DFT Nets Access Report");
}

std::string gfCriticalNetsReportText(clsDFTAnalysis* analysis, platform::ListView& critical,
                                     const std::string& delimiter, bool byPads, bool summaryOnly, bool checkedOnly,
                                     std::string& extension) {
  if (!analysis) return "";
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.TitleLine("Critical Nets Report");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(analysis->CB().get(), false));
  // Must agree with the byPads flag passed to the rows below, or pad numbers would stand under
  // probe captions.
  const std::string header = frame.HeaderLine(gfDFTNetsCaptions(byPads ? 0 : 1), NetsReportStops());
  frame.Line(frame.FormatLine());
  frame.Blank();
  platform::MemoryTextWriter body;
  // Each category on its own: a failing one leaves its own lines out, the rest is written.
  for (const platform::ListItem& item : critical.Items())
    frame.Step("the " + item.key + " summary row", [&] {
      analysis->PrintCriticalNetsList(&item, delimiter, NetsReportStops(), "", body, byPads, true);
    });
  if (!summaryOnly) {
    body.WriteLine("");
    for (const platform::ListItem& item : critical.Items()) {
      // Without the ticked-only option every category of the list gets its section, unlike in the
      // probe access report.
      if (checkedOnly && !item.checked) continue;
      frame.Step("the " + item.key + " section", [&] {
        analysis->PrintCriticalNetsList(&item, delimiter, NetsReportStops(), header, body, byPads, false, true);
      });
      body.WriteLine("");
    }
  }
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintCriticalNetsReport(clsDFTAnalysis* analysis, platform::ListView& critical, const std::string& delimiter,
                               bool byPads, bool summaryOnly, bool checkedOnly) {
  if (!analysis) return;
  // Filled by the text function, so the text has to be built before the window is opened with it.
  std::string extension;
  const std::string text =
      gfCriticalNetsReportText(analysis, critical, delimiter, byPads, summaryOnly, checkedOnly, extension);
  ReportFrame::ShowText(text, extension, "DFT Report", gfDFTReportTitle(*analysis, "_DFTCriticalNets"),
                        "Save DFT Critical Nets Report");
}

std::string gfBoundaryScanNetsReportText(clsDFTAnalysis* analysis, platform::ListView& categories,
                                         const std::string& delimiter, std::string& extension) {
  if (!analysis) return "";
  // The name column fits the longest net name, but at least 16 characters. A longest name of 10
  // puts the second column at 18, one of 30 puts it at 32, which leaves a gap after the name.
  const int32_t longest = std::max(gfGetMaxNetNameLength(analysis->CB().get()), 16);
  const std::vector<int16_t> stops = {1, static_cast<int16_t>(longest + 2)};
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.TitleLine("Nets Boundary Scan Report");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(analysis->CB().get(), false));
  const std::string header = frame.HeaderLine({"Net", "Connect", "Boundary Scan Pins"}, stops);
  frame.Line(frame.FormatLine());
  platform::MemoryTextWriter body;
  // Owned by the analysis and only borrowed here. It may be null; the counts then read 0 and the
  // sections hold just their headers.
  clsBSNets* scan = analysis->movBSNets.get();
  // The list holds the categories in the boundary-scan object's order, paired by position.
  const auto categoryLine = [&](const platform::ListItem& item, int32_t index) {
    return item.text + " (" + platform::FormatInt(scan ? scan->NetsCount(index) : 0) + ")";
  };
  body.WriteLine("");
  body.WriteLine("Summary");
  body.WriteLine(std::string(38, '-'));
  // Each category on its own: a failing one leaves its own lines out, the rest is written.
  int32_t index = 0;
  for (const platform::ListItem& item : categories.Items()) {
    frame.Step("the " + item.key + " count", [&] { body.WriteLine(categoryLine(item, index)); });
    // Stands outside the guarded step on purpose: a category that fails must still use up its
    // position, or the ones after it would show their neighbour's count.
    ++index;
  }
  // The second walk pairs by position again and has to restart at 0.
  index = 0;
  for (const platform::ListItem& item : categories.Items()) {
    body.WriteLine("");
    frame.Step("the " + item.key + " count", [&] { body.WriteLine(categoryLine(item, index)); });
    body.WriteLine("");
    body.WriteLine(header);
    body.WriteLine(gfGetUnderline(header));
    // The header is already written at this point, so a failing section still shows its caption
    // and columns.
    frame.Step("the " + item.key + " section", [&] {
      if (scan) scan->PrintNets(body, delimiter, stops, index);
    });
    ++index;
  }
  body.WriteLine("");
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintBoundaryScanNetsReport(clsDFTAnalysis* analysis, platform::ListView& categories,
                                   const std::string& delimiter) {
  if (!analysis) return;
  std::string extension;
  // The text is complete before the window opens, and extension then tells the window which kind
  // of file the text is.
  const std::string text = gfBoundaryScanNetsReportText(analysis, categories, delimiter, extension);
  ReportFrame::ShowText(text, extension, "DFT Report", gfDFTReportTitle(*analysis, "_BoundaryScanNets"),
                        "Save Boundary Scan Nets Report");
}

}  // namespace qx
