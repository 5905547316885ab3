#include "boardlib/shapes/gcpolygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/shapes/polygon_offsets.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

using VT = qviPolyGonElementType;

bool IsAxis(qviAxes axis) { return axis == qviAxes::qvXAxis || axis == qviAxes::qvYAxis; }

void CheckIndex(int32_t index) {
  if (index < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "GCPolyGon");
}

// The owner whose offset places the polygon: its container, else its plate, else its board;
// none when all are gone. A point takes it once for both of its axes.
std::shared_ptr<PolyGonOwner> PlacingOwner(const std::weak_ptr<PolyGonOwner>& container,
                                           const std::weak_ptr<PolyGonOwner>& plate,
                                           const std::weak_ptr<PolyGonOwner>& board) {
  if (auto c = container.lock()) return c;
  if (auto p = plate.lock()) return p;
  return board.lock();
}

}  // namespace

GCPolyGon::GCPolyGon() : vertices_(gfEmptyVertexList()), cutLineVertices_(gfEmptyVertexList()) {}

void GCPolyGon::GeometryChanged() {
  if (!arcSidesCached_) return;
  gsResetArcSides(vertices_);
  arcSidesCached_ = false;
}

const PolyGonVertex* GCPolyGon::Slot(int32_t index) const {
  CheckIndex(index);
  if (index > gfUpperBound(vertices_)) return nullptr;
  return &vertices_[static_cast<size_t>(index)];
}

PolyGonVertex* GCPolyGon::Slot(int32_t index) {
  CheckIndex(index);
  if (index > gfUpperBound(vertices_)) return nullptr;
  return &vertices_[static_cast<size_t>(index)];
}

float GCPolyGon::pfGetOwnerOffset(qviAxes axis) const {
  if (!IsAxis(axis)) return 0;
  const auto owner = PlacingOwner(container_, ownerPlate_, ownerBoard_);
  return owner ? owner->PolyGonOwnerOffset(axis) : 0;
}

void GCPolyGon::psSetVertices(VertexList list) {
  if (list.empty()) list = gfEmptyVertexList();
  vertices_ = std::move(list);
  arcSidesCached_ = true;  // records from elsewhere may carry cached sides
  lengthCache_ = 0;        // another polygon: the perimeter measured before is not its own
  GeometryChanged();
}

// ---------------------------------------------------------------------------------------------
// Closing and counting

bool GCPolyGon::pfIsClosed() const {
  const int32_t ub = gfUpperBound(vertices_);
  auto samePoint = [&](const PolyGonVertex& a, const PolyGonVertex& b) {
    return std::fabs(a.EndX - b.EndX) < 0.000001f && std::fabs(a.EndY - b.EndY) < 0.000001f;
  };
  bool endsWhereItStarts = false;
  if (ub >= 4) {
    const auto& last = vertices_[static_cast<size_t>(ub)];
    endsWhereItStarts = gfIsEndRecord(last) || samePoint(last, vertices_[1]);
  } else if (ub == 2) {
    endsWhereItStarts =
        vertices_[2].VertexType == VT::qvPGDCIRCARCTO && samePoint(vertices_[2], vertices_[1]);
  }
  if (!endsWhereItStarts) return false;
  // Only then the walk: a polygon of more than one contour is never closed. Open polylines,
  // which grow a vertex at a time, so never pay for it.
  int starts = 0;
  for (const auto& v : vertices_)
    if (v.VertexType == VT::qvPGDStartAt && ++starts > 1) return false;
  return true;
}

int32_t GCPolyGon::VertexCount() const {
  const int32_t ub = std::max(gfUpperBound(vertices_), 0);
  return pfIsClosed() ? ub - 1 : ub;
}

void GCPolyGon::SetClosed(bool) {
  if (!pfIsClosed() && gfUpperBound(vertices_) >= 3) {
    PolyGonVertex end;
    end.VertexType = VT::qvPGDENDLINE;
    vertices_.push_back(end);
    GeometryChanged();
  }
}

