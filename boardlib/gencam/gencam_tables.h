#pragma once
// The GenCAM workspace: the process-wide tables that one GenCAM file read fills and the board
// compile consumes (State().gencam). Points, texts, keyword tables, header lists, the shape
// tables with their polygon definitions, the PATH and PLANE records, the LAYERS statements and
// the work tables of the builders.
//
// Numbering: every table keeps slot 0; the last used slot of a table is its counter (size - 1).
// Point 0 is the origin and is never stored; after gsInitGCWorkspace slot 1 is an origin too,
// so the first point a read stores gets number 2.
//
// Lifetime (gencam_workspace.h): gsInitGCWorkspace at the start of a read, gsClearGCWorkspace at
// its end. Neither touches the angle mode or the text table (kept for the life of the process);
// the unit factor lives in State().gencamUnitFactor and the mirror order in
// ModelRootState().mirrorAfterRotation.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/geometry/shape_tables.h"

namespace qsb {

class Drill;
struct GCPatternTables;

struct GCPoint {
  float X = 0.0f;
  float Y = 0.0f;
};

// One statement of a section as the statement reader returns it. Params: the text after the
// ":", blanks outside quotes removed, "," outside parentheses turned into "|", quotes dropped,
// each coordinate pair replaced by its point number. Code: the character code of the keyword's
// first character (32 for an empty keyword).
struct GCStatement {
  std::string Keyword;
  std::string Params;
  int16_t Code = 32;
};

// Element of a polygon definition. Kind (qviPolyGonElementType): 1 start, 2 line to, 3 circular
// arc to, 4 elliptical arc to, 5 close, 6 closing circular arc, 7 closing elliptical arc; 0 the
// empty slot that a polyline's ENDLINE opens.
// The three point numbers are the coordinate pairs of the element's statement in their order:
// Point the end point (slot 0), Point2 the second point (slot 1; the centre of a CIRCARCTO, the
// centre of an ENDCIRCARC is its first pair and so sits in Point), Point3 the third ("centre")
// slot. They copy to a board vertex as End, Center and Focus2.
struct GCPolyDefElement {
  int32_t Kind = 0;
  int32_t Point = 0;
  int32_t Point2 = 0;
  int32_t Point3 = 0;
  int32_t Direction = 0;  // 1 counter-clockwise, 0 clockwise
  float Width = 0.0f;
};

// POLYDEFS entry: kind 0 polygon, 1 polyline; the three reference texts of its POLYGON or
// POLYLINE statement (line description, paint description, colour); its element range.
struct GCPolyDef {
  int32_t Kind = 0;
  std::string LineDescRef;
  int32_t FirstElement = 0;
  int32_t LastElement = 0;
  std::string PaintDescRef{};
  std::string ColorRef{};
  std::string Name{};
};

// PRIMITIVES1 entry of the workspace: the board's layout (Kind; D1 width, D2 height (0 stands
// for the width), D3 rotation as the definition gives it; Name).
using GCSimplePrimitive = Primitive1Entry;

// Text record: the string and its two corners in inches.
struct GCTextRecord {
  std::string Text;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// A placement: point number, rotation in the file's angle units, mirror code (0 none, 1 X
// negated, 2 Y negated).
struct GCPlacement {
  int32_t Point = 0;
  float Rotation = 0.0f;
  int32_t Mirror = 0;
};

// The first fields of a PATH and a PLANE statement.
using GCPathFields = std::array<std::string, 3>;
using GCPlaneFields = std::array<std::string, 2>;

// Header record: a HEADER statement's parameters, the first one its name.
using GCHeaderRecord = std::vector<std::string>;
using GCHeaderList = std::vector<GCHeaderRecord>;

// The records of a shape builder's element list, one table per kind (points, locations and
// corners are point-table indexes; a direction is 0 clockwise, non-zero counter-clockwise).
struct GCShapeArc {
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Centre = 0;
  int32_t Direction = 0;  // 0 clockwise, any other value counter-clockwise
  std::string LineDescRef{}, ColorRef{};
};
struct GCShapeLine {
  int32_t Start = 0;
  int32_t End = 0;
  std::string LineDescRef{}, ColorRef{};
};
struct GCShapeEllipArc {
  int32_t Start = 0, End = 0, Focus1 = 0, Focus2 = 0;
  int32_t Direction = 0;
  std::string LineDescRef, ColorRef;
};
// The placed kinds share the reference texts and the placement.
struct GCShapePlaced {
  std::string LineDescRef, PaintDescRef, ColorRef;
  int32_t Location = 0;
  float Rotation = 0.0f;
  int32_t Mirror = 0;
};
struct GCShapeDonut : GCShapePlaced {
  int32_t Shape = 0;  // ROUND 0, SQUARE 1, HEXAGON 2, OCTAGON 3
  float OuterDiameter = 0.0f, InnerDiameter = 0.0f;
};
struct GCShapeDShape : GCShapePlaced {
  int32_t EndShape = 0;  // ROUND 0, CHAMFER 1, FILLET 2
  float Width = 0.0f, Height = 0.0f, Corner = 0.0f;
};
struct GCShapeRectCorner : GCShapePlaced {
  int32_t Corner1 = 0, Corner2 = 0;
};
// DONUTREF, DSHAPEREF, RECTCORNERREF: the referenced definition's name.
struct GCShapeRef : GCShapePlaced {
  std::string Name;
};
// One entry of a shape builder's element list: kind 1 CIRCARC, 2 DONUT, 3 DONUTREF, 4 DSHAPE,
// 5 DSHAPEREF, 6 ELLIPARC, 7 LINE, 8 RECTCORNER, 9 RECTCORNERREF; Index the record's slot in its
// kind's table.
struct GCShapeElement {
  int32_t Kind = 0;
  int32_t Index = 0;
};

// Pad stack work tables (records from 1; record 0 is never used). A pad stack entry holds the
// number of its line's record; Primitive caches the pad's primitive once it was looked up.
class Primitive;
struct GCPadRecord {
  std::string LayersRef, PadPrimitiveRef, LineDescRef, PaintDescRef, ProfileDescRef, ColorRef;
  int32_t Point = 0;
  float Rotation = 0.0f;
  std::shared_ptr<Primitive> Resolved;
};
// A pad reference, a hole reference, an artwork reference (Refs 1 to 3 its first parameters).
struct GCStackRefRecord {
  std::string Name;
  int32_t Point = 0;
  float Rotation = 0.0f;
  std::string Ref2{}, Ref3{};
};

// ---- Work tables of the COMPONENTS and ROUTES sections (records from 1; slot 0 stays empty).
// Each keeps the number of its last record in `count`; `items` may be longer (grown in steps).
template <typename T>
struct GCWorkTable {
  std::vector<T> items = std::vector<T>(1);
  int32_t count = 0;
  int32_t UpperBound() const { return static_cast<int32_t>(items.size()) - 1; }
  // Record n (1 .. count); n outside gives null.
  T* At(int32_t n) {
    return n >= 1 && n <= count && n <= UpperBound() ? &items[static_cast<size_t>(n)] : nullptr;
  }
  const T* At(int32_t n) const {
    return n >= 1 && n <= count && n <= UpperBound() ? &items[static_cast<size_t>(n)] : nullptr;
  }
  // Raises the count by one; the items grow to count + step when they end below it (a first
  // record in an empty table makes slots 0 .. step). Returns the new record.
  T& Next(int32_t step) {
    ++count;
    if (UpperBound() < count) items.resize(static_cast<size_t>(count == 1 ? step : count + step) + 1);
    return items[static_cast<size_t>(count)];
  }
};

class GCShapeBuilder;

// References a component makes to the product's library, resolved by the part compile.
struct GCDeviceRefRecord {
  std::string PartRef, FabOrAssemble;
  int32_t Point = 0;
  float Rotation = 0.0f;
};
struct GCMechanicalRefRecord {
  std::string Name;
  int32_t Field4 = 0;
  float Field5 = 0.0f;
};
struct GCArtworkRefRecord {
  std::string ArtworkName, LayersRef, Field3;
  int32_t Point = 0;
  float Rotation = 0.0f;
};
struct GCComponentArtworkRecord {
  std::string LayersRef, ColorRef;
  int32_t Point = 0;
  float Rotation = 0.0f;
  std::shared_ptr<GCShapeBuilder> Builder;
};
struct GCPreparationRecord {
  std::string Field1, Field2;
  std::shared_ptr<GCShapeBuilder> Builder;
};
// Position is the unparsed position text; PadAccess a qviAccessType value below 8.
struct GCPadStackRefRecord {
  std::string PadStackReference, Position, Pin;
  int32_t NetID = 0;
  int32_t PadAccess = 0;
  int64_t SourceLine = 0;  // the line of the file that gave the reference; 0 not known
};

// Route records of the nets (point numbers index the point table; 0 none).
struct GCViaRecord {
  std::string ViaName, PadStackRef;
  int32_t TestPoint = 0, TopAccess = 0, BottomAccess = 0, PositionPoint = 0;
  float Rotation = 0.0f;
  int32_t ViaSide = 0;  // 0 both sides, 1 top, 2 bottom
  int32_t Mirror = 0;   // 1 mirrored
};
struct GCTestPadRecord {
  std::string TestPadName, PadStackRef;
  int32_t TestPoint = 0, Access = 0, PositionPoint = 0;
  float Rotation = 0.0f;
  int32_t PadSide = 0;
};
struct GCCompPinRecord {
  std::string GroupRef, ComponentName, PinName;
  int32_t TestPoint = 0, TopAccess = 0, BottomAccess = 0;
};
struct GCConnPinRecord {
  std::string GroupRef, ComponentName, PinName;
  int32_t TestPoint = 0, Access = 0;
};

// Default circle of PRIMITIVES1 entry 0 in the workspace and a product (0.005 inch).
inline constexpr float kGCDefaultCircle = 0.005f;

struct GenCamTables {
  // Set by gsInitGCWorkspace; gsEnsureGCWorkspace initialises while it is false.
  bool sized = false;
  // The file's angles are radians (ANGLEUNITS); kept across init and clear.
  bool angleRadians = false;
  // The current GenCAM group: set by each GROUP statement of a library section, recorded by every
  // parse and compile error; kept across init and clear.
  std::string currentGroup;

