#pragma once
// The product's pad stack library (`PadStacks`) and its definitions (`PadStack`): hole
// definitions, pad definitions and pad stacks, their classification into top and bottom
// descriptions, and their placement on a board's layers and drill tables (vias, test pads,
// holes and part pins).
//
// Entries of a pad stack are numbered from 1 (element 0 is a placeholder); each names its
// record in one of the workspace's pad stack work tables (State().gencam.padStack*), so the
// entries are valid while the workspace of the read that filled them exists.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "boardlib/enums/drills.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/geometry/line_array.h"
#include "platform/core/keyed_collection.h"

namespace qsb {

class CircuitBoard;
class DrillCollection;
class Layer;
class Layers;
class PadStacks;
class Part;
class Primitive;
class Primitives;

namespace padstack {
inline constexpr int32_t kHoleDef = 0;
inline constexpr int32_t kPadDef = 1;
inline constexpr int32_t kPadStack = 2;
// Entry kinds.
inline constexpr int32_t kPadEntry = 0;
inline constexpr int32_t kPadRefEntry = 1;
inline constexpr int32_t kArtworkRefEntry = 2;
inline constexpr int32_t kHoleRefEntry = 3;
}  // namespace padstack

// One line of a pad stack. A pad entry collects the pads placed from it during a board compile
// (pending records in the layer record format: an aperture select, then flashes) with an access,
// name and instance number beside each record, until the compile flushes them to the layers.
struct PadStackEntry {
  int32_t Kind = 0;
  int32_t WorkIndex = 0;
  LineArray Records;
  std::vector<int32_t> TopAccess, BottomAccess;
  std::vector<std::string> Names;
  std::vector<int32_t> Instances;
  float PadWidth = 0.0f, PadHeight = 0.0f;
  int32_t PendingCount = 0;
  int32_t LastApertureIndex = -1;  // -1: no aperture select written yet
  int32_t Surface = 0;             // qviSides of the entry's layer
  int32_t LayerType = 0;           // qviLayerTypes of the entry's layer
  std::string LayerName;
  bool Mirrored = false;  // the opposite-side copy of another entry
};

// What one pin placement passes and gets back.
struct PinPlacementArgs {
  CircuitBoard* board = nullptr;
  PadStacks* padStacks = nullptr;
  Primitives* primitives = nullptr;
  Layers* layers = nullptr;
  DrillCollection* drills = nullptr;
  Part* part = nullptr;
  std::string pinName;
  bool pinOne = false;
  int32_t netID = 0;
  int32_t mirror = 0;
  int32_t access = 0;
  // The pin's record in the board's pin table when these pads are a further copper area of a
  // pin already placed: the pads join it and no pin record is written. 0 places a new pin.
  int32_t joinPin = 0;
};

class PadStack {
 public:
  PadStack();
  ~PadStack();
  PadStack(const PadStack&) = delete;
  PadStack& operator=(const PadStack&) = delete;

  // ---- Public members ----
  const std::string& Key() const { return key_; }
  int16_t Pad(std::string_view layersRef, std::string_view padPrimitiveRef, std::string_view lineDescRef,
              std::string_view paintDescRef, std::string_view profileDescRef, std::string_view colorRef,
              std::string_view position);
  int16_t HoleRef(std::string_view holeRefName, std::string_view position);
  std::string PadStackType() const;
  std::string LayersRef() const { return kind_ == padstack::kPadDef ? refs_[0] : std::string(); }
  void SetLayersRef(std::string value);
  std::string PadPrimitiveRef() const { return kind_ == padstack::kPadDef ? refs_[1] : std::string(); }
  void SetPadPrimitiveRef(std::string value);
  qviGCHoleType HoleType() const { return holeType_; }
  int16_t PadDef(std::string_view layersRef, std::string_view padPrimitiveRef, std::string_view lineDescRef,
                 std::string_view paintDescRef, std::string_view profileDescRef, std::string_view colorRef);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  int16_t PadRef(std::string_view padRef, std::string_view position);
  int32_t PadStackCount() const { return entryCount_; }

  // ---- Parsers (parameter lists: a statement's parameter text split at "|") ----
  bool pfParseHoleDef(const std::vector<std::string>& f);
  bool pfParsePadDef(const std::vector<std::string>& f);
  // Reads the PAD, PADREF, ARTWORKREF and HOLEREF statements after `index`; `index` is left on
  // the last one taken. Lines that fail are reported for "PadStack". True.
  bool pfParsePadStack(const std::vector<GCStatement>& statements, int32_t& index);
  bool pfParsePad(const std::vector<std::string>& f);
  bool pfParsePadRef(const std::vector<std::string>& f);
  bool pfParseArtworkRef(const std::vector<std::string>& f);
  bool pfParseHoleRef(const std::vector<std::string>& f);