// ---------------------------------------------------------------------------------------------
// Vertex properties

float GCPolyGon::VertexLoc(qviAxes axis, int32_t index) const {
  const auto* v = Slot(index);
  if (!v || !IsAxis(axis)) return 0;
  return (axis == qviAxes::qvXAxis ? v->EndX : v->EndY) + pfGetOwnerOffset(axis);
}

void GCPolyGon::SetVertexLoc(qviAxes axis, int32_t index, float value) {
  auto* v = Slot(index);
  if (!v || !IsAxis(axis)) return;
  (axis == qviAxes::qvXAxis ? v->EndX : v->EndY) = value - pfGetOwnerOffset(axis);
  GeometryChanged();
}

bool GCPolyGon::VertexSelect(int32_t index) const {
  const auto* v = Slot(index);
  return v && v->Selected;
}

void GCPolyGon::SetVertexSelect(int32_t index, bool value) {
  if (auto* v = Slot(index)) v->Selected = value;
}

qviPolyGonElementType GCPolyGon::VertexType(int32_t index) const {
  const auto* v = Slot(index);
  return v ? v->VertexType : qviPolyGonElementType{};
}

void GCPolyGon::SetVertexType(int32_t index, qviPolyGonElementType value) {
  if (auto* v = Slot(index)) {
    v->VertexType = value;
    GeometryChanged();
  }
}

std::string GCPolyGon::VertexTag(int32_t index) const {
  const auto* v = Slot(index);
  return v ? v->Tag : std::string();
}

void GCPolyGon::SetVertexTag(int32_t index, std::string_view value) {
  if (auto* v = Slot(index)) v->Tag = value;
}

qviRotateDirection GCPolyGon::ArcRotationDir(int32_t index) const {
  const auto* v = Slot(index);
  return v ? v->Dir : qviRotateDirection::qvDCLKW;
}

void GCPolyGon::SetArcRotationDir(int32_t index, qviRotateDirection value) {
  if (auto* v = Slot(index)) {
    v->Dir = value;
    GeometryChanged();
  }
}

float GCPolyGon::ArcCenter(qviAxes axis, int32_t index) const {
  const auto* v = Slot(index);
  if (!v || !IsAxis(axis)) return 0;
  return (axis == qviAxes::qvXAxis ? v->CenterX : v->CenterY) + pfGetOwnerOffset(axis);
}

void GCPolyGon::SetArcCenter(qviAxes axis, int32_t index, float value) {
  auto* v = Slot(index);
  if (!v || !IsAxis(axis)) return;
  (axis == qviAxes::qvXAxis ? v->CenterX : v->CenterY) = value - pfGetOwnerOffset(axis);
  GeometryChanged();
}

// ---------------------------------------------------------------------------------------------
// Adding and deleting vertices

