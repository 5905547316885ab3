#pragma once
// The probe model's object for one net of one board (clsNet): it wraps the model net, knows its
// board and per-board object (non-owning back references), keeps the net's pads on the top and
// bottom outer layers (loaded on demand), and answers the per-net counts, the quota of a
// placement group and the making of a test point on one of its pads.
//
// Members of later work (per-net placement, moving and deleting probes, group filters, numbering,
// compare records, pin lists, tree nodes, pad lists) join this class in their own sources.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/net_counts.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
class Net;
}  // namespace qsb
namespace platform {
class GridRowBuffer;
class TextWriter;
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsMyCircuitBoard;
class clsDFTPads;
class clsGroups;
class clsPlaceProbes;
class colResults;
class clsPart;
class clsProbe;
struct ReportLineOutput;

// A net's compare records of one test-point set (0 the main set, 1 the alternates); records in
// Probes[0] to Probes[Count - 1].
struct CompareList {
  int32_t Count = 0;
  int32_t Missing = 0;     // records added while their side-2 net was none
  int32_t Unreliable = 0;  // records added while their pad was shifted or their side-2 pad masked
  std::vector<std::shared_ptr<clsProbe>> Probes = std::vector<std::shared_ptr<clsProbe>>(1);
};

// One pin of a net's pin text, resolved on the board (entries from 0, in the text's order).
struct PinListEntry {
  std::shared_ptr<clsPart> Part;  // none when the reference is not a part of the board
  std::string PinName;
  int32_t PinIndex = 0;
  int32_t ScanType = 0;
};

// One row of the side-by-side pin comparison of two nets: a column per board.
struct PinCompareColumn {
  std::shared_ptr<clsPart> Part;
  std::string PartName;
  std::string PinName;
  int32_t ScanType = 0;
};
struct PinCompareRow {
  std::array<PinCompareColumn, 2> Column;
};
// The pieces of a pin text between the separators (an empty text gives one empty piece).
std::vector<std::string> gfSplitPinText(const std::string& text, char separator);

class clsNet {
 public:
  clsNet();
  ~clsNet();
  clsNet(const clsNet&) = delete;
  clsNet& operator=(const clsNet&) = delete;

  // ---- Fields ----
  int32_t NetID = 0;  // the model net's ID
  std::string Key;    // the collection key: the net ID in decimal
  std::string Name;   // the model net's name (net group 0)
  std::shared_ptr<qsb::Net> mhrNet;
  bool TopPadsLoaded = false;
  bool BottomPadsLoaded = false;
  std::weak_ptr<clsNet> MatchingNet;  // the net of the other board matched by the compare
  bool AddedToCollection = false;
  int32_t PinListMatch = 0;

  // ---- Binding and simple members ----
  void SetCBRef(qsb::CircuitBoard* lCB, clsMyCircuitBoard* lMyCB);
  qsb::CircuitBoard* pfCB() const { return movCB_; }
  clsMyCircuitBoard* pfMyCB() const { return movMyCB_; }
  // Appends the alias as a new last entry (entries from 1).
  void AddAlias(const std::string& Alias);
  const std::vector<std::string>& pfAliases() const { return masvAliases_; }
  // The net's placement results, made empty on first read.
  std::shared_ptr<qx::colResults> colResults();
  void SetcolResults(std::shared_ptr<qx::colResults> vData);
  bool SubSet() const { return mbvSubSet_; }
  void SetSubSet(bool v) { mbvSubSet_ = v; }
  // The model net's no-connect state; False without a model net.
  bool NoConnect() const;
  // The model net's side (1 top, 2 bottom, 3 both; 0 without pads or model net).
  int32_t Side() const;
  // 2 "Rect", 3 "Square", 5 "Oblong", 6 "Thermal", any other "Circle".
  static std::string ShapeDescription(int32_t Shape);
  // Drops the model net, the boards and the results.
  void ClearReferences();

