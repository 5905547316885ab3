#pragma once
// Removal levels of line records and drill points. A cut never deletes a record: it raises a
// level kept in bits 28 to 30 of a field (the pen code of a line record, the net of a drill
// point); the low 28 bits keep the field's value. Level 1 is the most recent cut, 2 and 3 the
// cuts before; level 4 is final. A field above hex 0FFFFFFF is removed.
#include <cstdint>

#include "boardlib/geometry/line_array.h"

namespace qsb {

// One level deeper: live to 1, 1 to 2, 2 to 3, 3 to 4; 4 stays.
int32_t gfRaiseCutLevel(int32_t value);
// One level back: 1 to live, 2 to 1, 3 to 2; live values and level 4 stay.
int32_t gfLowerCutLevel(int32_t value);
// Raises the record's pen code one level and returns the new code.
int32_t gfCutLineRecord(LineArray& lines, int32_t index);

// The level of a field: 0 live, 1 to 4.
inline int32_t gfCutLevel(int32_t value) {
  return static_cast<int32_t>((static_cast<uint32_t>(value) >> 28) & 7u);
}
// The value the field had before its first cut.
inline int32_t gfUncutValue(int32_t value) { return value & 0x0FFFFFFF; }

}  // namespace qsb
