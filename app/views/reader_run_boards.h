#pragma once
// The boards a CAD reader's run added to the product: taken back when the run failed, or when
// they hold nothing (a file not of the reader's format, or binary), for the single-file and the
// multi-file import alike.
#include <cstdint>
#include <string>

namespace qdr {
class CADReader;
}
namespace qsb {
class Product;
}

namespace qx {

// Removes the boards of the product past the first `keep`.
void RemoveBoardsPast(qsb::Product* product, int32_t keep);

// After a run of the reader on `path` that answered `added`, with `before` boards in the product
// before it: a failed run keeps none of the boards it began; a run whose boards hold no part,
// net, pad, trace or line keeps none either and says so. True when the run's boards stay.
bool KeepBoardsOfRun(qsb::Product* product, int32_t before, bool added, const qdr::CADReader& reader,
                     const std::string& path);

}  // namespace qx
