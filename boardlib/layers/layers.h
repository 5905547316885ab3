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
#include "platform/core/keyed_collection.h"

namespace platform {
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

  // ---- Layer sets (layer_sets.cpp) ----
  // The set of that name (without regard to case), created empty when absent.
  std::shared_ptr<qsb::LayerSet> LayerSet(const std::string& name);
  // The set of that name; null when there is none.
  std::shared_ptr<qsb::LayerSet> pfFindLayerSet(std::string_view name) const;
  // The drill of a hole through the named set: the drill remembered for a hole of that kind,
  // else the set's span drill. Null when no set has that name or the set spans nothing.
  std::shared_ptr<Drill> pfGetLayerSetDrill(std::string_view setName, DrillCollection& drills, int32_t netID,
                                            qviGCHoleType holeType, bool& top, bool& bottom, const Part* part);

  // ---- XML ----
  void psWriteLayersXML(platform::TextWriter& file, std::string_view indent, const std::string& savePath,
                        bool embedTraces) const;
  // Reads the element after its "<Layers>" line, up to "</Layers>". Raises error 1008 with the
  // last line read on failure or when the file ends first.
  void psReadLayersXML(platform::TextReader& file, const std::string& boardPath);
  void psReleaseLayers();

 private:
  void NumberButtons();
  void ReplaceCollection(const std::vector<std::pair<std::shared_ptr<Layer>, std::string>>& ordered);
  std::shared_ptr<Layer> RememberedTrace(std::string& key, qviSides side);

  CircuitBoard* owner_;
  Collection items_;
  bool sorted_ = false;
  std::string topTraceKey_, bottomTraceKey_;
  std::vector<std::shared_ptr<qsb::LayerSet>> layerSets_;
};

// The stack-order rule: true when layer `a` stands above layer `b`. A strict weak order, so a
// stack sorts to the same order whatever order it had before.
bool pfGoesBeforeInStack(const Layer& a, const Layer& b);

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
