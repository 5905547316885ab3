/*
 * Gives the format readers helpers that find or create layers, plates, fixture sets, primitives,
 * nets, net tests and parts, build polygon outlines, and repair pads, pins and nets on a board.
 * The get-or-add helpers look an object up first and create it only on a miss, so a repeated call
 * returns the object that is already there. Primitives, pad-access requests, the tester key and
 * no-connect names go through the shared import context, so a product has to be bound before a
 * primitive can be defined. Layers, pads, pins and test points are numbered from 1.
 */
#include "cadreader/core/model_helpers.h"

#include "boardlib/devices/net_test.h"
#include "boardlib/enums/gencam.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/test_points.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/primitives.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/gcpolygon.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/layer_sets.h"
#include "platform/core/conversions.h"
#include "platform/core/plain_decimal.h"
#include "platform/core/text_compare.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qdr {

// The first match in layer order wins, and no match gives null. The callers here pass surface 1
// for top and 2 for bottom.
std::shared_ptr<qsb::Layer> gfDRGetLayerFromSurfaceAndType(const qsb::Layers& layers, int32_t surface,
                                                           int32_t layerType) {
  for (int32_t i = 1; i <= layers.Count(); ++i) {
    auto layer = layers.Item(i);
    if (layer && static_cast<int32_t>(layer->Surface()) == surface &&
        static_cast<int32_t>(layer->LayerType()) == layerType)
      return layer;
  }
  return nullptr;
}

// Any key but MFK| is a plain lookup that may find nothing. For MFK| a board that has sets but
// none under that key gives its first set, and only a board without any set gets a new one.
std::shared_ptr<qsb::Fixture> gfDRGetFixture(qsb::CircuitBoard& board, const std::string& key) {
  auto sets = board.Fixtures();
  if (key != "MFK|") return sets->Item(key);
  if (auto set = sets->Item(key)) return set;
  if (sets->Count() > 0) return sets->Item(1);
  return sets->Add(key, key);
}

namespace {
std::shared_ptr<qsb::Plate> GetOrAddPlate(qsb::Product& product, const std::string& key,
                                          const std::string& name, float z, int32_t plateType) {
  // A plate that exists is returned as it stands; the name, height, thickness and type given here
  // apply to a new plate only.
  if (auto plate = product.Plates().Item(key)) return plate;
  auto plate = std::make_shared<qsb::Plate>();
  plate->SetName(name);
  plate->SetKey(key);
  plate->SetOffset(qsb::qviAxes::qvZAxis, z);
  plate->SetThickness(0.375f);
  plate->SetPlateType(static_cast<qsb::qviPlateType>(plateType));
  product.Plates().Add(plate, key);
  return plate;
}

std::shared_ptr<qsb::Plate> SizePlate(std::shared_ptr<qsb::Plate> plate, float width, float height,
                                      float offsetX, float offsetY, int32_t color) {
  if (!plate) return plate;
  // The outline starts at the plate's own origin and carries only the size; where the plate lies
  // comes from the two offsets alone. A plate found by its key is resized here just like a new
  // one.
  gsDRAddPlateOutline(*plate, 0, 0, width, height, color);
  plate->SetOffset(qsb::qviAxes::qvXAxis, offsetX);
  plate->SetOffset(qsb::qviAxes::qvYAxis, offsetY);
  return plate;
}
}  // namespace

std::shared_ptr<qsb::Plate> gfDRGetOrAddProbePlate(qsb::Product& product) {
  return GetOrAddPlate(product, "ProbePlate", "Probe", 0.0f, 1);
}

std::shared_ptr<qsb::Plate> gfDRAddProbePlate(qsb::Product& product, float width, float height, float offsetX,
                                              float offsetY) {
  return SizePlate(gfDRGetOrAddProbePlate(product), width, height, offsetX, offsetY, 10485760);
}

std::shared_ptr<qsb::Plate> gfDRAddHoldDownPlate(qsb::Product& product, float width, float height,
                                                 float offsetX, float offsetY) {
  return SizePlate(GetOrAddPlate(product, "PEPK|", "Pressure", 4.0f, 2), width, height, offsetX, offsetY,
                   16711935);
}

