#pragma once
// The calls of the components, signals, routes and mechanical sections into the parts and nets
// (Parts.Component, Part.PatternRef and DeviceRef, Nets.Route, Net.CompPin, Path, Via and
// TestPad), each also recorded for the reader's tests until they read the model's own tables.
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class GCPolyLineBuilder;
class Net;
class Nets;
class Part;
class Parts;
}  // namespace qsb

namespace qdr::gencad::pending {

// The part of that name (added when missing) with its layer reference and placement text.
std::shared_ptr<qsb::Part> PartsComponent(qsb::Parts& parts, const std::string& name,
                                          const std::string& layerRef, const std::string& place);
void PartPatternRef(qsb::Part& part, const std::string& patternRef, const std::string& position);
void PartDeviceRef(qsb::Part& part, const std::string& partRef, const std::string& fabOrAssemble,
                   const std::string& position);
// A new net of that name and class.
std::shared_ptr<qsb::Net> NetsRoute(qsb::Nets& nets, const std::string& name, const std::string& netClass);
void NetCompPin(qsb::Net& net, const std::string& component, const std::string& pin,
                const std::string& position, const std::string& layerRef);
std::shared_ptr<qsb::GCPolyLineBuilder> NetPath(qsb::Net& net, const std::string& layersRef,
                                                const std::string& lineDescRef,
                                                const std::string& profileRef);
void NetVia(qsb::Net& net, const std::string& name, const std::string& padStackRef,
            const std::string& layersRef, const std::string& testPoint, const std::string& position);
void NetTestPad(qsb::Net& net, const std::string& name, const std::string& padStackRef,
                const std::string& layersRef, const std::string& access, const std::string& position);

// What the stand-ins were handed, for the reader's tests: one record per call.
struct PendingRecord {
  std::string What, Owner, A, B, C, D;
  std::shared_ptr<qsb::GCPolyLineBuilder> Builder;  // of a path
};
const std::vector<PendingRecord>& Records();
void ClearRecords();

}  // namespace qdr::gencad::pending
