/*
 * Writes the probes report by steering one shared analysis object through several sides: set the
 * side, count, list the counts, then print. The side and the list view's counts therefore change
 * while the text is built, and the last step puts them back. Each stage runs as its own frame
 * step, and the body is collected apart from the frame's head lines until the end. The print
 * function then passes the finished text to the general report viewer.
 */
#include "app/analysis/dft_probes_report.h"

#include "app/analysis/dft_analysis.h"
#include "app/analysis/report_frame.h"
#include "app/base/captions.h"
#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// These keys are served from the collision run's lists, which cover the whole set, so the report
// prints them once and not per side.
bool ProbesReportSpacingKey(const std::string& key) {
  return key == "ProbeSep" || key == "PartSep" || key == "ProbePadSize";
}

}  // namespace

// Nine captions for the nine column stops in gfDFTProbesReportText; the two lists must keep the
// same length.
std::vector<std::string> gfDFTProbesCaptions() {
  return {"Num", "Name", "Series", "X", "Y", "Side", "Pad", "Net", "Pad Status"};
}

std::string gfDFTProbesReportText(clsDFTAnalysis* analysis, bool details, bool separationOnly,
                                  platform::ListView& probes, const std::string& delimiter,
                                  const std::vector<std::string>& captions, std::string& extension) {
  if (!analysis) return "";
  const std::vector<int16_t> stops = {1, 10, 25, 35, 45, 55, 65, 75, 105};
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.TitleLine("DFT Probes Report");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(analysis->CB().get(), false));
  frame.Line("Units: " + gfGetUnitsLabel(static_cast<int32_t>(MainView().Units()), true));
  const std::string header = frame.HeaderLine(captions, stops);
  frame.Line(frame.FormatLine());
  // The body goes through a writer of its own; the frame's lines come first.
  platform::MemoryTextWriter body;
  body.WriteLine("");
  // Kept for the last step, since SetAnalysisSide below overwrites it.
  const int32_t side = analysis->AnalysisSide();
  // Each statement on its own: a failing one leaves its own lines out, the rest is written.
  frame.Step("the spacing counts", [&] {
    analysis->SetAnalysisSide(3);
    analysis->PrintProbeSepCounts(probes, body);
  });
  body.WriteLine("");
  if (!separationOnly)
    for (int32_t s : {1, 2}) {
      const std::string name = s == 1 ? "the top side summary" : "the bottom side summary";
      // The order matters: counting depends on the side just set, and the list view has to be
      // refilled before PrintProbeCounts is given it for this side's summary.
      frame.Step(name + " counts", [&] {
        analysis->SetAnalysisSide(s);
        analysis->CountCurrentProbes();
        analysis->ListProbeCounts(probes);
      });
      body.WriteLine("");
      frame.Step(name, [&] {
        body.WriteLine(analysis->AnalysisSide() == 1 ? "Top Side Probes Summary" : "Bottom Side Probes Summary");
        analysis->PrintProbeCounts(probes, body);
      });
      body.WriteLine("");
    }
  // The keys are copied once, so the sections do not depend on the list view afterwards. If this
  // step fails, the sections it would have fed are missing.
  std::vector<std::string> keys;
  frame.Step("the probe categories", [&] {
    for (const platform::ListItem& item : probes.Items()) keys.push_back(item.key);
  });
  // A side of 0 keeps the side set before.
  const auto section = [&](const std::string& key, int32_t side) {
    frame.Step("the " + key + " section", [&] {
      if (side != 0) analysis->SetAnalysisSide(side);
      analysis->PrintProbeItem(key, delimiter, stops, header, body, false);
    });
  };
  if (details) {
    // Side 4 covers top and bottom together. The separation-only branch passes 3, which
    // SetAnalysisSide stores as 4 as well.
    for (const std::string& key : keys)
      if (ProbesReportSpacingKey(key)) section(key, 4);
    for (int32_t s : {1, 2}) {
      frame.Step(s == 1 ? "the top side counts" : "the bottom side counts", [&] {
        analysis->SetAnalysisSide(s);
        analysis->CountCurrentProbes();
      });
      // TotalProbes is skipped because it lists probes of any family and would repeat the rows of
      // the family sections. The 0 keeps the side set in the step above.
      for (const std::string& key : keys)
        if (!ProbesReportSpacingKey(key) && key != "TotalProbes") section(key, 0);
    }
  } else if (separationOnly) {
    for (const std::string& key : keys)
      if (ProbesReportSpacingKey(key)) section(key, 3);
  }
  // The panel shows the side and counts it showed before.
  frame.Step("the panel's counts", [&] {
    // A step of its own, placed after all sections. Restoring the side alone would not do: the
    // counts and the list view still hold the last side printed.
    analysis->SetAnalysisSide(side);
    analysis->CountCurrentProbes();
    analysis->ListProbeCounts(probes);
  });
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintDFTProbesReport(clsDFTAnalysis* analysis, bool details, bool separationOnly, platform::ListView& probes,
                            const std::string& delimiter) {
  if (!analysis) return;
  std::string extension;
  const std::string text =
      gfDFTProbesReportText(analysis, details, separationOnly, probes, delimiter, gfDFTProbesCaptions(), extension);
  GeneralReportWindow& viewer = frmGeneralPrint();
  viewer.NewReport();
  viewer.ShowReport(text);
  viewer.SetCaption("DFT Probes Report");
  viewer.SetFileExtension(extension);
  viewer.SetReportTitle(gfDFTReportTitle(*analysis, "_DFTProbes"));
  viewer.SetSaveFilePrompt("Save DFT Probes Report");
  // The hook is optional and runs last, when the viewer already has its text, caption and save
  // settings.
  if (ReportViewerHook()) ReportViewerHook()();
}

}  // namespace qx
