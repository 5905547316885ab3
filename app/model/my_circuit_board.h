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
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/model/net_counts.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
}  // namespace qsb

namespace qx {

class clsNet;
class colNets;
class colPads;
class clsPart;
class clsDFTAnalysis;
class clsBeadEdit;
class clsLayer;
class clsPlaceProbes;

class clsMyCircuitBoard {
 public:
  clsMyCircuitBoard();
  ~clsMyCircuitBoard();
  clsMyCircuitBoard(const clsMyCircuitBoard&) = delete;
  clsMyCircuitBoard& operator=(const clsMyCircuitBoard&) = delete;

  // ---- Public fields ----
  std::string Key;       // the collection key: the model board's Key
  std::string Name;      // the model board's Name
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
  int32_t mlvTotalNets = 0;
  float LoImpNetPairsThreshold = 100.0f;
  std::string fsvStatusBarText;

  // ---- Binding and release ----
  // Binds the board and its main set (a set named FixtureName is added to a board without sets),
  // sets the board's view to pads only and applies the display colours.
  void InitializeCB(std::shared_ptr<qsb::CircuitBoard> lCB, const std::string& FixtureName);
  // Releases the bound objects and breaks every back reference to this object. Refused (False)
  // while the board's pads are loading.
  bool ClearAllReferences();
  // True while a long operation on this board lets window messages run.
  bool pfBusy() const { return busy_; }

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
  int32_t GetPadIndexFromLocation(float X, float Y, int32_t Side, float& Width, float& Height, std::string& PadType,
                                  int32_t& PadShape, int32_t& Access, int32_t& NetID) const;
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
  bool AddTestPointNoNet(clsPlaceProbes& cPlace, int32_t PadIndex, float X, float Y, float PadWidth, float PadHeight,
                         const std::string& PadType, int32_t PadShape, int32_t PadAccess, int32_t Side,
                         bool PromptForOverride, int32_t NetID, float DrillDiam);
  // Gives the set's test point the new family (0 changes nothing) with the family's tip for the
  // pad kind of PadType; NetID has no effect. Returns 0.
  int32_t ResizeTestPoint(qsb::Fixture* Fxr, int32_t NetID, int32_t TPIndex, int16_t ProbeSize,
                          const std::string& PadType, bool& Manual);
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
  void AddPadToCollection(float Width, float Height, int32_t Shape, const std::string& PadType, int32_t PadIndex,
                          int32_t Side, int32_t NetID, bool OnePinPart, int32_t Access);
  // One child per pad kind below the pads-collection node.
  void ExpandPadsCollections(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // One child per size group holding the node's pad kind, with its top and bottom counts; an
  // empty collection loads the pads first.
  void ExpandPadsCollection(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void RefreshPadsCollection();
  // Raises the counts to the highest numbers in the layer's pad names "Pad<n>", "BD<n>", "Via<n>".
  void CountExistingPadTypesFromName(qsb::Layer* Lyr, int32_t& PadCount, int32_t& BeadCount, int32_t& ViaCount);

  // ---- Members of later work the ones above call ----
  // Whether a TPID counts as numbered (numbering steps).
  bool TPNumbered(int32_t TPID, int32_t Number, bool UnlockZero) const;
  void SetTPNumbered(int32_t TPID, bool value);
  // The lock of a test point's number, by TPID.
  bool ProbeLocked(int32_t TPID) const;
  void SetProbeLocked(int32_t TPID, bool value);
  // Deletes a test point of the main set (by position, or by TPID when the position is 0) with
  // its pad links and numbered mark.
  void DeleteTestPoint(int32_t TPIndex, int32_t TPID);
  // Gives the main set's test point at the position the next probe number.
  void NumberProbe(int32_t TPIndex);

 private:
  friend class clsMyCircuitBoardTestAccess;
  void ReleaseReferences();

  std::shared_ptr<qsb::Layer> movTopLayer_, movBottomLayer_;
  std::shared_ptr<qx::colNets> movNets_;
  std::shared_ptr<colPads> movPads_;
  std::unique_ptr<platform::KeyedCollection<clsPart>> movParts_;
  std::unique_ptr<platform::KeyedCollection<std::string>> movDesignReview_;
  std::shared_ptr<clsDFTAnalysis> movDFTAnalysis_;
  std::shared_ptr<clsBeadEdit> movBeadsEdit_;
  int32_t mlvMaxNetNameLen_ = 0, mlvMaxPartNameLen_ = 0;
  float mnvSavedXDatum_ = 0, mnvSavedYDatum_ = 0;
  float mnvManualAlignX_ = 0, mnvManualAlignY_ = 0;
  bool busy_ = false;

  // By pad index of the outer layer of that side (sized by the layer's pad count).
  std::vector<int32_t> malvPadTPIDTop_ = std::vector<int32_t>(1), malvPadTPIDBottom_ = std::vector<int32_t>(1);
  // By TPID: maps, so that a TPID read from a file sizes nothing.
  std::unordered_map<int32_t, int32_t> malvTPIDPadIndexTop_, malvTPIDPadIndexBottom_;
  std::unordered_set<int32_t> mabvTPNumbered_;
  // Saved access by pad index: dense up to the layer's pad count, any index beyond kept by index.
  struct SavedAccess {
    std::vector<int32_t> dense = std::vector<int32_t>(1);
    std::unordered_map<int32_t, int32_t> beyond;
  };
  SavedAccess malvSavedPadAccessTop_, malvSavedPadAccessBottom_;
  std::shared_ptr<qsb::Layer> HeldLayer(int32_t side);
  NetCountTable matNetTypeCounts_{}, matProbeCounts_{}, matNetsWithProbes_{}, matNetsWithoutProbes_{};
};

}  // namespace qx