// The plate's outline becomes a closed rectangle of the size from its origin; the position is the
// plate's offset. VertexAdd takes board coordinates and stores them less the plate's current
// offset, so the corners are given at that offset: a plate sized again keeps its outline at its
// own origin instead of shifted back by the earlier offset.
void gsDRAddPlateOutline(qsb::Plate& plate, float x1, float y1, float x2, float y2, int32_t color) {
  // Only the differences count, so the two corners may come in any order and their position is not
  // used.
  const float w = std::fabs(x2 - x1);
  const float h = std::fabs(y2 - y1);
  const float ox = plate.Offset(qsb::qviAxes::qvXAxis);
  const float oy = plate.Offset(qsb::qviAxes::qvYAxis);
  qsb::GCPolyGon& outline = plate.Outline();
  while (outline.VertexCount() > 0) outline.VertexDelete(1);
  // With the plate's offset at (2, 1) and a size of 10 by 5, the corners go in as (2, 1), (2, 6),
  // (12, 6) and (12, 1) and are stored as (0, 0), (0, 5), (10, 5) and (10, 0). The last element
  // returns to the start and closes the outline.
  outline.VertexAdd(0, qsb::qviPolyGonElementType::qvPGDStartAt, ox, oy);
  outline.VertexAdd(0, qsb::qviPolyGonElementType::qvPGDLINETO, ox, oy + h);
  outline.VertexAdd(0, qsb::qviPolyGonElementType::qvPGDLINETO, ox + w, oy + h);
  outline.VertexAdd(0, qsb::qviPolyGonElementType::qvPGDLINETO, ox + w, oy);
  outline.VertexAdd(0, qsb::qviPolyGonElementType::qvPGDENDLINE, ox, oy);
  plate.SetColor(color);
}

namespace {
std::shared_ptr<qsb::Fixture> GetOrAddPlateSet(qsb::Plate* plate, const std::string& key) {
  // A null plate gives a null set, which the 3070 load tests for before it copies test points.
  if (!plate) return nullptr;
  if (auto set = plate->Fixtures().Item(key)) return set;
  auto set = std::make_shared<qsb::Fixture>();
  set->SetKey(key);
  set->SetView(qsb::qviTestPointsView::qvTPDrawAllOnSide);
  plate->Fixtures().Add(set, key);
  return set;
}
}  // namespace

std::shared_ptr<qsb::Fixture> gfDRGetOrAddTransferFixture(qsb::Plate* plate) {
  return GetOrAddPlateSet(plate, "TRPK|");
}

std::shared_ptr<qsb::Fixture> gfDRGetOrAddDrilledTransferFixture(qsb::Plate* plate) {
  return GetOrAddPlateSet(plate, "DTF|");
}

// Adds to whatever the target already holds, so several boards can be collected in one set.
void gsDRCopyFixture(const qsb::Fixture& source, qsb::Fixture& target) {
  const int32_t count = source.TPCount();
  for (int32_t i = 1; i <= count; ++i) {
    // TPAdd gives the number of the new point. It differs from i as soon as the target was not
    // empty, so the remaining attributes are set through n.
    const int32_t n = target.TPAdd(source.TPNumber(i), source.TPName(i), source.TPX(i), source.TPY(i),
                                   source.TPSide(i), source.TPDiameter(i));
    target.SetTPWiring(n, source.TPWiring(i));
    target.SetTPFamily(n, source.TPFamily(i));
    target.SetTPShape(n, source.TPShape(i));
    target.SetTPSpring(n, source.TPSpring(i));
    target.SetTPColor(n, source.TPColor(i));
  }
}

// The coordinates stay as text here, because the scale is known only when gsSetPadAccessFromArrays
// applies the requests.
void gsAddSetPadAccessToArray(const std::string& xText, const std::string& yText, int32_t side,
                              int32_t access) {
  ImportContext().gPadAccessRequests.push_back(DRPadAccessRequest{xText, yText, side, access});
}

// The list is read but not emptied, so the same requests can be applied to another board, and a
// caller that wants a fresh start has to reset it.
void gsSetPadAccessFromArrays(float scale, qsb::CircuitBoard& board) {
  const auto& requests = ImportContext().gPadAccessRequests;
  // Fewer than two entries means that only the empty entry 0 is there.
  if (requests.size() < 2) return;
  auto layers = board.Layers();
  auto top = gfDRGetLayerFromSurfaceAndType(*layers, 1, 0);
  auto bottom = gfDRGetLayerFromSurfaceAndType(*layers, 2, 0);
  for (size_t i = 1; i < requests.size(); ++i) {
    const DRPadAccessRequest& r = requests[i];
    qsb::Layer* layer = r.Side == 1 ? top.get() : r.Side == 2 ? bottom.get() : nullptr;
    // Skips a side other than 1 or 2 as well as a board that lacks the outer layer asked for.
    if (!layer) continue;
    // The product is formed in double and then rounded to single, so a text of 1500 with a scale
    // of 0.001 gives about 1.5.
    const float x = gfDRSingle(scale * static_cast<double>(gfDRSingle(gfDRLeadingValue(r.XText))));
    const float y = gfDRSingle(scale * static_cast<double>(gfDRSingle(gfDRLeadingValue(r.YText))));
    const int32_t pad = layer->FindPad(x, y);
    // A point that hits no pad is passed over without a log entry.
    if (pad > 0) layer->SetPadAccess(pad, static_cast<qsb::qviAccessType>(r.Access));
  }
}

