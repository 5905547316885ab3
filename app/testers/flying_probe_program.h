#pragma once
// The flying-probe programmer without widgets: the state of the window that turns one board into
// a Takaya CA8 program (options, origin, probe speeds, per-net tables, shorts candidates, auto
// guard rows) and the writer itself. Every line of a run goes through one line writer into a
// CA8Lines list, which the window shows, writes to a file or prints. Writing a program changes
// nothing in the board; the shorts find stores its candidates in the nets' tags and the auto
// guard rows travel in the nets' tag, both on purpose, so that they are saved with the project.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qsb {
class CircuitBoard;
class CircuitElement;
class Device;
class Fixture;
class Layer;
class Part;
}  // namespace qsb

namespace qx {

class clsMyCircuitBoard;

// Line kinds of the writer: plain, isolation/short/continuity step, part step, report line.
enum : int16_t { kCA8Plain = 0, kCA8NetStep = 1, kCA8PartStep = 2, kCA8ReportLine = 3 };

// The lines of one run with their item data (a test point index, -1 short, -2 continuity, a
// part ID, 0 plain) and notes.
// The preview list takes at most this many lines; files and the printer get every line.
constexpr size_t kCA8PreviewLimit = 32000;

struct CA8Lines {
  std::vector<std::string> lines;
  std::vector<int32_t> itemData;
  std::vector<std::string> notes;
  // A line for the preview only (the untested parts report's count), -1 for none.
  int32_t previewOnlyLine = -1;
  // Where the lines go: only the preview's lines are chosen by their index afterwards (the first
  // part line).
  enum Target : int16_t { kPreview = 0, kFile = 1, kPrinter = 2 };
  Target target = kPreview;
  void Clear() { lines.clear(), itemData.clear(), notes.clear(), previewOnlyLine = -1; }
};

struct CA8NailEntry {
  int32_t tpIndex = 0;  // position in the number-ordered set, from 1
  int32_t padType = 0;
  int32_t side = 0;
};
struct CA8NetNails {
  int32_t sideType = 0;  // 0 none, 1 top only, 2 bottom only, 3 both
  std::vector<CA8NailEntry> tps;
};

struct AutoGuardRow {
  std::string netName;
  int32_t netID = 0;
  std::string guardName;
  int32_t guardID = 0;
};

struct CA8NetListEntry {
  std::string name;
  int32_t netID = 0;
};

// What the writer needs of the device library (set by it when it loads).
struct CA8DeviceCalls {
  std::function<bool(const qsb::Device&, int32_t& start, int32_t& anode, int32_t& cathode)> nextDiodePins;
  std::function<bool(const qsb::Device*, int32_t& emitter, int32_t& base, int32_t& collector)> deviceTransistorPins;
  std::function<bool(const qsb::CircuitElement&, int32_t& emitter, int32_t& base, int32_t& collector)>
      elementTransistorPins;
  // The tolerances of the default values entry of that type name; false when there is none.
  std::function<bool(const std::string& typeName, float& pTol, float& nTol)> defaultTolerances;
  // The tolerances of the default values entry at that position of the table (from 0).
  std::function<bool(int32_t position, float& pTol, float& nTol)> defaultTolerancesAt;
};
CA8DeviceCalls& gCA8DeviceCalls();

// Number and name texts of the program.
std::string gfCA8FormatCoord(float inches);          // +038100, -006350, -000000
std::string gfCA8FormatNailNumber(int32_t number);   // 00012
std::string gfCA8FormatPartName(const std::string& name, bool suppressLeadingZeros);
std::string gfCA8PartTypeCategory(const std::string& typeCode);
// The type word a part is tested as: its part type when `known` takes it, else its device's type,
// else the type its reference designator gives (D3 a diode, C12 a capacitor), else its part type.
// So a part imported as OTHER is tested as its kind.
std::string gfTestedPartType(qsb::Part& part, const std::function<bool(const std::string&)>& known);
// The category of the part's tested type (the BOM's own-device kind).
std::string gfCA8PartCategory(qsb::Part& part);
// The category the CA8 writer and the untested parts report test a part as: that of its part
// type word alone, so a part of another type (OTHER from an import) gets no step and is listed.
std::string pfPartTypeCategory(qsb::Part& part);
// The value a two-pin resistor, capacitor or inductor is measured at: the device's first
// measured value (tolerances too), else the part's value text; 0 when it has none. A part at 0
// gets no value step and is listed untested ("No Value Defined").
float gfCA8PartValue(qsb::Part& part, float* plus = nullptr, float* minus = nullptr);
// The first entry whose name begins with the text (any case); -1 for none or an empty text.
int32_t gfNetListTypeAhead(const std::vector<CA8NetListEntry>& entries, const std::string& text);
// "12|40|15|40" from the rows whose two IDs are set.
std::string gfAutoGuardText(const std::vector<AutoGuardRow>& rows);

class FlyingProbeProgram {
 public:
  FlyingProbeProgram();
  ~FlyingProbeProgram();

