#include "boardlib/core/library_strings.h"

namespace qsb {

// Entries are grouped by the area that uses them; keep each group in number order.
const platform::StringTable& LibraryStrings() {
  static const platform::StringTable table{
      // Load errors and file messages (1000 ..).

      // Part type prefixes and words.

  };
  return table;
}

}  // namespace qsb