  // ---- Fields ----
  // References 1 to 5 and the hole type of a hole definition; setting also makes the object a
  // through hole definition.
  void psSetHoleDef(std::string primitiveRef, std::string barrelRef, std::string profileRef,
                    std::string layersRef, std::string displayGraphics, qviGCHoleType holeType);
  void psGetHoleDef(std::string& primitiveRef, std::string& barrelRef, std::string& profileRef,
                    std::string& layersRef, std::string& displayGraphics, qviGCHoleType& holeType) const;
  const std::string& pfReference(int32_t n) const { return refs_[static_cast<size_t>(n - 1)]; }
  void psSetKind(int32_t kind) { kind_ = kind; }
  int32_t pfGetKind() const { return kind_; }
  void psSetPadStackKey(std::string key) { key_ = std::move(key); }
  void psSetHoleType(qviGCHoleType type) { holeType_ = type; }
  void psSetPadStackID(int32_t id) { number_ = id; }
  int32_t pfGetPadStackID() const { return number_; }
  float pfGetDrillSize() const { return drillDiameter_; }
  float pfGetPadWidth() const { return padWidth_; }
  float pfGetPadHeight() const { return padHeight_; }
  bool pfGetDrillSide(int32_t side) const;
  // "Via (" diameter in mils ")", or "NoDrill" for no drill.
  std::string pfGetDrillText() const;
  bool pfThroughHole() const { return throughHole_; }
  int32_t pfPinTechnology() const { return pinTechnology_; }
  int32_t pfSide() const { return side_; }
  bool pfRouted() const { return routed_; }
  bool pfClassified() const { return classified_; }
  bool pfMirroredEntriesBuilt() const { return mirroredEntriesBuilt_; }
  const std::string& pfTopDescription() const { return topDescription_; }
  const std::string& pfBottomDescription() const { return bottomDescription_; }
  const std::string& pfTopMaskText() const { return topMask_; }
  const std::string& pfBottomMaskText() const { return bottomMask_; }
  // Entries 1 .. entries().size() - 1 (mirrored entries after the PadStackCount own ones).
  const std::vector<PadStackEntry>& pfEntries() const { return entries_; }

  // Width and height of the primitive's extent; 0 and 0 for a primitive without extent.
  static void psGetPrimitiveSize(const Primitive* primitive, float& width, float& height);
  // Works out drill text, mask texts, paste flags and the top and bottom descriptions for the
  // board's layers (referenced definitions are classified again).
  void psClassifyPadStack(CircuitBoard* board, Layers& layers, Primitives& primitives, PadStacks& padStacks);
  // Forgets what was worked out for the last board (a board compile starts): entry layers,
  // classification, mirrored entries, side and pending records.
  void psResetBoardState();

  // ---- Placement of vias, test pads and holes ----
  void psAddPadStackToLayers(CircuitBoard* board, Primitives& primitives, Layers& layers,
                             PadStacks& padStacks, DrillCollection* drills, float x, float y, float rotation,
                             int32_t mirror, int32_t netID, int32_t topAccess, int32_t bottomAccess,
                             bool routed, std::string name, int32_t padStackNumber, int32_t side);
  void psAddHoleToBoard(CircuitBoard* board, Layers& layers, DrillCollection* drills, Primitives& primitives,
                        PadStacks& padStacks, float x, float y, float rotation, int32_t mirror, int32_t netID,
                        Part* part);
  // Hands the pending records of every pad entry to the layers and empties them.
  void psFlushPads(CircuitBoard* board, Layers& layers);
  // Adds to `counts` the pending records each existing layer of a pending entry takes when the
  // pads are flushed, so that the layers' tables can be sized once before the flush.
  void pfCountPendingRecords(const Layers& layers, std::unordered_map<Layer*, size_t>& counts) const;
  bool pfHasEntryForLayer(const Layer& layer) const;
  void psResolveEntryLayers(Layers& layers);
  void psAddMirroredEntries(Layers& layers);

  // ---- Placement of part pins ----
  // Places the stack for one pin at (x, y) turned by `rotation`. `pinWritten` (in and out) tells
  // whether the pin has a record already; `side` (in and out) is the part's side, decided by the
  // first conductor pad while 0; `surface` receives the surface of the layer of the last pad.
  bool pfAddPinPadStack(bool& pinWritten, const PinPlacementArgs& args, float x, float y, float rotation,
                        int32_t& side, int32_t& surface);

 private:
  friend class PadStacks;
  PadStackEntry& NewEntry(int32_t kind, int32_t workIndex);
  bool DrilledBoth() const { return drilledTop_ && drilledBottom_; }
  void EnsureClassified(CircuitBoard* board, Layers& layers, Primitives& primitives, PadStacks& padStacks);
  void ClassifyPadLayers(Layers& layers, std::string_view layersRef, float w, float h);
  // The drill of a referenced hole definition; classification keeps a hole type already set,
  // a pin placement takes the definition's.
  void TakeHoleFrom(const PadStack& hole, bool keepOwnType);
  void AddPending(PadStackEntry& entry, float x, float y, int32_t shape, int32_t netID, int32_t topAccess,
                  int32_t bottomAccess, const std::string& name, int32_t instance);
  void PlaceOnLayers(CircuitBoard* board, Primitives& primitives, Layers& layers, PadStacks& padStacks,
                     DrillCollection* drills, float x, float y, float rotation, int32_t mirror, int32_t netID,
                     int32_t topAccess, int32_t bottomAccess, bool routed, std::string name,
                     int32_t padStackNumber, int32_t side, bool outer);
  // The definition a pad or hole reference entry names; null (reported) for a pad stack.
  std::shared_ptr<PadStack> ReferencedDefinition(const PadStackEntry& entry, PadStacks& padStacks) const;
  bool PlacePinPadStack(bool& pinWritten, const PinPlacementArgs& args, float x, float y, float rotation,
                        int32_t& side, int32_t& surface);

