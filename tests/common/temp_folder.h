#pragma once
// A scratch folder for one test: the platform's temporary folder (a unique name made by mkdtemp
// under the temporary folder from the label, removed with its contents when the object goes).
#include <string>

#include "platform/archive/archiver.h"

namespace quorvex::test {

using TempFolder = platform::TemporaryFolder;

// A folder label from a test's names: parameterised tests carry "/" in their names, which would
// make mkdtemp look for a folder that does not exist.
inline std::string TempFolderLabel(std::string label) {
  for (char& c : label)
    if (c == '/' || c == '\\') c = '_';
  return label;
}

}  // namespace quorvex::test
