#pragma once
// The nets of a board: the keyed collection of Net objects, the highest net ID given out, the
// colour and visibility tables by net ID that the drawing reads, a name cache for look-ups by
// ID, the two highlight slots of the views and the counts over the board's nets.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "boardlib/enums/gencam.h"
#include "boardlib/enums/nets.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/nets/net.h"
#include "boardlib/util/name_index.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

class CircuitBoard;
struct GCStatement;
struct NetPinCountTable;

// Net IDs from here up are pin references, never net numbers; the tables by net ID stop below.
inline constexpr int32_t kLargestNetID = 8388607;

class Nets {
 public:
  explicit Nets(CircuitBoard* owner = nullptr) : owner_(owner) {}
  ~Nets();
  Nets(const Nets&) = delete;
  Nets& operator=(const Nets&) = delete;

  // ---- Collection ----
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  // Adds a net under its name; an ID of 0 takes the next one. A name that is taken gives the net
  // stored under it and uses up no ID. None only when no ID is left.
  std::shared_ptr<Net> Add(const std::string& Name, int32_t ID = 0);
  std::shared_ptr<Net> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Net> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  // Raises "Subscript out of range" for a position or key the collection does not hold.
  void Remove(int32_t position);
  void Remove(std::string_view key);
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // ---- Look-ups and counts ----
  // By key when the net there still has that name, else the first net whose name or an alias
  // equals it (case ignored); none when no net matches.
  std::shared_ptr<Net> LookUp(const std::string& NetName) const;
  // By number through the name cache, rebuilt on the first look-up after a net is added, removed,
  // renamed or renumbered, or the nets are sorted; O(1) while none is.
  std::shared_ptr<Net> LookUpID(int32_t NetID);
  // The pins of all parts of the board.
  int32_t PinsCount() const;
  // The nets whose side matches (see the side table of the nets), optionally without no-connects.
  int32_t CountGroup(qviSides Side, bool ExclusiveSide, bool ExcludeNoConnect);
  // One "net|part|pin|x|y|net ID|part ID|side|function|circuit" entry per pin of every net.
  void GetNetList(std::vector<std::string>& NetList);
  void ResetNetColors();
  bool SortOnAdd() const { return sortOnAdd_; }
  void SetSortOnAdd(bool v) { sortOnAdd_ = v; }
  // The nets' names, filled on the first call and then kept; sorted unless SortOnAdd is set.
  void GetSorted(std::vector<std::string>& SortedNames);
  void RecountNetPins() { psCountNetPins(); }
  // The net of that name (added when missing) with its route emptied and the class of the word;
  // none when no net can be had.
  std::shared_ptr<Net> Route(const std::string& NetName, const std::string& NetClass);

  // ---- Highlight slots (WhichNet 1 is slot 1; other values slot 2 unless said otherwise) ----
  // The slot's current net; none while it has none or shows its composite net. A slot other
  // than 1 or 2 raises "Subscript out of range".
  std::shared_ptr<Net> Current(qviWhichNet WhichNet);
  // None clears the slot's highlight; a net of this collection is highlighted in the slot; a
  // net of another collection changes nothing. Never raises.
  void SetCurrent(qviWhichNet WhichNet, const std::shared_ptr<Net>& net);
  void CompositeNetAdd(qviWhichNet WhichNet, const std::string& NetName, int32_t NetID = 0);
  void CompositeNetDelete(qviWhichNet WhichNet, const std::string& NetName, int32_t NetID = 0);
  void CompositeNetClear(qviWhichNet WhichNet);
  // Highlights every net of the slot's composite list; the slot then has no current net.
  void CompositeNetShow(qviWhichNet WhichNet);
  int32_t CompositeNetCount(qviWhichNet WhichNet) const;
  // Index from 1; none outside the list.
  std::shared_ptr<Net> CompositeNet(qviWhichNet WhichNet, int32_t Index);
  qviNetsView View() const { return view_; }
  void SetView(qviNetsView v);
  bool pfAllLayersHighlight() const { return allLayersHighlight_; }
  bool CurrentNetPadsOnly() const { return currentNetPadsOnly_; }
  void SetCurrentNetPadsOnly(bool v) { currentNetPadsOnly_ = v; }
  const std::vector<int32_t>& pfCompositeNetIDs(int32_t slot) const { return composite_[slot == 1 ? 0 : 1]; }

