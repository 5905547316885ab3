/*
 * Keeps an outline as a vertex list and derives from it the closed and rectangle flags, the
 * extents, and the grown, keepout and tolerance outlines. Record 0 of the list is a placeholder,
 * so vertices count from 1. Edits change the list, raise a counter shared by all outlines and mark
 * the cached values as changed; queries that read the cache refresh it first. The whole-list
 * replacements refresh sooner, and the transformations carry the derived lists along with the
 * vertices. An outline can also be placed, turned or mirrored, on a part's outline.
 */
#include "boardlib/shapes/outline.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/shapes/outline_edits.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/shapes/polygon_offsets.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

std::atomic<uint64_t>& OutlineEdits() {
  // The static is made at first use, so an outline edited while other static objects are still
  // being built finds it ready. Relaxed order keeps the count exact but orders no other memory:
  // seeing a new count does not mean another thread's vertices can be read.
  static std::atomic<uint64_t> edits{0};
  return edits;
}

using VT = qviPolyGonElementType;
using RD = qviRotateDirection;

PolyGonVertex MakeVertex(VT type, float x, float y) {
  PolyGonVertex v;
  v.VertexType = type;
  v.EndX = x;
  v.EndY = y;
  return v;
}

bool IsStart(const PolyGonVertex& v) { return v.VertexType == VT::qvPGDStartAt; }

bool IsAxisXY(qviAxes axis) { return axis == qviAxes::qvXAxis || axis == qviAxes::qvYAxis; }

// Index into the tolerance table of a stored type (1 to 3); 0 for any other type.
size_t StoredType(qviToleranceType type) {
  const auto t = static_cast<int32_t>(type);
  return t >= 1 && t <= 3 ? static_cast<size_t>(t) : 0;
}

}  // namespace

// A higher number does not prove that an outline changed: SetVertexType past the last record
// counts and does nothing. Selecting a vertex or switching a tolerance's drawing is not counted.
uint64_t gfOutlineEditCount() { return OutlineEdits().load(std::memory_order_relaxed); }
void gsNoteOutlineEdit() { OutlineEdits().fetch_add(1, std::memory_order_relaxed); }