  // ---- Pad lists (side 1 top, any other value bottom; entries 1 to n, entry 0 no pad) ----
  // Loads the side's list from the layer's pads on the net (sides 1 and 2 only, once).
  void LoadPadsArray(int32_t Side);
  void psEnsurePadsLoaded(int32_t Side);
  void psCopyPadsArray(int32_t Side, std::vector<PadOnNet>& Pads);
  // Loads the side when needed; the number of pads (0 when loading fails).
  int32_t PadCount(int32_t Side);
  // PadIndex of the entry; 0 outside the list. Loads nothing.
  int32_t PadIndex(int32_t Side, int32_t Index) const;
  // The position (1 to n) of the first entry holding that pad index; 0 for none. Loads nothing.
  int32_t GetPadPointerFromPadIndex(int32_t Side, int32_t Index) const;
  // Loads both lists; True when either holds more than one pad.
  bool MultiplePadsOnNet();
  const std::vector<PadOnNet>& pfPads(int32_t Side) const { return Side == 1 ? matPadsTop_ : matPadsBottom_; }
  std::vector<PadOnNet>& pfPadsForUpdate(int32_t Side) { return Side == 1 ? matPadsTop_ : matPadsBottom_; }
  // Takes the side's pads from a text of pad indexes joined by "|" (built by the board's net
  // collection) and marks the side loaded. On the bottom, with ViaAccessSearch, an accessible
  // via under a part of more than one pin becomes no access.
  void LoadPadsOnNetStringArray(qsb::Layer* lLayer, int32_t Side, const std::string& sPadsOnNet,
                                bool ViaAccessSearch);

  // ---- Counts ----
  // Test points of the board's current set on the net on that side (4 any).
  int32_t ProbeCount(int32_t Side) const;
  // The place of the current set's test point of that ID; X and Y stay as they are when the board
  // has no current set or the set no such test point.
  void GetTPXY(int32_t TPID, float& X, float& Y) const;
  // Drilled probe positions of the net on that side: the net holds no count of them, so 0.
  int32_t DrillCount(int32_t Side);
  // Test points of the board's current set on this net and side of the family.
  int32_t CountProbeSize(int16_t PS, int32_t Side) const;
  // The net's pads of one pad kind on the side (1, 2, or 3 and 4 both) that count; see the
  // source for the access-pad definitions' part.
  int32_t PadTypeCount(int32_t PadType, int32_t Side, clsDFTPads* DFTPads, int32_t ExcludePadType,
                       int32_t& MaskedPadCount, int32_t& UndersizedPreferredCount,
                       int32_t& MaskedPreferredPadCount, bool AnalyzeArea = false, float MinX = 0,
                       float MinY = 0, float MaxX = 0, float MaxY = 0);
  int32_t HasICTAccessPads(int32_t Side, clsDFTPads* DFTPads, int32_t ExcludePadType);
  // Cached: side 1 top, 2 bottom, any other both. Writing -1 clears the cache.
  int32_t ICTAccessPadsCount(int32_t Side);
  void SetICTAccessPadsCount(int32_t Side, int32_t NewValue);
  // Whether the net counts in the probe counts by the progress track's options.
  bool IncludeNetInProbeCounts() const;
  void ClearNetPadCounts() {}

  // ---- Count tables ----
  void psAddToProbeCounts(NetCountTable& withProbes, NetCountTable& probes,
                          NetCountTable& withoutProbes) const;
  void psAddToNetTypeCounts(NetCountTable& counts) const;
  // The net's counts on one side (1 or 2) holding `m` of its probes.
  void psAddSideProbeCounts(int32_t side, int32_t m, NetCountTable& withProbes, NetCountTable& probes,
                            NetCountTable& withoutProbes) const;
  void psAddNetToCounts(NetCountTable& counts, int32_t entry, int32_t amount) const;

  // ---- Pad area tests ----
  bool HasPadsOutsideKeepoutAreas(int32_t Side);
  bool HasPadsInAnalyzeArea(float MinX, float MinY, float MaxX, float MaxY);
  static bool pfPointInProbeKeepout(float x, float y, int32_t side, qsb::CircuitBoard* board);
  static bool pfPadInAnalyzeArea(int32_t padIndex, qsb::Layer& layer, bool AnalyzeArea, float MinX,
                                 float MinY, float MaxX, float MaxY);
  static std::string pfFormatPadLine(const std::string& line, const std::string& delimiter,
                                     const std::vector<int16_t>& columns);

