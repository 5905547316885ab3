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

int32_t Nets::pfGetNetIDByName(std::string_view name) const {
  for (size_t id = 1; id < names_.size(); ++id)
    if (!name.empty() && names_[id] == name) return static_cast<int32_t>(id);
  return 0;
}

void Nets::psSetNetName(int32_t netID, std::string name) {
  if (netID < 1 || netID > 8388606) return;
  if (static_cast<size_t>(netID) >= names_.size()) names_.resize(static_cast<size_t>(netID) + 1);
  names_[static_cast<size_t>(netID)] = std::move(name);
}

}  // namespace qsb
