#pragma once
// The 3070 tester's board file: sections, device blocks and their entries, connections, devices,
// options, families and fixed nodes, read into the import's board and product.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qsb {
class CircuitBoard;
class DrawingObject;
class Fixture;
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
enum class qviSides : int32_t;
}  // namespace qsb

namespace qdr::cv3070 {

// The section a keyword line opens.
enum class Section {
  None,
  Heading,
  Boards,
  Board,
  Versions,
  Options,
  Families,
  FixedNodes,
  Connections,
  Devices,
  PinMap,
  CriticalPins,
  BoundaryScan,
  TapOverrides
};

// The thirteen kinds of device block.
enum class DeviceKind {
  Resistor,
  Capacitor,
  Diode,
  Inductor,
  Connector,
  Jumper,
  Fet,
  Fuse,
  Transistor,
  Zener,
  Potentiometer,
  PinLibrary,
  Switch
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

// ---- State shared by the 3070 readers ----
// Starts an import afresh: override mode off, scale and unit factor 1, no keepout points, empty
// pin grids, probe forces from the product's stored option statements (0 when none).
void Reset3070State(qsb::Product* product);

// ---- Board_xy file ----
// The section a board_xy keyword line opens.
enum class XYSection { None, Outline, Tooling, NodePads, DevicePins, DeviceOutlines, Keepout, Board, Boards };

// Reads the board_xy file into the board of board table entry `entry` (from 1), then closes it.
// Always false.
bool LoadBoardXY(int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board, int32_t entry, bool panel);
// A coordinate text in inches: the number (0 when none) times the scale.
float pfGetScaledXValue(const std::string& text);
float pfGetScaledYValue(const std::string& text);
// A PLACEMENT statement: X, Y and rotation (always all three written).
void psParsePlacement(const std::string& statement, float& x, float& y, float& rotation);
// Appends the point of a keepout line (two words at least).
void AddKeepoutLine(const std::string& line);
// A keepout of the board from the collected points; none without points.
void AddKeepOutToCB(qsb::CircuitBoard& board, qsb::qviSides side, int32_t entry);
std::string pfBuildKeepoutKey(qsb::CircuitBoard& board, const std::string& prefix);
void psParseBoardsLine(const std::string& statement);
void psSetMinX(int32_t entry, float value);
void psSetMinY(int32_t entry, float value);
// True and the section for a board_xy keyword line (never a statement).
bool pfBoardXYDataType(const std::string& line, XYSection& section);
// A UNITS or SCALE statement.
void GetScaleUnits(const std::string& statement);
// Access code of a pad's attribute text.
int32_t GetPadAccess(const std::string& text);

// ---- Fixture file ----
bool LoadFixture(int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board);
// The fixture file alone, into a board already in the project; `mainSet` is the set its probes go to.
// True when the file was read to its end.
bool RunLoadFixtureOnly(int16_t fileNumber, std::shared_ptr<qsb::CircuitBoard>& board,
                        const std::shared_ptr<qsb::Fixture>& mainSet);
// A probe's number: the name when it is a whole number, else the first tail that is one; 0 when none.
int32_t pfGetLongPartOfName(const std::string& name);
// The second piece of a text split at "%" (else at ":"), or the whole text.
std::string pfGetNameFromExtended(const std::string& text);
int16_t pfGet3070ProbeSeries(const std::string& statement);
float GetDefaultTipDiam(int32_t series);

// ---- Personality pins and wiring ----
bool GetBankRowCol(const std::string& code, int32_t& bank, int32_t& row, int32_t& column);
float pf3070ColLoc(int32_t bank, int32_t column);
float pf3070RowLoc(int32_t bank, int32_t row, int32_t column);
std::string pfFormatBRCNetTag(const std::string& boardKey, int32_t netID);
// The wiring text naming one end of a wire (set: the end's test-point set or none).
std::string pfFormatTPWiring(const qsb::Fixture* set, const std::string& endName,
                             const std::vector<std::string>& words);
// The six personality pin drawing objects of the current product, taken or added and hidden.
void AddPersonalityPins();
// Empties both pin grids.
void ClearPinGrids();
// One PINS statement: `other` for pins of OTHER blocks; `net` none outside node blocks.
void pfParsePersonalityPin(const qsb::Net* net, const std::string& statement, bool other);
// One WIRES statement between probes of the main and transfer sets and personality pins.
void psParseFixtureWiringLine(const std::string& statement, qsb::Fixture* mainSet, qsb::Fixture* transferSet);
// Drops the probe name index of the wiring (at the start and end of a fixture read).
void ResetWiringIndex();
// Records a probe just added so that wires find it by name.
void NoteProbeName(qsb::Fixture& set, int32_t index);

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
std::shared_ptr<qsb::PartTest> pfAddTestToPart(qsb::Part& part, qsb::qviPartTestType type,
                                               const std::string& preAmp, qsb::qviTestJetMethod method);
void psAddTestJetSize(qsb::Part& part, qsb::PartTest& test);
// The last path element of a path, cut before its first ".".
std::string pfGetTitleFromPath(const std::string& path);

}  // namespace qdr::cv3070
