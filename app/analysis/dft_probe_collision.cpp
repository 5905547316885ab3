// The probe collision check of the design-for-test analysis: every test point of the board's
// main set against the probe spacing, the probe-to-part separation and the access pad rules,
// with the findings in three lists and a text in each offending test point's tag.
#include <cmath>

#include "app/analysis/dft_analysis.h"
#include "app/analysis/dft_links.h"
#include "app/base/eng_values.h"
#include "app/base/units.h"
#include "app/probes/placement_checks.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "platform/core/conversions.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/progress_bar.h"

namespace qx {

namespace {

constexpr int32_t kCollisionEventInterval = 64;

// A distance in display units for a tag, three decimals, with the locale's decimal separator.
std::string CollisionTagNumber(float inches) {
  return gfConvDecimalToLocale(platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3)));
}

void AppendCollisionTag(std::string& tag, const std::string& text) { tag = tag.empty() ? text : tag + ", " + text; }

void AddCollisionFinding(std::vector<int32_t>& list, int32_t& count, int32_t index) {
  if (count == 0)
    list.assign(1, index);
  else
    list.push_back(index);
  ++count;
}

// The nearest test point of the results other than `self` (the first of equal distances) and its
// distance; the results lose `self`.
void GetClosestProbe(const qsb::Fixture& set, std::vector<int32_t>& results, int32_t self, int32_t& closest,
                     float& distance) {
  std::vector<int32_t> others;
  others.reserve(results.size());
  for (int32_t j : results)
    if (j != self) others.push_back(j);
  closest = 0;
  distance = 1000000.0f;
  const float x = set.TPX(self), y = set.TPY(self);
  for (int32_t j : others) {
    const float dy = set.TPY(j) - y, dx = set.TPX(j) - x;
    const float d = std::sqrt(dy * dy + dx * dx);
    if (d < distance) {
      distance = d;
      closest = j;
    }
  }
  results = std::move(others);
}

}  // namespace

void clsDFTAnalysis::RunProbesCollision(bool /*Analyze*/, platform::ProgressBar* ProgressBar1) {
  ProbeSepList.assign(1, 0);
  PartSepList.assign(1, 0);
  PadRuleList.assign(1, 0);
  ProbeSepCount = PartSepCount = PadRuleCount = 0;
  if (!CB_ || !MainFixture_) return;
  qsb::Fixture& set = *MainFixture_;
  if (ProgressBar1) ProgressBar1->SetValue(0);
  const int32_t n = set.TPCount();
  MainFixtureTPCount_ = n;
  if (ProgressBar1 && n > 0) ProgressBar1->SetMax(n);
  clsDFTPads* rules = gDFTPads();
  std::vector<int32_t> results;
  for (int32_t i = 1; i <= n; ++i) {
    std::string tag;
    const auto side = static_cast<int32_t>(set.TPSide(i));
    const int16_t family = set.TPFamily(i);
    const float x = set.TPX(i), y = set.TPY(i);
    qsb::Layer* layer = side == 1 ? TopLayer_.get() : BottomLayer_.get();

    const int32_t r = gfCheckTestPointCollision(&set, family, x, y, side, results, false);
    if (r != 0 && !results.empty() && (results.size() > 1 || results[0] != i)) {
      int32_t j = 0;
      float d = 0;
      GetClosestProbe(set, results, i, j, d);
      AddCollisionFinding(ProbeSepList, ProbeSepCount, i);
      tag = "Spacing: " + platform::FormatInt(set.TPNumber(j)) + " at (" + CollisionTagNumber(set.TPX(j)) + "," +
            CollisionTagNumber(set.TPY(j)) + ") = " + CollisionTagNumber(d);
    }

    int32_t pad = 0;
    std::string padType;
    if (layer) {
      pad = layer->FindPad(x, y);
      if (pad >= 1) padType = layer->PadType(pad);
    }

    float distance = 0;
    std::shared_ptr<qsb::Part> part;
    std::string ruleText;
    if (gfDftCheckPartSeparation(CB_.get(), x, y, side, family, distance, padType, part, ruleText)) {
      AddCollisionFinding(PartSepList, PartSepCount, i);
      AppendCollisionTag(tag, ruleText);
    }

    if (pad >= 1 && rules && layer) {
      bool undersized = false, masked = false, maskedPreferred = false, singlePin = false;
      int32_t status = 0, partID = 0;
      if (!rules->PadIsProbeable(*layer, pad, undersized, masked, maskedPreferred, status, false, false, partID,
                                 singlePin)) {
        AddCollisionFinding(PadRuleList, PadRuleCount, i);
        const std::string s = clsDFTPads::PadStatusDesc(status);
        if (tag.empty())
          tag = "Broke Pad Rule: " + s;
        else
          AppendCollisionTag(tag, s);
      }
    }
    set.SetTPTag(i, tag);
    if (ProgressBar1) ProgressBar1->SetValue(i);
    // The window repaints (the bar moves) while the run goes on; the run has no cancel and
    // always goes through the whole set.
    if (i % kCollisionEventInterval == 0) platform::DoEvents();
  }
}

void clsDFTAnalysis::GetProbePointers(int32_t WhichPointers, std::vector<int32_t>& Pointers) const {
  if (WhichPointers == 0) Pointers = ProbeSepList;
}

}  // namespace qx
