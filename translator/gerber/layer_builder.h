#pragma once
// The engine's form of a Gerber layer, built from the drawing objects of the shared reader's
// parse: each flash a pad that refers to its aperture's primitive "<layer ID>:<D code>" by name,
// draws, moves and arcs polylines of the board layer's shape builder whose line description is
// that primitive (so the width comes from the aperture), a new polyline at every aperture
// selection. The layer's compile later turns both into its pads and records.
#include <cstdint>
#include <memory>
#include <string>

#include "boardlib/gerber/gerber.h"

namespace qsb {
class GCPolyGon;
class GCPolyLineBuilder;
class GCShapeBuilder;
class Layer;
}  // namespace qsb

namespace ventrix {

class clsLayer;

class GerberLayerBuilder {
 public:
  // Builds onto the board layer of `layer`, naming apertures "<layerID>:<D code>" as the parse
  // names their primitives.
  GerberLayerBuilder(const clsLayer& layer, int32_t layerID);
  void Take(const qsb::Gerber::ParseObject& object);

 private:
  // A new polyline for the aperture (the polyline builder fetched when first needed).
  void OpenPolyLine(int32_t dCode);
  // The current polyline, opened for the aperture when there is none or it is another's.
  qsb::GCPolyGon& PolyLineFor(int32_t dCode);

  std::string ApertureName(int32_t dCode) const;

  int32_t layerID_;
  qsb::Layer& board_;
  std::shared_ptr<qsb::GCShapeBuilder> shapes_;
  std::shared_ptr<qsb::GCPolyLineBuilder> lines_;
  std::shared_ptr<qsb::GCPolyGon> current_;
  int32_t currentAperture_ = 0;
  float x_ = 0, y_ = 0;  // the end of the last object taken
  // A draw after a selection or a flash starts its sub-path at the current point first.
  bool startPending_ = true;
};

// The engine's reading rules of a layer file on the shared reader's hooks (FS, G00, IP, the
// words of a data block, a lone D02).
void gsSetEngineReading(qsb::Gerber::ParseHooks& hooks);

}  // namespace ventrix
