// The etch and board graphics builder: net segments into paths of their net, one polyline per
// line width, joined where a segment starts at the last end; the board outline into the board's
// outline polygon; silkscreen into polylines of the legend layer of its side.
#include <memory>
#include <string>

#include "boardlib/enums/layers.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/shapes/polygon_builders.h"
#include "boardlib/shapes/shape_builder.h"
#include "cadreader/allegro/allegro_frame.h"
#include "cadreader/allegro/allegro_graphics.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/model_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::allegro {

using platform::EqualsNoCase;

namespace {

constexpr const char* kThinWidth = ".001";
constexpr const char* kNoNet = "$NONE$";

std::string LineDesc(std::string_view width) { return gfDRAddPrimitive("LINEDESC", std::string(width), ""); }

bool IsLine(const GraphicLine& l) { return EqualsNoCase(l.kind, "LINE"); }
bool IsArc(const GraphicLine& l) { return EqualsNoCase(l.kind, "ARC"); }

void ClearLast(GraphicsState& s) {
  s.lastX.clear();
  s.lastY.clear();
}

void NewPolyLine(GraphicsState& s, std::string_view width) {
  s.polyline = s.builder ? s.builder->PolyLine(LineDesc(width), "") : nullptr;
  s.polylineEnd = {};
  ClearLast(s);
}

// A new path of the current net on the line's layer.
void OpenPath(GraphicsState& s, const GraphicLine& l) {
  s.layerName = std::string(l.subclass);
  s.builder = s.net ? s.net->Path(s.layerName, "", "") : nullptr;
  s.polyline.reset();
}

void SelectNet(GraphicsState& s, std::string_view name) {
  s.netName = std::string(name);
  s.net = s.names.Net(s.netName);
  s.builder.reset();
  s.polyline.reset();
  ClearLast(s);
  s.layerName.clear();
}

void SelectNoNet(GraphicsState& s) {
  SelectNet(s, kNoNet);
  if (s.net) ImportContext().glvCADNoConnectNetID = s.net->ID();
}

// Adds the segment to the polygon whose last step ended at `pen`. The last point spares the
// segment its start step only where the pen stands there: a line that drew nothing (a pin of a
// symbol) moves the last point away from the pen, and a rectangle moves the pen away from the
// last point; either way the segment would be joined to an end it never met.
void DrawInto(GraphicsState& s, qsb::GCPolyGon& polygon, PenEnd& pen, const GraphicLine& l) {
  // The segment's fields first: a short line draws nothing and leaves the polygon as it was.
  const std::string x1(l.Gd(1)), y1(l.Gd(2)), x2(l.Gd(3)), y2(l.Gd(4));
  const bool line = IsLine(l);
  const std::string cx(line ? std::string_view() : l.Gd(5)), cy(line ? std::string_view() : l.Gd(6));
  const std::string direction = line ? std::string() : gfDRGetArcDir(l.Gd(9));
  const bool atPen = s.lastX == pen.x && s.lastY == pen.y;
  const std::string none;
  const std::string& fromX = atPen ? s.lastX : none;
  const std::string& fromY = atPen ? s.lastY : none;
  if (line)
    gsDRAddPDLineTo(polygon, fromX, fromY, x1, y1, x2, y2);
  else
    gsDRAddPDCircArcTo(polygon, fromX, fromY, x1, y1, cx, cy, x2, y2, direction);
  pen = {x2, y2};
}

// A rectangle closes at its first corner.
void RectangleInto(qsb::GCPolyGon& polygon, PenEnd& pen, const GraphicLine& l) {
  const std::string x1(l.Gd(1)), y1(l.Gd(2)), x2(l.Gd(3)), y2(l.Gd(4));
  gsDRAddPDRectangle(polygon, x1, y1, x2, y2);
  pen = {x1, y1};
}

void Draw(GraphicsState& s, const GraphicLine& l) {
  if (s.polyline) DrawInto(s, *s.polyline, s.polylineEnd, l);
}

// The thin polyline is told by its own flag, not by the marker "1": a segment of width "1" would
// otherwise be drawn at ".001", and thin segments at width 1.
void NewThinPolyLine(GraphicsState& s) {
  s.widthMarker = "1";
  s.thin = true;
  NewPolyLine(s, kThinWidth);
}

void NewWidePolyLine(GraphicsState& s, std::string_view width) {
  s.widthMarker = std::string(width);
  s.thin = false;
  NewPolyLine(s, width);
}

void MoveLast(GraphicsState& s, const GraphicLine& l) {
  s.lastX = std::string(l.Gd(3));
  s.lastY = std::string(l.Gd(4));
}

// ---- Symbol file ----

std::string_view SymbolWidth(const GraphicLine& l) { return IsLine(l) ? l.Gd(5) : l.Gd(8); }

void SymbolLayerSwitch(GraphicsState& s, const GraphicLine& l) {
  if (EqualsNoCase(l.subclass, s.layerName)) return;
  const std::string_view width = SymbolWidth(l);
  OpenPath(s, l);
  NewWidePolyLine(s, width);
}

void SymbolWidthSwitch(GraphicsState& s, const GraphicLine& l) {
  if (EqualsNoCase(l.Role(), "CONNECT")) {
    const std::string_view width = SymbolWidth(l);
    if (!s.thin && width == s.widthMarker) return;
    NewWidePolyLine(s, width);
  } else if (EqualsNoCase(l.Role(), "SHAPE") || EqualsNoCase(l.Role(), "VOID")) {
    if (!s.thin) NewThinPolyLine(s);
  }
}

}  // namespace

