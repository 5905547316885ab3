#pragma once
// The net collection of one board (colNets): one net object per net of the model board, keyed
// by the net ID in decimal; gathers the pads of every net from the two outer layers in one pass
// over each layer, and answers the board-wide net counts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/model/net_counts.h"
#include "platform/core/keyed_collection.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Layer;
class Net;
class Nets;
}  // namespace qsb
namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsNet;
class clsMyCircuitBoard;
struct ReportLineOutput;

// Pad indexes of one layer by net ID, as "|"-joined decimal text in increasing order. Kept by
// the net IDs that occur (any ID from 0 to 8388607), so a stray ID sizes nothing; pads on no net
// (ID 0 or below) gather under 0.
using PadsOnNetTexts = std::unordered_map<int32_t, std::string>;

// What the probe counts and net lists read of one net, read in one pass over the nets so that a
// report's sections do not each go back to every model net.
struct NetProbeFacts {
  clsNet* net = nullptr;
  int32_t side = 0;
  bool noConnect = false;
  int32_t probes[4] = {};  // clsNet::ProbeCount of sides 1 .. 4
  // clsNet::ProbeCount(Side), from the pass for sides 1 .. 4.
  int32_t ProbeCount(int32_t Side) const;
};

class colNets {
 public:
  colNets();
  ~colNets();
  colNets(const colNets&) = delete;
  colNets& operator=(const colNets&) = delete;

  // The net object under sKey, or a new one keyed Key (stored without a key when sKey is empty).
  std::shared_ptr<clsNet> Add(const std::string& Key, const std::string& sKey);
  void SetCBRef(qsb::CircuitBoard* lCB, clsMyCircuitBoard* lMyCB);
  // By key or 1-based position; none when missing.
  std::shared_ptr<clsNet> Item(std::string_view key) const { return mCol.Item(key); }
  std::shared_ptr<clsNet> Item(int32_t position) const { return mCol.Item(position); }
  int32_t Count() const { return mCol.Count(); }
  // Raises "Subscript out of range" for a key or position the collection lacks.
  void Remove(std::string_view key);
  void Remove(int32_t position);
  auto begin() const { return mCol.begin(); }
  auto end() const { return mCol.end(); }
  qsb::CircuitBoard* pfCB() const { return movCB_; }
  clsMyCircuitBoard* pfMyCB() const { return movMyCB_; }

  // Adds a net object for every model net (existing ones kept); raises MaxNetID.
  void BuildNetsCollection(qsb::Nets& lovNets, qsb::Fixture* lovF, int32_t& MaxNetID);
  // Fills the pad list of side 1 (top) or 2 (bottom) of every net not loaded on that side from
  // one pass over the side's outer layer (each net gets the pads Layer::PadsOnNet gives it), so
  // that loading nets one by one does not walk every pad once per net. False without the layer.
  bool LoadUnloadedPads(int32_t Side);
  // True when a net has not loaded its pads of side 1 (top) or 2 (bottom).
  bool HasUnloadedPads(int32_t Side) const;
  // Adds the layer's pads to the texts by net ID (IDs above 8388607 left out).
  static void LoadPadsOnNetArray(qsb::Layer* Lyr, PadsOnNetTexts& Pads);
  // Loads the pads of every net, letting window messages run once per net; stops when the
  // pads-loading cancel flag is set. `progress` receives 0 .. 100. True when every net loaded.
  bool LoadPads(qsb::Layer* TopLayer, qsb::Layer* BottomLayer, qsb::Fixture* lovF, bool ViaAccessSearch);
  // The pad text of a net ID on side 1 (top) or 2 (bottom) of the last load; "" for none.
  std::string pfPadsOnNetText(int32_t side, int32_t netID) const;

