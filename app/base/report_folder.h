#pragma once

#include <string>

namespace qx {

// Where a report's save dialog starts: the project's folder once the project has a file, else the
// user's data folder (never the install folder, which may not be writable).
std::string gfReportStartFolder();

}  // namespace qx