  // ---- Group filters (the last net's states go to the run-wide values of Program().flags) ----
  // True without a group; else the group's net choice, class, boundary-scan setting and the
  // net's no-probe flag must all let the net in.
  bool IncludeNet(const clsGroups* Group);
  bool InGroup(int32_t NetGroup, const std::string& LikeNet);
  bool InClass(int32_t NetClass);
  // The current tester's NoProbe, NoAccess and Critical flags; left as set without such a test.
  void GetNetTests(bool& NoProbe, bool& NoAccess, bool& Critical);
  // True when access pad definitions are loaded and no pad of the net on the side is probeable.
  bool LimitedAccess(int32_t Side);

  // ---- Test points and quotas ----
  // Adds a test point on the pad of entry PadPointer of the side's list through the board's
  // AddTestPoint, named after the pad's pin or the nearest pin; records the step's undo; the TPID
  // (0 without a step).
  int32_t PlaceTestPoint(clsPlaceProbes* PlaceProbe, float X, float Y, float PadWidth, float PadHeight,
                         int32_t Side, const std::string& PadType, int32_t PadPointer, float Spring = 0);
  // "part-pin" of the nearest pin of this net; "" when there is none.
  std::string GetNearestPartPin(qsb::CircuitBoard* CB, float X, float Y) const;
  // True when the net has at least the group's quota (and the net test's, power and ground
  // minimums); a larger need is written to the net's test for the current tester.
  bool EnoughProbesOnNet(clsGroups& PlaceProbesGroup, int32_t Side, int32_t TotalNetCount);
  bool EnoughDrillOnNet(const clsGroups& PlaceProbesGroup);
  // "number, name" of the current set's test point at TPIndex when it is on this net and side;
  // "None" otherwise.
  std::string TestPointOnNet(int32_t Side, int32_t TPIndex) const;
  void ClearPlaceResults(const clsPlaceProbes& cPlace);

  // ---- Placement ----
  // Applies the placement step to the net: judges its pads on the group's side (or Side, 1 or 2,
  // for a named pad), resolves collisions by moving or shrinking neighbouring probes and adds test
  // points (or drilled alternates) until the net has enough. Prompt asks the user where a silent
  // run declines; Force places on a net that has enough. The number of probes added.
  int32_t pfPlaceProbesOnNet(clsMyCircuitBoard& MyCB, clsPlaceProbes* cPlace, bool ResetSelection,
                             int32_t PadIndex, int32_t Side, bool Prompt, bool Force);
  // Places on the first of the net's pads strictly under the point that takes a probe.
  bool PlaceProbeAtLocation(clsPlaceProbes* cPlace, float X, float Y, int32_t Side, bool ManualPlace,
                            bool PromptForOverride);
  // The step's placement on this net into Set instead of the main set, by the same rules, for a
  // set that is measured and thrown away (the bead analysis): Set is the board's current set
  // meanwhile, PadFlags holds Set's pad bindings on lLayer (Side's outer layer) from net to net,
  // and the step records nothing to undo. A drilled-alternate series places nothing there.
  int32_t pfPlaceProbesOnNetInSet(clsMyCircuitBoard& MyCB, clsPlaceProbes& cPlace,
                                  const std::shared_ptr<qsb::Fixture>& Set, qsb::Layer& lLayer,
                                  std::vector<int32_t>& PadFlags, int32_t Side);

  // ---- Moving and deleting the net's probes ----
  // Moves the test point to the first free pad of the net on the side that passes the rules (the
  // rules of the pad it stands on, or the placement panel's current step); a locked test point
  // never moves. The old position goes to Program().flags.gnLastMoveOldX/Y.
  bool MoveTestPointOnNet(clsMyCircuitBoard& MyCB, qsb::Fixture& Fxr, int32_t TPID, int32_t Side, float X,
                          float Y, bool UseExistingPadRules);
  // Deletes every test point of the net from the board's current set (and only from it), clears
  // the net's pad bindings and its numbered state; how many were deleted.
  int32_t DeleteProbes();
  bool Numbered() const { return mbvNumbered_; }
  // False also clears the numbered marks of the net's test points in the board's current set.
  void SetNumbered(bool v);

