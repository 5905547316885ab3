// Placing pad stacks for vias, test pads and holes: the pads of a stack's own pad entries are
// collected per entry during a board compile and handed to the layers in one call per entry at
// its end; holes go to the current drill tables at once.
#include "boardlib/gencam/pad_stack_placement.h"

#include <unordered_map>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {
// Index 0 stands for no record, and an index past the table also gives null, so callers test the
// pointer before use. The result points into the table itself and holds only while the table keeps
// its storage.
const GCPadRecord* PadRecord(const PadStackEntry& e) {
  const auto& t = State().gencam.padStackPads;
  return e.WorkIndex > 0 && static_cast<size_t>(e.WorkIndex) < t.size() ? &t[static_cast<size_t>(e.WorkIndex)]
                                                                        : nullptr;
}

// The entry's kind picks the table: hole references have their own, and any other kind reads the
// pad references. The index rules are those of PadRecord.
const GCStackRefRecord* RefRecord(const PadStackEntry& e) {
  const auto& ws = State().gencam;
  const auto& t = e.Kind == padstack::kHoleRefEntry ? ws.padStackHoleRefs : ws.padStackPadRefs;
  return e.WorkIndex > 0 && static_cast<size_t>(e.WorkIndex) < t.size() ? &t[static_cast<size_t>(e.WorkIndex)]
                                                                        : nullptr;
}

// The shape code of a primitive on the board: the existing copy, else a new one.
int32_t CodeOnBoard(Primitive& primitive, CircuitBoard* board, float rotation, int32_t mirror) {
  // Code 0 means the primitive has no copy for this rotation and mirror yet. Without a board
  // nothing can be added, so the caller then gets 0.
  const int32_t code = primitive.pfGetShapeCode(rotation, mirror, 1.0f);
  if (code != 0 || !board) return code;
  return primitive.pfAddPrimitiveToBoard(*board, rotation, mirror);
}

// The drill table of a hole type ("Main", "Mechanical", "Tooling"), selected or made.
std::shared_ptr<Drill> SelectDrill(DrillCollection& drills, qviGCHoleType type) {
  // The electrical type takes whatever MainDrill returns without checking its span; the other
  // types are matched by type and span below.
  if (type == qviGCHoleType::qvHTElectrical) {
    if (auto main = drills.MainDrill()) return main;
    auto drill = drills.Add("Main", "Main");
    drill->SetFromLayer("Top");
    drill->SetToLayer("Bottom");
    drill->SetHoleType(type);
    return drill;
  }
  // Both the type and the Top to Bottom span must match. A mechanical table that ends on an inner
  // layer is passed over, and a new through table is made beside it.
  for (const auto& d : drills)
    if (d->HoleType() == type && d->FromLayer() == "Top" && d->ToLayer() == "Bottom") return d;
  const char* name = type == qviGCHoleType::qvHTMechanical ? "Mechanical" : "Tooling";
  auto drill = drills.Add(name, name);
  drill->SetFromLayer("Top");
  drill->SetToLayer("Bottom");
  drill->SetHoleType(type);
  return drill;
}
}  // namespace

int32_t pfGetPadShapeCode(std::shared_ptr<Primitive>& cached, std::string_view name, Primitives& primitives,
                          CircuitBoard* board, float rotation, int32_t mirror) {
  // Only a successful lookup is kept, so a missing primitive is looked up and reported again on
  // each call. An empty name gives 0 without a report.
  if (!cached) cached = primitives.Item(name);
  if (!cached) {
    if (!name.empty()) gsAddCompileError("PadStack", name, "", loaderr::kReferenceNotFound);
    return 0;
  }
  float w = 0, h = 0;
  PadStack::psGetPrimitiveSize(cached.get(), w, h);
  return w > 0.0f ? CodeOnBoard(*cached, board, rotation, mirror) : 0;
}

