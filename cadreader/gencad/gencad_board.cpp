// The GenCAD board outline and artwork, the layers and layer sets, and the completion of the
// board's layers after the file.
#include <memory>
#include <string>
#include <string_view>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "cadreader/core/model_helpers.h"
#include "cadreader/gencad/gencad_frame.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

namespace {

using platform::ContainsNoCase;
using platform::EqualsNoCase;

// A null board ends in Fail: inside a Step that becomes a logged syntax error, while a call
// outside one, such as the first line of LoadBoardSection, sends the exception on to the loader's
// caller.
std::shared_ptr<qsb::CircuitBoard> CurrentBoard() {
  auto board = ImportContext().gCircuitBoard;
  if (!board) Fail("no current board");
  return board;
}

// "LAYER" followed by digits only, in any case.
bool IsNumberedLayer(std::string_view name) {
  constexpr std::string_view kWord = "LAYER";
  // At least one digit has to follow, so "LAYER" alone is refused by the length test; "Layer16"
  // passes, and "LAYER16_TOP" is refused at the underscore.
  if (name.size() <= kWord.size() || !platform::EqualsNoCase(name.substr(0, kWord.size()), kWord)) return false;
  for (char ch : name.substr(kWord.size()))
    if (ch < '0' || ch > '9') return false;
  return true;
}

}  // namespace

// Outline and artwork segments share one target polygon. It is the board outline's until the first
// ARTWORK line; from there to the end of the section every segment belongs to artwork, as the flag
// is never taken back.
void LoadBoardSection(Block& block, const std::string& endWord) {
  static constexpr const char* kName = "Board";
  // Set-up: a board without an outline fails the import.
  auto outline = CurrentBoard()->Outline("", "QX_OUTLINELAYER", "");
  // The primitives are checked before the walk and outside a Step, so a missing library stops the
  // whole section instead of being logged line by line.
  qsb::Primitives* primitives = ImportContext().gPrimitives;
  if (!primitives) Fail("no primitive library");
  primitives->LineDesc("Outline", ".001");
  std::shared_ptr<qsb::GCPolyGon> polygon;
  std::shared_ptr<qsb::GCShapeBuilder> builder;
  // End point of the last segment added, handed to the next one along with its own start. Each
  // ARTWORK line clears it, so that a drawing does not continue from the segment before.
  std::string lastX, lastY, artworkLayer;
  bool artwork = false, outlineStarted = false;

  WalkSection(block, endWord, [&](const Words& w) {
    const bool line = w.Is(0, "LINE");
    if (line || w.Is(0, "ARC")) {
      Step(block, kName, [&] {
        if (artwork) {
          // Drops the segments of artwork whose set-up failed; that failure is already logged
          // once. The builder is tested too, because an ARTWORK line without a layer word fails
          // before the resets and can leave the outline's polygon in place, which must not receive
          // artwork.
          if (!builder || !polygon) return;
        } else if (!outlineStarted) {
          // The outline polygon is made at the first segment, so a section without outline
          // segments adds none. The flag is set after the null check, and a failed attempt is
          // repeated at the next segment.
          polygon = outline->PolyGon("", "", "");
          if (!polygon) Fail("no outline polygon");
          outlineStarted = true;
        }
        if (line) {
          gsDRAddPDLineTo(*polygon, lastX, lastY, w.At(1), w.At(2), w.At(3), w.At(4));
        } else {
          // The file gives an arc as start, end, centre, while the call takes the centre (words 5
          // and 6) before the end (words 3 and 4).
          gsDRAddPDCircArcTo(*polygon, lastX, lastY, w.At(1), w.At(2), w.At(5), w.At(6), w.At(3), w.At(4),
                             "");
        }
        // Reached after a successful add: a segment with a missing word leaves the previous end
        // point as it was.
        lastX = w.At(3);
        lastY = w.At(4);
      });
    } else if (w.Is(0, "ARTWORK")) {
      artwork = true;
      lastX.clear();
      lastY.clear();
      Step(block, kName, [&] {
        const std::string& layerName = w.At(2);
        // Consecutive ARTWORK lines of one layer go on in the same polyline. Only the latest name
        // is compared: the layers A, A, B, A give three polylines, not two.
        if (builder && EqualsNoCase(layerName, artworkLayer)) return;
        // Cleared before the look-up, so that a failure below leaves no target and the segments
        // that follow are skipped instead of landing on the previous layer.
        builder.reset();
        polygon.reset();
        artworkLayer = layerName;
        // A layer first named by artwork is a drawing: of the model's default kind, trace, it
        // would join the conductors of "ALL" and take every drilled pad.
        auto layers = CurrentBoard()->Layers();
        auto layer = layers->LayerSingle(layerName, "", layers->pfLookUpLayer(layerName) ? "" : "GRAPHIC");
        if (!layer) Fail("no layer");
        builder = layer->ShapeBuilder();
        if (!builder) Fail("no shape builder");
        polygon = builder->PolyLineBuilder()->PolyLine("Outline", "");
        if (!polygon) Fail("no polyline");
      });
    }
  });
}

