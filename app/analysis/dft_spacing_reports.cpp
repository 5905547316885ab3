/*
 * Builds two text reports in memory, one on bead pad stacks and one on pad spacing, and hands them
 * to the report viewer. For both, a text builder returns the report and its file extension, and a
 * print routine passes these to ReportFrame::ShowText. Titles and limits go into a ReportFrame,
 * while the sections collect in a separate body writer that frame.Text takes at the end. Keys and
 * check marks of the list view passed in choose which definitions or pad categories are written
 * out in detail.
 */
#include "app/analysis/dft_spacing_reports.h"

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_spacing_table.h"
#include "app/analysis/report_frame.h"
#include "app/base/captions.h"
#include "app/base/code_names.h"
#include "app/base/main_window_services.h"
#include "app/base/report_columns.h"
#include "app/base/units.h"
#include "app/model/bead.h"
#include "app/model/bead_edit.h"
#include "app/model/dft_pads.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

std::string UnitsLine() { return "Units: " + gfGetUnitsLabel(static_cast<int32_t>(MainView().Units()), true); }

// The digits go to the unit conversion, not to the formatter, so the value is already in display
// units when it becomes text.
std::string DisplayLength(float inches, int16_t digits) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, digits));
}

}  // namespace

std::string gfBeadPadStackReportText(clsDFTAnalysis* analysis, clsBeadEdit* beads, bool allCategories,
                                     platform::ListView& padStacks, const std::string& delimiter,
                                     std::string& extension) {
  // On this early return the extension keeps whatever the caller passed in; it is set only once
  // the report is complete.
  if (!analysis || !beads) return "";
  const std::vector<std::string> captions = {"Type", "Value", "Expected", "Percent", "Description"};
  const std::vector<int16_t> stops = {1, 25, 40, 55, 70};
  // Entry 0 is empty, so the first real key, SM, sits at index 1.
  const std::vector<std::string> rowKeys = {"",         "SM", "PM",  "TW", "SMWidth",
                                            "SMLength", "D",  "PAR", "TR", "Height"};
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.TitleLine("DFT Beads PadStack Report");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(analysis->CB().get(), false));
  frame.Line(UnitsLine());
  frame.Line(frame.FormatLine());
  // Read once, so the heading and the checks of each definition use the same value; it is 0 when
  // the rule table lacks this rule.
  const float registration = gfDFTSpacingRule(kDftMaskRegistration);
  // The paste metal ratio is a plain ratio: written as it stands, never as a length.
  frame.Line("SM Registration Error: " + DisplayLength(registration, 3));
  frame.Line("Paste Metal Ratio: " + platform::FormatSingle(beads->PasteMetalRatio));
  frame.Blank();
  frame.Blank();
  platform::MemoryTextWriter body;
  // Each definition on its own: a failing one leaves its own lines out, the rest is written.
  for (const platform::ListItem& item : padStacks.Items()) {
    // The AllPads row is passed over even when it is checked or all categories are wanted.
    if (item.key == "AllPads" || (!allCategories && !item.checked)) continue;
    const std::shared_ptr<clsBead> bead = beads->BeadDefs.Item(item.key);
    // A key without a definition adds nothing to the body, not even the two blank lines.
    if (!bead) continue;
    // Stands in when the bead editor has no transfer ratio table, because PrintDFTBeadDef is
    // handed an object and not a pointer.
    static const clsTransferRatio kNoTable;
    frame.Step("the " + item.key + " definition", [&] {
      bead->PrintDFTBeadDef(body, delimiter, captions, stops, rowKeys,
                            beads->TransferRatio ? *beads->TransferRatio : kNoTable, beads->PasteMetalRatio,
                            registration);
    });
    // A step apart from the definition's, so the bead list is still attempted when the definition
    // could not be printed. The blank lines below lie outside both steps and keep the sections
    // separated either way.
    frame.Step("the " + item.key + " beads", [&] { beads->PrintDFTBeadsOfDefTypeReport(body, delimiter, *bead); });
    body.WriteLine("");
    body.WriteLine("");
  }
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintBeadPadStackReport(clsDFTAnalysis* analysis, clsBeadEdit* beads, bool allCategories,
                               platform::ListView& padStacks, const std::string& delimiter) {
  // Checked here as well as in the builder, so that no viewer opens on an empty text.
  if (!analysis || !beads) return;
  std::string extension;
  const std::string text = gfBeadPadStackReportText(analysis, beads, allCategories, padStacks, delimiter, extension);
  ReportFrame::ShowText(text, extension, "DFT Bead PadStack Report", gfDFTReportTitle(*analysis, "_DFTBeadPadStack"),
                        "Save DFT Bead PadStack Report");
}

std::vector<std::string> gfPadSpacingReportCaptions(const std::string& delimiter) {
  if (delimiter == "|") return {"Name", "Size", "Type", "X", "Y", "Side", "Spacing", "Net"};
  return {"Name1", "Size1", "Type1", "X1", "Y1", "Net1", "Name2", "Size2", "Type2", "X2", "Y2", "Net2",
          "Side",  "Spacing"};
}