// The layer found or made is kept in the placement state, so later calls for that side skip the
// search. psBeginPadStackPlacement must clear the two pointers for each board, or pads would go to
// a layer of the previous one. A side other than 1 (top) or 2 (bottom) gives null.
std::shared_ptr<Layer> pfGetOuterConductorLayer(int32_t side, CircuitBoard& board) {
  auto& placement = State().padStackPlacement;
  if (side != 1 && side != 2) return nullptr;
  std::shared_ptr<Layer>& cached = side == 1 ? placement.topOuterLayer : placement.bottomOuterLayer;
  if (cached) return cached;
  auto layers = board.Layers();
  cached = side == 1 ? layers->pfGetTopTraceLayer() : layers->pfGetBottomTraceLayer();
  if (!cached)
    cached = side == 1 ? layers->Add("TopConductor", qviLayerTypes::qvLTTrace, "Top")
                       : layers->Add("BottomConductor", qviLayerTypes::qvLTTrace, "Bottom");
  return cached;
}

// Must run before the first placement of a board compile, and psEndPadStackPlacement after the
// last. In between, placements number themselves from the counter reset here, collect pads in the
// stacks' entries and put through holes into the three drill tables chosen here.
void psBeginPadStackPlacement(CircuitBoard& board, Primitives& primitives, PadStacks& padStacks) {
  auto& placement = State().padStackPlacement;
  placement.instanceCounter = 0;
  placement.currentPinIndex = 0;
  placement.topOuterLayer.reset();
  placement.bottomOuterLayer.reset();
  // CodeOnBoard takes a non-zero code to mean that the board already has the shape, so codes from
  // an earlier board must be gone before any pad is placed.
  primitives.psResetPrimitiveCodes();
  for (const auto& stack : padStacks) stack->psResetBoardState();
  auto drills = board.DrillCollection();
  // All three tables are selected or made up front, even for a board that turns out to have no
  // such holes, because psAddHoleToBoard reads them from the state and makes none itself.
  placement.mainDrill = SelectDrill(*drills, qviGCHoleType::qvHTElectrical);
  placement.mechanicalDrill = SelectDrill(*drills, qviGCHoleType::qvHTMechanical);
  placement.toolingDrill = SelectDrill(*drills, qviGCHoleType::qvHTTooling);
  // The layer sets drill holes that span the board into the same tables.
  State().gencam.throughDrills = {placement.mainDrill, placement.mechanicalDrill, placement.toolingDrill};
}

// Works in two passes over all stacks: the first only counts, the second hands the pads over. The
// count has to come first because the flush empties the entries.
void psEndPadStackPlacement(CircuitBoard& board, PadStacks& padStacks) {
  auto layers = board.Layers();
  // The layers' tables take the pending pads at once: grown by doubling, they would hold up to
  // twice the room, and both copies while they move.
  std::unordered_map<Layer*, size_t> pending;
  for (const auto& stack : padStacks) stack->pfCountPendingRecords(*layers, pending);
  // Called once per layer with the sum over all stacks, so a layer shared by many stacks makes
  // room a single time.
  for (const auto& [layer, records] : pending) layer->psReserveAppendRoom(records);
  for (const auto& stack : padStacks) stack->psFlushPads(&board, *layers);
}

// The hole runs through the same placement as a via, but with no net, no access codes and no side,
// so it is never placed mirrored.
void psPlaceBoardHole(CircuitBoard& board, Primitives& primitives, PadStacks& padStacks,
                      std::string_view name, float x, float y, float rotation) {
  auto stack = padStacks.Item(name);
  if (!stack) {
    gsAddCompileError("CircuitBoard", name, "", loaderr::kReferenceNotFound);
    return;
  }
  // The change is made on the library's stack, not on a copy, so later placements of the same
  // stack see the mechanical type too. A tooling stack keeps its type.
  if (stack->HoleType() == qviGCHoleType::qvHTNone || stack->HoleType() == qviGCHoleType::qvHTElectrical)
    stack->psSetHoleType(qviGCHoleType::qvHTMechanical);
  auto drills = board.DrillCollection();
  // The stack's key goes in as the name because PlaceOnLayers draws a new via name for a drilled
  // stack that comes without one.
  stack->psAddPadStackToLayers(&board, primitives, *board.Layers(), padStacks, drills.get(), x, y, rotation,
                               0, 0, 0, 0, false, stack->Key(), stack->pfGetPadStackID(), 0);
}

// ---------------------------------------------------------------- entries