void GCPolyGon::VertexAdd(int32_t index, qviPolyGonElementType type, float endX, float endY, float centerX,
                          float centerY, float focus2X, float focus2Y, qviRotateDirection dir) {
  float ox = 0, oy = 0;
  if (const auto owner = PlacingOwner(container_, ownerPlate_, ownerBoard_)) {
    ox = owner->PolyGonOwnerOffset(qviAxes::qvXAxis);
    oy = owner->PolyGonOwnerOffset(qviAxes::qvYAxis);
  }
  PolyGonVertex rec;
  rec.VertexType = type;
  rec.EndX = endX - ox;
  rec.EndY = endY - oy;
  rec.CenterX = centerX - ox;
  rec.CenterY = centerY - oy;
  rec.Focus2X = focus2X - ox;
  rec.Focus2Y = focus2Y - oy;
  rec.Dir = dir;

  const int32_t count = VertexCount();
  if (count == 0) {
    PolyGonVertex start;
    start.VertexType = VT::qvPGDStartAt;
    start.EndX = rec.EndX;
    start.EndY = rec.EndY;
    // The placeholder, the start and room for the vertices that follow: a contour has at least
    // two more, which would otherwise grow the list twice.
    vertices_.assign(1, PolyGonVertex{});
    vertices_.reserve(4);
    vertices_.push_back(start);
  } else if (index >= 1 && index <= count) {
    VertexList out;
    out.reserve(vertices_.size() + 1);
    out.push_back(vertices_[0]);
    for (int32_t i = 1; i <= gfUpperBound(vertices_); ++i) {
      PolyGonVertex old = vertices_[static_cast<size_t>(i)];
      if (i == index) {
        if (old.VertexType == VT::qvPGDStartAt) {
          PolyGonVertex start;
          start.VertexType = VT::qvPGDStartAt;
          start.EndX = rec.EndX;
          start.EndY = rec.EndY;
          out.push_back(start);
          old.VertexType = VT::qvPGDLINETO;
        } else {
          out.push_back(rec);
        }
      }
      out.push_back(std::move(old));
    }
    vertices_ = std::move(out);
  } else if (index == 0 || index > count) {
    auto& last = vertices_.back();
    if (last.VertexType == VT::qvPGDENDLINE) {
      if (type == VT::qvPGDENDLINE) return;
      last.VertexType = rec.VertexType;
      last.EndX = rec.EndX;
      last.EndY = rec.EndY;
      last.CenterX = rec.CenterX;
      last.CenterY = rec.CenterY;
      last.Focus2X = rec.Focus2X;
      last.Focus2Y = rec.Focus2Y;
      last.Dir = rec.Dir;
      PolyGonVertex end;
      end.VertexType = VT::qvPGDENDLINE;
      vertices_.push_back(end);
    } else {
      vertices_.push_back(rec);
    }
  } else {
    return;  // a negative index leaves a non-empty list as it is
  }
  GeometryChanged();
}

void GCPolyGon::VertexDelete(int32_t index) {
  if (index == -1) {
    vertices_ = gfEmptyVertexList();
    GeometryChanged();
    if (auto c = container_.lock()) c->PolyGonEmptied();
    return;
  }
  VertexList out;
  out.reserve(vertices_.size());
  out.push_back(vertices_.empty() ? PolyGonVertex{} : vertices_[0]);  // the placeholder stays
  bool afterRemoved = false;
  for (int32_t i = 1; i <= gfUpperBound(vertices_); ++i) {
    if (i == index) {
      afterRemoved = true;
      continue;
    }
    PolyGonVertex v = vertices_[static_cast<size_t>(i)];
    if (afterRemoved && v.VertexType == VT::qvPGDCIRCARCTO) v.VertexType = VT::qvPGDLINETO;
    afterRemoved = false;
    out.push_back(std::move(v));
  }
  if (out.size() > 1) {
    out[1].VertexType = VT::qvPGDStartAt;
    if (out.size() == 4 && out[3].VertexType == VT::qvPGDENDLINE) out.pop_back();
  }
  vertices_ = std::move(out);
  GeometryChanged();
}

void GCPolyGon::Copy(GCPolyGon& copyTo) const {
  if (&copyTo == this) {
    // Copying onto itself keeps the vertices; only the cut line goes.
    copyTo.cutLineVertices_ = gfEmptyVertexList();
    return;
  }
  copyTo.vertices_ = gfEmptyVertexList();
  copyTo.cutLineVertices_ = gfEmptyVertexList();
  copyTo.psCopyVerticesFrom(*this);
}

void GCPolyGon::psCopyVerticesFrom(const GCPolyGon& source) {
  if (&source == this) return;
  vertices_ = source.vertices_.empty() ? gfEmptyVertexList() : source.vertices_;
  arcSidesCached_ = source.arcSidesCached_;
  lengthCache_ = 0;  // another polygon: the perimeter measured before is not its own
}

// ---------------------------------------------------------------------------------------------
// Building from GenCAM text

