#include "boardlib/drawings/drawings.h"

namespace qsb {

void psWriteDrawingsXML(const Drawings& drawings, platform::TextWriter& file, std::string_view indent) {
  drawings.pfBlock().Write(file, indent);
}

void psReadDrawingsXML(Drawings& drawings, platform::TextReader& file) {
  drawings.pfBlock().Clear();
  drawings.pfBlock().Read(file, "<Drawings>", "</Drawings>");
}

}  // namespace qsb
