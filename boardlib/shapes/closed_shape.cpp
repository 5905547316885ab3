/*
 * Holds one closed shape as a kind, a descriptor of sizes, references and place, and an offset
 * from its container, and serves hit tests, handle dragging, transformations, extents and
 * placement on layers from that state. The text builders fill both shapeType_ and the descriptor's
 * Kind; the field reader and the psSetGC setters fill the descriptor alone. A polygon's geometry
 * lives in a GCPolyGon, to which the methods hand over when shapeType_ says polygon. A shape must
 * already be held by a shared_ptr when its polygon is attached, or the polygon gets no container.
 */
#include "boardlib/shapes/closed_shape.h"

#include <cmath>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/fixtures/cutout.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/line_builders.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/shapes/shape_builder.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qsb {

namespace {

using CS = qviClosedShapeType;
using SP = qviSizeParameters;
constexpr int32_t kReferenceNotFound = 1014;

std::string Trimmed(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

// A size text: a GenCAM dimension, 0 when it does not convert.
float Dimension(std::string_view text) { return gfConvGCDimToSng(Trimmed(text)); }

bool IsRoundedOrOval(CS type) { return type == CS::qvCSOval || type == CS::qvCSRectRound; }

// Width and height of the simple primitive behind a reference; false when the library does not
// hold the name.
bool ReferencedSize(const Primitives* primitives, std::string_view name, float& width, float& height) {
  // A missing library, an unknown name and an index outside the table all end in false, with width
  // and height left as they were.
  const auto primitive = primitives ? primitives->Item(name) : nullptr;
  const auto& table = State().gencam.simplePrimitives;
  const int32_t index = primitive ? primitive->pfGetPrimitiveIndex() : -1;
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return false;
  width = table[static_cast<size_t>(index)].D1;
  height = table[static_cast<size_t>(index)].D2;
  // A primitive with a single dimension, such as D1 = 5 and D2 = 0, counts as 5 by 5.
  if (height == 0) height = width;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GenCAM builders

void GCClosedShape::psSetFromGCText(qviClosedShapeType kind, std::string_view reference,
                                    std::string_view size1, std::string_view size2, std::string_view size3,
                                    std::string_view lineDescRef, std::string_view paintDescRef,
                                    std::string_view colorRef, std::string_view place) {
  // Both copies of the kind are set, because the property, hit-test and handle methods switch on
  // shapeType_, while the extents of non-polygons go by desc_.Kind.
  shapeType_ = desc_.Kind = kind;
  desc_.Size1 = Dimension(size1);
  desc_.Size2 = Dimension(size2);
  desc_.Size3 = Dimension(size3);
  desc_.LineDescRef = lineDescRef;
  desc_.PaintDescRef = paintDescRef;
  desc_.ColorRef = colorRef;
  desc_.RefName = reference;

  // "(X, Y[, rotation[,MIRROR]])": the mirror word must follow its comma without a blank.
  std::string text = Trimmed(place);
  std::erase(text, '(');
  std::erase(text, ')');
  std::vector<std::string> fields;
  // For "(1, 2, 90,MIRROR)" this yields "1", " 2", " 90" and "MIRROR". Blanks stay in the fields,
  // so the numeric ones are trimmed when they are converted. Empty text yields no field at all,
  // and a trailing comma an empty last one.
  for (size_t from = 0; !text.empty();) {
    const size_t comma = text.find(',', from);
    fields.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  // The point goes into the GenCAM point store and the descriptor keeps just its index. With fewer
  // than two fields nothing is stored and the index is 0; a missing rotation or mirror is 0 as
  // well.
  desc_.PlacePoint = fields.size() >= 2 ? gfStoreGCPoint(Dimension(fields[0]), Dimension(fields[1])) : 0;
  desc_.PlaceRotation = fields.size() >= 3 ? gfConvGCStrToSng(Trimmed(fields[2])) : 0;
  desc_.PlaceMirror = fields.size() >= 4 ? gfGetGCMirror(platform::AsciiUpper(fields[3])) : 0;

  // The offset is read back through the stored index, so it agrees with what other users of
  // PlacePoint find. An empty place means no offset and does not consult the store. The third axis
  // is not touched.
  const GCPoint p = place.empty() ? GCPoint{} : State().gencam.Point(desc_.PlacePoint);
  offset_[0] = p.X;
  offset_[1] = p.Y;
}

// This builder and those down to PolyGonRef differ in the kind and in which of the reference and
// size slots they fill; unused slots get empty text, which becomes size 0. The result is 0 in
// every case, so it tells nothing about whether a text could be converted.
int16_t GCClosedShape::Circle1(std::string_view diameter, std::string_view l, std::string_view p,
                               std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSCircle, "", diameter, "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::CircleRef(std::string_view r, std::string_view l, std::string_view p,
                                 std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSCircleRef, r, "", "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::RectCenter(std::string_view x, std::string_view y, std::string_view l,
                                  std::string_view p, std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSRectCenter, "", x, y, "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::RectCenterRef(std::string_view r, std::string_view l, std::string_view p,
                                     std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSRectCenterRef, r, "", "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::RectRound(std::string_view w, std::string_view h, std::string_view radius,
                                 std::string_view l, std::string_view p, std::string_view c,
                                 std::string_view place) {
  psSetFromGCText(CS::qvCSRectRound, "", w, h, radius, l, p, c, place);
  return 0;
}
int16_t GCClosedShape::RectRoundRef(std::string_view r, std::string_view l, std::string_view p,
                                    std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSRectRoundRef, r, "", "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::Diamond(std::string_view w, std::string_view h, std::string_view l, std::string_view p,
                               std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSDiamond, "", w, h, "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::DiamondRef(std::string_view r, std::string_view l, std::string_view p,
                                  std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSDiamondRef, r, "", "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::Hexagon(std::string_view size, std::string_view l, std::string_view p,
                               std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSHexagon, "", size, "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::HexagonRef(std::string_view r, std::string_view l, std::string_view p,
                                  std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSHexagonRef, r, "", "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::Octagon(std::string_view size, std::string_view l, std::string_view p,
                               std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSOctagon, "", size, "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::OctagonRef(std::string_view r, std::string_view l, std::string_view p,
                                  std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSOctagonRef, r, "", "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::Oval(std::string_view w, std::string_view h, std::string_view l, std::string_view p,
                            std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSOval, "", w, h, "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::OvalRef(std::string_view r, std::string_view l, std::string_view p, std::string_view c,
                               std::string_view place) {
  psSetFromGCText(CS::qvCSOvalRef, r, "", "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::RectCham(std::string_view w, std::string_view h, std::string_view chamfer,
                                std::string_view l, std::string_view p, std::string_view c,
                                std::string_view place) {
  psSetFromGCText(CS::qvCSRectCham, "", w, h, chamfer, l, p, c, place);
  return 0;
}
int16_t GCClosedShape::RectChamRef(std::string_view r, std::string_view l, std::string_view p,
                                   std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSRectChamRef, r, "", "", "", l, p, c, place);
  return 0;
}
int16_t GCClosedShape::PolyGonRef(std::string_view r, std::string_view l, std::string_view p,
                                  std::string_view c, std::string_view place) {
  psSetFromGCText(CS::qvCSPolygonRef, r, "", "", "", l, p, c, place);
  return 0;
}

void GCClosedShape::psSetFromGCFields(const std::vector<std::string>& fields, qviClosedShapeType kind) {
  // Sets the descriptor's kind but not shapeType_, so methods that switch on shapeType_ keep
  // treating the shape as they did before. Fields read before the list runs out stay in force, and
  // later members keep their earlier values.
  desc_.Kind = kind;
  const auto k = static_cast<int32_t>(kind);
  size_t n = 0;
  const std::string* f = nullptr;
  // The next field; false at the first missing one, which ends the build quietly.
  auto next = [&](const std::string*& text) {
    text = n < fields.size() ? &fields[n++] : nullptr;
    return text != nullptr;
  };
  float* sizes[] = {&desc_.Size1, &desc_.Size2, &desc_.Size3};
  int32_t sizeCount = 0;
  bool reference = false;
  // Odd kinds carry sizes and even kinds up to 16 name a primitive. Kind 13 thus reads three
  // sizes, three descriptor references, then point, rotation and mirror, nine fields in all; kind
  // 2 reads one name in place of the sizes, seven in all.
  if (k == 1 || k == 5 || k == 7)
    sizeCount = 1;
  else if (k == 3 || k == 9 || k == 11)
    sizeCount = 2;
  else if (k == 13 || k == 15)
    sizeCount = 3;
  else if (k >= 2 && k <= 16 && k % 2 == 0)
    reference = true;
  // A kind with neither sizes nor a reference goes straight to the three place fields.
  const bool texts = sizeCount > 0 || reference;

  if (reference) {
    if (!next(f)) return;
    desc_.RefName = *f;
  }
  for (int32_t s = 0; s < sizeCount; ++s) {
    if (!next(f)) return;
    *sizes[s] = Dimension(*f);
  }
  if (texts) {
    for (std::string* target : {&desc_.LineDescRef, &desc_.PaintDescRef, &desc_.ColorRef}) {
      if (!next(f)) return;
      *target = *f;
    }
  }
  if (!next(f)) return;
  int32_t point = 0;
  // Here the place is the index of a stored point, not a pair of coordinates as in
  // psSetFromGCText. Text that is no integer leaves PlacePoint as it was, and reading goes on with
  // the rotation.
  if (platform::TryParseInt32(Trimmed(*f), point)) desc_.PlacePoint = point;
  if (!next(f)) return;
  desc_.PlaceRotation = gfConvGCStrToSng(Trimmed(*f));
  if (!next(f)) return;
  desc_.PlaceMirror = gfGetGCMirror(*f);
}

void GCClosedShape::psSetGCCircle(float x, float y, float diameter) {
  // Like psSetGCRectCenter below, this writes the descriptor alone: shapeType_ and offset_ stay,
  // and the position is found through PlacePoint.
  desc_.Kind = CS::qvCSCircle;
  desc_.Size1 = diameter;
  desc_.PlacePoint = gfStoreGCPoint(x, y);
}

void GCClosedShape::psSetGCRectCenter(float x, float y, float width, float height) {
  desc_.Kind = CS::qvCSRectCenter;
  desc_.Size1 = width;
  desc_.Size2 = height;
  desc_.PlacePoint = gfStoreGCPoint(x, y);
}

// ---------------------------------------------------------------------------------------------
// Polygon

void GCClosedShape::AttachPolyGon(const std::shared_ptr<GCPolyGon>& polygon) {
  polyGon_ = polygon;
  // A shape held by no shared owner has no offset to lend: its polygon's points stay as stored.
  if (auto self = weak_from_this().lock()) polygon->psSetContainer(self);
}

std::shared_ptr<GCPolyGon> GCClosedShape::PolyGon(std::string_view lineDescRef, std::string_view paintDescRef,
                                                  std::string_view colorRef) {
  // A shape without a kind becomes a polygon by this call; one that already has another kind keeps
  // it and the caller gets null.
  if (shapeType_ == CS::qvCSNone) shapeType_ = CS::qvCSPolygon;
  if (shapeType_ != CS::qvCSPolygon) return nullptr;
  // A shape holds one polygon: a second call gives that one (a board's outline is asked this way).
  if (polyGon_) return polyGon_;
  auto polygon = std::make_shared<GCPolyGon>();
  if (!lineDescRef.empty()) polygon->psSetLineDescRef(lineDescRef);
  if (!paintDescRef.empty()) polygon->psSetPaintDescRef(paintDescRef);
  if (!colorRef.empty()) polygon->psSetColorRef(colorRef);
  AttachPolyGon(polygon);
  return polyGon_;
}

std::shared_ptr<GCPolyGon> GCClosedShape::pfGetPolyGon() {
  // Creates an empty polygon on demand, so the result is not null, but gives it no container. A
  // caller that needs the shape's offset in the polygon has to go through AttachPolyGon, as Copy
  // does.
  if (!polyGon_) polyGon_ = std::make_shared<GCPolyGon>();
  return polyGon_;
}

// ---------------------------------------------------------------------------------------------
// Properties

float GCClosedShape::Offset(qviAxes axis) const {
  const auto a = static_cast<int32_t>(axis);
  // Axes are numbered from 1 and the array from 0. An axis outside 1 to 3 reads as 0 here and is
  // ignored by SetOffset.
  return a >= 1 && a <= 3 ? offset_[static_cast<size_t>(a - 1)] : 0;
}

void GCClosedShape::SetOffset(qviAxes axis, float value) {
  const auto a = static_cast<int32_t>(axis);
  if (a >= 1 && a <= 3) offset_[static_cast<size_t>(a - 1)] = value;
}

void GCClosedShape::SetSelected(bool value) {
  selected_ = value;
  // The vertices of a polygon carry their own selection flags, and the handle search looks for
  // selected vertices, so the flags have to follow the shape's.
  if (shapeType_ == CS::qvCSPolygon && polyGon_) polyGon_->psSelectAllVertices(value);
  // Reading the cutout's selection makes it drop its own flag once a shape is unselected, so that
  // its drawing stops giving the other shapes grab handles.
  if (container_) container_->Selected();
}

float GCClosedShape::SizeParameters(qviSizeParameters paramType) {
  const float s1 = desc_.Size1, s2 = desc_.Size2, s3 = desc_.Size3;
  switch (shapeType_) {
    case CS::qvCSCircle:
      if (paramType == SP::qvSPWidth) return s1;
      if (paramType == SP::qvSPRadius) return s1 / 2;
      // A circle's Size1 is its diameter: 10 gives radius 5 and area 78.54.
      if (paramType == SP::qvSPArea) return static_cast<float>(kPiD * (s1 / 2.0) * (s1 / 2.0));
      return 0;
    case CS::qvCSDiamond:
      // A diamond covers half its box, so 6 by 4 gives 12. Width and height fall through to the
      // common code below the switch.
      if (paramType == SP::qvSPArea) return s1 * s2 / 2;
      break;
    case CS::qvCSHexagon:
    // These kinds have one size, from point to point; any other parameter reads as 0.
    case CS::qvCSOctagon: return paramType == SP::qvSPPointToPoint ? s1 : 0;
    case CS::qvCSOval:
    case CS::qvCSRectCenter: break;
    case CS::qvCSRectCham:
      if (paramType == SP::qvSPChamfer) return s3;
      break;
    case CS::qvCSRectRound:
      if (paramType == SP::qvSPRadius) return s3;
      break;
    case CS::qvCSPolygon: {
      // The sizes of a polygon are not kept up to date but measured here from its extremes and
      // written to the descriptor, which is why this getter is not const. The area is that of the
      // measured box. A shape without a polygon gets an empty one first.
      auto polygon = pfGetPolyGon();
      desc_.Size1 = polygon->Metric(qviMetric::qvMEMax, qviAxes::qvXAxis) -
                    polygon->Metric(qviMetric::qvMEMin, qviAxes::qvXAxis);
      desc_.Size2 = polygon->Metric(qviMetric::qvMEMax, qviAxes::qvYAxis) -
                    polygon->Metric(qviMetric::qvMEMin, qviAxes::qvYAxis);
      if (paramType == SP::qvSPWidth) return desc_.Size1;
      if (paramType == SP::qvSPHeight) return desc_.Size2;
      if (paramType == SP::qvSPArea) return desc_.Size1 * desc_.Size2;
      return 0;
    }
    default: return 0;
  }
  // The box kinds: width, height and their product.
  if (paramType == SP::qvSPWidth) return s1;
  if (paramType == SP::qvSPHeight) return s2;
  if (paramType == SP::qvSPArea) return s1 * s2;
  return 0;
}

void GCClosedShape::SetSizeParameters(qviSizeParameters paramType, float value) {
  const bool width = paramType == SP::qvSPWidth, height = paramType == SP::qvSPHeight;
  switch (shapeType_) {
    // Parameters that do not belong to the kind are ignored without notice. A polygon takes none,
    // since its sizes follow from its vertices.
    case CS::qvCSCircle:
      if (width) desc_.Size1 = value;
      break;
    case CS::qvCSHexagon:
    case CS::qvCSOctagon:
      if (paramType == SP::qvSPPointToPoint) desc_.Size1 = value;
      break;
    case CS::qvCSDiamond:
    case CS::qvCSOval:
    case CS::qvCSRectCenter:
    case CS::qvCSRectCham:
    case CS::qvCSRectRound:
      if (width) desc_.Size1 = value;
      if (height) desc_.Size2 = value;
      if (shapeType_ == CS::qvCSRectCham && paramType == SP::qvSPChamfer) desc_.Size3 = value;
      if (shapeType_ == CS::qvCSRectRound && paramType == SP::qvSPRadius) {
        // The corner arcs must fit into both sides. With 10 by 6 a radius of 3 is accepted, as 6
        // fits both, while 4 is refused and the old radius stays.
        const float twice = 2 * value;
        if (twice <= desc_.Size1 && twice <= desc_.Size2) desc_.Size3 = value;
      }
      break;
    default: break;
  }
}

void GCClosedShape::Copy(GCClosedShape& copyTo) const {
  // Copying onto itself would have the polygon copied onto itself too.
  if (&copyTo == this) return;
  copyTo.offset_ = offset_;
  copyTo.shapeType_ = shapeType_;
  copyTo.desc_ = desc_;
  copyTo.color_ = color_;
  // Goes through the setter, so that the target's polygon and cutout learn of the change.
  // shapeType_ has to be copied before, because the setter asks it whether there are vertices to
  // select. The target keeps its own container.
  copyTo.SetSelected(selected_);
  copyTo.pocket_ = pocket_;
  copyTo.tag_ = tag_;
  if (shapeType_ == CS::qvCSPolygon) {
    // The vertices are copied into the target's own polygon, so the two shapes share none.
    // Attaching it afterwards makes the target, not this shape, its container.
    auto target = copyTo.pfGetPolyGon();
    if (polyGon_) polyGon_->Copy(*target);
    copyTo.AttachPolyGon(target);
  }
}

// ---------------------------------------------------------------------------------------------
// Hit test and handles

bool GCClosedShape::pfPointInShape(float x, float y, float originX, float originY) const {
  // The test is made in the caller's coordinates: the origin is where the container lies, and the
  // shape's offset is added to it.
  const float cx = originX + offset_[0], cy = originY + offset_[1];
  switch (shapeType_) {
    case CS::qvCSCircle: return std::hypot(double(x) - cx, double(y) - cy) <= desc_.Size1 / 2.0;
    case CS::qvCSOval:
    case CS::qvCSRectRound:
      // Ovals and rounded rectangles are tested by their box, edges included, so a point in a
      // cut-off corner counts as a hit.
      return x >= cx - desc_.Size1 / 2 && x <= cx + desc_.Size1 / 2 && y >= cy - desc_.Size2 / 2 &&
             y <= cy + desc_.Size2 / 2;
    case CS::qvCSPolygon: return polyGon_ && polyGon_->pfPointInsideAt(x, y, cx, cy);
    default: return false;
  }
}

bool GCClosedShape::pfNearHandle(float x, float y, float handleX, float handleY) const {
  // The catch area is a square reaching handleSize_ to each side of the handle, its edges
  // included.
  return std::fabs(static_cast<float>(x - handleX)) <= handleSize_ &&
         std::fabs(static_cast<float>(y - handleY)) <= handleSize_;
}

namespace {

// Handle positions 1 to 4 (slot 0 unused) of a circle or a box about (cx, cy).
std::array<std::array<float, 2>, 5> HandlePositions(qviClosedShapeType type, float cx, float cy, float size1,
                                                    float size2) {
  std::array<std::array<float, 2>, 5> h{};
  if (type == CS::qvCSCircle) {
    // A circle's handles sit on the rim at the ends of its axes: 1 and 3 are the high and low Y
    // ends, 2 and 4 the high and low X ends.
    const float r = size1 / 2;
    h[1] = {cx, cy + r};
    h[2] = {cx + r, cy};
    h[3] = {cx, cy - r};
    h[4] = {cx - r, cy};
  } else {
    // A box has its handles on the corners: 1 and 2 share the low X side, 1 and 4 the low Y side.
    // psDragHandle relies on this numbering to know which side moves, so both must change
    // together.
    const float x1 = cx - size1 / 2, x2 = cx + size1 / 2, y1 = cy - size2 / 2, y2 = cy + size2 / 2;
    h[1] = {x1, y1};
    h[2] = {x1, y2};
    h[3] = {x2, y2};
    h[4] = {x2, y1};
  }
  return h;
}

}  // namespace

bool GCClosedShape::pfFindHandle(float x, float y, float originX, float originY, float& handleX,
                                 float& handleY, int32_t& handle) const {
  // Handles exist on a selected shape alone. For circles and boxes the three results are written
  // on a hit and otherwise left as they were.
  if (!selected_) return false;
  const float cx = originX + offset_[0], cy = originY + offset_[1];
  if (shapeType_ == CS::qvCSPolygon)
    return polyGon_ && polyGon_->pfFindSelectedVertexAt(x, y, cx, cy, handleX, handleY, handle);
  if (shapeType_ != CS::qvCSCircle && !IsRoundedOrOval(shapeType_)) return false;
  // A second size of 0 is taken as equal to the first, so the box becomes a square.
  const float size2 = desc_.Size2 == 0 ? desc_.Size1 : desc_.Size2;
  const auto h = HandlePositions(shapeType_, cx, cy, desc_.Size1, size2);
  // The first match wins, so where handles of a tiny shape overlap the lowest number is found.
  for (int32_t i = 1; i <= 4; ++i) {
    if (!pfNearHandle(x, y, h[static_cast<size_t>(i)][0], h[static_cast<size_t>(i)][1])) continue;
    handleX = h[static_cast<size_t>(i)][0];
    handleY = h[static_cast<size_t>(i)][1];
    handle = i;
    return true;
  }
  return false;
}

float GCClosedShape::pfGetHandleLoc(qviAxes axis, int32_t handle) const {
  if (shapeType_ != CS::qvCSCircle && shapeType_ != CS::qvCSRectRound) return 0;
  // Besides a real handle number this needs the X or Y axis; other input reads as 0.
  if (handle < 1 || handle > 4 || (axis != qviAxes::qvXAxis && axis != qviAxes::qvYAxis)) return 0;
  // No origin is added, so the result is relative to the container, the same frame in which
  // psDragHandle expects its c.
  const auto h = HandlePositions(shapeType_, offset_[0], offset_[1], desc_.Size1, desc_.Size2);
  return h[static_cast<size_t>(handle)][axis == qviAxes::qvXAxis ? 0 : 1];
}

void GCClosedShape::psDragHandle(qviAxes axis, int32_t handle, float c) {
  const bool x = axis == qviAxes::qvXAxis, y = axis == qviAxes::qvYAxis;
  if (shapeType_ == CS::qvCSCircle) {
    // A rim handle moves along its own axis alone: 1 and 3 along Y, 2 and 4 along X. A drag in the
    // other direction is ignored.
    const bool vertical = handle == 1 || handle == 3, horizontal = handle == 2 || handle == 4;
    if (!((vertical && y) || (horizontal && x))) return;
    float& m = offset_[x ? 0 : 1];
    // The new diameter is the distance from the dragged point to the opposite rim, which stays
    // put. With centre 0 and diameter 10, dragging handle 2 to 7 gives d = 7 + 5 = 12 and a centre
    // of 7 - 6 = 1, so the circle now runs from -5 to 7.
    const float d = std::fabs(m - c) + desc_.Size1 / 2;
    m = handle <= 2 ? c - d / 2 : c + d / 2;
    desc_.Size1 = d;
  } else if (shapeType_ == CS::qvCSRectRound) {
    // The corner radius is not changed by a drag, so a side that would not stay longer than two
    // radii is refused and the shape keeps its last size.
    const float twiceRadius = 2 * desc_.Size3;
    if (x) {
      const float w = std::fabs(offset_[0] - c) + desc_.Size1 / 2;
      if (w <= twiceRadius) return;
      // The opposite side stays where it is. For handles 1 and 2, on the low X side, the centre
      // lies half the new width above c, for 3 and 4 half of it below.
      offset_[0] = handle <= 2 ? c + w / 2 : c - w / 2;
      desc_.Size1 = w;
    } else if (y) {
      const float h = std::fabs(offset_[1] - c) + desc_.Size2 / 2;
      if (twiceRadius >= h) return;
      // The pairs differ from the X case because corners 1 and 4 share the low Y side.
      offset_[1] = handle == 1 || handle == 4 ? c + h / 2 : c - h / 2;
      desc_.Size2 = h;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Transformations, offsets, metrics and extents

void GCClosedShape::psMirrorLeftToRight() {
  // The offset is mirrored about the container's origin. The other kinds look the same after
  // mirroring, whereas a polygon has to mirror its own points too.
  offset_[0] = -offset_[0];
  if (shapeType_ == CS::qvCSPolygon && polyGon_) polyGon_->fsMirrorLeftToRight();
}

void GCClosedShape::psMirrorTopToBottom() {
  offset_[1] = -offset_[1];
  if (shapeType_ == CS::qvCSPolygon && polyGon_) polyGon_->fsMirrorTopToBottom();
}

void GCClosedShape::psSwapShapeXY() {
  // These kinds have different sizes along X and Y, which trade places with the axes. A circle,
  // hexagon or octagon has one size and needs just its offset swapped.
  if (shapeType_ == CS::qvCSOval || shapeType_ == CS::qvCSRectCenter || shapeType_ == CS::qvCSRectCham ||
      shapeType_ == CS::qvCSRectRound)
    std::swap(desc_.Size1, desc_.Size2);
  if (shapeType_ == CS::qvCSPolygon && polyGon_) polyGon_->psSwapPolyGonXY();
  std::swap(offset_[0], offset_[1]);
}

float GCClosedShape::pfGetAbsOffset(qviAxes axis) const {
  const auto a = static_cast<int32_t>(axis);
  if (a < 1 || a > 3) return 0;
  // A shape of a plate's cutout added without its container gets it from the system first.
  if (!container_)
    if (System* system = System::Current()) system->fsUpdateContainers();
  // The container is tested again because the update above may have set it. If there is still
  // none, the shape's own offset is all there is to give.
  if (!container_) return Offset(axis);
  // Containers contribute to X and Y; for the third axis a contained shape reports 0.
  return a == 3 ? 0.0f : container_->Loc(axis) + Offset(axis);
}

float GCClosedShape::pfGetShapeMetric(qviAxes axis, int32_t which, float origin) const {
  if (which != 1 && which != 2) return 0;
  // which is 1 for the low and 2 for the high extreme. A circle of diameter 10 at offset 3 with
  // origin 0 gives -2 and 8.
  const float sign = which == 1 ? -1.0f : 1.0f;
  const bool x = axis == qviAxes::qvXAxis;
  if (!x && axis != qviAxes::qvYAxis) return 0;
  switch (shapeType_) {
    case CS::qvCSCircle: return origin + Offset(axis) + sign * desc_.Size1 / 2;
    case CS::qvCSRectRound: return origin + Offset(axis) + sign * (x ? desc_.Size1 : desc_.Size2) / 2;
    case CS::qvCSPolygon: return polyGon_ ? polyGon_->Metric(static_cast<qviMetric>(which), axis) : 0;
    default: return 0;
  }
}

void GCClosedShape::psGetShapeDefExtents(const Primitives* primitives, float& minX, float& minY, float& maxX,
                                         float& maxY) const {
  // Two opposite corners are enough to widen the extents to a box about the origin. The definition
  // is measured unplaced, so neither offset nor rotation enters. The four limits are widened and
  // not reset, so the caller supplies their starting values.
  auto widen = [&](float w, float h) {
    gsAddGCPointToExtents(-w, -h, 0, 0, minX, minY, maxX, maxY);
    gsAddGCPointToExtents(w, h, 0, 0, minX, minY, maxX, maxY);
  };
  if (shapeType_ == CS::qvCSPolygon) {
    // A polygon read from GenCAM names its definition and holds no vertices.
    if (polyGon_) gsWidenByPolyDef(*polyGon_, minX, minY, maxX, maxY);
    return;
  }
  // Goes by the descriptor's kind, since that tells a shape with sizes of its own from one that
  // names a primitive.
  switch (desc_.Kind) {
    case CS::qvCSCircle:
    case CS::qvCSDiamond:
    case CS::qvCSHexagon:
    case CS::qvCSOctagon: widen(desc_.Size1 / 2, desc_.Size1 / 2); break;
    case CS::qvCSOval:
    case CS::qvCSRectCenter:
    case CS::qvCSRectCham:
    case CS::qvCSRectRound: widen(desc_.Size1 / 2, desc_.Size2 / 2); break;
    case CS::qvCSCircleRef:
    case CS::qvCSDiamondRef:
    case CS::qvCSHexagonRef:
    case CS::qvCSOctagonRef:
    case CS::qvCSRectCenterRef: {
      float w = 0, h = 0;
      // A name the library does not hold is entered as a compile error and leaves the extents
      // alone, so that reading can go on.
      if (ReferencedSize(primitives, desc_.RefName, w, h))
        widen(w / 2, h / 2);
      else
        gsAddCompileError("Shape", desc_.RefName, "", kReferenceNotFound);
      break;
    }
    default: break;
  }
}

void GCClosedShape::psPlaceOnLayer(CircuitBoard* board, Layer& layer, const Primitives* primitives,
                                   int32_t shapeCode, float offsetX, float offsetY, float rotation,
                                   int32_t mirror, int32_t netID) {
  if (shapeType_ == CS::qvCSPolygon) {
    if (polyGon_)
      polyGon_->psPlaceOnLayer(board, layer, primitives, shapeCode, offsetX, offsetY, rotation, mirror,
                               netID);
    return;
  }
  // The line code is resolved for every kind but polygons, while the aperture code stays 0 unless
  // the shape is a circle with its own diameter.
  const int32_t lineCode = gfGetPrimitiveRefCode(desc_.LineDescRef, primitives, board, "ClosedShape");
  int32_t apertureCode = 0;
  if (desc_.Kind == CS::qvCSCircle && primitives) {
    // A circle flashes the circle primitive of its diameter, defined (in file units) and put on
    // the board when the library does not hold it yet. The library is the product's own.
    const std::string name = "CIRCLE" + platform::FormatSingle(desc_.Size1);
    auto circle = primitives->Item(name);
    if (!circle) {
      // Held by reference, so a factor still at 0 is set to 1 for the whole library and not just
      // for the division below. With a factor of 2, a diameter of 50 is defined as 25.
      float& unitFactor = State().gencamUnitFactor;
      if (unitFactor == 0.0f) unitFactor = 1.0f;
      const_cast<Primitives*>(primitives)->CircleDef(name, platform::FormatSingle(desc_.Size1 / unitFactor));
      // Looked up again because CircleDef may not have produced an entry; the aperture code then
      // stays 0. The primitive goes to the board just once, when it is created here.
      circle = primitives->Item(name);
      if (circle && board) circle->pfAddPrimitiveToBoard(*board, 0.0f, 0);
    }
    if (circle)
      apertureCode = circle->pfGetShapeCode(0.0f, 0, 1.0f, board ? board->Key() : std::string_view{});
  }
  layer.psAddClosedShapeToLayer(desc_, primitives, apertureCode, offsetX, offsetY, rotation, mirror, netID,
                                lineCode);
}

void GCClosedShape::psAddToLineArray(Product* product, LineArray& lines, const Primitives* primitives,
                                     bool useDefaultLine, float offsetX, float offsetY, float rotation,
                                     int32_t mirror, int32_t netID, int32_t& lastApertureIndex,
                                     int32_t& nextIndex) {
  if (shapeType_ == CS::qvCSPolygon) {
    if (polyGon_)
      polyGon_->psAddToLineArray(product, lines, primitives, useDefaultLine, offsetX, offsetY, rotation,
                                 mirror, netID, lastApertureIndex, nextIndex);
    return;
  }
  // An empty line reference is normal and leaves the code at 0. A name that cannot be found is
  // reported as a compile error, yet the shape is still added, with code 0.
  int32_t lineCode = 0;
  if (!desc_.LineDescRef.empty()) {
    if (const auto line = primitives ? primitives->Item(desc_.LineDescRef) : nullptr)
      lineCode = gfGetPrimitiveProductCode(*line, product);
    else
      gsAddCompileError("ClosedShape", desc_.LineDescRef, "", kReferenceNotFound);
  }
  // lastApertureIndex and nextIndex are passed on by reference, so the numbering runs through a
  // series of shapes added to the same array. useDefaultLine matters to polygons alone.
  gsAddClosedShapeToLineArray(desc_, primitives, lines, rotation, mirror, offsetX, offsetY, lineCode, netID,
                              lastApertureIndex, nextIndex, 0);
}

// ---------------------------------------------------------------------------------------------
// The board outline

bool GCClosedShape::pfPolygonExtents(float& minX, float& minY, float& maxX, float& maxY) const {
  // This test has to come first, because the next line reads the polygon's vertices. For an
  // outline that is not closed the four results stay as they were.
  if (!pfPolygonClosed()) return false;
  gsGetPolyGonExtents(polyGon_->Vertices(), minX, minY, maxX, maxY, offset_[0], offset_[1], true);
  return true;
}

void GCClosedShape::psSetPolygonVisible(bool value) {
  if (polyGon_) polyGon_->SetVisible(value);
}

void GCClosedShape::psMoveShape(float deltaX, float deltaY) {
  // Moves the offset and not the polygon's vertices, which are stored relative to it.
  offset_[0] += deltaX;
  offset_[1] += deltaY;
}

}  // namespace qsb