void PadStack::psResolveEntryLayers(Layers& layers) {
  // Entries count from 1 and slot 0 is unused. Loops up to entryCount_ see just the original
  // entries; loops up to entries_.size() also see the mirrored copies appended behind them.
  for (int32_t i = 1; i <= entryCount_; ++i) {
    PadStackEntry& e = entries_[static_cast<size_t>(i)];
    const GCPadRecord* r = e.Kind == padstack::kPadEntry ? PadRecord(e) : nullptr;
    if (!r) continue;
    // When the reference gives no single layer, the entry keeps the surface and layer type it had.
    if (auto layer = layers.pfGetOrAddLayer(r->LayersRef)) {
      e.Surface = static_cast<int32_t>(layer->Surface());
      e.LayerType = static_cast<int32_t>(layer->LayerType());
    }
  }
  entryLayersResolved_ = true;
}

// Builds, for each pad on an outer surface whose layer names a swap layer, a second entry on that
// swap layer. For example, a top pad (Surface 1) whose layer swaps with a bottom layer gets a copy
// with Surface 2 and Mirrored set. PlaceOnLayers then chooses between original and copy.
void PadStack::psAddMirroredEntries(Layers& layers) {
  std::vector<PadStackEntry> made;
  for (int32_t i = 1; i <= entryCount_; ++i) {
    PadStackEntry& e = entries_[static_cast<size_t>(i)];
    const GCPadRecord* r = e.Kind == padstack::kPadEntry ? PadRecord(e) : nullptr;
    if (!r) continue;
    // Filled in before the surface test, so entries that get no copy have their layer name set as
    // well.
    if (e.LayerName.empty()) e.LayerName = r->LayersRef;
    if (e.Surface != 1 && e.Surface != 2) continue;
    auto layer = layers.pfGetOrAddLayer(r->LayersRef);
    auto swap = layer && !layer->LayerSwap().empty() ? layers.pfGetOrAddLayer(layer->LayerSwap()) : nullptr;
    if (!swap) continue;
    PadStackEntry copy;
    copy.Kind = padstack::kPadEntry;
    // The copy refers to the same pad record as the original, so both share its offset, rotation
    // and resolved primitive.
    copy.WorkIndex = e.WorkIndex;
    copy.PadWidth = e.PadWidth;
    copy.PadHeight = e.PadHeight;
    copy.LayerName = swap->Name();
    copy.Surface = static_cast<int32_t>(swap->Surface());
    copy.LayerType = static_cast<int32_t>(swap->LayerType());
    copy.Mirrored = true;
    made.push_back(std::move(copy));
  }
  // Appended after the loop, so references into entries_ stay good while it runs. entryCount_ is
  // left alone, which keeps the copies out of loops meant for the originals.
  for (auto& e : made) entries_.push_back(std::move(e));
  mirroredEntriesBuilt_ = true;
}

// Matches by layer type and surface, not by name, and counts mirrored copies too. psFlushPads uses
// it to keep a pad meant for every layer off a layer for which the stack has an entry of its own.
bool PadStack::pfHasEntryForLayer(const Layer& layer) const {
  if (layer.Surface() == qviSides::qvAll) return false;
  for (size_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].LayerType == static_cast<int32_t>(layer.LayerType()) &&
        entries_[i].Surface == static_cast<int32_t>(layer.Surface()))
      return true;
  return false;
}

// Gives null when the entry has no record, the name is unknown or the reference would loop. If A
// refers to B and B back to A, A is still marked visiting_ when B's entry is resolved, so the
// second step is reported. The comparison with `this` catches a stack that names itself.
std::shared_ptr<PadStack> PadStack::ReferencedDefinition(const PadStackEntry& entry,
                                                         PadStacks& padStacks) const {
  const GCStackRefRecord* r = RefRecord(entry);
  if (!r) return nullptr;
  auto def = padStacks.Item(r->Name);
  if (def && (def.get() == this || def->visiting_)) {
    // A reference back to a stack being placed would never end: reported, not followed.
    gsAddCompileError("PadStack", key_, ": References the pad stack " + r->Name, loaderr::kCompileNoText);
    return nullptr;
  }
  return def;
}

