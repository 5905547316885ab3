// The board view's markers, display units and readout origin, and the status labels that
// show them. Marker images are inverting drawings: a change removes the old image first.
#include <cmath>

#include "boardlib/rendering/grid_view.h"
#include "boardlib/util/name_tables.h"
#include "boardlib/views/grid_readout.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr float kMarkerSeparation = 0.001f;  // Marker 2 must lie further than this from Marker 1
}  // namespace

// Each out pointer may be null. A clear marker still hands out its last position and side, so the
// return value must be checked; an invalid marker leaves the outputs untouched.
bool Quorvex::Marker(qviWhichMarker WhichMarker, float* X, float* Y, qviSides* Side) const {
  const auto which = static_cast<int32_t>(WhichMarker);
  if (!ViewMarkers::Valid(which)) return false;
  const MarkerRecord& m = markers_.records[static_cast<size_t>(which)];
  if (X) *X = m.X;
  if (Y) *Y = m.Y;
  if (Side) *Side = m.Side;
  return m.Set;
}

// The images are drawn and removed for the side the view shows, so that what is removed is
// exactly what was drawn.
void Quorvex::psPlaceMarker(int32_t which, float X, float Y, qviSides side) {
  const auto back = static_cast<int32_t>(backColor_);
  // Removes the old image while the record still holds its position; a marker that was clear draws
  // nothing here.
  markers_.Draw(*picture_, side_, which, back);
  gsSetMarkerRecord(which, side, X, Y, markers_.records);
  if (which == static_cast<int32_t>(qviWhichMarker::qvMarkerDatum)) {
    gsShowOffsetMode(markers_.offset, lblOffset);
    markers_.ShowPosition(0, 0, lblXY, units_);
  } else {
    markers_.ShowPosition(X, Y, lblXY, units_);
  }
  markers_.Draw(*picture_, side_, which, back);
  // Asks for text 0, which covers both markers, so it has to follow the record update.
  lblMark.Caption = markers_.Text(0, units_);
}

void Quorvex::SetMarker(qviWhichMarker WhichMarker, float X, float Y, qviSides& Side, bool value) {
  const auto which = static_cast<int32_t>(WhichMarker);
  if (!ViewMarkers::Valid(which)) return;
  const auto back = static_cast<int32_t>(backColor_);
  if (value) {
    // Side is a reference: the caller's variable changes as well, and the event below reports
    // qvBoth.
    if (Side == qviSides::qvNone) Side = qviSides::qvBoth;
    const MarkerRecord& m1 = markers_.records[1];
    // Marker 2 needs a set Marker 1 and a gap on at least one axis, not a minimum distance. With
    // Marker 1 at (1, 1), the point (1.002, 1) is accepted and (1.0005, 1.0005) is refused,
    // leaving the old Marker 2 in place.
    if (WhichMarker != qviWhichMarker::qvMarker2 ||
        (m1.Set && (std::fabs(m1.X - X) > kMarkerSeparation || std::fabs(m1.Y - Y) > kMarkerSeparation))) {
      psPlaceMarker(which, X, Y, Side);
    }
  } else {
    gsClearMarker(*picture_, which, back, side_, markers_.records,
                  markers_.styles[static_cast<size_t>(which)], markers_.circleSize);
    // An offset cannot outlive the marker it is measured from. The mode is settled before the
    // labels and the grid overlay below read it.
    if (WhichMarker == qviWhichMarker::qvMarker1 && markers_.offset == qviOffset::qvFromMarker1)
      markers_.offset = qviOffset::qvNoOffset;
    if (WhichMarker == qviWhichMarker::qvMarkerDatum && markers_.offset == qviOffset::qvFromDatum)
      markers_.offset = qviOffset::qvNoOffset;
  }
  psArrangeStatusBar();
  markers_.ShowPosition(X, Y, lblXY, units_);
  psRelabelMarkers();
  gsSyncGridOverlay(grid_.get(), markers_, units_, minX_, minY_, maxX_, maxY_);
  // Every set is reported, also a refused Marker 2: the host learns the point asked for.
  if (value && events_.MarkerSet) events_.MarkerSet(WhichMarker, X, Y, Side);
}

