// The beads reports: every bead of both sides, or the beads of the checked count row, one row per
// bead from its definition, shown in the report window.
#include <ctime>
#include <optional>

#include "app/base/today.h"
#include "app/base/captions.h"
#include "app/base/general_report.h"
#include "app/base/units.h"
#include "app/model/bead.h"
#include "app/model/bead_edit.h"
#include "app/probes/bead_report_column.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// Builds the bead reports as text, with a header and rows that share one field order and one
// formatter, so that titles and values line up. The two window reports write their head lines
// first, stop there without a board, then add a row for the listed beads whose definition and pad
// are known, and hand the finished text to the report window. The report for a single definition
// writes the same header and rows into a writer its caller supplies and opens no window. Sides are
// numbered 1 for top and 2 for bottom, while SideBeads is indexed from 0.
constexpr int16_t kBeadReportColumns[] = {1, 10, 20, 35, 50, 65, 80, 90, 105, 120, 135};

// The fields as one line: at their columns (after one blank once the line has passed a column),
// or joined by the delimiter, a comma row quoting a field that holds "," or a quote.
std::string BeadReportLine(const std::vector<std::string>& fields, bool format, const std::string& delim) {
  std::string line;
  for (size_t k = 0; k < fields.size(); ++k) {
    if (format) {
      // The column table is indexed by field position without a bounds check, so a line may hold
      // at most eleven fields; a new field needs a new column as well.
      line = gfBeadTextAtColumn(line, fields[k], kBeadReportColumns[k]);
      continue;
    }
    if (k > 0) line += delim;
    if (delim == "," && fields[k].find_first_of(",\"") != std::string::npos) {
      line += '"';
      // Quotes inside a quoted field are doubled, so R1,"A" is written as "R1,""A""".
      for (char c : fields[k]) line += c == '"' ? std::string("\"\"") : std::string(1, c);
      line += '"';
    } else {
      line += fields[k];
    }
  }
  return line;
}

std::string BeadReportLength(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4));
}

std::string BeadReportToday() { return gfTodayIsoDate(); }

// The format line is null when the delimiter has no description, and the head then leaves that
// line out.
struct BeadReportForm {
  const char* formatLine;
  const char* extension;
};

// The column format takes precedence over the delimiter, which is looked at only for delimited
// output. A delimiter other than tab or comma gets no format line and the prn extension.
BeadReportForm BeadReportFormOf(bool format, const std::string& delim) {
  if (format) return {"Format: Column Delimitted", "txt"};
  if (delim == "\t") return {"Format: Tab Delimitted", "prn"};
  if (delim == ",") return {"Format: Comma Delimitted", "csv"};
  return {nullptr, "prn"};
}

}  // namespace

// The titles must stay in the same order and number as the fields in BeadReportRow. Both pass
// through BeadReportLine with the same arguments, which keeps them aligned.
std::string clsBeadEdit::pfBeadReportHeader(bool format, const std::string& delim) {
  return BeadReportLine({"Bead", "Type", "Width", "Length", "X", "Y", "Side", "TW", "PM D", "PM Thick", "Net"}, format,
                        delim);
}

// Returns no row for a pad index below 1, and callers then write nothing for that entry. A pad
// without a net, or whose net is not found, still gets its row with an empty last field, so the
// field count stays the same.
std::optional<std::string> clsBeadEdit::BeadReportRow(const clsBead& def, qsb::Layer& traceLayer, int32_t padIndex,
                                                      bool format, const std::string& delim, int32_t side) const {
  if (padIndex < 1) return std::nullopt;
  std::string net;
  if (const int32_t id = traceLayer.PadNetID(padIndex); id > 0 && cb_)
    if (const auto found = cb_->Nets()->LookUpID(id)) net = found->Name(0);
  return BeadReportLine({traceLayer.PadName(padIndex), def.TypeDesc(), BeadReportLength(def.Width),
                         BeadReportLength(def.Length), BeadReportLength(traceLayer.PadX(padIndex)),
                         BeadReportLength(traceLayer.PadY(padIndex)),
                         qsb::gfGetSideText(side == 1 ? qsb::qviSides::qvTop : qsb::qviSides::qvBottom),
                         BeadReportLength(def.TraceWidth), BeadReportLength(def.PMSide(0)),
                         BeadReportLength(def.PMThickness), net},
                        format, delim);
}

namespace {

// The head lines of both bead reports; false (after the message) without a board.
bool BeadReportHead(platform::TextWriter& out, qsb::CircuitBoard* board, const std::function<std::string()>& date,
                    bool format, const std::string& unitsDesc, const std::string& delim) {
  // This test comes before the report window is touched, so a call without a board leaves the
  // window's present content alone.
  if (!board) {
    platform::MsgBox("No Circuit Board Selected!");
    return false;
  }
  // A date function supplied by the caller takes the place of today's date.
  out.WriteLine("Quorvex Beads Report, " + (date ? date() : BeadReportToday()));
  out.WriteLine("Circuit Board: " + gfGetCircuitBoardCaption(board, true));
  if (const char* line = BeadReportFormOf(format, delim).formatLine) out.WriteLine(line);
  out.WriteLine("Units: " + unitsDesc);
  return true;
}

// The window is reset before the text goes in, and the caption, file extension, title and save
// prompt are set after that. The extension comes from the same table as the format line, so a
// comma report is offered as csv.
void ShowBeadReport(const std::string& text, qsb::CircuitBoard* board, bool format, const std::string& delim) {
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  report.ShowReport(text);
  report.SetCaption("Quorvex Beads Report");
  report.SetFileExtension(BeadReportFormOf(format, delim).extension);
  report.SetReportTitle(gfGetCircuitBoardCaption(board, true) + "_BeadReport");
  report.SetSaveFilePrompt("Save Quorvex Bead Report");
}

}  // namespace

