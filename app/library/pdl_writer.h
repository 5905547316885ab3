#pragma once
// The part description library text of one device (the device library format of in-circuit
// testers): comment lines, one statement per circuit element, then the external pins with their
// connections. A two-pin device is written in the short form with one element "*".
#include <cstdint>
#include <string>

namespace platform {
class TextWriter;
}
namespace qsb {
class CircuitConnection;
class CircuitElement;
class CircuitValue;
class Device;
}  // namespace qsb

namespace qx {

// Writes every line it can: a pin whose node the circuit lacks gets no connection lines, a device
// without circuit no statements.
void gsWriteDevicePDL(const qsb::Device& device, platform::TextWriter& file);
// Writes the device into a new file at the path; the old file stays when writing fails (false).
bool gfSaveDevicePDL(const qsb::Device& device, const std::string& path);

void psWriteTwoPinPDL(const qsb::Device& device, platform::TextWriter& file);
std::string pfGetPDLDeviceComment(const qsb::Device& device);
std::string pfGetTwoPinPDLLine(const qsb::Device& device);
std::string WritePdlDevice(qsb::CircuitElement& element);
// 1 the upper limit (value plus pTol percent), 2 the lower; two decimals.
std::string pfGetPDLLimitText(const qsb::CircuitValue& value, int32_t which);
void pfGetSwitchContacts(const qsb::CircuitElement& element, std::string& closedContact,
                         std::string& openContact);
std::string pfGetPDLConnectionLine(const qsb::CircuitConnection& connection);

}  // namespace qx
