#pragma once
// The shape codes a Gerber parse gave each aperture of a board layer, kept so that a later step
// that redefines the aperture's primitive "<layer ID>:<D code>" (the save step's pad records from
// an aperture file) gives the layer's flashes and draws of that code the new shape.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/pad_entry.h"
#include "boardlib/gerber/gerber.h"
#include "translator/jobs/engine_state.h"

namespace qsb {
class CircuitBoard;
class Layer;
class Primitives;
}  // namespace qsb

namespace ventrix {

// Keeps the apertures of a parse of `layer`, named under `layerID` (in the engine's state, see
// `GerberApertureShapes`).
void gsKeepApertureShapes(const std::shared_ptr<qsb::Layer>& layer, int32_t layerID,
                          const std::unordered_map<int32_t, qsb::Gerber::ApertureEntry>& apertures);

// The apertures of a parse with the shape codes on `board` of their primitives "<layerID>:<D
// code>" of `primitives`: what the layer's pads and records refer to once its references are
// compiled (0 for an aperture whose primitive was never placed).
std::unordered_map<int32_t, qsb::Gerber::ApertureEntry> gfApertureCodesOnBoard(
    int32_t layerID, const qsb::CircuitBoard* board,
    const std::unordered_map<int32_t, qsb::Gerber::ApertureEntry>& apertures,
    const qsb::Primitives* primitives);

// Gives the flashes and draws of each of `dCodes` on the board's layers parsed under `layerID`
// the shape of the primitive "<layerID>:<D code>" of `primitives` as it stands now; codes without
// a primitive or never parsed are left as they are. The number of D codes that took a new shape.
int32_t gfApplyApertureShapes(qsb::CircuitBoard& board, int32_t layerID, const std::vector<int32_t>& dCodes,
                              qsb::Primitives& primitives);

// The layer's records in use with one free slot after them, and its pads 1 .. PadCount: what
// `Layer::psCopyLayerArrays` takes back as they were (it takes the last record as the next free).
void gsCopyLayerArraysInUse(const qsb::Layer& layer, qsb::LineArray& lines, qsb::PadList& pads);

}  // namespace ventrix
