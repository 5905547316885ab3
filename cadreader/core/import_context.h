#pragma once
// The reader library's one import context: everything the root object, the reader objects and
// the format readers share during an import (one import at a time). ResetImportContext() puts
// the whole state back as a freshly loaded library holds it (tests call it).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cadreader/core/format_entries.h"

namespace qsb {
class ArtWorks;
class Circuit;
class CircuitBoard;
class CircuitBoards;
class CircuitElement;
class CircuitNode;
class CircuitValue;
class Device;
class Devices;
class FileOptions;
class GCPackages;
class GCPolyGon;
class Header;
class Net;
class Nets;
class PadStack;
class PadStacks;
class Part;
class Parts;
class Pattern;
class Patterns;
class Primitives;
class Product;
}  // namespace qsb

namespace qdr {

class QuorvexDataReader;
class cFileReader;

// One entry of the import error or warning list.
struct DRLogEntry {
  std::string Name;     // what went wrong, e.g. "Syntax Error"
  std::string Section;  // file section or record kind
  std::string Line;     // the offending line or a message
};

// One record of the probe and drill size table (indexed by test-point family 0 .. 9).
struct DRProbeDrill {
  std::string Name;
  float Size = 0;     // inches
  int32_t Color = 0;  // red + 256 * green + 65536 * blue
};

// A pad-access request collected while a file is read; index 0 of the list is an empty entry
// that is never applied.
struct DRPadAccessRequest {
  std::string XText, YText;  // the point as read, in file units
  int32_t Side = 0;          // 1 top, 2 bottom; other values are ignored
  int32_t Access = 0;        // qviAccessType value
};

// One board of a 3070 panel (the 3070 readers fill the list, the load driver uses it).
struct DR3070Board {
  std::string Name;
  int16_t Instance = 0;
  float XOffset = 0, YOffset = 0, Rotation = 0;  // inches, degrees
  float MinX = 0, MinY = 0;                      // board outline's minimum corner
  // The minima of a board_xy entry before any outline point is read.
  static constexpr float kNoMinimum = 1e6f;
};

// Where the element of one personality pin code lives: the drawing object (0 .. 5 in the order
// "PPNS|", "DNS|", "BPS|", "OPPNS|", "ODNS|", "OBPS|") and the element's index (0: no pin yet).
struct DR3070PinRef {
  int8_t Object = 0;
  int32_t Index = 0;
};

struct DRImportContext {
  // ---- Root object and shared line reader ----
  QuorvexDataReader* gDataReader = nullptr;  // the most recently created root object
  std::shared_ptr<cFileReader> gFileReader;

  // ---- References of the import (released by gsDRClearAllObjectVariables) ----
  std::shared_ptr<qsb::Product> gProduct;
  qsb::FileOptions* gFileOptions = nullptr;  // held by the host
  qsb::Header* gHeader = nullptr;
  qsb::Devices* gDevices = nullptr;
  qsb::CircuitBoards* gCircuitBoards = nullptr;
  qsb::Primitives* gPrimitives = nullptr;
  qsb::PadStacks* gPadStacks = nullptr;
  qsb::Patterns* gPatterns = nullptr;
  qsb::GCPackages* gPackages = nullptr;
  qsb::ArtWorks* gArtWorks = nullptr;
  std::shared_ptr<qsb::Device> gDevice;
  std::shared_ptr<qsb::CircuitBoard> gCircuitBoard;
  std::shared_ptr<qsb::Nets> gNets;
  std::shared_ptr<qsb::Parts> gParts;
  std::shared_ptr<qsb::Part> gPart;
  std::shared_ptr<qsb::Net> gNet;
  std::shared_ptr<qsb::PadStack> gPadStack;
  std::shared_ptr<qsb::Pattern> gPattern;
  std::shared_ptr<qsb::GCPolyGon> gPolyGon;
  std::shared_ptr<qsb::Circuit> gCircuit;
  std::shared_ptr<qsb::CircuitElement> gCircuitElement;
  std::shared_ptr<qsb::CircuitNode> gCircuitNode;
  std::shared_ptr<qsb::CircuitValue> gCircuitValue;

