#include "boardlib/gencam/gencam_library.h"

namespace qsb {

void psWriteGCPackagesXML(const GCPackages& packages, platform::TextWriter& file, std::string_view indent,
                          bool /*onlyMarked*/) {
  packages.pfBlock().Write(file, indent);
}

void psReadGCPackagesXML(GCPackages& packages, platform::TextReader& file) {
  // A second block (a board file read into a product that has its own library) adds its
  // entries; it never replaces the entries already held.
  XmlBlockLines block;
  block.Read(file, "<Packages>", "</Packages>");
  packages.pfBlock().Merge(block);
}

}  // namespace qsb