bool clsBeadEdit::PrintBeadsReport(bool format, const std::string& unitsDesc, const std::string& delim) {
  platform::MemoryTextWriter out;
  if (!BeadReportHead(out, cb_.get(), ReportDate, format, unitsDesc, delim)) return false;
  out.WriteLine("Top Beads Count: " + std::to_string(BeadsCount(1)));
  out.WriteLine("Bottom Beads Count: " + std::to_string(BeadsCount(2)));
  out.WriteLine("");
  for (int32_t s = 0; s < 2; ++s) {
    if (s == 1) out.WriteLine("");
    out.WriteLine(s == 0 ? "Top Layer Beads" : "Bottom Layer Beads");
    out.WriteLine("");
    const std::string header = pfBeadReportHeader(format, delim);
    out.WriteLine(header);
    // The rule is as long as the header and belongs to the column layout only; in delimited output
    // it would read as a data row.
    if (format) out.WriteLine(std::string(header.size(), '-'));
    qsb::Layer* layer = (s == 0 ? TopTraceLayer : BottomTraceLayer).get();
    // Entries start at slot 1, so slot 0 is skipped. Without a trace layer the side keeps its
    // headings but gets no rows, and an entry whose definition is not found is passed over.
    for (size_t k = 1; layer && k < SideBeads[static_cast<size_t>(s)].size(); ++k) {
      const BeadListEntry& entry = SideBeads[static_cast<size_t>(s)][k];
      if (const auto def = BeadDefs.Item(entry.Text))
        if (const auto row = BeadReportRow(*def, *layer, entry.PadIndex, format, delim, s + 1)) out.WriteLine(*row);
    }
  }
  ShowBeadReport(out.Text(), cb_.get(), format, delim);
  return true;
}

bool clsBeadEdit::PrintListedBeadsReport(bool format, const std::string& unitsDesc, const std::string& delim) {
  platform::MemoryTextWriter out;
  if (!BeadReportHead(out, cb_.get(), ReportDate, format, unitsDesc, delim)) return false;
  // Slot 0 is not counted, so a list of size 4 reports 3 beads. The test for empty is needed
  // because the size is unsigned and 0 - 1 would wrap to a huge number. Entries are counted here,
  // including those that yield no row below.
  out.WriteLine("Beads Count: " + std::to_string(ListedBeads.empty() ? 0 : ListedBeads.size() - 1));
  out.WriteLine("");
  out.WriteLine(ListedBeadsCaption);
  out.WriteLine("");
  const std::string header = pfBeadReportHeader(format, delim);
  out.WriteLine(header);
  if (format) out.WriteLine(std::string(header.size(), '-'));
  // A side other than 1 is taken as the bottom.
  qsb::Layer* layer = (ListedBeadsSide == 1 ? TopTraceLayer : BottomTraceLayer).get();
  for (size_t k = 1; layer && k < ListedBeads.size(); ++k)
    if (const auto def = BeadDefs.Item(ListedBeads[k].Text))
      if (const auto row = BeadReportRow(*def, *layer, ListedBeads[k].PadIndex, format, delim, ListedBeadsSide))
        out.WriteLine(*row);
  ShowBeadReport(out.Text(), cb_.get(), format, delim);
  return true;
}

void clsBeadEdit::PrintDFTBeadsOfDefTypeReport(platform::TextWriter& fn, const std::string& delim,
                                               const clsBead& beadDef) const {
  // There is no format flag here: a delimiter that is neither tab nor comma, an empty one
  // included, selects the column layout.
  const bool format = delim != "\t" && delim != ",";
  fn.WriteLine("");
  for (int32_t side = 1; side <= 2; ++side) {
    const int32_t count = beadDef.BeadCount(side);
    // A side without beads of this definition gets no heading at all, unlike in PrintBeadsReport,
    // which heads both sides regardless.
    if (count < 1) continue;
    if (side == 2) fn.WriteLine("");
    fn.WriteLine(std::string(side == 1 ? "Top" : "Bottom") + " Layer Beads (" + std::to_string(count) + ")");
    fn.WriteLine("");
    const std::string header = pfBeadReportHeader(format, delim);
    fn.WriteLine(header);
    if (format) fn.WriteLine(std::string(header.size(), '-'));
    qsb::Layer* layer = (side == 1 ? TopTraceLayer : BottomTraceLayer).get();
    const auto& entries = SideBeads[static_cast<size_t>(side - 1)];
    // The rows come from the side's whole bead list, filtered by the definition's key, whereas the
    // count in the heading comes from the definition itself.
    for (size_t k = 1; layer && k < entries.size(); ++k)
      if (entries[k].Text == beadDef.Key)
        if (const auto row = BeadReportRow(beadDef, *layer, entries[k].PadIndex, format, delim, side)) fn.WriteLine(*row);
  }
}

}  // namespace qx