  // Point table (counter = size - 1).
  std::vector<GCPoint> points{GCPoint{}};
  // The point counter as gsClearGCWorkspace found it: a table set up again without an
  // initialisation goes on numbering after it.
  int32_t clearedPointCounter = 0;
  // Text table; created with 21 records by the first gsNextGCTextRecord; never cleared.
  std::vector<GCTextRecord> texts;
  int32_t textCounter = 0;

  // Keyword tables (gsLoadGCKeywordTables). The open and closed shape words are sorted; the
  // pattern words are numbered from 1.
  std::vector<std::string> netClassWords;
  std::vector<std::string> openShapeWords;
  std::vector<std::string> closedShapeWords;
  std::vector<std::string> patternFeatureWords;
  std::vector<std::string> patternArtworkWords;

  // Header lists, filled from the HEADER statements by the product's header reader.
  std::array<GCHeaderList, 4> headerLists;
  // LAYERS section statements, for the layer stack.
  std::vector<GCStatement> layerStatements;

  // Shape tables (slot 0 kept; PRIMITIVES1 entry 0 the default circle after initialisation).
  std::vector<GCSimplePrimitive> simplePrimitives;  // PRIMITIVES1
  std::vector<Primitive2Entry> primitives2;
  std::vector<Primitive3Entry> primitives3;
  std::vector<int32_t> colors;
  std::vector<BarrelDefinition> barrels;
  std::vector<ComplexPrimitiveEntry> complexPrimitives;
  std::vector<GCPolyDef> polyDefs;
  std::vector<GCPolyDefElement> polyDefElements;