  // ---- Numbering ----
  // Numbers the net's test points of the board's current set with the step; how many.
  int32_t Number(clsPlaceProbes& Wiring);
  // Sets to 0 the numbers of the net's test points that carry Number (all for 0), freeing them.
  void ClearProbeNumbers(int32_t Number);

  // ---- Pad lists and grid rows ----
  // One report line per pad of the side (1 top, 2 bottom; 3 and 4 both, top first): readable (ListFormat 0:
  // side and position, the pad description at column 40, a "Violates " line for a broken rule) or data rows
  // joined by Delim ("|" places the fields at Cols). ProbedOnly leaves out data rows of pads without a test
  // point; DFTOnly lists only pads the access pad definitions call probeable.
  void ListPads(const ReportLineOutput& Out, const std::string& Indent, int32_t Side, qsb::Layer* TopLayer,
                qsb::Layer* BottomLayer, int32_t PrintWhere, int32_t ListFormat, const std::string& Delim,
                const std::vector<int16_t>& Cols, bool ProbedOnly, qsb::Fixture* Fxr, bool DFTOnly);
  // Fills the grid's row buffer with the net's pad rows (type, side, X, Y), top pads first, from
  // the row after StartLocation (an empty bookmark: the first row, or the last when reading
  // backwards).
  void PadsOnNet_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                 bool ReadPriorRows);

