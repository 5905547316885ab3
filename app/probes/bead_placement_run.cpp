// The bead placement run of one side: beads on traces pass by pass, then on blind micro vias, for
// the nets the admission lets through and within the per-net and per-trace limits.
#include <algorithm>
#include <cmath>
#include <exception>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "app/model/board_keepout_ops.h"
#include "app/probes/bead_part_body.h"
#include "app/probes/bead_run_indexes.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/list_view.h"
#include "platform/ui/progress_bar.h"

namespace qx {

namespace {

constexpr int32_t kPlacementNetIDLimit = 8388607;
constexpr float kPlacementPadSearch = 0.1f;
constexpr float kPlacementEnoughClearance = 0.1f;
constexpr float kPlacementStep = 0.005f, kPlacementLastStep = 0.002f;
constexpr size_t kPlacementPartSpacing = 13;
constexpr int32_t kPlacementBlindVia = 7;

// Ids over the limit are counted under net 0, so all such nets share one count: 8388607 stays,
// 8388608 becomes 0.
int32_t PlacementNetID(int32_t id) { return id > kPlacementNetIDLimit ? 0 : id; }

// The bar counts the run's items in hundreds: the items over 100, rounded (halves to even), at most
// 32000.
int32_t PlacementProgressMax(int64_t items) {
  // For example, 12345 items give 123, and 250 give 2.
  return static_cast<int32_t>(std::min(32000.0, std::nearbyint(static_cast<double>(items) / 100.0)));
}

// The row and the callback are both optional. The count goes in the first sub-item, which is
// created when the row has none.
void CountPlacedOn(const std::function<void(const platform::ListItem&)>& shown, platform::ListItem* row,
                   int32_t count) {
  if (!row) return;
  if (row->subItems.empty()) row->subItems.resize(1);
  row->subItems[0] = std::to_string(count);
  if (shown) shown(*row);
}

// Cleared when the run ends on any path.
struct PlacementRunFlag {
  // Not copyable, since the end of a copy would clear the flag while the run is still going on.
  explicit PlacementRunFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~PlacementRunFlag() { flag_ = false; }
  PlacementRunFlag(const PlacementRunFlag&) = delete;
  PlacementRunFlag& operator=(const PlacementRunFlag&) = delete;
  bool& flag_;
};

}  // namespace

// Runs the checked kinds for one side, traces before vias, then rescans and recounts both sides. A
// cancelled or failed run goes through the same recount, so the totals cover the beads it did
// place.
int32_t clsBeadEdit::PlaceBeads(int32_t side, platform::ProgressBar* progress, platform::ListItem* beadsPlaced,
                                platform::ListItem* beadsOnTraces, platform::ListItem* beadsOnuVias,
                                platform::ListItem* /*beadsOnuPads*/, std::string* error) {
  // The run handles window events as it goes, and one of them may ask for another run; that one
  // ends here with 0.
  if (placing_) return 0;
  PlacementRunFlag running(placing_);
  const BeadCornerIndexScope cornerIndex;
  int32_t placed = 0;
  const int32_t before = BeadsCount(side);
  bool failed = false;
  try {
    BeadDefs.Clear();
    ClearSelectedBeads();
    if (side == 1 || side == 2) {
      const auto layer = side == 1 ? TopTraceLayer : BottomTraceLayer;
      // The passes exceed the per-net limit by 5, so a net can still reach its limit when some
      // passes place nothing on it.
      if (layer && beadsOnTraces && beadsOnTraces->checked)
        placed += PlaceBeadsOnTraces(*layer, side, MaxBeadsPerNet() + 5, progress, beadsPlaced, beadsOnTraces);
      // A cancelled trace pass returns its count normally, so the vias need their own test of
      // Cancel.
      if (layer && beadsOnuVias && beadsOnuVias->checked && !Cancel)
        placed += PlaceBeadsOnMicroVias(*layer, side, 2, progress, beadsPlaced, beadsOnuVias);
      ResetNetPadsLoaded(side);
    }
  } catch (const std::exception& e) {
    // The beads placed so far stay: they are counted and listed below.
    if (error) *error = e.what();
    failed = true;
  }
  ClearBeadDefCounts();
  psScanSideBeads(TopTraceLayer.get(), 1, false);
  psScanSideBeads(BottomTraceLayer.get(), 2, false);
  UpdateBeadCounts();
  CurrentSession().SetProjectChanged(true);
  // A pass that failed took its own count with it: the side's new beads are counted instead.
  if (failed) placed = std::max(0, BeadsCount(side) - before);
  return placed;
}

// The first pass serves nets that lack access on this side, and later passes are open to the other
// nets too, within NetMayTakeBead. Nets without access thus get first choice of the vias.
int32_t clsBeadEdit::PlaceBeadsOnMicroVias(qsb::Layer& layer, int32_t side, int32_t passes,
                                           platform::ProgressBar* progress, platform::ListItem* placedRow,
                                           platform::ListItem* kindRow) {
  if (!cb_ || !cb_->Nets()) return 0;
  if (progress) progress->SetMax(PlacementProgressMax(static_cast<int64_t>(layer.PadsCount()) * 2));
  if (PlaceOnNets == 2)
    if (const int32_t current = cb_->Nets()->pfGetCurrentNetID(1); current > 0) CurrentNetID = current;
  const int32_t sideStart = BeadsCount(side), allStart = BeadsCount(1) + BeadsCount(2);
  int32_t placed = 0, hundreds = 0;
  for (int32_t pass = 1; pass <= passes; ++pass) {
    for (int32_t m = 1; m <= layer.PadsCount(); ++m) {
      platform::DoEvents();
      if (Cancel) return placed;
      if (m % 100 == 0 && progress) progress->SetValue(++hundreds);
      if (static_cast<int32_t>(layer.QVPadType(m)) != kPlacementBlindVia) continue;
      const auto access = layer.PadAccess(m);
      if (access == qsb::qviAccessType::qvATNoAccess || access == qsb::qviAccessType::qvATNoProbe) continue;
      if (FindViaBeadDef(layer.PadWidth(m)) < 0) continue;
      const auto net = cb_->Nets()->LookUpID(layer.PadNetID(m));
      // Also has to turn down a null net, because the net is used right after it.
      if (!pfIncludeNet(net.get())) continue;
      const int32_t id = PlacementNetID(net->ID());
      if (!((NetLacksAccess(id, side) && pass == 1) || pass > 1) || !NetMayTakeBead(side, id, pass)) continue;
      if (!AddBeadToVia(layer, m, id, false, false)) continue;
      ++placed;
      // Counted at once, before the next pad asks NetMayTakeBead, so one pass works with
      // up-to-date numbers.
      IncrementNetCount(side, id);
      // The rows show totals, not this run's share: with 10 beads on the side at the start, the
      // third new one shows 13. The second row counts from both sides' beads.
      CountPlacedOn(RunRowCounted, placedRow, sideStart + placed);
      CountPlacedOn(RunRowCounted, kindRow, allStart + placed);
    }
  }
  return placed;
}

// Each pass gives a trace at most one bead, which spreads the beads over the traces before any
// gets its next one. The state per trace is kept across passes: the finest step tried, whether it
// is done, and the vertex last reached.
int32_t clsBeadEdit::PlaceBeadsOnTraces(qsb::Layer& layer, int32_t side, int32_t passes,
                                        platform::ProgressBar* progress, platform::ListItem* placedRow,
                                        platform::ListItem* kindRow) {
  if (!cb_ || !cb_->Nets()) return 0;
  const auto lines = layer.PolyLines(0);
  if (!lines || lines->Count() == 0) return 0;
  NetTraceLength[static_cast<size_t>(side - 1)].clear();
  psSumNetTraceLengths(&layer, side);
  const int32_t count = lines->Count();
  if (progress) progress->SetMax(PlacementProgressMax(static_cast<int64_t>(passes) * count));
  if (PlaceOnNets == 2)
    if (const int32_t current = cb_->Nets()->pfGetCurrentNetID(1); current > 0) CurrentNetID = current;
  const int32_t sideStart = BeadsCount(side), allStart = BeadsCount(1) + BeadsCount(2);
  auto& onTrace = TraceBeadCounts[static_cast<size_t>(side - 1)];
  // Traces are numbered from 1, hence the extra slot. The list grows but is not cleared, so beads
  // counted on a trace earlier still count.
  if (static_cast<int32_t>(onTrace.size()) < count + 1) onTrace.resize(static_cast<size_t>(count) + 1, 0);
  std::vector<float> best(static_cast<size_t>(count) + 1, 0);
  std::vector<char> done(static_cast<size_t>(count) + 1, 0);
  std::vector<int32_t> last(static_cast<size_t>(count) + 1, 0);
  const float shortest = ShortestTraceLength(*lines);
  int32_t placed = 0, hundreds = 0;
  for (int32_t pass = 1; pass <= passes; ++pass) {
    const float step = pass < passes ? kPlacementStep : kPlacementLastStep;
    // The last pass uses the finer step and may find room where the coarser one did not, so every
    // trace is opened again.
    if (pass == passes) std::fill(done.begin(), done.end(), 0);
    int32_t l = 0;
    for (const auto& line : *lines) {
      // Counted before any test can skip the line, so that the number keeps matching the trace's
      // place in the collection and its slots.
      ++l;
      platform::DoEvents();
      if (Cancel) return placed;
      if (l % 100 == 0 && progress) progress->SetValue(++hundreds);
      if (!line || line->Closed()) continue;
      const float width = line->LineWidth();
      const int32_t row = FindTraceBeadDef(width);
      if (row < 0) continue;
      // The trace must be longer than the bead; one of equal length is refused.
      if (!(line->Metric(qsb::qviMetric::qvMELength, qsb::qviAxes::qvXAxis) > BeadLengthFor(row, width))) continue;
      bool isDone = done[static_cast<size_t>(l)] != 0;
      const bool eligible = TraceEligibleInPass(*line, pass, shortest, onTrace[static_cast<size_t>(l)],
                                                best[static_cast<size_t>(l)], step, isDone, last[static_cast<size_t>(l)]);
      // Stored before the eligibility test, because the check may mark a trace done and refuse it
      // in the same call.
      done[static_cast<size_t>(l)] = isDone ? 1 : 0;
      if (!eligible) continue;
      const auto net = cb_->Nets()->LookUpID(line->NetID());
      if (!pfIncludeNet(net.get())) continue;
      const int32_t id = PlacementNetID(line->NetID());
      if (!((NetLacksAccess(id, side) && pass == 1) || pass > 1) || !NetMayTakeBead(side, id, pass)) continue;
      float& bestStep = best[static_cast<size_t>(l)];
      if (bestStep == 0 || bestStep > step) bestStep = step;
      int32_t& lastTried = last[static_cast<size_t>(l)];
      // The search reached the end last time, so it starts over. On a trace of 5 vertices, a bead
      // at vertex 3 makes the next pass go on from 4; finding nothing there stores 6, and the pass
      // after that begins at 0 again.
      if (lastTried >= line->VertexCount()) lastTried = 0;
      const int32_t lastBefore = lastTried;
      float px = 0, py = 0;
      int32_t stoppedAt = line->VertexCount() + 1;
      bool placedHere = false;
      // Starts at vertex 1 even when earlier segments were tried, since px and py must hold the
      // end of the previous element when the search resumes.
      for (int32_t v = 1; v <= line->VertexCount(); ++v) {
        const auto type = line->VertexType(v);
        const float vx = line->VertexLoc(qsb::qviAxes::qvXAxis, v), vy = line->VertexLoc(qsb::qviAxes::qvYAxis, v);
        // Start points and arcs take no bead; they just move the point from which the next
        // straight segment runs.
        if (type == qsb::qviPolyGonElementType::qvPGDStartAt || type == qsb::qviPolyGonElementType::qvPGDCIRCARCTO) {
          px = vx;
          py = vy;
          continue;
        }
        if (type != qsb::qviPolyGonElementType::qvPGDLINETO) continue;
        if (v > lastTried && PlaceBeadOnSegment(row, px, py, vx, vy, width, layer, id, step, side) == 1) {
          ++onTrace[static_cast<size_t>(l)];
          ++placed;
          IncrementNetCount(side, id);
          CountPlacedOn(RunRowCounted, placedRow, sideStart + placed);
          CountPlacedOn(RunRowCounted, kindRow, allStart + placed);
          stoppedAt = v;
          placedHere = true;
          break;
        }
        // A cancelled segment also returns 0. Leaving here keeps the trace from being marked done
        // for a search that was cut short.
        if (Cancel) return placed;
        px = vx;
        py = vy;
      }
      // Done when the whole trace was searched in vain or it has no bead at all. A trace with
      // beads whose search began partway stays open, so its earlier segments get another turn.
      if (!placedHere && (onTrace[static_cast<size_t>(l)] == 0 || lastBefore == 0)) done[static_cast<size_t>(l)] = 1;
      lastTried = std::max(lastTried, stoppedAt);
    }
  }
  return placed;
}

// Looks for the point with the most clearance on a straight segment and puts one bead there.
// Returns 1 when it was added and 0 when no point passed, the legend was hit, the bead was refused
// or the run was cancelled.
int32_t clsBeadEdit::PlaceBeadOnSegment(int32_t row, float x1, float y1, float x2, float y2, float width,
                                        qsb::Layer& layer, int32_t netID, float step, int32_t side) {
  qsb::Layer* legend = (side == 1 ? TopLegendLayer : BottomLegendLayer).get();
  const float length = std::hypot(x2 - x1, y2 - y1);
  const float angle = qsb::gfGetVectorAngle(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
  // Keeps the bead this far from both corners. On a segment shorter than twice the distance no
  // point qualifies.
  const float nearEnd = BeadCornerDistance(row), farEnd = length - nearEnd;
  const float beadLength = BeadLengthFor(row, width), beadWidth = BeadWidthFor(row, width);
  const float angleDegrees = angle * 57.29577951308232f;
  const float partSpacing = gfDFTSpacing(kPlacementPartSpacing);
  const auto bodySide = static_cast<qsb::qviSides>(side);
  float bestClearance = 0, bestX = 0, bestY = 0;
  std::vector<int32_t> near, clearanceList;
  std::array<MaskSeparation, 4> findings{};
  // From the middle out, alternately above and below it.
  const float middle = length / 2;
  for (int32_t k = 0;; ++k) {
    // On a segment 0.1 long with a step of 0.005, the points tried are 0.05, 0.055, 0.045, 0.06
    // and so on.
    const int32_t n = (k + 1) / 2;
    const float d = middle + (k % 2 == 1 ? 1.0f : -1.0f) * static_cast<float>(n) * step;
    if (d < nearEnd || d > farEnd) {
      // A point out of range does not end the search by itself; it stops once the offset exceeds
      // half the segment.
      if (static_cast<float>(n) * step > middle) break;
      continue;
    }
    float dx = 0, dy = 0;
    gsPolarToXY(d, angle, dx, dy);
    const float x = x1 + dx, y = y1 + dy;
    const int32_t found = layer.FindClosestPads(x, y, kPlacementPadSearch, near);
    // The first slot of near is dropped for the clearance test, while near itself goes whole to
    // the separation check.
    clearanceList.assign(near.begin() + (near.empty() ? 0 : 1), near.end());
    float clearance = 0;
    int32_t nearest = 0;
    // The order matters: the first test sets clearance, and a point no better than the best so far
    // skips the keep-out, part and separation searches after it.
    if (pfPadClearanceOK(x, y, layer, clearance, nearest, clearanceList, found) && clearance > bestClearance &&
        !gfGetKeepOutAtXY(cb_.get(), x, y, side, 2) &&
        !(cb_->Parts() && gfFindPartBodyWithin(*cb_->Parts(), x, y, bodySide, partSpacing)) &&
        pfCheckBeadSeparations(0, side, layer, found, near, x, y, angleDegrees, beadLength, beadWidth, beadLength,
                               8, netID, findings) == 0) {
      bestClearance = clearance;
      bestX = x;
      bestY = y;
    }
    // This much clearance is enough; searching on for more would only cost time.
    if (bestClearance > kPlacementEnoughClearance) break;
    platform::DoEvents();
    if (Cancel) return 0;
  }
  if (!(bestClearance > 0)) return 0;
  // The legend is tested once, for the chosen point. A hit gives up the segment, with no return to
  // the second-best point.
  if (pfBeadHitsLegend(legend, bestX, bestY, angle, beadLength, beadWidth, gfDFTSpacing(kDftMaskRegistration)))
    return 0;
  if (!AddBeadToTrace(layer, bestX, bestY, width, netID, x1, y1, x2, y2, false, false)) return 0;
  return 1;
}

}  // namespace qx
