#pragma once
// The reports window without widgets ("Quorvex System Reporter", form "frmReports"): the report
// tree of the project's products, plates and boards, the options, the page model and the report
// writers that the tree's nodes run. A node is routed by the key words it and its ancestors
// added (never by model keys such as a board's name), the model object it reports is stored at
// its Tag. Test points are listed through a sorted copy of their set and names are cut in the
// record only. Reports never change the model: a board without a current set is reported with its
// first set, which stays not current (pfGetBoardTestPointSet).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "app/reports/report_page.h"
#include "platform/ui/tree_view.h"

namespace qsb {
class CircuitBoard;
class DrawingObject;
class Drill;
class DrillCollection;
class Fixture;
class Parts;
class Plate;
class Product;
class System;
}  // namespace qsb

namespace qx {

// The model object behind a report node.
using ReportObject =
    std::variant<std::monostate, std::shared_ptr<qsb::CircuitBoard>, std::shared_ptr<qsb::Fixture>,
                 std::shared_ptr<qsb::DrawingObject>, std::shared_ptr<qsb::Drill>,
                 std::shared_ptr<qsb::DrillCollection>, std::shared_ptr<qsb::Parts>, std::shared_ptr<qsb::Plate>>;

// The set a board's reports read: its current test-point set, or its first set when none is
// current (left as it is). Null when the board has no set.
std::shared_ptr<qsb::Fixture> pfGetBoardTestPointSet(qsb::CircuitBoard& board);

// One pin of a board's net list.
struct NetListPin {
  std::string netName, partName, pinName, side;
  int32_t netID = 0, partID = 0;
  float x = 0, y = 0;  // inches
};

// One tool of the report being written: its number and its diameter in inches.
struct ReportTool {
  int32_t ID = 0;
  float Diameter = 0;
};

class frmReports {
 public:
  static constexpr const char* kCaption = "Quorvex System Reporter";

  frmReports();
  frmReports(const frmReports&) = delete;
  frmReports& operator=(const frmReports&) = delete;

  // Builds the tree of the system's products and the origins (a datum when given); the window's
  // load and every model change of the session call it. The current report node is forgotten.
  void Load(qsb::System& system, const float* datumX = nullptr, const float* datumY = nullptr);
  // Drops the tree and every model object it holds (unload).
  void Unload();

  // --- Running a report ---
  // Runs the node's report to the destination; a failure of the writer passes to the caller.
  void SelectPrintReport(const std::string& key, int16_t where);
  // The node's report into the preview (a node click): true when it ran without failure.
  bool RunIntoPreview(const std::string& key);
  // Re-runs the current report node into the preview (options, RefreshDisplay).
  void RefreshCurrentReport();
  // The current report node run into the file, opened first by gfOpenOutputFile (which shows
  // "Error opening file: " and the error when it fails; `openFailureShown` is then set): the text
  // replaces the file only when the whole report was written (through a new file of a unique
  // name). "" on success, else the failure.
  std::string PrintToFile(const std::string& path, bool* openFailureShown = nullptr);
  // The current report node run for the printer: the lines of the one document, or nothing and
  // a failure text when the writer failed or the user stopped it.
  bool RunForPrinter(std::vector<std::string>& lines, std::string& failure);

  // --- Options ---
  void SetDecimals(int16_t decimals) { page.decimals = decimals; }
  void SetProbeSortOption(int32_t option, int32_t locationIndex);  // 0 number, 1 net name, 2 location
  void SetReportView(int16_t mode) { page.viewMode = mode; }
  void SetAllBoards(bool on);
  void SetIncludeNoConnect(bool on);
  void SetAppendTooling(bool on);
  void SetOriginIndex(int32_t index);

  // --- Tree and object list ---
  // A node under the parent ("" for the root) with its own key word (routing) and its Tag (0: none).
  void AddNode(const std::string& parentKey, const std::string& key, const std::string& text,
               const std::string& word, int32_t tag);
  // The placeholder child of a node (gsAddPlaceholderNode): key parent & "None", image "None".
  void AddPlaceholder(const std::string& parentKey, const std::string& text);
  bool HasWord(const std::string& key, const char* word) const;
  int32_t AddObjectToReportArray(ReportObject object);
  std::shared_ptr<qsb::CircuitBoard> GetCB(int32_t index) const;
  const ReportObject& ObjectAt(int32_t index) const;
  int32_t TagOf(const std::string& key) const;
  // The key words of the node and its ancestors, root first (model keys left out).
  const std::vector<std::string>& WordsOf(const std::string& key) const;