  // ---- Counts ----
  // ProbeCount 0 every net, -1 nets without probes on the side, n nets with at least n.
  int32_t CountNets(int32_t Side, bool Exclusive, int32_t ProbeCount) const;
  int32_t CountNetsWithoutDrill(int32_t Side) const;
  int32_t CountProbeSize(int16_t PS, int32_t Side) const;
  // The facts of every net, in the collection's order.
  std::vector<NetProbeFacts> ProbeFacts() const;
  int32_t CountNoConnect(int32_t Side, int32_t ProbeCount, bool InternalNoConnect) const;
  bool NetHasProbe(int32_t NetID) const;
  std::string NetName(int32_t NetID) const;
  // The net object of that very model net (identity).
  std::shared_ptr<clsNet> GetMyNetFromNet(const qsb::Net* lNet) const;
  void psCountNetTypes(NetCountTable& counts) const;
  // With `bySide`, the same pass gathers the answers of CountNets too.
  void psCountNetProbes(NetCountTable& withProbes, NetCountTable& probes, NetCountTable& withoutProbes,
                        NetCountsBySide* bySide = nullptr) const;
  static void psClearNetCounts(int32_t entry, NetCountTable& counts);

  // ---- Net lists (tree nodes under Nod, or report lines); each traps its own failures ----
  // The nets without a drilled pad on the side the node's key names ("RBS" 2, "RTS" 1, else 3).
  void ExpandNetsWithoutDrill(platform::TreeView& Tree, const platform::TreeNode& Nod);
  // ProbeCount -1 nets without probes, 0 all, n nets with at least n; the number listed.
  int32_t ExpandNets(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t ProbeCount,
                     int32_t Side, bool Exclusive);
  // Net names (ListFormat 0) and, with ListNetPads, each net's pads; the number of nets listed.
  int32_t ListNets(const ReportLineOutput& Out, int32_t ProbeCount, int32_t Side, bool Exclusive,
                   const std::string& Indent, bool ListNetPads, int32_t PrintWhere, int32_t ListFormat,
                   const std::string& Delim, const std::vector<int16_t>& Cols, const std::string& Header,
                   bool ListDFTPadsOnly);
  // The same from the facts of a pass over these nets.
  int32_t ListNets(const std::vector<NetProbeFacts>& Facts, const ReportLineOutput& Out, int32_t ProbeCount,
                   int32_t Side, bool Exclusive, const std::string& Indent, bool ListNetPads, int32_t PrintWhere,
                   int32_t ListFormat, const std::string& Delim, const std::vector<int16_t>& Cols,
                   const std::string& Header, bool ListDFTPadsOnly);
  void ExpandNoConnectNets(platform::TreeView& Tree, const platform::TreeNode& Nod, bool MultiplePads,
                           bool InternalNoConnect);
  // Coverage by the node's tag: "FSNK|" complete, "PSNK|" partial, other none.
  void ExpandScannedNets(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void ExpandNetsConnectedToHiddenPartsOnly(platform::TreeView& Tree, const platform::TreeNode& Nod);
  void ExpandNoConnectPadsOnNet(platform::TreeView& Tree, const platform::TreeNode& Nod, int32_t PadType);
  void ExpandLimitedAccessNets(platform::TreeView& Tree, const platform::TreeNode& Nod);

  // ---- Highlights on the model nets (HighlightColor 0 clears every net) ----
  void HighlightLimitedAccessNets(int32_t HighlightColor);
  void HighlightScannedNets(int32_t HighlightColor, bool Connected, bool Partial, bool TapPort);
  void HighlightNetsWithoutProbes(int32_t HighlightColor);
  void HighlightNetsWithProbes(int32_t HighlightColor);
  void HighlightCompare2NetsWithoutProbes(int32_t HighlightColor);
  // Shows only the nets without probes; raises for a net name the board's nets cannot look up.
  void DrawNetsWithoutProbes();
  void DrawAllNets();

  platform::KeyedCollection<clsNet> mCol;

 private:
  qsb::CircuitBoard* movCB_ = nullptr;    // non-owning
  clsMyCircuitBoard* movMyCB_ = nullptr;  // non-owning
  PadsOnNetTexts masvPadsOnNetTop_, masvPadsOnNetBottom_;
};

// The probe-filter of the net counts: 0 passes, -1 passes count 0, n passes count >= n.
bool gfPassesProbeFilter(int32_t probeCount, int32_t filter);

}  // namespace qx