  // ---- Settings of the root object ----
  std::string gsvTesterKey;
  std::string gsvNoConnectName = "NC";
  bool gbvCreateNoConnect = false;
  bool gbvSeparateNoConnect = true;
  float penThickness = 0.01f;  // inches, for drawn fixture wiring
  std::string gsvDecimalSeparator = ".";
  bool gbvDecimalIsPoint = true;

  // ---- Per-run counters and texts ----
  int32_t glvNoConnectCount = 0;
  int32_t glvCADNoConnectNetID = 0;
  int32_t glvRunCounter = 0;  // shared by the Allegro, ODB++ and no-connect helpers
  std::string gsvCADAuthor;
  std::vector<std::string> gsvLayerNames;

  // ---- Error and warning lists (entries 0 .. count - 1 are valid) ----
  std::vector<DRLogEntry> gErrors;
  int32_t glvErrorCount = 0;
  std::vector<DRLogEntry> gWarnings;
  int32_t glvWarningCount = 0;
  std::string errorLogFile;  // the last log written

  // ---- Tables ----
  std::vector<DRPadAccessRequest> gPadAccessRequests = std::vector<DRPadAccessRequest>(1);
  std::vector<DRProbeDrill> gProbeDrills;  // 0 .. 9 once filled
  std::vector<std::string> gsvDeviceTypes;

  // ---- 3070 import ----
  std::vector<DR3070Board> boards3070;  // board record i is boards3070[i - 1]
  std::string fixtureType3070 = "EXPRESS";
  std::string fixtureSize3070 = "FULL";
  float placementX3070 = 0, placementY3070 = 0, placementRotation3070 = 0;
  bool overrideMode3070 = false;                           // override lines follow a device entry
  float heavyProbeForce3070 = 0, lightProbeForce3070 = 0;  // from the option statements
  // Coordinates of the 3070 files: inches per file unit is unit factor times the SCALE value.
  float scale3070 = 1, unitFactor3070 = 1, scaleValue3070 = 1;
  // Points of the keepout being read; element 0 is a placeholder that is never used.
  std::vector<std::pair<float, float>> keepoutPoints3070 = std::vector<std::pair<float, float>>(1);
  std::string keepoutSide3070;
  // Personality pins by bank (1, 2), row (0 .. 23) and column (0 .. 178); empty until a fixture read.
  std::vector<DR3070PinRef> pinGrid3070;

  // ---- Shared line reader's file numbers ----
  int16_t lastFileNumber = 0;

  // ---- Entry procedures of the formats and the readers of other subsystems ----
  FormatEntries formats = BuiltInFormatEntries();
  ReaderProcedures procedures = BuiltInReaderProcedures();
};

DRImportContext& ImportContext();
void ResetImportContext();

// Takes the product and its header, devices, boards and library collections into the context.
void gsDRBindProduct(const std::shared_ptr<qsb::Product>& product);
// Releases the object references of the context; texts, flags, counters, lists and tables stay.
void gsDRClearAllObjectVariables();
// Empties the error and the warning list.
void gsDRInitErrors();
void gsDRLogWarning(const std::string& name, const std::string& section, const std::string& lineText);
// Appends an error whose line text is lines[index] ("" when the index is outside the lines).
void gsDRLogError(const std::string& name, const std::string& section, const std::vector<std::string>& lines,
                  int32_t index);
// Appends an error with the given line text.
void gsDRLogErrorText(const std::string& name, const std::string& section, const std::string& lineText);
// Fills the probe and drill size table unless it is complete.
void gsDRInitProbeDrillArray();

// The locale's decimal separator as the library sees it ("." or ","), decided by probing the
// locale's number conversion; sets gsvDecimalSeparator and gbvDecimalIsPoint.
void psSetDecimalSeparator();

// A free number for a file opened by a line reader (1 .. 32767).
int16_t pfNextFileNumber();

}  // namespace qdr
