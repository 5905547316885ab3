/*
 * Keeps a board's layers in one keyed, ordered collection and runs board-wide work by calling the
 * layers one by one. Layers enter through Add, the XML reader or a direct insert, where the stack
 * rule compares type and side with the layers present to find the place. That place matters, since
 * many searches return the first match. Both sorts fill a fresh order, replace the old collection
 * and renumber the buttons. The keys of the two outer trace layers are remembered between lookups,
 * so they have to be cleared when the sides change or the layers go.
 */
#include "boardlib/layers/layers.h"

#include <algorithm>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/system.h"
#include "boardlib/util/name_tables.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"

namespace qsb {

namespace {

using T = qviLayerTypes;
using S = qviSides;

// Every kind but trace and silkscreen (the outline aside).
bool IsOtherKind(T type) { return type != T::qvLTTrace && type != T::qvLTSilkScreen && type != T::qvLTOutline; }

bool IncludedByFileOptions(qviLayerTypes type, qviSides side) {
  if (System* system = System::Current()) return system->FileOptions().pfIncludeLayerByLayerSet(type, side);
  return true;
}

}  // namespace

// Tells whether a new layer stands before one already there. Traces and silkscreens go before the
// other kinds, and among traces the top comes first, then the bottom, then the inner ones. It is a
// pairwise answer and not a full order, so the result also depends on the sequence in which layers
// are inserted.
bool pfGoesBeforeInStack(qviLayerTypes newType, qviSides newSide, qviLayerTypes oldType, qviSides oldSide) {
  if (oldType == T::qvLTOutline) return false;  // nothing goes before the outline
  const bool newTop = newSide == S::qvTop, newBottom = newSide == S::qvBottom;
  const bool oldTop = oldSide == S::qvTop, oldInner = oldSide == S::qvInternal;
  const bool oldOther = IsOtherKind(oldType);
  if (newType == T::qvLTSilkScreen) return newTop || oldOther || oldInner;
  if (newType == T::qvLTTrace) {
    // A top trace passes a silkscreen that is not on top but stays behind a top one; bottom and
    // inner traces stay behind silkscreens of either side.
    if (oldType == T::qvLTSilkScreen) return newTop && !oldTop;
    if (oldOther) return true;
    return newTop || (newBottom && oldInner);
  }
  // Masks, planes and the rest pass only layers of these same kinds, and never an inner one; a
  // bottom one also stays behind those on top.
  if (newTop || newSide == S::qvInternal) return oldOther && !oldInner;
  if (newBottom) return oldOther && !oldTop && !oldInner;
  return false;
}

// ---------------------------------------------------------------- adding and removing

bool Layers::pfAddLayer(std::shared_ptr<Layer> layer, const std::string& key) {
  // A null layer or a key the collection refuses changes nothing. The layer goes in without regard
  // to the stack rule, and gets its key and board only once it is in.
  if (!layer || !items_.Add(layer, key)) return false;
  ForgetMaskMemo();
  layer->psSetLayerKey(key);
  layer->psSetLayerCircuitBoard(owner_);
  return true;
}

// The layers are shared and may outlive this collection or its board, so the pointer back to the
// board is taken out of each one.
void Layers::ClearOwner() {
  owner_ = nullptr;
  for (const auto& layer : items_) {
    if (layer) layer->psSetLayerCircuitBoard(nullptr);
  }
}

namespace {
// Where the rule puts a new layer in a collection (0: at the end).
int32_t StackInsertPosition(const platform::KeyedCollection<Layer>& items, const Layer& layer) {
  // Positions count from 1. With outline, top trace and inner trace present, a bottom trace fails
  // against the first two, goes before the inner one and gets 3.
  if (items.Count() == 0) return 0;
  if (layer.LayerType() == T::qvLTOutline) return 1;
  int32_t position = 1;
  for (const auto& existing : items) {
    if (pfGoesBeforeInStack(layer.LayerType(), layer.Surface(), existing->LayerType(), existing->Surface()))
      return position;
    ++position;
  }
  return 0;
}
}  // namespace

int32_t Layers::pfStackInsertPosition(const Layer& layer) const { return StackInsertPosition(items_, layer); }

bool Layers::psInsertLayerInStack(std::shared_ptr<Layer> layer, const std::string& key) {
  // The place is found from the layer's type and side, so both must be set before the call. Unlike
  // pfAddLayer, this sets neither key nor board on the layer.
  if (!layer || !items_.Add(layer, key, pfStackInsertPosition(*layer))) return false;
  ForgetMaskMemo();  // a side remembered without a mask may have one now
  return true;
}

int32_t Layers::pfGetMaxLayerID() const {
  int32_t most = 0;
  for (const auto& layer : items_) most = std::max(most, layer->ID());
  return most;
}

std::string Layers::pfFindLayerKeyForSide(qviSides side, qviLayerTypes layerType) const {
  for (const auto& layer : items_) {
    // An outline is found whatever side is asked for. The outer kinds are matched on side and
    // type; power, ground and other types, and inner sides, find nothing, so Add makes a new layer
    // for them.
    if (layerType == T::qvLTOutline) {
      if (layer->LayerType() == T::qvLTOutline) return layer->Key();
      continue;
    }
    const bool outerKind = layerType == T::qvLTTrace || layerType == T::qvLTSilkScreen ||
                           layerType == T::qvLTSolderMask || layerType == T::qvLTPasteMask;
    if (outerKind && (side == S::qvTop || side == S::qvBottom) && layer->LayerType() == layerType &&
        layer->Surface() == side)
      return layer->Key();
  }
  return std::string();
}

std::shared_ptr<Layer> Layers::Add(const std::string& name, qviLayerTypes layerType,
                                   const std::string& stackOrder, std::string* sKey) {
  // A given key decides alone: a layer under it is returned as it is, and the name, type and stack
  // order of the call are ignored. Without a key, side and type may lead to a layer already there,
  // whose key goes back through sKey.
  try {
    std::string key = sKey ? *sKey : std::string();
    const bool keyGiven = !key.empty();
    qviSides side = S::qvNone;
    if (!keyGiven) {
      side = gfGetGCSide(stackOrder);
      const std::string existing = pfFindLayerKeyForSide(side, layerType);
      if (!existing.empty()) {
        if (sKey) *sKey = existing;
        return items_.Item(existing);
      }
    } else if (auto existing = items_.Item(key)) {
      return existing;
    }
    auto layer = std::make_shared<Layer>();
    const int32_t id = pfGetMaxLayerID() + 1;
    layer->psSetLayerID(static_cast<int16_t>(id));
    // The ID doubles as the key when none was given, so ID 7 is stored under "7".
    if (key.empty()) key = platform::FormatInt(id);
    layer->psSetLayerCircuitBoard(owner_);
    layer->SetLayerType(layerType);
    layer->SetStackOrder(stackOrder);
    layer->SetName(name);
    layer->psSetLayerKey(key);
    psInsertLayerInStack(layer, key);
    // The latest trace layer of an outer side added without a key is the side's trace layer
    // (with a key the side is not derived, so the remembered keys stay); an outline layer is
    // also found as "QX_OUTLINELAYER".
    psRegisterLayerRefs(std::string(), layerType, side, key, false);
    sorted_ = false;
    if (sKey) *sKey = key;
    return layer;
  } catch (const platform::Error&) {
    return nullptr;
  }
}

std::shared_ptr<Layer> Layers::Outline() const {
  for (const auto& layer : items_)
    if (layer->LayerType() == T::qvLTOutline) return layer;
  return nullptr;
}

void Layers::ResetViews() {
  for (const auto& layer : items_) layer->ResetView();
}

// ---------------------------------------------------------------- order

void Layers::ReplaceCollection(const std::vector<std::pair<std::shared_ptr<Layer>, std::string>>& ordered) {
  Collection fresh;
  for (const auto& [layer, key] : ordered)
    if (!fresh.Add(layer, key)) fresh.Add(layer);  // never lose a layer over its key
  items_ = std::move(fresh);
}

void Layers::NumberButtons() {
  // n is the next free number. A change of side skips one: top, top, bottom without an outline get
  // 1, 2 and 4. An outline takes 0 and restarts the count at 1.
  int32_t n = 0;
  S previous = S::qvNone;
  for (const auto& layer : items_) {
    if (layer->LayerType() == T::qvLTOutline) {
      layer->psSetLayerButtonIndex(0);
      n = 1;
    } else {
      const int32_t button = layer->Surface() != previous ? n + 1 : n;
      layer->psSetLayerButtonIndex(button);
      n = button + 1;
    }
    previous = layer->Surface();
  }
}

void Layers::psSortLayersByStack() {
  // Every layer, in the present order, is inserted anew by the stack-order rule. The rule is
  // not an order: layers that each go before the other (a top solder mask and a top paste
  // mask) change places on every sort.
  Collection fresh;
  for (int32_t i = 1; i <= items_.Count(); ++i) {
    const std::shared_ptr<Layer> layer = items_.Item(i);
    // Each layer stands under its own key; one without (the default outline) keeps its old one.
    const std::string key = layer->Key().empty() ? items_.KeyAt(i) : layer->Key();
    // Placed against the layers already in fresh, not those in items_, so each step sees only what
    // has been sorted so far.
    const int32_t at = StackInsertPosition(fresh, *layer);
    if (!fresh.Add(layer, key, at)) fresh.Add(layer, std::string(), at);  // never lose a layer
  }
  items_ = std::move(fresh);
  NumberButtons();
  sorted_ = true;
}

void Layers::psSortLayersBySide() {
  // The tags stay "Added" from one sort to the next, so the layers already taken are told by
  // this sort's own list: a second sort takes the groups again and keeps every layer.
  std::vector<std::pair<std::shared_ptr<Layer>, std::string>> ordered;
  auto taken = [&](const std::shared_ptr<Layer>& layer) {
    return std::any_of(ordered.begin(), ordered.end(), [&](const auto& entry) { return entry.first == layer; });
  };
  auto take = [&](const std::shared_ptr<Layer>& layer) {
    if (!layer || taken(layer)) return;
    layer->SetTag("Added");
    ordered.emplace_back(layer, layer->Key());
  };
  // The order of these calls is the order of the result; a group without a layer adds nothing.
  // Each call finds just the first layer of its stack order and type, and a further one comes in
  // with the remaining layers below.
  take(pfGetLayerByStackOrder("TOP", T::qvLTSilkScreen));
  take(pfGetLayerByStackOrder("TOP", T::qvLTTrace));
  take(pfGetLayerByStackOrder("BOTTOM", T::qvLTSilkScreen));
  take(pfGetLayerByStackOrder("BOTTOM", T::qvLTTrace));
  take(pfGetLayerByStackOrder("TOP", T::qvLTPasteMask));
  take(pfGetLayerByStackOrder("TOP", T::qvLTSolderMask));
  take(pfGetLayerByStackOrder("BOTTOM", T::qvLTPasteMask));
  take(pfGetLayerByStackOrder("BOTTOM", T::qvLTSolderMask));
  for (const auto& layer : items_) {
    const T type = layer->LayerType();
    if (layer->Surface() == S::qvInternal &&
        (type == T::qvLTGround || type == T::qvLTPower || type == T::qvLTTrace))
      take(layer);
  }
  // Layers in no group follow in their present order, under the key the collection holds for them.
  for (int32_t i = 1; i <= items_.Count(); ++i) {
    auto layer = items_.Item(i);
    if (!taken(layer)) ordered.emplace_back(layer, items_.KeyAt(i));
  }
  ReplaceCollection(ordered);
  NumberButtons();
  sorted_ = true;
}

// ---------------------------------------------------------------- queries

std::shared_ptr<Layer> Layers::RememberedTrace(std::string& key, qviSides side) {
  // The key is the remembered member itself, so a search fills it for the next call. A key whose
  // layer is gone is cleared and gives null this once; the call after that searches the layers
  // again.
  if (!key.empty()) {
    auto layer = items_.Item(key);
    if (!layer) key.clear();
    return layer;
  }
  for (const auto& layer : items_) {
    if (layer->LayerType() == T::qvLTTrace && layer->Surface() == side) {
      key = layer->Key();
      return layer;
    }
  }
  return nullptr;
}

std::shared_ptr<Layer> Layers::pfGetTopTraceLayer() { return RememberedTrace(topTraceKey_, S::qvTop); }
std::shared_ptr<Layer> Layers::pfGetBottomTraceLayer() {
  return RememberedTrace(bottomTraceKey_, S::qvBottom);
}

std::shared_ptr<Layer> Layers::pfGetLayerBySide(qviSides side, qviLayerTypes layerType) const {
  for (const auto& layer : items_)
    if (layer->LayerType() == layerType && layer->Surface() == side) return layer;
  return nullptr;
}

std::shared_ptr<Layer> Layers::pfGetLayerByStackOrder(std::string_view stackOrder,
                                                      qviLayerTypes layerType) const {
  for (const auto& layer : items_)
    if (layer->LayerType() == layerType && layer->StackOrder() == stackOrder) return layer;
  return nullptr;
}

std::shared_ptr<Layer> Layers::pfGetLayerByID(int32_t id) const {
  for (const auto& layer : items_)
    if (layer->ID() == id) return layer;
  return nullptr;
}

std::shared_ptr<Layer> Layers::pfFirstVisibleLayerInView(qviSides side, bool positiveOnly, bool conductorOnly,
                                                         bool skipOutline, bool skipSilkscreen) const {
  // For the top or both sides the list is read forwards, otherwise backwards: with 5 layers a
  // bottom view begins at item 5.
  const bool upwards = side == S::qvTop || side == S::qvBoth;
  const int32_t count = items_.Count();
  for (int32_t k = 0; k < count; ++k) {
    auto layer = items_.Item(upwards ? k + 1 : count - k);
    if (!layer->Visible(side) || (positiveOnly && !layer->PosPolarity())) continue;
    const T type = layer->LayerType();
    // The two skip flags have no part here, since neither outline nor silkscreen is among the
    // conductor types.
    if (conductorOnly) {
      if (type == T::qvLTTrace || type == T::qvLTPower || type == T::qvLTGround) return layer;
    } else if (!(skipOutline && type == T::qvLTOutline) && !(skipSilkscreen && type == T::qvLTSilkScreen)) {
      return layer;
    }
  }
  return nullptr;
}

std::shared_ptr<Layer> Layers::pfLayerAtPoint(qviSides side, float x, float y, bool artworkOnly) const {
  for (const auto& layer : items_) {
    if (!layer->Visible(side) || !layer->pfPointInLayerExtents(x, y)) continue;
    const T type = layer->LayerType();
    const bool artwork = type == T::qvLTTrace || type == T::qvLTPower || type == T::qvLTGround ||
                         type == T::qvLTSilkScreen || type == T::qvLTSolderMask || type == T::qvLTPasteMask;
    if (!artworkOnly || artwork) return layer;
  }
  return nullptr;
}

bool Layers::pfPadAtPointOnSide(qviSides side, float x, float y) {
  const bool top = side == S::qvTop;
  auto layer = top ? pfGetTopTraceLayer() : pfGetBottomTraceLayer();
  // Any side but the top is treated as the bottom, and the layer must be shown on that side. Pad
  // numbers start at 1; anything lower is no pad.
  if (!layer || !(top ? layer->ViewTop() : layer->ViewBottom())) return false;
  return layer->FindPad(x, y) >= 1;
}

int32_t Layers::pfPadShapeAtPointOnSide(qviSides side, float x, float y) {
  auto layer = side == S::qvTop ? pfGetTopTraceLayer() : pfGetBottomTraceLayer();
  // The view flags are not asked here, unlike in pfPadAtPointOnSide. A result of 0 can stand for
  // no layer or no pad.
  if (!layer) return 0;
  const int32_t pad = layer->FindPad(x, y);
  return pad >= 1 ? layer->PadShapeIndex(pad) : 0;
}

bool Layers::pfSnapToLayers(LayerSnapRequest& request) {
  for (const auto& layer : items_) {
    const T type = layer->LayerType();
    const bool takesPart = type == T::qvLTOutline || type == T::qvLTTrace ||
                           ((type == T::qvLTPower || type == T::qvLTGround) && layer->PosPolarity());
    if (!takesPart) continue;
    // PadMode is tested before TraceMode, so it wins when both are set. The first layer hit in
    // collection order ends the search. A layer hidden on this side is tried only with
    // IncludeHidden, and is labelled by its name rather than by side and type.
    if (layer->Visible(request.Side)) {
      bool hit = false;
      if (request.PadMode) {
        hit = layer->FindPad(request.X, request.Y) > 0;
      } else if (request.TraceMode) {
        float xi = 0, yi = 0, width = 0;
        int32_t net = 0;
        hit = layer->FindTraceIntersept(request.X, request.Y, xi, yi, width, net);
      } else {
        hit = layer->pfLayerSnapAtPoint(false, request.X, request.Y, false, false, request.SnapArgument);
      }
      if (hit) {
        request.Label = gfGetLayerLabel(static_cast<int32_t>(layer->Surface()), static_cast<int32_t>(type));
        return true;
      }
    } else if (request.IncludeHidden &&
               layer->pfLayerSnapAtPoint(false, request.X, request.Y, true, false, false)) {
      request.Label = layer->Name();
      return true;
    }
  }
  return false;
}

bool Layers::pfHitOtherLayer(float x, float y, qviSides side, std::string& label, bool skipLines,
                             bool skipPads, bool skipSegments) {
  for (const auto& layer : items_) {
    const T type = layer->LayerType();
    // Trace, power and ground layers are passed over whatever their polarity, so only visible
    // layers of the other kinds can give a hit.
    if (type == T::qvLTTrace || type == T::qvLTPower || type == T::qvLTGround || !layer->Visible(side))
      continue;
    if (layer->pfLayerSnapAtPoint(skipLines, x, y, false, skipPads, skipSegments)) {
      label = gfGetLayerLabel(static_cast<int32_t>(layer->Surface()), static_cast<int32_t>(type));
      return true;
    }
  }
  return false;
}

bool Layers::pfLocateNetOnTraceLayers(const std::string& net, int32_t& side, float& x, float& y) {
  // Remembered between calls in the module state: 1 starts with the top and goes on to the bottom,
  // 2 goes straight to the bottom, and a call without a find leaves 0, which the next call turns
  // into 1.
  int32_t& remembered = LayersState().locateNetSide;
  if (remembered == 0) remembered = 1;
  if (remembered == 1) {
    auto top = pfGetTopTraceLayer();
    if (top && top->LocateNet(net, x, y)) {
      side = 1;
      return true;
    }
  }
  auto bottom = pfGetBottomTraceLayer();
  if (bottom && bottom->LocateNet(net, x, y)) {
    side = 2;
    remembered = 2;
    return true;
  }
  remembered = 0;
  return false;
}

// ---------------------------------------------------------------- board-wide operations

void Layers::psReverseLayerSides() {
  for (const auto& layer : items_) {
    // The else keeps a layer just turned to the bottom from being turned back. Button index -1
    // stands until the sort below renumbers the layers.
    if (layer->Surface() == S::qvTop) {
      layer->SetStackOrder("Bottom");
      layer->SetSurface(S::qvBottom);
      layer->psSetLayerButtonIndex(-1);
    } else if (layer->Surface() == S::qvBottom) {
      layer->SetStackOrder("Top");
      layer->SetSurface(S::qvTop);
      layer->psSetLayerButtonIndex(-1);
    }
  }
  auto innerNumber = [](const Layer& layer) {
    const std::string& text = layer.StackOrder();
    // The number follows the three letters of Mid, so Mid3 gives 3; a text of three characters or
    // fewer gives 0.
    return text.size() > 3 ? platform::ToInt32(platform::LeadingNumber(text.substr(3))) : 0;
  };
  std::vector<std::shared_ptr<Layer>> inner;
  std::vector<int32_t> numbers;
  for (const auto& layer : items_) {
    if (layer->Surface() != S::qvInternal) continue;
    inner.push_back(layer);
    numbers.push_back(innerNumber(*layer));
  }
  if (!inner.empty()) {
    // The inner layers exchange numbers by rank, not by arithmetic, so gaps survive: 1, 2 and 4
    // become 4, 2 and 1. The numbers were all read before the first one is changed. Layers with
    // the same number get the same new one.
    std::vector<int32_t> sortedNumbers = numbers;
    std::sort(sortedNumbers.begin(), sortedNumbers.end());
    const size_t last = sortedNumbers.size() - 1;
    for (size_t i = 0; i < inner.size(); ++i) {
      const size_t k = static_cast<size_t>(std::find(sortedNumbers.begin(), sortedNumbers.end(), numbers[i]) -
                                           sortedNumbers.begin());
      inner[i]->SetStackOrder("Mid" + platform::FormatInt(sortedNumbers[last - k]));
      inner[i]->psSetLayerButtonIndex(-1);
    }
  }
  psSortLayersByStack();
  // The remembered keys still name the layers of the old sides; once cleared, the next lookup
  // finds them anew by surface.
  topTraceKey_.clear();
  bottomTraceKey_.clear();
}

void Layers::psPairOuterLayerSwaps() {
  auto lastOf = [&](qviSides side, qviLayerTypes type) {
    std::shared_ptr<Layer> found;
    for (const auto& layer : items_)
      if (layer->Surface() == side && layer->LayerType() == type) found = layer;
    return found;
  };
  auto top = lastOf(S::qvTop, T::qvLTTrace), bottom = lastOf(S::qvBottom, T::qvLTTrace);
  if (top && bottom) {
    // A swap already set is kept, each way on its own for the traces. For the masks and
    // silkscreens below, the top layer's setting decides for both.
    if (top->LayerSwap().empty()) top->SetLayerSwap(bottom->Key());
    if (bottom->LayerSwap().empty()) bottom->SetLayerSwap(top->Key());
  }
  for (const T type : {T::qvLTSolderMask, T::qvLTPasteMask, T::qvLTSilkScreen}) {
    auto t = lastOf(S::qvTop, type), b = lastOf(S::qvBottom, type);
    if (t && b && t->LayerSwap().empty()) {
      t->SetLayerSwap(b->Key());
      b->SetLayerSwap(t->Key());
    }
  }
}

// A pad labelled ", Masked" by the pad stacks of the compile, on a side whose solder-mask layer
// is gone (never drawn, or left out by the file options), is no longer under a mask.
void Layers::psClearMaskedPadsWithoutMask() {
  for (const S side : {S::qvTop, S::qvBottom}) {
    if (pfGetLayerBySide(side, T::qvLTSolderMask)) continue;
    if (auto trace = side == S::qvTop ? pfGetTopTraceLayer() : pfGetBottomTraceLayer())
      trace->psRemoveMaskedSuffix();
  }
}

void Layers::psResetLayerColors() {
  const auto& table = LayersState().layerTypeColors;
  for (const auto& layer : items_) {
    const auto t = static_cast<size_t>(layer->LayerType());
    if (t >= table.size()) continue;
    layer->SetColor(qviSetColor::qvSCScreen, table[t].Screen);
    layer->SetColor(qviSetColor::qvSCPrinterGreyScale, table[t].GreyScale);
    layer->SetColor(qviSetColor::qvSCPrinterColor, table[t].Screen);
  }
}

void Layers::psSwapLayersXY(float a, float b) {
  for (const auto& layer : items_)
    if (layer->Loaded()) layer->psSwapLayerXY(a, b);
}

void Layers::psMoveLayers(float dx, float dy) {
  // Unlike the swap and the mirrors, this also calls layers that are not loaded.
  for (const auto& layer : items_) layer->psMoveLayer(dx, dy);
}

void Layers::psMirrorLayersTopToBottom(float sum, bool swapArcDirections) {
  for (const auto& layer : items_)
    if (layer->Loaded()) layer->psMirrorLayerTopToBottom(sum, swapArcDirections);
}

void Layers::psMirrorLayersLeftToRight(float sum, bool swapArcDirections) {
  for (const auto& layer : items_)
    if (layer->Loaded()) layer->psMirrorLayerLeftToRight(sum, swapArcDirections);
}

// The layer takes the limits in the order maxX, minX, maxY, minY, which differs from the
// parameters here; all four are floats, so a mix-up would still compile.
void Layers::psGrowExtentsByLayers(float& minX, float& minY, float& maxX, float& maxY, bool traceOnly) {
  for (const auto& layer : items_)
    if (!traceOnly || layer->LayerType() == T::qvLTTrace) layer->psUpdateLayerExtents(maxX, minX, maxY, minY);
}

bool Layers::pfAnyLayerUnloadPending() const {
  for (const auto& layer : items_)
    if (layer->pfGetSwapOutPending()) return true;
  return false;
}

void Layers::psUnloadPendingLayers() {
  for (const auto& layer : items_)
    if (layer->pfGetSwapOutPending()) layer->psWriteLayerDataFile();
}

void Layers::psSetPadNetOnTraceLayers(int32_t padStackNumber, int32_t netID, int32_t pinIndex) {
  for (const auto& layer : items_)
    if (layer->LayerType() == T::qvLTTrace) layer->psSetPinPadNet(padStackNumber, netID, pinIndex);
}

int32_t Layers::pfGetInnerLayerCount() const { return owner_ ? owner_->InnerLayerCounter() : 0; }
void Layers::psSetInnerLayerCount(int32_t count) {
  if (owner_) owner_->InnerLayerCounter() = count;
}

void Layers::psNumberLayerButtons(const std::vector<int32_t>& ids, int32_t& counter, bool reverse) {
  const auto n = static_cast<int32_t>(ids.size());
  for (int32_t k = 0; k < n; ++k) {
    // IDs of 0 or less and IDs with no layer use up no number, and counter carries on across
    // calls: ids 4, 0, 9 starting from 3 give 3 to layer 4 and 4 to layer 9, and leave 5.
    const int32_t id = ids[static_cast<size_t>(reverse ? n - 1 - k : k)];
    if (id <= 0) continue;
    if (auto layer = pfGetLayerByID(id)) layer->psSetLayerButtonIndex(counter++);
  }
}

// ---------------------------------------------------------------- XML

void Layers::psWriteLayersXML(platform::TextWriter& file, std::string_view indent,
                              const std::string& savePath, bool embedTraces) const {
  if (items_.Count() == 0) return;
  gsWriteXMLTag(file, "Layers", true, indent);
  for (const auto& layer : items_) layer->psWriteLayerXML(file, indent, savePath, embedTraces);
  gsWriteXMLTag(file, "Layers", false, indent);
}

void Layers::psReadLayersXML(platform::TextReader& file, const std::string& boardPath) {
  std::string line;
  bool outlineSeen = false;
  LibraryState& state = State();
  auto parseError = [&]() -> platform::Error {
    return platform::Error(loaderr::kErrorParsingXml, "Layers",
                           gfGetResString(loaderr::kErrorParsingXml) + ", Layers, Line: " + line);
  };
  try {
    for (;;) {
      // The reader empties its line at the end of the file; the error names the last line read.
      std::string next;
      if (!file.ReadLine(next)) throw parseError();
      line = std::move(next);
      const std::string_view trimmed = platform::TrimBlanks(line);
      if (trimmed == "</Layers>") break;
      // Other lines between layers are passed over, which also absorbs the rest of a layer whose
      // reading stopped early.
      if (trimmed == "<Layer>") {
        auto layer = std::make_shared<Layer>();
        layer->psReadLayerXML(file, boardPath, owner_);
        std::string key = layer->Key();
        // A layer without a key goes under its ID. If a key such as 5 is taken, 5_2 and then 5_3
        // are tried.
        if (key.empty()) key = platform::FormatInt(layer->ID());
        // A key met twice (a damaged file) still keeps the layer, under a key of its own.
        for (int32_t n = 2; items_.Contains(key); ++n) key = layer->Key() + "_" + platform::FormatInt(n);
        layer->psSetLayerKey(key);
        layer->psSetLayerCircuitBoard(owner_);
        if (layer->LayerType() == T::qvLTOutline) outlineSeen = true;
        // The latest trace layer read for an outer side is that side's trace layer.
        psRegisterLayerRefs(std::string(), layer->LayerType(), layer->Surface(), key, false);
        psInsertLayerInStack(layer, key);
        if (!IncludedByFileOptions(layer->LayerType(), layer->Surface())) items_.Remove(key);
      }
      // Lets a cancel request come in between lines. A cancelled read keeps the layers already
      // added and adds no outline.
      platform::DoEvents();
      if (state.cancelRequested) return;
    }
  } catch (const platform::Error& e) {
    // A parse error raised above goes on as it is; any other platform error, those from inside a
    // layer included, becomes a parse error naming the last line read here.
    if (e.Number() == loaderr::kErrorParsingXml && e.Source() == "Layers") throw;
    throw parseError();
  }
  if (!outlineSeen) psAddOutlineLayerIfMissing(false);
}

// Does nothing when an outline exists. The new one is shown from both sides and keyed "0";
// inStackPlace puts it first by the stack rule, otherwise it is added without that rule.
void Layers::psAddOutlineLayerIfMissing(bool inStackPlace) {
  for (const auto& layer : items_)
    if (layer->LayerType() == T::qvLTOutline) return;
  auto outline = std::make_shared<Layer>();
  outline->psSetLayerCircuitBoard(owner_);
  outline->SetLayerType(T::qvLTOutline);
  outline->SetViewBottom(true);
  outline->SetViewTop(true);
  outline->psSetLayerKey("0");
  // A layer keyed "0" of another kind stays as it is, and then no outline is added.
  if (inStackPlace ? !psInsertLayerInStack(outline, "0") : !pfAddLayer(outline, "0")) return;
  psRegisterLayerRefs(std::string(), T::qvLTOutline, outline->Surface(), "0", false);
}

void Layers::psReleaseLayers() {
  // References are released before the collection lets go, because a layer held elsewhere lives on
  // after Clear. The remembered keys would name layers that are gone, so they go too.
  for (const auto& layer : items_) layer->psReleaseLayerReferences();
  items_.Clear();
  topTraceKey_.clear();
  bottomTraceKey_.clear();
}

// ---------------------------------------------------------------- the board's calls

void psWriteLayersXML(const Layers& layers, platform::TextWriter& file, std::string_view indent,
                      const std::string& boardPath, bool embedTraces) {
  layers.psWriteLayersXML(file, indent, boardPath, embedTraces);
}

void psReadLayersXML(Layers& layers, platform::TextReader& file, const std::string& boardPath) {
  layers.psReadLayersXML(file, boardPath);
}

// The board's calls hold no logic of their own. Some lead to a member of another name:
// psApplyLayerKindColors to psResetLayerColors, and pfGetOutlineLayer to Outline.
void psSortLayersByStack(Layers& layers) { layers.psSortLayersByStack(); }
void psApplyLayerKindColors(Layers& layers) { layers.psResetLayerColors(); }
std::shared_ptr<Layer> pfGetOutlineLayer(const Layers& layers) { return layers.Outline(); }
void psReleaseLayersContents(Layers& layers) { layers.psReleaseLayers(); }

}  // namespace qsb