// Pads are stored as a stream: a record that selects a shape, then flashes that use it until the
// next selection. Shapes 5, 5, 7 on an empty entry give select 5, flash, flash, select 7, flash:
// five records, with LastApertureIndex at 3. The five arrays run in parallel, so each record,
// selections included, needs one element in every array.
void PadStack::AddPending(PadStackEntry& e, float x, float y, int32_t shape, int32_t netID, int32_t topAccess,
                          int32_t bottomAccess, const std::string& name, int32_t instance) {
  auto push = [&](LineRecord record, int32_t top, int32_t bottom, const std::string& n, int32_t inst) {
    if (e.Records.capacity() == 0) {
      e.Records.reserve(101);
      e.TopAccess.reserve(101);
      e.BottomAccess.reserve(101);
      e.Names.reserve(101);
      e.Instances.reserve(101);
    }
    e.Records.push_back(record);
    e.TopAccess.push_back(top);
    e.BottomAccess.push_back(bottom);
    e.Names.push_back(n);
    e.Instances.push_back(inst);
    ++e.PendingCount;
  };
  if (e.LastApertureIndex < 0 || e.Records[static_cast<size_t>(e.LastApertureIndex)].Pen != shape) {
    // Taken before the push, when PendingCount is still the position the new record will get.
    e.LastApertureIndex = e.PendingCount;
    push(LineRecord{0.0f, 0.0f, shape, 0, 0}, 0, 0, std::string(), 0);
  }
  // Access codes and the name go only with pads on an outer conductor layer, the top code on
  // surface 1 and the bottom code on surface 2. Pads elsewhere, such as on a mask layer, carry 0
  // and an empty name.
  const bool conductor = e.LayerType == static_cast<int32_t>(qviLayerTypes::qvLTConductor);
  const bool top = conductor && e.Surface == 1, bottom = conductor && e.Surface == 2;
  static const std::string kNone;
  push(LineRecord{x, y, pen::kFlash, netID, 0}, top ? topAccess : 0, bottom ? bottomAccess : 0,
       top || bottom ? name : kNone, instance);
}

// ---------------------------------------------------------------- placement

void PadStack::psAddPadStackToLayers(CircuitBoard* board, Primitives& primitives, Layers& layers,
                                     PadStacks& padStacks, DrillCollection* drills, float x, float y,
                                     float rotation, int32_t mirror, int32_t netID, int32_t topAccess,
                                     int32_t bottomAccess, bool routed, std::string name,
                                     int32_t padStackNumber, int32_t side) {
  PlaceOnLayers(board, primitives, layers, padStacks, drills, x, y, rotation, mirror, netID, topAccess,
                bottomAccess, routed, std::move(name), padStackNumber, side, true);
}