  // PATH and PLANE records of the ROUTES section (slot 0 kept).
  std::vector<GCPathFields> paths;
  std::vector<GCPlaneFields> planes;

  // Shape builder work tables. shapeTablesEpoch changes whenever the workspace is reset, so a
  // builder can tell that the records its entries name are gone.
  std::vector<GCShapeArc> shapeArcs;
  std::vector<GCShapeLine> shapeLines;
  std::vector<GCShapeEllipArc> shapeEllipArcs;
  std::vector<GCShapeDonut> shapeDonuts;
  std::vector<GCShapeDShape> shapeDShapes;
  std::vector<GCShapeRectCorner> shapeRectCorners;
  std::vector<GCShapeRef> shapeDonutRefs, shapeDShapeRefs, shapeRectCornerRefs;
  int64_t shapeTablesEpoch = 0;

  // Pad stack work tables: pads, pad references, artwork references, hole references.
  std::vector<GCPadRecord> padStackPads;
  std::vector<GCStackRefRecord> padStackPadRefs;
  std::vector<GCStackRefRecord> padStackArtworkRefs;
  std::vector<GCStackRefRecord> padStackHoleRefs;

  // Component reference tables (filled while COMPONENTS is read, read by the part compile).
  GCWorkTable<GCDeviceRefRecord> deviceRefs;
  GCWorkTable<GCMechanicalRefRecord> mechanicalRefs;
  GCWorkTable<GCArtworkRefRecord> artworkRefs;
  GCWorkTable<GCComponentArtworkRecord> componentArtworks;
  GCWorkTable<GCPreparationRecord> preparations;
  GCWorkTable<GCPadStackRefRecord> padStackRefs;
  // Route tables of the nets (filled while ROUTES is read, placed by the nets' compile).
  GCWorkTable<GCViaRecord> vias;
  GCWorkTable<GCTestPadRecord> testPads;
  GCWorkTable<GCCompPinRecord> compPins;
  GCWorkTable<GCConnPinRecord> connPins;
  // Polygon builder number of each PLANE record made by a net's Plane (beside `planes`; 0 none).
  std::vector<int32_t> planeBuilders;
  // The polygon definitions (first, last; 0 for none) that follow each PATH and PLANE record of
  // the ROUTES section, by record number.
  std::vector<std::array<int32_t, 2>> pathDefs, planeDefs;