  // ---- Project tree nodes of the net ----
  // The pads of the side (from the node's text: "Top" top, else bottom) with the probe on each;
  // PadIndex 0 every pad, else only that pad, expanded.
  void ExpandPadsOnNet(platform::TreeView& Tree, const platform::TreeNode* Nod, int32_t PadIndex,
                       int32_t NodeSide);
  const platform::TreeNode* ExpandPadOnNet(platform::TreeView& Tree, const platform::TreeNode* Nod,
                                           qsb::Layer& Lyr, int32_t Index, int32_t Side);
  void ExpandNet(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The board's parts on the net.
  void ExpandParts(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // The pads under the net's test points of probe type Size, keyed like the other pad nodes.
  void ExpandProbeSize(const std::string& CBKey, platform::TreeView& Tree, const platform::TreeNode& Nod,
                       int32_t Size);
  // One placement step's results for the net: where it placed (Passed) or the pads it refused.
  void ExpandResults(clsPlaceProbes& PlaceProbes, const std::string& MyCBKey, platform::TreeView& Tree,
                     const platform::TreeNode& Nod, bool Passed, bool SuppressNetNode);

  // ---- Compare records (probe_net_compare.cpp; WhichFixture 0 probes, 1 alternates, any
  // other value a bounds failure) ----
  // Rebuilds the compare list from the set ("MFK|" for 0, "ALTF|" for 1): one record per test
  // point of the net with the pad under it on its side. During the board's
  // LoadCompareProbeLists the set is walked once for all nets.
  void LoadProbesArray(int16_t WhichFixture);
  void AddCompareProbe(int32_t WhichFixture, std::shared_ptr<clsProbe> Probe);
  int32_t CompareProbeCount(int32_t WhichFixture) const;
  int32_t MissingProbesCount(int32_t WhichFixture) const;
  int32_t UnreliableProbesCount(int32_t WhichFixture) const;
  // The record at the 0-based Index; none (0, False) from Count on.
  std::shared_ptr<clsProbe> CompareProbe(int32_t Index, int32_t WhichFixture) const;
  int32_t CompareProbeSide(int32_t Index, int32_t WhichFixture) const;
  bool CompareIsUnreliable(int32_t Index, int32_t WhichFixture) const;
  int32_t ComparePadSizeCount(int32_t WhichFixture, float MinPadSize) const;
  // The 0-based place of the first record of that TPID; -1 for none.
  int32_t LookUpCompareProbeIndex(int32_t ProbeID, int32_t WhichFixture) const;
  // "Unprobed", or the non-zero tallies: "2 Missing, 1 Match".
  std::string CompareProbeDesc(int32_t WhichFixture) const;
  // Empties the list; also forgets MatchingNet and SubSet.
  void ClearCompareProbes(int32_t WhichFixture);
  // The records as test point nodes of lFxr under a "TPXS|" or "XSA|" node (ReportType 0) or as
  // lines appended to sReport (ReportType 1).
  void ExpandCompareProbes(platform::TreeView* Tree, const platform::TreeNode* Nod, const qsb::Fixture* lFxr,
                           int32_t WhichFixture, int32_t ReportType, std::string& sReport);
  const CompareList& pfCompareList(int32_t WhichFixture) const;

  // ---- Compare filters and pin rows (probe_net_compare.cpp) ----
  // True, or none when the net is not taken.
  std::optional<bool> IncludeNetMatch(int32_t NetMatch) const;
  bool IncludeNetConnect(int32_t NetConnectMatch) const;
  bool IncludeProbeCoverage(int32_t ProbeCoverage, int32_t WhichFixture) const;
  bool IncludeNetPadsAvailable(int32_t PadsAvailable, bool HasDrilledAlternates);
  bool HasMatchingDrilledAlternates() const;
  int32_t ValidAlternates() const;
  // Rows of this net's pins in Column beside the other net's pins (OtherPinList, "part.pin"
  // items joined by ",") in OtherColumn; the other net's unpaired pins are appended.
  void psBuildPinCompareRows(std::vector<PinCompareRow>& Rows, int32_t Column, int32_t OtherColumn,
                             const std::string& OtherPinList, clsMyCircuitBoard* OtherMyCB);

  // ---- Pin lists (probe_net_pins.cpp) ----
  // Rebuilds the entries from the model net's pin text (an empty text: one empty entry); the
  // cached PinList text is dropped.
  void LoadPinListArray();
  bool PinListLoaded() const;
  void SetPinListLoaded(bool IsLoaded);
  // 0 no match, 1 the same pins, 2 this net's pins are a part of the other's, by the part
  // records' matched parts and the pins' names or aliases.
  int16_t PinsMatch(clsMyCircuitBoard* MyCB2, const std::string& PinList);
  // "part-pin" items, each after the first preceded by Delim and " ", with "(scan type)".
  std::string GetPinList(const std::string& Delim);
  // The items in lines starting at LeftColumn, each line written once it passes 80 characters.
  void PrintPinList(platform::TextWriter& fn, int32_t LeftColumn, const std::string& Delim);
  // "part-pin" items joined by " ", the first MaxPins entries (0 all); cached per MaxPins.
  std::string PinList(int32_t MaxPins);
  const std::vector<PinListEntry>& pfPinList() const { return matPinList_; }

 private:
  std::shared_ptr<qsb::Layer> SideLayer(int32_t side) const;

  qsb::CircuitBoard* movCB_ = nullptr;    // non-owning
  clsMyCircuitBoard* movMyCB_ = nullptr;  // non-owning
  std::vector<PadOnNet> matPadsTop_ = std::vector<PadOnNet>(1);
  std::vector<PadOnNet> matPadsBottom_ = std::vector<PadOnNet>(1);
  std::vector<std::string> masvAliases_ = std::vector<std::string>(1);
  std::shared_ptr<qx::colResults> movResults_;
  int32_t mlvICTAccessPadsTop_ = 0, mlvICTAccessPadsBottom_ = 0, mlvICTAccessPadsBoth_ = 0;
  bool mbvICTAccessCounted_ = false;
  bool mbvSubSet_ = false;
  bool mbvNumbered_ = false;
  std::array<CompareList, 2> matCompare_;
  std::vector<PinListEntry> matPinList_ = std::vector<PinListEntry>(1);
  struct PinListCache {
    std::string text;
    int32_t maxPins = 0;
  } mtvPinListCache_;
  CompareList& CompareAt(int32_t WhichFixture);
};

}  // namespace qx
