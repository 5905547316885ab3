/*
 * Sums and compares the spring forces of a fixture's test points and sorts those points by the pad
 * beneath them. Test points are numbered from 1 to TPCount. The two pad-type functions fetch the
 * top and bottom layers once, then for each test point apply the side filter before looking for a
 * pad. They catch exceptions per test point, so one that fails does not end the walk.
 */
#include "app/probes/spring_force.h"

#include "app/probes/probe_library_state.h"
#include "app/probes/probe_tips.h"
#include "app/base/model_lookups.h"
#include "app/base/plate_objects.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer.h"

namespace qx {

namespace {

bool SidePasses(const qsb::Fixture& set, int32_t index, int32_t side) {
  return side == 3 || side == 4 || static_cast<int32_t>(set.TPSide(index)) == side;
}

// The pad type under a test point on the outer layer of its side; false when there is no pad.
bool PadTypeUnder(const qsb::Fixture& set, int32_t index, qsb::Layer* top, qsb::Layer* bottom,
                  int32_t& padType) {
  // A side other than 1 is looked up on the bottom layer. On a false return padType keeps the
  // caller's value, which the counting function relies on for its default of 0.
  qsb::Layer* layer = static_cast<int32_t>(set.TPSide(index)) == 1 ? top : bottom;
  if (!layer) return false;
  const int32_t pad = layer->FindPad(set.TPX(index), set.TPY(index));
  if (pad <= 0) return false;
  padType = static_cast<int32_t>(layer->QVPadType(pad));
  return true;
}

}  // namespace

float gfGetTotalSpringForce(const qsb::Fixture* set, int32_t side) {
  if (!set) return 0.0f;
  float total = 0.0f;
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    if (static_cast<int32_t>(set->TPSide(i)) == side) total += set->TPSpring(i);
  return total;
}

// The strict comparison keeps the first of several equal maxima. When no force is above 0, the
// index is not written, so the caller should set it beforehand.
float gfGetMaxSpringForceDensity(const qsb::Fixture* set, int32_t side, int32_t& index) {
  float maximum = 0.0f;
  if (!set) return maximum;
  const auto wanted = static_cast<qsb::qviSides>(side);
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    const float force = set->SpringForceInArea(set->TPX(i), set->TPY(i), kDensityRadius, wanted);
    if (force > maximum) {
      maximum = force;
      index = i;
    }
  }
  return maximum;
}

float gfGetBeadYieldForce(float width, float length, float yieldStrength) {
  if (width == 0.0f || length == 0.0f) return 0.0f;
  const float widthMils = width * 1000.0f;
  const float lengthMils = length * 1000.0f;
  const float a = widthMils * 0.5f;
  const float b = (lengthMils / widthMils) * a;
  const float factor = (yieldStrength / 5000.0f) * (2.0f / 25.0f);
  return a * (b * qsb::kPiS) * factor;
}

void gsCountProbePadTypesAndSprings(const qsb::Fixture* set, int32_t side, std::vector<int32_t>& counts,
                                    int32_t& standardCount, int32_t& lowCount) {
  counts.assign(11, 0);
  if (!set) return;
  std::shared_ptr<qsb::Layer> top, bottom;
  // If a layer lookup throws, the pointers not yet set stay null; PadTypeUnder then finds no pad
  // and the test points are still counted by their springs.
  try {
    top = gfGetSideLayer(set->CircuitBoard(), 1);
    bottom = gfGetSideLayer(set->CircuitBoard(), 2);
  } catch (...) {
  }
  const std::vector<ProbePointDef>& tips = ProbeLib().tables.ProbePointDefs;
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    try {
      if (!SidePasses(*set, i, side)) continue;
      int32_t padType = 0;  // each test point looks for its own pad
      // The range check keeps the index within the 11 counters. A pad type outside 0 to 10 is left
      // out of counts but still goes through the tip lookup below.
      if (PadTypeUnder(*set, i, top.get(), bottom.get(), padType) && padType >= 0 && padType <= 10)
        ++counts[static_cast<size_t>(padType)];
      const int16_t family = set->TPFamily(i);
      std::string tip;
      int32_t tipType = 0;
      float drill = 0.0f;
      gsGetProbePadAssignment(family, padType, tip, tipType, drill);
      float low = 0.0f;
      const float standard = gfGetTipSpringForce(family, tip, tips, low);
      // Low needs a tip whose low force is really below its standard one. With low 4 and standard
      // 8, a spring of 4 is low and one of 5 standard; with both at 8, a spring of 8 counts as
      // standard.
      if (set->TPSpring(i) <= low && low < standard) {
        ++lowCount;
      } else {
        ++standardCount;
      }
    } catch (...) {
    }
  }
}

int32_t gfListTestPointsByPadType(const qsb::Fixture* set, int32_t padType, int32_t side,
                                  std::vector<int32_t>& list) {
  if (!set) return 0;
  std::shared_ptr<qsb::Layer> top, bottom;
  try {
    top = gfGetSideLayer(set->CircuitBoard(), 1);
    bottom = gfGetSideLayer(set->CircuitBoard(), 2);
  } catch (...) {
  }
  list.clear();
  list.reserve(static_cast<size_t>(set->TPCount()) + 1);
  for (int32_t i = 1; i <= set->TPCount(); ++i) {
    try {
      if (!SidePasses(*set, i, side)) continue;
      int32_t under = 0;
      if (!PadTypeUnder(*set, i, top.get(), bottom.get(), under)) continue;
      if (padType == 0 || under == padType) list.push_back(i);
    } catch (...) {
    }
  }
  // The count is taken before the filler 0 goes in, so an empty result returns 0 although the list
  // has one element.
  const auto count = static_cast<int32_t>(list.size());
  if (list.empty()) list.assign(1, 0);
  return count;
}

bool gfIsPointInPlateCutout(float x, float y, const qsb::Plate* plate) {
  if (!plate) return false;
  try {
    std::shared_ptr<qsb::GCClosedShape> shape;
    // The cast is needed because the lookup takes a non-const plate. Only whether a cutout was
    // found matters; the shape is dropped, and an exception counts as no cutout.
    return gfFindCutoutAtXY(x, y, const_cast<qsb::Plate*>(plate), &shape) != nullptr;
  } catch (...) {
    return false;
  }
}

}  // namespace qx
