#include "boardlib/gencam/gencam_library.h"

namespace qsb {

void psWriteGCPackagesXML(const GCPackages& packages, platform::TextWriter& file, std::string_view indent,
                          bool /*onlyMarked*/) {
  packages.pfBlock().Write(file, indent);
}

void psReadGCPackagesXML(GCPackages& packages, platform::TextReader& file) {
  packages.pfBlock().Clear();
  packages.pfBlock().Read(file, "<Packages>", "</Packages>");
}

}  // namespace qsb
