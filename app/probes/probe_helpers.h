#pragma once
// Small helpers of the probe library that other subsystems call.
#include <cstdint>
#include <string>

namespace qx {

// The drill diameter in mils written in a pad text after "Via (" or, without "Via", after
// "Drill (": the leading number up to the ")"; 0 without one.
float gfGetDrillSizeFromDesc(const std::string& padText);

}  // namespace qx
