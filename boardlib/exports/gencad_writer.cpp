// The GenCAD writer: the file as a whole, its number and name texts, $HEADER, $BOARD, $PADS and
// $LAYERS, and the names of the board's pad shapes.
#include "boardlib/exports/export_texts.h"
#include "boardlib/exports/gencad_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <iterator>
#include <memory>

#include "boardlib/core/library_version.h"
#include "boardlib/exports/gencad_writer_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/geometry/polydef.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/util/gencad_text.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace gencad {

// The value is narrowed to float before printing, so to_chars gives the shortest digits that read
// back as that float. A float 0.1 widened to double would print as 0.10000000149..., but here it
// gives "0.1". Negative zero also compares equal to 0.0f and gives "0", never "-0".
std::string Plain(double value) {
  const float f = static_cast<float>(value);
  if (f == 0.0f) return "0";
  // Fixed notation of a finite float needs fewer than 50 characters, the longest being the tiny
  // values with their run of zeros after the point, so 64 leaves room.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::fixed);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

std::string Number(float value) { return gfGenCADNumber(value); }

std::string XY(float x, float y) { return Number(x) + " " + Number(y); }

// Pad numbers count from 1, so 0 is rejected along with anything past the count or the list. Each
// index is checked before it is used: first the pad, then the line the pad points to. The pad is
// live only while that line's pen lies below kNoShape.
bool LivePad(const Layer& layer, int32_t pad) {
  const PadList& pads = layer.Pads();
  if (pad < 1 || pad > layer.PadCount() || static_cast<size_t>(pad) >= pads.size()) return false;
  const int32_t at = pads[static_cast<size_t>(pad)].LineIndex;
  const LineArray& lines = layer.Lines();
  if (at < 0 || static_cast<size_t>(at) >= lines.size()) return false;
  return lines[static_cast<size_t>(at)].Pen < shapecode::kNoShape;
}

namespace {

constexpr float kSin45 = 0.7071067811865f;
constexpr float kSin60 = 0.8660254037844f;

// Draws one line between each two neighbouring points and does not close the figure, so callers
// repeat the first point at the end. The test on i + 1 also keeps an empty list from underflowing.
void Lines(const std::vector<std::pair<float, float>>& points, platform::TextWriter& out) {
  for (size_t i = 0; i + 1 < points.size(); ++i)
    gsWriteGenCADLine(points[i].first, points[i].second, points[i + 1].first, points[i + 1].second, out);
}

// Draws two straight sides joined by two half-turn arcs, counter-clockwise around the origin. With
// w 4, h 2 and r 1, the lower side runs from (-1,-1) to (1,-1), the arc turns about (1,0) up to
// (1,1), and the ends reach x = 2 and x = -2. When w is not greater than h the long sides are
// vertical.
void Finger(float w, float h, float r, platform::TextWriter& out) {
  if (w > h) {
    gsWriteGenCADLine(r - w / 2, -h / 2, w / 2 - r, -h / 2, out);
    gsWriteGenCADArc(w / 2 - r, -h / 2, w / 2 - r, 0, w / 2 - r, h / 2, 1, out);
    gsWriteGenCADLine(w / 2 - r, h / 2, r - w / 2, h / 2, out);
    gsWriteGenCADArc(r - w / 2, h / 2, r - w / 2, 0, r - w / 2, -h / 2, 1, out);
  } else {
    gsWriteGenCADLine(w / 2, r - h / 2, w / 2, h / 2 - r, out);
    gsWriteGenCADArc(w / 2, h / 2 - r, 0, h / 2 - r, -w / 2, h / 2 - r, 1, out);
    gsWriteGenCADLine(-w / 2, h / 2 - r, -w / 2, r - h / 2, out);
    gsWriteGenCADArc(-w / 2, r - h / 2, 0, r - h / 2, w / 2, r - h / 2, 1, out);
  }
}

// ShapeCodeName and WritePads both ask this, so a POLYGON_ name is given to just those entries
// that WritePads draws as a contour.
bool HasStart(const std::vector<PolyDefElement>& elements) {
  for (const PolyDefElement& e : elements)
    if (e.VertexType == qviPolyGonElementType::qvPGDStartAt) return true;
  return false;
}

bool HasClockwiseArc(const VertexList& vertices) {
  return std::any_of(vertices.begin(), vertices.end(), [](const PolyGonVertex& v) {
    return v.VertexType == qviPolyGonElementType::qvPGDCIRCARCTO && v.Dir == qviRotateDirection::qvDCLKW;
  });
}

}  // namespace

void Writer::Line(const std::string& text) { out.WriteLine(text); }

// Must run before anything that walks the layers, since NameLayers and WriteLayers see only what
// is collected here. The stored pointers are plain ones and own nothing, so the board's layers
// must outlive the writer. The top and bottom pointers stay null on a board without such a trace
// layer.
void Writer::Prepare() {
  auto all = board.Layers();
  int32_t position = 0;
  for (const auto& layer : *all) {
    layers.push_back(layer.get());
    layerPositions[layer.get()] = ++position;
  }
  if (auto t = all->pfGetTopTraceLayer()) top = t.get();
  if (auto b = all->pfGetBottomTraceLayer()) bottom = b.get();
}

// Names and tables are built before the first section is written, because sections early in the
// file need finished results: WritePads, the third one, reads the shape codes in usedCodes. Moving
// a builder after the loop would leave pads out.
void Writer::Run() {
  Prepare();
  NameLayers();
  BuildPinPadStacks();
  BuildPadPadStacks();
  board.psSetSaveProgress(5);
  BuildShapes();
  board.psSetSaveProgress(10);
  // The sections in file order, each followed by its share of the save progress (15 to 75).
  // (Walked without an index: the bounds check of some compilers misreads an index into an
  // array of member pointers.)
  using Section = void (Writer::*)();
  float percent = 10.0f;
  for (const Section write :
       {&Writer::WriteHeader, &Writer::WriteBoard, &Writer::WritePads, &Writer::WritePadStacks,
        &Writer::WriteShapes, &Writer::WriteDevices, &Writer::WriteComponents, &Writer::WriteLayers,
        &Writer::WriteSignals, &Writer::WriteTracks, &Writer::WriteRoutes, &Writer::WriteMech,
        &Writer::WriteTestPins}) {
    // The percentage is still 10 only for the first section, so a blank line separates the
    // sections but does not open the file.
    if (percent > 10.0f) Line("");
    (this->*write)();
    board.psSetSaveProgress(percent += 5.0f);
  }
  board.psSetSaveProgress(80);
}

// Each numbered kind has its own counter in collection order. Top trace, inner trace, power, inner
// trace and bottom trace become TOP, INNER1, POWER1, INNER2 and BOTTOM.
void Writer::NameLayers() {
  int32_t inner = 0, power = 0, ground = 0, other = 0;
  for (Layer* layer : layers) {
    const qviSides surface = layer->Surface();
    const char* side = surface == qviSides::qvTop      ? "TOP"
                       : surface == qviSides::qvBottom ? "BOTTOM"
                                                       : nullptr;
    // Mask, paste and silkscreen layers of any other surface keep a name of their own.
    const std::string sideWord = side ? side : surface == qviSides::qvInternal ? "INNER" : "";
    std::string name;
    switch (layer->LayerType()) {
      // The inner counter moves only when the layer has no outer side, because the conditional
      // evaluates just the chosen branch. Outer trace layers therefore leave no gaps in the INNER
      // numbers.
      case qviLayerTypes::qvLTTrace: name = side ? side : "INNER" + platform::FormatInt(++inner); break;
      case qviLayerTypes::qvLTPower: name = "POWER" + platform::FormatInt(++power); break;
      case qviLayerTypes::qvLTGround: name = "GROUND" + platform::FormatInt(++ground); break;
      case qviLayerTypes::qvLTSolderMask:
        name = "SOLDERMASK_" + sideWord;
        break;
      case qviLayerTypes::qvLTPasteMask:
        name = "SOLDERPASTE_" + sideWord;
        break;
      case qviLayerTypes::qvLTSilkScreen:
        name = "SILKSCREEN_" + sideWord;
        break;
      default: name = "LAYER" + platform::FormatInt(++other); break;
    }
    layerNames[layer] = name;
  }
}

void Writer::WriteHeader() {
  Line("$HEADER");
  Line("GENCAD 1.4");
  const LibraryVersionInfo& v = LibraryVersion();
  Line("USER \"Quorvex GenCAD Translator Version " + platform::FormatInt(v.Major) + "." +
       platform::FormatInt(v.Minor) + "." + platform::FormatInt(v.Revision) + "\"");
  Line("DRAWING " + board.Name());
  Line("REVISION \"" + gfTodayDateText() + "\"");
  Line("UNITS INCH");
  Line("ORIGIN 0 0");
  Line("INTERTRACK 0");
  Line("$ENDHEADER");
}

void Writer::WriteBoard() {
  Line("$BOARD");
  const auto polygon = board.pfOutlinePolygon();
  const int32_t vertices = polygon ? gfUpperBound(polygon->Vertices()) : 0;
  const auto outlineLayer = board.Layers()->pfGetOutlineLayer();
  bool usePolygon = false, useLayer = false;
  // Two orders of preference. Without an outline layer, or when it is not asked for, the polygon
  // wins if its vertex bound is above 2, and the layer is the fallback. When the layer is asked
  // for, it wins unless it holds fewer than 4 traces.
  if (!outlineLayer || !useOutlineLayer) {
    usePolygon = vertices > 2;
    useLayer = !usePolygon && outlineLayer;
  } else {
    usePolygon = outlineLayer->TracesCount() < 4;
    useLayer = !usePolygon;
  }
  if (usePolygon && polygon) gsWriteGenCADVertices(polygon->Vertices(), 0, 0, out);
  // useLayer is set only on paths where the outline layer exists, so the pointer needs no test
  // here.
  if (useLayer) outlineLayer->psWriteGenCADLines(out);
  Line("$ENDBOARD");
}

// The code alone decides the name, and the first answer is kept in codeNames, so every section
// that asks gets the same text. The ranges are tested from the highest base down: each test is
// only a lower limit, and a lower base tested first would swallow the codes of the tables above
// it.
std::string Writer::ShapeCodeName(int32_t code) {
  const auto found = codeNames.find(code);
  if (found != codeNames.end()) return found->second;
  const ShapeTables& t = board.pfShapeTables();
  std::string name;
  // Turns a code into a table index, or -1 when it lies outside the table, so a code past the end
  // gets a numbered fallback name instead of reading beyond the table.
  auto indexIn = [&](int32_t base, size_t size) -> int32_t {
    const int32_t i = code - base;
    return i >= 0 && static_cast<size_t>(i) < size ? i : -1;
  };
  // The marker is negative and belongs to no table, so it is handled ahead of the ranges.
  if (code == kNoPadShape) {
    name = "PIN_NOPAD";
  } else if (code >= shapecode::kComplexPrimitives) {
    // An entry without elements (or a code past the table) keeps its own name, else its index's.
    const int32_t i = indexIn(shapecode::kComplexPrimitives, t.ComplexPrimitives.size());
    if (i >= 0) {
      const ComplexPrimitiveEntry& e = t.ComplexPrimitives[static_cast<size_t>(i)];
      // The limit of more than one part matches the one in WritePads, so a COMPLEXPRIM_ name
      // stands for an entry that is written from its table.
      name = e.Parts.size() > 1 ? "COMPLEXPRIM_" + platform::FormatInt(i) : e.Name;
    }
    if (name.empty()) name = "CP_" + platform::FormatInt(code - shapecode::kComplexPrimitives);
  } else if (code >= shapecode::kPolyDefs) {
    // Likewise a vertex list without a start vertex.
    const int32_t i = indexIn(shapecode::kPolyDefs, t.PolyDefs.size());
    if (i >= 0) {
      const PolyDefEntry& e = t.PolyDefs[static_cast<size_t>(i)];
      name = HasStart(e.Elements) ? "POLYGON_" + platform::FormatInt(i) : e.Name;
    }
    if (name.empty()) name = "PD_" + platform::FormatInt(code - shapecode::kPolyDefs);
  } else if (code >= shapecode::kColors) {
    name = "CLR_" + platform::FormatInt(code - shapecode::kColors);
  } else if (code >= shapecode::kPrimitives3) {
    const int32_t i = indexIn(shapecode::kPrimitives3, t.Primitives3.size());
    if (i >= 0) name = t.Primitives3[static_cast<size_t>(i)].Name;
    if (name.empty()) name = "PR3_" + platform::FormatInt(code - shapecode::kPrimitives3);
  } else if (code >= shapecode::kPrimitives2) {
    const int32_t i = indexIn(shapecode::kPrimitives2, t.Primitives2.size());
    if (i >= 0) {
      const Primitive2Entry& e = t.Primitives2[static_cast<size_t>(i)];
      switch (e.Kind) {
        case primkind::kRoundedRectangle:
          name = "RRECT_" + Number(e.D1) + "_" + Number(e.D2) + "_" + Number(e.D3);
          break;
        case primkind::kCornerRectangle:
          name =
              "RECTCORNERDEF_" + Number(e.D1) + "_" + Number(e.D2) + "_" + Number(e.D3) + "_" + Number(e.D4);
          break;
        case primkind::kDShape: name = e.Name; break;
        case 0: name = e.Name; break;  // an empty entry keeps its own name
        default: name = "PRIM2_" + platform::FormatInt(i); break;
      }
    }
    if (name.empty()) name = "PR2_" + platform::FormatInt(code - shapecode::kPrimitives2);
  } else if (code >= shapecode::kPrimitives1) {
    const int32_t i = indexIn(shapecode::kPrimitives1, t.Primitives1.size());
    if (i >= 0) {
      const Primitive1Entry& e = t.Primitives1[static_cast<size_t>(i)];
      // These names are made from sizes, not from the index, so two entries of equal kind and size
      // share one name. WritePads relies on this to write such a pad once.
      switch (e.Kind) {
        case primkind::kCircle: name = "CIRCLE_" + Number(e.D1); break;
        case primkind::kCentredRectangle: name = "RECT_" + Number(e.D1) + "_" + Number(e.D2); break;
        case primkind::kDiamond: name = "DIAM_" + Number(e.D1) + "_" + Number(e.D2); break;
        case primkind::kHexagon: name = "HEX_" + Number(e.D1); break;
        case primkind::kOctagon: name = "OCT_" + Number(e.D1); break;
        case primkind::kOval: name = "OVAL_" + Number(e.D1) + "_" + Number(e.D2); break;
        default: name = e.Name; break;
      }
    }
    if (name.empty()) name = "PR1_" + platform::FormatInt(code - shapecode::kPrimitives1);
  } else {
    name = "SHAPE_" + platform::FormatInt(code);
  }
  codeNames.emplace(code, name);
  return name;
}

void Writer::WritePads() {
  Line("$PADS");
  const ShapeTables& t = board.pfShapeTables();
  std::unordered_set<std::string> written;
  auto begin = [&](const std::string& name, const char* kind) {
    Line("PAD " + pfQuoteGenCADName(name) + " " + kind + " 0");
  };
  // A shape without an outline of its own: its bounding rectangle (a circle for round shapes).
  auto box = [&](int32_t code, const std::string& name) {
    BoardShapeParams p;
    try {
      // The lookup may throw after filling some fields, so the catch puts a fresh set in place and
      // the pad is still written with the minimum size below.
      board.pfGetBoardShapeParams(code, p);
    } catch (const platform::Error&) {
      p = BoardShapeParams{};
    }
    float w = std::fabs(p.Width), h = std::fabs(p.Height);
    // Written as a negated comparison so that NaN is caught as well as zero. A shape with no size
    // becomes 0.001 by 0.001, or a circle of radius 0.0005 if round; one with width 0.02 and no
    // height becomes 0.02 square.
    if (!(w > 0)) w = 0.001f;
    if (!(h > 0)) h = w;
    if (p.Shape == qviShapesTypes::qvSTCircle || code == kNoPadShape) {
      begin(name, "ROUND");
      Line("CIRCLE 0 0 " + Number(w / 2));
    } else {
      begin(name, "RECTANGULAR");
      // A rectangle is given by its lower left corner followed by width and height, so half the
      // size is subtracted to centre it on the origin.
      Line("RECTANGLE " + Number(-w / 2) + " " + Number(-h / 2) + " " + Number(w) + " " + Number(h));
    }
  };
  // Gives the name the first time it comes up and null after that, so no pad is defined twice. The
  // pointer leads into codeNames and stays valid while later calls add names, because an
  // unordered_map does not move its elements when it grows.
  auto defined = [&](int32_t code) -> const std::string* {
    const std::string name = ShapeCodeName(code);
    if (!written.insert(name).second) return nullptr;
    return &codeNames[code];
  };
  for (size_t i = 0; i < t.Primitives1.size(); ++i) {
    const Primitive1Entry& e = t.Primitives1[i];
    // Skipped before its name is claimed. If a stack uses this code, the last loop can still
    // define it as a plain box.
    if (e.Kind == 0) continue;
    const int32_t code = shapecode::kPrimitives1 + static_cast<int32_t>(i);
    const std::string* name = defined(code);
    if (!name) continue;
    switch (e.Kind) {
      case primkind::kCircle:
        begin(*name, "ROUND");
        Line("CIRCLE 0 0 " + Number(e.D1 / 2));
        break;
      case primkind::kCentredRectangle:
        begin(*name, "RECTANGULAR");
        Line("RECTANGLE " + Number(-e.D1 / 2) + " " + Number(-e.D2 / 2) + " " + Number(e.D1) + " " +
             Number(e.D2));
        break;
      case primkind::kRoundedRectangle:
      case primkind::kOval:
        begin(*name, "FINGER");
        // The radius is half the shorter side, which makes both ends full half circles.
        Finger(e.D1, e.D2, std::min(e.D1, e.D2) / 2, out);
        break;
      case primkind::kDiamond:
        begin(*name, "POLYGON");
        Lines({{-e.D1 / 2, 0}, {0, e.D2 / 2}, {e.D1 / 2, 0}, {0, -e.D2 / 2}, {-e.D1 / 2, 0}}, out);
        break;
      case primkind::kHexagon: {
        // D1 is the distance between opposite corners. For D1 = 2 the corners are (-1,0),
        // (-0.5,0.866), (0.5,0.866), (1,0) and their mirror images below the axis.
        const float r = e.D1 / 2, h = r * kSin60;
        begin(*name, "HEXAGON");
        Lines({{-r, 0}, {-r / 2, h}, {r / 2, h}, {r, 0}, {r / 2, -h}, {-r / 2, -h}, {-r, 0}}, out);
        break;
      }
      case primkind::kOctagon: {
        // D1 is again measured corner to corner. For D1 = 2 the diagonal corners lie at 0.7071 on
        // both axes, at the same distance 1 from the centre as those on the axes.
        const float r = e.D1 / 2, g = r * kSin45;
        begin(*name, "OCTAGON");
        Lines({{-r, 0}, {-g, g}, {0, r}, {g, g}, {r, 0}, {g, -g}, {0, -r}, {-g, -g}, {-r, 0}}, out);
        break;
      }
      default: box(code, *name); break;
    }
  }
  for (size_t i = 0; i < t.Primitives2.size(); ++i) {
    const Primitive2Entry& e = t.Primitives2[i];
    if (e.Kind == 0) continue;
    const int32_t code = shapecode::kPrimitives2 + static_cast<int32_t>(i);
    const std::string* name = defined(code);
    if (!name) continue;
    if (e.Kind == primkind::kCornerRectangle) {
      begin(*name, "RECTANGULAR");
      // D1 and D2 are one corner and D3 and D4 the opposite one, so the size is their difference.
      // Corners (-1,-0.5) and (1,0.5) give a start of -1, -0.5 with width 2 and height 1.
      Line("RECTANGLE " + Number(e.D1) + " " + Number(e.D2) + " " + Number(e.D3 - e.D1) + " " +
           Number(e.D4 - e.D2));
    } else if (e.Kind == primkind::kRoundedRectangle) {
      begin(*name, "FINGER");
      Finger(e.D1, e.D2, e.D3, out);
    } else {
      box(code, *name);
    }
  }
  for (size_t i = 0; i < t.PolyDefs.size(); ++i) {
    const PolyDefEntry& e = t.PolyDefs[i];
    if (!HasStart(e.Elements)) continue;
    const int32_t code = shapecode::kPolyDefs + static_cast<int32_t>(i);
    const std::string* name = defined(code);
    if (!name) continue;
    begin(*name, "POLYGON");
    // A contour with a clockwise arc is written run the other way, every arc counter-clockwise.
    VertexList vertices = gfPolyDefVertexList(e);
    if (HasClockwiseArc(vertices)) gsReverseVertices(vertices);
    gsWriteGenCADVertices(vertices, 0, 0, out);
  }
  for (size_t i = 0; i < t.ComplexPrimitives.size(); ++i) {
    const ComplexPrimitiveEntry& e = t.ComplexPrimitives[i];
    if (e.Parts.size() <= 1) continue;
    const int32_t code = shapecode::kComplexPrimitives + static_cast<int32_t>(i);
    const std::string* name = defined(code);
    if (!name) continue;
    // The entry is drawn as one rectangle with the extents of the whole, not part by part. Without
    // a positive width and height it goes through box, which supplies a minimum size.
    const float w = e.MaxX - e.MinX, h = e.MaxY - e.MinY;
    if (w > 0 && h > 0) {
      begin(*name, "RECTANGULAR");
      Line("RECTANGLE " + Number(-w / 2) + " " + Number(-h / 2) + " " + Number(w) + " " + Number(h));
    } else {
      box(code, *name);
    }
  }
  // Shapes the stacks use that no table entry above defined (line descriptions, empty entries).
  std::vector<int32_t> rest(usedCodes.begin(), usedCodes.end());
  // The set has no fixed order, so the codes are sorted to make the same board give the same file.
  std::sort(rest.begin(), rest.end());
  for (const int32_t code : rest)
    if (const std::string* name = defined(code)) box(code, *name);
  Line("$ENDPADS");
}

void Writer::WriteLayers() {
  Line("$LAYERS");
  for (Layer* layer : layers) {
    const std::string& name = layerNames[layer];
    // Pairs the writer's own name for the layer with the name the board uses.
    if (!name.empty()) Line("DEFINE " + name + " " + layer->Name());
  }
  Line("$ENDLAYERS");
}

}  // namespace gencad

