#pragma once
// The design-for-test analysis of one board (clsDFTAnalysis): it binds a board with its per-board
// object, outer trace and solder-mask layers and main test-point set, keeps the analysis options
// (side, area, masked access pads) and owns the result tables that the DFT panel lists, prints
// and highlights: the net categories by pad access, by probes and of the critical nets, the test
// pad categories of each side and the grid lists. Each per-board object makes one on first
// request (clsMyCircuitBoard::DFTAnalysis).
//
// This file holds the object's data and the members of the analysis engine, the pad access and
// critical/probed net counts, the category tables and the analysis area with its highlights; the
// test pad, spacing, parts and probe collision counts and the lists, grids and reports join the
// class in their own sources. The program-wide access pad definitions (gDFTPads) are with the pad rules in app/model/dft_pads.h.
#include <array>
#include <utility>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/model/dft_pads.h"

namespace platform {
class DrawingSurface;
class GridRowBuffer;
struct ListItem;
class ListView;
class ProgressBar;
class TextWriter;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class DrawingObject;
class Fixture;
class Layer;
class Net;
class Part;
}  // namespace qsb

namespace qx {

class clsBead;
class clsBeadEdit;
class clsBSNets;
class clsMyCircuitBoard;
class clsNet;
class clsPart;

// The board's main test-point set as the analysis and the reports take it: "MFK|", else the
// board record's own set (a "Fixture" or "Express" set of older projects) while it still belongs
// to the board and is neither the drilled alternates ("ALTF|") nor the flying-probe set ("FPFK|");
// null when there is none. Makes nothing.
std::shared_ptr<qsb::Fixture> gfFindMainTestPointSet(qsb::CircuitBoard* board, const clsMyCircuitBoard* record);

// One row of a net category table. Names holds the rows of the nets filed, from 0: Count entries
// after a count, or one empty entry when the category is empty. A row is the net's name (with
// "|" and "&" written "&pipe;" and "&amp;", see NetRowName) followed by further fields joined by
// "|".
struct NetCategory {
  std::vector<std::string> Names = std::vector<std::string>(1);
  int32_t Count = 0;
  std::string Key;
  std::string Description;  // the list item text
  bool ScanOnly = false;    // listed only while scanned nets are included
  int32_t Color = 0;        // 255 red, 65280 green, 16711935 magenta, 0 the list's default
};

// The pads of one side in one test pad category: pad indexes on the side's trace layer in
// PadIndexes[1..Count]; entry 0 is not used.
struct TestPadCategory {
  int32_t Count = 0;
  std::vector<int32_t> PadIndexes = std::vector<int32_t>(1);
};

// Per test pad category the nets with such pads, by side code: 1 top, 2 bottom, 4 either side.
struct TestPadNetCount {
  std::array<int32_t, 11> Counts{};
};

// A highlight colour by category key.
struct NetHighlightColor {
  std::string Key;
  int32_t Color = 0;
};

// One spacing finding: the pad, the other pad or part, and the distance (inches).
struct PadSepRecord {
  int32_t Pad = 0;
  int32_t Other = 0;
  float Distance = 0.0f;
};

// One part category of the parts count: the rows of its parts (Items[0 .. Count - 1], one empty
// row when empty), the parts missing access on a pin (type categories only), key, caption and
// list colour.
struct PartCategoryList {
  std::vector<std::string> Items = std::vector<std::string>(1);
  int32_t Count = 0;
  int32_t NoAccessCount = 0;
  std::string Key;
  std::string Caption;
  int32_t Color = 0;
};

// The program-wide switches of the DFT panel that the analysis reads.
struct DftSwitches {
  bool gbIncludeNoConnectNets = false;   // toolbar "INCN"
  bool gbIncludeInternalNCNets = false;  // nothing sets it: internal no-connect nets stay out
  bool gbIncludeScannedNets = true;      // toolbar "ISN"; every new analysis sets it True
};
DftSwitches& DftProgramSwitches();
void ResetDftProgramSwitches();

// The net name of a category row (its first field, decoded); and the name written as a first field.
std::string NetRowName(const std::string& row);
std::string NetRowNameField(const std::string& name);

class clsDFTAnalysis {
 public:
  // The test pad categories of a side and the rows of TestPadNetCounts (0 to 19).
  static constexpr int32_t kTestPadCategories = 20;

  clsDFTAnalysis();
  // Removes the drawing object "AA" from the bound board and from the board the rectangle was
  // drawn on, then releases the board.
  ~clsDFTAnalysis();
  clsDFTAnalysis(const clsDFTAnalysis&) = delete;
  clsDFTAnalysis& operator=(const clsDFTAnalysis&) = delete;

  // ---- Public variables ----
  std::shared_ptr<clsBSNets> movBSNets;
  bool PadSepRun = false;  // the spacing analysis has run and its results are current
  std::string AnalysisMacroFile;