  // Binds a board (nothing keeps the previous tables): the test-point tables, net names, auto
  // guard rows, shorts candidates from the tags, the window's tree (`fillTree`), power and ground
  // nets. `progress` is told the percentage reached before each step (10, 30, 40, 50, 60, 70, 80,
  // 90).
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& board,
             const std::function<void(int32_t percent)>& progress = {},
             const std::function<void()>& fillTree = {});
  const std::shared_ptr<qsb::CircuitBoard>& Board() const { return board_; }
  clsMyCircuitBoard* MyBoard() const { return my_.get(); }
  // The board's current test-point set when the board was bound; nothing when it has none.
  qsb::Fixture* TestPointSet() const { return set_.get(); }
  int32_t TPCount() const { return static_cast<int32_t>(order_.size()); }
  // The set's own index of a test point index of the program (set ordered by number).
  int32_t SetIndex(int32_t tpIndex) const { return order_[static_cast<size_t>(tpIndex - 1)]; }

  // Options (the window's controls).
  int16_t PrintSide = 0;  // 0 none, 1 top, 2 bottom
  int16_t ListNailsBy = 0;
  int16_t OpensAlgorithm = 0;
  int16_t NoDuplicatesSide = 0;
  bool IncludeNonPop = true;
  bool SuppressLeadingZeros = true;
  bool UsePartNumberInComment = true;
  bool IncludeShorts = true, IncludeOpens = true, IncludeParts = true;
  bool UntestedPartsReport = false;
  bool DatumAsOrigin = false;
  int16_t BottomFlipChoice = 0;  // 0 horizontal, 1 vertical, 2 none
  float OriginX = 0, OriginY = 0;
  int32_t ProbeSpeed[2] = {1, 15};
  bool ExcludeLowImpShorts = true;
  bool ShortsFound = false;
  // The maximum shorts separation (inches): the program's settings value "MaxShortSep", shared
  // with the main window's net pair clicks; setting it marks the settings changed.
  float MaxShortSep() const;
  void SetMaxShortSep(float inches);
  // The probe plate of the board's product and its datum ((0, 0) when none is set); read at the
  // start of every run (`ReadPlateDatum`).
  bool HasPlateDatum = false;
  float PlateDatumX = 0, PlateDatumY = 0;
  void ReadPlateDatum();
  // Told the progress of a run (1 to 9 of 10).
  std::function<void(int32_t value)> runProgress;
  std::string dateText;  // "" today (YYYY-MM-DD)

  // Asked after each line (and per pad and net in the long runs); false ends the run.
  std::function<bool()> continueRun;
  // "The shorts search has not been run!  Run now?": true runs it, false drops the short steps.
  std::function<bool()> askRunShorts;
  // The window's progress display: shown with a caption and a maximum (0 gives 100) at value 0,
  // or hidden (the status counts back); and its value.
  std::function<void(bool show, const std::string& caption, int32_t maximum)> showProgress;
  std::function<void(int32_t value)> progressValue;
  // The shorts find's own cancel poll, once per outer pad and once per net while tags are written
  // (from the menu and from the writer alike): false ends the find.
  std::function<bool()> continueShortsFind;
  // Forgets a key pressed in the window (the find starts and ends with none pending).
  std::function<void()> clearKeyPressed;
  // Removes the placeholder under the tree's "Parallel Parts Tests" node (none without the node).
  std::function<void()> removeParallelPartsPlaceholder;