// ---- Layers ----

std::string gfDRGetLayerNameFromSurfaceAndType(const qsb::Layers& layers, int32_t surface,
                                               int32_t layerType) {
  auto layer = gfDRGetLayerFromSurfaceAndType(layers, surface, layerType);
  return layer ? layer->Name() : std::string();
}

// Makes the same search as gfDRGetLayerFromSurfaceAndType but takes the type before the side. Both
// are plain integers, so swapped arguments would still compile.
std::shared_ptr<qsb::Layer> gfGetLayer(qsb::CircuitBoard& board, int32_t layerType, int32_t side) {
  auto layers = board.Layers();
  if (!layers) return nullptr;
  for (const auto& layer : *layers)
    if (static_cast<int32_t>(layer->LayerType()) == layerType &&
        static_cast<int32_t>(layer->Surface()) == side)
      return layer;
  return nullptr;
}

std::shared_ptr<qsb::Layer> gfDRLayerExists(const qsb::Layers& layers, const std::string& name) {
  return layers.Item(name);
}

void gsDRAddLayerSwaps(qsb::Layers& layers) {
  for (const auto& layer : layers) {
    const int32_t surface = static_cast<int32_t>(layer->Surface());
    // Only layers on surface 1 or 2 are paired, and a swap name that is already set is kept.
    if ((surface != 1 && surface != 2) || !layer->LayerSwap().empty()) continue;
    // The partner is the first layer of the same type on the opposite surface. Without one the
    // name comes back empty and the layer stays unpaired.
    layer->SetLayerSwap(gfDRGetLayerNameFromSurfaceAndType(layers, surface == 1 ? 2 : 1,
                                                           static_cast<int32_t>(layer->LayerType())));
  }
}

std::string gfDRAddLayerSet(const std::string& setName, const std::string& layerList,
                            const std::shared_ptr<qsb::Layers>& layers) {
  auto set = gfLayerSet(layers, setName);
  // Only an empty set is filled, so a set that already has layers keeps them. The returned text is
  // empty in every case.
  if (!set || set->Count() != 0) return {};
  size_t start = 0;
  // Empty pieces between bars are skipped: "A||B|" adds A and B. The test uses <= so that a start
  // just past a final bar ends the loop normally, with find given a position equal to the size.
  while (start <= layerList.size()) {
    size_t bar = layerList.find('|', start);
    if (bar == std::string::npos) bar = layerList.size();
    if (bar > start) set->Layer(layerList.substr(start, bar - start));
    start = bar + 1;
  }
  return {};
}

// ---- Polygon elements ----

bool gfDRPlainDimension(std::string_view word, float& value) {
  double plain = 0.0;
  // The value is left untouched on failure, so the caller can go on to a more general conversion.
  if (!platform::ParsePlainDecimal(word, plain)) return false;
  value = qsb::gfScaleGCDim(gfDRSingle(plain));
  return true;
}

namespace {
// Compares the words, not the numbers: a start at "1.0" after a last point at "1" begins a new
// piece although the position is the same.
void StartUnlessAt(qsb::GCPolyGon& polygon, std::string_view lastX, std::string_view lastY,
                   std::string_view startX, std::string_view startY) {
  if (lastX != startX || lastY != startY) polygon.StartAt(gfDRBuildXYString(startX, startY));
}

// The coordinate a word gives as one field of a position text of gfDRBuildXYString, for a word
// that text would keep as it is (no parentheses, no blanks at its ends); false for any other,
// which goes through the text.
bool PlainCoordinate(std::string_view word, float& value) {
  // Most words are plain decimals, which the dimension conversion reads the same way first.
  if (gfDRPlainDimension(word, value)) return true;
  // One pass over the word (find_first_of looks every character up in the set).
  for (char c : word)
    if (c == '(' || c == ')') return false;
  if (!word.empty() && (word.front() == ' ' || word.back() == ' ')) return false;
  value = qsb::gfConvGCDimToSng(word);
  return true;
}
}  // namespace