  // ---- Binding ----
  // Binds the board (null unbinds): its outer trace and solder-mask layers, its main test-point
  // set "MFK|" (made current), its per-board object, the boundary-scan nets, the probe counts and
  // the test pad counts. Binding another board takes the "AA" rectangle off the old one.
  // ProgressBar1 is not used. A failing step ends it and raises to the caller.
  void SetCB(const std::shared_ptr<qsb::CircuitBoard>& CB, platform::ProgressBar* ProgressBar1 = nullptr);
  const std::shared_ptr<qsb::CircuitBoard>& CB() const { return CB_; }
  std::shared_ptr<clsMyCircuitBoard> MyCB() const { return MyCB_.lock(); }
  const std::shared_ptr<qsb::Fixture>& MainFixture() const { return MainFixture_; }
  int32_t MainFixtureTPCount() const { return MainFixtureTPCount_; }
  const std::shared_ptr<qsb::Layer>& TopLayer() const { return TopLayer_; }
  const std::shared_ptr<qsb::Layer>& BottomLayer() const { return BottomLayer_; }
  const std::shared_ptr<qsb::Layer>& TopMaskLayer() const { return TopMaskLayer_; }
  const std::shared_ptr<qsb::Layer>& BottomMaskLayer() const { return BottomMaskLayer_; }
  // The first layer of the board on that surface of that type, when it holds more than 10 pads.
  static std::shared_ptr<qsb::Layer> GetMaskLayer(qsb::CircuitBoard* CB, int32_t Side, int32_t LayerType);

  // Checks and records the analysis macro (a placement template); empty: the one saved under
  // "DFTAnalysisFile". A file that is no template is refused with a message (False); a missing
  // or empty file becomes the current placement template.
  bool LoadAnalysisMacro(const std::string& MacroFile);

  // ---- Options ----
  bool IncludeMaskedICTAccessPads() const { return IncludeMaskedICTAccessPads_; }
  // Stores the option and makes the parts and nets count their ICT access again (no recount).
  void SetIncludeMaskedICTAccessPads(bool value);
  int32_t AnalysisSide() const { return AnalysisSide_; }
  // Nothing while unbound; 3 is stored as 4, and every part counts its access again.
  void SetAnalysisSide(int32_t value);
  bool IncludeVias() const { return IncludeVias_; }
  void SetIncludeVias(bool value) { IncludeVias_ = value; }
  float MinViaSize() const { return MinViaSize_; }
  void SetMinViaSize(float value) { MinViaSize_ = value; }
  int16_t PadSepType() const { return PadSepType_; }
  void SetPadSepType(int16_t value) { PadSepType_ = value; }
  bool ListAnalysis() const { return ListAnalysis_; }
  void SetListAnalysis(bool value) { ListAnalysis_ = value; }

  // ---- Counts ----
  // The main set's test points again (made current first); nothing while unbound.
  void CountCurrentProbes();
  // The main set's test points on side 1 and on side 2, any family, as last counted.
  int32_t TopProbeCount() const { return TopProbeCount_; }
  int32_t BottomProbeCount() const { return BottomProbeCount_; }
  // Pad type counts of both trace layers, then the test pads of each side with the pad rules'
  // masked option switched on for the run only.
  void CountTestPads();
  // Sorts every net into the pad access categories; the three counters are added to (and end in
  // the fields of those names). ShowProgress moves the progress bar every lGCnt nets. Returns the
  // included nets.
  int32_t CountPadAccessNets(int32_t& HasPadsAnySideNetCount, int32_t& HasPadsTopNetCount,
                             int32_t& HasPadsBottomNetCount, bool ShowProgress, int32_t lGCnt);
  // The critical net tables judged by ICT access pads and by probes; always 0.
  int32_t CountCriticalNets();
  // The probe coverage table for the analysed side and IncludedNetsCount; always 0.
  int32_t CountProbedNets();
  // Renews the boundary-scan nets of the bound board.
  void RefreshBSNets();
  // Hands out the three nets-with-pads counts and returns the included nets; renews the caption of
  // the probe category "IncludedNets".
  int32_t GetIncludedNetsCounts(int32_t& HasPadsAnySideNetCount, int32_t& HasPadsTopNetCount,
                                int32_t& HasPadsBottomNetCount);
  // "Total Nets:", "Boundary Scan Nets:" and "No Connect Nets:" with their numbers at column 25 and
  // "Included"/"Excluded" at column 35, then an empty line; nothing while unbound.
  void PrintIncludedNetsDesc(platform::TextWriter& File);
  // Lets the boundary-scan nets list their counts.
  void ListBSCounts(platform::ListView& ListView);
  // The board's net of row CurRow (from 0) of the nets list grid, respectively of the scanned nets
  // grid, found by name; Net is left as it was for a row past the end or without a board.
  void NetsListGridSelectChange(int32_t CurRow, std::shared_ptr<qsb::Net>& Net) const;
  void BoundaryScanNetsGridSelectChange(int32_t CurRow, std::shared_ptr<qsb::Net>& Net) const;