  // GenCAM extents and the flag that stops them from growing.
  float extMinX = 1000000.0f, extMinY = 1000000.0f;
  float extMaxX = -1000000.0f, extMaxY = -1000000.0f;
  bool extentsFrozen = false;

  // The board's through drills while a board is compiled (main, mechanical, tooling); the layer
  // sets hand them to holes that span the board.
  std::array<std::shared_ptr<Drill>, 3> throughDrills;
  // The element tables of patterns and artworks of the current read (gsCreatePatternTables);
  // null outside a read.
  std::shared_ptr<GCPatternTables> patternTables;
  // Numbers the pattern tables made so far, so that elements know which read made them.
  int64_t patternTablesMade = 0;

  // Last used point number.
  int32_t PointCounter() const { return points.empty() ? 0 : static_cast<int32_t>(points.size()) - 1; }
  // The point of a point-table index; the origin for 0 and for an index outside the table.
  GCPoint Point(int32_t index) const {
    if (index <= 0 || static_cast<size_t>(index) >= points.size()) return GCPoint{};
    return points[static_cast<size_t>(index)];
  }
};

// Turns a point by a GenCAM placement relative to the origin: the mirror (1 negates X, 2
// negates Y) before or after the turn as the header's mirror order says; the turn
// counter-clockwise by the rotation in the file's angle units (exact at quarter turns). A point
// at the origin is not turned; other mirror codes mirror nothing.
void gsTransformGCPoint(float rotation, int32_t mirror, float& x, float& y);
// Transforms the point like gsTransformGCPoint when rotation or mirror is not 0 and widens the
// four extents by it.
void gsAddGCPointToExtents(float x, float y, float rotation, int32_t mirror, float& minX, float& minY,
                           float& maxX, float& maxY);

}  // namespace qsb
