#pragma once
// A scratch folder for one test: the platform's temporary folder (a unique name made by mkdtemp
// under the temporary folder from the label, removed with its contents when the object goes).
#include "platform/archive/archiver.h"

namespace quorvex::test {

using TempFolder = platform::TemporaryFolder;

}  // namespace quorvex::test