// Returns true when at least one LAYER line produced a layer. A layer set is gathered over its
// DEFINE lines and handed on when the next LAYERSET or the section's end shows that it is
// complete.
bool LoadLayersSection(Block& block, const std::string& endWord) {
  static constexpr const char* kName = "Layers";
  bool added = false;
  std::string setName, members;
  auto handOn = [&] {
    // Also covers the first LAYERSET line, when nothing is gathered yet, and a set without a name,
    // whose DEFINE lines are thus dropped.
    if (setName.empty()) return;
    Step(block, kName, [&] { gfDRAddLayerSet(setName, members, CurrentBoard()->Layers()); });
  };
  const bool ended = WalkSection(block, endWord, [&](const Words& w) {
    if (w.Is(0, "LAYER")) {
      Step(block, kName, [&] {
        const std::string& name = w.At(1);
        std::string type;
        // TOP and BOTTOM must be the whole name, so that "SOLDERMASK_TOP" passes on to the solder
        // mask test instead of becoming a conductor. These name tests come before the type word of
        // the line, which counts only for names they don't recognise.
        if (EqualsNoCase(name, "TOP") || EqualsNoCase(name, "BOTTOM") || ContainsNoCase(name, "INNER")) {
          type = "CONDUCTOR";
        } else if (ContainsNoCase(name, "SILKSCREEN")) {
          type = "SILKSCREEN";
        } else if (ContainsNoCase(name, "SOLDERPASTE")) {
          type = "SOLDERPASTE";
        } else if (ContainsNoCase(name, "SOLDERMASK")) {
          type = "SOLDERMASK";
        } else if (w.Count() >= 3) {
          type = w.Param(2);
        } else {
          // Without a type word the name's part before the first underscore serves: "DRILL_TOP"
          // gives "DRILL". A name without an underscore is taken whole, since substr accepts npos
          // as a length.
          type = name.substr(0, name.find('_'));
        }
        auto layers = CurrentBoard()->Layers();
        const std::string typeWord =
            ContainsNoCase(type, "Physical") ? std::string() : gfDRGetGCLayerType(type);
        if (!layers->LayerSingle(name, gfDRGetsurface(name), typeWord)) Fail("layer not added");
        added = true;
      });
    } else if (w.Is(0, "LAYERSET")) {
      handOn();
      setName = w.Param(1);
      members.clear();
      if (setName.empty()) LogSyntaxError(block, kName);
    } else if (w.Is(0, "DEFINE")) {
      Step(block, kName, [&] {
        const std::string& layer = w.At(1);
        // Names are joined with "|": TOP, then INNER1, gives "TOP|INNER1".
        members += members.empty() ? layer : "|" + layer;
      });
    }
  });
  // The last set has no LAYERSET line after it to hand it on. When the file ends inside the
  // section it is left out.
  if (ended) handOn();
  return added;
}

void psAddLayerToArray(const std::string& name) {
  if (EqualsNoCase(name, "ALL")) return;
  auto& names = ImportContext().gsvLayerNames;
  for (const std::string& n : names)
    if (EqualsNoCase(n, name)) return;
  names.push_back(name);
}

// Side and type are worked out separately from the name, then corrected: "SOLDERMASK_BOTTOM" gives
// BOTTOM and SOLDERMASK, "INNER2" gives INTERNAL and CONDUCTOR, "ASSEMBLY_TOP" gives TOP and
// GRAPHIC.
PadStackLayerWords gfPadStackLayerWords(const std::string& name) {
  auto has = [&](const char* w) { return ContainsNoCase(name, w); };
  PadStackLayerWords out;
  out.side = has("TOP")      ? "TOP"
             : has("BOTTOM") ? "BOTTOM"
             : has("ALL")    ? "ALL"
             : has("INNER")  ? "INTERNAL"
                             : "ALL";
  if (EqualsNoCase(name, "TOP") || EqualsNoCase(name, "BOTTOM") || EqualsNoCase(name, "ALL") || has("INNER"))
    out.type = "CONDUCTOR";
  if (has("SOLDERMASK")) {
    out.type = "SOLDERMASK";
  } else if (has("SOLDERPASTE")) {
    out.type = "PASTEMASK";
  } else if (has("SILK")) {
    out.type = "LEGEND";
  } else if (has("POWER") || has("GROUND")) {
    out.type = "CONDUCTOR";
    // Replaces the side found above: "POWER" alone had fallen to "ALL", but a plane lies inside
    // the board.
    out.side = "INTERNAL";
  }
  // The numbered layers (LAYER16 and on) that some writers give the inner copper of a board of
  // many layers are conductors inside the board: as graphic layers on every side they would take
  // the stack's pads for themselves and lose its drill.
  if (out.type.empty() && IsNumberedLayer(name)) {
    out.type = "CONDUCTOR";
    out.side = "INTERNAL";
  }
  if (out.type.empty()) out.type = "GRAPHIC";
  return out;
}

