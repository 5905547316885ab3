// Packages meeting the parts of a board: rotation from pins, drills from the board.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/artwork.h"
#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/model/board_package_tables.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/board_packages.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

// Upper limit for treating a part's drill as absent. The test against it is strict, so a diameter
// of exactly this value still counts as no drill.
constexpr float kPartNoDrill = 0.0119f;

// The package pin for the part's pin `index` of that name: the same index when the names agree,
// else the first of that name; 0 when none.
int32_t MatchingPin(const std::vector<GCPackagePin>& pins, int32_t index, const std::string& name) {
  // Trying the same index first keeps pins that share a name apart: a second pin called "GND"
  // finds its own entry instead of the first one. Slot 0 is unused, which frees 0 to mean no
  // match.
  if (index > 0 && static_cast<size_t>(index) < pins.size() && pins[static_cast<size_t>(index)].Name == name)
    return index;
  for (size_t i = 1; i < pins.size(); ++i)
    if (pins[i].Name == name) return static_cast<int32_t>(i);
  return 0;
}

// The placed body is what the part's compile measures: its corners widen the GenCAM extents,
// unless an outer placement holds them.
void WidenGCExtents(const Outline& placed) {
  GenCamTables& gc = State().gencam;
  if (gc.extentsFrozen) return;
  for (const Outline::Vertex& v : placed.pfVertices()) {
    gc.extMinX = std::min(gc.extMinX, v.X);
    gc.extMinY = std::min(gc.extMinY, v.Y);
    gc.extMaxX = std::max(gc.extMaxX, v.X);
    gc.extMaxY = std::max(gc.extMaxY, v.Y);
  }
}

}  // namespace

// Derives the rotation from a single pin: the angle from the given position to the part's pin 1,
// compared with the angle from the package centre to the pin of the same name. When the pin counts
// differ or no name matches, the part keeps the rotation it had.
void GCPackage::psSetPartRotationFromPins(Part& part, float positionX, float positionY, float centreX,
                                          float centreY) {
  if (part.PinCount() != PinCount()) return;
  const int32_t pin = MatchingPin(pins_, 1, part.PinName(1));
  if (pin == 0) return;
  double partX = part.PinX(1) - positionX;
  const double partY = part.PinY(1) - positionY;
  // A bottom part is seen mirrored in X, so the mirroring is undone before its angle is compared
  // with the package's.
  if (part.PinSide(1) == qviSides::qvBottom) partX = -partX;
  const GCPackagePin& p = pins_[static_cast<size_t>(pin)];
  const double a = gfGetVectorAngle(partX, partY);
  const double b = gfGetVectorAngle(p.X - centreX, p.Y - centreY);
  const double twoPi = 2.0 * kPiExact;
  double r;
  // Brings the difference into one turn, counted in opposite directions for the two sides. With a
  // at 30 degrees and b at 90, a top part gets 360 - 60 = 300 and a bottom part gets 60. Equal
  // angles give a full turn on top and 0 on the bottom.
  if (part.Side() == qviSides::qvTop)
    r = a > b ? a - b : twoPi - (b - a);
  else
    r = a > b ? twoPi - (a - b) : b - a;
  double degrees = platform::RoundHalfEven(r * 180.0 / kPiExact * 100.0) / 100.0;
  // Catches the full turn from equal angles and values such as 359.996 that round up to 360.
  if (degrees == 360.0) degrees = 0.0;
  part.SetRotation(static_cast<float>(degrees));
}

void GCPackage::ResetDrillFromPart(Part& lPart) {
  CircuitBoard* board = lPart.CircuitBoard();
  if (!board) return;
  std::shared_ptr<Drill> main = board->DrillCollection()->MainDrill();
  if (!main) return;
  // Taken once before the loop writes to the pins, so every undrilled pin receives the same type
  // whatever the loop has already changed.
  const qviPinType derived = pfDerivePkgPinType();
  if (name_ != lPart.PackageRef()) return;
  for (int32_t i = 1; i <= lPart.PinCount(); ++i) {
    const int32_t pin = MatchingPin(pins_, i, lPart.PinName(i));
    if (pin == 0) continue;  // no package pin of that name: the others are still updated
    GCPackagePin& p = pins_[static_cast<size_t>(pin)];
    const int32_t point = main->FindDrillPoint(lPart.PinX(i), lPart.PinY(i));
    // With no drill point at the pin's position the diameter is 0, which takes the branch that
    // clears the pin's drill.
    const float diameter = point > 0 ? main->DrillDiameter(point) : 0.0f;
    if (diameter > kPartNoDrill) {
      p.Drill = diameter;
      p.PinType = static_cast<int32_t>(qviPinType::qvPTTH_Round);
    } else {
      p.Drill = 0;
      p.PinType = static_cast<int32_t>(derived);
    }
  }
}

}  // namespace qsb

