#pragma once
// The layer stack of a board: its layers keyed by each layer's Key and kept in stack order
// (outline; top silkscreen and trace; bottom trace and silkscreen; inner layers; the other
// kinds), with the board-wide operations over all layers and the stack's XML element.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boardlib/enums/drills.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/layers/layer.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/keyed_collection.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;
class Drill;
class DrillCollection;
class Layer;
class LayerSet;
class Part;
class Primitives;
struct GCPathRecord;
struct GCPlaneRecord;
struct GCStatement;

// A snap search over the stack: the point, the side, what to snap to, and the label of the
// layer hit (out).
struct LayerSnapRequest {
  float X = 0, Y = 0;
  qviSides Side = qviSides::qvTop;
  bool PadMode = false;
  bool TraceMode = false;
  bool SnapArgument = false;  // passed to the layer's snap search
  bool IncludeHidden = false;
  std::string Label;
};

// The drawing request of the whole stack (psDrawLayers): what to draw, and three facts it
// reports back.
struct LayersDrawRequest {
  bool DrawAll = true;
  bool PadsDrawnOnViewSide = false;  // out: the pad pass ran on a trace layer of the viewed side
  bool OuterTraceVisible = false;    // out: a top or bottom trace layer was shown
  bool ViewSideHasTrace = false;     // out: the viewed side has a trace layer
  std::string ViewKey;
  platform::DrawingSurface* Surface = nullptr;
  bool ToScreen = true;
  qviSides Side = qviSides::qvTop;
  ViewWindow Window;
  int32_t ViewOption = 0;
  LayerShowFlags Show;
  int32_t BackColor = 16777215;
  bool HighlightOnly = false;
  bool NoTraces = false;
  bool NoOutlineLayer = false;
};

class Layers {
 public:
  using Collection = platform::KeyedCollection<Layer>;

  explicit Layers(CircuitBoard* owner = nullptr) : owner_(owner) {}

  // ---- Public members ----
  // Adds a layer, or returns the one it would duplicate: without a key, the outline or the
  // trace, silkscreen, solder-mask or paste-mask layer of the same outer side; with a key, the
  // layer under that key. `sKey` (in and out) receives the layer's key.
  std::shared_ptr<Layer> Add(const std::string& name, qviLayerTypes layerType, const std::string& stackOrder,
                             std::string* sKey = nullptr);
  std::shared_ptr<Layer> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<Layer> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(std::string_view key) { items_.Remove(key); }
  Collection::Iterator begin() const { return items_.begin(); }
  Collection::Iterator end() const { return items_.end(); }
  // The first outline layer in collection order, or none.
  std::shared_ptr<Layer> Outline() const;
  void ResetViews();

