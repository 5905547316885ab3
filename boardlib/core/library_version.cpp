#include "boardlib/core/library_version.h"

namespace qsb {

const LibraryVersionInfo& LibraryVersion() {
  static const LibraryVersionInfo info{"Quorvex Board Library",
                                       "Board data model and board view controls of Quorvex",
                                       "Copyright (C) 2026 The Quorvex developers",
                                       1,
                                       0,
                                       0};
  return info;
}

}  // namespace qsb
