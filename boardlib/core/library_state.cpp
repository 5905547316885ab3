#include "boardlib/core/library_state.h"

namespace qsb {

LibraryState& State() {
  static LibraryState state;
  return state;
}

void ResetLibraryState() { State() = LibraryState{}; }

}  // namespace qsb