int32_t GCPolyGon::OwnPolyDef() const {
  const int32_t def = polyDefIndex_ > 0 ? polyDefIndex_ : gfCurrentPolyDef();
  return def > 0 && static_cast<size_t>(def) < State().gencam.polyDefs.size() ? def : 0;
}

void GCPolyGon::psAddGenCAMElement(qviPolyGonElementType type, int32_t point1, int32_t point2, int32_t point3,
                                   int32_t dir, int32_t width) {
  auto& tables = State().gencam;
  // The polygon's own definition, which another polygon may have followed in the workspace.
  const int32_t def = OwnPolyDef();
  if (type != VT::qvPGDENDLINE) {
    const int32_t e = gsNextPolyDefElement();
    auto& el = tables.polyDefElements[static_cast<size_t>(e)];
    el.Kind = static_cast<int32_t>(type);
    el.Point = point1;
    el.Point2 = point2;
    el.Point3 = point3;
    el.Direction = dir;
    el.Width = static_cast<float>(width);
    if (def > 0) tables.polyDefs[static_cast<size_t>(def)].LastElement = e;
  } else if (def > 0) {
    auto& pd = tables.polyDefs[static_cast<size_t>(def)];
    const int32_t cur = gfCurrentGCElement();
    const auto elementPoint = [&](int32_t e) {
      return e > 0 && e < static_cast<int32_t>(tables.polyDefElements.size())
                 ? tables.polyDefElements[static_cast<size_t>(e)].Point
                 : 0;
    };
    const int32_t firstPoint = elementPoint(pd.FirstElement);
    if (elementPoint(cur) != firstPoint) {
      const int32_t e = gsNextPolyDefElement();
      auto& el = tables.polyDefElements[static_cast<size_t>(e)];
      el.Kind = static_cast<int32_t>(VT::qvPGDLINETO);
      el.Point = firstPoint;
      el.Direction = 1;
      el.Width = static_cast<float>(width);
      tables.polyDefs[static_cast<size_t>(def)].LastElement = e;
    }
  }
  if (definitionOnly_) return;
  const GCPoint p1 = tables.Point(point1), p2 = tables.Point(point2), p3 = tables.Point(point3);
  const auto direction = static_cast<qviRotateDirection>(dir);
  if (type == VT::qvPGDENDCIRCARC) {
    // A closing arc's element names its centre first; its record ends where the contour started
    // and keeps the centre in its own field.
    float startX = 0, startY = 0;
    for (const auto& v : vertices_)
      if (v.VertexType == VT::qvPGDStartAt) startX = v.EndX + OffsetX(), startY = v.EndY + OffsetY();
    VertexAdd(VertexCount() + 1, type, startX, startY, p1.X, p1.Y, 0, 0, direction);
    return;
  }
  VertexAdd(VertexCount() + 1, type, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, direction);
}

namespace {
int32_t PointNumber(std::string_view text) { return gfGetGCPointIndex(text); }
}  // namespace

int16_t GCPolyGon::StartAt(std::string_view startXY) {
  if (polyDefIndex_ == 0) {
    gsNewPolyDef(0, "");
    polyDefIndex_ = gfCurrentPolyDef();
  }
  StartAtPoint(PointNumber(startXY));
  return 0;
}

int16_t GCPolyGon::StartAt(float x, float y) {
  if (polyDefIndex_ == 0) {
    gsNewPolyDef(0, "");
    polyDefIndex_ = gfCurrentPolyDef();
  }
  StartAtPoint(gfStoreGCPoint(x, y));
  return 0;
}

void GCPolyGon::StartAtPoint(int32_t point) {
  psAddGenCAMElement(VT::qvPGDStartAt, point, 0, 0, 1, 0);
  const int32_t def = OwnPolyDef();
  auto& defs = State().gencam.polyDefs;
  if (def > 0 && defs[static_cast<size_t>(def)].FirstElement == 0)
    defs[static_cast<size_t>(def)].FirstElement = gfCurrentGCElement();
}

