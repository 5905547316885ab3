// The bead rules of a placement position: the smallest spacing a bead keeps from a pad by the
// pad's type, what counts as a bead pad, and the bead panel's rules list with its four rows.
#include <algorithm>
#include <cmath>

#include "app/base/code_names.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/rule_tables.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "app/model/dft_pads.h"
#include "app/probes/bead_part_body.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/list_view.h"

namespace qx {

// Supplies the spacing rules for placing a bead and the list that displays them. The limits come
// from the DFT spacing table, chosen by the kind of pad, and pfPadClearanceOK applies them pad by
// pad until one is too close. Separate tests cover legend lines under the bead and part bodies or
// pins around a via site. The list functions depend on a fixed row order: values and colours are
// matched to rows by position, so the setup and those who fill the list must agree on it.
float clsBeadEdit::BeadTipClearance() { return gfBeadPadAllowance(DFTSpacingTable()); }
float clsBeadEdit::LegTipClearance() { return gfLegPadAllowance(DFTSpacingTable()); }

// The explanation is written only for the types limited by the probe tip; for the others the
// caller's string stays as it was, so it should be passed in empty.
float clsBeadEdit::pfGetMinPadSpacing(const std::string& padType, int32_t /*netID*/, int32_t /*padNetID*/,
                                      float /*beadLength*/, std::string& explain) {
  switch (gfGetPadTypeFromName(padType)) {
    case 1:
    case 8:
    case 9:
    case 10: return gfDFTSpacing(6);
    case 2:
    case 4:
    case 5:
    case 6:
    case 7: explain = "Probe Tip Radius + Fixture Registration Error"; return BeadTipClearance();
    default: return LegTipClearance();
  }
}

// On success minSeparation is the smallest separation found; on failure it belongs to the first
// pad in list order that is too close, which need not be the closest one. With no pads it is set
// to 0.1 and nearestPad is left untouched.
bool clsBeadEdit::pfPadClearanceOK(float x, float y, qsb::Layer& layer, float& minSeparation, int32_t& nearestPad,
                                   const std::vector<int32_t>& pads, int32_t count) {
  if (count <= 0) {
    minSeparation = 0.1f;
    return true;
  }
  float smallest = 1000000.0f;
  // The count is capped by the list's length, so a count that is too large cannot read past the
  // end.
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(pads.size()));
  for (int32_t k = 0; k < n; ++k) {
    const int32_t pad = pads[static_cast<size_t>(k)];
    const auto type = static_cast<int32_t>(layer.QVPadType(pad));
    const float centre = std::hypot(layer.PadX(pad) - x, layer.PadY(pad) - y);
    float separation = 0, least = 0;
    // The kind of pad decides both the limit and how distance is measured: from the pad's edge for
    // type 3 and for pads that are not probeable, from its centre for the rest. Types 8 and 9 are
    // settled before the probeable test is asked.
    if (type == 3) {
      separation = layer.PadEdgeSep(pad, x, y);
      least = LegTipClearance();
    } else if (type == 8 || type == 9) {
      separation = centre;
      least = gfDFTSpacing(14);
    } else if (PadCountsAsProbeable(layer, pad)) {
      separation = centre;
      least = gfDFTSpacing(6);
    } else {
      separation = layer.PadEdgeSep(pad, x, y);
      least = BeadTipClearance();
    }
    // A separation equal to the limit fails, and so does one that is not a number.
    if (!(separation > least)) {
      nearestPad = pad;
      // The distance to the offending pad, so the rules list shows what broke the rule.
      minSeparation = separation;
      return false;
    }
    if (separation < smallest) {
      smallest = separation;
      nearestPad = pad;
    }
  }
  minSeparation = smallest;
  return true;
}

bool clsBeadEdit::PadCountsAsProbeable(qsb::Layer& layer, int32_t pad) {
  clsDFTPads* rules = gDFTPads();
  // Without the pad rules no pad counts as probeable, so the clearance test falls back to edge
  // distance and the bead tip limit.
  if (!rules) return false;
  bool undersized = false, maskedICT = false, maskedPreferred = false, singlePin = false;
  int32_t status = 0, partID = 0;
  return rules->PadIsProbeable(layer, pad, undersized, maskedICT, maskedPreferred, status, false, false, partID,
                               singlePin);
}

