#pragma once
// The GenRad generic fixture report of one fixture side: the drill section's probe targets become
// test points of the set, and the wiring section names and numbers them.
#include <cstdint>
#include <memory>
#include <string_view>

namespace qsb {
class Fixture;
}  // namespace qsb

namespace qdr {

// Reads the open report into the set on that side (1 top, 2 bottom) and closes it; `added`
// grows by one for every test point added. False without a set.
bool LoadGenRadGeneric(int16_t fileNumber, const std::shared_ptr<qsb::Fixture>& fixture, int32_t side,
                       int32_t& added);

// Number checks of the report, the same in every locale ("." is the decimal mark).
bool IsSng(std::string_view text);
bool IsLng(std::string_view text);

}  // namespace qdr
