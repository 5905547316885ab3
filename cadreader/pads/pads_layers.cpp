// PADS levels as the board's layers and layer sets, the *PCB* section (units, grid, routing
// layers) and the pairing of the two sides' layers at the end of a load.
#include <algorithm>
#include <memory>
#include <string>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product_header.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/pads/pads_frame.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::pads {

namespace {

using qsb::qviLayerTypes;
using qsb::qviSides;

// Without a board this throws, which fails the current line inside a section walk and reaches the
// caller elsewhere.
std::shared_ptr<qsb::Layers> BoardLayers() {
  auto board = State().board;
  if (!board) Fail("no circuit board");
  return board->Layers();
}

// Surface and type count only when the layer is made; one already there under the key is returned
// as it stands, even if the bottom level has changed since.
std::shared_ptr<qsb::Layer> GetOrMake(const std::string& key, const char* surface, const char* type) {
  auto layers = BoardLayers();
  if (auto layer = layers->Item(key)) return layer;
  return gfLayerSingle(*layers, key, surface, type);
}

std::string LevelKey(int32_t level) { return "L" + platform::FormatInt(level); }

}  // namespace

// With a bottom level of 4, levels 1 and -2 give TOP, 2 and 3 the inner conductors L2 and L3, 4
// and 0 BOTTOM, and 5 a graphic layer L5 on the top surface. Level -1 means all inner layers and
// so has no single layer; levels below -2 have none either.
std::shared_ptr<qsb::Layer> pfGetLayer(int32_t level) {
  PadsState& s = State();
  if (level == 1 || level == -2) return GetOrMake("TOP", "TOP", "CONDUCTOR");
  if (level == -1) return nullptr;
  if (level == 0 || level == s.MaxLayer) {
    auto layers = BoardLayers();
    if (auto bottom = layers->Item("BOTTOM")) return bottom;
    // Making BOTTOM before any bottom level is known fixes that level at 32. From then on levels 2
    // to 31 are made as inner conductors, where until now they would have become graphic layers.
    if (s.MaxLayer == 0) s.MaxLayer = 32;
    return gfLayerSingle(*layers, "BOTTOM", "BOTTOM", "CONDUCTOR");
  }
  // The bottom level itself was answered above, so this covers 2 up to the level before it.
  if (level > 1 && level <= s.MaxLayer) return GetOrMake(LevelKey(level), "INTERNAL", "CONDUCTOR");
  if (level > 1) return GetOrMake(LevelKey(level), "TOP", "GRAPHIC");
  return nullptr;
}

// Outer levels are compared by surface alone, so any layer on the top side matches level 1,
// whatever its type. Only inner levels are compared by key.
bool pfLayerSurfaceMatchesLevel(const qsb::Layer& layer, int32_t level) {
  if (level == 1 || level == -2) return layer.Surface() == qviSides::qvTop;
  if (level == -1) return layer.Surface() == qviSides::qvInternal;
  if (level == 0 || level == State().MaxLayer) return layer.Surface() == qviSides::qvBottom;
  if (level >= 2 && level <= 250) return layer.Key() == LevelKey(level);
  return false;
}

// The special levels are matched as text and answered by name, without making a TOP or BOTTOM
// layer. "-1" has to be caught here, since pfGetLayer has no layer for it. Any other word must be
// a whole number or the line fails; a level without a layer gives "".
std::string pfLayersRef(const std::string& level) {
  if (level == "-2") return "TOP";
  if (level == "-1") return pfInnerLayerSet();
  if (level == "0") return "BOTTOM";
  auto layer = pfGetLayer(WholeNumber(level));
  return layer ? layer->Key() : std::string();
}

// Only asks for the set, so pads can refer to it by name early; psFillInnerLayerSet puts the
// layers in.
std::string pfInnerLayerSet() {
  gfLayerSet(BoardLayers(), "INNER");
  return "INNER";
}

// With a bottom level of 4, the range 1 to 4 gives "LS1-4" holding TOP, L2, L3 and BOTTOM. A range
// that runs backwards adds no layers, but its name is still returned.
std::string pfAddLayerSet(int32_t fromLevel, int32_t toLevel) {
  const std::string name = "LS" + platform::FormatInt(fromLevel) + "-" + platform::FormatInt(toLevel);
  auto set = gfLayerSet(BoardLayers(), name);
  // A set that already has layers is left alone, so asking for the same range again adds nothing.
  if (set && set->Count() == 0) {
    // A range beyond the levels a layer can stand for adds nothing past them.
    for (int64_t level = std::max(fromLevel, -2); level <= toLevel && level <= 255; ++level)
      if (auto layer = pfGetLayer(static_cast<int32_t>(level))) set->Layer(layer->Key());
  }
  return name;
}

int32_t pfGetLayerType(std::string_view word) {
  const std::string w = platform::AsciiUpper(word);
  if (w == "ROUTING") return static_cast<int32_t>(qviLayerTypes::qvLTTrace);
  if (w == "SOLDER_MASK") return static_cast<int32_t>(qviLayerTypes::qvLTSolderMask);
  if (w == "PASTE_MASK") return static_cast<int32_t>(qviLayerTypes::qvLTPasteMask);
  if (w == "SILK_SCREEN") return static_cast<int32_t>(qviLayerTypes::qvLTSilkScreen);
  return static_cast<int32_t>(qviLayerTypes::qvLTGRAPHIC);
}

