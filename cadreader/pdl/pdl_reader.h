#pragma once
// The part description library reader: one device for in-circuit testing (external pins,
// elements with values and tolerances, internal nodes, connections, pin libraries as
// sub-circuits) read into a library device and its circuit.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qsb {
class Circuit;
class Device;
}  // namespace qsb

namespace qdr::pdl {

// How deep pin libraries may nest; a deeper one is skipped.
inline constexpr int kMaxPinLibraryDepth = 16;

// Reads one file into the device and the circuit; true when the file had an "external pins"
// line. Failures are not reported: the reading of that file ends and what was built stays.
bool LoadPDLFile(const std::string& path, const std::shared_ptr<qsb::Device>& device,
                 const std::shared_ptr<qsb::Circuit>& circuit);

// The reader's entry: the device's top circuit (made when it has none) filled from the file.
bool LoadPDLDevice(const std::string& path, const std::shared_ptr<qsb::Device>& device);

// ---- Helpers ----
// The fields after the line's kind word, split at "," and each trimmed.
std::vector<std::string> psGetParams(std::string_view line, std::string_view word);
// Value text of a circuit element: value, unit word, then the minus tolerance and the plus
// tolerance; a zero plus tolerance is left out, and a zero minus tolerance is left out only
// when the plus tolerance is left out too (4700,OHM / 4700,OHM,5 / 4700,OHM,0,10).
std::string pfBuildCircuitValueStr(float value, std::string_view unit, float minusTol, float plusTol);
// False for an empty path; true when the file is there and not empty.
bool pfFileExists(const std::string& path);

}  // namespace qdr::pdl
