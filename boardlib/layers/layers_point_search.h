#pragma once
// Searches of a board's layer stack at a point, for the views' snapping and pop-ups: the first
// layer (in collection order) that has a pad, trace, vertex or arc there leaves it in the hit
// record (LayersState().hit), where the caller reads it right after the call. The found point
// is HitX, HitY (for an arc the point on the arc; its centre is ArcCentreX, ArcCentreY);
// VertexHit marks a trace corner, ArcHit an arc.
#include <string>

#include "boardlib/enums/sides_units.h"

namespace qsb {

class Layers;

// Trace and outline layers, and power and ground layers of positive polarity. A layer shown on
// the side answers, with padsOnly, with a pad under the point; otherwise with a trace vertex
// within the search radius (the nearest), a trace whose width covers the point, an arc within
// 0.002 of the point or a flashed pad. With allLayers a layer not shown answers too. description
// becomes the layer's side and type ("Top Trace"), or its name for a layer not shown.
bool pfFindOnConductorLayers(Layers& layers, bool allLayers, float X, float Y, qviSides side, bool padsOnly,
                             std::string& description);

// The same test over the shown layers of every other type: flashed pads with pads, trace points,
// corners and arcs with traces, only the vertices with traces and verticesOnly.
bool pfFindOnOtherLayers(Layers& layers, float X, float Y, qviSides side, std::string& description, bool pads,
                         bool traces, bool verticesOnly);

}  // namespace qsb
