/*
 * Gives apertures on a loaded layer new shapes without loading the layer again.
 * gsKeepApertureShapes records in the engine state which shape codes each D-code has on a layer;
 * gfApplyApertureShapes later puts the current definitions on the board and swaps the recorded
 * codes in the layer's records and pads. A D-code that was not recorded beforehand is left alone.
 * The records refer to layers weakly, so they do not keep a removed layer alive.
 */
#include "translator/gerber/aperture_shapes.h"

#include <algorithm>
#include <set>

#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"

namespace ventrix {

void gsKeepApertureShapes(const std::shared_ptr<qsb::Layer>& layer, int32_t layerID,
                          const std::unordered_map<int32_t, qsb::Gerber::ApertureEntry>& apertures) {
  if (!layer) return;
  std::vector<GerberApertureShapes>& kept = State().gGerberApertureShapes;
  // Layers that are gone take their entries with them.
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [](const GerberApertureShapes& e) { return e.Layer.expired(); }),
             kept.end());
  // The ID alone is not enough, as another layer may carry the same one; the entry has to refer to
  // this very layer.
  auto it = std::find_if(kept.begin(), kept.end(), [&](const GerberApertureShapes& e) {
    return e.LayerID == layerID && e.Layer.lock() == layer;
  });
  if (it == kept.end()) {
    kept.push_back(GerberApertureShapes{layer, layerID, {}});
    it = kept.end() - 1;
  }
  for (const auto& [dCode, entry] : apertures) {
    // A code of 0 stands for no shape, so there would be nothing to find and swap later. Repeated
    // calls add further codes for a D-code, without duplicates.
    if (entry.ShapeCode == 0) continue;
    std::vector<int32_t>& codes = it->Codes[dCode];
    if (std::find(codes.begin(), codes.end(), entry.ShapeCode) == codes.end())
      codes.push_back(entry.ShapeCode);
  }
}

// Returns a copy of the table with the shape codes that the primitives report for this board.
// Every D-code stays in the result, with code 0 when its primitive is missing. Primitives are
// looked up as layer and D-code, such as "3:10".
std::unordered_map<int32_t, qsb::Gerber::ApertureEntry> gfApertureCodesOnBoard(
    int32_t layerID, const qsb::CircuitBoard* board,
    const std::unordered_map<int32_t, qsb::Gerber::ApertureEntry>& apertures,
    const qsb::Primitives* primitives) {
  std::unordered_map<int32_t, qsb::Gerber::ApertureEntry> onBoard;
  const std::string boardKey = board ? board->Key() : std::string();
  for (const auto& [dCode, entry] : apertures) {
    qsb::Gerber::ApertureEntry placed = entry;
    placed.ShapeCode = 0;
    const std::shared_ptr<qsb::Primitive> primitive =
        primitives ? primitives->Item(platform::FormatInt(layerID) + ":" + platform::FormatInt(dCode))
                   : nullptr;
    if (primitive) placed.ShapeCode = primitive->pfGetShapeCode(0.0f, 0, 1.0f, boardKey);
    onBoard.emplace(dCode, placed);
  }
  return onBoard;
}

// Slot 0 is copied but holds no record or pad in use. With NextRecordIndex 5, slots 0 to 4 are
// copied and an empty closing record follows; with PadCount 3, four pad entries are copied. The
// minimums guard against arrays shorter than their counters.
void gsCopyLayerArraysInUse(const qsb::Layer& layer, qsb::LineArray& lines, qsb::PadList& pads) {
  const size_t used = static_cast<size_t>(std::max(layer.NextRecordIndex(), 0));
  lines.assign(layer.Lines().begin(),
               layer.Lines().begin() + static_cast<std::ptrdiff_t>(std::min(used, layer.Lines().size())));
  lines.emplace_back();
  const size_t padEntries = static_cast<size_t>(std::max(layer.PadCount(), 0)) + 1;
  pads.assign(layer.Pads().begin(),
              layer.Pads().begin() + static_cast<std::ptrdiff_t>(std::min(padEntries, layer.Pads().size())));
}

namespace {

// The records' aperture selects and the pads of the old codes take the new ones.
void RemapLayerShapes(qsb::Layer& layer, const std::map<int32_t, int32_t>& newCodes) {
  qsb::LineArray lines;
  qsb::PadList pads;
  gsCopyLayerArraysInUse(layer, lines, pads);
  // Starts behind slot 0 and stops before the closing record. Each record is looked up once, by
  // its old code: with 5 to 7 and 7 to 9 in the map, a 5 becomes 7 and stays there.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    if (!qsb::pen::IsApertureSelect(lines[i].Pen)) continue;
    const auto found = newCodes.find(lines[i].Pen);
    if (found != newCodes.end()) lines[i].Pen = found->second;
  }
  for (size_t i = 1; i < pads.size(); ++i) {
    const auto found = newCodes.find(pads[i].ShapeCode);
    if (found != newCodes.end()) pads[i].ShapeCode = found->second;
  }
  layer.psCopyLayerArrays(lines, pads);
  // Both indexes are rebuilt after the new arrays are in place, so that they are built from the
  // changed pads.
  layer.psBuildPadTraceIndex();
  layer.psBuildPadSearchIndex();
}

}  // namespace

// Returns the number of D-codes changed, counted per matching layer entry. Repeats in dCodes have
// no effect.
int32_t gfApplyApertureShapes(qsb::CircuitBoard& board, int32_t layerID, const std::vector<int32_t>& dCodes,
                              qsb::Primitives& primitives) {
  const std::set<int32_t> wanted(dCodes.begin(), dCodes.end());
  int32_t changed = 0;
  for (GerberApertureShapes& kept : State().gGerberApertureShapes) {
    const std::shared_ptr<qsb::Layer> layer = kept.Layer.lock();
    // Skips entries whose layer is gone or belongs to another board, even when the ID matches.
    if (kept.LayerID != layerID || !layer || layer->GetCircuitBoard() != &board) continue;
    std::map<int32_t, int32_t> newCodes;
    for (const int32_t dCode : wanted) {
      const auto codes = kept.Codes.find(dCode);
      if (codes == kept.Codes.end()) continue;
      const std::shared_ptr<qsb::Primitive> primitive =
          primitives.Item(platform::FormatInt(layerID) + ":" + platform::FormatInt(dCode));
      if (!primitive || primitive->pfGetKind() == 0) continue;
      // A fresh copy of the definition as it stands now: an earlier copy may hold an older one.
      primitive->psResetPrimitiveCodes();
      const int32_t code = primitive->pfAddPrimitiveToBoard(board, 0.0f, 0);
      // The definition could not be placed: the D-code keeps its present shape and its record.
      if (code == 0) continue;
      // With recorded codes 12 and 15 and new code 20, both map to 20 and the record shrinks to 20
      // alone. The next call then starts from what the layer really holds.
      for (const int32_t old : codes->second) newCodes[old] = code;
      codes->second.assign(1, code);
      ++changed;
    }
    // Done once per layer with the complete map, so that a code just assigned for one D-code is
    // not swapped again for another.
    if (!newCodes.empty()) RemapLayerShapes(*layer, newCodes);
  }
  return changed;
}

}  // namespace ventrix
