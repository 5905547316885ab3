#include "boardlib/parts/parts.h"

namespace qsb {

std::shared_ptr<Part> Parts::Add(const std::string& name) {
  auto part = std::make_shared<Part>(name);
  if (!items_.Add(part, name)) return nullptr;
  return part;
}

void psWritePartsXML(const Parts& parts, platform::TextWriter& file, std::string_view indent) {
  parts.pfBlock().Write(file, indent);
}

void psReadPartsXML(Parts& parts, platform::TextReader& file, int16_t, int16_t, int16_t) {
  parts.pfBlock().Clear();
  parts.pfBlock().Read(file, "<Parts>", "</Parts>");
}

void psSortParts(Parts& /*parts*/) {}
void psMarkFirstPins(Parts& /*parts*/) {}

}  // namespace qsb
