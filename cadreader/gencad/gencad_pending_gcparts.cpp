#include "cadreader/gencad/gencad_pending_gcparts.h"

#include <vector>

#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/polygon_builders.h"
#include "cadreader/gencad/gencad_names.h"

namespace qdr::gencad::pending {

namespace {
std::vector<PendingRecord>& Store() {
  static std::vector<PendingRecord> records;
  return records;
}
void Record(const char* what, const std::string& owner, const std::string& a, const std::string& b = {},
            const std::string& c = {}, const std::string& d = {}) {
  Store().push_back(PendingRecord{what, owner, a, b, c, d, nullptr});
}
}  // namespace

const std::vector<PendingRecord>& Records() { return Store(); }
void ClearRecords() { Store().clear(); }

std::shared_ptr<qsb::Part> PartsComponent(qsb::Parts& parts, const std::string& name,
                                          const std::string& layerRef, const std::string& place) {
  auto part = ReadNames().LookUpPart(parts, name);
  if (!part) part = parts.Component(name, layerRef, place);
  if (part) Record("Component", name, layerRef, place);
  return part;
}

void PartPatternRef(qsb::Part& part, const std::string& patternRef, const std::string& position) {
  part.PatternRef(patternRef, position);
  Record("PatternRef", part.Name(), patternRef, position);
}

void PartDeviceRef(qsb::Part& part, const std::string& partRef, const std::string& fabOrAssemble,
                   const std::string& position) {
  part.DeviceRef(partRef, fabOrAssemble, position);
  Record("DeviceRef", part.Name(), partRef, fabOrAssemble, position);
}

std::shared_ptr<qsb::Net> NetsRoute(qsb::Nets& nets, const std::string& name, const std::string& netClass) {
  return nets.Route(name, netClass);
}

void NetCompPin(qsb::Net& net, const std::string& component, const std::string& pin,
                const std::string& position, const std::string& layerRef) {
  net.CompPin(component, pin, position, layerRef);
  Record("CompPin", net.Name(), component, pin, position, layerRef);
}

std::shared_ptr<qsb::GCPolyLineBuilder> NetPath(qsb::Net& net, const std::string& layersRef,
                                                const std::string& lineDescRef,
                                                const std::string& profileRef) {
  auto builder = net.Path(layersRef, lineDescRef, profileRef);
  Record("Path", net.Name(), layersRef, lineDescRef, profileRef);
  Store().back().Builder = builder;
  return builder;
}

void NetVia(qsb::Net& net, const std::string& name, const std::string& padStackRef,
            const std::string& layersRef, const std::string& testPoint, const std::string& position) {
  net.Via(name, padStackRef, layersRef, testPoint, position);
  Record("Via", net.Name(), name, padStackRef, layersRef + "|" + testPoint, position);
}

void NetTestPad(qsb::Net& net, const std::string& name, const std::string& padStackRef,
                const std::string& layersRef, const std::string& access, const std::string& position) {
  net.TestPad(name, padStackRef, layersRef, access, position);
  Record("TestPad", net.Name(), name, padStackRef, layersRef + "|" + access, position);
}

}  // namespace qdr::gencad::pending
