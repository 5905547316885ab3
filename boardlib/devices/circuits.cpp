#include "boardlib/devices/circuits.h"

#include "boardlib/devices/element_reading.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

std::shared_ptr<Circuit> CircuitsCollection::Add(const std::string& Name, const std::string& Key) {
  if (auto found = items_.Item(Key)) return found;
  auto circuit = std::make_shared<Circuit>();
  circuit->SetName(Name);
  circuit->SetKey(Key);
  items_.Add(circuit, Key);
  if (owner_) circuit->SetCircuitBoard(owner_);
  return circuit;
}

void psWriteCircuitsXML(const CircuitsCollection& circuits, platform::TextWriter& file,
                        std::string_view indent) {
  if (circuits.Count() == 0) return;
  gsWriteXMLTag(file, "Circuits", true, indent);
  for (const auto& circuit : circuits) circuit->psWriteCircuitXML(file, indent);
  gsWriteXMLTag(file, "Circuits", false, indent);
}

void psReadCircuitsXML(CircuitsCollection& circuits, platform::TextReader& file) {
  for (;;) {
    const std::string line = element_reading::NextLine(file);
    if (platform::ContainsNoCase(line, "</Circuits>")) return;
    if (!platform::ContainsNoCase(line, "<Circuit>")) continue;
    auto circuit = std::make_shared<Circuit>();
    circuit->SetCircuitBoard(circuits.CircuitBoard());
    circuit->psReadCircuitXML(file);
    if (!circuits.pfItems().Add(circuit, circuit->Key()))
      platform::Raise(platform::err::kDuplicateKey, "Circuits");
  }
}

void psSetCircuitsOwner(CircuitsCollection& circuits, CircuitBoard* board) { circuits.psSetOwner(board); }

}  // namespace qsb
