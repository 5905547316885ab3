// Placing a pad stack for one part pin: the pin's record in the board's pin table, its pads on
// the outer or inner layers of the part's side (swapped for a mirrored part), its holes, and a
// labelled pad that names the pin. Pin pads go to the layers at once.
#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/pad_stack_placement.h"
#include "boardlib/gencam/pad_stacks.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/pad_labels.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"

namespace qsb {

namespace {
// Inner layers and layers with the side qvAll are not outer.
bool IsOuter(qviSides s) { return s == qviSides::qvTop || s == qviSides::qvBottom; }
bool IsConductorLayer(const Layer& l) { return l.LayerType() == qviLayerTypes::qvLTConductor; }

// A pad remembered for the SmartPad rule: the last non-conductor pad of a side.
struct SidePad {
  // Shape 0 means that no pad was remembered, and the SmartPad step then adds nothing.
  int32_t Shape = 0;
  float X = 0, Y = 0;
};
}  // namespace

// Returns true when the stack has a pin record at the pin's place. side and surface are in and out
// values: side stays 0 until the first pad on an outer conductor fixes it.
bool PadStack::pfAddPinPadStack(bool& pinWritten, const PinPlacementArgs& args, float x, float y,
                                float rotation, int32_t& side, int32_t& surface) {
  if (visiting_ || !args.layers || !args.primitives || !args.padStacks) return false;
  // The same pin name at the same place is placed once; a repeat leaves the board and the caller's
  // values unchanged.
  if (args.part && args.part->pfPadStackPinRegistered(args.pinName, x, y)) return false;
  // A stack that reaches itself again through its references is turned away by the test above,
  // which ends the recursion.
  visiting_ = true;
  const bool written = PlacePinPadStack(pinWritten, args, x, y, rotation, side, surface);
  visiting_ = false;
  return written;
}

bool PadStack::PlacePinPadStack(bool& pinWritten, const PinPlacementArgs& args, float x, float y,
                                float rotation, int32_t& side, int32_t& surface) {
  auto& placement = State().padStackPlacement;
  Layers& layers = *args.layers;
  Primitives& primitives = *args.primitives;
  Part* part = args.part;
  // A joining placement adds pads to a pin that exists already, so no branch below may write a new
  // pin record.
  const bool joins = args.joinPin > 0;
  if (joins) {
    placement.currentPinIndex = args.joinPin;
  } else if (!pinWritten) {
    // Adds a placeholder pin without position or shape, so that pads placed before the real record
    // have a pin index to refer to. pinWritten belongs to the caller and is passed on to
    // referenced definitions, which therefore add no second placeholder.
    if (part)
      placement.currentPinIndex = part->pfAddPin(args.pinName, 0, 0, 0, false, 0, 0, 0, false, number_);
    pinWritten = true;
  }
  // psClassifyPadStack returns at once while visiting_ is set, and EnsureClassified would then
  // mark an unclassified stack as done. The flag is lowered for this one call and raised again
  // before any pad is placed.
  visiting_ = false;
  EnsureClassified(args.board, layers, primitives, *args.padStacks);
  visiting_ = true;
  // Keeps the caller's side and the part's side equal. The calls below are made while side is
  // still 0, so the first outer pad decides and later ones do not change it.
  auto storeSide = [&](int32_t s) {
    side = s;
    if (part) part->SetSide(static_cast<qviSides>(s));
  };
  // Uses the value side has at the time of the call, which is why the PADDEF branch changes it
  // briefly. A result of 0 or less leaves the current pin index alone.
  auto writePin = [&](float px, float py, int32_t shape) {
    if (!part || joins) return;
    const int32_t index = part->pfAddPin(args.pinName, px, py, side, args.pinOne, shape,
                                         placement.instanceCounter, pinTechnology_, pinWritten, number_);
    if (index > 0) placement.currentPinIndex = index;
  };

  // A hole gives the pin no pad, so the result is false and the pin still counts as unplaced.
  if (kind_ == padstack::kHoleDef) {
    psAddHoleToBoard(args.board, layers, args.drills, primitives, *args.padStacks, x, y, 0, 0, args.netID,
                     part);
    return false;
  }
  if (kind_ == padstack::kPadDef) {
    if (refs_[0].empty()) return false;
    int32_t shape = 0;
    if (!refs_[1].empty()) {
      // The shape code depends on rotation and mirroring and is asked for at each placement, while
      // the size is measured just once.
      shape = pfGetPadShapeCode(padPrimitive_, refs_[1], primitives, args.board, rotation, args.mirror);
      if (padWidth_ == 0.0f) psGetPrimitiveSize(padPrimitive_.get(), padWidth_, padHeight_);
    }
    // No layer comes back when the reference does not stand for a single layer; the pad then goes
    // through psAddPadToLayers, which reports the outer sides it reached.
    auto layer = layers.pfGetOrAddLayer(refs_[0]);
    if (!layer) {
      bool top = false, bottom = false;
      layers.psAddPadToLayers(refs_[0], shape, placement.currentPinIndex, x, y, args.netID,
                              placement.instanceCounter, args.access, args.access, "", "", top, bottom, "",
                              number_);
      if (side == 0 && (top || bottom)) storeSide(top ? 1 : 2);
      // A pad on one side only puts its pin on that side, whatever side the part's pins before
      // it took.
      const int32_t partSide = side;
      // For a part on side 1 and a pad on the bottom alone, side is 2 while the pin is written and
      // 1 again afterwards.
      if (top != bottom) side = top ? 1 : 2;
      writePin(x, y, shape);
      side = partSide;
    } else if (!IsConductorLayer(*layer)) {
      // A pad on a non-conductor layer is bare shape: it gets neither net nor pin index.
      layer->pfAddPad(x, y, shape, 0, 0, placement.instanceCounter, 0, "", "", 0, number_);
    } else if (part) {
      if (side == 0 && IsOuter(layer->Surface())) storeSide(static_cast<int32_t>(layer->Surface()));
      // Unless the pad joins a placed pin, the layer adds the pin, replacing its placeholder.
      PadStackPinPlacement pin{.PinIndex = placement.currentPinIndex,
                               .PadStackNumber = placement.instanceCounter,
                               .Polarity = args.pinOne,
                               .PinConnect = pinTechnology_,
                               .PinAdded = joins,
                               .ReplacePin = pinWritten};
      layer->psPlacePadStackPad(layers, *part, side, args.pinName, x, y, shape, 0, throughHole_, pin, 0,
                                number_);
      surface = static_cast<int32_t>(layer->Surface());
      // The layer wrote the pin record at the pin's place: the caller marks the pin as placed.
      if (pin.PinAdded && !joins) {
        placement.currentPinIndex = pin.PinIndex;
        return true;
      }
    }
    return false;
  }
  if (kind_ != padstack::kPadStack) return false;

  // The error does not end the call. The loop then has nothing to do, lastShape stays 0 and no pin
  // or pad is added.
  if (entryCount_ == 0)
    gsAddCompileError(
        "PadStack", key_,
        (part ? part->Name() : std::string()) + "." + args.pinName + ": Empty PadStack Definition",
        loaderr::kCompileNoText);
  // All pads of one placement share this number. The local copy matters because a referenced
  // PADSTACK raises the counter again while this loop is running.
  const int32_t instance = ++placement.instanceCounter;
  const auto& ws = State().gencam;
  const int32_t pins = part ? part->pfGCPinCount() : 0;  // the part's pins, not those placed so far
  const int32_t refs = part ? part->pfGetPadStackRefCount() : 0;
  // Starting with pinAdded true for a joining placement keeps the layers and the fallback after
  // the loop from adding another pin.
  bool pinAdded = joins, padAdded = false;
  int32_t padType = 0;
  int32_t lastShape = 0;
  float lastX = x, lastY = y;
  SidePad topPinLayerPad, bottomPinLayerPad;
  bool topConductorPad = false, bottomConductorPad = false;
  const bool smart = State().smartPad && throughHole_;

  for (int32_t i = 1; i <= entryCount_; ++i) {
    PadStackEntry& e = entries_[static_cast<size_t>(i)];
    if (e.Kind == padstack::kPadEntry) {
      if (e.WorkIndex < 1 || static_cast<size_t>(e.WorkIndex) >= ws.padStackPads.size()) continue;
      // Fetched through State() again because ws is const and the resolved primitive is kept in
      // the record.
      GCPadRecord& r = State().gencam.padStackPads[static_cast<size_t>(e.WorkIndex)];
      float px = 0, py = 0;
      // Point 0 means the pad sits on the pin itself. Otherwise the offset is turned by the
      // rotation of the whole stack, not by the pad's own, which turns just its shape.
      if (r.Point != 0) {
        const GCPoint p = ws.Point(r.Point);
        px = p.X;
        py = p.Y;
        gsTransformGCPoint(rotation, 0, px, py);
      }
      float padRotation = rotation + r.Rotation;
      // A stack at 270 degrees with a pad at 180 gives 450, which becomes 90. One subtraction is
      // enough as long as both angles are below 360.
      if (padRotation >= 360.0f) padRotation -= 360.0f;
      const int32_t shape =
          pfGetPadShapeCode(r.Resolved, r.PadPrimitiveRef, primitives, args.board, padRotation, args.mirror);
      if (e.PadWidth == 0.0f) psGetPrimitiveSize(r.Resolved.get(), e.PadWidth, e.PadHeight);
      auto layer = layers.pfGetOrAddLayer(r.LayersRef);
      if (layer) {
        if (side == 0 && IsConductorLayer(*layer) && IsOuter(layer->Surface()))
          storeSide(static_cast<int32_t>(layer->Surface()));
        // Needs side to be settled first, since the test below compares the pad's surface with it;
        // hence the order of these two steps.
        if (args.mirror != 0 && IsOuter(layer->Surface()) && !layer->LayerSwap().empty()) {
          // A part mirrored onto the bottom is its pattern turned over: every outer pad changes
          // side, the pattern's bottom pads (an edge-mount connector's far row) coming to the top.
          const bool move = DrilledBoth() || refs >= 11 || static_cast<int32_t>(layer->Surface()) != side ||
                            side == static_cast<int32_t>(qviSides::qvBottom);
          if (move)
            if (auto swap = layers.pfGetOrAddLayer(layer->LayerSwap())) layer = swap;
        }
      }
      px += x;
      py += y;
      lastShape = shape;
      lastX = px;
      lastY = py;
      if (layer && part) {
        const qviSides s = layer->Surface();
        if (s == qviSides::qvAll) {
          // The pin is written before the pads, because writePin updates the pin index that the
          // pads are given.
          if (DrilledBoth()) {
            writePin(px, py, shape);
            layers.psAddPadToLayersOfType(layer->LayerType(), shape, placement.currentPinIndex, px, py,
                                          args.netID, instance, args.access, "", "", number_);
            pinAdded = padAdded = true;
          } else if (!padAdded) {
            PadStackPinPlacement pin{
                placement.currentPinIndex, instance, args.pinOne, pinTechnology_, pinAdded, padAdded};
            pin.ReplacePin = pinWritten;
            layer->psPlacePadStackPad(layers, *part, side, args.pinName, px, py, shape, args.access, false,
                                      pin, padType, 0);
            if (pin.PinAdded && !pinAdded) placement.currentPinIndex = pin.PinIndex;
            pinAdded = pin.PinAdded;
            padAdded = pin.PadAdded;
          }
        } else {
          surface = static_cast<int32_t>(s);
          int32_t access = args.access;
          // With DrilledBoth() the same pin shows on both outer sides, so access is handed out per
          // side. In a part with several pins, the pad on the part's side gets 0 and the one
          // opposite gets args.access. In a part with one pin it is the reverse, and both pads are
          // typed as vias.
          if (DrilledBoth()) {
            access = 0;
            if (args.access != 0 && IsOuter(s)) {
              if (static_cast<int32_t>(s) == side) {
                if (pins <= 1) {
                  access = args.access;
                  padType = static_cast<int32_t>(qviPadType::qvPTVia);
                }
              } else if (pins > 1) {
                access = args.access;
              } else {
                padType = static_cast<int32_t>(qviPadType::qvPTVia);
              }
            }
          }
          PadStackPinPlacement pin{
              placement.currentPinIndex, instance, args.pinOne, pinTechnology_, pinAdded, padAdded};
          pin.ReplacePin = pinWritten;
          layer->psPlacePadStackPad(layers, *part, DrilledBoth() ? side : static_cast<int32_t>(s),
                                    args.pinName, px, py, shape, access, DrilledBoth() && throughHole_, pin,
                                    padType, DrilledBoth() ? number_ : 0);
          // The index is taken over just from the pad that adds the pin; later pads refer to that
          // same pin.
          if (pin.PinAdded && !pinAdded) placement.currentPinIndex = pin.PinIndex;
          pinAdded = pin.PinAdded;
          padAdded = pin.PadAdded;
          // Notes for each outer side whether copper was placed, and the last pad on another
          // layer, for the SmartPad step after the loop.
          if (smart) {
            const bool conductor = IsConductorLayer(*layer);
            if (s == qviSides::qvTop) {
              if (conductor)
                topConductorPad = true;
              else
                topPinLayerPad = {shape, px, py};
            } else if (s == qviSides::qvBottom) {
              if (conductor)
                bottomConductorPad = true;
              else
                bottomPinLayerPad = {shape, px, py};
            }
          }
        }
      } else if (!layer && layers.pfGetLayerRefKind(r.LayersRef) == 1) {
        bool top = false, bottom = false;
        layers.psAddPadToLayers(r.LayersRef, shape, placement.currentPinIndex, px, py, args.netID, instance,
                                args.access, args.access, "", "", top, bottom, "", number_);
        // A pad that reaches both outer sides puts the part on the top.
        if (side == 0) {
          if (top)
            storeSide(1);
          else if (bottom)
            storeSide(2);
        }
        // A pad joining a placed pin is its pad of the part's side as well.
        if ((!pinAdded || joins) && ((side == 1 && top) || (side == 2 && bottom))) {
          writePin(px, py, shape);
          pinAdded = padAdded = true;
        }
      }
    } else if (e.Kind == padstack::kPadRefEntry || e.Kind == padstack::kHoleRefEntry) {
      auto def = ReferencedDefinition(e, *args.padStacks);
      if (!def) continue;
      const auto& table = e.Kind == padstack::kHoleRefEntry ? ws.padStackHoleRefs : ws.padStackPadRefs;
      const GCStackRefRecord& r = table[static_cast<size_t>(e.WorkIndex)];
      float px = 0, py = 0;
      if (r.Point != 0) {
        const GCPoint p = ws.Point(r.Point);
        px = p.X;
        py = p.Y;
        gsTransformGCPoint(rotation, 0, px, py);
      }
      // A referenced definition's place is the last entry's too: the fallback pin record and the
      // labelled pad go there when no pad of this stack was placed after it.
      lastX = px + x;
      lastY = py + y;
      // The surface reported by a referenced definition is thrown away, so surface keeps the value
      // from this stack's own pads; side is shared and may be set by the definition.
      int32_t scratch = 0;
      def->pfAddPinPadStack(pinWritten, args, lastX, lastY, rotation + r.Rotation, side, scratch);
      // A stack still without a drill takes the whole hole, its type included.
      if (e.Kind == padstack::kHoleRefEntry && drillDiameter_ == 0.0f) TakeHoleFrom(*def, false);
    }
  }

  // No pad wrote a record at the pin's place, so the last placed shape provides one. Without a
  // shape there is nothing to show and the pin stays unwritten.
  if (!pinAdded && lastShape > 0) writePin(lastX, lastY, lastShape);
  // When no pad of the loop was registered as the pin's pad, one is added on the outer conductor
  // of the part's side, carrying the label that names the pin.
  if (!padAdded && part && args.board) {
    std::string partPinName;
    std::string label;
    auto outer = pfGetOuterConductorLayer(side, *args.board);
    if (outer && lastShape > 0) {
      label = gfGetPinPadLabel(part, args.pinName, throughHole_, false, partPinName);
      outer->pfAddPad(lastX, lastY, lastShape, 0, placement.currentPinIndex, instance, args.access, label,
                      partPinName, 0, number_);
    }
    // Fills in copper on the side opposite the part when that side had a pad on a non-conductor
    // layer but none on a conductor. For side 1 with shape 7 remembered for the bottom, shape 7
    // goes to the bottom conductor at the same place. It carries the net but no pin index.
    if (State().smartPad && throughHole_) {
      const SidePad* pad = nullptr;
      int32_t target = 0;
      if (side == 2 && !topConductorPad) {
        pad = &topPinLayerPad;
        target = 1;
      } else if (side == 1 && !bottomConductorPad) {
        pad = &bottomPinLayerPad;
        target = 2;
      }
      if (pad && pad->Shape > 0)
        if (auto layer = pfGetOuterConductorLayer(target, *args.board))
          layer->pfAddPad(pad->X, pad->Y, pad->Shape, args.netID, 0, instance, args.access, "", partPinName,
                          0, number_);
    }
  }
  // Also true for a joining placement, where pinAdded was true from the start.
  return pinAdded;
}

}  // namespace qsb