int16_t GCPolyGon::LineTo(std::string_view endXY) {
  psAddGenCAMElement(VT::qvPGDLINETO, PointNumber(endXY), 0, 0, 1, 0);
  return 0;
}

int16_t GCPolyGon::LineTo(float x, float y) {
  psAddGenCAMElement(VT::qvPGDLINETO, gfStoreGCPoint(x, y), 0, 0, 1, 0);
  return 0;
}

void GCPolyGon::psAppendLine(bool starts, float startX, float startY, float endX, float endY) {
  if (!definitionOnly_) {
    if (starts) StartAt(startX, startY);
    LineTo(endX, endY);
    return;
  }
  // The definition alone: the same points and elements as StartAt and LineTo give, without
  // looking the tables and the definition up again for each element.
  if (starts && polyDefIndex_ == 0) {
    gsNewPolyDef(0, "");
    polyDefIndex_ = gfCurrentPolyDef();
  }
  auto& tables = State().gencam;
  const int32_t def = OwnPolyDef();
  auto& elements = tables.polyDefElements;
  auto add = [&](qviPolyGonElementType kind, int32_t point) {
    if (elements.empty()) elements.emplace_back();
    GCPolyDefElement& el = elements.emplace_back();
    el.Kind = static_cast<int32_t>(kind);
    el.Point = point;
    el.Direction = 1;
    const int32_t e = static_cast<int32_t>(elements.size()) - 1;
    if (def > 0) tables.polyDefs[static_cast<size_t>(def)].LastElement = e;
    return e;
  };
  if (starts) {
    const int32_t e = add(VT::qvPGDStartAt, gfStoreGCPoint(startX, startY));
    if (def > 0 && tables.polyDefs[static_cast<size_t>(def)].FirstElement == 0)
      tables.polyDefs[static_cast<size_t>(def)].FirstElement = e;
  }
  add(VT::qvPGDLINETO, gfStoreGCPoint(endX, endY));
}

int16_t GCPolyGon::CircArcTo(std::string_view endXY, std::string_view center, std::string_view direction) {
  const int32_t e = PointNumber(endXY), c = PointNumber(center);
  psAddGenCAMElement(VT::qvPGDCIRCARCTO, e, c, 0, gfIsCounterClockwise(direction), 0);
  return 0;
}

int16_t GCPolyGon::CircArcTo(float endX, float endY, float centerX, float centerY,
                             std::string_view direction) {
  const int32_t e = gfStoreGCPoint(endX, endY), c = gfStoreGCPoint(centerX, centerY);
  psAddGenCAMElement(VT::qvPGDCIRCARCTO, e, c, 0, gfIsCounterClockwise(direction), 0);
  return 0;
}

int16_t GCPolyGon::EllipArcTo(std::string_view endXY, std::string_view focus1, std::string_view focus2,
                              std::string_view direction) {
  const int32_t e = PointNumber(endXY), f1 = PointNumber(focus1), f2 = PointNumber(focus2);
  psAddGenCAMElement(VT::qvPGDELLIPARCTO, e, f1, f2, gfIsCounterClockwise(direction), 0);
  return 0;
}

int16_t GCPolyGon::EndCircArc(std::string_view center, std::string_view direction) {
  psAddGenCAMElement(VT::qvPGDENDCIRCARC, PointNumber(center), 0, 0, gfIsCounterClockwise(direction), 0);
  return 0;
}

int16_t GCPolyGon::EndEllipArc(std::string_view focus1, std::string_view focus2, std::string_view direction) {
  const int32_t f1 = PointNumber(focus1), f2 = PointNumber(focus2);
  psAddGenCAMElement(VT::qvPGDENDELLIPARC, f1, f2, 0, gfIsCounterClockwise(direction), 0);
  return 0;
}