  // ---- For the other classes of the library ----
  CircuitBoard* pfOwner() const { return owner_; }
  // Called by the board when it lets the stack go: a holder keeps no pointer to a gone board.
  void ClearOwner();
  void psSetLayersCircuitBoard(CircuitBoard* board) { owner_ = board; }
  // Appends a layer under a key as it is (no stack place); the layer takes the key and the
  // board. False when the key is taken.
  bool pfAddLayer(std::shared_ptr<Layer> layer, const std::string& key);
  // Inserts a layer at its stack place under the key.
  bool psInsertLayerInStack(std::shared_ptr<Layer> layer, const std::string& key);
  // Position (from 1) before which the layer goes in the collection; 0 to append.
  int32_t pfStackInsertPosition(const Layer& layer) const;
  void psSortLayersByStack();
  // ---- Drawing (layers_draw.cpp) ----
  // Every layer in stack order for the side (graphic layers first, behind the rest), each with
  // its passes and highlights; stops at once when cancel is set.
  void psDrawLayers(LayersDrawRequest& request, bool& cancel);
  // Only the outline layer (the first after sorting), in the view's outline colour.
  void psDrawOutlineLayer(bool& cancel, const std::string& viewKey, platform::DrawingSurface& surface,
                          bool toScreen, qviSides side, const ViewWindow& window, int32_t backColor);
  // Composite net k (1 or 2): every loaded trace layer and positive power and ground plane
  // builds its highlight list of the nets; the summed trace length is kept when asked.
  void psHighlightNetOnLayers(int32_t k, const std::vector<int32_t>& netIDs, bool padsOnly, bool sumLength);
  // Clears composite net k on every loaded layer that the highlight marks.
  void psClearNetHighlightOnLayers(int32_t k);
  float pfGetNet1TraceLength() const { return netTraceLength_[0]; }
  float pfGetNet2TraceLength() const { return netTraceLength_[1]; }
  void psSortLayersBySide();
  bool pfLayersSorted() const { return sorted_; }
  void psSetLayersSorted(bool v) { sorted_ = v; }
  int32_t pfGetMaxLayerID() const;
  bool pfLayerKeyExists(std::string_view key) const { return items_.Contains(key); }
  std::string pfFindLayerKeyForSide(qviSides side, qviLayerTypes layerType) const;
  std::shared_ptr<Layer> pfGetTopTraceLayer();
  std::shared_ptr<Layer> pfGetBottomTraceLayer();
  std::shared_ptr<Layer> pfGetOutlineLayer() const { return Outline(); }
  std::shared_ptr<Layer> pfGetLayerBySide(qviSides side, qviLayerTypes layerType) const;
  std::shared_ptr<Layer> pfGetLayerByStackOrder(std::string_view stackOrder, qviLayerTypes layerType) const;
  std::shared_ptr<Layer> pfGetLayerByID(int32_t id) const;
  std::shared_ptr<Layer> pfFirstVisibleLayerInView(qviSides side, bool positiveOnly, bool conductorOnly,
                                                   bool skipOutline, bool skipSilkscreen) const;
  std::shared_ptr<Layer> pfLayerAtPoint(qviSides side, float x, float y, bool artworkOnly) const;
  bool pfPadAtPointOnSide(qviSides side, float x, float y);
  int32_t pfPadShapeAtPointOnSide(qviSides side, float x, float y);
  // The first layer in collection order (outline, trace, positive power and ground layers) with
  // a pad (pad mode), a trace (trace mode) or anything under the point; hidden layers only when
  // asked. The request's Label names the layer hit.
  bool pfSnapToLayers(LayerSnapRequest& request);
  // The first visible layer of another kind with something under the point.
  bool pfHitOtherLayer(float x, float y, qviSides side, std::string& label, bool skipLines, bool skipPads,
                       bool skipSegments);
  // Steps through a net's pads on the top trace layer, then the bottom one; side 1 or 2.
  bool pfLocateNetOnTraceLayers(const std::string& net, int32_t& side, float& x, float& y);
  // Turns the stack over: top and bottom exchange, inner layers are renumbered in reverse.
  void psReverseLayerSides();
  // Pairs the outer trace, mask and silkscreen layers of the two sides as swap partners.
  void psPairOuterLayerSwaps();
  // At the end of a GenCAM compile: ", Masked" goes from the pads of a side without solder mask.
  void psClearMaskedPadsWithoutMask();
  void psResetLayerColors();
  void psSwapLayersXY(float a, float b);
  void psMoveLayers(float dx, float dy);
  void psMirrorLayersTopToBottom(float sum, bool swapArcDirections);
  void psMirrorLayersLeftToRight(float sum, bool swapArcDirections);
  void psGrowExtentsByLayers(float& minX, float& minY, float& maxX, float& maxY, bool traceOnly);
  bool pfAnyLayerUnloadPending() const;
  void psUnloadPendingLayers();
  void psSetPadNetOnTraceLayers(int32_t padStackNumber, int32_t netID, int32_t pinIndex);
  int32_t pfGetInnerLayerCount() const;
  void psSetInnerLayerCount(int32_t count);
  // Gives the layers listed by ID (entries above 0) consecutive button numbers from `counter`.
  void psNumberLayerButtons(const std::vector<int32_t>& ids, int32_t& counter, bool reverse);