namespace {

float OutlineDist(float x1, float y1, float x2, float y2) {
  return static_cast<float>(std::hypot(double(x2) - x1, double(y2) - y1));
}

bool SamePoint(float x1, float y1, float x2, float y2) {
  return std::fabs(x1 - x2) < 0.00001f && std::fabs(y1 - y2) < 0.00001f;
}

RD Reversed(RD dir) {
  if (dir == RD::qvDCLKW) return RD::qvDCCLKW;
  if (dir == RD::qvDCCLKW) return RD::qvDCLKW;
  return dir;
}

// The transformations of a vertex list (records 1 to the upper bound).
void SwapXY(VertexList& list) {
  for (size_t i = 1; i < list.size(); ++i) {
    auto& v = list[i];
    std::swap(v.EndX, v.EndY);
    std::swap(v.CenterX, v.CenterY);
    std::swap(v.Focus2X, v.Focus2Y);
  }
  gsResetArcSides(list);
}

// The sign change mirrors about the zero line, not about the outline's own centre, so x = 3
// becomes -3. A mirrored circular arc runs the other way round, which is why its direction is
// turned too.
void Mirror(VertexList& list, bool leftToRight) {
  for (size_t i = 1; i < list.size(); ++i) {
    auto& v = list[i];
    if (leftToRight) {
      v.EndX = -v.EndX;
      v.CenterX = -v.CenterX;
      v.Focus2X = -v.Focus2X;
    } else {
      v.EndY = -v.EndY;
      v.CenterY = -v.CenterY;
      v.Focus2Y = -v.Focus2Y;
    }
    if (v.VertexType == VT::qvPGDCIRCARCTO) v.Dir = Reversed(v.Dir);
  }
  gsResetArcSides(list);
}

// Only arcs have their centre and second focus moved; on starts and lines those fields stay as
// they are. The end point moves on every record, so an EndLine holding (0, 0) holds (5, 2) after a
// shift by (5, 2).
void Shift(VertexList& list, float dx, float dy) {
  for (size_t i = 1; i < list.size(); ++i) {
    auto& v = list[i];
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

// The resize rule: coordinates on the chosen axis move away from the centre line c by h.
void ResizeList(VertexList& list, float c, float h, bool xAxis) {
  // With c = 10 and h = 2, 4 becomes 2, 16 becomes 18 and a point at exactly 10 stays. An arc's
  // centre moves only when both its ends lie on the same side of c; an arc that spans the line
  // keeps its centre. prev is the end after its move, which for an h of zero or more is still on
  // its old side.
  float prev = 0;
  for (size_t i = 1; i < list.size(); ++i) {
    auto& v = list[i];
    float& end = xAxis ? v.EndX : v.EndY;
    float& centre = xAxis ? v.CenterX : v.CenterY;
    auto moved = [&](float value) { return value < c ? value - h : (value > c ? value + h : value); };
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
      case VT::qvPGDLINETO: end = moved(end); break;
      case VT::qvPGDCIRCARCTO: {
        const float old = end;
        end = moved(end);
        if (prev < c && old < c)
          centre -= h;
        else if (prev > c && old > c)
          centre += h;
        break;
      }
      default: break;
    }
    prev = end;
  }
  gsResetArcSides(list);
}

}  // namespace

// Even an empty list holds the placeholder record 0, so the loops that begin at 1 and the reads of
// back() need no check for a list without records.
Outline::Outline() : vertices_(gfEmptyVertexList()), keepoutVertices_(gfEmptyVertexList()) {}

// ---------------------------------------------------------------------------------------------
// Records

const PolyGonVertex* Outline::Slot(int32_t index) const {
  // A negative index raises, while one past the end gives null, which the callers turn into a
  // default value or no change. Index 0 is accepted and reaches the placeholder record.
  if (index < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "Outline");
  if (index > gfUpperBound(vertices_)) return nullptr;
  return &vertices_[static_cast<size_t>(index)];
}

PolyGonVertex* Outline::Slot(int32_t index) {
  if (index < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "Outline");
  if (index > gfUpperBound(vertices_)) return nullptr;
  return &vertices_[static_cast<size_t>(index)];
}

// The first vertex always becomes a StartAt, whatever type was passed. After that, index 0 or an
// index beyond the count appends, and any other index inserts before the record that has it now.
void Outline::VertexAdd(int32_t index, qviPolyGonElementType vertexType, float endX, float endY,
                        float centerX, float centerY, float focus2X, float focus2Y, qviRotateDirection dir) {
  gsNoteOutlineEdit();
  if (index < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "Outline");
  MarkChanged();
  const int32_t count = VertexCount();
  if (count == 0) {
    vertices_ = gfEmptyVertexList();
    vertices_.push_back(MakeVertex(VT::qvPGDStartAt, endX, endY));
    return;
  }
  PolyGonVertex rec = MakeVertex(vertexType, endX, endY);
  rec.CenterX = centerX;
  rec.CenterY = centerY;
  rec.Focus2X = focus2X;
  rec.Focus2Y = focus2Y;
  rec.Dir = dir;
  if (index == 0 || index > count) {
    // A closing line has to stay last. Appending to start, line, EndLine overwrites the EndLine
    // with the new record and adds a fresh one behind it, giving start, line, new, EndLine; a
    // second EndLine is ignored.
    if (vertices_.back().VertexType == VT::qvPGDENDLINE) {
      if (vertexType == VT::qvPGDENDLINE) return;
      vertices_.back() = rec;
      vertices_.push_back(MakeVertex(VT::qvPGDENDLINE, 0, 0));
    } else {
      vertices_.push_back(rec);
    }
    return;
  }
  VertexList out;
  out.reserve(vertices_.size() + 1);
  out.push_back(vertices_[0]);
  for (size_t i = 1; i < vertices_.size(); ++i) {
    PolyGonVertex v = vertices_[i];
    if (static_cast<int32_t>(i) == index) {
      if (!IsStart(v)) {
        out.push_back(rec);
      } else if (i == 1) {
        // A new first corner: the old start becomes the line from it.
        out.push_back(MakeVertex(VT::qvPGDStartAt, endX, endY));
        v.VertexType = VT::qvPGDLINETO;
      }
    }
    out.push_back(v);
  }
  vertices_ = std::move(out);
}

// Index 0 empties the outline and an index past the end removes nothing. Otherwise the record
// goes, and whatever is now first is made the StartAt, so the list never begins with a line or an
// arc.
void Outline::VertexDelete(int32_t index) {
  gsNoteOutlineEdit();
  if (index < 0) platform::Raise(platform::err::kSubscriptOutOfRange, "Outline");
  MarkChanged();
  if (index == 0) {
    vertices_ = gfEmptyVertexList();
    return;
  }
  if (index > gfUpperBound(vertices_)) return;
  vertices_.erase(vertices_.begin() + index);
  if (vertices_.size() > 1) vertices_[1].VertexType = VT::qvPGDStartAt;
  // Four records are the placeholder, a start, one element and an EndLine. Deleting a corner of a
  // triangle closed by an EndLine leaves just that, and the closing line is dropped because it
  // would only run back over the single line.
  if (vertices_.size() == 4 && vertices_[3].VertexType == VT::qvPGDENDLINE) vertices_.pop_back();
}

int32_t Outline::VertexCount() const { return gfGetVertexCount(vertices_); }

qviPolyGonElementType Outline::VertexType(int32_t index) const {
  const auto* v = Slot(index);
  return v ? v->VertexType : qviPolyGonElementType{};
}

void Outline::SetVertexType(int32_t index, qviPolyGonElementType value) {
  gsNoteOutlineEdit();
  if (auto* v = Slot(index)) {
    v->VertexType = value;
    MarkChanged();
  }
}

float Outline::VertexLoc(qviAxes axis, int32_t index) const {
  const auto* v = Slot(index);
  if (!v) return 0;
  if (axis == qviAxes::qvXAxis) return v->EndX;
  if (axis == qviAxes::qvYAxis) return v->EndY;
  return 0;
}

// Closed() is asked before the start is written, so the answer is about the outline as it was. The
// refresh it may run leaves the vertex list alone, so the pointer from Slot stays valid.
void Outline::SetVertexLoc(qviAxes axis, int32_t index, float value) {
  gsNoteOutlineEdit();
  auto* v = Slot(index);
  if (v && IsAxisXY(axis)) {
    // A closing line or arc keeps ending on a moved start point.
    if (IsStart(*v) && Closed()) {
      auto& last = vertices_.back();
      if (last.VertexType == VT::qvPGDLINETO || last.VertexType == VT::qvPGDCIRCARCTO)
        (axis == qviAxes::qvXAxis ? last.EndX : last.EndY) = value;
    }
    (axis == qviAxes::qvXAxis ? v->EndX : v->EndY) = value;
  }
  // This has to come after Closed(), whose refresh clears the changed mark; set earlier, the mark
  // would be lost and the cached extents would keep the old point.
  MarkChanged();
}

float Outline::ArcLoc(qviArcLoc coordinate, int32_t index) const {
  const auto* v = Slot(index);
  if (!v) return 0;
  switch (coordinate) {
    case qviArcLoc::qvXArcCenter: return v->CenterX;
    case qviArcLoc::qvYArcCenter: return v->CenterY;
    case qviArcLoc::qvXArcEnd: return v->EndX;
    case qviArcLoc::qvYArcEnd: return v->EndY;
  }
  return 0;
}

// An index past the end or an unknown coordinate leaves the outline unmarked, though the edit
// counter has already gone up. Unlike SetVertexLoc, moving an arc's end here does not carry
// another record along.
void Outline::SetArcLoc(qviArcLoc coordinate, int32_t index, float value) {
  gsNoteOutlineEdit();
  auto* v = Slot(index);
  if (!v) return;
  switch (coordinate) {
    case qviArcLoc::qvXArcCenter: v->CenterX = value; break;
    case qviArcLoc::qvYArcCenter: v->CenterY = value; break;
    case qviArcLoc::qvXArcEnd: v->EndX = value; break;
    case qviArcLoc::qvYArcEnd: v->EndY = value; break;
    default: return;
  }
  gsResetArcSides(vertices_);
  MarkChanged();
}

qviRotateDirection Outline::ArcDir(int32_t index) const {
  const auto* v = Slot(index);
  return v ? v->Dir : RD::qvDCLKW;
}

void Outline::SetArcDir(int32_t index, qviRotateDirection value) {
  gsNoteOutlineEdit();
  if (auto* v = Slot(index)) {
    v->Dir = value;
    gsResetArcSides(vertices_);
    MarkChanged();
  }
}

bool Outline::VertexSelect(int32_t index) const {
  const auto* v = Slot(index);
  return v && v->Selected;
}

// Selection is not geometry, so neither the edit counter nor the changed mark is touched and the
// cached values stay valid.
void Outline::SetVertexSelect(int32_t index, bool value) {
  if (auto* v = Slot(index)) v->Selected = value;
}

bool Outline::Closed() const {
  RefreshIfChanged();
  return isClosed_;
}

// The argument is not read: the call can close an outline but not open one. An upper bound of 3
// means a start and two more records, the fewest that an EndLine can close into an area.
void Outline::SetClosed(bool /*value*/) {
  gsNoteOutlineEdit();
  if (!gfIsPolyGonClosed(vertices_) && gfUpperBound(vertices_) >= 3) {
    vertices_.push_back(MakeVertex(VT::qvPGDENDLINE, 0, 0));
    MarkChanged();
  }
}

float Outline::Metric(qviMetric whichMetric, qviAxes axis) const {
  // Zero for both X extents also stands for values not yet worked out, so an outline without
  // vertices is refreshed at each call.
  if (changed_ || (maxX_ == 0 && minX_ == 0)) psRefreshOutline();
  if (!IsAxisXY(axis)) return 0;
  const bool x = axis == qviAxes::qvXAxis;
  const float lo = x ? minX_ : minY_, hi = x ? maxX_ : maxY_;
  switch (whichMetric) {
    case qviMetric::qvMEMin: return lo;
    case qviMetric::qvMEMax: return hi;
    case qviMetric::qvMECenter: return lo + (hi - lo) / 2;
    // Length and width are the same measure, the size along the axis asked for. With extents from
    // -2 to 6 both give 8, and the centre is -2 + 8 / 2 = 2.
    case qviMetric::qvMELength:
    case qviMetric::qvMEWidth: return hi - lo;
    default: return 0;
  }
}

// The vertices go over first because SetKeepOut and SetTolerance build the target's derived lists
// from the vertices it has at that moment. The tolerance draw flags and the grown outline are not
// copied. Copying onto itself does nothing.
void Outline::Copy(Outline& copyTo) const {
  if (&copyTo == this) return;
  copyTo.psCopyVerticesToOutline(vertices_);
  copyTo.ownerName_ = ownerName_;
  copyTo.designSource_ = designSource_;
  copyTo.SetKeepOut(qviAxes::qvXAxis, xKeepout_);
  copyTo.SetKeepOut(qviAxes::qvYAxis, yKeepout_);
  for (int32_t t = 1; t <= 3; ++t) {
    const auto type = static_cast<qviToleranceType>(t);
    copyTo.SetTolerance(qviAxes::qvXAxis, type, tolerances_[static_cast<size_t>(t)].XTol);
    copyTo.SetTolerance(qviAxes::qvYAxis, type, tolerances_[static_cast<size_t>(t)].YTol);
  }
}

// ---------------------------------------------------------------------------------------------
// Keepouts and tolerances

float Outline::KeepOut(qviAxes axis) const {
  if (axis == qviAxes::qvXAxis) return xKeepout_;
  if (axis == qviAxes::qvYAxis) return yKeepout_;
  return 0;
}

void Outline::SetKeepOut(qviAxes axis, float value) {
  gsNoteOutlineEdit();
  if (axis == qviAxes::qvXAxis)
    xKeepout_ = value;
  else if (axis == qviAxes::qvYAxis)
    yKeepout_ = value;
  // The keepout is measured from outside the first two tolerances: X tolerances of 0.1 and 0.2
  // with a keepout of 0.5 give a distance of 0.8. The third tolerance takes no part. The list is
  // rebuilt even when the axis is neither X nor Y.
  gsBuildKeepoutVertices(keepoutVertices_, vertices_, tolerances_[1].XTol + xKeepout_ + tolerances_[2].XTol,
                         tolerances_[1].YTol + yKeepout_ + tolerances_[2].YTol);
}

float Outline::Tolerance(qviAxes axis, qviToleranceType type) const {
  if (!IsAxisXY(axis)) return 0;
  const bool x = axis == qviAxes::qvXAxis;
  if (type == qviToleranceType::qvTTTotal) {
    float sum = 0;
    for (size_t t = 1; t <= 3; ++t) sum += x ? tolerances_[t].XTol : tolerances_[t].YTol;
    return sum;
  }
  const size_t t = StoredType(type);
  if (t == 0) return 0;
  return x ? tolerances_[t].XTol : tolerances_[t].YTol;
}

void Outline::SetTolerance(qviAxes axis, qviToleranceType type, float value) {
  gsNoteOutlineEdit();
  const size_t t = StoredType(type);
  if (t == 0) return;
  if (axis == qviAxes::qvXAxis)
    tolerances_[t].XTol = value;
  else if (axis == qviAxes::qvYAxis)
    tolerances_[t].YTol = value;
  // Each tolerance outline is grown by its own tolerance plus those before it, so a change to the
  // first also outdates the second and third. Clearing is what gets them rebuilt, because the
  // build skips lists that hold something.
  for (size_t k = 1; k <= 3; ++k) tolerances_[k].ToleranceVertices.clear();
  psBuildToleranceOutlines();
}

// The flag counts only while the tolerance has a size in X or Y; pfToleranceDrawFlag gives the
// stored flag whatever the size.
bool Outline::DrawTolerance(qviToleranceType type) const {
  const size_t t = StoredType(type);
  if (t == 0) return false;
  if (tolerances_[t].XTol == 0 && tolerances_[t].YTol == 0) return false;
  return tolerances_[t].Draw;
}

bool Outline::pfToleranceDrawFlag(qviToleranceType type) const {
  const size_t t = StoredType(type);
  return t != 0 && tolerances_[t].Draw;
}

void Outline::SetDrawTolerance(qviToleranceType type, bool value) {
  const size_t t = StoredType(type);
  if (t == 0) return;
  if (!value) {
    tolerances_[t].Draw = false;
  } else if (tolerances_[t].XTol != 0 || tolerances_[t].YTol != 0) {
    // Drawing can be switched on only for a tolerance that is not zero in both axes; otherwise the
    // request is dropped and the flag keeps its value.
    tolerances_[t].Draw = true;
    psBuildToleranceOutlines();
  }
}

// The refresh comes first because it empties the lists after an edit, and the build then fills
// them from the present vertices. The result refers to the cache itself, so a later edit or
// refresh changes what the caller sees. A type that is not stored gives entry 0, which the build
// does not fill.
const VertexList& Outline::pfToleranceVertices(qviToleranceType type) const {
  RefreshIfChanged();
  psBuildToleranceOutlines();  // builds only the ones emptied since
  return tolerances_[StoredType(type)].ToleranceVertices;
}

// Although const, this writes the cached tolerance entries. Given a source, it first takes over
// those of the source's X tolerances that are above zero and differ from its own, and counts each
// as an edit.
void Outline::psBuildToleranceOutlines(const Outline* source) const {
  if (source) {
    for (size_t t = 1; t <= 3; ++t) {
      const float x = source->Tolerance(qviAxes::qvXAxis, static_cast<qviToleranceType>(t));
      if (x > 0 && x != tolerances_[t].XTol) {
        gsNoteOutlineEdit();
        tolerances_[t].XTol = x;
        tolerances_[t].ToleranceVertices.clear();
      }
    }
  }
  float gx = 0, gy = 0;
  for (size_t t = 1; t <= 3; ++t) {
    // The sums are raised before the skip below, so a list that is already built still counts
    // towards the later ones. X tolerances of 0.1, 0.2 and 0.3 grow the three outlines by 0.1, 0.3
    // and 0.6.
    gx += tolerances_[t].XTol;
    gy += tolerances_[t].YTol;
    auto& tol = tolerances_[t];
    if (!tol.ToleranceVertices.empty()) continue;
    if (gx != 0 || gy != 0)
      gsBuildKeepoutVertices(tol.ToleranceVertices, vertices_, gx, gy);
    else
      tol.Draw = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Cached values

void Outline::psRefreshOutline() const {
  isClosed_ = gfIsPolyGonClosed(vertices_);
  // Zero matches no allowance that PointInside looks up, so its next call with a positive
  // allowance rebuilds the grown outline from the present vertices.
  growAllowance_ = 0;
  isRectangle_ = isClosed_ && VertexCount() == 4 && gfIsAxisRectangle(vertices_);
  psRefreshOutlineExtents();
  for (size_t t = 1; t <= 3; ++t) tolerances_[t].ToleranceVertices.clear();
  changed_ = false;
  psBuildToleranceOutlines();
}

void Outline::psRefreshOutlineExtents() const {
  // The limits start the wrong way round so that the first point replaces them. If the minimum is
  // still above the maximum afterwards, there was nothing to measure and the extents become 0.
  float minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  gsGetPolyGonExtents(vertices_, minX, minY, maxX, maxY, 0, 0, false);
  const bool none = minX > maxX;
  minX_ = none ? 0 : minX;
  minY_ = none ? 0 : minY;
  maxX_ = none ? 0 : maxX;
  maxY_ = none ? 0 : maxY;
}

bool Outline::pfIsOutlineClosed() const { return gfIsPolyGonClosed(vertices_); }

bool Outline::pfIsOutlineRectangle() const {
  RefreshIfChanged();
  return isRectangle_;
}

// Measured afresh from the vertices, without reading or changing the cached extents. Axis 1 is X
// and 2 is Y; which is 1 for the minimum and 2 for the maximum. Other numbers, or an outline
// without extent, give 0.
float Outline::pfGetOutlineExtent(int32_t axis, int32_t which) const {
  float minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  gsGetPolyGonExtents(vertices_, minX, minY, maxX, maxY, 0, 0, false);
  if (minX > maxX) return 0;
  if (axis == 1 && which == 1) return minX;
  if (axis == 1 && which == 2) return maxX;
  if (axis == 2 && which == 1) return minY;
  if (axis == 2 && which == 2) return maxY;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Whole-list replacements

std::vector<Outline::Vertex> Outline::pfVertices() const {
  std::vector<Vertex> points;
  // An EndLine has no corner of its own, so it yields the start of its contour: start (0, 0),
  // lines to (4, 0) and (4, 3) and an EndLine give four points, the last again (0, 0). An arc
  // gives just its end point, and records of type 0 are left out.
  float startX = 0, startY = 0;
  for (size_t i = 1; i < vertices_.size(); ++i) {
    const auto& v = vertices_[i];
    if (IsStart(v)) {
      startX = v.EndX;
      startY = v.EndY;
    }
    if (v.VertexType == VT::qvPGDENDLINE)
      points.push_back({startX, startY});
    else if (static_cast<int32_t>(v.VertexType) != 0)
      points.push_back({v.EndX, v.EndY});
  }
  return points;
}

// The first point is recognised by the list holding only its placeholder. No EndLine is added: an
// outline meant to be closed must repeat its first point at the end.
void Outline::psSetVertices(std::vector<Vertex> vertices) {
  VertexList list = gfEmptyVertexList();
  for (const auto& p : vertices)
    list.push_back(MakeVertex(list.size() == 1 ? VT::qvPGDStartAt : VT::qvPGDLINETO, p.X, p.Y));
  psReplaceOutlineVertices(list);
}

void Outline::psSetOutlineVertices(const LineArray& lines) {
  gsNoteOutlineEdit();
  gsLineArrayToVertices(lines, vertices_);
  MarkChanged();
  psRefreshOutline();
}

void psSetOutlineVertices(Outline& outline, const LineArray& lines) { outline.psSetOutlineVertices(lines); }

void Outline::psReplaceOutlineVertices(const VertexList& list) {
  gsNoteOutlineEdit();
  MarkChanged();
  // An empty list is replaced by one with the placeholder, since the rest of the class counts on
  // record 0 being there.
  vertices_ = list.empty() ? gfEmptyVertexList() : list;
  psRefreshOutline();
}

// Only the extents are brought up to date here. The changed mark stays set, so the closed and
// rectangle flags and the tolerance lists are worked out when a query next needs them.
void Outline::psCopyVerticesToOutline(const VertexList& list) {
  gsNoteOutlineEdit();
  vertices_ = list.empty() ? gfEmptyVertexList() : list;
  MarkChanged();
  psRefreshOutlineExtents();
}

// Passes on less than Copy: the target keeps its own name, keepouts and tolerances.
void Outline::psCopyOutlineTo(Outline& target) const {
  target.psCopyVerticesToOutline(vertices_);
  target.designSource_ = designSource_;
}

// The fifth record runs back to the first corner, so the outline is closed by its points and not
// by an EndLine.
void Outline::psSetOutlineCorners(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                  float y4) {
  VertexList list = gfEmptyVertexList();
  list.push_back(MakeVertex(VT::qvPGDStartAt, x1, y1));
  list.push_back(MakeVertex(VT::qvPGDLINETO, x2, y2));
  list.push_back(MakeVertex(VT::qvPGDLINETO, x3, y3));
  list.push_back(MakeVertex(VT::qvPGDLINETO, x4, y4));
  list.push_back(MakeVertex(VT::qvPGDLINETO, x1, y1));
  psReplaceOutlineVertices(list);
}

void Outline::psSetGrownOutline(float allowance, bool show) {
  gsNoteOutlineEdit();
  showGrown_ = show;
  growAllowance_ = allowance;
  if (show) gfBuildCutLine(grownVertices_, vertices_, 2 * allowance, qviCutLineType::qvCLOutside);
}

// ---------------------------------------------------------------------------------------------
// Point tests and searches

bool Outline::PointInside(float x, float y, float allowance) {
  // Besides rejecting an open outline, which has no inside, this call runs any pending refresh.
  // That resets the remembered allowance, so the test below does not reuse a grown outline built
  // before the last edit.
  if (!Closed()) return false;
  if (allowance > 0) {
    if (allowance != growAllowance_ || grownVertices_.size() <= 1) {
      gfBuildCutLine(grownVertices_, vertices_, 2 * allowance, qviCutLineType::qvCLOutside);
      growAllowance_ = allowance;
    }
    return gfPointInPolyGon(grownVertices_, x, y, 0, 0);
  }
  // An allowance of zero or less is not used to shrink the outline; the point is tested against
  // the vertices themselves.
  return gfPointInPolyGon(vertices_, x, y, 0, 0);
}

// Not a pure query: with a source, its X tolerances are taken over and stay after the call. Asking
// Closed() first lets a pending refresh empty outdated tolerance lists before they are built.
bool Outline::pfPointInsideTolerance(float x, float y, qviToleranceType type, const Outline* source) {
  if (!Closed()) return false;
  const size_t t = StoredType(type);
  if (t == 0) return false;
  psBuildToleranceOutlines(source);
  const auto& list = tolerances_[t].ToleranceVertices;
  return list.size() > 1 && gfPointInPolyGon(list, x, y, 0, 0);
}

float Outline::PointDistance(float x, float y) const {
  float nx = 0, ny = 0;
  return PointDistance(x, y, nx, ny);
}

float Outline::PointDistance(float x, float y, float& polyGonCoorX, float& polyGonCoorY) const {
  // For an open outline the distance is 0 and the two coordinates keep what the caller put in
  // them, so a 0 alone does not say that the point lies on the outline.
  if (!Closed()) return 0;
  return gfGetPolyGonDistance(x, y, 0.001f, vertices_, 0, 0, polyGonCoorX, polyGonCoorY);
}

float Outline::pfGetShortestOutlineStep() const {
  // Without a straight step the result stays 1000000, so it is not a real length for an outline
  // made only of arcs.
  float best = 1000000, prevX = 0, prevY = 0;
  for (size_t i = 1; i < vertices_.size(); ++i) {
    const auto& v = vertices_[i];
    const float x = v.EndX, y = v.EndY;
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
        prevX = x;
        prevY = y;
        continue;
      case VT::qvPGDENDLINE:  // measured to the point the record holds, normally (0, 0)
      case VT::qvPGDLINETO:
        best = std::min(best, OutlineDist(prevX, prevY, x, y));
        prevX = x;
        prevY = y;
        break;
      default: break;
    }
  }
  return best;
}

// An EndLine step is measured to vertex 1, whichever contour it closes.
float Outline::pfGetLongestOutlineStep() const {
  float best = 0;
  for (size_t i = 1; i < vertices_.size(); ++i) {
    const auto& v = vertices_[i];
    const auto& prev = vertices_[i - 1];
    if (v.VertexType == VT::qvPGDLINETO)
      best = std::max(best, OutlineDist(prev.EndX, prev.EndY, v.EndX, v.EndY));
    else if (v.VertexType == VT::qvPGDENDLINE)
      best = std::max(best, OutlineDist(prev.EndX, prev.EndY, vertices_[1].EndX, vertices_[1].EndY));
  }
  return best;
}

// The search window is a tenth of the shortest step but at least 0.005: a step of 2 gives 0.2, one
// of 0.01 gives 0.005. Within it the nearest vertex wins and, at equal distance, the first, so a
// closed outline that repeats its start returns 1 and not the last index. 0 means none was found.
int32_t Outline::FindVertex(float x, float y) const {
  const float t = std::max(pfGetShortestOutlineStep() / 10, 0.005f);
  int32_t found = 0;
  float bestDist = 0;
  for (size_t i = 1; i < vertices_.size(); ++i) {
    const auto& v = vertices_[i];
    if (v.VertexType != VT::qvPGDStartAt && v.VertexType != VT::qvPGDLINETO &&
        v.VertexType != VT::qvPGDCIRCARCTO)
      continue;
    if (std::fabs(v.EndX - x) > t || std::fabs(v.EndY - y) > t) continue;
    const float d = OutlineDist(x, y, v.EndX, v.EndY);
    if (found == 0 || d < bestDist) {
      found = static_cast<int32_t>(i);
      bestDist = d;
    }
  }
  return found;
}

int32_t Outline::FindLine(float x, float y, float& lineX, float& lineY) const {
  // An outline's lines are picked within a tenth of its shorter size, whatever the pick radius.
  const float radius = 0.1f * std::min(Metric(qviMetric::qvMELength, qviAxes::qvYAxis),
                                       Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis));
  // A line is named by the record it ends at. Record 1 is the start and ends no line, so a result
  // of 1 or less is reported as 0, nothing found.
  const int32_t n = gfFindPolyGonLineWithin(vertices_, x, y, 0, 0, radius, lineX, lineY);
  return n > 1 ? n : 0;
}

// ---------------------------------------------------------------------------------------------
// Resizing and repair

bool Outline::pfResizeVertexList(VertexList& list, float resizeValue, qviAxes axis) const {
  const bool xAxis = axis == qviAxes::qvXAxis;
  // The centre comes from this outline even when another list is passed in. Half the value goes to
  // each side, so a width of 10 resized by 2 becomes 12. An axis other than X is handled as Y.
  const float c = Metric(qviMetric::qvMECenter, xAxis ? qviAxes::qvXAxis : qviAxes::qvYAxis);
  ResizeList(list, c, resizeValue / 2, xAxis);
  return true;
}

bool Outline::Resize(float resizeValue, qviAxes axis) {
  gsNoteOutlineEdit();
  pfResizeVertexList(vertices_, resizeValue, axis);
  // Must follow the resize, which reads the centre through Metric; the refresh there would clear a
  // mark set earlier and leave the old size in the cache.
  MarkChanged();
  return true;
}

// Joins contours that touch end to end into one. The list is cut into pieces at each StartAt, and
// from the first piece a chain is built by adding any piece that starts or ends at the current
// end. The pieces are copies, so when false is returned the outline is as before.
bool Outline::FixContinuity() {
  gsNoteOutlineEdit();
  struct Piece {
    bool Used = false;
    float StartX = 0, StartY = 0, EndX = 0, EndY = 0;
    VertexList List = gfEmptyVertexList();
  };
  std::vector<Piece> pieces;
  for (size_t i = 1; i < vertices_.size(); ++i) {
    const auto& v = vertices_[i];
    if (IsStart(v)) {
      Piece p;
      p.StartX = p.EndX = v.EndX;
      p.StartY = p.EndY = v.EndY;
      p.List.push_back(v);
      pieces.push_back(std::move(p));
    } else if (!pieces.empty()) {
      auto& p = pieces.back();
      p.List.push_back(v);
      // A closing line ends where its piece started.
      p.EndX = v.VertexType == VT::qvPGDENDLINE ? p.StartX : v.EndX;
      p.EndY = v.VertexType == VT::qvPGDENDLINE ? p.StartY : v.EndY;
    }
  }
  // False also covers an outline that is already a single piece, since there is nothing to join.
  if (pieces.size() <= 1) return false;

  std::vector<size_t> chain{0};
  pieces[0].Used = true;
  float curX = pieces[0].EndX, curY = pieces[0].EndY;
  for (bool found = true; found;) {
    found = false;
    for (size_t k = 1; k < pieces.size() && !found; ++k) {
      auto& p = pieces[k];
      if (p.Used) continue;
      // Take (0, 0) to (4, 0), then (4, 3) to (4, 0), then (4, 3) to (0, 0). The second piece
      // touches with its end, so its list is reversed and the chain goes on from its stored start,
      // (4, 3), where the third begins.
      if (SamePoint(p.StartX, p.StartY, curX, curY)) {
        curX = p.EndX;
        curY = p.EndY;
      } else if (SamePoint(p.EndX, p.EndY, curX, curY)) {
        gsReverseVertices(p.List);
        curX = p.StartX;
        curY = p.StartY;
      } else {
        continue;
      }
      p.Used = true;
      chain.push_back(k);
      found = true;
    }
  }
  // A piece left over means a gap or a separate contour such as a hole, and then nothing is
  // joined.
  if (chain.size() != pieces.size()) return false;

  VertexList out = pieces[0].List;
  for (size_t n = 1; n < chain.size(); ++n) {
    const auto& list = pieces[chain[n]].List;
    out.insert(out.end(), list.begin() + 2, list.end());  // its StartAt is dropped
  }
  vertices_ = std::move(out);
  gsResetArcSides(vertices_);
  MarkChanged();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Transformations

template <typename F>
void Outline::TransformAll(F&& f) {
  // The derived lists are moved with the vertices instead of being rebuilt, so the changed mark is
  // not set. The extents are the exception: they are measured again, and must come last to see the
  // moved points.
  gsNoteOutlineEdit();
  f(vertices_);
  f(keepoutVertices_);
  f(grownVertices_);
  for (size_t t = 1; t <= 3; ++t) f(tolerances_[t].ToleranceVertices);
  psRefreshOutlineExtents();
}

void Outline::psSwapOutlineXY() {
  TransformAll([](VertexList& l) { SwapXY(l); });
}
void Outline::psMirrorOutlineLeftToRight() {
  TransformAll([](VertexList& l) { Mirror(l, true); });
}
void Outline::psMirrorOutlineTopToBottom() {
  TransformAll([](VertexList& l) { Mirror(l, false); });
}
void Outline::psMoveOutline(float dx, float dy) {
  TransformAll([&](VertexList& l) { Shift(l, dx, dy); });
}

void Outline::psRotateOutline(double angle, float centerX, float centerY) {
  TransformAll([&](VertexList& l) {
    gsRotateVertices(l, angle, centerX, centerY);
    gsResetArcSides(l);
  });
}

void Outline::Move(float shiftX, float shiftY) {
  TransformAll([&](VertexList& l) { gsMoveVertices(l, shiftX, shiftY); });
  // If edits were pending, the derived values are now rebuilt from vertices that have already
  // moved.
  RefreshIfChanged();
}

// ---------------------------------------------------------------------------------------------
// Package outline placed on a part

void Outline::psApplyOutlineToOutline(Outline& partOutline, std::string_view partName, float partX,
                                      float partY, float originX, float originY, float rotation,
                                      bool mirror) {
  // Tolerances follow only after a successful placement, because SetTolerance builds the part's
  // tolerance lists around the vertices it has just received.
  if (psPlaceVerticesOnOutline(partOutline, partName, partX, partY, originX, originY, rotation, mirror))
    psPassSourceAndTolerances(partOutline, rotation);
}

bool Outline::psPlaceVerticesOnOutline(Outline& partOutline, std::string_view partName, float partX,
                                       float partY, float originX, float originY, float rotation,
                                       bool mirror) {
  if (gfUpperBound(vertices_) < 1) return false;
  const bool transform = rotation != 0 || mirror;
  // The part's rotation is in radians; the GenCAM transform reads the file's angle unit, so a
  // file in degrees gets degrees and a file in radians the radians as they are.
  const float degrees =
      State().gencam.angleRadians ? rotation : static_cast<float>(rotation * 180.0 / kPiD);
  // The package origin has to be at zero before turning and the part position added after it, or
  // the shift would be turned as well. Without a turn, point (3, 2) with origin (1, 1) and part
  // position (10, 20) lands on (12, 21).
  auto place = [&](float& x, float& y) {
    x -= originX;
    y -= originY;
    if (transform) gsTransformGCPoint(degrees, mirror ? 1 : 0, x, y);
    x += partX;
    y += partY;
  };
  // The work is done on a copy, so the package outline stays as it is and can be placed on further
  // parts.
  VertexList copy = vertices_;
  for (size_t i = 1; i < copy.size(); ++i) {
    auto& v = copy[i];
    switch (v.VertexType) {
      case VT::qvPGDStartAt:
      case VT::qvPGDLINETO:
      case VT::qvPGDENDLINE: place(v.EndX, v.EndY); break;
      case VT::qvPGDCIRCARCTO:
        place(v.EndX, v.EndY);
        place(v.CenterX, v.CenterY);
        if (mirror) v.Dir = Reversed(v.Dir);
        break;
      default: break;
    }
  }
  gsResetArcSides(copy);
  if (&partOutline == this) return false;
  partOutline.psSetOutlineName(partName);
  partOutline.psReplaceOutlineVertices(copy);
  return true;
}

void Outline::psPassSourceAndTolerances(Outline& partOutline, float rotation) {
  partOutline.SetDesignSource(designSource_);
  // One full turn is added or taken off at most, which is enough for angles within a turn of the
  // range: minus a quarter turn becomes three quarters and is recognised below. Angles count as
  // quarter turns within 0.01 radians.
  double r = rotation;
  if (r < 0) r += kTwoPiD;
  if (r > static_cast<float>(kTwoPiD)) r -= kTwoPiD;
  const bool quarter = std::fabs(r - kTwoPiD / 4) < 0.01 || std::fabs(r - 3 * kTwoPiD / 4) < 0.01;
  for (int32_t t = 1; t <= 3; ++t) {
    const auto type = static_cast<qviToleranceType>(t);
    const float x = tolerances_[static_cast<size_t>(t)].XTol, y = tolerances_[static_cast<size_t>(t)].YTol;
    // At a quarter turn the part's X runs along the package's Y; a tolerance the package does not
    // give is then left as the part has it.
    if (!quarter || x != 0 || y != 0) {
      // At a quarter turn a package with X 0.1 and Y 0.3 gives the part X 0.3 and Y 0.1. At other
      // angles, 45 degrees included, the values go over unswapped, and zeros then overwrite the
      // part's own.
      partOutline.SetTolerance(qviAxes::qvXAxis, type, quarter ? y : x);
      partOutline.SetTolerance(qviAxes::qvYAxis, type, quarter ? x : y);
    }
    // This empties the package's own list, not the part's; the next build fills it again from the
    // package vertices.
    tolerances_[static_cast<size_t>(t)].ToleranceVertices.clear();
  }
}

}  // namespace qsb
