/*
 * Builds the pins report of one part as text and shows it in the general report viewer. The
 * heading lines go into a report frame and the pin rows into a separate writer; the frame joins
 * them at the end and also supplies the file extension. The rows come from the part's compare
 * record, so a part without one gets a heading and a note in place of its pins. The display
 * function only passes the finished text and its titles to the viewer.
 */
#include "app/analysis/part_pins_report.h"

#include <vector>

#include "app/analysis/report_frame.h"
#include "app/base/captions.h"
#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/units.h"
#include "app/model/compare_part.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/text_file.h"

namespace qx {

namespace {

// The part's record on its board's per-board object; none when either is missing.
std::shared_ptr<clsPart> PinsReportPartRecord(const qsb::Part* part) {
  auto board = gfGetMyCB(part->CircuitBoard());
  if (!board) return nullptr;
  return board->Parts().Item(platform::FormatInt(part->ID()));
}

}  // namespace

std::string gfPartPinsReportText(qsb::Part* part, const std::string& delimiter, int32_t limit,
                                 std::string& extension) {
  if (!part) return "";
  // One column start for each caption below, paired by index, so both lists must grow together.
  const std::vector<int16_t> stops = {1, 5, 15, 25, 35, 45, 75, 83, 93, 101};
  const std::vector<std::string> captions = {
      "Pin", "Name", "X", "Y", "Layer", "Net", "Probes", "ICT Pads", "BScan",
      limit < 1 ? "Interconnected Pins: All" : "Interconnected Pins: Limit " + std::to_string(limit)};
  // Can be null; the heading then falls back to the board part's own name.
  auto myPart = PinsReportPartRecord(part);
  ReportFrame frame(delimiter, ReportFrame::LongFields::AfterOneBlank);
  frame.Line("Quorvex " + (myPart ? myPart->Name() : part->Name()) + " Pins Report, " + gfReportDate());
  frame.Line("Circuit Board: " + gfGetCircuitBoardCaption(part->CircuitBoard(), false));
  frame.Line("Units: " + gfGetUnitsLabel(static_cast<int32_t>(MainView().Units()), true));
  frame.Line(frame.FormatLine());
  frame.Blank();
  platform::MemoryTextWriter rows;
  if (myPart) {
    frame.Step("the pins", [&] {
      // Any limit below 1 means no limit and is passed on as 0, in line with the "All" caption
      // above.
      myPart->PrintPins(rows, delimiter, stops, frame.HeaderLine(captions, stops), limit < 1 ? 0 : limit);
    });
  } else {
    frame.Skipped("the pins (the part has no record of its board)");
  }
  extension = frame.Extension();
  return frame.Text(rows.Text());
}

void psPrintPartPinsReport(qsb::Part* part, const std::string& delimiter, int32_t limit) {
  if (!part) return;
  std::string extension;
  const std::string text = gfPartPinsReportText(part, delimiter, limit, extension);
  GeneralReportWindow& viewer = frmGeneralPrint();
  viewer.NewReport();
  viewer.ShowReport(text);
  viewer.SetCaption("Pins Report");
  viewer.SetFileExtension(extension);
  viewer.SetReportTitle(part->Name() + "_Pins");
  viewer.SetSaveFilePrompt("Save Part Pins Report");
  // The hook is optional, so it is tested before the call; it runs last, when the viewer has its
  // text and titles.
  if (ReportViewerHook()) ReportViewerHook()();
}

}  // namespace qx
