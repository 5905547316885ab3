#pragma once
// Shape tables and line arrays as boards, products, packages and drawings keep them, and their
// blocks in the system's line-based XML files.
//
// Every table is a std::vector whose slot 0 exists (an owner may keep a default shape there) but
// is never written; entries 1 .. size() - 1 are the table's content. A shape code names a table by
// its range and an entry by its offset from the range's base (ShapeCodeBase below).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/geometry.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/pad_entry.h"

namespace platform {
class TextReader;
class TextWriter;
}  // namespace platform

namespace qsb {

// First shape code of each table.
namespace shapecode {
inline constexpr int32_t kPrimitives1 = 8192;
inline constexpr int32_t kPrimitives2 = 50000;
inline constexpr int32_t kPrimitives3 = 90000;
inline constexpr int32_t kColors = 130000;
inline constexpr int32_t kPolyDefs = 150000;
inline constexpr int32_t kComplexPrimitives = 200000;
inline constexpr int32_t kLast = 8388607;
// Pens from 8192 up to kLastShapePen select a shape; kNoShape selects nothing and is never written.
inline constexpr int32_t kLastShapePen = 268435454;
inline constexpr int32_t kNoShape = 268435455;
}  // namespace shapecode

// Primitive kinds (the Kind field of PRIMITIVES1 .. PRIMITIVES3 entries).
namespace primkind {
inline constexpr int32_t kLineDescription = 1;
inline constexpr int32_t kPaintDescription = 2;
inline constexpr int32_t kBarrelDescription = 3;
inline constexpr int32_t kCircle = 5;
inline constexpr int32_t kCentredRectangle = 6;
inline constexpr int32_t kCornerRectangle = 7;
inline constexpr int32_t kChamferedRectangle = 8;
inline constexpr int32_t kRoundedRectangle = 9;
inline constexpr int32_t kOval = 10;
inline constexpr int32_t kDShape = 11;
inline constexpr int32_t kDiamond = 12;
inline constexpr int32_t kHexagon = 13;
inline constexpr int32_t kOctagon = 14;
inline constexpr int32_t kDonut = 15;
inline constexpr int32_t kThermal = 16;
inline constexpr int32_t kPolyLine = 17;
inline constexpr int32_t kPolyGon = 18;
inline constexpr int32_t kColor = 19;
inline constexpr int32_t kMoire = 20;
inline constexpr int32_t kLineDefinition = 21;
inline constexpr int32_t kArcDefinition = 22;
inline constexpr int32_t kComplexPrimitive = 23;
}  // namespace primkind

// PRIMITIVES1: circles, centred rectangles, ovals, diamonds, hexagons, octagons.
struct Primitive1Entry {
  int32_t Kind = 0;
  float D1 = 0, D2 = 0, D3 = 0;
  std::string Name{};
  // The hole of a flashed aperture: its diameter, or its width and height (HoleY above 0), kept by
  // the Gerber reader. Written only when there is one, after the name (older readers stop there).
  float HoleX = 0, HoleY = 0;
};

// PRIMITIVES2: corner, chamfered and rounded rectangles, D-shapes, donuts, thermals.
struct Primitive2Entry {
  int32_t Kind = 0;
  float D1 = 0, D2 = 0, D3 = 0, D4 = 0;
  int16_t I1 = 0, I2 = 0, I3 = 0;
  float D5 = 0;  // rotation in radians of a primitive placed turned
  std::string Name;
};

// PRIMITIVES3: line and paint descriptions, moirés, line and arc definitions.
struct Primitive3Entry {
  int32_t Kind = 0;
  float D1 = 0, D2 = 0, D3 = 0, D4 = 0, D5 = 0, D6 = 0;
  int16_t I1 = 0, I2 = 0, I3 = 0, I4 = 0;
  int32_t L1 = 0;
  float D7 = 0;
  std::string Name;
};

// One element of a polygon definition: the values GCPolyGon's VertexAdd takes.
struct PolyDefElement {
  qviPolyGonElementType VertexType{};
  float EndX = 0, EndY = 0, CenterX = 0, CenterY = 0, Focus2X = 0, Focus2Y = 0;
  qviRotateDirection Dir = qviRotateDirection::qvDCLKW;
};

// POLYDEFS entry. Elements are numbered from 0, all used.
struct PolyDefEntry {
  std::vector<PolyDefElement> Elements;
  int32_t IsPolyLine = 0;  // 1 polyline, 0 polygon
  float Width = 0, Height = 0;
  std::string Name;
  float OffsetX = 0, OffsetY = 0;  // kept by the owner, not written
  float HoleX = 0, HoleY = 0;      // a flashed aperture's hole, as in Primitive1Entry; an element
                                   // "Hole" of its own when there is one
};

struct BarrelEntry {
  int32_t Type = 0;  // 0 for a "COAT" barrel, 1 otherwise
  std::string Material;
  float MinThickness = 0, MaxThickness = 0;
};

// Barrels table entry. Barrels are numbered from 0, all used.
struct BarrelDefinition {
  std::string FillMaterial;
  std::vector<BarrelEntry> Barrels;
  std::string Name{};  // the GenCAM definition's name; not written
};

struct ComplexPart {
  float X = 0, Y = 0;  // offset from the flash point
  float Rotation = 0;  // radians; kept in memory only
  bool Clear = false;  // drawn in the view's background colour
  int32_t ShapeCode = 0;
  std::string Name{};  // the referenced primitive (GenCAM workspace); not written
};

// COMPLEXPRIMITIVES entry. Parts are numbered from 1: slot 0 is unused.
struct ComplexPrimitiveEntry {
  std::string Name;
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // computed by the owner, not written
  std::vector<ComplexPart> Parts = std::vector<ComplexPart>(1);
};

// The table a shape code names, by the code's range.
enum class ShapeTable : int32_t {
  None = 0,  // below 8192: the board's own pad shapes
  Primitives1 = 1,
  Primitives2 = 2,
  Primitives3 = 3,
  Colors = 4,
  PolyDefs = 5,
  ComplexPrimitives = 6,
};

// What a shape code names in one owner's tables.
struct ShapeCodeEntry {
  ShapeTable Table = ShapeTable::None;
  int32_t Index = 0;  // offset from the range's base; 0 for ShapeTable::None
  bool Held = false;  // the owner's table has that slot (slot 0 included)
};

// The shape tables of one owner, each with its slot 0.
struct ShapeTables {
  std::vector<Primitive1Entry> Primitives1 = std::vector<Primitive1Entry>(1);
  std::vector<Primitive2Entry> Primitives2 = std::vector<Primitive2Entry>(1);
  std::vector<Primitive3Entry> Primitives3 = std::vector<Primitive3Entry>(1);
  std::vector<PolyDefEntry> PolyDefs = std::vector<PolyDefEntry>(1);
  std::vector<BarrelDefinition> Barrels = std::vector<BarrelDefinition>(1);
  std::vector<int32_t> Colors = std::vector<int32_t>(1);  // RGB: red + 256 green + 65536 blue
  std::vector<ComplexPrimitiveEntry> ComplexPrimitives = std::vector<ComplexPrimitiveEntry>(1);

