#pragma once
// The 3070 tester's board file: sections, device blocks and their entries, connections, devices,
// options, families and fixed nodes, read into the import's board and product.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class Device;
class Devices;
class Family;
class Net;
class Nets;
class Part;
class PartTest;
class Parts;
class Product;
enum class qviPartTestType : int32_t;
enum class qviTestJetMethod : int32_t;
}  // namespace qsb

namespace qdr::cv3070 {

// The section a keyword line opens.
enum class Section {
  None, Heading, Boards, Board, Versions, Options, Families, FixedNodes, Connections, Devices, PinMap,
  CriticalPins, BoundaryScan, TapOverrides
};

// The thirteen kinds of device block.
enum class DeviceKind {
  Resistor, Capacitor, Diode, Inductor, Connector, Jumper, Fet, Fuse, Transistor, Zener, Potentiometer,
  PinLibrary, Switch
};

// ---- Board file ----
// Reads the board file the import's line reader opened under that number into the board, then
// closes it. Always false.
bool LoadBoard(int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board, bool panel);
// True and the section when the whole line is a section keyword.
bool pfBoardDataType(const std::string& line, Section& kind);
// True and the device kind when the whole line is a device header word (never inside the pin map).
bool gfLineIsDeviceType(const std::string& line, Section current, DeviceKind& kind);
// True when the board line's second word is the board's name.
bool pfParseBoardLine(const std::string& line, const qsb::CircuitBoard& board);
void SetGlobalOptions(qsb::Product& product, bool add, const std::string& statement);
// The recognised option name of a statement ("" when none); sets the 3070 option state.
std::string pfSetOption(const std::string& statement);
std::shared_ptr<qsb::Family> pfGetOrAddFamily(qsb::Product& product, const std::string& name);
void ParseFamilyOptionsLine(qsb::Product& product, const std::string& statement, const std::string& family);
void ParseFixedNodeLine(const std::string& statement, qsb::Nets& nets);
std::shared_ptr<qsb::Net> pfGetOrAddNet(const std::string& name, qsb::Nets& nets);
// The part of that name (key, then name, letter case ignored), added without a side when missing;
// found through the board file's name index while one is being read.
std::shared_ptr<qsb::Part> GetOrAddPart(const std::string& name, qsb::Parts& parts);
void SetConnectionsPinNetID(const std::string& text, qsb::Net* net);
void SetDevicesPinNetID(qsb::Nets& nets, const std::string& text, const std::string& deviceName);

// ---- Panel and plates ----
// Fills the 3070 board table from the board file's BOARDS list; true when the file has one.
// Closes the file.
bool ScanFor3070BoardsStatement(int16_t fileNumber);
// The probe and hold-down plates of the fixture type and size, and the size as a parameter.
void Add3070Fixture(std::string fixtureType, std::string fixtureSize);
void psSetFixtureSizeParameter(qsb::Product& product, const std::string& size);

// ---- Device entries ----
void ParseDeviceLine(const std::string& line, qsb::Parts& parts, std::shared_ptr<qsb::Part>& lastPart,
                     DeviceKind kind);
bool pfParseOverrideLine(const std::string& line, qsb::Part* part);
// Words separated by blanks; a double-quoted text is one word without its quotes.
int32_t pfGetDeviceParams(const std::string& line, std::vector<std::string>& words, bool apostrophes);
// The part name of a designator; "" when the entry is to be ignored.
std::string pfGetPartName(const std::string& designator);
std::string PartTestKey(qsb::qviPartTestType type);
std::shared_ptr<qsb::PartTest> pfGetPartTest(qsb::Part& part, const std::string& key);
std::shared_ptr<qsb::PartTest> pfGetOrAddPartTest(qsb::Part* part, qsb::qviPartTestType type);
std::shared_ptr<qsb::PartTest> pfAddTestToPart(qsb::Part& part, qsb::qviPartTestType type, const std::string& preAmp,
                                               qsb::qviTestJetMethod method);
void psAddTestJetSize(qsb::Part& part, qsb::PartTest& test);
// The last path element of a path, cut before its first ".".
std::string pfGetTitleFromPath(const std::string& path);

}  // namespace qdr::cv3070
