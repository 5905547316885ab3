#include "app/probes/place_probes.h"

#include <cmath>
#include <iterator>

#include "app/fixture/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/shell/program_state.h"
#include "platform/core/error.h"
#include "app/shell/model_lookups.h"
#include "app/shell/probe_types.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "app/probes/probe_rules.h"
#include "boardlib/fixtures/fixture.h"

namespace qx {

std::shared_ptr<clsResults> colResults::Add(const std::string& key, const std::string& sKey) {
  const std::string& k = sKey.empty() ? key : sKey;
  if (auto r = items_.Item(k)) return r;
  auto r = std::make_shared<clsResults>();
  r->Key = key;
  items_.Add(r, k);
  return r;
}

void clsResults::Grow(std::vector<int32_t>& v, int32_t i) {
  if (i >= static_cast<int32_t>(v.size())) v.resize(static_cast<size_t>(i) + 1);
}

void clsResults::SizeResults(int32_t n) {
  if (n < 0) n = 0;
  brokeRule_.resize(static_cast<size_t>(n) + 1);
  placed_.resize(static_cast<size_t>(n) + 1);
}

void clsResults::SetBrokeRule(int32_t j, int32_t code) {
  if (j < 0) return;
  Grow(brokeRule_, j);
  brokeRule_[static_cast<size_t>(j)] = code;
}

void clsResults::SetPlaced(int32_t j, bool value) {
  if (j < 0) return;
  Grow(placed_, j);
  placed_[static_cast<size_t>(j)] = value ? 1 : 0;
  ++ProbesPlaced;
}

void clsResults::SetMoved(int32_t k, int32_t TPID, float fromX, float fromY) {
  if (k < 0) return;
  Grow(moved_, k);
  moved_[static_cast<size_t>(k)] = TPID;
  if (k >= static_cast<int32_t>(movedX_.size())) {
    movedX_.resize(static_cast<size_t>(k) + 1);
    movedY_.resize(static_cast<size_t>(k) + 1);
  }
  movedX_[static_cast<size_t>(k)] = fromX;
  movedY_[static_cast<size_t>(k)] = fromY;
}

void clsResults::SetResized(int32_t k, int32_t TPID) {
  if (k < 0) return;
  Grow(resized_, k);
  resized_[static_cast<size_t>(k)] = TPID;
}

void clsResults::InitCBResults() {
  moved_.clear();
  resized_.clear();
  movedX_.clear();
  movedY_.clear();
  mlvMovedCnt = 0;
  mlvProbesResized = 0;
}

int32_t clsPlaceProbes::PadOK(qsb::CircuitBoard* board, qsb::Fixture* set, int16_t family, float& x, float& y,
                              float width, float height, const std::string& padType, int32_t padShape,
                              int32_t padAccess, int32_t side, std::vector<int32_t>& collisions,
                              bool promptForOverride, float drillDiameter) {
  float spring = 0.0f;
  return PadOK(board, set, family, x, y, width, height, padType, padShape, padAccess, side, collisions,
               promptForOverride, drillDiameter, spring);
}

int32_t clsPlaceProbes::PadOK(qsb::CircuitBoard*, qsb::Fixture*, int16_t, float&, float&, float, float,
                              const std::string&, int32_t, int32_t, int32_t, std::vector<int32_t>& collisions, bool,
                              float, float& spring) {
  // The step's pad rules are not built yet: every pad passes.
  collisions.assign(1, 0);
  spring = 0.0f;
  return 0;
}

int32_t clsPlaceProbes::GetPadAccess(qsb::CircuitBoard*, int16_t, float, float, float, float, const std::string&,
                                     int32_t&, int32_t, int32_t, int32_t& brokeRule) {
  // The step's access rules are not built yet: every pad takes the step's access.
  brokeRule = 0;
  return PadAccessSet;
}

void clsPlaceProbes::SetNumberFrom(int32_t v) {
  mlvNumberFrom_ = v;
  if (v == 0) Program().flags.glLastProbeNumber = 0;
}

bool clsPlaceProbes::OKToNumberOnSide(int32_t Side) const {
  const int32_t stepSide = Group ? Group->Side : NumberSide;
  return !NumberSideOnly || Side == stepSide || stepSide == 0 || stepSide == 3 || stepSide == 4;
}

int32_t clsPlaceProbes::Number() {
  int32_t& last = Program().flags.glLastProbeNumber;
  const int32_t start = StartAt;
  auto advance = [&]() {
    switch (mlvNumberFrom_) {
      case 1:
        last = CurrentMyFixture().NextFreeNumber(start);
        break;
      case 2:
        if (last < start) last = start;
        last = CurrentMyFixture().NextFreeNumber(last);
        break;
      default:
        if (last < start) {
          last = start;
        } else {
          if (last == INT32_MAX) platform::Raise(platform::err::kOverflow, "Number");
          ++last;
        }
        break;
    }
  };
  if (NumberSelected && IncrementSelected == 1) {
    last = start;
  } else if (NumberSelected && IncrementSelected == 2) {
  } else if (NumberSortOrder != 0) {
    advance();
  } else if (mbvNetStart) {
    if (IncrementNetNumbers)
      advance();
    else
      last = start;
  } else if (IncSameNetProbes && (mlvNumberFrom_ == 1 || mlvNumberFrom_ == 2)) {
    advance();
  }
  mbvNetStart = false;
  return last;
}

void clsPlaceProbes::Initialize() {
  mlvProbesPlaced = 0;
  mlvProbesFailed = 0;
  netsPlaced_.clear();
}

void clsPlaceProbes::IncrBrokeRule(int32_t rule) {
  if (rule < 0 || rule >= static_cast<int32_t>(brokeRules_.size())) return;
  ++brokeRules_[static_cast<size_t>(rule)];
}

std::string gfGetPlaceRuleText(int32_t rule) {
  static const char* const kTexts[] = {"",
                                       "Probe is too close to part!",
                                       "Probe is too close to another probe!",
                                       "Pad shape is does not match!",
                                       "Pad size does not match!",
                                       "Pad is masked!",
                                       "Pad type does not match!",
                                       "Placing Probe in a keep out area!",
                                       "Probe is under a test jet plate!",
                                       "Probe side does not match selected side!",
                                       "Exceeds probe count for net!",
                                       "No Top Plate Available!",
                                       "OK To place if other probe resized!",
                                       "Drill Diameter too large!",
                                       "",
                                       "Pad is too close to guide pin!",
                                       "Pad access permission is denied!",
                                       "Pad relief size does not match!",
                                       "Tip too small for Via!",
                                       "Outside Probeable Area!",
                                       "Incorrect part type!",
                                       "Inside Cutout!",
                                       "Spring Force!",
                                       "Via Annulus Too Small!"};
  if (rule < 1 || rule >= static_cast<int32_t>(std::size(kTexts))) return {};
  return kTexts[rule];
}

platform::MsgBoxResult gfPromptPlaceRuleConflict(int32_t rule) {
  if (rule == 0) return platform::MsgBoxResult::Yes;
  return platform::MsgBox(gfGetPlaceRuleText(rule) + " Place anyway?", platform::MsgBoxStyle::YesNo,
                          "Place Probe Rule Conflict");
}

int32_t gfCheckTestPointCollision(const qsb::Fixture* set, int16_t family, float x, float y, int32_t side,
                                  std::vector<int32_t>& collisions, bool /*report*/) {
  collisions.clear();
  if (set) {
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      if (static_cast<int32_t>(set->TPSide(i)) != side) continue;
      const double need = (gfGetProbeTypeSize(family) + gfGetProbeTypeSize(set->TPFamily(i))) / 2.0;
      if (std::hypot(static_cast<double>(set->TPX(i)) - x, static_cast<double>(set->TPY(i)) - y) < need)
        collisions.push_back(i);
    }
  }
  if (collisions.empty()) {
    collisions.assign(1, 0);
    return 0;
  }
  return 2;
}

