#pragma once
// The probe model's object for one board (clsMyCircuitBoard): binds a board of the model and its
// main test-point set ("MFK|"), owns the board's net collection, part records, pad groups and the
// objects its properties make on first read, and keeps the look-up arrays and count tables that
// every probe operation on the board uses.
//
// Ownership: the board object owns its net collection, part records and pad groups; those refer
// back to it and to the model board through plain pointers, which ClearAllReferences clears.
// Members of later work (placement and numbering runs, pad access, the pads collection, editing,
// resizing, parallel parts, net pairs, the project tree, compare) join this class in their own
// sources.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/model/net_counts.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class Error;
enum class MsgBoxResult : int32_t;
class TextWriter;
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
class Quorvex;
class Part;
class DrawingObject;
class GCPolyGon;
class Net;
class Product;
}  // namespace qsb

namespace qx {

class clsNet;
class colNets;
class colPads;
class clsPart;
class clsDFTAnalysis;
class clsBeadEdit;
class clsLayer;
class clsProbe;
class clsPlaceProbes;
class clsGroups;
class clsProbeSeries;
class clsParallelParts;
class clsConnectedNets;
struct NetListEntry;

// A progress bar that a long member moves: its maximum and its value (either may be empty).
struct ProgressTarget {
  std::function<void(int32_t)> SetMax;
  std::function<void(int32_t)> SetValue;
};

// Shows a failure that RunNumberingStep handed back: "Probe numbers would pass 2147483647:
// numbering stopped." for an overflow, else its description (title "Number Probes").
void gsReportNumberingFailure(const platform::Error& failure);

class clsMyCircuitBoard {
 public:
  clsMyCircuitBoard();
  ~clsMyCircuitBoard();
  clsMyCircuitBoard(const clsMyCircuitBoard&) = delete;
  clsMyCircuitBoard& operator=(const clsMyCircuitBoard&) = delete;

  // ---- Public fields ----
  std::string Key;   // the collection key: the model board's Key
  std::string Name;  // the model board's Name
  int32_t Instance = 0;
  std::string msvIDKey;  // "CB" and the model board's Key
  std::shared_ptr<qsb::CircuitBoard> CB;
  std::shared_ptr<qsb::Fixture> movCBTestPoints;   // the main set "MFK|"
  std::shared_ptr<qsb::Fixture> movAltTestPoints;  // the alternates "ALTF|", on first use
  std::shared_ptr<clsLayer> TopCompareLayer, BottomCompareLayer;
  bool mbvPadsLoaded = false;
  bool BuiltConnectedNets = false;
  int32_t mlvMaxNetID = 0;
  int32_t mlvMaxPartID = 0;
  int32_t mlvTotalNets = 0;              // the nets that count, counted once the nets are built
  float LoImpNetPairsThreshold = 100.0f;  // low-impedance threshold of the board's net pairs
  std::string fsvStatusBarText;          // status text of the probe counts; emptied by a recount

  // ---- Binding and release ----
  // Binds the board and its main set (a set named FixtureName is added to a board without sets),
  // sets the board's view to pads only and applies the display colours.
  void InitializeCB(std::shared_ptr<qsb::CircuitBoard> lCB, const std::string& FixtureName);
  // Releases the bound objects and breaks every back reference to this object. Refused (False)
  // while the board's pads are loading.
  bool ClearAllReferences();
  // True while a long operation on this board lets window messages run.
  bool pfBusy() const { return busy_; }

  // ---- Placing into a set other than the main one ----
  // While a scope lives, the board's placement adds to Set instead of the main set: Set is
  // movCBTestPoints, the pad bindings of Side are PadFlags (the caller's, kept from net to net)
  // and the other side's bindings and the TPID maps are empty ones of the scope. Everything is
  // put back when the scope ends; PadFlags then holds Set's bindings of that side.
  class OtherSetScope {
   public:
    OtherSetScope(clsMyCircuitBoard& board, std::shared_ptr<qsb::Fixture> set, int32_t side,
                  std::vector<int32_t>& padFlags);
    ~OtherSetScope();
    OtherSetScope(const OtherSetScope&) = delete;
    OtherSetScope& operator=(const OtherSetScope&) = delete;

   private:
    void Swap();
    clsMyCircuitBoard& board_;
    std::shared_ptr<qsb::Fixture> set_;
    std::vector<int32_t>& flags_;
    std::vector<int32_t> otherSide_;
    std::unordered_map<int32_t, int32_t> topMap_, bottomMap_;
    std::unordered_set<int32_t> numbered_;
    std::unordered_map<int32_t, int16_t> resized_;
    bool top_;
  };
  // The set a live OtherSetScope places into; null otherwise.
  const std::shared_ptr<qsb::Fixture>& OtherPlacementSet() const { return otherSet_; }

  // ---- Owned objects, made on first read ----
  std::shared_ptr<qx::colNets> colNets();
  void SetcolNets(std::shared_ptr<qx::colNets> vData);
  std::shared_ptr<colPads> Pads();
  void SetPads(std::shared_ptr<colPads> vData);
  platform::KeyedCollection<clsPart>& Parts();
  platform::KeyedCollection<std::string>& DesignReview();
  std::shared_ptr<clsDFTAnalysis> DFTAnalysis();
  std::shared_ptr<clsBeadEdit> BeadsEdit();
  bool pfHasNets() const { return movNets_ != nullptr; }

