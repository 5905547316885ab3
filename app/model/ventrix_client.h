#pragma once
// The program's client of the translation engine: loads a standard or given job file into an
// engine the caller owns, points it at the current product and board (adding "MyCB" when there
// is no current board), shows it and starts the job. For the standard Gerber job it remembers
// the board's layers and solder masks, so that the end of the job can tell which sides gained
// a mask. The engine's end events are the caller's (the pop-up menu window).
#include <cstdint>
#include <memory>
#include <string>

namespace qsb {
class CircuitBoard;
}  // namespace qsb

namespace ventrix {
class Ventrix;
}  // namespace ventrix

namespace qx {

// The standard jobs, relative to the install folder.
inline constexpr char kStandardGerberJob[] = "/Templates/StandardGerber.gmj";
inline constexpr char kStandardDrillJob[] = "/Templates/StandardDrill.gmj";
inline constexpr char kStandardDrillSizesJob[] = "/Templates/StandardDrillSizes.gmj";

// What a started Gerber job remembers of its board until the job ends.
struct VentrixLayerState {
  int32_t layerCount = 0;
  bool topMask = false, bottomMask = false;
};
VentrixLayerState& gVentrixLayerState();
// Forgets the remembered layers: 0 layers, no masks (a job ended, or the engine is released).
void gsClearVentrixLayerState();

// Runs the install folder's standard Gerber job on the current board; False, with "Can't find
// <file>!" or "Error loading <file>!", when it could not start (nothing is remembered then).
bool RunVentrixGerberLoad(ventrix::Ventrix& engine);
// Runs the given job file on the current board; the layer state is not touched.
bool RunVentrixTemplate(ventrix::Ventrix& engine, const std::string& jobFile);
// Whether the board's layer count differs from the remembered one and the side (1 top, any
// other bottom) now has a solder mask it did not have. With nothing remembered (0 layers, no
// masks) that is every side with a mask on a board with layers.
bool CheckVentrixLayers(qsb::CircuitBoard* board, int32_t side);
// Some layer drawn from the top and some from the bottom: the first layer gets the missing view.
void SetVentrixLayerViews(qsb::CircuitBoard* board);

}  // namespace qx