void PadStack::PlaceOnLayers(CircuitBoard* board, Primitives& primitives, Layers& layers,
                             PadStacks& padStacks, DrillCollection* drills, float x, float y, float rotation,
                             int32_t mirror, int32_t netID, int32_t topAccess, int32_t bottomAccess,
                             bool routed, std::string name, int32_t padStackNumber, int32_t side,
                             bool outer) {
  // A stack already being walked further up the call chain is not entered again, which would
  // otherwise recurse without end.
  if (visiting_) return;
  // One routed placement marks the stack for good as far as this code goes; psFlushPads reads the
  // flag once for all pads of the stack.
  if (routed) routed_ = true;
  if (!entryLayersResolved_) psResolveEntryLayers(layers);
  EnsureClassified(board, layers, primitives, padStacks);
  // Only the outermost call draws a name, so one via uses up one name however many definitions it
  // refers to. The test follows EnsureClassified because it relies on what that finds out about
  // the drilling.
  if (outer && name.empty() && DrilledBoth() && board) name = board->pfGetNextViaName("Via");
  auto& placement = State().padStackPlacement;
  const auto& ws = State().gencam;

  // A hole takes no instance number of its own: inside a pad stack it goes by the number the
  // counter holds at that moment.
  if (kind_ == padstack::kHoleDef) {
    psAddHoleToBoard(board, layers, drills, primitives, padStacks, x, y, rotation, mirror, netID, nullptr);
    return;
  }
  if (kind_ == padstack::kPadDef) {
    int32_t shape = 0;
    if (!refs_[1].empty()) {
      if (!padPrimitive_) padPrimitive_ = primitives.Item(std::string_view(refs_[1]));
      if (!padPrimitive_)
        gsAddCompileError("PadStack", refs_[1], "", loaderr::kReferenceNotFound);
      else
        shape = CodeOnBoard(*padPrimitive_, board, rotation, mirror);
    }
    bool top = false, bottom = false;
    // A single pad definition goes to its layers at once and leaves nothing pending. With no
    // primitive the call is still made, with shape 0.
    layers.psAddPadToLayers(refs_[0], shape, 0, x, y, netID, placement.instanceCounter, topAccess,
                            bottomAccess, topDescription_, bottomDescription_, top, bottom, name,
                            padStackNumber);
    return;
  }
  if (kind_ != padstack::kPadStack) return;

  bool mirrored = false;
  if (!DrilledBoth()) {
    // A side_ of 0 means not known yet. The first original pad entry on an outer surface decides
    // it, and the answer is kept for later placements.
    if (side_ == 0)
      for (int32_t i = 1; i <= entryCount_ && side_ == 0; ++i) {
        const PadStackEntry& e = entries_[static_cast<size_t>(i)];
        if (e.Kind == padstack::kPadEntry && (e.Surface == 1 || e.Surface == 2)) side_ = e.Surface;
      }
    // Mirrored means that the stack is placed on the side opposite its own: side_ 1 with side 2,
    // or the reverse. Side 0 never mirrors, nor does a stack drilled on both sides.
    mirrored = (side == 1 && side_ == 2) || (side == 2 && side_ == 1);
    if (mirrored && !mirroredEntriesBuilt_) psAddMirroredEntries(layers);
  }
  // Kept in a local because a referenced pad stack placed in the loop below raises the counter
  // again, while all pads of this stack must share one number.
  const int32_t instance = ++placement.instanceCounter;
  visiting_ = true;
  for (size_t i = 1; i < entries_.size(); ++i) {
    PadStackEntry& e = entries_[i];
    if (e.Kind == padstack::kPadEntry) {
      if (!PadRecord(e)) continue;
      // Taken as a changeable reference, after the check above has proved the index valid, because
      // pfGetPadShapeCode stores the resolved primitive in the record.
      GCPadRecord& r = State().gencam.padStackPads[static_cast<size_t>(e.WorkIndex)];
      const GCPoint p = ws.Point(r.Point);
      float px = p.X, py = p.Y;
      // The pad's offset is turned and mirrored about the stack's origin first; the placement
      // point is added only when the pad is stored.
      if (rotation != 0.0f || mirror != 0) gsTransformGCPoint(rotation, mirror, px, py);
      // The pad's own rotation adds to that of the placement: a pad at 45 in a stack placed at 90
      // asks for the shape at 135.
      const int32_t shape =
          pfGetPadShapeCode(r.Resolved, r.PadPrimitiveRef, primitives, board, rotation + r.Rotation, mirror);
      if (e.LayerName.empty()) e.LayerName = r.LayersRef;
      if (shape <= 0) continue;
      // A normal placement takes the originals and a mirrored one takes the copies. Inner pads are
      // let through either way, as psAddMirroredEntries makes copies of outer pads only.
      if (mirrored == e.Mirrored || e.Surface == static_cast<int32_t>(qviSides::qvInternal))
        AddPending(e, px + x, py + y, shape, netID, topAccess, bottomAccess, name, instance);
    } else if (e.Kind == padstack::kHoleRefEntry || e.Kind == padstack::kPadRefEntry) {
      auto def = ReferencedDefinition(e, padStacks);
      if (!def) continue;
      const GCStackRefRecord& r = *RefRecord(e);
      const GCPoint p = ws.Point(r.Point);
      float px = p.X, py = p.Y;
      if (rotation != 0.0f || mirror != 0) gsTransformGCPoint(rotation, mirror, px, py);
      // The definition may be shared by several stacks, so the hole type lent to it for this
      // placement has to be put back right after the call. A stack with no hole type of its own
      // leaves the definition's type in force.
      const qviGCHoleType saved = def->holeType_;
      const bool override = e.Kind == padstack::kHoleRefEntry && holeType_ != qviGCHoleType::qvHTNone;
      if (override) def->holeType_ = holeType_;
      // The nested call carries this stack's number_, and its empty name stays empty because the
      // last argument marks it as not outermost.
      def->PlaceOnLayers(board, primitives, layers, padStacks, drills, px + x, py + y, rotation + r.Rotation,
                         0, netID, topAccess, bottomAccess, false, std::string(), number_, side, false);
      def->holeType_ = saved;
    }
  }
  visiting_ = false;
}