  // ---- GenCAM layer references (layers_gencam_refs.cpp) ----
  // A reference is a layer key, a qualified name (group "." name) read lazily from the LAYERS
  // statements of the GenCAM workspace, an alias, a reserved name ("QX_TOPTRACELAYER", ...) or
  // the name of a layer set.
  // Gets or makes the layer of that name, side word and type word; a second name for the same
  // outer trace, silkscreen, mask or outline layer becomes an alias of the first.
  std::shared_ptr<Layer> LayerSingle(const std::string& layerName, const std::string& surface,
                                     const std::string& layerType);
  // The layer of a reference: by key or alias, then by reading its group, then as a reserved
  // layer (made when missing). Null when nothing resolves it.
  std::shared_ptr<Layer> pfGetOrAddLayer(std::string_view reference);
  std::shared_ptr<Layer> pfLookUpLayer(std::string_view reference) const;
  bool pfGCGroupLoaded(std::string_view reference) const;
  // Reads the group of the reference from the LAYERS statements (unless already read, or
  // `alreadyTested`). True when any definition was taken.
  bool pfLoadGCLayerGroup(std::string_view reference, bool alreadyTested);
  // Reads the LAYER statements after a LAYERSET at `position` into the set; `position` is left
  // on the last one. True when at least one followed, or when the section ends there.
  bool pfReadGCLayerSet(const std::string& name, const std::vector<GCStatement>& statements,
                        size_t& position);
  void psReadGCLayerSwap(const std::vector<std::string>& fields, const std::string& group = std::string());
  std::shared_ptr<Layer> pfAddLayerSingle(const std::string& group, const std::string& key,
                                          const std::vector<std::string>& fields);
  std::shared_ptr<Layer> pfAddReservedLayer(std::string_view reference);
  // The remembered trace keys, the compile references and the aliases of a layer of that key.
  void psRegisterLayerRefs(const std::string& group, qviLayerTypes type, qviSides surface,
                           const std::string& key, bool withAliases);
  void psAddLayerAlias(const std::string& key, const std::string& alias);
  void psSetLayerRefKind(const std::string& name, int32_t kind);
  // 0 single layer, 1 layer set, 2 layer swap; a name not recorded is 1 when a set of that name
  // exists, else 0.
  int32_t pfGetLayerRefKind(std::string_view name) const;
  std::shared_ptr<qsb::LayerSet> pfGetLayerSet(std::string_view name) const;
  // The layer of the reference for a side: a top layer asked for the bottom gives its swap
  // partner (error 1016 when it has none).
  std::shared_ptr<Layer> pfGetLayerForSide(std::string_view reference, qviSides side);
  const std::vector<std::pair<std::string, std::string>>& pfLayerAliases() const { return aliases_; }
  const std::vector<std::string>& pfLoadedGCGroups() const { return loadedGroups_; }
  // Whether a side (1 top, 2 bottom) has a solder or paste mask layer; a side found without one
  // is remembered until a layer joins the stack.
  bool pfSideHasSolderMask(int32_t side);
  bool pfSideHasPasteMask(int32_t side);
  // Sets the flags when the reference reaches the top or bottom conductor; never clears them.
  void fsGetTopBottomDrillFromLayersRef(std::string_view layersRef, bool& drillTop, bool& drillBottom);
  // A top conductor sets the top pair to (x, y), a bottom one the bottom pair, one of surface
  // all both; anything else leaves them.
  void psSetTracePadPositions(std::string_view reference, float x, float y, float& topX, float& topY,
                              float& bottomX, float& bottomY);
  // The relief label of the side of a solder mask layer (both sides with a solder mask for a
  // layer of surface all); W and H both not 0.
  void psSetSolderMaskRelief(std::string_view reference, float w, float h, std::string& topRelief,
                             std::string& bottomRelief);
  void psSetPasteMaskSides(std::string_view reference, float w, float h, bool& topPaste, bool& bottomPaste);
  void psAddPadToLayers(std::string_view reference, int32_t code, int32_t pinIndex, float x, float y,
                        int32_t netID, int32_t instance, int32_t topAccess, int32_t bottomAccess,
                        const std::string& topLabel, const std::string& bottomLabel, bool& placedTop,
                        bool& placedBottom, const std::string& name, int32_t padStackID);
  void psAddPadToLayersOfType(qviLayerTypes type, int32_t code, int32_t pinIndex, float x, float y,
                              int32_t netID, int32_t instance, int32_t access, const std::string& label,
                              const std::string& name, int32_t padStackID) const;
  void psAddPadStackToLayerSet(std::string_view reference, const LineArray& records,
                               std::vector<int32_t>& topAccess, std::vector<int32_t>& bottomAccess,
                               const std::vector<std::string>& names, const std::vector<int32_t>& instances,
                               int32_t padStackID, const std::string& topLabel,
                               const std::string& bottomLabel);
  // A hole through a layer set: the drill remembered for the set and the hole's kind, else the
  // drill of the set's span (a through table or a blind/buried drill, made when missing).
  void psAddDrillForLayerSet(std::string_view reference, DrillCollection& drills, int32_t holeShape,
                             int32_t barrelShape, float x, float y, int32_t netID, int32_t holeType,
                             int32_t instance, bool& drillTop, bool& drillBottom, Part* part);
  // A GenCAM path or plane on the layer of its reference, or on each layer of its layer set.
  void psPlaceGCPathOnLayers(const Primitives* primitives, const GCPathRecord& path, int32_t netID);
  void psPlaceGCPlaneOnLayers(Primitives* primitives, const GCPlaneRecord& plane, int32_t netID);
  // The compile layers of a side (made on first use, see layers_gencam_state.h).
  std::shared_ptr<Layer> pfGetGraphicLayer(qviSides side);
  std::shared_ptr<Layer> pfGetComponentLayer(qviSides side, const std::string& name);
  std::shared_ptr<Layer> pfGetSilkscreenLayer(qviSides side);
  // ---- Layer sets (layer_sets.cpp) ----
  // The set of that name (without regard to case), created empty when absent. The thickness
  // and profile are accepted and not used.
  std::shared_ptr<qsb::LayerSet> LayerSet(const std::string& name,
                                          const std::string& thickness = std::string(),
                                          const std::string& profileDescRef = std::string());
  // The set of that name; null when there is none.
  std::shared_ptr<qsb::LayerSet> pfFindLayerSet(std::string_view name) const;
  // The drill of a hole through the named set: the drill remembered for a hole of that kind,
  // else the set's span drill. Null when no set has that name or the set spans nothing.
  std::shared_ptr<Drill> pfGetLayerSetDrill(std::string_view setName, DrillCollection& drills, int32_t netID,
                                            qviGCHoleType holeType, bool& top, bool& bottom,
                                            const Part* part);