namespace qsb {

void GCPackage::psBuildFromBoardRecord(const BoardPackageRecord& record,
                                       const std::vector<BoardPadStackRecord>& padStacks,
                                       const std::string& topLayer, const std::string& bottomLayer,
                                       const ShapeTables& board) {
  // The cache is keyed by the source's shape code alone, so entries left from another source would
  // answer with the wrong shape.
  psClearShapeCache();
  key_ = record.Name;
  name_ = record.Name;
  const bool through = platform::ContainsNoCase(record.Technology, "TH");
  technology_ = through ? qviPackageTechnology::qvPKGTThruHole : qviPackageTechnology::qvPKGTSurfaceMount;
  if (record.BodyOutline) record.BodyOutline->psCopyOutlineTo(*BodyOutline());
  // One slot per record pin plus the unused slot 0. A pin skipped below for a bad pad stack number
  // keeps a default entry, so the pins after it keep their numbers.
  pins_.assign(record.Pins.size() + 1, GCPackagePin{});
  pinCounter_ = static_cast<int32_t>(record.Pins.size());
  for (size_t i = 0; i < record.Pins.size(); ++i) {
    const BoardPackageRecord::Pin& source = record.Pins[i];
    if (source.PadStack < 1 || static_cast<size_t>(source.PadStack) > padStacks.size()) continue;
    const BoardPadStackRecord& stack = padStacks[static_cast<size_t>(source.PadStack) - 1];
    int32_t topCode = 0, bottomCode = 0;
    float topRotation = 0, bottomRotation = 0;
    // The stack's own top shape takes precedence; pads on the top layer are consulted only when it
    // has none.
    if (stack.TopShapeCode > 0) {
      topCode = stack.TopShapeCode;
      topRotation = stack.TopRotation;
    }
    for (const BoardPadStackRecord::Pad& pad : stack.Pads) {
      if (topCode == 0 && pad.Layer == topLayer) topCode = pad.ShapeCode, topRotation = pad.Rotation;
      if (pad.Layer == bottomLayer) bottomCode = pad.ShapeCode, bottomRotation = pad.Rotation;
    }
    if (topCode == 0) {  // a bottom-only pad becomes the top shape
      topCode = bottomCode, topRotation = bottomRotation;
      // Cleared so that a through-hole pin does not import the same pad again as its bottom shape.
      bottomCode = 0;
    }
    // The pad's own rotation is taken off the package's: 0 - 90 gives -90, stored as 270. The same
    // angle, in radians, goes to the shape import.
    double degrees = platform::RoundHalfEven((record.Rotation - topRotation) * 1000.0) / 1000.0;
    if (degrees < 0) degrees += 360.0;
    GCPackagePin& pin = pins_[i + 1];
    pin.Rotation = static_cast<float>(degrees);
    pin.X = source.X;
    pin.Y = source.Y;
    pin.Name = source.Name;
    const float radians = static_cast<float>(degrees * kPiExact / 180.0);
    pin.TopCode = pfImportBoardShape(topCode, radians, board);
    if (through) {
      if (bottomCode > 0) pin.BottomCode = pfImportBoardShape(bottomCode, radians, board);
      pin.Drill = stack.Drill;
    }
  }
  psComputeExtents();
}

}  // namespace qsb

namespace qsb {

void GCPackage::UpdatePartsOutlines(CircuitBoard* CB) {
  if (!CB) return;
  auto parts = CB->Parts();
  for (const auto& part : *parts)
    if (part->PackageRef() == name_) psPlaceOutlineOnPart(*part);
  parts->psBuildPartsSearchTable();
}

// Equal pin counts let the package's pin centre be laid on the part's centroid. Otherwise the
// package's own origin goes to the origin stored on the part.
void GCPackage::psPlaceOutlineOnPart(Part& part) {
  float centreX = 0, centreY = 0, x = 0, y = 0;
  if (part.PinCount() == PinCount()) {
    pfGetPinCentre(centreX, centreY);
    x = part.Centroid(qviAxes::qvXAxis);
    y = part.Centroid(qviAxes::qvYAxis);
  } else {
    x = part.PackageOrigin(qviAxes::qvXAxis);
    y = part.PackageOrigin(qviAxes::qvYAxis);
  }
  // Must run before the rotation is read below, because it may replace it.
  psSetPartRotationFromPins(part, x, y, centreX, centreY);
  // The outline placement takes the part's rotation in radians.
  const float radians = static_cast<float>(part.Rotation() * kPiExact / 180.0);
  psApplyOutlineToPart(*BodyOutline(), part, x, y, centreX, centreY, radians, part.Side() != qviSides::qvTop);
}

}  // namespace qsb

