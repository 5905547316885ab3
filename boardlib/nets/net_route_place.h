#pragma once
// Putting a GenCAM path or plane on its layers (the layer stack's own placement: the line
// description's width, the planes' outline line), and the path and plane records of the workspace.
#include <cstdint>

#include "boardlib/shapes/polygon_builders.h"

namespace qsb {

class Layers;
class Primitives;

void psAddGCPathToLayers(Layers& layers, const Primitives* primitives, const GCPathRecord& path,
                         int32_t netID);
void psAddGCPlaneToLayers(Layers& layers, Primitives* primitives, const GCPlaneRecord& plane, int32_t netID);
// Record n of the workspace's PATH and PLANE tables (an empty record outside them). A plane made
// by a net's Plane carries its builder.
GCPathRecord gfGetGCPathRecord(int32_t n);
GCPlaneRecord gfGetGCPlaneRecord(int32_t n);

}  // namespace qsb
