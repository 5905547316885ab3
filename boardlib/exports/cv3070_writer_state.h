#pragma once
// The 3070 board file writer's state for one save: the option record, the trace layers, the pin
// records by net, the unconnected nets, the part table and what the writer derives about parts.
// Nothing of it is stored in the board.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Layer;
class Part;

namespace cv3070 {

// The GLOBAL OPTIONS values; every save starts from these defaults.
struct Options {
  std::string fixtureType = "EXPRESS";
  std::string fixtureSize = "BANK2";
  float heavyProbeForce = 8;
  float lightProbeForce = 4;
  float mechanicalDensityThreshold = 800;
  float vacuumDensityThreshold = 104;
  std::string testStrategy = "COMBINATIONAL";
  std::string wireWrapping = "AUTO";
  float commonLeadResistance = 0.5f;
  float commonLeadInductance = 1.0E-6f;
  float ipgDigitalResistanceThreshold = 42;
  int16_t preconditioningLevels = 1;
};

// One pin of a net, in net order, then part order, then pin index.
struct PinRecord {
  std::string netName;
  int32_t netID = 0;
  Part* part = nullptr;
  std::string pinName;
  std::string pinCircuit;
};

struct PartEntry {
  std::string sectionWord;
  bool written = false;
};

class Writer {
 public:
  Writer(CircuitBoard& board, platform::TextWriter& out) : board(board), out(out) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // ---- cv3070_writer.cpp ----
  void gsPrepare3070Board();
  void gsWrite3070Board();
  void psPrintLine(const std::string& text);
  void psSet3070Defaults() { options = Options(); }
  void NameBeadPads();
  void FindToolingParts();
  void BuildPinRecords();
  void psWrite3070Header();
  void psWrite3070GlobalOptions();
  void psWrite3070Body();
  void psWriteFixedNodeOptions();
  void psWritePinMap();
  void Progress(float value);
  template <typename Step>
  void Tolerant(Step step);

  // ---- cv3070_fields.cpp ----
  // Fills the part table; the longest part name.
  int32_t pfBuildPartTable();
  void ComputeColumns();
  bool pfPartInSection(Part& part, std::string_view word, int32_t pinLimit);
  bool pfIsListedPart(Part& part);
  bool IsConnectable(Part& part);
  bool IsToolingOrDatum(const Part& part) const;

  // ---- cv3070_sections.cpp ----
  void WriteDeviceSections();
  void psWriteCapacitorSection() { WriteValueSection("CAPACITOR", "Capacitor"); }
  void psWriteResistorSection() { WriteValueSection("RESISTOR", "Resistor"); }
  void WriteValueSection(const char* heading, const char* word);
  void psWriteConnectorSection();
  void psWriteDiodeSection();
  void psWriteFETSection();
  void psWritePotFuseSection(const std::string& word);
  void psWriteInductorSection();
  void psWriteJumperSection();
  void psWriteSwitchSection();
  void psWriteTransistorSection();
  void psWriteZenerSection();
  void psWritePinLibrarySection();
  void psWriteUndefinedSection();

  // ---- cv3070_connections.cpp ----
  void psFlagUnconnectedNets();
  bool pfIsUnconnectedNet(int32_t netID) const;
  void psWriteConnections();
  void WriteUnconnectedNodes();
  void psWriteDevicesSection();

  CircuitBoard& board;
  platform::TextWriter& out;
  bool prepared = false;
  // Set when a line could not be written: no body step goes on past it.
  bool outputFailed = false;
  Options options;
  Layer* top = nullptr;
  Layer* bottom = nullptr;
  std::vector<PinRecord> pins;
  std::unordered_set<int32_t> unconnectedNets;
  int32_t highestNetID = 0;
  std::unordered_map<const Part*, PartEntry> partTable;
  // One-pin parts whose pad stands on a tooling hole: written as tooling parts.
  std::unordered_set<const Part*> toolingParts;
  int32_t longestName = 0;
  int32_t c1 = 6, c2 = 14, c3 = 20, c4 = 26;
  // The nodes of each part written in CONNECTIONS (lower case).
  std::unordered_map<const Part*, std::unordered_set<std::string>> writtenNodes;
};

}  // namespace cv3070
}  // namespace qsb
