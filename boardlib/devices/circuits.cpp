#include "boardlib/devices/circuits.h"

namespace qsb {

void psWriteCircuitsXML(const CircuitsCollection& circuits, platform::TextWriter& file, std::string_view indent) {
  circuits.pfBlock().Write(file, indent);
}

void psReadCircuitsXML(CircuitsCollection& circuits, platform::TextReader& file) {
  circuits.pfBlock().Clear();
  circuits.pfBlock().Read(file, "<Circuits>", "</Circuits>");
}

void psSetCircuitsOwner(CircuitsCollection& circuits, CircuitBoard* board) { circuits.psSetOwner(board); }

}  // namespace qsb