// Adds one segment, with a start point only when it does not continue from the last point. All
// needed words are converted before the polygon is touched, so if one of them fails, nothing has
// been added yet and the text path below adds the whole segment exactly once.
void gsDRAddPDLineTo(qsb::GCPolyGon& polygon, std::string_view lastX, std::string_view lastY,
                     std::string_view startX, std::string_view startY, std::string_view endX,
                     std::string_view endY) {
  const bool starts = lastX != startX || lastY != startY;
  float sx = 0, sy = 0, ex = 0, ey = 0;
  if ((!starts || (PlainCoordinate(startX, sx) && PlainCoordinate(startY, sy))) &&
      PlainCoordinate(endX, ex) && PlainCoordinate(endY, ey)) {
    polygon.psAppendLine(starts, sx, sy, ex, ey);
    return;
  }
  StartUnlessAt(polygon, lastX, lastY, startX, startY);
  polygon.LineTo(gfDRBuildXYString(endX, endY));
}

void gsDRAddPDRectangle(qsb::GCPolyGon& polygon, const std::string& x1, const std::string& y1,
                        const std::string& x2, const std::string& y2) {
  polygon.StartAt(gfDRBuildXYString(x1, y1));
  polygon.LineTo(gfDRBuildXYString(x2, y1));
  polygon.LineTo(gfDRBuildXYString(x2, y2));
  polygon.LineTo(gfDRBuildXYString(x1, y2));
  // The last line repeats the words of the first corner, so both ends convert to the same numbers
  // and the outline closes without a gap.
  polygon.LineTo(gfDRBuildXYString(x1, y1));
}

void gsDRAddPDCircArcTo(qsb::GCPolyGon& polygon, std::string_view lastX, std::string_view lastY,
                        std::string_view startX, std::string_view startY, std::string_view centerX,
                        std::string_view centerY, std::string_view endX, std::string_view endY,
                        std::string_view direction) {
  const bool starts = lastX != startX || lastY != startY;
  // An empty direction counts as CCLKW on both paths below.
  const std::string_view dir = direction.empty() ? std::string_view("CCLKW") : std::string_view(direction);
  float sx = 0, sy = 0, ex = 0, ey = 0, cx = 0, cy = 0;
  // The center has to convert as well before the start point is added; otherwise the fall-back
  // below would add a second start.
  if ((!starts || (PlainCoordinate(startX, sx) && PlainCoordinate(startY, sy))) &&
      PlainCoordinate(endX, ex) && PlainCoordinate(endY, ey) && PlainCoordinate(centerX, cx) &&
      PlainCoordinate(centerY, cy)) {
    if (starts) polygon.StartAt(sx, sy);
    polygon.CircArcTo(ex, ey, cx, cy, dir);
    return;
  }
  StartUnlessAt(polygon, lastX, lastY, startX, startY);
  polygon.CircArcTo(gfDRBuildXYString(endX, endY), gfDRBuildXYString(centerX, centerY), dir);
}

namespace {

// Direction of a vector in radians, from 0 up to but not including a full turn. Nearly vertical
// and nearly horizontal vectors are settled first, which also keeps dy / dx from dividing by zero;
// a vector of no length gives 0.
float DirectionOf(float dx, float dy) {
  if (std::fabs(dx) <= 0.0001f) return dy > 0 ? qsb::kHalfPiS : dy < 0 ? qsb::kThreeHalfPiS : 0.0f;
  if (std::fabs(dy) <= 0.0001f) return dx > 0 ? 0.0f : qsb::kPiS;
  // The arctangent covers only the right half plane, so the quadrant is restored afterwards: (-1,
  // 1) gives -45 degrees plus 180, which is 135, and (1, -1) gives -45 plus 360, which is 315.
  float a = std::atan(dy / dx);
  if (dx < 0)
    a += qsb::kPiS;
  else if (dy <= 0)
    a += qsb::kTwoPiS;
  return a;
}

float AngleBetween(float px, float py, float vx, float vy, float nx, float ny) {
  float a1 = DirectionOf(px - vx, py - vy);
  float a2 = DirectionOf(nx - vx, ny - vy);
  // Both directions are brought into the range above -180 up to 180 degrees, but their difference
  // can still exceed 180. Directions of 180 and 270 degrees become 180 and -90 and differ by 270
  // although the corner is square.
  if (a1 > qsb::kPiS) a1 -= qsb::kTwoPiS;
  if (a2 > qsb::kPiS) a2 -= qsb::kTwoPiS;
  return std::fabs(a1 - a2);
}
}  // namespace