  // ---- Per-net tests and texts ----
  // Whether the net takes part in the counts; counts the no-connect and internal no-connect nets
  // looked at.
  bool IsNetIncluded(clsNet* Net, int32_t& NCCount, int32_t& InternalNCCount) const;
  // The net's name, Top, Bottom, boundary-scan type, class name, pin count and pin list by "|".
  static std::string NetAccessDesc(clsNet& Net, int32_t Top, int32_t Bottom);
  // The net's test points of the set on either side: "12: 100 Mil, 15 75 Mil".
  static std::string NetProbesDesc(const qsb::Net& Net, const qsb::Fixture* TestPointSet);
  // "(Exc NC: n)", or "(Inc NC: n, Exc True NC: t)" while no-connect nets are included.
  static std::string GetIncludedNetsText(qsb::CircuitBoard* CB);
  // Appends the net's row to AllCategory and, when both values are 0, to NoAccessCategory.
  static void AddNetToCategories(clsNet& Net, NetCategory& AllCategory, NetCategory& NoAccessCategory,
                                 int32_t TopValue, int32_t BottomValue);
  // A net other than ground or fixed that one part of resistance only joins to a ground or fixed
  // net (a parallel group of one part). The counts index the groups once instead.
  bool IsPullUpDownNet(const qsb::Net& Net) const;
  // "Both Sides" or the side's name and " Only", after "Area Analysis, " while the area is on.
  std::string SideDesc(bool Verbose = false) const;

  // ---- Pad spacing ----
  // The pad-to-pad findings of both sides over each side's test pads (category 0), then the bead
  // separation of each side; nothing while unbound or while PadSepRun. It has no stop: it goes
  // through every listed pad. The progress bar (may be null) runs to the number of pads.
  void RunSpacingAnalysis(clsBeadEdit* BeadEdit, platform::ProgressBar* ProgressBar1);
  // Entries 6, 2 and 13 of the program's DFT spacing table, read and written in place.
  float MinPadSep() const;
  void SetMinPadSep(float value);
  float MinPartSep() const;
  void SetMinPartSep(float value);
  float MinBeadSep() const;
  void SetMinBeadSep(float value);

  // ---- Test pads: helpers of the lists ----
  // The pad's centre lies in no probe keep-out of the layer's side and, with the area analysis
  // on, inside the area (edges included).
  bool IsPadInAnalysis(int32_t PadIndex, qsb::Layer& Layer) const;
  // The relief size (inches) of a pad name: the smaller of the "(w x h)" mils after "Relief".
  static float pfReliefFromPadName(const std::string& PadName);
  // "Masked", the relief in display units, or "".
  static std::string pfPadMaskDesc(const std::string& PadName);
  // The size in display units, 4 decimals, without a leading "0" (".5"); above Limit the limit
  // unless Mode is 1.
  static std::string pfFormatSize(float Size, float Limit, int32_t Mode);
  // A pad's size as the grids, the rows and the test pad search show it: pfFormatSize of its
  // width held to its height unless the pad is round.
  static std::string pfFormatPadSize(const qsb::Layer& Layer, int32_t Pad);
  // The text at the 1-based column after blanks (a line of Column - 1 characters takes it straight
  // on, an empty text adds nothing); a line already reaching the column takes it after one blank
  // (a long label never loses its value).
  static std::string pfTextAtColumn(std::string Line, const std::string& Text, size_t Column);
  // The row laid out at the columns when Separator is "|"; else unchanged.
  static std::string pfRowToPrintLine(const std::string& Row, const std::string& Separator,
                                      const std::vector<int16_t>& Cols);
  // The pad-to-part, respectively pad-to-pad, findings of a pad type (0 all) of the sides of
  // ListSide (1 top, 2 bottom, 3/4 both) copied into the lists from 1; how many.
  int32_t pfFilterPadPartSeps(int32_t ListSide, int32_t PadType, std::vector<PadSepRecord>& TopList,
                              std::vector<PadSepRecord>& BottomList) const;
  int32_t pfFilterPadSeps(int32_t ListSide, int32_t PadType, std::vector<PadSepRecord>& TopList,
                          std::vector<PadSepRecord>& BottomList) const;
  // The bead mask findings of a rule (0 to 3) from the bead design, per side; how many.
  static int32_t pfGetBeadMaskSeps(int32_t ListSide, int32_t Rule, clsBeadEdit* BeadEdit,
                                   std::vector<PadSepRecord>& TopList, std::vector<PadSepRecord>& BottomList);
  // The side of a row of the bead list (both sides: the bottom beads first; RowIndex becomes the
  // row within its side).
  int32_t pfBeadListSide(int32_t& RowIndex, const clsBead* Bead) const;
  // "BMS1" to "BMS4": rule 0 to 3 and its description; another key: 0, Description unchanged.
  static int32_t pfBeadMaskRule(const std::string& Key, std::string& Description);