std::string pfQuoteGenCADName(const std::string& name) {
  if (name.find(' ') == std::string::npos) return name;
  return "\"" + name + "\"";
}

std::string pfFormatEngineering(float value) {
  if (value == 0.0f) return "0";
  // The scale is chosen by magnitude and the sign is put back at the end, so -4700 gives "-4.7K".
  // From 0.001 up to 1000 there is no suffix, so 0.005 becomes ".005". Values from 1e9 up have
  // none either, and 2e9 is written out as "2000000000".
  const double a = std::fabs(static_cast<double>(value));
  double scaled = a;
  const char* suffix = "";
  if (a >= 1e9) {
  } else if (a >= 1e6) {
    scaled = a / 1e6, suffix = "M";
  } else if (a >= 1e3) {
    scaled = a / 1e3, suffix = "K";
  } else if (a >= 1e-3) {
  } else if (a >= 1e-6) {
    scaled = a * 1e6, suffix = "u";
  } else if (a >= 1e-9) {
    scaled = a * 1e9, suffix = "n";
  } else if (a >= 1e-12) {
    scaled = a * 1e12, suffix = "p";
  } else {
    scaled = a * 1e15, suffix = "f";
  }
  // "###.###": at most three decimals, no zero before the point, no trailing zeros or point.
  const double rounded = std::round(scaled * 1000.0) / 1000.0;
  std::string text;
  // Only values from 1e9 up get here, since every suffixed or plain range leaves a scaled number
  // of about 1000 or less.
  if (rounded >= 1e7) {
    text = gencad::Plain(rounded);
  } else {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
    // Exactly three decimals are printed, so there is always a point for the zero stripping to
    // stop at: "100.000" becomes "100." and then "100". Without the point, the zeros of 100 itself
    // would be lost.
    text.assign(buffer, r.ptr);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // Drops the zero before the point, so "0.5" becomes ".5"; a bare "0" has no point and stays.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.empty()) text = "0";
  }
  return (value < 0 ? "-" : "") + text + suffix;
}

void gsWriteGenCADText(CircuitBoard& board, platform::TextWriter& out, bool useOutlineLayer) {
  // A new Writer serves each call, so numbering, names and stacks start empty and nothing carries
  // over from an earlier export.
  gencad::Writer(board, out, useOutlineLayer).Run();
}

bool gsWriteGenCAD(CircuitBoard& board, const std::string& filePath, bool useOutlineLayer) {
  std::unique_ptr<platform::FileTextWriter> file;
  if (!gfOpenOutputFile(filePath, file)) return false;
  try {
    gsWriteGenCADText(board, *file, useOutlineLayer);
    // Committed only after the whole text is written; an error on the way skips this step. Only
    // platform::Error becomes a false result, and any other exception passes to the caller.
    file->Commit();
  } catch (const platform::Error&) {
    return false;
  }
  return true;
}

}  // namespace qsb
