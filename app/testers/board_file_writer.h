#pragma once
// The board configuration file of the 3070 and I5000 testers, built from the tester tables: the
// header, global and family options, versions, fixed nodes, pin map, the device sections, the
// connections, the unconnected pins, the devices and "END". Every line goes through PrintLine to
// a ReportOutput: the preview (with a record per line that names a board object and the links
// of the section headings), or a plain list of lines for a file, the printer or a buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "app/testers/test_programmer_options.h"
#include "app/testers/tester_fields.h"
#include "app/testers/tester_tables.h"

namespace qsb {
class Part;
class PartTest;
}  // namespace qsb

namespace qx {

struct ReportLineItem {
  int32_t ItemKind = 0;  // 1 part, 2 net, 3 location, 4 part at a location, 5 marked location
  std::string ItemName;
  float X = 0, Y = 0;
  int32_t Side = 0;
};

struct ReportSection {
  std::string title;
  int32_t itemData = 0;  // the heading's line in the last preview that had it, first its number
};

// The lines of one preview (or file) with the item data of each line and the records.
struct ReportOutput {
  std::vector<std::string> lines;
  std::vector<int32_t> itemData;                        // 0 plain, n record n, -(p+1) heading of section p
  std::vector<ReportLineItem> items{ReportLineItem{}};  // record 0 is empty
  std::vector<ReportSection>* sections = nullptr;       // the section list of the preview

  void Clear() {
    lines.clear();
    itemData.clear();
    items.assign(1, ReportLineItem{});
  }
};

// The board file's section titles ("Capacitor" .. "Zener") and the board_xy file's.
const std::vector<std::string>& gfBoardSectionTitles();
const std::vector<std::string>& gfBoardXYSectionTitles();
std::vector<ReportSection> gfNewSectionList(const std::vector<std::string>& titles);

struct BoardFileSettings {
  bool isI5000 = false;
  bool headerFromFile = true;  // "Print From File:" (else "Print From Settings")
  std::string headerFile;      // the header file's path
  int32_t versionCount = 0;  // the board's version count (VERSIONS and the version entries)
  std::string dateText;      // the header's date; empty: today (YYYY-MM-DD)
  float originX = 0, originY = 0;  // the report origin that location comments are relative to
};

class BoardFileWriter {
 public:
  BoardFileWriter(TesterTables& tables, const TestProgrammerOptions& options,
                  const BoardFileSettings& settings, ReportOutput& out);

  // Builds the whole file; nothing without a board. The bar (when given) shows "Compiling Board
  // Report" from 5 before the first device section to 95 before DEVICES, and is hidden after.
  void PrintBoardReport();
  const TesterProgress* progress = nullptr;
  void PrintLine(const std::string& text, int32_t kind = 0, const std::string& objectName = {}, float x = 0,
                 float y = 0, int32_t side = 0);

  // The part of a TP name generated for pads; exposed for the tables' counters.
  bool pfPadAsDevice(int32_t side, int32_t padIndex, std::string& name);
  // A tooling or datum part by its fixture type or the tables' tooling parts.
  bool IsToolingOrDatum(const qsb::Part& part) const;
  static int32_t pfSameViaAccess(const TesterPad& top, const TesterPad& opposite);
  bool pfViaIsListed(const TesterPad& pad) const;
  static int32_t pfGetSideCode(const std::string& sideText);
  // The first of the part's tests of the type, whatever tester made it; null when none.
  static qsb::PartTest* pfGetPartTestOfType(qsb::Part& part, int32_t testType);

 private:
  void psPrintBoardHeader();
  void psPrintHeaderFile();
  void psPrintGlobalOptions();
  void psPrintBoardBody();
  void psPrintVersions();
  void psPrintFixedNodeOptions();
  void psPrintPinMap();
  // Device sections.
  bool pfPartInSection(qsb::Part& part, const std::string& word, int32_t pinLimit);
  bool pfListDeviceInBoardXY(qsb::Part& part) const;
  void psPrintSection(const char* heading, const std::string& word, int32_t pinLimit, int32_t layout);
  std::string EntryText(qsb::Part& part, int32_t layout, std::string& base);
  void psPrintConnectorPads(int32_t side, bool& headed);
  void psPrintUndefined();
  void WriteVersionEntries(qsb::Part& part, const std::string& base, const std::string& indent);
  std::string At(std::string line, const std::string& field, int32_t column) const;
  // Connections.
  bool pfIsNoConnectNet(int32_t netID) const;
  bool pfPartInConnections(const qsb::Part* part) const;
  bool pfMarkPartPinWritten(const qsb::Part& part, const std::string& nodeName);
  void psPrintConnections();
  void psPrintNoConnectPins();
  void psPrintDevices();
  std::string ClassOf(const qsb::Part& part) const;

  TesterTables& t_;
  const TestProgrammerOptions& o_;
  const BoardFileSettings s_;  // a copy: callers hand a temporary
  ReportOutput& out_;
  TesterFields fields_;
  int32_t valueColumn_ = 6, plusTolColumn_ = 14, minusTolColumn_ = 20, typeColumn_ = 26;
  // Node names written per part in CONNECTIONS (upper case), kept here, not in the parts.
  std::unordered_map<const qsb::Part*, std::unordered_set<std::string>> written_;
};

}  // namespace qx