// A count of 4 makes TOP, L2, L3 and BOTTOM; a count of 300 stops the inner ones at L250 but still
// makes BOTTOM.
void psAddTraceLayers(int32_t count) {
  auto top = GetOrMake("TOP", "TOP", "CONDUCTOR");
  // The partner is given by key, so it can be named before its layer is made.
  top->SetLayerSwap("BOTTOM");
  if (count <= 1) return;
  // Levels beyond 250 stand for no inner layer (pfLayerSurfaceMatchesLevel): none are made.
  for (int32_t level = 2; level <= count - 1 && level <= 250; ++level)
    GetOrMake(LevelKey(level), "INTERNAL", "CONDUCTOR");
  auto bottom = GetOrMake("BOTTOM", "BOTTOM", "CONDUCTOR");
  bottom->SetLayerSwap("TOP");
}

// Takes in the trace layers present at the time of the call; those made later are not added by
// themselves.
void psAddAllTraceLayerSet(const std::string& setName) {
  auto layers = BoardLayers();
  auto set = gfLayerSet(layers, setName);
  for (const auto& layer : *layers)
    if (layer->LayerType() == qviLayerTypes::qvLTTrace) set->Layer(layer->Key());
}

// Has to run once the inner layers are made. The surface test leaves out levels past the bottom
// one, which pfGetLayer puts on the top surface.
void psFillInnerLayerSet() {
  auto layers = BoardLayers();
  auto set = gfLayerSet(layers, "INNER");
  for (const auto& layer : *layers)
    if (layer->Surface() == qviSides::qvInternal && layer->LayerType() == qviLayerTypes::qvLTTrace)
      set->Layer(layer->Key());
}

void psSetLayerSwaps() {
  auto layers = BoardLayers();
  // Per side: trace, silk screen, solder mask, paste mask; the last one of a type met counts.
  std::shared_ptr<qsb::Layer> top[4], bottom[4];
  for (const auto& layer : *layers) {
    int32_t slot = -1;
    switch (layer->LayerType()) {
      case qviLayerTypes::qvLTTrace: slot = 0; break;
      case qviLayerTypes::qvLTSilkScreen: slot = 1; break;
      case qviLayerTypes::qvLTSolderMask: slot = 2; break;
      case qviLayerTypes::qvLTPasteMask: slot = 3; break;
      default: break;
    }
    // Layers of other types take no part in the pairing; inner layers drop out below, as neither
    // surface test holds for them.
    if (slot < 0) continue;
    if (layer->Surface() == qviSides::qvTop)
      top[slot] = layer;
    else if (layer->Surface() == qviSides::qvBottom)
      bottom[slot] = layer;
  }
  // Each trace side is filled on its own, so a partner set earlier on either side survives.
  if (top[0] && bottom[0]) {
    if (top[0]->LayerSwap().empty()) top[0]->SetLayerSwap(bottom[0]->Key());
    if (bottom[0]->LayerSwap().empty()) bottom[0]->SetLayerSwap(top[0]->Key());
  }
  for (int32_t slot : {2, 3, 1}) {
    // Here the top layer alone decides: if it has a partner the pair is left as it is, otherwise
    // both sides are written, replacing any partner the bottom one had.
    if (!top[slot] || !bottom[slot] || !top[slot]->LayerSwap().empty()) continue;
    top[slot]->SetLayerSwap(bottom[slot]->Key());
    bottom[slot]->SetLayerSwap(top[slot]->Key());
  }
}

void psParsePCB(Block& block) {
  // Gathered during the walk and applied after it, so UNITS and USERGRID may come in either order.
  // A unit code other than 0, 1 or 2 changes nothing.
  std::string unitWord, grid;
  const bool atHeader = WalkSection(block, "PCB", [&](const SectionLine& line) {
    if (line.remark) return;
    const Words& w = line.words;
    const std::string& key = w.Param(0);
    if (key == "UNITS") {
      const std::string& u = w.At(1);
      if (u == "2")
        unitWord = "INCH";
      else if (u == "1")
        unitWord = "USERCM";
      else if (u == "0")
        unitWord = "USERTHOU";
    } else if (key == "USERGRID") {
      grid = w.At(1);
    } else if (key == "MAXIMUMLAYER") {
      // The order matters: the level must be set and its layers made before the "ALL" set collects
      // them. A word without a number reads as 0, which makes TOP alone.
      State().MaxLayer = WholeOfValue(w.At(1));
      psAddTraceLayers(State().MaxLayer);
      psAddAllTraceLayerSet("ALL");
      gsDRAddLayerSwaps(*BoardLayers());
    }
  });
  // Only a section that runs to the end of the file sets the units it names.
  if (!atHeader && !unitWord.empty()) {
    if (qsb::Header* header = ImportContext().gHeader) {
      header->Units(unitWord, grid);
      // Read after Units, so that the factor belongs to the units just set; without a header the
      // factor stays as it was.
      State().ConvFactor = header->ConversionFactor();
    }
  }
}

}  // namespace qdr::pads
