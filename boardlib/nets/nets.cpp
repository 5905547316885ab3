#include "boardlib/nets/nets.h"

namespace qsb {

void psWriteNetsXML(const Nets& nets, platform::TextWriter& file, std::string_view indent) {
  nets.pfBlock().Write(file, indent);
}

void psReadNetsXML(Nets& nets, platform::TextReader& file) {
  nets.pfBlock().Clear();
  nets.pfBlock().Read(file, "<Nets>", "</Nets>");
}

void psSortNets(Nets& /*nets*/) {}
void psCountNetPins(Nets& /*nets*/) {}
void psResetNetNumberTable(int32_t /*size*/) {}

}  // namespace qsb
