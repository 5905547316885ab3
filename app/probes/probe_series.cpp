// Probe series: switches and their snapshot, description, copy.
#include "app/probes/probe_series.h"

#include "app/probes/place_probes.h"
#include "app/base/code_names.h"
#include "app/base/probe_types.h"
#include "platform/core/error.h"

#include <string>

namespace qx {

// The collection is made on the first call, so merely reading the groups leaves an empty one
// behind. Copy and Clear test the pointer instead and create nothing on this series.
colGroups& clsProbeSeries::Groups() {
  if (!mvarcolGroups) mvarcolGroups = std::make_unique<colGroups>();
  return *mvarcolGroups;
}

// A new series (type 1, side 2, tear-up on) reads "Probe Series: ", the name of type 1, then ",
// Bottom (M)". A side other than 0, 1, 2 or 4 leaves nothing after the comma.
std::string clsProbeSeries::Description() const {
  std::string d = drilledAlternate_ ? "Alternate: " : "Probe Series: ";
  if (!gfIsProbeType(probeSize_))
    platform::Raise(platform::err::kSubscriptOutOfRange, "ProbeSize",
                    "probe type " + std::to_string(probeSize_) + " is not in the probe type table");
  d += gfGetProbeTypeName(probeSize_);
  d += ", ";
  switch (side_) {
    case 0: d += "No Side"; break;
    case 1: d += "Top"; break;
    case 2: d += "Bottom"; break;
    case 4: d += "Any Side"; break;
    default: break;
  }
  if (tearUpAndMove_) d += " (M)";
  if (okToResize_) d += " (R)";
  return d;
}

// Groups are appended to those the target already has; none are replaced.
void clsProbeSeries::Copy(clsProbeSeries& target) {
  target.SetOKToResize(okToResize_);
  target.SetTearUpAndMove(tearUpAndMove_);
  target.SetSide(side_);
  target.SetProbeSize(probeSize_);
  if (mvarcolGroups) {
    for (const auto& group : *mvarcolGroups) {
      auto copy = target.Groups().Add();
      copy->SetProbeSeries(&target);
      group->Copy(*copy);
    }
  }
  // The setters above each raise this flag, so it has to be lowered last.
  target.ParametersChanged = false;
}

void clsProbeSeries::SaveParameters() {
  // The values follow the field order of Saved and must be kept in step with it.
  saved_ = {drilledAlternate_, side_, probeSize_, okToResize_, tearUpAndMove_, lockProbes_};
  ParametersChanged = false;
}

void clsProbeSeries::RestoreParameters() {
  drilledAlternate_ = saved_.drilledAlternate;
  side_ = saved_.side;
  probeSize_ = saved_.probeSize;
  okToResize_ = saved_.okToResize;
  tearUpAndMove_ = saved_.tearUpAndMove;
  lockProbes_ = saved_.lockProbes;
  ParametersChanged = false;
}

void clsProbeSeries::Clear() {
  if (mvarcolGroups)
    for (const auto& group : *mvarcolGroups) group->Clear();
  mvarcolGroups.reset();
}

}  // namespace qx