void PadStack::psAddHoleToBoard(CircuitBoard* board, Layers& layers, DrillCollection* drills,
                                Primitives& primitives, PadStacks& padStacks, float x, float y,
                                float rotation, int32_t mirror, int32_t netID, Part* part) {
  int32_t holeShape = 0, barrelShape = 0;
  if (!refs_[0].empty()) {
    if (!holePrimitive_) holePrimitive_ = primitives.Item(std::string_view(refs_[0]));
    if (!holePrimitive_)
      gsAddCompileError("PadStack", refs_[0], "", loaderr::kReferenceNotFound);
    else
      holeShape = CodeOnBoard(*holePrimitive_, board, rotation, mirror);
  }
  if (!refs_[1].empty()) {
    if (!barrelPrimitive_) barrelPrimitive_ = primitives.Item(std::string_view(refs_[1]));
    // Unlike a missing hole primitive, a missing barrel primitive is not reported; the code simply
    // stays 0.
    if (barrelPrimitive_) barrelShape = CodeOnBoard(*barrelPrimitive_, board, rotation, mirror);
  }
  EnsureClassified(board, layers, primitives, padStacks);
  auto& placement = State().padStackPlacement;
  // No layer reference, or "ALL" in any case, means a hole through the whole board. It goes to a
  // table from the placement state, and `drills` is not used.
  if (refs_[3].empty() || platform::EqualsNoCase(refs_[3], "ALL")) {
    std::shared_ptr<Drill> drill;
    // Tested first on purpose of the net: a mechanical hole with net 7 lands in the main table,
    // and only one without a net reaches the mechanical table. A hole with neither type nor net
    // finds no table and adds nothing.
    if (holeType_ == qviGCHoleType::qvHTElectrical || netID > 0) {
      drill = placement.mainDrill;
      drilledTop_ = drilledBottom_ = true;
    } else if (holeType_ == qviGCHoleType::qvHTMechanical) {
      drill = placement.mechanicalDrill;
    } else if (holeType_ == qviGCHoleType::qvHTTooling) {
      drill = placement.toolingDrill;
    }
    if (drill) drill->psAddDrillPointByCode(x, y, holeShape, barrelShape, netID);
    return;
  }
  if (drills)
    layers.psAddDrillForLayerSet(refs_[3], *drills, holeShape, barrelShape, x, y, netID, 2,
                                 placement.instanceCounter, drilledTop_, drilledBottom_, part);
}

// ---------------------------------------------------------------- flush

void PadStack::pfCountPendingRecords(const Layers& layers, std::unordered_map<Layer*, size_t>& counts) const {
  // Skips the same entries as psFlushPads, but only looks layers up and never adds one, so
  // counting leaves the layers unchanged.
  for (size_t i = 1; i < entries_.size(); ++i) {
    const PadStackEntry& e = entries_[i];
    if (e.Kind != padstack::kPadEntry || e.PendingCount <= 0) continue;
    // Entries of a layer set or of every layer go to layers found at the flush: their tables
    // grow as before.
    auto layer = layers.pfLookUpLayer(e.LayerName);
    if (!layer || layer->Surface() == qviSides::qvAll) continue;
    // Shape selections count as well as flashes, since both are appended. Two entries of 5 and 3
    // records on one layer ask for room for 8.
    counts[layer.get()] += e.Records.size();
  }
}