bool gfDRPolyGonIsRectangle(const qsb::GCPolyGon& polygon) {
  // Exactly four vertices are required. The sides need not follow the axes, so a turned rectangle
  // passes too.
  if (!polygon.Closed() || polygon.VertexCount() != 4) return false;
  using A = qsb::qviAxes;
  for (int32_t i = 1; i <= 4; ++i) {
    // The neighbours wrap around: vertex 1 lies between 4 and 2, and vertex 4 between 3 and 1.
    const int32_t prev = i == 1 ? 4 : i - 1;
    const int32_t next = i == 4 ? 1 : i + 1;
    const float angle =
        AngleBetween(polygon.VertexLoc(A::qvXAxis, prev), polygon.VertexLoc(A::qvYAxis, prev),
                     polygon.VertexLoc(A::qvXAxis, i), polygon.VertexLoc(A::qvYAxis, i),
                     polygon.VertexLoc(A::qvXAxis, next), polygon.VertexLoc(A::qvYAxis, next));
    // A square corner can show up as 90 or as 270 degrees, as AngleBetween explains, so both are
    // accepted within 0.00001 radians.
    if (std::fabs(angle - qsb::kHalfPiS) > 0.00001f && std::fabs(angle - qsb::kThreeHalfPiS) > 0.00001f)
      return false;
  }
  return true;
}

// ---- Primitives ----

namespace {
qsb::Primitives* Library() { return ImportContext().gPrimitives; }

bool Defined(const std::string& key) {
  // Without a bound library nothing counts as defined, so callers test the library pointer as well
  // before they add a definition.
  qsb::Primitives* primitives = Library();
  return primitives && primitives->Item(key);
}
}  // namespace

// Builds a key from the shape word and the size texts and defines the primitive the first time
// that key comes up: "rectangle" with ".06" and ".03" gives RECTANGLE.06x.03. The key is returned
// even when no library is bound. Sizes go into the key as written, so ".05" and "0.05" make two
// primitives. An unknown shape word gives an empty key.
std::string gfDRAddPrimitive(const std::string& shapeWord, const std::string& size1,
                             const std::string& size2) {
  const std::string w = platform::AsciiUpper(shapeWord);
  const bool zero = gfDRLeadingValue(size1) == 0;
  qsb::Primitives* p = Library();
  std::string key;
  if (w == "CIRCLE") {
    // A zero size still gives a key: the circle of the default diameter.
    key = "CIRCLE" + size1;
    // The key keeps the size as written while the definition gets the replacement: a size of "0"
    // gives CIRCLE0 with a diameter of .02.
    if (p && !Defined(key)) p->CircleDef(key, zero ? std::string(".02") : size1);
    return key;
  }
  // For every other shape a first size of zero defines nothing and gives an empty key.
  if (zero) return {};
  if (w == "RECTANGLE") {
    key = "RECTANGLE" + size1 + "x" + size2;
    if (p && !Defined(key)) p->RectCenterDef(key, size1, size2);
  } else if (w == "SQUARE") {
    key = "SQUARE" + size1;
    if (p && !Defined(key)) p->RectCenterDef(key, size1, size1);
  } else if (w == "LINEDESC") {
    key = "LINEDESC" + size1;
    if (p && !Defined(key)) p->LineDesc(key, size1);
  } else if (w.find("OBLONG") != std::string::npos) {
    // The whole word goes into the key, so each word that contains OBLONG gets primitives of its
    // own, although all of them are defined as ovals.
    key = w + size1 + "x" + size2;
    if (p && !Defined(key)) p->OvalDef(key, size1, size2);
  } else if (w == "OCTAGON") {
    key = "OCTAGON" + size1;
    if (p && !Defined(key)) p->OctagonDef(key, size1);
  } else if (w == "HEXAGON") {
    key = "HEXAGON" + size1;
    if (p && !Defined(key)) p->HexagonDef(key, size1);
  }
  return key;
}

std::string gfDRAddOffsetRect(const std::string& width, const std::string& height, const std::string& offsetX,
                              const std::string& offsetY) {
  // The offsets are part of the key, so one size at two offsets gives two primitives.
  const std::string key = "RCD" + width + "x" + height + "x" + offsetX + "x" + offsetY;
  qsb::Primitives* p = Library();
  if (p && !Defined(key)) {
    // The first corner lies half a size beyond the offset.
    const float w = gfDRSingle(gfDRLeadingValue(width)), h = gfDRSingle(gfDRLeadingValue(height));
    // The sums are formed in double and rounded to single before they become text, so the stored
    // corners hold single-precision values.
    const float x1 = gfDRSingle(static_cast<double>(gfDRSingle(gfDRLeadingValue(offsetX))) + w / 2);
    const float y1 = gfDRSingle(static_cast<double>(gfDRSingle(gfDRLeadingValue(offsetY))) + h / 2);
    p->RectCornerDef(key, gfDRBuildXYString(gfDRNumberText(x1), gfDRNumberText(y1)),
                     gfDRBuildXYString(gfDRNumberText(gfDRSingle(static_cast<double>(x1) + w)),
                                       gfDRNumberText(gfDRSingle(static_cast<double>(y1) + h))));
  }
  return key;
}

