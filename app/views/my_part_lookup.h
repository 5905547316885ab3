#pragma once
// The per-part compare record of a model part, from its board's per-board object.
#include <memory>

namespace qsb {
class Part;
}

namespace qx {

class clsPart;

// None when the part, its board's per-board object or the record is missing.
std::shared_ptr<clsPart> gfGetMyPart(const qsb::Part* part);

}  // namespace qx