bool clsBeadEdit::pfBeadHitsLegend(qsb::Layer* legendLayer, float x, float y, float angle, float beadLength,
                                   float beadWidth, float registrationError) {
  if (!legendLayer) return false;
  // The tested line reaches past both bead ends by one and a half registration errors: a length of
  // 0.02 with an error of 0.004 gives 0.01 + 0.006 = 0.016 to either side.
  const float half = beadLength / 2 + 1.5f * registrationError;
  float dx = 0, dy = 0;
  gsPolarToXY(half, angle, dx, dy);
  if (legendLayer->FindCrossingLine(x - dx, y - dy, x + dx, y + dy)) return true;
  // The crossing test misses a legend line that runs parallel to the bead, so the surroundings of
  // the centre are tested as well.
  return legendLayer->LineThruPoint(x, y, registrationError + beadWidth);
}

float clsBeadEdit::pfTraceBeadWidth(int32_t row, float traceWidth) const {
  // A row outside the table gives a width of 0, so the -1 of a failed lookup can be passed
  // straight in.
  if (row < 0 || static_cast<size_t>(row) >= TraceBeadDefs.size()) return 0;
  return BeadWidthFor(row, traceWidth);
}

float clsBeadEdit::pfTraceBeadLength(int32_t row, float traceWidth) const {
  return row < 0 ? 0 : BeadLengthFor(row, traceWidth);
}

// A site fails when a part body is within the spacing, or when a pin of a part with more than one
// pin covers the point. Without a board or parts there is nothing to collide with and the site
// passes.
bool clsBeadEdit::pfViaBeadSiteOK(qsb::Layer& layer, float x, float y) {
  qsb::CircuitBoard* board = layer.GetCircuitBoard();
  if (!board || !board->Parts()) return true;
  const qsb::qviSides side = layer.Surface();
  if (gfFindPartBodyWithin(*board->Parts(), x, y, side, gfDFTSpacing(13))) return false;
  std::shared_ptr<qsb::Part> part;
  if (board->Parts()->PinOverlapsPoint(x, y, side, part).empty() || !part) return true;
  return part->PinCount() == 1;
}

// The numeric code alone decides; the type name is ignored.
bool clsBeadEdit::pfIsBeadPad(const std::string& /*padType*/, int32_t padTypeCode) {
  return padTypeCode >= 8 && padTypeCode <= 10;
}

void clsBeadEdit::InitBeadRulesListView(platform::ListView& listView) {
  const auto width = static_cast<float>(listView.Width());
  listView.SetColumns({{"Type", static_cast<int32_t>(width * 0.64f), "Type"},
                       {"Value", static_cast<int32_t>(width * 0.34f), "Value"}});
  // SetBeadRules fills its values in this order and finds the pad row as the third item, so rows
  // must not be reordered or inserted here alone.
  static constexpr const char* kBeadRuleRows[][2] = {
      {"X", "X Loc"}, {"Y", "Y Loc"}, {"PadSep", "Spacing From Pad"}, {"PartSep", "Spacing From Part"}};
  for (const auto& row : kBeadRuleRows) {
    platform::ListItem item;
    item.key = row[0];
    item.text = row[1];
    listView.Add(std::move(item));
  }
}

void clsBeadEdit::UpdateBeadRulesListView(platform::ListView& listView, const std::vector<std::string>& values,
                                          const std::vector<int32_t>& colors) {
  std::vector<std::string> keys;
  // The keys are copied first, so the list is not being iterated while its items are changed.
  for (const auto& item : listView.Items()) keys.push_back(item.key);
  for (size_t n = 0; n < keys.size(); ++n) {
    // Surplus values are ignored and rows without a value keep their text: the five values from
    // SetBeadRules fill four rows.
    if (n < values.size()) listView.SetText(keys[n], 1, values[n]);
    if (n < colors.size()) listView.SetColor(keys[n], colors[n]);
  }
}

}  // namespace qx
