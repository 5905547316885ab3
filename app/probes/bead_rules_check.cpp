// The rules check of one bead position on a trace segment: legend lines, pads, part bodies and the
// segment's ends, shown in the bead rules list and, when asked, put to the user where broken.
#include <cmath>
#include <string>
#include <vector>

#include "app/base/code_names.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "app/probes/bead_part_body.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/ui/list_view.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Checks one bead position in a fixed order: legend lines, pads, part bodies, then the ends of the
// trace segment. A broken rule is put to the user through RulesGoOn, and a No ends the check at
// once with false. Values and colours are gathered along the way and reach the list only at the
// end, so a refused position leaves the old values standing. Without prompting, broken rules are
// just marked in the list, so a true result does not mean that the rules are met.
constexpr int32_t kRuleMetColor = 0xFF0000;  // blue
constexpr int32_t kRuleBrokenColor = 255;    // red
// Index into the DFT spacing table, the same entry that pfViaBeadSiteOK uses for part bodies.
constexpr size_t kRulesPartSpacing = 13;
constexpr float kRulesPadSearch = 0.1f;
// A fixed figure shown when the pad test passes; it is not a measured distance.
constexpr float kRulesNoPadShown = 0.25f;
constexpr float kRulesDefaultBeadLength = 0.02f, kRulesDefaultBeadWidth = 0.005f;

std::string RulesLength(float inches, int16_t digits) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, digits));
}

// Without prompting, the answer is yes and no message box opens.
bool RulesGoOn(bool prompt, const std::string& question) {
  return !prompt || platform::MsgBox(question, platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes;
}

}  // namespace

bool clsBeadEdit::SetBeadRules(platform::ListView* lvBeadRules, float x, float y, int32_t side, float tw, float xs,
                               float ys, float xe, float ye, bool prompt) {
  if (!cb_) return false;
  qsb::Layer* traceLayer = (side == 1 ? TopTraceLayer : BottomTraceLayer).get();
  qsb::Layer* legendLayer = (side == 1 ? TopLegendLayer : BottomLegendLayer).get();
  std::vector<std::string> values(5);
  std::vector<int32_t> colors(5, 0);
  values[0] = RulesLength(x, 3);
  values[1] = RulesLength(y, 3);

  // The bead lies along the trace, so the legend test needs the direction of the segment.
  const float angle = qsb::gfGetVectorAngle(static_cast<double>(xe) - xs, static_cast<double>(ye) - ys);
  float beadLength = kRulesDefaultBeadLength, beadWidth = kRulesDefaultBeadWidth;
  // Stays -1 without a trace width. The legend test then uses the default bead size, and the
  // corner test is skipped.
  int32_t row = -1;
  if (tw > 0) {
    row = FindTraceBeadDef(tw);
    beadLength = pfTraceBeadLength(row, tw);
    beadWidth = pfTraceBeadWidth(row, tw);
  }
  if (pfBeadHitsLegend(legendLayer, x, y, angle, beadLength, beadWidth, gfDFTSpacing(kDftMaskRegistration)) &&
      !RulesGoOn(prompt, "Bead hits legend line! Continue?"))
    return false;

  // The pad row's text is shown as soon as it is known, before any question about it.
  const auto showPadRow = [lvBeadRules](const std::string& text) {
    // The size test guards the access to the third item, which is the pad row only as long as
    // InitBeadRulesListView adds it third.
    if (lvBeadRules && lvBeadRules->Items().size() >= 3) lvBeadRules->SetText(lvBeadRules->Items()[2].key, 0, text);
  };
  if (traceLayer) {
    std::vector<int32_t> pads;
    // The search fills slots 1 to count; the clearance test reads its list from slot 0.
    const int32_t count = traceLayer->FindClosestPads(x, y, kRulesPadSearch, pads);
    // Dropping slot 0 leaves the count valid: slots {-, 7, 9} with count 2 become {7, 9}, still
    // two pads.
    if (!pads.empty()) pads.erase(pads.begin());
    // A failed test hands back the distance to the offending pad, which the row shows.
    float separation = 0;
    int32_t nearest = 0;
    if (pfPadClearanceOK(x, y, *traceLayer, separation, nearest, pads, count)) {
      showPadRow("No Pad Found");
      values[2] = "> " + RulesLength(kRulesNoPadShown, 3);
      colors[2] = kRuleMetColor;
    } else {
      std::string explain;
      const float least = pfGetMinPadSpacing(traceLayer->PadType(nearest), 0, 0, 0, explain);
      const std::string typeName = gfGetPadTypeName(static_cast<int32_t>(traceLayer->QVPadType(nearest)));
      showPadRow("Spacing From " + typeName);
      // The limit is looked up again by pad type name and may differ from the one the clearance
      // test used. Equality counts as met here but as failed there, so a separation of 0.05
      // against a limit of 0.05 arrives in this branch and is shown in blue.
      if (separation >= least) {
        values[2] = "> " + RulesLength(least, 3);
        colors[2] = kRuleMetColor;
      } else {
        values[2] = RulesLength(separation, 3);
        colors[2] = kRuleBrokenColor;
        const std::string question =
            explain.empty() ? "Spacing from " + typeName + " is less than " + RulesLength(least, 4) + "! Continue?"
                            : "Spacing from " + typeName + " is less than " + explain + " (" + RulesLength(least, 4) +
                                  ")" + "! Continue?";
        if (!RulesGoOn(prompt, question)) return false;
      }
    }
  }

  const float partSpacing = gfDFTSpacing(kRulesPartSpacing);
  // A board without a parts collection is treated as having no part nearby.
  const auto part =
      cb_->Parts() ? gfFindPartBodyWithin(*cb_->Parts(), x, y, static_cast<qsb::qviSides>(side), partSpacing) : nullptr;
  if (!part) {
    values[3] = "> " + RulesLength(partSpacing, 3);
    colors[3] = kRuleMetColor;
  } else {
    values[3] = RulesLength(part->PartEdgeSep(x, y), 3);
    colors[3] = kRuleBrokenColor;
    if (!RulesGoOn(prompt, "Spacing from part " + part->Name() + " is less than " + RulesLength(partSpacing, 4) +
                               "! Continue?"))
      return false;
  }

  if (tw > 0) {
    // Without a matching definition the limit is 0, which every distance satisfies. With a limit
    // of 0.03, a bead 0.02 from either end breaks the rule. This check has no row in the list and
    // shows only as a question.
    const float least = row >= 0 ? BeadCornerDistance(row) : 0;
    const bool clear = std::hypot(x - xs, y - ys) >= least && std::hypot(x - xe, y - ye) >= least;
    if (!clear && !RulesGoOn(prompt, "Spacing from the trace corner is less than " + RulesLength(least, 4) +
                                         "! Continue?"))
      return false;
  }
  if (lvBeadRules) UpdateBeadRulesListView(*lvBeadRules, values, colors);
  return true;
}

}  // namespace qx