// Empties each entry into its layer, into a layer set when the name is no single layer, or into
// all fitting layers when the layer's surface is qvAll. Along the way it notes which outer
// conductor sides got pads and keeps copies of the pin pads for the step at the end.
void PadStack::psFlushPads(CircuitBoard* board, Layers& layers) {
  bool topServed = false, bottomServed = false;
  LineArray topPins, bottomPins;
  std::vector<int32_t> topPinAccess, bottomPinAccess;
  auto served = [&](const Layer& layer) {
    if (layer.LayerType() != qviLayerTypes::qvLTConductor) return;
    if (layer.Surface() == qviSides::qvTop)
      topServed = true;
    else if (layer.Surface() == qviSides::qvBottom)
      bottomServed = true;
  };
  for (size_t i = 1; i < entries_.size(); ++i) {
    PadStackEntry& e = entries_[i];
    if (e.Kind != padstack::kPadEntry || e.PendingCount <= 0) continue;
    // A mirrored copy lies on the opposite side, so the top and bottom descriptions trade places
    // for it.
    const std::string& first = e.Mirrored ? bottomDescription_ : topDescription_;
    const std::string& second = e.Mirrored ? topDescription_ : bottomDescription_;
    auto layer = layers.pfGetOrAddLayer(e.LayerName);
    if (!layer) {
      if (const GCPadRecord* r = PadRecord(e))
        layers.psAddPadStackToLayerSet(r->LayersRef, e.Records, e.TopAccess, e.BottomAccess, e.Names,
                                       e.Instances, number_, topDescription_, bottomDescription_);
    } else if (layer->Surface() == qviSides::qvAll) {
      for (const auto& other : layers) {
        const qviLayerTypes t = other->LayerType();
        const qviSides s = other->Surface();
        if (t != qviLayerTypes::qvLTConductor && t != qviLayerTypes::qvLTSolderMask &&
            t != qviLayerTypes::qvLTPasteMask)
          continue;
        if (s != qviSides::qvTop && s != qviSides::qvBottom && s != qviSides::qvInternal) continue;
        // An entry made for a layer wins over the general one: with a general pad and a top solder
        // mask pad, the top mask gets only its own.
        if (pfHasEntryForLayer(*other)) continue;
        other->psAppendLineArray(e.Records, e.TopAccess, e.BottomAccess, e.Names, e.Instances, number_,
                                 topDescription_, bottomDescription_);
        served(*other);
      }
    } else {
      layer->psAppendLineArray(e.Records, e.TopAccess, e.BottomAccess, e.Names, e.Instances, number_, first,
                               second);
      served(*layer);
      if (layer->LayerType() == qviLayerTypes::qvLTPIN) {
        if (layer->Surface() == qviSides::qvTop) {
          // Copied here because the entry's arrays are emptied below, before it is known whether
          // the pins are needed.
          topPins = e.Records;
          topPinAccess = e.TopAccess;
        } else if (layer->Surface() == qviSides::qvBottom) {
          bottomPins = e.Records;
          bottomPinAccess = e.BottomAccess;
        }
      }
    }
    // The entry's scratch is given back now, not when the board's compile ends.
    LineArray().swap(e.Records);
    // Swapping with an empty vector frees the memory, which clear() would keep. The zero capacity
    // also makes AddPending reserve afresh.
    std::vector<int32_t>().swap(e.TopAccess);
    std::vector<int32_t>().swap(e.BottomAccess);
    std::vector<std::string>().swap(e.Names);
    std::vector<int32_t>().swap(e.Instances);
    e.PendingCount = 0;
    // Must go back to -1 along with the emptied records, or the next AddPending would read a
    // record that is gone.
    e.LastApertureIndex = -1;
  }
  // With smartPad on, a routed stack that has pin pads on a side but put none on that side's
  // conductor layer gets the pin shapes there too, so its traces have a pad to meet.
  if (!State().smartPad || kind_ != padstack::kPadStack || !routed_ || !board) return;
  const std::vector<std::string> noNames;
  const std::vector<int32_t> noInstances;
  if (!topServed && !topPins.empty())
    if (auto outer = pfGetOuterConductorLayer(1, *board))
      outer->psAppendLineArray(topPins, topPinAccess, topPinAccess, noNames, noInstances, number_,
                               topDescription_, bottomDescription_);
  if (!bottomServed && !bottomPins.empty())
    if (auto outer = pfGetOuterConductorLayer(2, *board))
      outer->psAppendLineArray(bottomPins, bottomPinAccess, bottomPinAccess, noNames, noInstances, number_,
                               topDescription_, bottomDescription_);
}

}  // namespace qsb
