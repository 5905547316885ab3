#pragma once
// Small helpers of the probe library that other subsystems call: adding a probe at a point,
// deleting the selected probes of a set (probe_bulk_edits.h), the drill size of a pad text and
// the name of a probe family.
#include <cstdint>
#include <string>

namespace qx {

// The drill diameter in mils written in a pad text after "Via (" or, without "Via", after
// "Drill (": the leading number up to the ")"; 0 without one.
float gfGetDrillSizeFromDesc(const std::string& padText);

// Adds a probe of the current placement step at (x, y) on the side (2 bottom, any other top) of
// the board the main window shows: on the pad there with its data, or without a pad when the
// board has no layer of that side (nothing then when click snapping is on and the click snapped
// to nothing). Without a current step says "No Probe Step Selected!". Non-zero when one was added.
int16_t gfAddProbeAtLocation(int16_t side, float x, float y, int16_t snapped);

// The family's name in the probe family table; empty above the table.
std::string gfGetProbeFamilyName(int16_t family);

}  // namespace qx