  // ---- Simple properties ----
  bool PadsLoaded() const { return mbvPadsLoaded; }
  // False also makes every net reload its pads on next use.
  void SetPadsLoaded(bool NewValue);
  // Every net reloads its pads on next use; the outer layers are taken again.
  void ClearPadsLoaded();
  void SaveDatum();
  float ManualAlignX() const { return mnvManualAlignX_; }
  void SetManualAlignX(float v) { mnvManualAlignX_ = v; }
  float ManualAlignY() const { return mnvManualAlignY_; }
  void SetManualAlignY(float v) { mnvManualAlignY_ = v; }
  float pfSavedXDatum() const { return mnvSavedXDatum_; }
  float pfSavedYDatum() const { return mnvSavedYDatum_; }
  // Longest net / part name (characters), cached after the first non-zero answer.
  int32_t MaxNetNameLen();
  int32_t MaxPartNameLen();
  int32_t pfGetMaxNetNameLen() const;
  int32_t pfGetMaxPartNameLen() const;
  const std::shared_ptr<qsb::Layer>& pfTopLayer() const { return movTopLayer_; }
  const std::shared_ptr<qsb::Layer>& pfBottomLayer() const { return movBottomLayer_; }

  // ---- Loading ----
  // Loads a newly bound board: part types and hidden large parts, the arrays, the net classes
  // and flags by name (unless a project loads), the count tables.
  void GetAllCBValues(bool ViaAccessSearch);
  // Builds the nets, counts, probe arrays and part records.
  void LoadArrays(bool ViaAccessSearch);
  // Rebuilds the pad and test point arrays from the main set.
  void LoadProbesArrays();
  // Loads the pads of every net once, with a progress bar that Esc can cancel. Nothing happens
  // while the pads are loaded, or while this board is already busy.
  void LoadPadsOnNets(bool ViaAccessSearch);
  void CountNetTypes();

  // ---- Counts ----
  int32_t NetsCount(int32_t Side, int32_t Connect, int32_t LimitedAccess, bool Exclusive) const;
  int32_t ProbesCount(int32_t Side, int32_t Connect, int32_t LimitedAccess, bool Exclusive) const;
  int32_t NetsWithProbesCount(int32_t Side, int32_t Connect, int32_t LimitedAccess, bool Exclusive) const;
  int32_t NetsWithoutProbesCount(int32_t Side, int32_t Connect, int32_t LimitedAccess, bool Exclusive) const;
  NetCountTable& pfNetTypeCounts() { return matNetTypeCounts_; }
  NetCountTable& pfProbeCounts() { return matProbeCounts_; }
  NetCountTable& pfNetsWithProbes() { return matNetsWithProbes_; }
  NetCountTable& pfNetsWithoutProbes() { return matNetsWithoutProbes_; }
  // Test points of the main set on the side (3 all); 0 without a set.
  int32_t CountTestPoints(int32_t Side) const;
  // Test points of the board's current set of the family (0 any) on the side (3, 4 any).
  int32_t CountProbes(int16_t ProbeFamily, int32_t Side) const;

  // ---- Look-ups ----
  std::shared_ptr<clsNet> GetNetFromNetID(int32_t NetID);
  std::string GetNetNameFromNetID(int32_t NetID);
  std::shared_ptr<clsNet> GetNetFromName(const std::string& NetName);
  std::shared_ptr<clsNet> GetNetFromPlace(const clsPlaceProbes& cPlace);
  int32_t GetTPIndex(const qsb::Fixture* Fxr, int32_t TPID) const;
  std::shared_ptr<clsNet> GetMyNetFromTPID(const qsb::Fixture* Fxr, int32_t TPID);
  int32_t GetNetIDFromTPID(const qsb::Fixture* Fxr, int32_t TPID) const;
  int32_t GetTPIndexFromNode(const platform::TreeNode& Nod) const;
  std::shared_ptr<clsNet> GetMyNetFromNode(const platform::TreeNode& Nod);
  // The pad at the point on the side's outer layer (0 none), with its data.
  int32_t GetPadIndexFromLocation(float X, float Y, int32_t Side, float& Width, float& Height,
                                  std::string& PadType, int32_t& PadShape, int32_t& Access,
                                  int32_t& NetID) const;
  // TPID of the main set's test point on the pad (0 none or outside the array).
  int32_t PadTPID(int32_t PadIndex, int32_t Side) const;
  void SetPadTPID(int32_t PadIndex, int32_t Side, int32_t TPID);
  // The pad under the test point on the side (0 none).
  int32_t PadIndexFromTPID(int32_t TPID, int32_t Side) const;
  void SetPadIndexFromTPID(int32_t TPID, int32_t Side, int32_t NewValue);
  int32_t MaxNetID() const { return mlvMaxNetID; }
  int32_t MaxPartID();

  // ---- Adding test points ----
  // Adds (or, with TPIndex, configures) a test point of the main set with the family's
  // assignment on the pad kind; links pad and test point. The TPID; 0 when nothing was added.
  int32_t AddTestPoint(const std::string& PinName, int32_t ProbeNumber, int32_t PadIndex, float X, float Y,
                       int32_t Side, int16_t ProbeSize, std::string PadType, int32_t NetID, int32_t PadAccess,
                       bool AutoNumber, int32_t TPIndex = 0);
  // Places on the pad when the step's pad rules allow it. True when a test point was added.
  bool AddTestPointNoNet(clsPlaceProbes& cPlace, int32_t PadIndex, float X, float Y, float PadWidth,
                         float PadHeight, const std::string& PadType, int32_t PadShape, int32_t PadAccess,
                         int32_t Side, bool PromptForOverride, int32_t NetID, float DrillDiam);
  // Adds an alternate to the "ALTF|" set; its index (0 after a failure).
  int32_t AddAlternate(float X, float Y, int32_t Side, int16_t ProbeSize, int32_t NetID);
  // Sets the main set's test point's net, asking first when it has one.
  bool ChangeProbeNetID(int32_t TPIndex, int32_t NetID);

