// Placing a board on its panel: the contents move, mirror and turn in place (there is no
// placement matrix), the board's own fields follow, and a point can be mapped back into the
// board's own frame.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/faults.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/fixtures/keepout.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/gencam/gencam_polygon_tables.h"
#include "boardlib/gencam/gencam_shape_tables.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/outline_layer.h"
#include "boardlib/model/board_steps.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/product.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

// Start values for an inverted box: the minimum begins above any expected coordinate and the
// maximum below it, so the first real coordinate replaces both. Later code compares against them
// exactly to learn that an edge was never set.
constexpr float kStartMin = 1000000.0f;
constexpr float kStartMax = -1000000.0f;

// -90, -180 and -270 name the same turns as 270, 180 and 90.
int32_t NormaliseQuarter(int32_t angle) {
  if (angle == -90) return 270;
  if (angle == -180) return 180;
  if (angle == -270) return 90;
  // Other angles come back unchanged, so 360 or -45 stays as it is and then fails IsQuarter.
  return angle;
}

// Expects an angle that went through NormaliseQuarter first: -90 and 360 both answer false here.
bool IsQuarter(int32_t angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

// Called after the board's own extents are up to date, and does nothing while there is no current
// system.
void UpdateSystemExtents() {
  if (System* sys = System::Current()) sys->pfUpdateExtents();
}

// Grows the box it is given and never resets it, so the caller must seed all four edges. A part
// inside the box changes nothing.
void psWidenByBoardParts(const Parts& parts, float& minX, float& minY, float& maxX, float& maxY) {
  for (const auto& part : parts) {
    minX = std::min(minX, part->MinX());
    minY = std::min(minY, part->MinY());
    maxX = std::max(maxX, part->MaxX());
    maxY = std::max(maxY, part->MaxY());
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rotation

int32_t CircuitBoard::Rotation(int32_t axis) const {
  // Axis 0 stands for Z, here as in the setter. The stored array counts from 0 while axes count
  // from 1, so X, Y and Z sit at 0, 1 and 2; an unknown axis reads as 0 degrees.
  if (axis == 0) axis = 3;
  if (axis >= 1 && axis <= 3) return rotation_[static_cast<size_t>(axis - 1)];
  return 0;
}

// X and Y act as switches that turn the board over on each accepted call, whereas Z applies the
// difference between the stored and the wanted angle.
void CircuitBoard::SetRotation(int32_t axis, int32_t degrees) {
  if (axis == 0) axis = 3;
  switch (axis) {
    case 1:
      // Every accepted value turns the board over, also when it equals the stored one.
      if (degrees == 0 || degrees == 180) {
        rotation_[0] = degrees;
        // The mirror changes coordinates and the side swap changes which face things belong to.
        // Turning a board over needs both; one alone would leave the contents a mirror image or on
        // the wrong face.
        psMirrorBoardTopToBottom(true);
        psSwapLayerSides();
      }
      break;
    case 2:
      if (degrees == 0 || degrees == 180) {
        rotation_[1] = degrees;
        psMirrorBoardLeftToRight(true);
        psSwapLayerSides();
      }
      break;
    case 3:
      // Only quarter turns can be applied to the contents; any other angle is refused rather
      // than stored as a rotation the contents do not have.
      if (IsQuarter(NormaliseQuarter(degrees))) psRotateBoardAboutDatum(rotation_[2], degrees);
      break;
    default: break;
  }
  // Reached for refused angles and unknown axes too, so the extents are recomputed whatever was
  // asked.
  psUpdateBoardExtents();
  UpdateSystemExtents();
}

// Reads the three angles from left to right and stores them without touching the contents. For
// "X0Y180Z90" the leading X is dropped, the first take yields "0", the second "180", and "90" is
// left for Z.
void CircuitBoard::psParseRotationText(std::string_view text) {
  std::string_view rest = text;
  if (!rest.empty() && (rest.front() == 'X' || rest.front() == 'x')) rest.remove_prefix(1);
  // Returns the number before the stop letter and moves rest past that letter, so the calls must
  // follow the order of the text. Adding 32 to an ASCII capital gives its small letter. Without
  // the stop letter the field takes all that is left and rest becomes empty.
  auto take = [&rest](char stop) {
    size_t at = std::string_view::npos;
    for (size_t i = 0; i < rest.size(); ++i)
      if (rest[i] == stop || rest[i] == static_cast<char>(stop + 32)) {
        at = i;
        break;
      }
    std::string_view field = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view{} : rest.substr(at + 1);
    return platform::ToInt16(gfConvXMLStrToSng(field));
  };
  rotation_[0] = take('Y');
  rotation_[1] = take('Z');
  // A Z turn the contents cannot have is not stored, as the setter refuses it: such a board reads
  // unturned, so a later quarter turn turns its contents.
  const int32_t z = platform::ToInt16(gfConvXMLStrToSng(rest));
  rotation_[2] = IsQuarter(NormaliseQuarter(z)) ? z : 0;
}

void CircuitBoard::psRotateBoardAboutDatum(int32_t fromAngle, int32_t toAngle) {
  // The turns below run about the origin and carry the datum along with the contents, so its place
  // is remembered first and restored by the Move.
  const float keptX = datumX_, keptY = datumY_;
  toAngle = NormaliseQuarter(toAngle);
  int32_t turns = 0;
  // Counts counter-clockwise quarter turns in the range 0 to 3. The added 4 is needed because %
  // keeps the sign: from 270 to 90 gives -2, then 2. If either angle is not a quarter the contents
  // stay put.
  if (IsQuarter(fromAngle) && IsQuarter(toAngle)) turns = (((toAngle - fromAngle) / 90) % 4 + 4) % 4;
  for (int32_t i = 0; i < turns; ++i) {
    // Transposing takes (x, y) to (y, x) and the mirror takes that to (-y, x), which together make
    // one counter-clockwise quarter turn.
    psSwapBoardXY();
    psMirrorBoardLeftToRight(false);
  }
  // With the datum at (3, 2), one turn puts it at (-2, 3), and moving by (5, -1) brings it back to
  // (3, 2). Move also adds this shift to the recorded movement.
  Move(keptX - datumX_, keptY - datumY_);
  rotation_[2] = toAngle;
}

// Turns the contents by the given angle from where they are now, without looking at the stored
// angle, and about the origin with no move back to the datum.
void CircuitBoard::psSetZRotation(int32_t angle) {
  switch (angle) {
    case 90:
      psSwapBoardXY();
      psMirrorBoardLeftToRight(false);
      break;
    case 180:
      // Two mirrors in a row take (x, y) to (-x, -y), a half turn, so no transpose is needed.
      psMirrorBoardLeftToRight(false);
      psMirrorBoardTopToBottom(false);
      break;
    case 270:
      // The transpose followed by a top-to-bottom mirror gives (y, -x), a clockwise quarter turn,
      // the same as 270 degrees counter-clockwise.
      psSwapBoardXY();
      psMirrorBoardTopToBottom(false);
      break;
    default: break;
  }
  rotation_[2] = angle;
  psUpdateBoardExtents();
  UpdateSystemExtents();
}

void CircuitBoard::Rotate(qviRotateDirection Dir, qviAxes Axis, float FulcrumX, float FulcrumY,
                          float /*FulcrumZ*/) {
  // The contents are turned about the origin while px and py follow where the fulcrum goes. The
  // final Move puts the fulcrum back, which makes the whole a turn about that point.
  float px = FulcrumX, py = FulcrumY;
  switch (Axis) {
    case qviAxes::qvXAxis:
      psMirrorBoardTopToBottom(true);
      psSwapLayerSides();
      // With a fulcrum at Y 5, a point at Y 7 is mirrored to -7 and then moved by 5 - (-5) = 10 to
      // 3, as far below the fulcrum as it was above.
      py = -py;
      // Each call toggles between 0 and 180; a stored value other than 180 becomes 180. The
      // direction plays no part for X and Y, as a half turn ends the same either way.
      rotation_[0] = rotation_[0] == 180 ? 0 : 180;
      break;
    case qviAxes::qvYAxis:
      psMirrorBoardLeftToRight(true);
      psSwapLayerSides();
      px = -px;
      rotation_[1] = rotation_[1] == 180 ? 0 : 180;
      break;
    default: {  // Z, also for axis 0
      psSwapBoardXY();
      const bool counterClockwise = Dir == qviRotateDirection::qvDCCLKW;
      if (counterClockwise)
        psMirrorBoardLeftToRight(false);
      else
        psMirrorBoardTopToBottom(false);
      // Copies are needed because px is overwritten before py is worked out from the old value.
      const float x = px, y = py;
      if (counterClockwise) {
        px = -y;
        py = x;
      } else if (Dir == qviRotateDirection::qvDCLKW) {
        px = y;
        py = -x;
      }
      // With no direction the contents turn clockwise, the fulcrum stays unturned and the
      // stored angle steps counter-clockwise.
      int32_t& z = rotation_[2];
      if (Dir == qviRotateDirection::qvDCLKW)
        z = (z + 270) % 360;
      else
        z = (z + 90) % 360;
      break;
    }
  }
  // For a counter-clockwise turn about (10, 0) the fulcrum lands at (0, 10) and the move is (10,
  // -10). A point at (12, 0) goes to (0, 12) and ends at (10, 2).
  Move(FulcrumX - px, FulcrumY - py);
  psUpdateBoardExtents();
  UpdateSystemExtents();
}

// Exchanges top and bottom for layers, parts and test points and changes no coordinates; callers
// that turn the board over mirror it separately.
void CircuitBoard::psSwapLayerSides() {
  if (layers_) {
    for (const auto& layer : *layers_) {
      const bool top = layer->ViewTop(), bottom = layer->ViewBottom();
      // A layer shown on both sides or on neither looks the same after the exchange, so its
      // setters are not called.
      if (top != bottom) {
        layer->SetViewTop(bottom);
        layer->SetViewBottom(top);
      }
    }
    layers_->psReverseLayerSides();
  }
  if (parts_) parts_->psSwapPartSides();
  if (fixtures_) fixtures_->psSwapTestPointSides();
}

// Swaps the sides without mirroring, so everything keeps its X and Y.
void CircuitBoard::ReverseLayerStack() {
  psSwapLayerSides();
  psUpdateBoardExtents();
  UpdateSystemExtents();
}

// ---------------------------------------------------------------------------------------------
// Moving, mirroring and transposing the contents

void CircuitBoard::Move(float DeltaX, float DeltaY) {
  // This shifts the contents and the stored extents. The board's position fields are kept here
  // instead, so calling psMoveBoard alone would leave the datum and the CAD origin behind.
  psMoveBoard(DeltaX, DeltaY);
  offset_[0] += DeltaX;
  offset_[1] += DeltaY;
  // The running total of all moves, which the functions mapping a point back into the board's own
  // frame subtract.
  movedX_ += DeltaX;
  movedY_ += DeltaY;
  datumX_ += DeltaX;
  datumY_ += DeltaY;
  cadOriginX_ += DeltaX;
  cadOriginY_ += DeltaY;
  psUpdateBoardExtents();
  UpdateSystemExtents();
}

void CircuitBoard::psMoveBoard(float deltaX, float deltaY) {
  if (layers_) layers_->psMoveLayers(deltaX, deltaY);
  // The stored box is shifted along with the contents, so it stays usable even before the extents
  // are next recomputed.
  minX_ += deltaX;
  maxX_ += deltaX;
  minY_ += deltaY;
  maxY_ += deltaY;
  if (drills_)
    for (const auto& drill : *drills_) drill->Move(deltaX, deltaY);
  if (parts_) parts_->psMoveAllParts(deltaX, deltaY);
  if (fixtures_) fixtures_->psMoveFixtures(deltaX, deltaY);
  if (drawingObjects_) psMoveDrawingObjects(*drawingObjects_, deltaX, deltaY);
  if (textObjects_)
    for (const auto& text : *textObjects_) text->Move(deltaX, deltaY);
  if (drawings_)
    for (const auto& drawing : *drawings_) drawing->Move(deltaX, deltaY);
  if (auto polygon = pfOutlinePolygon()) polygon->Move(deltaX, deltaY);
  if (keepOuts_)
    for (const auto& keepOut : *keepOuts_)
      if (keepOut->pfHasOutline()) keepOut->Outline().Move(deltaX, deltaY);
}

// Each of the three operations below runs its steps apart: a collection that fails to turn
// leaves the others turned.
void CircuitBoard::psSwapBoardXY() {
  // Reflects the board in the line X = Y: a box from 0 to 4 in X and 1 to 2 in Y becomes 1 to 2 in
  // X and 0 to 4 in Y. Followed by one mirror it makes a quarter turn.
  std::swap(maxX_, maxY_);
  std::swap(minX_, minY_);
  std::swap(offset_[0], offset_[1]);
  std::swap(datumX_, datumY_);
  std::swap(cadOriginX_, cadOriginY_);
  gsRunBoardStep([&] {
    if (layers_) layers_->psSwapLayersXY(0.0f, 0.0f);
  });
  gsRunBoardStep([&] {
    if (drills_) drills_->psSwapDrillsXY(0.0f, 0.0f);
  });
  gsRunBoardStep([&] {
    if (fixtures_) fixtures_->psSwapFixturesXY(0.0f, 0.0f);
  });
  gsRunBoardStep([&] {
    if (parts_) parts_->psMirrorPinsDiagonal(0.0f, 0.0f);
  });
  gsRunBoardStep([&] {
    if (drawingObjects_) psSwapDrawingObjectsXY(*drawingObjects_, 0.0f, 0.0f);
  });
  gsRunBoardStep([&] {
    if (faults_) faults_->psSwapFaultsXY(0.0f, 0.0f);
  });
  gsRunBoardStep([&] {
    // The table loops start at 1 and leave entry 0 alone. Both primitive tables change in this
    // transpose but not in the two mirrors, which alter PolyDefs alone.
    for (size_t i = 1; i < tables_.Primitives1.size(); ++i) gsSwapPrimitives1XY(tables_.Primitives1[i]);
    for (size_t i = 1; i < tables_.Primitives2.size(); ++i) gsSwapPrimitives2XY(tables_.Primitives2[i]);
    for (size_t i = 1; i < tables_.PolyDefs.size(); ++i) gsSwapPolyDefXY(tables_.PolyDefs[i]);
  });
  gsRunBoardStep([&] {
    if (textObjects_) psSwapTextObjectsXY(*textObjects_, 0.0f, 0.0f);
  });
  gsRunBoardStep([&] {
    if (drawings_)
      for (const auto& drawing : *drawings_) drawing->psSwapDrawingXY();
  });
  gsRunBoardStep([&] {
    if (auto polygon = pfOutlinePolygon()) polygon->psSwapPolyGonXY();
  });
  gsRunBoardStep([&] {
    if (keepOuts_)
      for (const auto& keepOut : *keepOuts_)
        if (keepOut->pfHasOutline()) keepOut->Outline().psSwapPolyGonXY();
  });
}

// Mirrors everything about Y = 0. The flag reaches the layers only: callers pass true when the
// mirror stands alone and turns the board over, and false when it is one half of a turn, since two
// reflections keep the sense of an arc.
void CircuitBoard::psMirrorBoardTopToBottom(bool reverseArcs) {
  // Negating reverses the order of the edges, so the old maximum supplies the new minimum: 2 to 5
  // becomes -5 to -2. Both are worked out before either field is written.
  const float minY = -maxY_, maxY = -minY_;
  minY_ = minY;
  maxY_ = maxY;
  datumY_ = -datumY_;
  cadOriginY_ = -cadOriginY_;
  gsRunBoardStep([&] {
    if (layers_) layers_->psMirrorLayersTopToBottom(0.0f, reverseArcs);
  });
  gsRunBoardStep([&] {
    if (parts_) parts_->psMirrorAllTopToBottom(0.0f);
  });
  gsRunBoardStep([&] {
    if (drills_) drills_->psMirrorDrillsY(0.0f);
  });
  gsRunBoardStep([&] {
    if (fixtures_) fixtures_->psMirrorFixturesY(0.0f);
  });
  gsRunBoardStep([&] {
    if (faults_) faults_->psMirrorFaultsTopToBottom(0.0f);
  });
  gsRunBoardStep([&] {
    if (drawingObjects_) psMirrorDrawingObjectsTopToBottom(*drawingObjects_, 0.0f);
  });
  gsRunBoardStep([&] {
    for (size_t i = 1; i < tables_.PolyDefs.size(); ++i) {
      PolyDefEntry& entry = tables_.PolyDefs[i];
      gsMirrorVerticesTopToBottom(entry.Elements, 0, static_cast<int32_t>(entry.Elements.size()) - 1);
    }
  });
  // Texts mirror about the same line as everything else, so that they stay beside what they
  // label.
  gsRunBoardStep([&] {
    if (textObjects_) psMirrorTextObjectsTopToBottom(*textObjects_, 0.0f);
  });
  gsRunBoardStep([&] {
    if (drawings_)
      for (const auto& drawing : *drawings_) drawing->psMirrorDrawingTopToBottom();
  });
  gsRunBoardStep([&] {
    if (auto polygon = pfOutlinePolygon()) polygon->fsMirrorTopToBottom();
  });
  gsRunBoardStep([&] {
    if (keepOuts_)
      for (const auto& keepOut : *keepOuts_)
        if (keepOut->pfHasOutline()) keepOut->Outline().fsMirrorTopToBottom();
  });
}

// The counterpart about X = 0, with the same meaning of the flag. After psSwapBoardXY it completes
// a counter-clockwise quarter turn.
void CircuitBoard::psMirrorBoardLeftToRight(bool reverseArcs) {
  const float minX = -maxX_, maxX = -minX_;
  minX_ = minX;
  maxX_ = maxX;
  datumX_ = -datumX_;
  cadOriginX_ = -cadOriginX_;
  gsRunBoardStep([&] {
    if (layers_) layers_->psMirrorLayersLeftToRight(0.0f, reverseArcs);
  });
  gsRunBoardStep([&] {
    if (parts_) parts_->psMirrorAllLeftToRight(0.0f);
  });
  gsRunBoardStep([&] {
    if (drills_) drills_->psMirrorDrillsX(0.0f);
  });
  gsRunBoardStep([&] {
    if (fixtures_) fixtures_->psMirrorFixturesX(0.0f);
  });
  gsRunBoardStep([&] {
    if (faults_) faults_->psMirrorFaultsLeftToRight(0.0f);
  });
  gsRunBoardStep([&] {
    if (drawingObjects_) psMirrorDrawingObjectsLeftToRight(*drawingObjects_, 0.0f);
  });
  gsRunBoardStep([&] {
    for (size_t i = 1; i < tables_.PolyDefs.size(); ++i) {
      PolyDefEntry& entry = tables_.PolyDefs[i];
      gsMirrorVerticesLeftToRight(entry.Elements, 0, static_cast<int32_t>(entry.Elements.size()) - 1);
    }
  });
  gsRunBoardStep([&] {
    if (textObjects_) psMirrorTextObjectsLeftToRight(*textObjects_, 0.0f);
  });
  gsRunBoardStep([&] {
    if (drawings_)
      for (const auto& drawing : *drawings_) drawing->psMirrorDrawingLeftToRight();
  });
  gsRunBoardStep([&] {
    if (auto polygon = pfOutlinePolygon()) polygon->fsMirrorLeftToRight();
  });
  gsRunBoardStep([&] {
    if (keepOuts_)
      for (const auto& keepOut : *keepOuts_)
        if (keepOut->pfHasOutline()) keepOut->Outline().fsMirrorLeftToRight();
  });
}

// ---------------------------------------------------------------------------------------------
// Extents

float CircuitBoard::MinX() {
  // The extents are worked out on first use if nothing has set them yet, which is why these four
  // getters are not const.
  if (!extentsValid_) psUpdateBoardExtents();
  return minX_;
}
float CircuitBoard::MinY() {
  if (!extentsValid_) psUpdateBoardExtents();
  return minY_;
}
float CircuitBoard::MaxX() {
  if (!extentsValid_) psUpdateBoardExtents();
  return maxX_;
}
float CircuitBoard::MaxY() {
  if (!extentsValid_) psUpdateBoardExtents();
  return maxY_;
}
// Uses the stored extents as they are, without the validity check of the getters above. While an
// XY transform is set the centre counts as 0.
float CircuitBoard::XCenter() const {
  if (ModelRootState().xyTransForm != qviXYTransForm::qvXYTFNone) return 0.0f;
  return minX_ + (maxX_ - minX_) / 2.0f;
}
float CircuitBoard::YCenter() const {
  if (ModelRootState().xyTransForm != qviXYTransForm::qvXYTFNone) return 0.0f;
  return minY_ + (maxY_ - minY_) / 2.0f;
}

// Marks the box as valid, so the getters return these values until the next psUpdateBoardExtents
// replaces them.
void CircuitBoard::psSetExtents(float minX, float minY, float maxX, float maxY) {
  minX_ = minX;
  minY_ = minY;
  maxX_ = maxX;
  maxY_ = maxY;
  extentsValid_ = true;
}

void CircuitBoard::psUpdateBoardExtents() {
  float minX = kStartMin, minY = kStartMin, maxX = kStartMax, maxY = kStartMax;
  // The outline seeds the box only when it is closed and has a size on both axes; otherwise the
  // box starts inverted and the collections below have to fill it.
  if (auto polygon = pfOutlinePolygon(); polygon && polygon->Closed() &&
                                         polygon->Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis) > 0.0f &&
                                         polygon->Metric(qviMetric::qvMEWidth, qviAxes::qvYAxis) > 0.0f) {
    minX = polygon->Min(qviAxes::qvXAxis);
    minY = polygon->Min(qviAxes::qvYAxis);
    maxX = polygon->Max(qviAxes::qvXAxis);
    maxY = polygon->Max(qviAxes::qvYAxis);
  }
  if (layers_) layers_->psGrowExtentsByLayers(minX, minY, maxX, maxY, false);
  // This call takes the maxima before the minima, unlike its neighbours; with four floats the
  // compiler would not notice a mix-up.
  if (drills_) drills_->psGetDrillsExtents(maxX, maxY, minX, minY);
  // Parts by their centres and sizes (a part still at X or Y 0 adds nothing on that axis) and
  // every pin with a side.
  if (parts_) parts_->psGetPartsExtents(minX, minY, maxX, maxY);
  if (fixtures_) fixtures_->psAddFixturesExtents(minX, minY, maxX, maxY);
  // An untouched maximum means that nothing had any extent, and the board then gets a 10 by 10 box
  // at the origin instead of an inverted one.
  if (maxX == kStartMax) {
    minX = minY = 0.0f;
    maxX = maxY = 10.0f;
  }
  psSetExtents(minX, minY, maxX, maxY);
}

// ---------------------------------------------------------------------------------------------
// Mapping back into the board's own frame

void CircuitBoard::psUnrotateBoardPoint(float& x, float& y, bool vector) const {
  // A vector has a direction but no place, so it is turned about zero and later skips the
  // subtraction of the movement.
  const float cx = vector ? 0.0f : XCenter();
  const float cy = vector ? 0.0f : YCenter();
  const float px = x, py = y;
  switch (rotation_[2]) {
    case 90:
      // Undoes a counter-clockwise quarter turn about the centre. With the centre at (5, 5), the
      // point (5, 8) goes back to (8, 5).
      x = cx + (py - cy);
      y = cy - (px - cx);
      break;
    case 180:
      x = 2.0f * cx - px;
      y = 2.0f * cy - py;
      break;
    case 270:
      x = cx - (py - cy);
      y = cy + (px - cx);
      break;
    default: break;
  }
  if (!vector) {
    // The movement comes off after the turn is undone; the other order would turn the shift as
    // well.
    x -= movedX_;
    y -= movedY_;
  }
}

// The same mapping for a single coordinate: which selects Y when true and X when false. The centre
// comes straight from the extents, so an XY transform does not make it 0 as it does in XCenter.
float CircuitBoard::pfUnrotateBoardCoord(float x, float y, bool which) const {
  const float cx = minX_ + (maxX_ - minX_) / 2.0f;
  const float cy = minY_ + (maxY_ - minY_) / 2.0f;
  float px = x, py = y;
  switch (rotation_[2]) {
    case 90:
      px = cx + (y - cy);
      py = cy - (x - cx);
      break;
    case 180:
      px = 2.0f * cx - x;
      py = 2.0f * cy - y;
      break;
    case 270:
      px = cx - (y - cy);
      py = cy + (x - cx);
      break;
    default: break;
  }
  return which ? py - movedY_ : px - movedX_;
}

// ---------------------------------------------------------------------------------------------
// Placement on the product

void CircuitBoard::SetDrag(bool value) {
  DragState& drag = ModelRootState().drag;
  // Zero width means "not measured yet" for the fallbacks below. Without this reset, the width of
  // an earlier drag would keep them from running.
  drag.width = 0.0f;
  if (auto polygon = pfOutlinePolygon(); polygon && polygon->Closed()) {
    drag.width = polygon->Metric(qviMetric::qvMEWidth, qviAxes::qvXAxis);
    drag.height = polygon->Metric(qviMetric::qvMEWidth, qviAxes::qvYAxis);
    drag.centreX = polygon->Metric(qviMetric::qvMECenter, qviAxes::qvXAxis);
    drag.centreY = polygon->Metric(qviMetric::qvMECenter, qviAxes::qvYAxis);
  }
  // Second choice, the outline layer, also taken when the polygon is closed but has no width. The
  // board's extents come last.
  if (drag.width == 0.0f && layers_) {
    if (auto outline = layers_->Outline()) {
      drag.width = std::fabs(outline->MaxX() - outline->MinX());
      drag.height = std::fabs(outline->MaxY() - outline->MinY());
      drag.centreX = outline->MinX() + (outline->MaxX() - outline->MinX()) / 2.0f;
      drag.centreY = outline->MinY() + (outline->MaxY() - outline->MinY()) / 2.0f;
    }
  }
  if (drag.width == 0.0f) {
    const float minX = MinX(), minY = MinY(), maxX = MaxX(), maxY = MaxY();
    drag.width = std::fabs(maxX - minX);
    drag.height = std::fabs(maxY - minY);
    drag.centreX = minX + (maxX - minX) / 2.0f;
    drag.centreY = minY + (maxY - minY) / 2.0f;
  }
  drag.offsetX = 0.0f;
  drag.offsetY = 0.0f;
  // True arms the views' object drag: the next press drags a box of this size.
  if (value) drag.inProgress = drag.objectDrag = true;
}

// Returns the board's existing polygon, refilled and made visible, or null when the board has
// none.
std::shared_ptr<GCPolyGon> CircuitBoard::ResetOutline() {
  auto polygon = pfOutlinePolygon();
  if (!polygon) return nullptr;
  // Every vertex goes before the count below, so a drawn outline too becomes the rectangle: an
  // outline left empty would let clicks miss the board and be saved as an empty OUTLINE.
  polygon->VertexDelete(-1);
  float minX = kStartMin, minY = kStartMin, maxX = kStartMax, maxY = kStartMax;
  if (layers_) layers_->psGrowExtentsByLayers(minX, minY, maxX, maxY, true);
  if (parts_) psWidenByBoardParts(*parts_, minX, minY, maxX, maxY);
  if (polygon->VertexCount() < 3 && minX > -100.0f && maxX < 100.0f && maxX - minX != 0.0f &&
      maxY - minY != 0.0f) {
    // Vertex positions count from 1 and the fifth vertex repeats the first to close the figure. A
    // box of 4 by 3 at the origin runs (0, 0), (0, 3), (4, 3), (4, 0), (0, 0).
    polygon->VertexAdd(1, qviPolyGonElementType::qvPGDStartAt, minX, minY);
    polygon->VertexAdd(2, qviPolyGonElementType::qvPGDLINETO, minX, maxY);
    polygon->VertexAdd(3, qviPolyGonElementType::qvPGDLINETO, maxX, maxY);
    polygon->VertexAdd(4, qviPolyGonElementType::qvPGDLINETO, maxX, minY);
    polygon->VertexAdd(5, qviPolyGonElementType::qvPGDLINETO, minX, minY);
  }
  polygon->SetVisible(true);
  return polygon;
}

void CircuitBoard::psKeepFirstOutlineFigure() {
  auto polygon = pfOutlinePolygon();
  if (!polygon) return;
  const int32_t count = polygon->VertexCount();
  // The search begins at the second vertex because a start there or later opens another figure,
  // while the first vertex belongs to the figure that is kept.
  for (int32_t i = 2; i <= count; ++i) {
    if (polygon->VertexType(i) == qviPolyGonElementType::qvPGDStartAt) {
      // Deleting from the end keeps the positions still to be deleted valid. With 9 vertices and a
      // second start at 6, vertices 9, 8, 7 and 6 go and 5 remain.
      for (int32_t k = polygon->VertexCount(); k >= i; --k) polygon->VertexDelete(k);
      return;
    }
  }
}

bool CircuitBoard::pfPointOnBoard(float x, float y, qviSides side, bool& hit) {
  // A board with an outline shape is judged by that shape alone. hit is written only after the pad
  // and drill search, so this return and the one below leave the caller's value in place.
  if (outline_) return outline_->pfPointInShape(x, y, 0.0f, 0.0f);
  // The margin of 0.01 lets a point on the very edge count as inside despite rounding.
  const float minX = MinX() - 0.01f, minY = MinY() - 0.01f, maxX = MaxX() + 0.01f, maxY = MaxY() + 0.01f;
  if (x < minX || x > maxX || y < minY || y > maxY) return false;
  bool found = false;
  if (layers_) {
    // Every side other than top looks at the bottom trace layer.
    auto layer = side == qviSides::qvTop ? layers_->pfGetTopTraceLayer() : layers_->pfGetBottomTraceLayer();
    if (layer && layer->FindPad(x, y) > 0) found = true;
  }
  if (!found && drills_) {
    int32_t index = 0;
    std::shared_ptr<Drill> drill;
    found = drills_->pfFindDrillPoint(x, y, static_cast<int32_t>(side), index, drill);
  }
  hit = found;
  return found;
}

bool CircuitBoard::pfPointInBoardOutline(float x, float y) {
  // A hit in the shape settles the matter, but a miss does not: the outline layer is still asked.
  if (outline_ && outline_->ShapeType() != 0 && outline_->pfPointInShape(x, y, 0.0f, 0.0f)) return true;
  if (layers_)
    if (auto outline = layers_->Outline()) {
      bool inside = false;
      pfPointInOutlineLayer(*outline, x, y, inside);
      return inside;
    }
  return false;
}

std::shared_ptr<KeepOut> CircuitBoard::FindKeepout(float X, float Y, qviSides Side,
                                                   qviKeepoutType KeepOutType) {
  // The first match in collection order wins where keepouts overlap, and null means that none
  // matched.
  if (!keepOuts_) return nullptr;
  for (const auto& keepOut : *keepOuts_) {
    // A keepout of the asked side, of both sides, or any keepout when any side is asked.
    const bool sideMatches = Side == qviSides::qvAny || keepOut->Side() == Side ||
                             keepOut->Side() == qviSides::qvBoth || keepOut->Side() == qviSides::qvAny;
    if (!sideMatches) continue;
    // Asking for qvKONone accepts keepouts of every type.
    if (KeepOutType != qviKeepoutType::qvKONone && keepOut->KeepOutType() != KeepOutType) continue;
    if (keepOut->pfHasOutline() && keepOut->Outline().PointInside(X, Y)) return keepOut;
  }
  return nullptr;
}

void CircuitBoard::psDrawingsExtents(float& minX, float& minY, float& maxX, float& maxY) {
  // The outputs are overwritten, not widened. Without drawings the caller gets the start values
  // back and has to test for them, as psDrawingsSize does.
  minX = minY = kStartMin;
  maxX = maxY = kStartMax;
  if (drawings_) drawings_->psExtendExtents(minX, minY, maxX, maxY);
}

void CircuitBoard::psDrawingsSize(float& width, float& height) {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  psDrawingsExtents(minX, minY, maxX, maxY);
  // Exact comparison works because the start values are assigned and never computed. One untouched
  // edge is enough to fall back to 20 by 20.
  if (minX == kStartMin || minY == kStartMin || maxX == kStartMax || maxY == kStartMax) {
    width = height = 20.0f;
    return;
  }
  width = maxX - minX;
  height = maxY - minY;
}

void CircuitBoard::MoveToProduct(Product* MoveTo) {
  if (MoveTo == nullptr) return;
  auto self = shared_from_this();  // keeps the board alive between the two collections
  // Removal comes before adding, so a move to the product that already holds the board does not
  // leave it listed twice.
  if (container_) container_->CircuitBoards().psRemoveBoard(this);
  container_ = MoveTo;
  const std::string key = MoveTo->CircuitBoards().pfAddWithUniqueKey(self);
  // The target may hand out a different key to keep its own unique, so the board takes over the
  // one it was given; an empty result keeps the old key.
  if (!key.empty()) key_ = key;
}

void CircuitBoard::HoleRef(std::string_view /*InstanceName*/, std::string_view HoleReference,
                           std::string_view Position) {
  try {
    const std::string place = gfGetGCPointRefRot(Position);
    GCHoleEntry entry;
    entry.PadStack = std::string(HoleReference);
    // The text holds a point number and, after a bar, an optional rotation: "12|90" gives point 12
    // and rotation 90. Without a bar the whole text is the point and the rotation keeps its
    // default.
    const size_t bar = place.find('|');
    int32_t point = 0;
    // Leaving before the push keeps a reference with an unreadable point out of the shared list.
    if (!gfParseGCPointIndex(std::string_view(place).substr(0, bar), point)) return;
    entry.Point = point;
    if (bar != std::string::npos) entry.Rotation = gfConvGCStrToSng(std::string_view(place).substr(bar + 1));
    auto& holes = ModelRootState().holes;
    holes.push_back(std::move(entry));
    // The size after the push is the new hole's position counted from 1, so the third hole is
    // recorded as 3. The hole itself lives in the shared model state and the board keeps only this
    // reference.
    holeRefs_.emplace_back(3, static_cast<int32_t>(holes.size()));
  } catch (...) {
    // A reference that cannot be read adds nothing.
  }
}

// ---------------------------------------------------------------------------------------------
// Layer views

void CircuitBoard::ResetLayersViews() {
  if (!layers_) return;
  for (const auto& layer : *layers_) {
    const qviLayerTypes type = layer->LayerType();
    if (type == qviLayerTypes::qvLTOutline) {
      // The outline is shown through the board's polygon, so its layer is hidden on both sides.
      layer->SetViewTop(false);
      layer->SetViewBottom(false);
      if (auto polygon = pfOutlinePolygon()) polygon->SetVisible(true);
    } else if (type == qviLayerTypes::qvLTTrace || type == qviLayerTypes::qvLTSilkScreen) {
      // The stack order is compared exactly: only "Top" and "Bottom" show a layer.
      const bool top = layer->StackOrder() == "Top", bottom = layer->StackOrder() == "Bottom";
      layer->SetViewTop(top);
      layer->SetViewBottom(bottom);
    } else {
      // Layers of all other types end up hidden; the setters are called only where a view is still
      // on.
      if (layer->ViewTop()) layer->SetViewTop(false);
      if (layer->ViewBottom()) layer->SetViewBottom(false);
    }
  }
}

}  // namespace qsb