  // One whole run; false when stopped (the lines so far stay in `out`) or nothing was written
  // for want of a side or a board.
  bool PrintCA8Report(CA8Lines& out);
  bool Cancelled() const { return cancelRun_; }

  // The per-net tables.
  void psBuildTPsByNet();
  const CA8NetNails* NetNails(int32_t netID) const;
  int32_t TapCount(int32_t tpIndex) const;
  int32_t MaxTapCount() const { return maxTapCount_; }
  const std::string& NetName(int32_t netID) const;
  std::string NailRef(int32_t tpIndex) const;
  // The net of a nail reference of the preview; 0 when none.
  int32_t pfNailNetID(int32_t reference) const;
  int32_t ShortStepCount() const { return shortSteps_; }
  int32_t PartStepCount() const { return partSteps_; }
  int32_t DuplicateCount() const { return duplicates_; }
  int32_t OpenStepCount() const { return openSteps_; }
  int32_t FirstPartLine() const { return firstPartLine_; }
  int32_t ProbeSpeedFromPadType(int32_t padType) const;

  // Shorts candidates: per net the higher net IDs in discovery order. The find tags the nets with
  // candidates and leaves every other net's tag as it is.
  bool psFindShorts();  // false when cancelled
  void BuildShortsFromTags();
  void psClearShorts();  // empties the "Shorts:" tags only
  const std::vector<int32_t>* ShortsOf(int32_t netID) const;
  int32_t ShortsTotal() const { return shortsTotal_; }

  // Auto guard rows, read from and written to the nets' tag.
  std::vector<AutoGuardRow> AutoGuardRows;
  void psLoadAutoGuard();
  void psSaveAutoGuard();
  void DeleteAutoGuardRow(int32_t row);
  // The net chooser's entries: the power then the ground nets (IDs above 0), or every net of the
  // board when so asked or when there are none.
  std::vector<CA8NetListEntry> psFillNetList(bool powerAndGroundOnly) const;
  // A pick (or typed name) into row `row` (grown when needed), column 0 the net, else the guard;
  // the ID changes only with a picked entry.
  void psTakeNetPick(int32_t row, int32_t column, const std::string& name, const CA8NetListEntry* picked);

  std::vector<CA8NetListEntry> PowerNets, GroundNets;
  void psBuildPowerGroundNets();
  void psBuildPowerNets();
  void psBuildGroundNets();

  // The untested parts report's test: nets without a test point or probed from opposite sides.
  bool pfHasMissingOrOppositeProbes(qsb::Part& part) const;
  std::string pfUntestableReason(qsb::Part& part) const;

  // The parallel parts listing: per group of two or more parts the report lines; when a group was
  // listed, the placeholder of the tree's "Parallel Parts Tests" node goes.
  void psListParallelPartsReport(std::vector<std::string>& lines) const;

 private:
  friend class CA8Writer;
  void psFindLayerShorts(qsb::Layer& layer, std::set<std::pair<int32_t, int32_t>>& seen);
  void psBuildNetNames();
  size_t TestPointSignature() const;

  std::shared_ptr<qsb::CircuitBoard> board_;
  std::shared_ptr<clsMyCircuitBoard> my_;
  std::shared_ptr<qsb::Fixture> set_;
  std::vector<int32_t> order_;  // set indexes by test point number (stable)
  int32_t highestNetID_ = 0;
  std::unordered_map<int32_t, CA8NetNails> tpsByNet_;
  std::vector<int32_t> padTypeByTP_;  // index 0 unused
  std::vector<int32_t> tapCount_;
  size_t lastSignature_ = 0;
  bool tablesBuilt_ = false;
  float ownShortSep_ = 0.1f;  // without the program's settings (the writer alone)
  int32_t maxTapCount_ = 0;
  std::unordered_map<int32_t, std::string> netNames_;
  std::unordered_map<int32_t, std::vector<int32_t>> shortsByNet_;
  int32_t shortsTotal_ = 0;
  int32_t shortSteps_ = 0, partSteps_ = 0, duplicates_ = 0, openSteps_ = 0, firstPartLine_ = 0;
  bool cancelRun_ = false;
};

}  // namespace qx
