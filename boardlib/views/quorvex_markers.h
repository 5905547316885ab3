#pragma once
// The three markers of a view (Marker 1, Marker 2 and the datum): their records, their
// inverting drawing, and the status texts read from them (position, marker distance, offset
// mode) in the display units. The board view and the package viewer each hold one ViewMarkers.
#include <array>
#include <cstdint>
#include <string>

#include "boardlib/enums/sides_units.h"

namespace platform {
class DrawingSurface;
struct ControlLabel;
}  // namespace platform

namespace qsb {

enum class qviWhichMarker : int32_t { qvMarker1 = 1, qvMarker2 = 2, qvMarkerDatum = 3 };
enum class qviMarkerStyle : int32_t {
  qvMSSmallCross = 0,
  qvMSLargeCross = 1,
  qvMSBombSight = 2,
  qvMSBoxedSmallCross = 3,
  qvMSCircleAngledCross = 4,
};
enum class qviOffset : int32_t { qvNoOffset = 0, qvFromDatum = 1, qvFromMarker1 = 2, qvFromOrigin = 3 };

// One marker. A cleared marker keeps its last place and side.
struct MarkerRecord {
  bool Set = false;
  float X = 0, Y = 0;
  qviSides Side = qviSides::qvNone;
  std::string PopUpText;  // the host's text for this marker's pop-up
};
// Indexed by qviWhichMarker: 1 Marker 1, 2 Marker 2, 3 the datum; entry 0 is not used.
using MarkerRecords = std::array<MarkerRecord, 4>;

// Record `which` becomes Set at (X, Y) on `side`.
void gsSetMarkerRecord(int32_t which, qviSides side, float X, float Y, MarkerRecords& markers);
// Draws marker `which` in its highlight colour: on the screen with the inverting pen (a second
// drawing removes it), otherwise on the engine's printer in the copy pen. Nothing for a clear
// marker or one of the other side (unless it shows on both). A bomb sight drawn while the
// circle size is 0 sets it to 5% of the surface's width. Surface failures end the drawing.
void gsDrawMarker(platform::DrawingSurface& surface, bool toScreen, qviSides viewSide, int32_t which,
                  int32_t backColor, const MarkerRecords& markers, qviMarkerStyle style, float& circleSize);
// Removes the marker's image and clears its Set flag.
void gsClearMarker(platform::DrawingSurface& surface, int32_t which, int32_t backColor, qviSides viewSide,
                   MarkerRecords& markers, qviMarkerStyle style, float circleSize);

// Inches to the display units: x1, x2.54, x1000, x25.4; 0 for other units.
float gfConvInchesToUnits(float value, qviUnits units);
// A coordinate in the display units, measured from the datum or Marker 1 when the mode asks
// for it and that marker is set.
float gfGetDisplayX(qviOffset mode, float X, const MarkerRecords& markers, qviUnits units);
float gfGetDisplayY(qviOffset mode, float Y, const MarkerRecords& markers, qviUnits units);
// The readout number: "0" for zero, else rounded half to even to `decimals` places, no
// trailing zeros, the user locale's decimal separator.
std::string gfFormatValue(float value, int32_t decimals);
// The marker readout: which 0 the distance Marker 1 to Marker 2 (or the one marker set),
// 1 or 2 that marker with the board coordinates of the board under it.
std::string gfMarkerText(int32_t which, const MarkerRecords& markers, qviOffset mode, qviUnits units);
// The position readout " X: x,  Y: y" (and ", R: r" in an offset mode) written into the label;
// other modes leave the label alone.
void gsShowPosition(float X, float Y, platform::ControlLabel& label, const MarkerRecords& markers,
                    qviOffset mode, qviUnits units);
// "No Offset", "From Datum" or "From Mark"; other modes leave the caption.
void gsShowOffsetMode(qviOffset mode, platform::ControlLabel& label);
// With advance the next mode (0 -> 1 -> 2 -> 0, 3 -> 0); then a mode whose marker is clear
// is skipped (advancing) or dropped to No Offset.
void gsStepOffsetMode(bool advance, const MarkerRecords& markers, qviOffset& mode);

// The markers of one view with their styles, the shared bomb-sight size and the readout origin
// (the display units are the owner's).
class ViewMarkers {
 public:
  MarkerRecords records{};
  std::array<qviMarkerStyle, 4> styles{};  // by qviWhichMarker
  float circleSize = 0;                    // bomb-sight radius; 0 until first drawn
  qviOffset offset = qviOffset::qvNoOffset;

  static bool Valid(int32_t which) { return which >= 1 && which <= 3; }
  // Draws (or, drawn twice, removes) marker `which` on the screen.
  void Draw(platform::DrawingSurface& surface, qviSides viewSide, int32_t which, int32_t backColor);
  // Draws markers 1, 2 and the datum, in that order (a repaint or a printed page).
  void DrawAll(platform::DrawingSurface& surface, bool toScreen, qviSides viewSide, int32_t backColor);
  std::string Text(int32_t which, qviUnits units) const {
    return gfMarkerText(which, records, offset, units);
  }
  void ShowPosition(float X, float Y, platform::ControlLabel& label, qviUnits units) const {
    gsShowPosition(X, Y, label, records, offset, units);
  }
};

}  // namespace qsb
