/*
 * Keeps the records of a probe placement run: keyed results, broken-rule counts and texts, and the
 * number given to the next probe. Result arrays grow as entries are set, so they need not be sized
 * beforehand. The last probe number and the rule states are program-wide, so they carry over from
 * one step to the next until they are changed or cleared. gsClearPlaceRuleStatus belongs before
 * the check of a pad, so that the states read afterwards are that pad's alone.
 */
#include "app/probes/place_probes.h"

#include "app/base/main_window_services.h"

#include <cmath>
#include <iterator>

#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_types.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_rules.h"
#include "app/base/model_lookups.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"

namespace qx {

// An entry already stored under the lookup key is returned unchanged. The lookup key is sKey when
// given, but the new entry's Key field still holds key.
std::shared_ptr<clsResults> colResults::Add(const std::string& key, const std::string& sKey) {
  const std::string& k = sKey.empty() ? key : sKey;
  if (auto r = items_.Item(k)) return r;
  auto r = std::make_shared<clsResults>();
  r->Key = key;
  items_.Add(r, k);
  return r;
}

// Makes index i valid with a size of i + 1 and zeros in the new slots; it never shrinks the array.
void clsResults::Grow(std::vector<int32_t>& v, int32_t i) {
  if (i >= static_cast<int32_t>(v.size())) v.resize(static_cast<size_t>(i) + 1);
}

// One slot more than n, so indexes 0 to n are valid: n = 3 gives four slots. Values already set
// within that range are kept.
void clsResults::SizeResults(int32_t n) {
  if (n < 0) n = 0;
  brokeRule_.resize(static_cast<size_t>(n) + 1);
  placed_.resize(static_cast<size_t>(n) + 1);
  Sized = true;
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
  // The coordinates are sized on their own because InitCBResults shortens moved_ but not these two
  // arrays.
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
  moved_.assign(1, 0);
  resized_.assign(1, 0);
  mlvMovedCnt = 0;
  mlvProbesResized = 0;
}

bool clsPlaceProbes::OKToNumberOnSide(int32_t Side) const {
  auto group = Group();
  const int32_t stepSide = group && group->ProbeSeries() ? group->Side() : numberSide_;
  // A step side of 0, 3 or 4 accepts probes of any side. With side-only numbering and step side 1,
  // side 2 is refused.
  return !numberSideOnly_ || Side == stepSide || stepSide == 0 || stepSide == 3 || stepSide == 4;
}

int32_t clsPlaceProbes::Number() {
  // A reference to the program-wide number, so each assignment below also sets where the next call
  // continues.
  int32_t& last = Program().flags.glLastProbeNumber;
  const int32_t start = startAt_;
  auto advance = [&]() {
    switch (numberFrom_) {
      // Searches from the start number each time, so numbers freed earlier can be used again; case
      // 2 continues from the last number instead.
      case 1: last = CurrentMyFixture().NextFreeNumber(start); break;
      case 2:
        if (last < start) last = start;
        last = CurrentMyFixture().NextFreeNumber(last);
        break;
      default:
        if (last < start) {
          last = start;
        } else {
          // Tested before the increment, since overflowing a signed integer is undefined. With
          // start 100 and last 57 this mode gives 100, then 101.
          if (last == INT32_MAX) platform::Raise(platform::err::kOverflow, "Number");
          ++last;
        }
        break;
    }
  };
  if (numberSelected_ && incrementSelected_ == 1) {
    // The order of these branches is the priority: a selected number overrides sorting, and
    // sorting overrides the net rules. Where no branch applies, the last number is given again.
    last = start;
  } else if (numberSelected_ && incrementSelected_ == 2) {
  } else if (numberSortOrder_ != 0) {
    advance();
  } else if (mbvNetStart) {
    if (incrementNetNumbers_)
      advance();
    else
      last = start;
  } else if (incSameNetProbes_) {
    advance();
  }
  // The net start counts for one number only, whichever branch was taken.
  mbvNetStart = false;
  return last;
}

void clsPlaceProbes::Initialize() {
  // ResetUndo clears the counters, the broken-rule counts, the nets placed and the pads set too.
  ResetUndo();
}

void clsPlaceProbes::IncrBrokeRule(int32_t rule) {
  if (rule < 0 || rule >= static_cast<int32_t>(brokeRules_.size())) return;
  ++brokeRules_[static_cast<size_t>(rule)];
}

void gsAddBrokenRuleText(const std::string& text) { ProbeLib().brokenRules.push_back(text); }

std::vector<std::string>& BrokenRuleTexts() { return ProbeLib().brokenRules; }

void gsClearPlaceRuleStatus() {
  ProbeLibraryState& lib = ProbeLib();
  lib.brokenRules.clear();
  PlaceRuleStatus cleared;
  // 1 is the neutral state, as 0 would read as a failure. The rest of the status, with its
  // collision texts, goes back to its defaults.
  cleared.CollisionStatus = cleared.KeepoutStatus = cleared.ProbeAreaStatus = cleared.GuidePinStatus = 1;
  lib.ruleStatus = cleared;
}

void gsResetTestPointSelection(qsb::Fixture* set) {
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    set->SetTPColor(i, gfGetProbeFamilyColor(set->TPFamily(i)));
    set->SetTPSelected(i, false);
  }
}

bool gfNetOnGroupParts(const clsGroups* group, qsb::CircuitBoard* board, qsb::Net* net) {
  if (!group || !board || !net) return false;
  const auto parts = board->Parts();
  if (!parts) return false;
  std::vector<int32_t> ids{net->ID()};
  // Both conditions must hold for the same part: it passes the group's filter and it is on the
  // net. The first such part settles the answer.
  for (const auto& part : *parts)
    if (part && gfPartMatchesFilter(*part, group->PlaceOnPartTypes(), group->PartsLike()) &&
        part->OnNets(ids, 1))
      return true;
  return false;
}

}  // namespace qx
