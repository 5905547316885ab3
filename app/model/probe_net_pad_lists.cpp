// A net's pads as report lines and as rows of an unbound grid.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/model/dft_pads.h"
#include "app/model/mod_nets.h"
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/rule_names.h"
#include "app/base/code_names.h"
#include "app/base/model_lookups.h"
#include "app/base/report_columns.h"
#include "app/base/report_lines.h"
#include "app/base/report_output.h"
#include "app/base/units.h"
#include "boardlib/layers/layer.h"
#include "platform/core/conversions.h"
#include "platform/ui/data_grid.h"

namespace qx {

namespace {
// The size text and the line on a broken rule both start at this column, so the rule stands right
// below the pad it belongs to.
constexpr int16_t kDescColumn = 40;
}  // namespace

// Format 0 writes a text line for each pad, followed by a line for a broken rule if it has one.
// Other formats write ten fields joined by Delim and laid out by pfFormatPadLine. ProbedOnly is
// tested only for those rows. Nothing is written when the side has no layer or the net has no pads
// there.
void clsNet::ListPads(const ReportLineOutput& Out, const std::string& Indent, int32_t Side,
                      qsb::Layer* TopLayer, qsb::Layer* BottomLayer, int32_t PrintWhere, int32_t ListFormat,
                      const std::string& Delim, const std::vector<int16_t>& Cols, bool ProbedOnly,
                      qsb::Fixture* /*Fxr*/, bool DFTOnly) {
  // The two calls use sides 1 and 2, so this goes just one level deep. Each side is filtered and
  // printed on its own.
  if (Side == 3 || Side == 4) {
    // Both sides: the top pads, then the bottom ones.
    for (int32_t side : {1, 2})
      ListPads(Out, Indent, side, TopLayer, BottomLayer, PrintWhere, ListFormat, Delim, Cols, ProbedOnly,
               nullptr, DFTOnly);
    return;
  }
  std::vector<PadOnNet> pads;
  psCopyPadsArray(Side, pads);
  // Entry 0 is a filler and real pads start at 1. A list of one entry is therefore an empty one,
  // and the loop below starts at 1.
  if (pads.size() < 2) return;
  qsb::Layer* layer = Side == 1 ? TopLayer : Side == 2 ? BottomLayer : nullptr;
  if (!layer) return;
  const std::string sideName = Side == 1 ? "Top" : "Bottom";
  clsDFTPads* definitions = gDFTPads();
  for (size_t i = 1; i < pads.size(); ++i) {
    const int32_t p = pads[i].PadIndex;
    const int32_t rule = pads[i].BrokeRule;
    // Stays false when there are no pad definitions, so DFTOnly then lists nothing. The other
    // results of the call aren't used.
    bool probeable = false;
    if (definitions) {
      bool undersized = false, masked = false, maskedPreferred = false, singlePinPart = false;
      int32_t padStatus = 0, partID = 0;
      probeable = definitions->PadIsProbeable(*layer, p, undersized, masked, maskedPreferred, padStatus,
                                              false, false, partID, singlePinPart);
    }
    if (DFTOnly && !probeable) continue;
    const float x = layer->PadX(p), y = layer->PadY(p);
    const float width = layer->PadWidth(p), height = layer->PadHeight(p);
    const auto shape = static_cast<int32_t>(layer->PadShape(p));
    if (ListFormat == 0) {
      std::string line = Indent + sideName + " (" + platform::FormatHashDecimals(x, 4) + ", " +
                         platform::FormatHashDecimals(y, 4) + ")";
      line = gfAddTextAtColumn(line, gfGetPadSizeDesc(layer->PadType(p), shape, width, height), kDescColumn);
      Out.WriteLine(PrintWhere, line);
      if (rule != 0)
        Out.WriteLine(PrintWhere,
                      gfAddTextAtColumn("", "Violates " + gfGetBrokenRuleName(rule), kDescColumn));
      continue;
    }
    std::string family;
    // Without a board object the family stays empty and reads "None". That word is also the mark
    // of an unprobed pad for ProbedOnly, so the replacement has to come before the test.
    const int32_t number = movMyCB_ ? movMyCB_->PadProbeNumber(p, Side, family) : 0;
    if (family.empty()) family = "None";
    if (ProbedOnly && family == "None") continue;
    // The size shown is the shorter side rounded to four decimals: a pad of 0.03937 by 0.06 gives
    // 393.7, rounded to 394, and so 0.0394.
    const float size = std::round(std::min(width, height) * 1e4f) / 1e4f;
    const std::vector<std::string> fields = {Name,
                                             sideName,
                                             platform::FormatHashDecimals(x, 4),
                                             platform::FormatHashDecimals(y, 4),
                                             clsDFTPads::PadStatusDesc(layer->PadStatus(p)),
                                             gfGetPadShapeName(shape),
                                             platform::FormatSingle(size),
                                             gfGetPadTypeName(static_cast<int32_t>(layer->QVPadType(p))),
                                             family,
                                             platform::FormatInt(number)};
    std::string row;
    for (size_t f = 0; f < fields.size(); ++f) row += (f ? Delim : std::string()) + fields[f];
    Out.WriteLine(PrintWhere, pfFormatPadLine(row, Delim, Cols));
  }
}

// Serves a grid that fetches its rows in batches. The row list is built anew on each call, top
// pads before bottom pads, and a bookmark is simply the row's number in it, from 0. Bookmarks thus
// hold only as long as the net's pads stay the same.
void clsNet::PadsOnNet_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                       bool ReadPriorRows) {
  struct Row {
    std::string type, side;
    float x, y;
  };
  std::vector<Row> rows;
  int32_t filled = 0;
  try {
    for (int32_t side : {1, 2}) {
      auto layer = gfGetSideLayer(movCB_, side);
      if (!layer) continue;
      psEnsurePadsLoaded(side);
      const auto& pads = pfPads(side);
      for (size_t i = 1; i < pads.size(); ++i) {
        const int32_t p = pads[i].PadIndex;
        // Index 0 belongs to no pad; layer pads are numbered from 1.
        if (p > 0)
          rows.push_back({layer->PadType(p), side == 1 ? "Top" : "Bottom", layer->PadX(p), layer->PadY(p)});
      }
    }
    const int32_t step = ReadPriorRows ? -1 : 1;
    const auto count = static_cast<int64_t>(rows.size());
    int64_t r;
    if (StartLocation.empty()) {
      // Backwards from no bookmark: from the net's last row.
      r = ReadPriorRows ? count - 1 : 0;
    } else {
      // The bookmark names a row the grid already has, so reading starts one step beyond it: with
      // five rows, "1" goes on at row 2 forwards and at row 0 backwards. A text that isn't a
      // number fills no rows. The sum is made in 64 bits so that a bookmark at the end of the
      // int32 range can't overflow.
      int32_t start = 0;
      if (!platform::TryParseInt32(StartLocation, start)) {
        RowBuf.SetRowsFilled(0);
        return;
      }
      r = static_cast<int64_t>(start) + step;
    }
    // Slots are filled in reading order, so a backward read puts the row nearest the bookmark in
    // slot 0. The loop ends when the buffer is full or the rows run out in either direction.
    for (; filled < RowBuf.RowsWanted() && r >= 0 && r < count; ++filled, r += step) {
      const Row& row = rows[static_cast<size_t>(r)];
      RowBuf.SetValue(filled, 0, platform::GridCell::Text(row.type));
      RowBuf.SetValue(filled, 1, platform::GridCell::Text(row.side));
      RowBuf.SetValue(filled, 2, platform::GridCell::Number(gfConvInchesToDisplayUnits(row.x, 4)));
      RowBuf.SetValue(filled, 3, platform::GridCell::Number(gfConvInchesToDisplayUnits(row.y, 4)));
      RowBuf.SetBookmark(filled, platform::FormatInt(r));
    }
  } catch (...) {
  }
  // Reached after an exception too. The counter goes up only when a row is complete, so a row
  // broken off halfway isn't reported to the grid.
  RowBuf.SetRowsFilled(filled);
}

}  // namespace qx