std::string gfDRAddDiamond(const std::string& width, const std::string& height, const std::string& offsetX,
                           const std::string& offsetY) {
  std::string key = "DMND" + width + "x" + height;
  // One given offset is enough to put both into the key: width 1, height 2, X offset 3 and an
  // empty Y offset give DMND1x2x3x.
  if (!offsetX.empty() || !offsetY.empty()) key += "x" + offsetX + "x" + offsetY;
  qsb::Primitives* p = Library();
  if (p && !Defined(key)) p->DiamondDef(key, width, height);
  return key;
}

// ---- Nets and their tester attributes ----

std::shared_ptr<qsb::Net> gfDRGetOrAddNet(const std::string& netName, qsb::Nets& nets) {
  // A known net is returned unchanged; the SIGNAL word is used only when the lookup finds nothing.
  if (auto net = nets.LookUp(netName)) return net;
  return nets.Route(netName, "SIGNAL");
}

std::shared_ptr<qsb::NetTest> gfDRGetNetTest(qsb::Net* net, const std::string& testerKey) {
  if (!net) return nullptr;
  return net->Tests().Item(testerKey);
}

std::shared_ptr<qsb::NetTest> gfDRGetOrAddNetTest(qsb::Net* net) {
  if (!net) return nullptr;
  // The key comes from the import context, so each tester key has its own test on the same net. It
  // has to be set before the first call, or the attributes land under another key.
  const std::string& key = ImportContext().gsvTesterKey;
  if (auto test = gfDRGetNetTest(net, key)) return test;
  auto test = std::make_shared<qsb::NetTest>();
  test->SetKey(key);
  // If the list does not take the new test, the one stored under the key is returned, which may be
  // null. Returning the unattached object would lose whatever the caller sets on it.
  if (!net->Tests().Add(test, key)) return gfDRGetNetTest(net, key);
  return test;
}

// Sets one probing flag of the net's test and returns the text for the state it is now in. With
// kind 1, plain true clears the no-probe flag and gives "Probe", and plain false sets it and gives
// "No Probe".
std::string gfDRSetNetTestProbe(qsb::Net* net, int32_t kind, bool plain) {
  if (!net) return {};
  auto test = gfDRGetOrAddNetTest(net);
  if (!test) return {};
  struct Flag {
    void (qsb::NetTest::*set)(bool);
    bool (qsb::NetTest::*get)() const;
    const char* marked;
    const char* unmarked;
  };
  // The row order is fixed by the callers' kind numbers 1 to 5, so a new row belongs at the end,
  // together with a wider range check below.
  static const Flag kFlags[] = {
      {&qsb::NetTest::SetNoProbe, &qsb::NetTest::NoProbe, "No Probe", "Probe"},
      {&qsb::NetTest::SetNoAccess, &qsb::NetTest::NoAccess, "No Access", "Accessible"},
      {&qsb::NetTest::SetNoManual, &qsb::NetTest::NoManual, "No Manual", "Manual"},
      {&qsb::NetTest::SetCritical, &qsb::NetTest::Critical, "Critical", "Non-Critical"},
      {&qsb::NetTest::SetDualStage, &qsb::NetTest::DualStage, "Dual Stage", "Single Stage"},
  };
  // Guards the table index. The net's test has been created by this point even when the kind is
  // out of range.
  if (kind < 1 || kind > 5) return {};
  const Flag& f = kFlags[kind - 1];
  ((*test).*(f.set))(!plain);
  // The flag is read back instead of derived from the argument, so the text tells what the test
  // really holds.
  return ((*test).*(f.get))() ? f.marked : f.unmarked;
}

// ---- Parts and no-connect names ----

std::shared_ptr<qsb::Part> gfDRGetOrAddPart(const std::string& partName, qsb::Parts& parts) {
  if (auto part = parts.LookUp(partName)) return part;
  // A new part belongs to no side until something sets one; a known part keeps its side.
  return parts.Add(partName, qsb::qviSides::qvNone);
}

// With the name "NC", "U1_3" becomes NC_U1_3, while "nc_7" already contains it in some case and is
// returned as it is. An empty name becomes NC1, NC2 and so on when no-connects are kept separate,
// and plain NC otherwise.
std::string gfDRGetNoConnectNetName(const std::string& name) {
  DRImportContext& c = ImportContext();
  // An empty result tells the caller to create no net; gsDRSetPinsWithoutNets depends on that.
  if (!c.gbvCreateNoConnect) return {};
  std::string n = name;
  if (n.empty()) {
    if (c.gbvSeparateNoConnect)
      n = c.gsvNoConnectName + platform::FormatInt(++c.glvNoConnectCount);
    else
      n = c.gsvNoConnectName;
  }
  if (platform::ContainsNoCase(n, c.gsvNoConnectName)) return n;
  return c.gsvNoConnectName + "_" + n;
}

