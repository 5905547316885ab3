#include "boardlib/gencam/gencam_polygon_tables.h"

#include <algorithm>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/polydef.h"
#include "boardlib/shapes/polygon_geometry.h"

namespace qsb {

namespace {

using VT = qviPolyGonElementType;

// The slots first..last that exist in the list.
template <typename List>
bool Clamp(const List& list, int32_t& first, int32_t& last) {
  first = std::max(first, 0);
  last = std::min(last, static_cast<int32_t>(list.size()) - 1);
  return first <= last;
}

template <typename List>
void SwapXY(List& list, int32_t first, int32_t last, bool flipArcs) {
  if (!Clamp(list, first, last)) return;
  for (int32_t i = first; i <= last; ++i) {
    auto& v = list[static_cast<size_t>(i)];
    std::swap(v.EndX, v.EndY);
    std::swap(v.CenterX, v.CenterY);
    std::swap(v.Focus2X, v.Focus2Y);
    if (flipArcs && v.VertexType == VT::qvPGDCIRCARCTO)
      v.Dir =
          v.Dir == qviRotateDirection::qvDCLKW ? qviRotateDirection::qvDCCLKW : qviRotateDirection::qvDCLKW;
  }
}

template <typename List, typename Negate>
void MirrorVertices(List& list, int32_t first, int32_t last, Negate negate) {
  if (!Clamp(list, first, last)) return;
  for (int32_t i = first; i <= last; ++i) {
    auto& v = list[static_cast<size_t>(i)];
    negate(v.EndX, v.EndY);
    negate(v.CenterX, v.CenterY);
    negate(v.Focus2X, v.Focus2Y);
    if (v.VertexType == VT::qvPGDCIRCARCTO) {
      if (v.Dir == qviRotateDirection::qvDCLKW)
        v.Dir = qviRotateDirection::qvDCCLKW;
      else if (v.Dir == qviRotateDirection::qvDCCLKW)
        v.Dir = qviRotateDirection::qvDCLKW;
    }
  }
}

template <typename List>
void Offset(List& list, int32_t first, int32_t last, float dx, float dy) {
  if (!Clamp(list, first, last)) return;
  for (int32_t i = first; i <= last; ++i) {
    auto& v = list[static_cast<size_t>(i)];
    v.EndX += dx;
    v.EndY += dy;
    if (v.VertexType == VT::qvPGDCIRCARCTO || v.VertexType == VT::qvPGDELLIPARCTO) {
      v.CenterX += dx;
      v.CenterY += dy;
      v.Focus2X += dx;
      v.Focus2Y += dy;
    }
  }
}

GCPolyDef* CurrentDef() {
  auto& defs = State().gencam.polyDefs;
  return defs.size() > 1 ? &defs.back() : nullptr;
}

int32_t ElementPoint(int32_t element) {
  const auto& elements = State().gencam.polyDefElements;
  return element > 0 && static_cast<size_t>(element) < elements.size()
             ? elements[static_cast<size_t>(element)].Point
             : 0;
}

int32_t StorePoint(float x, float y) { return (x != 0.0f || y != 0.0f) ? gfStoreGCPoint(x, y) : 0; }

}  // namespace

void gsNewPolyDef(int32_t kind, std::string_view name) {
  gsEnsurePolyDefRoom();
  GCPolyDef def;
  def.Kind = kind;
  def.Name = std::string(name);
  State().gencam.polyDefs.push_back(std::move(def));
}

void gsEnsurePolyDefRoom() {
  auto& defs = State().gencam.polyDefs;
  if (defs.empty()) defs.emplace_back();
  // Growth is left to the vector: it doubles, where fixed steps would copy the table again and
  // again.
}

int32_t gfCurrentPolyDef() {
  const auto& defs = State().gencam.polyDefs;
  return defs.empty() ? 0 : static_cast<int32_t>(defs.size()) - 1;
}

int32_t gsNextPolyDefElement() {
  auto& elements = State().gencam.polyDefElements;
  if (elements.empty()) elements.emplace_back();
  elements.emplace_back();
  return static_cast<int32_t>(elements.size()) - 1;
}

int32_t gfCurrentGCElement() {
  const auto& elements = State().gencam.polyDefElements;
  return elements.empty() ? 0 : static_cast<int32_t>(elements.size()) - 1;
}

void gsAddPolyDefElement(int32_t kind, float x, float y, float x2, float y2, float centreX, float centreY,
                         int32_t direction, float width) {
  if (!CurrentDef()) return;
  int32_t e = 0;
  if (kind == static_cast<int32_t>(VT::qvPGDENDLINE)) {
    const int32_t firstPoint = ElementPoint(CurrentDef()->FirstElement);
    if (ElementPoint(CurrentDef()->LastElement) == firstPoint) return;
    e = gsNextPolyDefElement();
    auto& el = State().gencam.polyDefElements[static_cast<size_t>(e)];
    el.Kind = static_cast<int32_t>(VT::qvPGDLINETO);
    el.Point = firstPoint;
    el.Width = width;
  } else {
    // The points go to the table first: storing may not move the element being filled.
    const int32_t p1 = StorePoint(x, y), p2 = StorePoint(x2, y2), p3 = StorePoint(centreX, centreY);
    e = gsNextPolyDefElement();
    auto& el = State().gencam.polyDefElements[static_cast<size_t>(e)];
    el.Kind = kind;
    el.Point = p1;
    el.Point2 = p2;
    el.Point3 = p3;
    el.Direction = direction;
    el.Width = width;
  }
  GCPolyDef& def = *CurrentDef();
  if (def.FirstElement == 0) def.FirstElement = e;
  def.LastElement = e;
}

void gsGetPolyDefExtents(int32_t index, float& minX, float& minY, float& maxX, float& maxY) {
  const auto& ws = State().gencam;
  if (index < 1 || static_cast<size_t>(index) >= ws.polyDefs.size()) return;
  const GCPolyDef& def = ws.polyDefs[static_cast<size_t>(index)];
  if (def.FirstElement < 1) return;
  const int32_t last =
      std::min<int32_t>(def.LastElement, static_cast<int32_t>(ws.polyDefElements.size()) - 1);
  float x0 = 1000000.0f, y0 = 1000000.0f, x1 = -1000000.0f, y1 = -1000000.0f;
  GCPoint previous;
  for (int32_t e = def.FirstElement; e <= last; ++e) {
    const GCPolyDefElement& el = ws.polyDefElements[static_cast<size_t>(e)];
    switch (el.Kind) {
      case 1:
      case 2:
      case 3:
      case 5:
      case 6: previous = ws.Point(el.Point); break;
      default: break;  // the previous point again
    }
    x0 = std::min(x0, previous.X);
    y0 = std::min(y0, previous.Y);
    x1 = std::max(x1, previous.X);
    y1 = std::max(y1, previous.Y);
  }
  if (x1 == -1000000.0f || y1 == -1000000.0f) return;
  minX = x0;
  minY = y0;
  maxX = x1;
  maxY = y1;
}

int32_t gfCopyPolyDef(std::vector<PolyDefEntry>& target, int32_t index, float rotation, int32_t mirror) {
  const auto& ws = State().gencam;
  if (index < 1 || static_cast<size_t>(index) >= ws.polyDefs.size()) return 0;
  const GCPolyDef& def = ws.polyDefs[static_cast<size_t>(index)];
  const int32_t first = def.FirstElement, last = def.LastElement;
  if (first < 0 || last < first || static_cast<size_t>(last) >= ws.polyDefElements.size()) return 0;

  PolyDefEntry entry;
  entry.Name = def.Name;
  entry.IsPolyLine = def.Kind;
  entry.Elements.reserve(static_cast<size_t>(last - first) + 2);
  float minX = 10000000.0f, minY = 10000000.0f, maxX = -10000000.0f, maxY = -10000000.0f;
  bool closed = false;
  GCPoint start, lastPoint;
  if (first > 0) {
    for (int32_t e = first; e <= last; ++e) {
      const GCPolyDefElement& el = ws.polyDefElements[static_cast<size_t>(e)];
      PolyDefElement v;
      v.VertexType = static_cast<VT>(el.Kind);
      const GCPoint p = ws.Point(el.Point), p2 = ws.Point(el.Point2), p3 = ws.Point(el.Point3);
      v.EndX = p.X;
      v.EndY = p.Y;
      v.CenterX = p2.X;
      v.CenterY = p2.Y;
      v.Focus2X = p3.X;
      v.Focus2Y = p3.Y;
      v.Dir = static_cast<qviRotateDirection>(el.Direction);
      if (el.Kind == 1)
        start = p;
      else if (el.Kind >= 5 && el.Kind <= 7)
        closed = true;
      else
        lastPoint = p;
      minX = std::min(minX, p.X);
      minY = std::min(minY, p.Y);
      maxX = std::max(maxX, p.X);
      maxY = std::max(maxY, p.Y);
      entry.Elements.push_back(v);
    }
  }
  if (def.Kind == 0 && !closed && (lastPoint.X != start.X || lastPoint.Y != start.Y)) {
    PolyDefElement close;
    close.VertexType = VT::qvPGDENDLINE;
    entry.Elements.push_back(close);
  }

  float width = 0, height = 0, angle = 0;
  const VertexList vertices = gfPolyDefVertexList(entry);
  if (!(gfIsRotatedRectangle(vertices, width, height, angle) && width != 0 && height != 0)) {
    width = entry.Elements.empty() ? 0 : maxX - minX;
    height = entry.Elements.empty() ? 0 : maxY - minY;
  }
  entry.Width = width;
  entry.Height = height;
  if (!entry.Elements.empty()) {
    entry.OffsetX = minX + width / 2;
    entry.OffsetY = minY + height / 2;
  }
  if (rotation != 0.0f || mirror != 0)
    gsRotatePolyDef(entry, rotation, mirror, 0, static_cast<int32_t>(entry.Elements.size()) - 1);

  if (target.empty()) target.emplace_back();
  target.push_back(std::move(entry));
  return static_cast<int32_t>(target.size()) - 1;
}

void gsSwapVerticesXY(std::vector<PolyDefElement>& list, int32_t first, int32_t last, bool flipArcs) {
  SwapXY(list, first, last, flipArcs);
}

void gsSwapVerticesXY(VertexList& list, int32_t first, int32_t last, bool flipArcs) {
  SwapXY(list, first, last, flipArcs);
}

void gsSwapPolyDefXY(PolyDefEntry& entry) {
  std::swap(entry.Width, entry.Height);
  gsSwapVerticesXY(entry.Elements, 0, static_cast<int32_t>(entry.Elements.size()) - 1, true);
}

void gsMirrorVerticesLeftToRight(std::vector<PolyDefElement>& list, int32_t first, int32_t last) {
  MirrorVertices(list, first, last, [](float& x, float&) { x = -x; });
}

void gsMirrorVerticesTopToBottom(std::vector<PolyDefElement>& list, int32_t first, int32_t last) {
  MirrorVertices(list, first, last, [](float&, float& y) { y = -y; });
}

void gsOffsetVertices(std::vector<PolyDefElement>& list, int32_t first, int32_t last, float dx, float dy) {
  Offset(list, first, last, dx, dy);
}

void gsOffsetVertices(VertexList& list, int32_t first, int32_t last, float dx, float dy) {
  Offset(list, first, last, dx, dy);
}

void gsRotatePolyDef(PolyDefEntry& entry, float rotation, int32_t mirror, int32_t first, int32_t last) {
  auto& list = entry.Elements;
  if (mirror == 2)
    gsMirrorVerticesTopToBottom(list, first, last);
  else if (mirror == 1)
    gsMirrorVerticesLeftToRight(list, first, last);
  const bool radians = State().gencam.angleRadians;
  const bool quarter = radians ? rotation == kHalfPiS : rotation == 90.0f;
  const bool half = radians ? rotation == kPiS : rotation == 180.0f;
  const bool threeQuarter = radians ? rotation == kThreeHalfPiS : rotation == 270.0f;
  if (quarter) {
    gsSwapVerticesXY(list, first, last, true);
    gsMirrorVerticesLeftToRight(list, first, last);
    std::swap(entry.Width, entry.Height);
  } else if (half) {
    gsMirrorVerticesLeftToRight(list, first, last);
    gsMirrorVerticesTopToBottom(list, first, last);
  } else if (threeQuarter) {
    gsSwapVerticesXY(list, first, last, true);
    gsMirrorVerticesTopToBottom(list, first, last);
    std::swap(entry.Width, entry.Height);
  } else if (rotation != 0.0f) {
    const double angle = radians ? rotation : rotation * kDegToRadD;
    if (!Clamp(list, first, last)) return;
    for (int32_t i = first; i <= last; ++i) {
      auto& v = list[static_cast<size_t>(i)];
      gsRotatePointAbout(v.EndX, v.EndY, angle, v.EndX, v.EndY, 0, 0);
      gsRotatePointAbout(v.CenterX, v.CenterY, angle, v.CenterX, v.CenterY, 0, 0);
      gsRotatePointAbout(v.Focus2X, v.Focus2Y, angle, v.Focus2X, v.Focus2Y, 0, 0);
    }
  }
}

}  // namespace qsb