namespace qsb {

// One pin without a drill makes the whole package surface mount; if every pin is drilled, the
// technology stays as it was.
void GCPackage::psClassifyFromDrills() {
  for (size_t i = 1; i < pins_.size(); ++i)
    if (pins_[i].Drill == 0.0f) {
      technology_ = qviPackageTechnology::qvPKGTSurfaceMount;
      break;
    }
  solderProcess_ = qviSolderProcessType::qvSPReflow;
  pkgPinType_ = pfDerivePkgPinType();
  packageType_ = pfClassifyPackage();
  // In a mixed package the drilled pins still get their own type: drills of 0.04, 0 and 0.04 mark
  // pins 1 and 3 only.
  if (technology_ != qviPackageTechnology::qvPKGTSurfaceMount) return;
  for (size_t i = 1; i < pins_.size(); ++i)
    if (pins_[i].Drill > 0.0f) pins_[i].PinType = static_cast<int32_t>(qviPinType::qvPTTH_Round);
}

// The first body whose artwork exists triggers a single placement of the whole body outline, and
// the loop ends there. A missing artwork is reported and the next body is tried.
void GCPackage::psPlaceOnPart(Product& product, Part& part, const ArtWorks& artWorks, float x, float y,
                              float rotation, int32_t mirror) {
  try {
    bool anyBody = false;
    for (size_t i = 1; i < elementOrder_.size(); ++i) {
      const GCPackageElement& element = elementOrder_[i];
      if (element.Kind != 1) continue;
      const size_t at = static_cast<size_t>(element.Index);
      if (at >= bodies_.size()) continue;
      // Set before the artwork lookup, so a package whose references all fail does not fall back
      // to its bare outline.
      anyBody = true;
      const std::string& ref = bodies_[at].ArtWorkRef;
      if (!artWorks.Item(std::string_view(ref))) {
        gsAddCompileError("Package", ref, "", loaderr::kReferenceNotFound);
        continue;
      }
      // Compiling fills the body outline, so it has to precede the placement. It happens once per
      // package, and later parts reuse the result.
      if (!artworksCompiled_) psCompilePackageArtworks(&product, &product.Primitives(), artWorks);
      PlaceBodyOutline(part, x, y, rotation, mirror);
      return;
    }
    // A package without bodies (from a package file or built from a board's footprint) brings
    // its body outline as it stands, when it has one.
    if (!anyBody && bodyOutline_ && bodyOutline_->VertexCount() > 0)
      PlaceBodyOutline(part, x, y, rotation, mirror);
  } catch (const platform::Error&) {
    // a body that cannot be placed leaves the part as it is
  }
}

void GCPackage::PlaceBodyOutline(Part& part, float x, float y, float rotation, int32_t mirror) {
  if (!bodyOutline_) return;
  float centreX = 0, centreY = 0, posX = x, posY = y;
  // Two zero counts are also equal, but there would be no pins to centre on, so such a part is
  // placed by its origin.
  if (part.PinCount() == PinCount() && PinCount() >= 1) {
    pfGetPinCentre(centreX, centreY);
    posX = part.Centroid(qviAxes::qvXAxis);
    posY = part.Centroid(qviAxes::qvYAxis);
  } else {
    // Stored because psPlaceOutlineOnPart reads this origin back when the pin counts differ.
    part.psSetPackageOrigin(static_cast<int32_t>(qviAxes::qvXAxis), x);
    part.psSetPackageOrigin(static_cast<int32_t>(qviAxes::qvYAxis), y);
  }
  const float radians =
      State().gencam.angleRadians ? rotation : static_cast<float>(rotation * kPiExact / 180.0);
  // The part is resized to its pins once they are all in the board's table; sized here, before
  // that, an open body would give way to a default box that the body extents then measure.
  bodyOutline_->psApplyOutlineToOutline(*part.BodyOutline(), part.Name(), posX, posY, centreX, centreY, radians,
                                        mirror != 0);
  part.psDeferResizeToPins();
  // Measures the outline just placed, ahead of the deferred resize.
  WidenGCExtents(*part.BodyOutline());
}

// Empties the pins, body outline and classification first, so nothing from the earlier build
// remains. The name and key are not cleared here.
void GCPackage::psRebuildFromBoard(CircuitBoard* board) {
  if (!board) return;
  technology_ = qviPackageTechnology::qvPKGTNone;
  pkgPinType_ = qviPinType::qvPTNotSet;
  packageType_.clear();
  pins_.assign(1, GCPackagePin{});
  pinCounter_ = 0;
  BodyOutline()->psReplaceOutlineVertices(gfEmptyVertexList());
  BoardPackageWork work;
  // Fills the work data that the build on the next line draws on, so the order matters.
  psPrepareBoardShapes(*board, work);
  psBuildPackageFromBoardRecord(*board, *this, work);
}

// The board's shapes are prepared once and shared by all packages made in this run. Sorting comes
// last so that it covers the new packages too.
void GCPackages::MakePackagesFromParts(CircuitBoard* CB) {
  if (!CB || !pfBoardNeedsPackages(*CB, *this)) return;
  BoardPackageWork work;
  psPrepareBoardShapes(*CB, work);
  psMakeBoardPackages(*CB, *this, work);
  psSortPackagesByName();
}

}  // namespace qsb
