// The program's part record.
#include "app/model/compare_part.h"

#include "boardlib/parts/part.h"

namespace qx {

std::string clsPart::Name() const { return part_ ? part_->Name() : std::string(); }

}  // namespace qx
