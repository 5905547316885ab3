#pragma once
// The control library's name, description, legal notice and version, as its about box and the
// headers of the files it writes show them.
#include <cstdint>
#include <string>

namespace qsb {

// What the library tells about itself.
struct LibraryVersionInfo {
  std::string Title;
  std::string FileDescription;
  std::string LegalCopyright;
  int32_t Major = 0;
  int32_t Minor = 0;
  int32_t Revision = 0;
};
const LibraryVersionInfo& LibraryVersion();

}  // namespace qsb