int16_t GCPolyGon::EndLine() {
  psAddGenCAMElement(VT::qvPGDENDLINE, 0, 0, 0, 1, 0);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// XML element

void GCPolyGon::psWritePolyGonXML(platform::TextWriter& file, std::string_view indent) const {
  gsWriteXMLTag(file, "PolyGon", true, indent);
  if (!key_.empty()) gsWriteXMLElement(file, "Key", key_, indent);
  if (!tag_.empty()) gsWriteXMLElement(file, "Tag", tag_, indent);
  for (int32_t i = 1; i <= gfUpperBound(vertices_); ++i) {
    const auto& v = vertices_[static_cast<size_t>(i)];
    std::string value = platform::FormatInt(static_cast<int32_t>(v.VertexType));
    value += '|';
    value += platform::FormatInt(static_cast<int32_t>(v.Dir));
    for (float f : {v.EndX, v.EndY, v.CenterX, v.CenterY, v.Focus2X, v.Focus2Y}) {
      value += '|';
      value += gfConvSngToXMLStr(f);
    }
    gsWriteXMLElement(file, "Vertex", value, indent);
  }
  gsWriteXMLTag(file, "PolyGon", false, indent);
}

namespace {

// The text between an opening and a closing tag that the line holds; empty when either is absent.
std::string Between(const std::string& line, std::string_view open, std::string_view close) {
  const size_t a = line.find(open);
  if (a == std::string::npos) return {};
  const size_t from = a + open.size();
  const size_t b = line.find(close, from);
  if (b == std::string::npos) return {};
  return line.substr(from, b - from);
}

bool ParseInt16(std::string_view text, int32_t& out) {
  int32_t n = 0;
  if (!platform::TryParseInt32(text, n) || n < INT16_MIN || n > INT16_MAX) return false;
  out = n;
  return true;
}

}  // namespace

void GCPolyGon::psReadPolyGonXML(platform::TextReader& file) {
  std::string line, raw;
  int32_t count = 0;
  while (!platform::ContainsNoCase(line, "</PolyGon>")) {
    if (!file.ReadLine(raw)) break;
    line = std::string(platform::TrimBlanks(raw));
    if (line.find("<Key>") != std::string::npos) {
      key_ = Between(line, "<Key>", "</Key>");
    } else if (line.find("<Tag>") != std::string::npos) {
      tag_ = Between(line, "<Tag>", "</Tag>");
    } else if (line.find("<Vertex>") != std::string::npos) {
      const std::string text = Between(line, "<Vertex>", "</Vertex>");
      std::vector<std::string> fields(1);
      for (char c : text) {
        if (c == '|')
          fields.emplace_back();
        else
          fields.back().push_back(c);
      }
      ++count;
      vertices_.resize(static_cast<size_t>(count) + 1);
      auto& slot = vertices_[static_cast<size_t>(count)];
      // The centre side cached for an earlier polygon's arc is not this one's.
      slot.CenterSide = 0;
      int32_t n = 0;
      if (fields.size() > 0 && ParseInt16(fields[0], n))
        slot.VertexType = static_cast<qviPolyGonElementType>(n);
      if (fields.size() > 1 && ParseInt16(fields[1], n)) slot.Dir = static_cast<qviRotateDirection>(n);
      float* targets[6] = {&slot.EndX,    &slot.EndY,    &slot.CenterX,
                           &slot.CenterY, &slot.Focus2X, &slot.Focus2Y};
      for (size_t f = 0; f < 6; ++f)
        if (fields.size() > f + 2) *targets[f] = gfConvXMLStrToSng(fields[f + 2]);
    }
  }
  if (count > 0) {
    vertices_.resize(static_cast<size_t>(count) + 1);
    if (vertices_[0].VertexType != qviPolyGonElementType{}) vertices_[0] = PolyGonVertex{};
    lengthCache_ = 0;  // another polygon: the perimeter measured before is not its own
    GeometryChanged();
  }
}

}  // namespace qsb