  // ---- Pad access: the live access on the layers, the saved access per side ----
  // Sets one pad's live access and colour (-1 changes nothing; sides 1 and 2); with UpdateSaved
  // also its saved access.
  void SetPadAccess(int32_t Side, int32_t PadIndex, int32_t PadAccess, bool UpdateSaved);
  // Every pad of both outer layers gets the live access.
  void SetPadAccessAll(int32_t NewAccess);
  // Puts one pad's saved access back (sides 1 and 2).
  void ReSetPadAccess(int32_t Side, int32_t PadIndex);
  // Puts the saved access back on every listed pad (side 1 top, any other bottom).
  void UndoPadAccess(int32_t Side, const std::vector<int32_t>& ModPads);
  // The saved access; none for another side or a pad never saved.
  std::optional<int32_t> GetSavedPadAccess(int32_t Side, int32_t PadIndex) const;
  // Accessible vias and blind vias under a part of more than one pin get no access.
  void SetViaAccess(qsb::CircuitBoard* lCB, qsb::Layer* Lyr, int32_t Side);
  // Clears the pad kind of every pad of both outer layers.
  void ResetPadType();

  // ---- Pads collection ----
  // Adds one pad to its size group (made when missing) and stores its saved access.
  void AddPadToCollection(float Width, float Height, int32_t Shape, const std::string& PadType,
                          int32_t PadIndex, int32_t Side, int32_t NetID, bool OnePinPart, int32_t Access);
  // One child per pad kind below the pads-collection node.
  void ExpandPadsCollections(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // One child per size group holding the node's pad kind, with its top and bottom counts; an
  // empty collection loads the pads first.
  void ExpandPadsCollection(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void RefreshPadsCollection();
  // Raises the counts to the highest numbers in the layer's pad names "Pad<n>", "BD<n>", "Via<n>".
  void CountExistingPadTypesFromName(qsb::Layer* Lyr, int32_t& PadCount, int32_t& BeadCount,
                                     int32_t& ViaCount);
  // Reads the outline layer's lines in their chained order and builds nothing from them: the
  // answer is always empty (the board's outline polygon comes from gsLoadBoardOutlinePolyGon).
  std::shared_ptr<qsb::GCPolyGon> AddOutlinePolyGonFromOutlineLayer();

  // ---- Placement runs ----
  // Runs one step on the board's nets (or its pad, drill, part-type or pad-access procedure); the
  // probes placed (0 for a drilled-alternate step, whose count goes to the run's tally). Refused
  // (0) while a run on this board lets events through.
  int32_t RunPlaceProbesClass(clsPlaceProbes& cPlaceProbes, bool UpdateCounts);
  void RunGroup(clsGroups& PPGroup);
  void RunProbeSeries(clsProbeSeries& ProbeSeries);
  // Places on the nets of the board's test circuit that the group names (by name, then key, then
  // description, without regard to case; an empty name takes every circuit).
  int32_t RunPlaceProbesOnCircuit(clsPlaceProbes& cPlaceProbes, const std::string& PlaceOnCircuit);
  // Places on one net with the placement panel's current step, with messages.
  void AddProbesToNetID(int32_t NetID, qsb::Quorvex* QX, platform::TreeView* tvNets);
  // Registers a count node's key once.
  void AddResultsKey(const std::string& Key);
  void ClearPlaceResults(const clsPlaceProbes& cPlace);
  std::vector<std::string> masvResultsKeys;
  // Lets waiting events run once, with the board marked busy so that a pumped event can neither
  // start a run nor edit its test points. False when the board was released meanwhile.
  bool pfPumpEvents();
  // The probe counts of the nets tree (later work: nothing yet).
  void UpdateProbeCounts(platform::TreeView* tvNets, bool ReExpand);

  // ---- Pad, drill and pad-access steps; probes on parts ----
  // Every pad of the group's side (pads on nets with enough probes passed over); test points added.
  int32_t pfPlaceOnAllPads(clsPlaceProbes& cPlace);
  // Every hole of the main drill table, at the hole's position; test points added.
  int32_t pfPlaceOnDrills(clsPlaceProbes& cPlace);
  // Gives every pad of the group's side (or only PadIndex) the step's access; always 0.
  int32_t pfRunPadAccessStep(clsPlaceProbes& cPlace, int32_t PadIndex);
  // Probes on the part's pins through their nets' placement (or at the pins' positions when the
  // step places on pins); the series' tear-up setting is kept.
  int32_t PlaceProbesOnPart(clsPlaceProbes& PlaceProbes, qsb::Part* CPart, bool Prompt, bool ClearNetResults,
                            int32_t Side);
  // A test point on every pin on Side (every pin of a "TH" part).
  int32_t ForceProbesOnPartPins(qsb::Part* CPart, bool Prompt, bool ClearNetResults, int32_t Side);
  // The step's access on the pads under the part's pins on the group's side; the pins counted.
  int32_t SetPadAccessOnPartPins(clsPlaceProbes& PlaceProbes, qsb::Part* CPart, bool Prompt,
                                 bool ClearResults);
  // Every part of the type (exact case), or every part the group's filter takes for "".
  int32_t PlaceProbesOnPartType(clsPlaceProbes& PlaceProbes, const std::string& PartType, bool ForceOnPins,
                                int32_t Side);
  int32_t PlaceProbesOnDrillType(clsPlaceProbes& PlaceProbes);
  bool PartHasKeepOut(qsb::Part* lPart);
  // Explains why placing on the part may not make sense: the question about through-hole legs
  // on the opposite side and the missing pressure plate. The answer to the question (none when
  // it was not asked).
  std::optional<platform::MsgBoxResult> PromptForPartSide(clsPlaceProbes& PlaceProbes, qsb::Part* CPart);
  // The place-on-pad command: through the net's placement (interactive) or, without a net, the
  // step's pad rules. True when a probe was added.
  bool AddProbeToPad(clsNet* lcvNet, int32_t PadIndex, qsb::Layer* Lyr, bool ReExpand, int32_t ViewSide = 1);

  // ---- Probe resize record (pre-resize family by TPID; alternates never recorded) ----
  // Gives the test point the new family with its assignment; an automatic resize records the
  // family it had before its first resize (cleared when it returns to it), a manual one clears
  // the record. Always 0.
  int32_t ResizeTestPoint(qsb::Fixture* Fxr, int32_t NetID, int32_t TPIndex, int16_t ProbeSize,
                          const std::string& PadType, bool& Manual);
  void InitResizeArray();
  // The family before resizing of the main set's test point (its family when not resized).
  int16_t OriginalProbeSize(int32_t TPIndex) const;
  // Resized probes of the main set now of ResizedToSize (0 any), direction 0 any, 1 down, 2 up.
  int32_t ResizedCount(int32_t ResizedToSize, int32_t ResizedDir) const;
  // Puts every recorded probe back to its pre-resize family; how many were put back.
  // PB is the progress bar that shows the undo: its maximum and its value.
  int32_t UndoResize(const ProgressTarget& PB);
  int16_t pfResizedFrom(int32_t TPID) const;
  // A node for each recorded probe of the set that passes the filters (under Nod, keyed by the
  // board's and the set's key), each node's text appended to Report on a line of its own (commas
  // as tabs when Delim is "|").
  void ExpandResizedProbes(platform::TreeView& Tree, const platform::TreeNode* Nod, qsb::Fixture* Fxr,
                           int32_t ResizedToSize, int32_t ResizedDir, std::string& Report,
                           const std::string& Delim);
  // The "Probe Series" node with one child per probe size 1 to 5; the "All", "Top" and "Bottom"
  // test point nodes. With AddResults their keys become results keys.
  void AddProbeSizes(platform::TreeView& Tree, const platform::TreeNode& Nod, bool AddResults);
  void AddProbeSides(platform::TreeView& Tree, const platform::TreeNode& lovPN, bool AddResults);

  // ---- Numbering: marks, locks, steps and commands ----
  // Whether a TPID counts as numbered: never for number 0 with UnlockZero.
  bool TPNumbered(int32_t TPID, int32_t Number, bool UnlockZero) const;
  void SetTPNumbered(int32_t TPID, bool value);
  // The lock of a main-set test point's number, by TPID (False when missing).
  bool ProbeLocked(int32_t TPID) const;
  void SetProbeLocked(int32_t TPID, bool value);
  // Runs a numbering step on the set: ground and power first when asked, then in the set's order
  // (NumberSortOrder or NumberSelected) or net by net. Test points numbered. A number past the
  // 32-bit range stops the run there, the numbers given so far kept, and raises the overflow to
  // the caller (gsReportNumberingFailure shows it).
  int32_t RunNumberingStep(clsPlaceProbes& cNumberProbes, bool UpdateCounts, qsb::Fixture* Fxr, bool Selected,
                           int32_t Offset, bool IncludeNC);
  // Positions of ground-net test points, then power-net ones, by groups of net name.
  void psListGroundPowerTestPoints(const qsb::Fixture& set, std::vector<int32_t>& positions);
  void psNumberGroundPowerFirst(clsPlaceProbes& step, qsb::Fixture& set, bool Selected, int32_t Offset);
  // The number and probe type name of the test point on the pad ("None" and 0 without one).
  int32_t PadProbeNumber(int32_t PadIndex, int32_t Side, std::string& ProbeSeries) const;
  // A typed (or given) number for one test point; True when changed.
  bool PromptForNumber(int32_t TPIndex, int32_t& llvNumber, qsb::Fixture* Fxr, int32_t NewNumber,
                       bool NoPrompt);
  int32_t NumberProbesOnNet(clsNet& lMyNet, bool Increment);
  void SetNumbersOnSelectedTestPoints(bool SetToZero, int32_t Increment);
  bool ClearProbeNumber(int32_t Index);
  int32_t ClearAllTestPointNumbers();
  int32_t ClearTestPointNumbers(int32_t ClearFrom, int32_t ClearTo);
  int32_t ClearSelectedTestPointNumbers();
  int32_t ClearLockedProbeNumbers();
  void Unlock0NumberedProbes();
  void ClearAllLockedProbes();
  // Numbers the main set's test points on the part's pins (on ViewSide, the side the main view
  // shows) with the step, in the set's order by the step's sort or in pin order; the set is left
  // sorted by number.
  void NumberProbesOnPart(qsb::CircuitBoard& CB, qsb::Part& lPart, clsPlaceProbes& cPlaceProbes,
                          bool SortByPinOrder, int32_t ViewSide = 1);
  // Gives the set's test point a number: the new one marked taken, the old one freed when no
  // other test point of the set carries it.
  void psGiveNumber(qsb::Fixture& set, int32_t index, int32_t number);
  // Gives the test point the number and marks it taken; the old number's mark stays as it is.
  void psTakeNumber(qsb::Fixture& set, int32_t index, int32_t number);
  void psReleaseNumber(const qsb::Fixture& set, int32_t index);
  bool pfNumberUsedElsewhere(const qsb::Fixture& set, int32_t number, int32_t exceptIndex) const;
  // While a bulk numbering or delete runs on a set: how many of its test points carry each number,
  // so that freeing a number costs no walk of the set. Scopes nest.
  class NumberUseScope {
   public:
    NumberUseScope(clsMyCircuitBoard& board, const qsb::Fixture& set);
    ~NumberUseScope();
    NumberUseScope(const NumberUseScope&) = delete;
    NumberUseScope& operator=(const NumberUseScope&) = delete;

   private:
    clsMyCircuitBoard& board_;
    bool owner_ = false;
  };
  // A test point of the counted set leaves it.
  void psForgetNumberUse(const qsb::Fixture& set, int32_t number);
  // While a per-net numbering pass runs: the positions of each net's test points in the set.
  const std::vector<int32_t>* pfNetProbePositions(const qsb::Fixture& set, int32_t NetID) const;

  // ---- Pasting and deleting test points ----
  // Copies a test point into ToFixture at the point, its number raised by IncrNumber (marked
  // taken); the source is deselected. The new position (0: nothing pasted).
  int32_t PasteTestPoint(qsb::Fixture& FromFixture, qsb::Fixture& ToFixture, int32_t FromIndex, float X,
                         float Y, int32_t Side, int32_t IncrNumber);
  void InitUndoPasteProbes();
  // Records a main-set position (by its TPID): UndoType True a pasted test point, False a source
  // the paste deselected.
  void AddUndoPasteProbe(int32_t ProbeIndex, bool UndoType);
  // Selects the sources again and deletes the pasted test points still there; how many.
  int32_t UndoPasteProbes();
  const std::vector<int32_t>& pfUndoPasteAdded() const { return malvUndoPasteAdded_; }
  const std::vector<int32_t>& pfUndoPasteDeselected() const { return malvUndoPasteDeselected_; }
  void DeleteProbeOrAlternate(qsb::Fixture* Fxr, int32_t TPIndex, int32_t TPID);
  // DeleteProbeOrAlternate of many test points of one set (list positions) in one pass: each
  // main-set test point's number, pad links and marks as DeleteTestPoint; the set keeps its
  // sort. How many were deleted (0 for a set of none of the two kinds, or while busy).
  int32_t DeleteProbesOrAlternates(qsb::Fixture* Fxr, const std::vector<int32_t>& TPIndices);
  // Deletes a test point of the main set (by position, or by TPID when the position is 0): its
  // number freed, pad links and numbered mark cleared, the pad's saved access back.
  void DeleteTestPoint(int32_t TPIndex, int32_t TPID);
  // Before a main-set test point is deleted: frees its number and drops its pad link and resize
  // record; the pad whose access comes back once it is gone (0 for none) and that pad's side.
  int32_t psUnlinkTestPoint(qsb::Fixture& set, int32_t index, int32_t& side);
  void DeleteAlternate(int32_t TPIndex, int32_t TPID);
  int32_t DeleteAlternates();
  void DeleteTestPoints(bool NoConnectOnly);
  // Deletes every main-set test point of the family; how many.
  int32_t DeleteTestPointSize(int16_t Size);

  // ---- Moving and nudging test points (any set of the board, by position) ----
  // Moves by the delta; Side 1 or 2 also sets the side.
  void MoveTestPoint(qsb::Fixture* Fxr, int32_t TPIndex, float DX, float DY, int32_t PadIndex,
                     int32_t PadAccess, int32_t Side);
  void SetTestPointXY(qsb::Fixture* Fxr, int32_t TPIndex, float X, float Y);
  // One nudge step in the direction (0 up, 1 down, 2 left, other right); from the edge of the pad
  // (PadIndex above 0) the probe lands the step inside that edge, a quarter of a via's ring.
  void NudgeTestPoint(qsb::Fixture* Fxr, float Nudge, bool FromEdge, int32_t TPIndex, float PadX, float PadY,
                      float PadWidth, float PadHeight, int32_t Direction, int32_t PadIndex,
                      const std::string& PadType);
  // Every selected test point of every set nudged, or put on the centre of its pad; how many.
  int32_t NudgeSelectedTestPointsOnCB(int32_t Direction, bool SetToCenter);
  void MoveAllTestPointsOnCB(qsb::Fixture* Fxr, float DifX, float DifY);
  void MoveSelectedTestPointsOnCB(float DifX, float DifY);
  // The centre of the test points' extents (only the selected ones); the values stay without any.
  void GetTestPointsCenter(float& CenterX, float& CenterY, bool Selected) const;
  void GetOuterTraceLayersCenter(float& CenterX, float& CenterY) const;
  // The main set's probe moves itself to a better pad of its net; True when it moved.
  bool AutoMoveTestPoint(int32_t TPIndex, clsPlaceProbes* PlaceProbes, bool Prompt, bool UseExistingPadRules);
  void MoveDrawingElementID(qsb::DrawingObject& lDO, int32_t EID, float DX, float DY);

  // ---- Test point properties (main set, by position) ----
  void SetTipType(int32_t NewType, int32_t TPIndex);
  std::string GetTPPartNumber(int32_t TPIndex) const;
  float GetTPProbeSpringForce(int32_t TPIndex) const;
  // Part number and tip type from the probe definition at TipIndex (nothing for an index the
  // library does not have).
  void SetTPPartNumber(int32_t TPIndex, int32_t TipIndex);
  // The test point's family; without one that of its part number's definition, else the family
  // its diameter falls into. 0 for a missing test point.
  int16_t GetTPProbeSize(int32_t TPIndex) const;
  // Part number, tip type, drill and spring force from the assignment table for the test points
  // without a part number (every one with UpdateAll, also the selected ones with SelectedOnly)
  // that stand on a pad; how many were updated.
  int32_t UpdateTestHeadPartNumbers(bool UpdateAll, bool SelectedOnly);
  // By the test point's selected mark only; False for a missing test point.
  bool ProbeSelected(int32_t Index) const;
  void SetProbeSelected(int32_t Index, bool NewValue);

  // Gives the main set's test point the first free number from 1.
  void NumberProbe(int32_t TPIndex);

  // ---- Probes tree of the board; nets without probes ----
  // Builds the board's branch below Nod (nothing when it is there already); False after a
  // failure, with the nodes made so far kept. The tree-expanding flag is cleared on every exit.
  bool AddCBToProbesTree(qsb::Product* PR, qsb::CircuitBoard& lCB, platform::TreeView& Tree,
                         const platform::TreeNode& Nod);
  // The new text of a count node; "" after a failure.
  std::string GetNodeCount(const platform::TreeNode& Nod);
  // colNets::CountNets, answered from the counts of the running probe count refresh if any.
  int32_t NodeNetCount(int32_t Side, bool Exclusive, int32_t ProbeCount);
  // The six lists of nets without probes below Nod, each registered for count updates.
  void InitializeNetsWithoutProbes(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The nets without probes (both sides or any side, by the progress track) below a root node of
  // the results tree; always 0.
  int32_t ListNetsWithoutProbes(platform::TreeView& tvResults);
  // Parts with a pin on an unprobed net.
  int32_t CountPartsWithoutProbes(bool IncludeNC);
  // The parts with a pin on an unprobed net, in the board's order, each with the text of its
  // unprobed pins (gfUnprobedPinsText; with `firstOnly` the first pin's only): one walk of the
  // parts against one index of the probed nets, for callers that count and list them.
  std::vector<std::pair<qsb::Part*, std::string>> UnprobedParts(bool IncludeNC, bool firstOnly);
  // "pin, net|" for each pin of the part on a net without a test point (by the net index).
  std::string GetUnprobedPins(qsb::Part& lPart, const std::map<int32_t, int32_t>& NetIDTPPointers,
                              bool IncludeNC);
  // Steps to the net's next test point on the view's side and shows it; its name, or "" with a
  // beep when there is none.
  std::string FindTPOnNet(qsb::Net* lNet, qsb::Quorvex& QX);

  // ---- Compare state (my_circuit_board_compare.cpp) ----
  // The compare records of the main set's and the alternates' test points, made empty on first
  // read after a clear.
  std::shared_ptr<platform::KeyedCollection<clsProbe>> CompareProbes();
  void SetCompareProbes(std::shared_ptr<platform::KeyedCollection<clsProbe>> Probes);
  std::shared_ptr<platform::KeyedCollection<clsProbe>> CompareAlternates();
  void SetCompareAlternates(std::shared_ptr<platform::KeyedCollection<clsProbe>> Alternates);
  // Clears both compare lists of every net, the part records' compare results, the two
  // collections and the compare layers.
  void ClearCompare();
  // The board's part record of the part reference; none when the board lacks the part or its
  // record.
  std::shared_ptr<clsPart> GetMyPartFromPartName(const std::string& Name);
  // Builds the compare list of every net from one walk of the set (0 main, 1 alternates).
  void LoadCompareProbeLists(int16_t WhichFixture);

  // ---- Part and pin nodes (each returns False after a trapped failure) ----
  bool Expand1PinParts(platform::TreeView& Tree, const platform::TreeNode& Nod, const std::string& PartsLike);
  bool ExpandParts(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t PartType,
                   std::string PartsLike);
  bool ExpandAllParts(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The parts pattern is the current placement step's group's; without a current step the
  // listing fails (False) and the node keeps its children.
  bool ExpandNetsOnParts(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t PartType,
                         std::string PartsLike);
  // The parts on the side (1, 2, 4 any) listed; how many were counted (parts with ID 0 are
  // counted but never listed); 0 after a failure.
  int32_t ExpandPartsWithoutProbes(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t Side);
  bool ExpandPinsOnPart(platform::TreeView& Tree, const platform::TreeNode& Nod, qsb::Part* lPart);
  bool ExpandPin(platform::TreeView& Tree, const platform::TreeNode& Nod, qsb::Part* lPart);
  // A left click on a pin node: the pin's net becomes current and the views show the pin. The
  // view's HideView is back to what it was on every exit.
  bool NodeClickPin(const platform::TreeNode& Nod, const std::string& Pin, int32_t Button, qsb::Quorvex& QX);

  // ---- Net and test point nodes (each returns False after a trapped failure) ----
  bool ExpandNoConnectNets(platform::TreeView& Tree, const platform::TreeNode& Nod, bool MultPads,
                           bool InternalNoConnect);
  bool ExpandScannedNets(platform::TreeView& Tree, const platform::TreeNode& Nod);
  bool ExpandNetsWithoutDrill(platform::TreeView& Tree, const platform::TreeNode& Nod);
  bool ExpandNet(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // Failures, also a missing net, are ignored: always True.
  bool ExpandPadsOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod);
  bool ExpandPartsOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The net's test points of the main set ("TPXS|" in the key) or of the alternates ("XSA|").
  bool ExpandTestPointsOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The test points of the main set, or of the alternates ("ALTF|" in the key, listed by name).
  bool ExpandTestPoints(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t Side,
                        int16_t ProbeSize, bool ListSkippedNumbers);
  bool ExpandNetsOnSides(platform::TreeView& Tree, const platform::TreeNode& Nod);
  bool ExpandProbeSize(platform::TreeView& Tree, const platform::TreeNode& Nod, int16_t Size);
  bool ExpandProbeSizeOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The node's text becomes "Nets Select Group (<nets listed>)".
  bool ExpandNetsInGroup(platform::TreeView& Tree, const platform::TreeNode& Nod, const clsGroups* Group);
  // Adds the three wiring command nodes once; a second call reuses them.
  bool ExpandWiring(platform::TreeView& Tree, const platform::TreeNode& Nod);

  // ---- Pad nodes and their rules ----
  bool ExpandPad(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The pad and group rules lists of the pad of a pad node from the current placement step; the
  // pad's index (0 when the node is no pad node or no step is current).
  int32_t GetPadRulesListFromNode(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                  std::vector<std::string>& List, int32_t& Access,
                                  std::vector<std::string>& GroupList);
  bool ExpandPadRules(platform::TreeView& Tree, const platform::TreeNode& Nod,
                      const std::vector<std::string>& List);
  bool ExpandGroupRules(platform::TreeView& Tree, const platform::TreeNode& Nod,
                        const std::vector<std::string>& List, int32_t Side);
  bool NodeClickPadInCol(const std::string& Key, int32_t Button);
  bool CenterOnPad(const platform::TreeNode& Nod);
  // A test point of the set (the main set when none is given) shown in the main view.
  bool CenterOnTestPoint(qsb::Fixture* Fxr, int32_t TPIndex);

  // ---- Test point node clicks ----
  // Left click selects the test point; another button carries out the tree menu's command
  // (Program().flags.treeTPMenuCommand). The test point's index in its set; 0 for none or after a
  // delete.
  int32_t NodeClickTestPoint(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t Button);

  // ---- Net lists by class and net test flag ----
  bool ExpandNetsClass(platform::TreeView& Tree, const platform::TreeNode& Nod, int16_t& Class, bool Defined);
  bool ExpandNetProbeType(platform::TreeView& Tree, const platform::TreeNode& Nod, bool Defined);
  // Nets whose net test of the current tester has the flag PT (1 to 5); 0 after a failure.
  int32_t CountNetProbeType(int32_t PT);

  // ---- Board definition, tester and mechanical branches ----
  // The tree-expanding flag is set while the first two run and cleared on every exit.
  void ExpandBoardDefinition(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void ExpandTester(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void ExpandBoardMechanical(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The board's probe keepouts of the node's side ("KOT|" top, else bottom); one on both sides
  // is listed under both.
  void ExpandKeepOuts(platform::TreeView& Tree, const platform::TreeNode& Nod);

  // ---- Parallel parts (my_circuit_board_parallel.cpp): one group per pair of nets joined by a
  // two-terminal part or a circuit element; groups and the part-key table are built together
  // (each build from nothing) and released together ----
  void BuildParallelPartsCollection();
  // Builds first whenever the collection holds no group.
  platform::KeyedCollection<clsParallelParts>& ParallelPartsCollection();
  // The group of the two nets (either order); none when there is none.
  std::shared_ptr<clsParallelParts> GetParallelParts(int32_t Net1ID, int32_t Net2ID);
  // Builds while the part-key table spans no part ID above 0; both arguments are taken and not
  // used (the build is never stopped part-way).
  void LoadParallelParts(bool InterruptOK);
  // Groups of more than one part.
  int32_t ParallelPartsCount();
  // "" for every index: the parts-text list is never filled.
  std::string ParallelParts(int32_t Index) const;
  bool PartIsParallel(int32_t PartID);
  bool PartInternalElementIsParallel(int32_t PartID, const std::string& ElementKey);
  std::string ParallelPartCollectionKey(int32_t PartID);
  bool NetsAreLoImpedance(int32_t Net1ID, int32_t Net2ID);
  // The low-impedance net pairs list back to its single empty entry.
  void ClearLoImpNetPairs();
  const std::vector<std::string>& LoImpNetPairs() const { return masvLoImpNetPairs_; }
  // "lower|higher".
  static std::string pfParallelPartsKey(int32_t Net1ID, int32_t Net2ID);
  std::shared_ptr<clsParallelParts> pfGetOrAddParallelParts(int32_t Net1ID, int32_t Net2ID);
  // The group of the two nets when it has more than one part.
  std::shared_ptr<clsParallelParts> pfGetMultipleParallelParts(int32_t Net1ID, int32_t Net2ID);
  // From entry 1, one "net1|net2|part|part.." text per group of more than one part; entry 0 empty.
  void psListParallelGroups(std::vector<std::string>& List);
  // The parts text of the group at the 1-based position: "net1|net2|part|part..".
  std::string pfParallelGroupText(int32_t Position);

  // ---- Connected nets (my_circuit_board_connected.cpp) ----
  platform::KeyedCollection<clsConnectedNets>& ConnectedNetsCollection();
  void BuildConnectedNetsCollection();

  // ---- Net pairs (my_circuit_board_pairs.cpp); WhichPair 0 groups of several parts, 1
  // low-impedance groups ----
  void ListNetPairs(platform::TreeView& tvParts, const platform::TreeNode& PNod);
  void ExpandAllParallelPartsNode(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void PrintNetPairs(int32_t WhichPair, platform::TextWriter& fn);
  std::string ExpandParallelPartsNode(platform::TreeView& tvParts, const platform::TreeNode& Nod);
  int32_t AddNetTestToNetPairs(int32_t WhichPair, int32_t NetPairConnectMenu);
  int32_t ClearNetTestsFromNetPairs(int32_t WhichPair);
  // The pair test "NPA|" and the second net's ID on the first net; a message for a missing net
  // or a pair that has its test already.
  void AddNetPair(const std::string& sNet1, const std::string& sNet2, const std::string& ParallelParts);
  std::string AddNetPairFromPPNode(const platform::TreeNode& Nod);
  std::string ExpandNetTestPairs(platform::TreeView& Tree, const platform::TreeNode& Nod);
  std::string ExpandNetPair(platform::TreeView& Tree, const platform::TreeNode& Nod);

  // ---- GP relays (my_circuit_board_relays.cpp) ----
  std::string ExpandGPRelays(platform::TreeView& Tree, const platform::TreeNode& Nod);
  std::string ExpandGPRelay(platform::TreeView& Tree, const platform::TreeNode& Nod);

  // ---- Series parts (my_circuit_board_series.cpp); fn set and PrintReport: report lines ----
  std::string ExpandSeriesParts(platform::TreeView& tvParts, const platform::TreeNode& Nod,
                                const std::string& PartType, bool PrintReport, platform::TextWriter* fn);
  std::string ExpandBScanSeriesParts(platform::TreeView& tvParts, const platform::TreeNode& Nod,
                                     const std::string& PartType, const std::string& PartValue,
                                     bool PrintReport, platform::TextWriter* fn);

  // ---- Power, power-to-ground and bypass nodes (my_circuit_board_power.cpp) ----
  void ExpandPowerNets(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void ExpandPowerToGroundNets(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void ExpandByPassParts(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t PinCount);
  // A net node per listed net (IDs above 0); the node's count; Found when one was added.
  void psAddNetArrayNodes(std::vector<NetListEntry>& Nets, platform::TreeView& Tree,
                          const platform::TreeNode& Nod, bool& Found);

 private:
  friend class clsMyCircuitBoardTestAccess;
  // True when any of the board's pad groups includes the pad kind given as text.
  bool pfPadsIncludeType(const std::string& PadType);
  int32_t psNumberOneInOrder(clsPlaceProbes& step, qsb::Fixture& set, int32_t i, bool Selected,
                             int32_t Offset, bool unlockZero, int32_t& lastNet);
  void ReleaseReferences();

  std::shared_ptr<qsb::Layer> movTopLayer_, movBottomLayer_;
  std::shared_ptr<qx::colNets> movNets_;
  std::shared_ptr<colPads> movPads_;
  std::unique_ptr<platform::KeyedCollection<clsPart>> movParts_;
  std::unique_ptr<platform::KeyedCollection<std::string>> movDesignReview_;
  std::shared_ptr<clsDFTAnalysis> movDFTAnalysis_;
  std::shared_ptr<clsBeadEdit> movBeadsEdit_;
  std::shared_ptr<platform::KeyedCollection<clsProbe>> movCompareProbes_, movCompareAlternates_;
  int32_t mlvMaxNetNameLen_ = 0, mlvMaxPartNameLen_ = 0;
  float mnvSavedXDatum_ = 0, mnvSavedYDatum_ = 0;
  float mnvManualAlignX_ = 0, mnvManualAlignY_ = 0;
  bool busy_ = false;
  std::shared_ptr<qsb::Fixture> otherSet_;  // see OtherSetScope

  // By pad index of the outer layer of that side (sized by the layer's pad count).
  std::vector<int32_t> malvPadTPIDTop_ = std::vector<int32_t>(1),
                       malvPadTPIDBottom_ = std::vector<int32_t>(1);
  // By TPID: maps, so that a TPID read from a file sizes nothing.
  std::unordered_map<int32_t, int32_t> malvTPIDPadIndexTop_, malvTPIDPadIndexBottom_;
  std::unordered_set<int32_t> mabvTPNumbered_;
  std::unordered_map<int32_t, int16_t> maivResized_;
  std::vector<int32_t> malvUndoPasteDeselected_, malvUndoPasteAdded_;  // TPIDs
  const qsb::Fixture* numberUseSet_ = nullptr;
  std::unordered_map<int32_t, int32_t> numberUses_;
  const qsb::Fixture* netIndexSet_ = nullptr;
  std::unordered_map<int32_t, std::vector<int32_t>>
      netProbePositions_;  // by TPID: a TPID from a file sizes nothing
  // Saved access by pad index: dense up to the layer's pad count, any index beyond kept by index.
  struct SavedAccess {
    std::vector<int32_t> dense = std::vector<int32_t>(1);
    std::unordered_map<int32_t, int32_t> beyond;
  };
  SavedAccess malvSavedPadAccessTop_, malvSavedPadAccessBottom_;
  std::shared_ptr<qsb::Layer> HeldLayer(int32_t side);
  NetCountTable matNetTypeCounts_{}, matProbeCounts_{}, matNetsWithProbes_{}, matNetsWithoutProbes_{};
  std::optional<NetCountsBySide> refreshNetCounts_;  // held only while UpdateProbeCounts sets the nodes

  // Parallel parts: the groups and the group key by part ID (a map: a part ID from a file sizes
  // nothing), built and released together.
  std::unique_ptr<platform::KeyedCollection<clsParallelParts>> movParallelParts_;
  std::unordered_map<int32_t, std::string> masvPartParallelKey_;
  int32_t partKeyUpper_ = 0;  // the highest part ID the key table spans; 0 until built
  std::vector<std::string> masvParallelParts_ = std::vector<std::string>(1);
  std::vector<std::string> masvLoImpNetPairs_ = std::vector<std::string>(1);
  std::unique_ptr<platform::KeyedCollection<clsConnectedNets>> movConnectedNets_;
  void ReleaseCircuitAnalysis();
};

// The three settings a board's load follows (the per-user "SetNetClassOnLoad",
// "SetNetProbesOnLoad" and "SetPartTypesOnLoad", True when missing or not a truth value), read
// into the program's flags by the main window's load.
void gsReadBoardLoadSettings();

}  // namespace qx