  int32_t number_ = 0;
  int32_t side_ = 0;
  bool mirroredEntriesBuilt_ = false;
  std::string drillText_;
  std::string topMask_, bottomMask_;
  bool topPaste_ = false, bottomPaste_ = false;
  std::string topDescription_, bottomDescription_;
  std::vector<PadStackEntry> entries_ = std::vector<PadStackEntry>(1);
  int32_t entryCount_ = 0;
  bool routed_ = false;
  std::string key_;
  std::vector<std::string> refs_ = std::vector<std::string>(6);
  qviGCHoleType holeType_ = qviGCHoleType::qvHTNone;
  bool throughHole_ = false;
  int32_t pinTechnology_ = 2;
  float drillDiameter_ = 0.0f;
  float padWidth_ = 0.0f, padHeight_ = 0.0f;
  bool drilledTop_ = false, drilledBottom_ = false;
  bool classified_ = false;
  int32_t kind_ = padstack::kHoleDef;
  std::string tag_;
  bool entryLayersResolved_ = false;
  // Outer conductor pad sizes found by the classification.
  float topPadW_ = 0, topPadH_ = 0, bottomPadW_ = 0, bottomPadH_ = 0;
  bool visiting_ = false;  // guards a stack that references itself
  std::shared_ptr<Primitive> holePrimitive_, barrelPrimitive_, padPrimitive_;
};

class PadStacks {
 public:
  PadStacks() = default;
  ~PadStacks();
  PadStacks(const PadStacks&) = delete;
  PadStacks& operator=(const PadStacks&) = delete;

  // ---- Public members ----
  // Adds a hole definition; nothing is returned.
  void HoleDef(std::string_view holeName, std::string_view holeType, std::string_view primitiveRef,
               std::string_view barrelDescRef = {}, std::string_view profileDescRef = {},
               std::string_view layersRef = {}, std::string_view displayGraphics = {});
  // Adds a pad definition and returns it (null when the collection refused it).
  std::shared_ptr<qsb::PadStack> PadDef(std::string_view padName, std::string_view layersRef,
                                        std::string_view padPrimitiveRef, std::string_view lineDescRef = {},
                                        std::string_view paintDescRef = {},
                                        std::string_view profileDescRef = {}, std::string_view colorRef = {});
  // Adds an empty pad stack; its lines follow through Pad, PadRef and HoleRef.
  std::shared_ptr<qsb::PadStack> PadStack(std::string_view padStackName);
  std::shared_ptr<qsb::PadStack> Item(int32_t position) const { return items_.Item(position); }
  std::shared_ptr<qsb::PadStack> Item(std::string_view key) const { return items_.Item(key); }
  int32_t Count() const { return items_.Count(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // ---- For the other classes of the library ----
  // Replaces any definition under `key` by a new one named `name` with the next number.
  std::shared_ptr<qsb::PadStack> pfAddPadStack(std::string_view name, std::string_view key);
  std::shared_ptr<qsb::PadStack> pfAddDefinition(int32_t kind, std::string_view name, std::string_view p2,
                                                 std::string_view p3, std::string_view p4,
                                                 std::string_view p5, std::string_view p6,
                                                 std::string_view p7);
  bool pfExists(std::string_view key) const { return items_.Contains(key); }
  void psRemove(int32_t position) { items_.Remove(position); }
  void psRemove(std::string_view key) { items_.Remove(key); }
  void psClear();
  void psReadPadStacksSection(const std::vector<GCStatement>& statements);
  int32_t pfNumberCounter() const { return numberCounter_; }

 private:
  platform::KeyedCollection<qsb::PadStack> items_;
  int32_t numberCounter_ = 0;
};

// The start of a board's GenCAM compile for pad stack placement: instance counter and current
// pin 0, board copies of every primitive forgotten, every pad stack's board-dependent state
// reset, the outer conductor layer cache emptied, and the "Main", "Mechanical" and "Tooling"
// drill tables selected or made.
void psBeginPadStackPlacement(CircuitBoard& board, Primitives& primitives, PadStacks& padStacks);
// The end: every pad stack's pending pads go to the layers.
void psEndPadStackPlacement(CircuitBoard& board, PadStacks& padStacks);
// The first conductor layer of the side (1 top, 2 bottom), made when there is none; cached
// until the next compile. Null for other sides.
std::shared_ptr<Layer> pfGetOuterConductorLayer(int32_t side, CircuitBoard& board);

}  // namespace qsb