  // ---- Parts ----
  // Files every part of the bound board into the 13 part categories; CountPads judges pins by
  // ICT access pads, else by probes. Always 0.
  int32_t CountIncludedParts(bool ShowProgress, bool CountPads);
  // The board's part named by the first field of row CurRow (from 0) of GridParts.
  void PartsListGridSelectChange(int32_t CurRow, std::shared_ptr<qsb::Part>& Part) const;
  bool pfPartIncluded(qsb::Part& Part) const;
  static bool pfInProbeKeepout(float X, float Y, int32_t Side, qsb::CircuitBoard* Board);
  std::string pfPartRow(clsPart& Part, int32_t Missing) const;
  static bool pfDeviceTypeMatches(const std::string& DeviceType, const std::string& Caption);
  void psInitPartLists();
  // The category's rows, caption, count and colour; all left as they were for another key.
  void psGetPartList(const std::string& Key, std::vector<std::string>& Rows, std::string& Caption,
                     int32_t& Count, int32_t& Color) const;
  void psGetPartCategoryCount(const std::string& Key, std::string& CountText, std::string& PercentText) const;
  // The part table's own spelling of a key given in any case (the key itself when none matches).
  std::string PartKeyAnyCase(const std::string& Key) const;
  void psResetPartColors();
  std::vector<PartCategoryList> PartCoverageParts;  // 0 to 12
  int32_t IncludedPartsCount = 0;

  // ---- Probes ----
  // Checks every test point of the main set against the probe spacing, the part separation and
  // the access pad rules: the three lists and each test point's tag, through the whole set.
  void RunProbesCollision(bool Analyze, platform::ProgressBar* ProgressBar1);
  // WhichPointers 0: a copy of the probe spacing list.
  void GetProbePointers(int32_t WhichPointers, std::vector<int32_t>& Pointers) const;
  // Counts of the set's test points on the analysed side by family (0 their sum) and by the type
  // of the pad under each (the probe count of the main set). The board's per-side probe counts
  // are the probe counts list's.
  void psCountProbes(qsb::Fixture* Set, std::vector<int32_t>& FamilyCounts, std::vector<int32_t>& PadTypeCounts);
  // One probe summary item of the probes report (see the source for the keys).
  void PrintProbeItem(const std::string& ItemKey, const std::string& sDelim, const std::vector<int16_t>& Cols,
                      const std::string& Heading, platform::TextWriter& File, bool PrintSummary);
  // The report line of the probe row of list position Position (number, name, probe type, X, Y,
  // side, pad, net, pad status) in the report's format: at the columns with "|", else joined by
  // the delimiter, field by field.
  std::string psBuildProbeRow(const qsb::Fixture& Set, const std::vector<int32_t>& List, size_t Position,
                              const std::string& Delimiter, const std::vector<int16_t>& Cols) const;
  int32_t pfSideCount(int32_t& TopCount, int32_t& BottomCount) const;
  float pfSidePercent(int32_t TopCount, int32_t BottomCount, int32_t BothCount, int32_t Total) const;
  // Results of the collision run: test point indexes in rising order (one 0 when empty).
  std::vector<int32_t> ProbeSepList = std::vector<int32_t>(1), PartSepList = std::vector<int32_t>(1),
                       PadRuleList = std::vector<int32_t>(1);
  int32_t ProbeSepCount = 0, PartSepCount = 0, PadRuleCount = 0;

  // ---- Result lists (one list view each; rows by key) ----
  void InitProbesListView(platform::ListView& ListView1);
  void InitPadSpacingListView(platform::ListView& ListView1) const;
  void InitTestPadsListView(platform::ListView& ListView1) const;
  void InitTestPadCoverageListView(platform::ListView& ListView1);
  void InitProbesCoverageListView(platform::ListView& ListView1);
  void InitPartsCoverageListView(platform::ListView& ListView1);
  void InitCriticalNetsListView(platform::ListView& ListView1);
  static void InitBeadPadStackListView(platform::ListView& ListView1);
  static void InitBeadPasteMaskListView(platform::ListView& ListView1);
  static void InitBeadProbesListView(platform::ListView& ListView1);
  // The seven rows of the bead paste mask list ("TW" to "Height").
  static void InitPadStackListItems(platform::ListView& ListView1);
  // Counts, percentages and colours after a count; every routine but the spacing one unticks the
  // rows. Only a tick fills a grid list: the parts count empties the parts grid list with its ticks,
  // and the coverage and critical counts empty the nets grid list with theirs.
  void ListProbeCounts(platform::ListView& ListView1) const;
  void ListTestPadCounts(platform::ListView& ListView1) const;
  void ListTestCoverageCounts(platform::ListView& ListView1);
  void ListProbeCoverageCounts(platform::ListView& ListView1);
  void ListPartsCounts(platform::ListView& ListView1);
  void ListCriticalNetsCounts(platform::ListView& ListView1, bool Pads);
  void ListPadSpacingCounts(platform::ListView& ListView1, clsBeadEdit* BeadsEdit) const;
  // The caption of each pad type row from the access pad rules.
  static void RefreshTestPadsItemDesc(platform::ListView& ListView1);
  int32_t BeadMaskSpacingIndex = 0;  // the bead mask rule of the spacing row last counted or ticked