  // --- Writers (public for the tests and the board reports) ---
  // A test point report node (board route, CheckSum and transfer probe nodes): form and side
  // from the node's words, the set from its Tag.
  void psSelectTestPointReport(qsb::CircuitBoard* board, const std::string& key, int16_t where);
  // Every build starts from empty records, tool table and probed-net table, numbering from 0; a
  // board without a set is reported from that start too, not from the previous run's tables.
  void ResetTestPointRecords();
  int32_t BuildTestPointsRecordset(qsb::CircuitBoard* board, const qsb::Fixture& set, int32_t side, float originX,
                                   float originY);
  void psPrintTestPointsReport(qsb::CircuitBoard* board, std::shared_ptr<qsb::Fixture> set, int32_t form,
                               int16_t where, int32_t side);
  void psPrintTransferProbeReport(const std::shared_ptr<qsb::Fixture>& set, int32_t form, int16_t where);
  static void psSetTestPointReportFields(int32_t form, int32_t decimals, ReportLayout& layout);
  static std::string pfGetSortCaption(int32_t sort);
  std::vector<std::string> GetNetsWithoutProbes(qsb::CircuitBoard* board);
  int32_t BuildCBDrillRecordset(const qsb::Drill* drill, float originX, float originY);
  // The records of a board drill report of the table: a plated table's plated holes; the board's
  // unplated (mechanical) table's holes and then the holes the board's plated tables mark unplated.
  int32_t BuildBoardDrillRecordset(qsb::CircuitBoard* board, const qsb::Drill* drill, float originX, float originY);
  int32_t BuildDODrillRecordset(const qsb::DrawingObject& object, float originX, float originY, int32_t elementID);
  static void psSetDrillReportFields(int32_t form, int32_t decimals, ReportLayout& layout);
  void psPrintCBDrillReport(qsb::CircuitBoard* board, const qsb::Drill* drill, int32_t form, int16_t where);
  void psPrintDODrillReport(const qsb::DrawingObject& object, int32_t form, int16_t where);
  void psAppendToolingHoles(qsb::CircuitBoard* board, int16_t where);
  void psBuildToolTable();
  static int32_t pfFindToolByDiameter(const std::vector<ReportTool>& tools, float diameter);
  void psPrintToolTable(int16_t where);
  int32_t BuildTestJetPlateReport(const qsb::DrawingObject& object, float originX, float originY);
  void PrintTestJetPlateReport(const qsb::DrawingObject& object, int16_t where);
  static int32_t TestJetsInPlate(const qsb::DrawingObject& object);
  int32_t pfBuildProbeTipRecordset(const qsb::DrawingObject& object, float originX, float originY);
  static void psSetProbeTipReportFields(int32_t form, ReportLayout& layout);
  void psPrintProbeTipList(const qsb::DrawingObject& object, int32_t form, int16_t where);
  void psPrintProbePartNumbersReport(qsb::Product* product, int16_t where);

  // --- State ---
  platform::TreeView tvReports;
  ReportPage page;
  bool includeTitle = true;                            // "Include Header"
  bool allBoards = true, allBoardsEnabled = false;     // "All Circuit Boards"
  bool appendTooling = false, appendToolingEnabled = false;  // "Append Tooling "
  bool includeNoConnect = false;                       // "Include No Connect"
  bool printToFile = true;                             // "Print To File"
  int32_t probeSort = 1;  // 1 number, 2 net name, 3 to 10 location scan orders
  bool locationEnabled = false;                        // cmbByLocation
  std::string reportFileExtension = "rpt";
  bool appendToolingEnableFlag = false;  // a board has a tooling drill table
  std::string currentReportNode;         // "" when none
  std::shared_ptr<qsb::Product> currentProduct;
  std::vector<ReportTool> toolTable;
  std::vector<float> recordDiameters;  // inches, one per drill record
  int32_t runningNumber = 0;
  std::unordered_map<int32_t, bool> probedNets;
  std::unordered_set<int32_t> noConnectNets;
  std::vector<NetListPin> netListPins;
  int32_t longestNetName = 0, longestPartName = 0;
  bool pfNetHasProbe(int32_t netID) const { return netID >= 1 && probedNets.count(netID) != 0; }
  bool pfNetIsNoConnect(int32_t netID) const { return netID >= 1 && noConnectNets.count(netID) != 0; }

 private:
  void psPrintAllBoardsReport(const std::string& key, int16_t where);
  void psSelectBoardReport(const std::shared_ptr<qsb::CircuitBoard>& board, const std::string& key,
                           int16_t where);
  void psSelectDrillFileReport(qsb::CircuitBoard* board, const std::string& key, int16_t where);
  void WriteDrillBody(const ReportLayout& layout, int32_t form, int16_t where, int32_t count);
  enum class HolePlating { Any, Plated, Unplated };
  void AppendDrillRecords(const qsb::Drill& drill, float originX, float originY, HolePlating plating);
  // The frame of an NC program (Excellon): "M48", number format and units, the header lines as
  // ";" comments, the tools, "%"; the body; "T0" when no tool was defined, "M30". Units 0
  // inches, 3 millimetres.
  void BeginExcellon(int16_t where, const std::string& fixedDigits, int32_t units);
  void EndExcellonHeader(int16_t where);
  void EndExcellon(int16_t where);
  int32_t excellonUnits_ = 0;
  int32_t excellonTools_ = 0;  // the tools the program's header defines

  std::vector<ReportObject> objects_;  // 1-based: entry 0 stays empty
  // The product of each "Standard Probes List" node.
  std::unordered_map<std::string, std::shared_ptr<qsb::Product>> probeListProducts_;
  std::unordered_map<std::string, std::vector<std::string>> words_;
  int32_t testJetNameWidth_ = 0;
};

}  // namespace qx
