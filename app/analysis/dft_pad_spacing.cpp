// The pad spacing of the design-for-test analysis: test pads of different nets standing too close
// to each other on each outer layer, the spacing limits, and the spacing lists filtered by pad
// type for the spacing list.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "app/analysis/dft_analysis.h"
#include "app/model/bead.h"
#include "app/analysis/dft_links.h"
#include "app/analysis/dft_spacing_table.h"
#include "boardlib/layers/layer.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/progress_bar.h"

namespace qx {

namespace {

// The first value is taken off the larger spacing limit before the neighbour search, so a pair
// standing exactly at the limit is not looked for. The second is the largest x and y offset at
// which two pads still count as stacked on each other.
constexpr float kSpacingSearchMargin = 0.0001f, kStackedPadOffset = 0.0005f;
constexpr int64_t kSpacingProgressCap = 32760;
// The window's waiting events (repaints, the progress bar) run after this many pads.
constexpr int32_t kSpacingEventInterval = 64;

bool IsBeadPadType(qsb::qviPadType type) {
  return type == qsb::qviPadType::qvPTBead || type == qsb::qviPadType::qvPTBeadVia;
}

// The two pad numbers are put in ascending order first, so (7, 3) and (3, 7) give the same key: 3
// in the high half, 7 in the low half. The casts through uint32_t stop a negative number from
// spreading its sign bits into the other half.
uint64_t SpacingPairKey(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// Copies the findings of that pad type (0 every one) from 1 on; how many.
int32_t CopySpacingFindings(const std::vector<PadSepRecord>& from, qsb::Layer* layer, int32_t padType,
                            std::vector<PadSepRecord>& to) {
  int32_t count = 0;
  // Index 0 of a findings list is a blank record, so the copy starts at 1 and the target must
  // already have its own blank in front.
  for (size_t i = 1; i < from.size(); ++i) {
    // With a pad type asked for, the type of the record's first pad decides, and a missing layer
    // lets nothing through. Type 0 needs no layer.
    if (padType != 0 && (!layer || static_cast<int32_t>(layer->QVPadType(from[i].Pad)) != padType)) continue;
    to.push_back(from[i]);
    ++count;
  }
  return count;
}

}  // namespace

// The limits are read from and written to the spacing rule table through free functions, with no
// copy in this object. A new value takes effect at the next run; setting it does not clear
// PadSepRun.
float clsDFTAnalysis::MinPadSep() const { return gfDFTSpacingRule(kDftMinPadSep); }
void clsDFTAnalysis::SetMinPadSep(float value) { gsSetDFTSpacingRule(kDftMinPadSep, value); }
float clsDFTAnalysis::MinPartSep() const { return gfDFTSpacingRule(kDftMinPartSep); }
void clsDFTAnalysis::SetMinPartSep(float value) { gsSetDFTSpacingRule(kDftMinPartSep, value); }
// This pair works on the bead to part rule. The pad walk below reads a different entry,
// kDftMinBeadSep, for two beads.
float clsDFTAnalysis::MinBeadSep() const { return gfDFTSpacingRule(kDftMinBeadPartSep); }
void clsDFTAnalysis::SetMinBeadSep(float value) { gsSetDFTSpacingRule(kDftMinBeadPartSep, value); }

void clsDFTAnalysis::RunSpacingAnalysis(clsBeadEdit* BeadEdit, platform::ProgressBar* ProgressBar1) {
  // A finished run is not repeated: a caller that wants fresh findings must set PadSepRun to false
  // first, as DftPanel::psRunPadSpacingAnalysis does.
  if (!CB_ || PadSepRun) return;
  const TestPadCategory& top = TopTestPads.at(0);
  const TestPadCategory& bottom = BottomTestPads.at(0);
  const int64_t pads = int64_t{top.Count} + bottom.Count;
  // The bar's range stops at 32760; past it the value stays at the end while the walk goes on.
  if (ProgressBar1 && pads > 0)
    ProgressBar1->SetMax(static_cast<int32_t>(std::min<int64_t>(pads, kSpacingProgressCap)));
  // Passed by reference through both walks, so the bottom side's progress continues where the top
  // side's ended.
  int32_t base = 0;
  psFindPadSpacing(TopLayer_.get(), top.PadIndexes, top.Count, TopPadPadSeparations, ProgressBar1, base);
  psFindPadSpacing(BottomLayer_.get(), bottom.PadIndexes, bottom.Count, BottomPadPadSeparations, ProgressBar1, base);
  if (BeadEdit && gDftBeadCalls().RunBeadSeparationAnalysis) {
    gDftBeadCalls().RunBeadSeparationAnalysis(*BeadEdit, 1);
    gDftBeadCalls().RunBeadSeparationAnalysis(*BeadEdit, 2);
  }
  // Set last, so a run broken off by an exception still counts as not done.
  PadSepRun = true;
}

void clsDFTAnalysis::psFindPadSpacing(qsb::Layer* Layer, const std::vector<int32_t>& PadList, int32_t PadCount,
                                      std::vector<PadSepRecord>& Findings, platform::ProgressBar* ProgressBar1,
                                      int32_t& ProgressBase) {
  // Old findings are dropped and the blank record at index 0 is put back, even when there is no
  // layer. Readers rely on findings starting at 1.
  Findings.assign(1, PadSepRecord{});
  if (!Layer) return;
  const float padSep = gfDFTSpacingRule(kDftMinPadSep), beadSep = gfDFTSpacingRule(kDftMinBeadSep);
  // One search at the larger limit serves both rules, and beadRule then tells whether bead pairs
  // need the tighter test. With pads at 0.05 and beads at 0.03, a pair 0.04 apart is recorded
  // unless both pads are beads.
  const float limit = std::max(padSep, beadSep);
  const bool beadRule = padSep > beadSep;
  clsDFTPads* rules = gDFTPads();
  // Every pair is recorded once, by the walk of whichever of its pads comes first.
  std::unordered_set<uint64_t> recorded;
  std::vector<int32_t> near;
  // The pad list counts from 1, so its last usable index is size - 1; the stated count is cut to
  // that.
  const int32_t last = std::min<int32_t>(PadCount, static_cast<int32_t>(PadList.size()) - 1);
  for (int32_t i = 1; i <= last; ++i) {
    const int32_t p = PadList[static_cast<size_t>(i)];
    const float px = Layer->PadX(p), py = Layer->PadY(p);
    const int32_t found = Layer->FindClosestPads(px, py, limit - kSpacingSearchMargin, near);
    // The search is centred on the pad itself, which is normally among the hits, so a single hit
    // means no neighbour.
    if (found > 1) {
      const int32_t pNet = Layer->PadNetID(p);
      const bool pBead = IsBeadPadType(Layer->QVPadType(p));
      for (int32_t k = 1; k <= found && static_cast<size_t>(k) < near.size(); ++k) {
        const int32_t q = near[static_cast<size_t>(k)];
        if (q == p || Layer->PadNetID(q) == pNet) continue;
        const float dx = std::fabs(px - Layer->PadX(q)), dy = std::fabs(py - Layer->PadY(q));
        if (dx <= kStackedPadOffset && dy <= kStackedPadOffset) continue;
        if (rules) {
          bool undersized = false, masked = false, maskedPreferred = false, singlePin = false;
          int32_t status = 0, partID = 0;
          // Just the yes or no answer is used; the flags and numbers filled in by the call are
          // thrown away. Without pad rules the neighbour is kept untested.
          if (!rules->PadIsProbeable(*Layer, q, undersized, masked, maskedPreferred, status, false, false, partID,
                                     singlePin))
            continue;
        }
        const float d = std::sqrt(dx * dx + dy * dy);
        if (beadRule && pBead && IsBeadPadType(Layer->QVPadType(q)) && d > beadSep) continue;
        // The pair is marked after the tests above, so one refused here because its neighbour is
        // not probeable can still be recorded when the walk reaches that neighbour, if it is
        // listed.
        if (!recorded.insert(SpacingPairKey(p, q)).second) continue;
        Findings.push_back({p, q, d});
      }
    }
    if (ProgressBar1 && ProgressBar1->Max() >= i + ProgressBase) ProgressBar1->SetValue(i + ProgressBase);
    // The window repaints (the bar moves) while the walk goes on; the run has no cancel and
    // always goes through every listed pad.
    if (i % kSpacingEventInterval == 0) platform::DoEvents();
  }
  // The next side's pads follow this list's upper bound.
  ProgressBase = static_cast<int32_t>(PadList.size());
}

// ListSide 1 takes the top findings, 2 the bottom ones, 3 and 4 both; other values give nothing.
// Both output lists are reset to their blank first record before the board is tested, and the
// returned count leaves the blanks out.
int32_t clsDFTAnalysis::pfFilterPadPartSeps(int32_t ListSide, int32_t PadType, std::vector<PadSepRecord>& TopList,
                                            std::vector<PadSepRecord>& BottomList) const {
  TopList.assign(1, PadSepRecord{});
  BottomList.assign(1, PadSepRecord{});
  if (!CB_) return 0;
  int32_t count = 0;
  if (ListSide == 1 || ListSide == 3 || ListSide == 4)
    count += CopySpacingFindings(TopPadSeparations, TopLayer_.get(), PadType, TopList);
  if (ListSide == 2 || ListSide == 3 || ListSide == 4)
    count += CopySpacingFindings(BottomPadSeparations, BottomLayer_.get(), PadType, BottomList);
  return count;
}

// Works like pfFilterPadPartSeps, but on the pad to pad findings that psFindPadSpacing fills.
int32_t clsDFTAnalysis::pfFilterPadSeps(int32_t ListSide, int32_t PadType, std::vector<PadSepRecord>& TopList,
                                        std::vector<PadSepRecord>& BottomList) const {
  TopList.assign(1, PadSepRecord{});
  BottomList.assign(1, PadSepRecord{});
  if (!CB_) return 0;
  int32_t count = 0;
  if (ListSide == 1 || ListSide == 3 || ListSide == 4)
    count += CopySpacingFindings(TopPadPadSeparations, TopLayer_.get(), PadType, TopList);
  if (ListSide == 2 || ListSide == 3 || ListSide == 4)
    count += CopySpacingFindings(BottomPadPadSeparations, BottomLayer_.get(), PadType, BottomList);
  return count;
}

int32_t clsDFTAnalysis::pfGetBeadMaskSeps(int32_t ListSide, int32_t Rule, clsBeadEdit* BeadEdit,
                                          std::vector<PadSepRecord>& TopList, std::vector<PadSepRecord>& BottomList) {
  TopList.assign(1, PadSepRecord{});
  BottomList.assign(1, PadSepRecord{});
  const DftBeadCalls& calls = gDftBeadCalls();
  if (!BeadEdit || !calls.MaskSeparationCount || !calls.GetMaskSeparationValues) return 0;
  int32_t total = 0;
  for (int32_t side : {1, 2}) {
    if (side == 1 ? !(ListSide == 1 || ListSide == 3 || ListSide == 4) : !(ListSide == 2 || ListSide == 3 || ListSide == 4))
      continue;
    // A negative count is raised to 0, since it would turn into a huge size in the reserve below.
    const int32_t n = std::max(calls.MaskSeparationCount(*BeadEdit, side, Rule), 0);
    auto& list = side == 1 ? TopList : BottomList;
    list.reserve(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) {
      PadSepRecord r;
      // Rule comes before side here, while the count call above takes side before rule.
      calls.GetMaskSeparationValues(*BeadEdit, Rule, side, i, r.Pad, r.Other, r.Distance);
      list.push_back(r);
    }
    total += n;
  }
  return total;
}

// For sides 3 and 4 the rows hold the bottom beads first, then the top ones. RowIndex counts from
// 0 and is rebased for the top: with 5 bottom beads, row 4 stays 4 on side 2, and row 7 becomes
// row 2 on side 1. Without a bead object the row is taken as a top one.
int32_t clsDFTAnalysis::pfBeadListSide(int32_t& RowIndex, const clsBead* Bead) const {
  if (AnalysisSide_ == 1) return 1;
  if (AnalysisSide_ != 3 && AnalysisSide_ != 4) return 2;
  const int32_t bottomBeads = Bead ? Bead->BeadCount(2) : 0;
  if (RowIndex < bottomBeads) return 2;
  RowIndex -= bottomBeads;
  return 1;
}

int32_t clsDFTAnalysis::pfBeadMaskRule(const std::string& Key, std::string& Description) {
  static const char* const kRules[][2] = {{"BMS1", "Soldermask Edge To Metal Feature"},
                                           {"BMS2", "Soldermask Edge To Trace Intersection"},
                                           {"BMS3", "Solder Paste Edge To Metal Feature"},
                                           {"BMS4", "Solder Paste Edge To Component Body"}};
  for (int32_t i = 0; i < 4; ++i)
    if (platform::EqualsNoCase(Key, kRules[i][0])) {
      Description = kRules[i][1];
      return i;
    }
  // An unknown key gives the same index as BMS1 but leaves Description untouched, so the text is
  // what tells them apart.
  return 0;
}

}  // namespace qx
