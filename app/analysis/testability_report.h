#pragma once
// The testability report of one board (the logic of the window "frmTestability"): a board
// summary, the probe spacing rules and a probes summary, then, by its options, lists of nets and
// parts; or, in its second format, the probed pads report, a table of every pad of every net
// with its probe. The report is built line by line into the window's list, a text file or the
// printer.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/model/probe_nets.h"
#include "app/model/probe_size_tally.h"

namespace platform {
class TextWriter;
}
namespace qsb {
class CircuitBoard;
class Part;
}

namespace qx {

class clsMyCircuitBoard;

// The part counts by device type that the board summary lists, in the device table's order; the
// device library installs its count (until then the parts are counted by their part type in the
// order they first appear).
using DeviceTypeCountsFn = std::function<std::vector<std::pair<std::string, int32_t>>(qsb::CircuitBoard& board)>;
void gsSetDeviceTypeCounts(DeviceTypeCountsFn counts);

class TestabilityReport {
 public:
  // Where a report line goes: 0 the list, 1 the open file, 2 the printer.
  static constexpr int32_t kToList = 0, kToFile = 1, kToPrinter = 2;

  // ---- Options ----
  bool IncludeNoConnect = false;
  bool ListNetsWithoutProbes = false;
  bool ListTopOnlyNets = false;
  bool ListLimitedAccessNets = false;
  bool ListNoConnectNets = false;
  bool DFTPadsOnly = false;
  bool ListNetPads = true;
  // 1 makes the probed pads report (the list options then do not apply).
  void SetDFTFormat(int16_t Format) { ReportFormat_ = Format; }
  int16_t ReportFormat() const { return ReportFormat_; }
  std::string Caption() const { return ReportFormat_ == 0 ? "Testability Report" : "Probed Pads Report"; }

  // The current date and time as the report's "Created: " line shows it.
  std::function<std::string()> nowText;
  // The printer's bold type on or off (the board summary prints bold).
  std::function<void(bool bold)> printerBold;

  // Takes the counts of the board and builds the report into the list; none clears it.
  void SetMyCB(const std::shared_ptr<clsMyCircuitBoard>& MyCB);
  const std::shared_ptr<clsMyCircuitBoard>& MyCB() const { return MyCB_; }
  bool CanPrint() const { return MyCB_ != nullptr; }
  // Rebuilds the list (after an option changed).
  void Rebuild() { BuildReport(kToList, nullptr); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Builds the report to the destination: the list, or the writer (file or printer lines).
  void BuildReport(int32_t PrintWhere, platform::TextWriter* Out);

  // The counts taken when the board was set.
  int32_t TotalNets = 0, ConnectedNets = 0, NoConnectNets = 0, ScannedNets = 0, NetsWithProbes = 0,
          ConnectedNetsWithProbes = 0;

  // The pad of a report line "... Top (x, y) ..." or "Bottom (": its side and point; False for
  // another line or numbers that do not read. A point at or below the origin is a pad like any
  // other (boards often lie below it).
  static bool LocatePadLine(const std::string& Line, float& X, float& Y, int32_t& Side);

 private:
  void CountReportNets();
  void Line(const std::string& text);
  void Value(const std::string& label, int64_t value);
  void ValueText(const std::string& label, const std::string& value);
  void BoardSummary();
  void ProbeSizes(const std::string& indent, int32_t side);
  void SideAccess(int32_t side, int32_t kind);
  void SpacingRules();
  void ProbesSummary();
  void KindBlock(int32_t kind);
  void ProbeSideBlock(int32_t side, int32_t kind);
  void TestJetParts();
  void NetLists();
  void PartsWithoutProbedPins();
  void ProbedPadsTables();

  std::shared_ptr<clsMyCircuitBoard> MyCB_;
  std::shared_ptr<qsb::CircuitBoard> CB_;
  int16_t ReportFormat_ = 0;
  std::vector<std::pair<std::string, int32_t>> partTypeCounts_;
  std::vector<std::string> lines_;
  std::optional<ProbeSizeCounts> probeSizes_;  // the report's probe sizes, counted once per build
  // One pass over the nets and one over the parts per build, shared by the sections.
  const std::vector<NetProbeFacts>& NetFacts();
  std::optional<std::vector<NetProbeFacts>> netFacts_;
  std::vector<std::pair<qsb::Part*, std::string>> unprobedParts_;
  std::exception_ptr unprobedPartsFailure_;  // the walk's failure, raised again by the section
  int32_t printWhere_ = kToList;
  platform::TextWriter* out_ = nullptr;
};

}  // namespace qx