  // ---- For the other classes of the library ----
  CircuitBoard* pfOwner() const { return owner_; }
  // Called by the board when it lets this go: a holder keeps no pointer to a gone board.
  void ClearOwner();
  void psSetNetsBoard(CircuitBoard* board) { owner_ = board; }
  // Called by a net held here when its name or ID changes.
  void psNoteNetChanged() { ++changes_; }
  int32_t pfGetMaxNetID() const { return maxNetID_; }
  void psSetNetColorsStale(bool v) { netColorsStale_ = v; }
  bool pfNetColorsStale() const { return netColorsStale_; }
  void psBuildNetColorTable();
  void psBuildNetVisibleTable();
  void psCopyNetColorTable(std::vector<int32_t>& table) const { table = colorTable_; }
  void psCopyNetVisibleTable(std::vector<bool>& table) const { table = visibleTable_; }
  bool pfNetSidesValid() const { return sidesValid_; }
  // The side of every net from the pads of the top and bottom trace layers.
  void psComputeNetSides();
  // The net's name (else its first alias), with " (" class name ")" when asked; "" for no net.
  std::string pfGetNetLabel(int32_t netID, bool withClass);
  static std::string pfGetNetClassName(qviGCNetClass netClass);
  // Copies the counts into the nets' pin counts and empties the table (nothing when empty).
  void psSetNetPinCounts(NetPinCountTable& counts);
  // Each net's pin count becomes the number of pins of visible parts on it.
  void psCountNetPins();
  // Rebuilds the collection in name order (R2 before R10); clears the board's sort mark.
  void psSortNets();
  std::shared_ptr<Net> pfFindNetByGroupedName(std::string_view name) const;
  int32_t pfGetCurrentNetID(int32_t slot) const;
  void psSetCurrentNetID(int32_t slot, int32_t id);
  // The ID of the net LookUp finds; 0 when none.
  int32_t pfGetNetIDByName(std::string_view name) const;
  // Takes a net read from a file: gives it an ID and key when it has none, the board, and files
  // it. False when its key is taken.
  bool pfAddReadNet(const std::shared_ptr<Net>& net);
  // Reads the ROUTE statements of the group (once per group name, without regard to case) into
  // the nets, adding the nets they name. Problems go to the load error list.
  void psReadGCRoutes(const std::string& groupName, const std::vector<GCStatement>& statements);
  // True when the group was read before; else it is recorded and the result is false.
  bool pfRouteGroupRead(const std::string& groupName);

 private:
  bool pfIsMemberNet(const Net& net) const;
  // Grows both tables so that they reach the ID (never beyond kLargestNetID).
  void GrowTables(int32_t upper);
  // The upper bound of the tables by net ID: the largest net ID held, up to kLargestNetID.
  int32_t TableUpper() const;
  std::vector<int32_t>& CompositeList(qviWhichNet which) {
    return composite_[which == qviWhichNet::qvNet1 ? 0 : 1];
  }
  const std::vector<int32_t>& CompositeList(qviWhichNet which) const {
    return composite_[which == qviWhichNet::qvNet1 ? 0 : 1];
  }
  int32_t CompositeID(const std::string& name, int32_t id) const;

  CircuitBoard* owner_;
  platform::KeyedCollection<Net> items_;
  // Names and aliases to nets, for LookUp's misses and non-key names.
  mutable NameIndex<Net> nameIndex_;
  std::string tag_;
  int32_t maxNetID_ = 0;
  std::vector<int32_t> colorTable_ = std::vector<int32_t>(1, 0);
  bool netColorsStale_ = false;
  std::vector<bool> visibleTable_ = std::vector<bool>(1, true);
  // Counts the changes of the collection and of its nets' names and IDs.
  uint64_t changes_ = 0;
  // The LookUpID cache: the name of every net by its ID (kept sparse: IDs come from files), as
  // at change idCacheStamp_ (none before the first look-up).
  std::unordered_map<int32_t, std::string> nameByID_;
  uint64_t idCacheStamp_ = ~uint64_t{0};
  bool sidesValid_ = false;
  bool sortOnAdd_ = true;
  std::array<int32_t, 2> currentNetIDs_{};
  std::array<std::vector<int32_t>, 2> composite_{std::vector<int32_t>(1, 0), std::vector<int32_t>(1, 0)};
  qviNetsView view_ = qviNetsView::qvNetsHighlightNet;
  bool allLayersHighlight_ = false;
  bool currentNetPadsOnly_ = false;
  std::vector<std::string> sortedNames_;
  bool sortedNamesFilled_ = false;
  std::vector<std::string> readRouteGroups_ = std::vector<std::string>(1);
};

// Orders the nets by name.
void psSortNets(Nets& nets);
// Sets each net's pin count to the number of pins of visible parts on it.
void psCountNetPins(Nets& nets);
// Resets the shared pin count table by net ID that the part reader fills to `size` entries.
void psResetNetNumberTable(int32_t size);

}  // namespace qsb