  // ---- XML ----
  void psWriteLayersXML(platform::TextWriter& file, std::string_view indent, const std::string& savePath,
                        bool embedTraces) const;
  // Reads the element after its "<Layers>" line, up to "</Layers>". Raises error 1008 with the
  // last line read on failure or when the file ends first.
  void psReadLayersXML(platform::TextReader& file, const std::string& boardPath);
  // Every board has an outline layer (empty when the data gave no outline). The reading of a
  // board file appends one under the key "0" and then sorts the stack, which puts it first; an
  // import, which saves without that sort, puts it where the sort would (`inStackPlace`), so
  // that a board saves the same before and after it is opened again.
  void psAddOutlineLayerIfMissing(bool inStackPlace);
  void psReleaseLayers();

 private:
  void NumberButtons();
  void ReplaceCollection(const std::vector<std::pair<std::shared_ptr<Layer>, std::string>>& ordered);
  std::shared_ptr<Layer> RememberedTrace(std::string& key, qviSides side);

  CircuitBoard* owner_;
  Collection items_;
  bool sorted_ = false;
  float netTraceLength_[2] = {0, 0};  // summed trace lengths of composite nets 1 and 2
  std::string topTraceKey_, bottomTraceKey_;
  std::vector<std::shared_ptr<qsb::LayerSet>> layerSets_;
  // GenCAM references: (key, alias) pairs, (name, kind) pairs and the groups read (each with its
  // "."); the alias and group lists start with one empty entry.
  std::vector<std::pair<std::string, std::string>> aliases_ =
      std::vector<std::pair<std::string, std::string>>(1);
  std::vector<std::pair<std::string, int32_t>> refKinds_;
  std::vector<std::string> loadedGroups_ = std::vector<std::string>(1);
  bool ungroupedRead_ = false;
  // Mask memo per side 1 and 2: the side is known to have no such layer.
  bool noSolderMask_[2] = {false, false};
  bool noPasteMask_[2] = {false, false};
  void ForgetMaskMemo();
  bool Holds(const std::shared_ptr<Layer>& layer) const;
};

// The stack-order rule: true when a new layer of that type and side goes before an existing one.
// Not an order: some pairs each go before the other, so the stack's order depends on the order
// the layers are inserted in.
bool pfGoesBeforeInStack(qviLayerTypes newType, qviSides newSide, qviLayerTypes oldType, qviSides oldSide);

// The board's calls.
void psWriteLayersXML(const Layers& layers, platform::TextWriter& file, std::string_view indent,
                      const std::string& boardPath, bool embedTraces);
void psReadLayersXML(Layers& layers, platform::TextReader& file, const std::string& boardPath);
void psSortLayersByStack(Layers& layers);
// Each layer takes its colours from the shared layer-kind colour table.
void psApplyLayerKindColors(Layers& layers);
std::shared_ptr<Layer> pfGetOutlineLayer(const Layers& layers);
void psReleaseLayersContents(Layers& layers);

}  // namespace qsb
