// The step list of a nets group: adding the three kinds of step, keys, removal.
#include "app/probes/step_list.h"

#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qx {

namespace {

// The sequence number of a step key: the part after the first ":" (the whole key without one).
int32_t StepSequenceNumber(const std::string& key) {
  // Only the first colon splits the key, so "A:12" gives 12.
  const size_t colon = key.find(':');
  const std::string part = colon == std::string::npos ? key : key.substr(colon + 1);
  int32_t n = 0;
  for (char c : part) {
    // Reading stops at the first character that is not a digit: "12x" gives 12 and "x" gives 0.
    if (c < '0' || c > '9') break;
    // Tests before multiplying, so n never overflows. With n = 214748364 a next digit 7 still
    // fits, while 8 returns INT32_MAX.
    if (n > (INT32_MAX - (c - '0')) / 10) return INT32_MAX;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

int32_t colPlaceProbes::MaxKey() const {
  int32_t largest = 0;
  for (int32_t i = 1; i <= items_.Count(); ++i) {
    const int32_t n = StepSequenceNumber(items_.KeyAt(i));
    if (n > largest) largest = n;
  }
  return largest;
}

std::string colPlaceProbes::pfNewStepKey(const clsGroups& group) const {
  // The sum is made in 64 bits because MaxKey can return INT32_MAX. Gaps are not filled: after
  // keys 1 and 3 comes 4.
  return group.Key + ":" + platform::FormatInt(static_cast<int64_t>(MaxKey()) + 1);
}

std::shared_ptr<clsPlaceProbes> colPlaceProbes::Add(const std::shared_ptr<clsGroups>& group,
                                                    const std::string& beforeKey) {
  // Both checks come before the step is made, so a failed call leaves the list as it was.
  if (!group) platform::Raise(platform::err::kObjectNotSet, "colPlaceProbes");
  int32_t before = 0;
  if (!beforeKey.empty()) {
    before = items_.IndexOf(beforeKey);
    if (before < 1) platform::Raise(platform::err::kSubscriptOutOfRange, "colPlaceProbes");
  }
  auto step = std::make_shared<clsPlaceProbes>();
  // The key is built before the step joins the list, so MaxKey sees only the earlier steps.
  step->Key = pfNewStepKey(*group);
  step->SetGroup(group);
  step->SaveParameters();
  items_.Add(step, step->Key, before);
  return step;
}

std::shared_ptr<clsPlaceProbes> colPlaceProbes::AddPlaceProbesStep(const std::shared_ptr<clsGroups>& group) {
  auto step = Add(group, {});
  step->StepType = 0;
  step->SetPlaceOnPads(true);
  step->SetPlaceOnVias(true);
  // Add has already taken a snapshot with the defaults; this one replaces it so that the type and
  // the pad and via settings are included.
  step->SaveParameters();
  return step;
}

std::shared_ptr<clsPlaceProbes> colPlaceProbes::AddPadAccessStep(const std::shared_ptr<clsGroups>& group) {
  auto step = Add(group, {});
  step->StepType = 2;
  step->SetPlaceOnPads(true);
  step->SetPlaceOnVias(true);
  step->SaveParameters();
  return step;
}

std::shared_ptr<clsPlaceProbes> colPlaceProbes::AddWiringStep(const std::shared_ptr<clsGroups>& group,
                                                              const std::string&) {
  auto step = Add(group, {});
  step->StepType = 1;
  // Saved again because the step type was set after the snapshot in Add.
  step->SaveParameters();
  return step;
}

void colPlaceProbes::Remove(int32_t position) {
  // The macro is marked only when a step was really removed; a position that matches nothing
  // changes nothing.
  if (items_.Remove(position)) gsSetMacroChanged();
}

void colPlaceProbes::Remove(const std::string& key) {
  if (items_.Remove(key)) gsSetMacroChanged();
}

}  // namespace qx