// ---- Board clean-ups ----

void gsDRCheckForEdgeConnector(qsb::CircuitBoard& board) {
  // Twins are two pins less than 0.0005 apart in both X and Y. For each part, s counts twins on
  // the same side and d twins on different sides, both seen from every pin, so one pair adds 2: a
  // part of 20 pins in 10 front and back pairs gives d = 20. A part is marked when s or d equals
  // its pin count, or when exactly half of its pins lie on side 1.
  auto parts = board.Parts();
  if (!parts) return;
  auto top = gfGetLayer(board, 0, 1);
  auto bottom = gfGetLayer(board, 0, 2);
  constexpr float kNear = 0.0005f;
  struct Pin {
    float x, y;
    int32_t side;
  };
  // Both lists live outside the loop so that their storage is reused from part to part.
  std::vector<Pin> pins;
  std::vector<int32_t> order;
  for (const auto& part : *parts) {
    const int32_t count = part->PinCount();
    // Only surface-mount parts with at least 11 pins are looked at.
    if (part->Technology() != "SM" || count < 11) continue;
    pins.resize(static_cast<size_t>(count));
    order.resize(static_cast<size_t>(count));
    int64_t t = 0, o = 0, s = 0, d = 0;
    for (int32_t i = 1; i <= count; ++i) {
      pins[static_cast<size_t>(i - 1)] =
          Pin{part->PinX(i), part->PinY(i), static_cast<int32_t>(part->PinSide(i))};
      order[static_cast<size_t>(i - 1)] = i - 1;
      if (pins[static_cast<size_t>(i - 1)].side == 1)
        ++t;
      else
        ++o;
    }
    // Twins are found among the pins sorted by X, so the pairing is not quadratic; the counts
    // only matter up to the pin count, so counting stops beyond it.
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return pins[a].x < pins[b].x; });
    for (size_t k = 0; k < order.size() && (s <= count || d <= count); ++k) {
      const Pin& a = pins[static_cast<size_t>(order[k])];
      auto scan = [&](size_t j) {
        const Pin& b = pins[static_cast<size_t>(order[j])];
        if (std::fabs(a.x - b.x) < kNear && std::fabs(a.y - b.y) < kNear) (a.side == b.side ? s : d) += 1;
      };
      // Walks both ways through the X order and stops once the X distance reaches the limit, since
      // no twin can lie beyond it. The form j-- > 0 lets the body see index 0 but never a wrapped
      // index.
      for (size_t j = k; j-- > 0 && a.x - pins[static_cast<size_t>(order[j])].x < kNear;) scan(j);
      for (size_t j = k + 1; j < order.size() && pins[static_cast<size_t>(order[j])].x - a.x < kNear; ++j)
        scan(j);
    }
    auto markConnector = [&] {
      part->SetSide(qsb::qviSides::qvBoth);
      if (auto package = part->Package()) package->SetPackageType("Edge Connector");
    };
    // With as many same-side twins as pins the stored sides cannot tell front from back, so the
    // pin names decide: a leading A means top, a leading B means bottom, and any other name keeps
    // its side.
    if (s == count) {
      markConnector();
      for (int32_t i = 1; i <= count; ++i) {
        const std::string name = part->PinName(i);
        if (platform::StartsWithNoCase(name, "A"))
          part->SetPinSide(i, qsb::qviSides::qvTop);
        else if (platform::StartsWithNoCase(name, "B"))
          part->SetPinSide(i, qsb::qviSides::qvBottom);
      }
    } else if (d == count || t == o) {
      // The pins already carry their sides here, so only the labels of the pads under them are
      // renewed. The part has to be marked first, because the new labels are worked out from its
      // state.
      markConnector();
      for (int32_t i = 1; i <= count; ++i) {
        const int32_t side = static_cast<int32_t>(part->PinSide(i));
        qsb::Layer* layer = side == 1 ? top.get() : side == 2 ? bottom.get() : nullptr;
        if (!layer) continue;
        const int32_t pad = layer->FindPad(part->PinX(i), part->PinY(i));
        if (pad <= 0) continue;
        // The label is worked out again at once for the part as it now stands (a finger): the
        // writers read the stored labels, and an empty one would leave the pin out.
        layer->ClearPadType(pad);
        layer->PadType(pad);
      }
    }
  }
}

