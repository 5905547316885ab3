#pragma once
// The graphics store a drawing and each of its layers keep: a line array with its fill state,
// the shape tables its records select and the text objects. The operations both owners share
// (move, swap, mirror, resize, extents, the XML of tables and records, drawing) are here once.
#include <cstdint>
#include <memory>
#include <string_view>

#include "boardlib/drawings/text_objects.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/shape_tables.h"

namespace platform {
class DrawingSurface;
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

class CircuitBoard;

inline constexpr float kExtentStartMin = 1000000.0f;
inline constexpr float kExtentStartMax = -1000000.0f;

struct DrawingGraphics {
  // At creation one record that selects the first simple shape.
  LineArray lines = LineArray{LineRecord{0, 0, shapecode::kPrimitives1, 0, 0}};
  int32_t nextIndex = 1;                           // where the next record is written
  int32_t currentShape = shapecode::kPrimitives1;  // shape code selected last while filling
  int32_t lastSelection = 0;                       // index of the last shape-select record
  int32_t primitives1Used = 0;                     // entries of Primitives1 in use (0: not counted)
  int32_t primitives1Hint = 0;                     // free-entry hint of the shape lookup
  ShapeTables tables;
  std::shared_ptr<TextObjects> texts;  // created on first use

  TextObjects& Texts() {
    if (!texts) texts = std::make_shared<TextObjects>();
    return *texts;
  }
  // Back to one empty record (all fields 0) before a load.
  void ResetLines();
  // Cuts the line array to end at the next record index when it is longer.
  void TrimLines();

  void Move(float deltaX, float deltaY);
  // Exchanges X and Y of the records, the shape sizes and the texts; the extents end as the new
  // ones. Arc directions are swapped, as the exchange reflects the plane.
  void SwapXY(float& minX, float& minY, float& maxX, float& maxY);
  // Negates X (or Y) of the records and the texts. Arc direction codes are swapped as well, so a
  // mirrored arc keeps its shape.
  void MirrorLeftToRight(float& minX, float& maxX);
  void MirrorTopToBottom(float& minY, float& maxY);
  // Scales the records about the origin, the shapes they select once each, and the texts.
  void Resize(float factor);
  // Widens the extents by the records, flashes by their shape sizes in the store's own tables.
  void WidenExtents(float& minX, float& minY, float& maxX, float& maxY) const;

  // The point search over the records, with the store's own shape tables: the nearest end of a
  // line within the search radius (PickRadius), else a point on an arc within 0.002, a line
  // whose width covers the point or a flash that covers it. On a hit X and Y become the found
  // point (on an arc the point on it) and the hit record (LayersState().hit) tells which: its
  // VertexHit marks an end, ArcHit an arc with its centre in ArcCentreX, ArcCentreY.
  bool FindPoint(float& X, float& Y) const;

  // The text objects (when any), the shape tables (Primitives1 cut to its used count first) and
  // the "Draw" element.
  void WriteXML(platform::TextWriter& file, std::string_view indent);
  // Reads one element the store owns when `line` opens it; false for other lines.
  bool ReadXMLLine(std::string_view line, platform::TextReader& file, PadList* flashes);

  // Draws the records with the store's shape tables inside the window, in the surface's pen.
  void DrawLines(bool& cancel, platform::DrawingSurface& surface, bool onScreen, int32_t color, float minX,
                 float minY, float maxX, float maxY) const;
};

// Whether an owner of side `side` shows in a view of side `viewSide`.
bool gfDrawingSideShows(int32_t side, int32_t viewSide);

}  // namespace qsb