void psAddLayers(qsb::Layers& layers) {
  const auto& names = ImportContext().gsvLayerNames;
  for (size_t i = 1; i < names.size(); ++i) {
    const std::string& name = names[i];
    // A layer the board already holds keeps its side and type; the words guessed from the name are
    // for new layers.
    if (name.empty() || layers.Item(name)) continue;
    const PadStackLayerWords words = gfPadStackLayerWords(name);
    layers.LayerSingle(name, words.side, words.type);
  }
}

// Notes the layers present by role and side, adds the missing conductor, mask and paste layers,
// then links each top layer with its bottom partner through the swap keys. Of several layers with
// the same role and side, the last one in the list is used.
void psCheckForTopBottomLayers(qsb::Layers& layers) {
  // Roles: conductor, legend, solder mask, paste, for the top and the bottom.
  std::shared_ptr<qsb::Layer> top[4], bottom[4];
  auto role = [](qsb::qviLayerTypes type) {
    switch (static_cast<int32_t>(type)) {
      case 0: return 0;
      case 4: return 1;
      case 5: return 2;
      case 6: return 3;
      // Layers of other types, and those on neither outer side, take no part in the pairing.
      default: return -1;
    }
  };
  for (const auto& layer : layers) {
    const int32_t r = role(layer->LayerType());
    if (r < 0) continue;
    if (layer->Surface() == qsb::qviSides::qvTop)
      top[r] = layer;
    else if (layer->Surface() == qsb::qviSides::qvBottom)
      bottom[r] = layer;
  }
  if (!top[0]) top[0] = layers.LayerSingle("TOP", "TOP", "CONDUCTOR");
  if (!bottom[0]) bottom[0] = layers.LayerSingle("BOTTOM", "BOTTOM", "CONDUCTOR");
  if (!top[2]) top[2] = layers.LayerSingle("SOLDERMASK_TOP", "TOP", "SOLDERMASK");
  if (!bottom[2]) bottom[2] = layers.LayerSingle("SOLDERMASK_BOTTOM", "BOTTOM", "SOLDERMASK");
  if (!top[3]) top[3] = layers.LayerSingle("SOLDERPASTE_TOP", "TOP", "PASTEMASK");
  if (!bottom[3]) bottom[3] = layers.LayerSingle("SOLDERPASTE_BOTTOM", "BOTTOM", "PASTEMASK");
  if (top[0] && bottom[0]) {
    // Each conductor is tested by itself, so a swap key already set on one of them is kept.
    if (top[0]->LayerSwap().empty()) top[0]->SetLayerSwap(bottom[0]->Key());
    if (bottom[0]->LayerSwap().empty()) bottom[0]->SetLayerSwap(top[0]->Key());
  }
  for (int32_t r : {2, 3, 1}) {
    // Legend layers are not added above, so a board may have just one of them; it then gets no
    // partner.
    if (top[r] && bottom[r] && top[r]->LayerSwap().empty()) {
      top[r]->SetLayerSwap(bottom[r]->Key());
      bottom[r]->SetLayerSwap(top[r]->Key());
    }
  }
}

// Takes in the conductors present at the time of the call; a layer added afterwards is not in the
// set.
void psAddAllTraceLayerSet(const std::shared_ptr<qsb::Layers>& layers, const std::string& setName) {
  auto set = gfLayerSet(layers, setName);
  if (!set) return;
  for (const auto& layer : *layers)
    if (layer->LayerType() == qsb::qviLayerTypes::qvLTConductor) set->Layer(layer->Key());
}

int32_t pfGetLayerSide(const std::string& layerName) {
  if (auto board = ImportContext().gCircuitBoard)
    if (auto layer = board->Layers()->Item(layerName)) return static_cast<int32_t>(layer->Surface());
  // Reached without a board or for a layer it doesn't hold: 1 for top, 2 for bottom, 0 for
  // neither.
  if (ContainsNoCase(layerName, "TOP")) return 1;
  if (ContainsNoCase(layerName, "BOTTOM")) return 2;
  return 0;
}

}  // namespace qdr::gencad