void psSymbolPartEtch(GraphicsState& s, const GraphicLine& l) {
  if (l.netName.empty() || l.subclass.empty() || !(IsLine(l) || IsArc(l))) return;
  if (!EqualsNoCase(l.netName, s.netName)) SelectNet(s, l.netName);
  SymbolLayerSwitch(s, l);
  if (EqualsNoCase(l.klass, "ETCH")) {
    SymbolWidthSwitch(s, l);
    Draw(s, l);
  }
  MoveLast(s, l);
}

void psSymbolNetEtch(GraphicsState& s, const GraphicLine& l) {
  if (l.netName.empty()) {
    if (!EqualsNoCase(s.netName, kNoNet)) SelectNoNet(s);
  } else if (!EqualsNoCase(l.netName, s.netName)) {
    SelectNet(s, l.netName);
  }
  if (l.subclass.empty() || !(IsLine(l) || IsArc(l))) return;
  SymbolLayerSwitch(s, l);
  SymbolWidthSwitch(s, l);
  Draw(s, l);
  MoveLast(s, l);
}

// ---- Single file ----

void psSectionNetEtch(GraphicsState& s, const GraphicLine& l) {
  if (l.netName.empty()) {
    if (!EqualsNoCase(s.netName, kNoNet)) SelectNoNet(s);
  } else if (!EqualsNoCase(l.netName, s.netName)) {
    SelectNet(s, l.netName);
  }
  if (l.subclass.empty()) return;
  s.figure = s.segment = 0;
  if (!l.recordTag.empty()) {
    const size_t blank = l.recordTag.find(' ');
    if (blank != std::string_view::npos) {
      const std::string_view first = l.recordTag.substr(0, blank);
      std::string_view second = l.recordTag.substr(blank + 1);
      second = second.substr(0, second.find(' '));
      if (gfDRIsLong(first)) s.figure = platform::TextToInt32(first);
      if (gfDRIsLong(second)) s.segment = platform::TextToInt32(second);
    }
  }
  const bool newLayer = !EqualsNoCase(l.subclass, s.layerName);
  if (IsLine(l)) {
    const std::string_view width = l.Gd(5);
    const bool wide = Number(width) > 0;
    if (newLayer) OpenPath(s, l);
    if (wide) {
      if (newLayer || s.thin || width != s.widthMarker) NewWidePolyLine(s, width);
    } else if (newLayer || !s.thin) {
      NewThinPolyLine(s);
    }
  } else if (IsArc(l)) {
    // Arcs are drawn thin; after an arc that opens a layer the marker says so.
    if (newLayer) {
      OpenPath(s, l);
      NewThinPolyLine(s);
    } else {
      const bool continues = s.figure == s.previousFigure && s.segment == s.previousSegment + 1;
      if (!continues && !s.thin) NewThinPolyLine(s);
    }
  } else {
    s.previousFigure = s.previousSegment = 0;
    return;
  }
  Draw(s, l);
  MoveLast(s, l);
  s.previousFigure = s.figure;
  s.previousSegment = s.segment;
}

// ---- Board outline and silkscreen ----

namespace {

// The legend layer of a silkscreen subclass: the board's layer of that name, else the one the
// stack gives for it (the side's legend layer under another name takes the name as an alias).
std::shared_ptr<qsb::Layer> SilkscreenLayer(qsb::CircuitBoard& board, const std::string& name) {
  auto layers = board.Layers();
  if (auto layer = gfDRLayerExists(*layers, name)) return layer;
  return layers->LayerSingle(name, pfShapesLayerSide(name), pfShapesLayerType(name));
}

}  // namespace

void psBoardGraphics(GraphicsState& s, const GraphicLine& l) {
  auto board = CurrentBoard();
  if (!board) return;
  const bool line = IsLine(l), arc = IsArc(l), rectangle = EqualsNoCase(l.kind, "RECTANGLE");
  if (EqualsNoCase(l.subclass, "OUTLINE")) {
    if (!s.boardOutline) {
      const std::string desc = LineDesc(kThinWidth);
      auto shape = board->Outline("", "", "");
      s.boardOutline = shape ? shape->PolyGon(desc, "", "") : nullptr;
      s.outlineEnd = {};
      ClearLast(s);
      s.layerName = "OUTLINE";
    }
    if (!s.boardOutline) return;
    if (line || arc) {
      if (!EqualsNoCase(l.subclass, s.layerName)) ClearLast(s);
      DrawInto(s, *s.boardOutline, s.outlineEnd, l);
      MoveLast(s, l);
    } else if (rectangle) {
      RectangleInto(*s.boardOutline, s.outlineEnd, l);
    }
    return;
  }
  if (!EqualsNoCase(l.subclass, "SILKSCREEN_TOP") && !EqualsNoCase(l.subclass, "SILKSCREEN_BOTTOM")) return;
  if (!line && !arc && !rectangle) return;
  if (!EqualsNoCase(l.subclass, s.layerName)) {
    const std::string_view width = arc ? std::string_view(kThinWidth) : l.Gd(5);
    s.layerName = std::string(l.subclass);
    auto layer = SilkscreenLayer(*board, s.layerName);
    auto shapes = layer ? layer->ShapeBuilder() : nullptr;
    s.builder = shapes ? shapes->PolyLineBuilder() : nullptr;
    NewPolyLine(s, width);
  }
  if (!s.polyline) return;
  if (rectangle) {
    RectangleInto(*s.polyline, s.polylineEnd, l);
    return;
  }
  Draw(s, l);
  MoveLast(s, l);
}

}  // namespace qdr::allegro