qviMarkerStyle Quorvex::MarkerStyle(qviWhichMarker WhichMarker, float* CircleDiam) const {
  const auto which = static_cast<int32_t>(WhichMarker);
  if (!ViewMarkers::Valid(which)) return qviMarkerStyle::qvMSSmallCross;
  // The size is shared by the whole view, whichever marker is asked for, and is 0 until a bomb
  // sight is drawn or a size is set.
  if (CircleDiam) *CircleDiam = markers_.circleSize;
  return markers_.styles[static_cast<size_t>(which)];
}

void Quorvex::SetMarkerStyle(qviWhichMarker WhichMarker, float CircleDiam, qviMarkerStyle value) {
  const auto which = static_cast<int32_t>(WhichMarker);
  const auto style = static_cast<int32_t>(value);
  if (!ViewMarkers::Valid(which) || style < 0 || style > 4) return;
  const bool set = markers_.records[static_cast<size_t>(which)].Set;
  const auto back = static_cast<int32_t>(backColor_);
  // Erases with the old style and size, which must happen before either is replaced; the second
  // drawing below shows the new look.
  if (set) markers_.Draw(*picture_, side_, which, back);
  markers_.styles[static_cast<size_t>(which)] = value;
  // Zero or a negative size keeps the present one.
  if (CircleDiam > 0) markers_.circleSize = CircleDiam;
  if (set) markers_.Draw(*picture_, side_, which, back);
}

void Quorvex::SetUnits(qviUnits v) {
  Notify("DisplayUnits");
  const auto u = static_cast<int32_t>(v);
  if (u < 0 || u > 3) return;
  // Labels and event follow a real change only, so a host that sets the same units again from its
  // handler does not loop.
  if (v != units_) {
    units_ = v;
    lblUnits.Caption = gfGetStatusUnitsLabel(v);
    lblMark.Caption = markers_.Text(0, units_);
    if (events_.ChangedDisplayUnits) events_.ChangedDisplayUnits(units_);
  }
  gsSyncGridOverlay(grid_.get(), markers_, units_, minX_, minY_, maxX_, maxY_);
}

void Quorvex::SetXYOffset(qviOffset value) {
  markers_.offset = value;
  // Without advancing, this only validates: qvFromDatum with a clear datum becomes qvNoOffset,
  // while a mode whose marker is set stays.
  gsStepOffsetMode(false, markers_.records, markers_.offset);
  psRelabelMarkers();
}

// Only reads the mode and the records, so call it after both are final.
void Quorvex::psRelabelMarkers() {
  gsShowOffsetMode(markers_.offset, lblOffset);
  lblMark.Caption = markers_.Text(0, units_);
}

void Quorvex::MarkLabelMouseUp(int32_t Button) {
  if (events_.ClickedOnMarkerPanel) events_.ClickedOnMarkerPanel(Button);
}

void Quorvex::OffsetLabelDblClick() {
  // Modes without a set marker are passed over: with Marker 1 alone, double clicks alternate
  // between No Offset and From Mark.
  gsStepOffsetMode(true, markers_.records, markers_.offset);
  psRelabelMarkers();
  gsSyncGridOverlay(grid_.get(), markers_, units_, minX_, minY_, maxX_, maxY_);
  if (events_.ChangedDisplayOffset) events_.ChangedDisplayOffset(markers_.offset);
}

void Quorvex::UnitsLabelDblClick() {
  const auto u = static_cast<int32_t>(units_);
  // Steps through the units in enum order and wraps from value 3 to inches.
  units_ = u >= 3 ? qviUnits::qvInches : static_cast<qviUnits>(u + 1);
  lblUnits.Caption = gfGetStatusUnitsLabel(units_);
  lblMark.Caption = markers_.Text(0, units_);
  if (events_.ChangedDisplayUnits) events_.ChangedDisplayUnits(units_);
}

void Quorvex::psShowPointerPosition(float X, float Y) {
  // With the status bar hidden the label keeps its last text.
  if (statusBarVisible_) markers_.ShowPosition(X, Y, lblXY, units_);
}

}  // namespace qsb
