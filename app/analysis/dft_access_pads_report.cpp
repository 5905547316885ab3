/*
 * Builds two text reports from a DFT analysis and the rows of a panel list, and hands them to the
 * shared report viewer. In both, the title lines and column format go into a ReportFrame, while
 * the rules, summary rows and category sections go into a memory writer; frame.Text joins the two
 * at the end. The analysis prints the figures itself, one call per category key, and each call
 * runs as its own frame step. The text functions return the report without touching the viewer,
 * and the print functions add the captions, file name and save prompt.
 */
#include "app/analysis/dft_access_pads_report.h"

#include <algorithm>
#include <vector>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/report_frame.h"
#include "app/base/captions.h"
#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/report_columns.h"
#include "app/base/report_lines.h"
#include "app/base/units.h"
#include "app/model/dft_pads.h"
#include "app/model/net_clicks.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"

namespace qx {

std::string gfICTAccessPadsReportText(clsDFTAnalysis* analysis, platform::ListView& pads, const std::string& delimiter,
                                      bool summaryOnly, bool checkedOnly, std::string& extension) {
  // This return leaves extension as the caller passed it; it is set only once the whole report is
  // built.
  if (!analysis) return "";
  const int32_t longest = std::max(gfGetMaxNetNameLength(analysis->CB().get()), 16);
  // Each stop is the one before plus a width, so a longest net name of 16 or less gives 1, 18, 28,
  // 38, 48, 58, 83, 93, 105, 117, 129 and 141. There must be as many stops as captions, here
  // twelve.
  std::vector<int16_t> stops = {1, static_cast<int16_t>(longest + 2)};
  for (int16_t width : {10, 10, 10, 10, 25, 10, 12, 12, 12, 12})
    stops.push_back(static_cast<int16_t>(stops.back() + width));
  const std::vector<std::string> captions = {"Net", "Name", "Size", "Relief", "Type",   "Status",
                                             "X",   "Y",    "Side", "Access", "Probe", "Nail"};
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.TitleLine("ICT Access Pads Report");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(analysis->CB().get(), false));
  frame.Line("Units: " + gfGetUnitsLabel(static_cast<int32_t>(MainView().Units()), true));
  // Kept because each category section is handed this header; the summary rows pass an empty
  // heading instead.
  const std::string header = frame.HeaderLine(captions, stops);
  frame.Line(frame.FormatLine());
  platform::MemoryTextWriter body;
  int32_t any = 0, top = 0, bottom = 0, included = 0;
  // Comes before the summary rows and sections, which take these four numbers as the totals for
  // their percentages. They start at 0, so the later calls have defined values whatever this step
  // does.
  frame.Step("the included nets", [&] { included = analysis->GetIncludedNetsCounts(any, top, bottom); });
  frame.Step("the side", [&] { body.WriteLine(analysis->SideDesc()); });
  body.WriteLine("");
  body.WriteLine("ICT Access Pad Settings");
  body.WriteLine(gfGetUnderline("ICT Access Pad Settings"));
  frame.Step("the access pad rules", [&] {
    if (clsDFTPads* rules = gDFTPads()) rules->PrintDFTPadsDesc(body);
  });
  body.WriteLine("");
  body.WriteLine("Summary");
  body.WriteLine("");
  frame.Step("the included nets description", [&] { analysis->PrintIncludedNetsDesc(body); });
  {
    const std::string heading = gfAddTextAtColumn(gfAddTextAtColumn("ICT Access Pads", "Count", 40), "% Of Nets", 50);
    body.WriteLine(heading);
    body.WriteLine(gfGetUnderline(heading));
  }
  std::vector<const platform::ListItem*> items;
  // These are pointers into the list's own rows, so the list must not gain or lose rows until the
  // last section is written.
  for (const platform::ListItem& item : pads.Items()) items.push_back(&item);
  // Each category on its own: a failing one leaves its own lines out, the rest is written.
  for (const platform::ListItem* item : items)
    frame.Step("the " + item->key + " summary row", [&] {
      analysis->PrintTestPads(item->key, delimiter, stops, "", included, top, bottom, any, body, true);
    });
  body.WriteLine("");
  if (!summaryOnly) {
    auto section = [&](const std::string& key) {
      frame.Step("the " + key + " section", [&] {
        analysis->PrintTestPads(key, delimiter, stops, header, included, top, bottom, any, body, false);
      });
    };
    if (checkedOnly) {
      // Ticked rows are written in list order with no exception, so a ticked "AllPads" is printed
      // here although the full report leaves it out.
      for (const platform::ListItem* item : items)
        if (item->checked) section(item->key);
    } else {
      // Written first and then skipped in the loop so that it does not appear twice. It is asked
      // for by key, even when the list has no such row.
      section("UndersizedPreferredPads");
      for (const platform::ListItem* item : items)
        if (item->key != "AllPads" && item->key != "UndersizedPreferredPads") section(item->key);
    }
  }
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintICTAccessPadsReport(clsDFTAnalysis* analysis, platform::ListView& pads, const std::string& delimiter,
                                bool summaryOnly, bool checkedOnly) {
  // Returns before the viewer is touched, so a report already in it stays.
  if (!analysis) return;
  std::string extension;
  const std::string text = gfICTAccessPadsReportText(analysis, pads, delimiter, summaryOnly, checkedOnly, extension);
  GeneralReportWindow& viewer = frmGeneralPrint();
  viewer.NewReport();
  viewer.ShowReport(text);
  viewer.SetCaption("DFT Report");
  viewer.SetFileExtension(extension);
  viewer.SetReportTitle(gfDFTReportTitle(*analysis, "_DFTTestPads"));
  viewer.SetSaveFilePrompt("Save ICT Access Pads Report");
  // Runs last, once text, caption, extension and title are in the viewer; the first call only
  // tests whether a hook is installed.
  if (ReportViewerHook()) ReportViewerHook()();
}

std::string gfNetsPadAccessReportText(clsDFTAnalysis* analysis, platform::ListView& nets, const std::string& delimiter,
                                      bool summaryOnly, bool checkedOnly, std::string& extension) {
  if (!analysis) return "";
  const int32_t longest = std::max(gfGetMaxNetNameLength(analysis->CB().get()), 16);
  // Seven stops for the seven captions: with names of 16 or less they are 1, 18, 28, 38, 53, 68
  // and 74.
  std::vector<int16_t> stops = {1, static_cast<int16_t>(longest + 2)};
  for (int16_t width : {10, 10, 15, 15, 6}) stops.push_back(static_cast<int16_t>(stops.back() + width));
  const std::vector<std::string> captions = {"Net", "Top Pads", "Btm Pads", "BScan", "Class", "Pins", "Pin List"};
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.TitleLine("ICT Nets Access Report");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(analysis->CB().get(), false));
  const std::string header = frame.HeaderLine(captions, stops);
  frame.Line(frame.FormatLine());
  platform::MemoryTextWriter body;
  // The three counts are dropped here, since PrintNetsPadAccessList takes no totals, unlike
  // PrintTestPads.
  frame.Step("the included nets", [&] {
    int32_t any = 0, top = 0, bottom = 0;
    analysis->GetIncludedNetsCounts(any, top, bottom);
  });
  frame.Step("the side", [&] { body.WriteLine(analysis->SideDesc()); });
  body.WriteLine("");
  body.WriteLine("ICT Access Pads");
  body.WriteLine(gfGetUnderline("ICT Access Pads"));
  frame.Step("the access pad rules", [&] {
    if (clsDFTPads* rules = gDFTPads()) rules->PrintDFTPadsDesc(body);
  });
  body.WriteLine("");
  {
    body.WriteLine("Summary");
    body.WriteLine(gfGetUnderline("Summary"));
    body.WriteLine("");
    const std::string heading = gfAddTextAtColumn(gfAddTextAtColumn("Type", "Count", 45), "% Of Nets", 55);
    body.WriteLine(heading);
    body.WriteLine(gfGetUnderline(heading));
  }
  std::vector<const platform::ListItem*> items;
  for (const platform::ListItem& item : nets.Items()) items.push_back(&item);
  // Each category on its own: a failing one leaves its own lines out, the rest is written.
  for (const platform::ListItem* item : items)
    frame.Step("the " + item->key + " summary row",
               [&] { analysis->PrintNetsPadAccessList(item, delimiter, stops, "", body, true); });
  if (!summaryOnly) {
    body.WriteLine("");
    for (const platform::ListItem* item : items) {
      // The whole && test belongs to the last arm: a ticked "AllNets" is written when checkedOnly
      // is set and is left out otherwise.
      const bool wanted = checkedOnly ? item->checked : item->key != "AllNets" && item->key != "IncludedNets";
      if (!wanted) continue;
      // The final true asks for the pin lists; the summary rows above leave that argument at its
      // default, false.
      frame.Step("the " + item->key + " section",
                 [&] { analysis->PrintNetsPadAccessList(item, delimiter, stops, header, body, false, true); });
      // Outside the step, so the blank line follows even when the section's own lines are left
      // out.
      body.WriteLine("");
    }
  }
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintNetsPadAccessReport(clsDFTAnalysis* analysis, platform::ListView& nets, const std::string& delimiter,
                                bool summaryOnly, bool checkedOnly) {
  if (!analysis) return;
  std::string extension;
  const std::string text = gfNetsPadAccessReportText(analysis, nets, delimiter, summaryOnly, checkedOnly, extension);
  GeneralReportWindow& viewer = frmGeneralPrint();
  viewer.NewReport();
  viewer.ShowReport(text);
  viewer.SetCaption("DFT Report");
  viewer.SetFileExtension(extension);
  viewer.SetReportTitle(gfDFTReportTitle(*analysis, "_DFTNetsAccess"));
  viewer.SetSaveFilePrompt("Save DFT Nets Access Report");
  if (ReportViewerHook()) ReportViewerHook()();
}

}  // namespace qx