  // ---- Row ticks: a ticked row fills its grid list (and colours its nets or parts); an unticked
  // one (or none) empties it ----
  void ProbesItemCheck(const platform::ListItem* lItem);
  void PadSpacingItemCheck(const platform::ListItem* lItem, clsBeadEdit* BeadsEdit);
  void TestPadsItemCheck(const platform::ListItem* lItem);
  void TestCoverageItemCheck(const platform::ListItem* lItem, bool Pads);
  void CriticalNetsItemCheck(const platform::ListItem* lItem, bool Pads);
  void PartsCoverageItemCheck(const platform::ListItem* lItem);
  void ProbeCoverageItemCheck(const platform::ListItem* lItem);
  // Grid lists of a side code: 1 the top list only, 2 the bottom only, other both.
  void SetGridTestPads(int32_t Side, const TestPadCategory& Top, const TestPadCategory& Bottom);

  // ---- Grids: rows on request (the bottom side's rows before the top side's); the probes, nets
  // and parts lists offer every element, so their one-element empty list is one blank row ----
  void ProbeCoverage_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                     bool ReadPriorRows) const;
  void PadSeparation_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                     bool ReadPriorRows) const;
  void TestPads_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                bool ReadPriorRows) const;
  void NetsList_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                bool ReadPriorRows) const;
  void PartsList_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                 bool ReadPriorRows) const;
  // Rows of a given list of test points of the main set: number, name, probe family and side;
  // no rows without the main set.
  void Probes_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                              bool ReadPriorRows, const std::vector<int32_t>& ProbePointers) const;
  // The scanned nets grid: the rows of the boundary-scan category last ticked (movBSNets).
  void ScannedNets_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                   bool ReadPriorRows) const;
  int32_t ProbeGridRowCount() const;
  int32_t PadSeparationGridRowCount() const;
  int32_t TestPadGridRowCount() const;
  int32_t NetsGridRowCount() const;
  int32_t PartsGridRowCount() const;
  // The columns of a grid row: a test point's nine; a spacing finding's eight, each the first
  // item's text and the second item's; a test pad's twelve; a net or part row's fields (the last
  // cut to 50 characters and "..." for nets, ".." for parts).
  std::vector<std::string> ProbeGridColumns(int32_t TestPoint) const;
  std::vector<std::pair<std::string, std::string>> PadSepGridColumns(int32_t Row) const;
  std::vector<std::string> TestPadGridColumns(int32_t Row) const;
  static std::vector<std::string> ListRowColumns(const std::string& Row, bool NetRow);
  // A report row's last field longer than 50 characters: its first 50 and the ellipsis.
  static void CutLastReportField(std::string& Field, const char* Ellipsis);
  // The same of given lists (entries from 1; bottom rows first) and spacing kind and bead rule.
  std::vector<std::pair<std::string, std::string>> PadSepRowColumns(const std::vector<PadSepRecord>& Top,
                                                                    const std::vector<PadSepRecord>& Bottom,
                                                                    int32_t Row, int32_t Kind, int32_t Rule) const;
  std::vector<std::string> TestPadRowColumns(const std::vector<int32_t>& Top, const std::vector<int32_t>& Bottom,
                                             int32_t Row) const;
  // A spacing finding as report lines: the first items, the second items, and the report line.
  std::array<std::string, 3> psBuildPadSepLines(int32_t Row, const std::string& Delimiter) const;
  static std::array<std::string, 3> PadSepLines(const std::vector<std::pair<std::string, std::string>>& Columns,
                                                const std::string& Delimiter);
  // The fields of those three lines, kept apart (a "|" or "," in a name or net shifts nothing).
  static std::array<std::vector<std::string>, 3> PadSepFields(
      const std::vector<std::pair<std::string, std::string>>& Columns);
  // The pad of a test pads, respectively spacing, grid row (0 for none); Side 1 or 2 reads that
  // side's list alone, another side the combined order and becomes the row's side.
  int32_t pfTestPadRowPad(int32_t& Side, int32_t Row) const;
  int32_t pfPadSepRowPad(int32_t& Side, int32_t Row) const;
  // The 1-based row of the first match from StartAt on (nets: row StartAt + 1 on); 0 for none.
  int32_t SearchNetsListGrid(const std::string& FindStr, int32_t StartAt, bool WholeWord) const;
  int32_t SearchTestPadGrid(const std::string& FindStr, int32_t StartAt, bool WholeWord) const;
  // Where a selected grid row lies: its point, side and net (outputs left alone on a failure).
  void ProbeCoverageGridSelectChange(int32_t CurRow, float& X, float& Y, int32_t& Side,
                                     std::shared_ptr<qsb::Net>& lNet) const;
  void PadSpacingGridSelectChange(int32_t CurRow, float& X, float& Y, int32_t& Side,
                                  std::shared_ptr<qsb::Net>& lNet) const;
  void TestPadGridSelectChange(int32_t CurRow, float& X, float& Y, int32_t& Side,
                               std::shared_ptr<qsb::Net>& lNet) const;

  // ---- Bead pad stacks: the bead design's definitions, the ticked one and its beads ----
  // The definitions of the design whose status shares a bit with Status (-1 every one, 0 none):
  // key, type, width and length (display units, 3 decimals), beads of both sides, status text;
  // red with a status bit, else blue. The tick is dropped.
  void ListBeadPadStacks(const clsBeadEdit* BeadEdit, platform::ListView& lsvBead, int32_t Status);
  // The listed definitions' texts and colours again; definitions not listed are skipped.
  static void RefreshBeadsPadStackList(const clsBeadEdit* BeadEdit, platform::ListView& lsvBead);
  // A ticked item makes its definition the ticked one; an unticked item leaves none.
  void BeadPadStackItemCheck(const platform::ListItem& lItem, const clsBeadEdit* BeadEdit);
  // The pad stack values of the ticked definition and its drawing; without one the values are
  // blanked and the picture cleared.
  void RefreshBeadPadStackListView(platform::ListView& lV, const clsBeadEdit* BeadEdit,
                                   platform::DrawingSurface& pbBead) const;
  // The ticked definition's pad stack drawn on the picture with the mask registration error;
  // without a ticked definition the picture is cleared.
  void DrawPadStack(platform::DrawingSurface& pbBead) const;
  const std::shared_ptr<clsBead>& TickedBead() const { return movBead_; }
  // The beads of the ticked definition on the analysis side (both sides: the bottom beads
  // first): name, size, pad type, X, Y (display units), side, net.
  void PadStackBeads_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                     bool ReadPriorRows) const;
  int32_t PadStackGridRowCount() const;
  std::vector<std::string> BeadGridColumns(int32_t Row) const;
  void PadstackGridSelectChange(int32_t CurRow, float& X, float& Y, int32_t& Side,
                                std::shared_ptr<qsb::Net>& lNet) const;

  // ---- Report sections (each line written to the open report file) ----
  // "Item", "Count" and "%" and the probes list's rule rows, respectively its other rows.
  void PrintProbeSepCounts(const platform::ListView& ListView1, platform::TextWriter& File) const;
  void PrintProbeCounts(const platform::ListView& ListView1, platform::TextWriter& File) const;
  // The spacing findings of a pad type key (or "BMS1" to "BMS4" with kind 2), counted afresh.
  void PrintPadSpacing(const std::string& ItemKey, int16_t SepType, clsBeadEdit* BeadsEdit, const std::string& sDelim,
                       const std::vector<int16_t>& Cols, const std::string& Heading, platform::TextWriter& File,
                       bool PrintSummary) const;
  void PrintAnalogPartsList(const std::string& sDelim, int32_t ReportFormat, const std::vector<int16_t>& Cols,
                            const std::string& Heading, platform::TextWriter& File) const;
  void PrintPartsList(const std::string& ItemKey, const std::string& sDelim, const std::vector<int16_t>& Cols,
                      const std::string& Heading, platform::TextWriter& File, bool PrintSummary) const;
  void PrintNetsProbeAccessList(const platform::ListItem* lItem, const std::string& sDelim,
                                const std::vector<int16_t>& Cols, const std::string& Heading,
                                platform::TextWriter& File, bool PrintSummary, bool PrintPins = false) const;
  void PrintCriticalNetsList(const platform::ListItem* lItem, const std::string& sDelim, const std::vector<int16_t>& Cols,
                             const std::string& Heading, platform::TextWriter& File, bool PadAccess, bool PrintSummary,
                             bool PrintPins = false) const;
  void PrintNetsPadAccessList(const platform::ListItem* lItem, const std::string& sDelim,
                              const std::vector<int16_t>& Cols, const std::string& Heading, platform::TextWriter& File,
                              bool PrintSummary, bool PrintPins = false) const;
  void PrintTestPads(const std::string& ItemKey, const std::string& sDelim, const std::vector<int16_t>& Cols,
                     const std::string& Heading, int32_t TotalIncludedNets, int32_t NetCountHasPadsTop,
                     int32_t NetCountHasPadsBottom, int32_t NetCountHasPadsAnySide, platform::TextWriter& File,
                     bool PrintSummary) const;

  // ---- Category tables ----
  void InitHighlightKeys();
  void InitPadAccessCategories();
  void InitProbeCoverageCategories();
  void InitCriticalNetCategories();
  // Empties the result lists, the test pad categories and the grid lists.
  void ClearResults();
  // Index of the category of that key (exact); 0 when none.
  int32_t GetTestPadCoverageIndex(const std::string& Key) const;
  int32_t GetProbeCoverageIndex(const std::string& Key) const;
  // The category's rows, index, count text and percentage of the included nets; all left as
  // they were for a key that no category has.
  void GetTestPadCoverageCategory(const std::string& Key, std::vector<std::string>& List, int32_t& Index,
                                  std::string& CountText, std::string& PercentText) const;
  void GetPadAccessCriticalCategory(const std::string& Key, std::vector<std::string>& List, int32_t& Index,
                                    std::string& CountText, std::string& PercentText) const;
  void GetProbeCriticalCategory(const std::string& Key, std::vector<std::string>& List, int32_t& Index,
                                std::string& CountText, std::string& PercentText) const;
  void GetProbeCoverageCategory(const std::string& Key, std::vector<std::string>& List, int32_t& Index) const;
  // The highlight colour of the key while HighlightNets is on; 0 otherwise or for another key.
  int32_t GetProbeRowColor(const std::string& Key) const;
  // The pad type 0 to 10 whose key is Key (0 when none) and its caption (left as it was then).
  void GetPadTypeRow(const std::string& Key, std::string& Caption, int32_t& PadType) const;
  // The test pad category of the key (0 to 19; another key: its pad type, else 0) and caption.
  static int32_t GetTestPadCategoryIndex(const std::string& Key);
  // These look-ups match keys exactly. A list row's key given in another case is spelt as the pad
  // category or pad type table spells it (the key itself when none matches), for the row ticks and
  // the report sections, which take a key in any case.
  static std::string PadKeyAnyCase(const std::string& Key);
  std::string GetTestPadCategoryCaption(const std::string& Key) const;
  // The count of a test pad category on the analysed side and its percentage of Total: for
  // "AllPads" of the given nets-with-pads values, for the others of the category's own.
  void GetTestPadCountText(const std::string& Key, int32_t Total, int32_t TopNets, int32_t BottomNets,
                           int32_t AnySideNets, std::string& CountText, std::string& PercentText) const;

  // ---- Analysis area and highlights ----
  bool AnalyzeArea() const { return AnalyzeArea_; }
  // Stores the flag and shows or hides the area rectangle.
  void SetAnalyzeArea(bool value);
  // True shows the rectangle while the area analysis is on; False hides it.
  void SetAreaView(bool value);
  // Stores the area (corners in any order) and draws it as the board's drawing object "AA": one
  // green rectangle. Nothing while unbound.
  void SetArea(float MinX, float MinY, float MaxX, float MaxY);
  bool ValidArea() const { return AnalyzeAreaObject_ != nullptr; }
  float AreaMinX() const { return AreaMinX_; }
  float AreaMinY() const { return AreaMinY_; }
  float AreaMaxX() const { return AreaMaxX_; }
  float AreaMaxY() const { return AreaMaxY_; }
  const std::shared_ptr<qsb::DrawingObject>& AnalyzeAreaObject() const { return AnalyzeAreaObject_; }
  bool HighlightNets() const { return HighlightNets_; }
  // False first clears the net colours; the value goes on to the boundary-scan nets.
  void SetHighlightNets(bool value);
  // Net colours 0, part colours and the outer layers' pad colours reset; nothing while unbound.
  void ClearHighlights();
  // While HighlightNets: every net colour 0, then (unless ClearOnly or Color 0) the nets of
  // GridNets get Color.
  void HighlightGridNets(int32_t Color, bool ClearOnly);

  // ---- Results (read by the lists, grids and reports) ----
  std::vector<NetCategory> TestPadCoverageNets;    // 0 to 12
  std::vector<NetCategory> ProbeCoverageNets;      // 0 to 6
  std::vector<NetCategory> PadAccessCriticalNets;  // 0 to 11
  std::vector<NetCategory> ProbeCriticalNets;      // 0 to 11
  std::vector<NetHighlightColor> HighlightKeys;    // 0 to 10
  int32_t IncludedNetsCount = 0;
  int32_t HasPadsAnySideNetCount = 0, HasPadsTopNetCount = 0, HasPadsBottomNetCount = 0;
  std::vector<TestPadNetCount> TestPadNetCounts;                      // 0 to 19
  std::vector<TestPadCategory> TopTestPads, BottomTestPads;           // 0 to 19
  std::vector<PadSepRecord> TopPadSeparations, BottomPadSeparations;  // pad-part findings from 1
  // Pad-to-pad findings of the spacing run, from 1 (element 0 empty).
  std::vector<PadSepRecord> TopPadPadSeparations = std::vector<PadSepRecord>(1),
                            BottomPadPadSeparations = std::vector<PadSepRecord>(1);
  std::vector<int32_t> PadNameCounters = std::vector<int32_t>(11);     // by pad type
  std::vector<int32_t> ProbeCountsByFamily = std::vector<int32_t>(5);  // 1..4, 0 their sum
  std::vector<int32_t> ProbeCountsByPadType = std::vector<int32_t>(11);
  int32_t TopTestPadCount = 0, BottomTestPadCount = 0;  // test pads found on each side
  // Grid lists: one empty element (0 for GridProbes) when empty; pads and separations from 1.
  std::vector<std::string> GridNets = std::vector<std::string>(1);
  std::vector<std::string> GridParts = std::vector<std::string>(1);
  std::vector<int32_t> GridProbes = std::vector<int32_t>(1);
  std::vector<int32_t> GridTopPads = std::vector<int32_t>(1), GridBottomPads = std::vector<int32_t>(1);
  std::vector<PadSepRecord> GridTopSeparations = std::vector<PadSepRecord>(1);
  std::vector<PadSepRecord> GridBottomSeparations = std::vector<PadSepRecord>(1);

 private:
  // Releases the board binding and empties the results; every step runs.
  void ClearAnalysis();
  // The test pads of one side into its categories (the first holds every test pad); returns the
  // number of test pads.
  int32_t CountSideTestPads(qsb::Layer* Layer, int32_t Side, std::vector<TestPadCategory>& Categories,
                            std::vector<PadSepRecord>& Separations);
  // Appends a pad-to-part finding for a pad near (512) or hidden under (128) a part of two or
  // more pins.
  void AddPadPartSeparation(qsb::Layer& Layer, int32_t PadIndex, int32_t PartID,
                            std::vector<PadSepRecord>& Separations) const;
  // The pad-to-pad walk of one side, through every listed pad.
  void psFindPadSpacing(qsb::Layer* Layer, const std::vector<int32_t>& PadList, int32_t PadCount,
                        std::vector<PadSepRecord>& Findings, platform::ProgressBar* ProgressBar1,
                        int32_t& ProgressBase);
  // The board's main test-point set: "MFK|", else the per-board object's main set (never the
  // alternates or a flying-probe set), else a new "MFK|" set.
  std::shared_ptr<qsb::Fixture> FindMainFixture() const;
  // Removes the drawing object "AA" from the board the rectangle was drawn on.
  void RemoveAreaObject();
  // Removes the drawing object "AA" from the bound board (the analysis going).
  void RemoveBoundAreaObject();
  // Empties the net category tables of a count and its included nets.
  static void EmptyCategories(std::vector<NetCategory>& Categories);

  std::shared_ptr<qsb::CircuitBoard> CB_;
  std::weak_ptr<clsMyCircuitBoard> MyCB_;
  std::shared_ptr<qsb::Fixture> MainFixture_;
  int32_t MainFixtureTPCount_ = 0;
  int32_t TopProbeCount_ = 0, BottomProbeCount_ = 0;
  std::shared_ptr<qsb::Layer> TopLayer_, BottomLayer_, TopMaskLayer_, BottomMaskLayer_;
  bool IncludeMaskedICTAccessPads_ = false;
  bool HighlightNets_ = true;
  int32_t AnalysisSide_ = 4;
  bool AnalyzeArea_ = false;
  std::shared_ptr<qsb::DrawingObject> AnalyzeAreaObject_;
  std::weak_ptr<qsb::CircuitBoard> AreaBoard_;  // the board the rectangle was drawn on
  float AreaMinX_ = 0, AreaMinY_ = 0, AreaMaxX_ = 0, AreaMaxY_ = 0;
  bool IncludeVias_ = true;
  float MinViaSize_ = 0.022f;
  int16_t PadSepType_ = 0;
  bool ListAnalysis_ = false;
  int32_t PartRowAccessType_ = 0;  // the part rows' pin lists: 0 access pads, 1 probes
  std::shared_ptr<clsBead> movBead_;  // the ticked bead pad stack
};

// A layer's pads coloured by their access kind from the pad access colour table (bClear: every
// pad colour 0); an installed colouring replaces it (tests).
using ColorLayerPadsByAccessFn = std::function<void(qsb::Layer& layer, bool bClear)>;
void gsSetColorLayerPadsByAccess(ColorLayerPadsByAccessFn coloring);
void gsColorLayerPadsByAccess(qsb::Layer& layer, bool bClear);

}  // namespace qx