std::string gfPadSpacingReportText(clsDFTAnalysis* analysis, clsBeadEdit* beads, bool allCategories,
                                   platform::ListView& spacing, const std::string& delimiter, std::string& extension) {
  if (!analysis) return "";
  // Eight stops, one for each of the eight captions used with the "|" delimiter.
  const std::vector<int16_t> stops = {1, 15, 30, 40, 50, 60, 70, 80};
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.TitleLine("ICT Access Pads Spacing Report");
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(analysis->CB().get(), false));
  frame.Line(UnitsLine());
  frame.Line("Minimum Pad Spacing: " + DisplayLength(analysis->MinPadSep(), 4));
  frame.Line("Minimum Pad To Part Edge Spacing: " + DisplayLength(analysis->MinPartSep(), 4));
  frame.Line("Minimum Bead To Part Edge Spacing: " + DisplayLength(analysis->MinBeadSep(), 4));
  // Built once and reused as the heading of the detail sections; the summaries pass an empty
  // heading instead.
  const std::string header = frame.HeaderLine(gfPadSpacingReportCaptions(delimiter), stops);
  frame.Line(frame.FormatLine());
  platform::MemoryTextWriter body;
  const clsDFTPads* rules = gDFTPads();
  // Kind 0 is pad to pad, 1 is pad to part and 2 is bead mask. The bead editor goes through
  // unchecked here, so it may be null when PrintPadSpacing receives it.
  const auto print = [&](const std::string& key, int16_t kind, const std::string& heading, bool summary) {
    analysis->PrintPadSpacing(key, kind, beads, delimiter, stops, heading, body, summary);
  };
  frame.Step("the side", [&] { body.WriteLine(analysis->SideDesc() + " Spacing"); });
  body.WriteLine("");
  // Each category on its own: a failing one leaves its own lines out, the rest is written.
  const auto statement = [&](const std::string& what, const std::string& key, int16_t kind,
                             const std::string& heading, bool summary) {
    // The text names the step, for example "the bead mask summary of BMS1".
    frame.Step(what + " of " + key, [&] { print(key, kind, heading, summary); });
  };
  for (int16_t kind : {0, 1}) {
    if (kind == 1) body.WriteLine("");
    const std::string title = kind == 0 ? "Pad To Pad Spacing Summary" : "Pad To Part Spacing Summary";
    body.WriteLine(title);
    body.WriteLine(gfGetUnderline(title));
    // The summaries cover pad type codes 1 to 10 whatever is checked in the list; the access pad
    // rules decide which of them get a line.
    for (int32_t code = 1; code <= 10; ++code)
      frame.Step(std::string(kind == 0 ? "the pad to pad summary" : "the pad to part summary") + " of " +
                     gfGetPadTypeKey(code),
                 [&] {
                   // Without access pad rules the summary keeps its title but gets no lines.
                   // Include is asked inside the step, so a failure there costs this pad type
                   // only.
                   if (rules && rules->Include(code)) print(gfGetPadTypeKey(code), kind, "", true);
                 });
  }
  body.WriteLine("");
  body.WriteLine("Bead Mask Spacing Summary");
  body.WriteLine(gfGetUnderline("Bead Mask Spacing Summary"));
  // The four bead mask keys, BMS1 to BMS4, are fixed here and do not come from the list, so check
  // marks have no effect on them.
  for (int32_t n = 1; n <= 4; ++n) statement("the bead mask summary", "BMS" + std::to_string(n), 2, "", true);
  // All pad to pad sections come before the first pad to part section, so the list is walked
  // twice.
  for (int16_t kind : {0, 1}) {
    body.WriteLine("");
    for (const platform::ListItem& item : spacing.Items())
      if (item.key != "AllPads" && (allCategories || item.checked))
        statement(kind == 0 ? "the pad to pad sections" : "the pad to part sections", item.key, kind, header, false);
  }
  body.WriteLine("");
  // These details are written even when allCategories is false and nothing is checked.
  for (int32_t n = 1; n <= 4; ++n) statement("the bead mask sections", "BMS" + std::to_string(n), 2, header, false);
  extension = frame.Extension();
  return frame.Text(body.Text());
}

void psPrintPadSpacingReport(clsDFTAnalysis* analysis, clsBeadEdit* beads, bool allCategories,
                             platform::ListView& spacing, const std::string& delimiter) {
  // Only the analysis is required here; the bead editor is passed on even when null.
  if (!analysis) return;
  std::string extension;
  const std::string text = gfPadSpacingReportText(analysis, beads, allCategories, spacing, delimiter, extension);
  ReportFrame::ShowText(text, extension, "DFT Pad Spacing Report", gfDFTReportTitle(*analysis, "_DFTPadSpacing"),
                        "Save DFT Pad Spacing Report");
}

}  // namespace qx