  // Empties every table to its slot 0.
  void Clear() { *this = ShapeTables{}; }

  // The table and index a code names, whatever the tables hold (Held stays false).
  static ShapeCodeEntry RangeOf(int32_t code);
  // The table and index a code names and whether these tables hold that entry.
  ShapeCodeEntry Describe(int32_t code) const;
};

// Writes the non-empty tables as blocks, in the order of the arguments.
void gsWriteShapeTablesXML(platform::TextWriter& file, std::string_view indent,
                           const std::vector<Primitive1Entry>& primitives1,
                           const std::vector<Primitive2Entry>& primitives2,
                           const std::vector<Primitive3Entry>& primitives3,
                           const std::vector<PolyDefEntry>& polyDefs,
                           const std::vector<BarrelDefinition>& barrels, const std::vector<int32_t>& colors,
                           const std::vector<ComplexPrimitiveEntry>& complexPrimitives);
void gsWriteShapeTablesXML(platform::TextWriter& file, std::string_view indent, const ShapeTables& tables);

// Block readers, called after the owner has read the block's start line; they read up to the
// block's end line. PRIMITIVES1 .. PRIMITIVES3 and POLYDEFS fill their entries from 1 on (a table
// that held more is cut to the entries read; slot 0 stays); COLORS and COMPLEXPRIMITIVES append.
// PRIMITIVES1, PRIMITIVES3,
// POLYDEFS and COMPLEXPRIMITIVES raise error 1008 on a line that does not convert or a file that
// ends early; PRIMITIVES2 ends quietly; COLORS passes over a bad line.
void gsReadPrimitives1XML(platform::TextReader& file, std::vector<Primitive1Entry>& table);
void gsReadPrimitives2XML(platform::TextReader& file, std::vector<Primitive2Entry>& table);
void gsReadPrimitives3XML(platform::TextReader& file, std::vector<Primitive3Entry>& table);
void gsReadPolyDefsXML(platform::TextReader& file, std::vector<PolyDefEntry>& table);
void gsReadColorsXML(platform::TextReader& file, std::vector<int32_t>& colors);
void gsReadComplexPrimitivesXML(platform::TextReader& file, std::vector<ComplexPrimitiveEntry>& table);

// Passes over a block whose contents no reader takes back (Barrels) up to the line holding
// `endTag` (any case), so that its lines are never taken for the owner's own elements.
void gsSkipXMLBlock(platform::TextReader& file, std::string_view endTag);

// Writes one line array block under `tag`; removed records are left out (a removed draw followed
// by a draw becomes a move to the removed draw's end point). Pads are numbered from 1.
void gsWriteLineArrayXML(platform::TextWriter& file, std::string_view indent, std::string_view tag,
                         const LineArray& lines, std::span<const PadEntry> pads);
// Reads the records of one block up to `endLine` (compared exactly after trimming). Pad details
// (access, type text, name, kind, reference) are taken only when asked for. A cancel leaves the
// three arrays with their single slot 0.
void gsReadLineArrayXML(platform::TextReader& file, LineArray& lines, std::string_view endLine, PadList& pads,
                        std::vector<int32_t>& perRecord, bool readPadDetails);

// An empty line array: the single zero record.
inline LineArray gfEmptyLineArray() { return LineArray(1); }

}  // namespace qsb
