#pragma once
// Turning the DXF work tables into a drawing's graphics: each entity record becomes line-array
// records (moves, draws, arcs, shape selects, flashes, regions) or text objects in the drawing
// or in the drawing layer its layer name gives. Blocks are drawn through INSERT and DIMENSION
// records with their transforms composed.
#include <cstddef>
#include <string_view>
#include <vector>

#include "boardlib/drawings/drawing_layer.h"

namespace qsb {

struct DXFBlock;
struct DXFEntity;

// An affine map of DXF coordinates onto the drawing: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct DXFTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // The sum of the INSERT angles in radians (counter-clockwise); texts turn by this alone, so a
  // mirrored insert leaves them at their own angle.
  double turn = 0;
  // The products of the INSERTs' own scales X and Y (signed), which choose an arc's radius
  // factor, and the file's unit factor: it is folded into the map above, and a radius takes it
  // after that choice, so a file in millimetres draws its arcs as one in inches does.
  double scaleX = 1, scaleY = 1, unit = 1;

  static DXFTransform Scale(double s) { return DXFTransform{s, 0, 0, s, 0, 0, 0, 1, 1, s}; }
  void Apply(double x, double y, double& outX, double& outY) const {
    outX = a * x + b * y + tx;
    outY = c * x + d * y + ty;
  }
  // This map after `inner` (inner is applied first).
  DXFTransform Then(const DXFTransform& inner) const;
  bool Mirrored() const { return a * d - b * c < 0; }
  // Length factors along X and along Y (text heights).
  double XScale() const;
  double YScale() const;
  // Radii of arcs and circles: the unit factor times scale X, or times scale Y where scale X is
  // exactly 1; never negative.
  double RadiusScale() const;
  // The direction of angle `radians` after the map's turn and mirrors, the scales left out.
  double MapAngle(double radians) const;
};

// Deepest INSERT nesting drawn; deeper INSERTs are passed over with one load error entry.
inline constexpr int kMaxDXFInsertDepth = 32;

// Records and the line records they add, drawn through blocks in one build before the rest is
// passed over with one load error entry: a few KB of blocks inserting each other ten times over
// would otherwise ask for gigabytes, or, holding only INSERTs, take hours. An INSERT or
// DIMENSION counts as one record; what its block adds is counted by the block's records.
inline constexpr size_t kMaxDXFInsertedOutput = 5'000'000;

// The polyline whose VERTEX records are being drawn: they continue it only while each is the
// record directly after the one drawn last from the same list. Points are DXF coordinates.
struct DXFPolylineState {
  const std::vector<DXFEntity>* list = nullptr;  // null: no polyline open
  size_t last = 0;                               // index of its record drawn last
  bool Closed = false;
  bool started = false;            // a first point was read
  double X = 0, Y = 0, bulge = 0;  // the current point and the bulge of the segment after it
  double FirstX = 0, FirstY = 0;
};

// The state of one build: the layers entities with a layer name go to, the blocks, the insert
// nesting and the open polyline.
struct DXFBuild {
  DrawingLayers* layers = nullptr;
  const std::vector<DXFBlock>* blocks = nullptr;
  std::vector<std::string_view> insertStack;  // names of the blocks being drawn
  size_t insertedOutput = 0;                  // records and line records drawn through blocks so far
  DXFPolylineState polyline;
  bool depthReported = false;
  bool budgetReported = false;
  bool rangeReported = false;  // a record with a value beyond single precision was passed over
};

// The layer keyed `name`, made and added when missing; null for an empty name.
std::shared_ptr<DrawingLayer> gfGetDXFLayer(DrawingLayers& layers, std::string_view name);

// Draws record `index` of `list` into `target`, or into the layer its layer name gives. The
// VERTEX records after a POLYLINE each draw the segment onto their point, the last one the
// closing segment of a closed polyline.
void gsDrawDXFEntity(DXFBuild& build, DrawingGraphics& target, const std::vector<DXFEntity>& list,
                     size_t& index, const DXFTransform& transform);

}  // namespace qsb