// Gives every pin that has no net, or that sits on the CAD file's own no-connect net, a net of its
// own: with the name "NC", pin 7 of U3 gets NC_U3_7. While creation of no-connect nets is switched
// off, nothing changes.
void gsDRSetPinsWithoutNets(qsb::CircuitBoard& board) {
  auto parts = board.Parts();
  auto nets = board.Nets();
  if (!parts || !nets) return;
  const int32_t cadNoConnect = ImportContext().glvCADNoConnectNetID;
  for (const auto& part : *parts) {
    const int32_t count = part->PinCount();
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t id = part->PinNetID(i);
      // When the file had no no-connect net its ID is 0, and both tests ask the same thing.
      if (id != 0 && id != cadNoConnect) continue;
      const std::string name = gfDRGetNoConnectNetName(part->Name() + "_" + part->PinName(i));
      // If a net of that name exists already, the pin stays as it was and is not joined to it.
      if (name.empty() || nets->LookUp(name)) continue;
      auto net = nets->Add(name);
      if (!net) continue;
      net->SetNoConnect(true);
      net->SetVisible(true);
      part->SetPinNetID(i, net->ID());
    }
  }
}

namespace {
// Searches a net for each pad, via and blind via without one, in three steps that each run only if
// the step before found nothing: another pad at the same spot, a trace corner within half the
// pad's smaller dimension, then a trace crossing the pad's center. A net is stored at once, so a
// pad repaired early can pass its net on to a later one.
void FixNotConnectedLayerPads(qsb::Layer* layer, qsb::Layer* other) {
  if (!layer) return;
  std::vector<int32_t> found;
  const int32_t count = layer->PadsCount();
  for (int32_t i = 1; i <= count; ++i) {
    const auto type = layer->QVPadType(i);
    if (layer->PadNetID(i) != 0 || (type != qsb::qviPadType::qvPTPad && type != qsb::qviPadType::qvPTVia &&
                                    type != qsb::qviPadType::qvPTBlindVia))
      continue;
    const float x = layer->PadX(i), y = layer->PadY(i);
    int32_t net = 0;
    // Results are read from index 1 up to n, and the size test guards the end of the list. The pad
    // itself is skipped by its number, and if several others have a net, the last one in the list
    // counts.
    const int32_t n = layer->FindClosestPads(x, y, 0.001f, found);
    if (n > 1)
      for (int32_t k = 1; k <= n && k < static_cast<int32_t>(found.size()); ++k) {
        const int32_t p = found[static_cast<size_t>(k)];
        if (p != i && layer->PadNetID(p) > 0) net = layer->PadNetID(p);
      }
    if (net == 0)
      net = layer->FindTraceCornerNetID(x, y, std::min(layer->PadWidth(i), layer->PadHeight(i)) / 2);
    if (net == 0) {
      float ix = 0, iy = 0, width = 0;
      int32_t traceNet = 0;
      // The crossing point has to lie within half the trace width of the pad's center in X and in
      // Y: a trace 0.01 wide allows 0.005 either way.
      if (layer->FindTraceIntersept(x, y, ix, iy, width, traceNet) && std::fabs(x - ix) <= width / 2 &&
          std::fabs(y - iy) <= width / 2)
        net = traceNet;
    }
    // A pad for which no step found a net stays unconnected.
    if (net <= 0) continue;
    layer->SetPadNetID(i, net);
    // A via reaches the other outer layer, so its net also goes to a via at the same spot there,
    // but only if that one has none. Plain pads and blind vias are not carried over.
    if (type == qsb::qviPadType::qvPTVia && other) {
      const int32_t p = other->FindClosestPad(x, y, 0.001f);
      if (p > 0 && other->QVPadType(p) == qsb::qviPadType::qvPTVia && other->PadNetID(p) == 0)
        other->SetPadNetID(p, net);
    }
  }
}
}  // namespace

void FixNotConnectedVias(qsb::CircuitBoard& board) {
  auto layers = board.Layers();
  if (!layers) return;
  auto top = gfDRGetLayerFromSurfaceAndType(*layers, 1, 0);
  auto bottom = gfDRGetLayerFromSurfaceAndType(*layers, 2, 0);
  // The bottom pass runs second and so starts with the nets that the top pass handed to its vias.
  // If one layer is missing, its own pass ends at once and the other pass only skips the handing
  // over.
  FixNotConnectedLayerPads(top.get(), bottom.get());
  FixNotConnectedLayerPads(bottom.get(), top.get());
}

// Index 0 shares the diameter of index 1. An index outside 0 to 5 gives 0, which a caller can tell
// from a real size.
float gfDRGetDefaultTipDiam(int32_t tipSizeIndex) {
  switch (tipSizeIndex) {
    case 0:
    case 1: return 0.062f;
    case 2: return 0.047f;
    case 3: return 0.035f;
    case 4: return 0.029f;
    case 5: return 0.09f;
    default: return 0.0f;
  }
}

}  // namespace qdr