bool gfSpacingOKExcept(const qsb::Fixture* set, int32_t family, const std::vector<int32_t>& indices, float x, float y,
                       int32_t skipped) {
  if (!set) return true;
  for (int32_t i : indices) {
    if (i == skipped || i < 1 || i > set->TPCount()) continue;
    const double need =
        (gfGetProbeTypeSize(static_cast<int16_t>(family)) + gfGetProbeTypeSize(set->TPFamily(i))) / 2.0;
    if (std::hypot(static_cast<double>(set->TPX(i)) - x, static_cast<double>(set->TPY(i)) - y) < need) return false;
  }
  return true;
}

void clsPlaceProbes::TPIDChanged(const clsMyCircuitBoard& board, int32_t TPID) {
  changedTPIDs_.emplace_back(board.msvIDKey, TPID);
}

bool gfFindResizeForCollisions(const qsb::Fixture* set, int16_t family, const std::vector<int32_t>& collisions, float x,
                               float y, int32_t /*side*/, std::vector<int16_t>& newFamilies) {
  // The smallest step down (families 1 to 5 shrink) that clears the new probe, per colliding probe.
  newFamilies.assign(collisions.size(), 0);
  if (!set) return false;
  bool any = false;
  for (size_t e = 0; e < collisions.size(); ++e) {
    const int32_t i = collisions[e];
    if (i < 1 || i > set->TPCount()) continue;
    const double distance = std::hypot(static_cast<double>(set->TPX(i)) - x, static_cast<double>(set->TPY(i)) - y);
    int16_t found = 0;
    for (int16_t f = static_cast<int16_t>(set->TPFamily(i) + 1); f <= 5 && found == 0; ++f)
      if (distance >= (gfGetProbeTypeSize(family) + gfGetProbeTypeSize(f)) / 2.0) found = f;
    if (found == 0) return false;
    newFamilies[e] = found;
    any = true;
  }
  return any;
}

int32_t gfResizeTestPoints(clsMyCircuitBoard& board, const std::vector<int32_t>& positions,
                           const std::vector<int16_t>& newFamilies, int32_t side) {
  auto layer = gfGetSideLayer(board.CB.get(), side == 2 ? 2 : 1);
  int32_t count = 0;
  for (size_t e = 0; e < positions.size() && e < newFamilies.size(); ++e)
    if (positions[e] > 0 &&
        gfResizeTestPoint(board, board.movCBTestPoints.get(), layer.get(), positions[e], newFamilies[e], ""))
      ++count;
  return count;
}

bool gfResizeTestPoint(clsMyCircuitBoard& board, qsb::Fixture* set, qsb::Layer* layer, int32_t index,
                       int16_t family, const std::string& padText) {
  if (!set || family == 0 || index < 1 || index > set->TPCount() || set->TPFamily(index) == family) return false;
  std::string text = padText;
  if (text.empty() && layer) {
    const int32_t pad = layer->FindPad(set->TPX(index), set->TPY(index));
    if (pad >= 1) text = layer->PadType(pad);
  }
  bool manual = false;
  board.ResizeTestPoint(set, set->TPNetID(index), index, family, text, manual);
  return true;
}

void gsSetStepFromPad(clsPlaceProbes&, float, float, int32_t, const std::string&, int32_t) {
  // The step's pad rules are not built yet: a step takes every pad.
}

void gsResetTestPointSelection(qsb::Fixture* set) {
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    set->SetTPColor(i, gfGetProbeFamilyColor(set->TPFamily(i)));
    set->SetTPSelected(i, false);
  }
}

}  // namespace qx
