/*
 * Keeps the texts of the markers window in step with one bound board view and writes typed entries
 * back to it. SetQuorvex binds the view and takes a copy of its marker colours and styles, which
 * Cancel later puts back. An entry method reads its text, moves or clears a marker in the view and
 * then calls RefreshDisplay, which rebuilds the texts from the view, so the view holds the true
 * positions. Positions and the nudge step are kept in inches and converted to display units for
 * the boxes. Colour and style choices reach the view at once; OK and Cancel finish by unloading,
 * so the next use binds afresh.
 */
#include "app/views/markers_form.h"

#include <cmath>
#include <numbers>

#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "app/views/click_record.h"
#include "app/views/form_windows.h"
#include "app/views/view_helper_state.h"
#include "app/views/view_names.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

using qsb::qviWhichMarker;

constexpr float kMarkerNudgeMin = 0.0001f;
constexpr float kMarkerNudgeMax = 1.0f;

qviWhichMarker MarkerOfIndex(int32_t which) { return static_cast<qviWhichMarker>(which); }

std::string MarkerBoxText(float inches) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4));
}

float MarkerBoxInches(const std::string& text) {
  return gfConvDisplayUnitsToInches(platform::LeadingSingle(text), 0);
}

// The direction of the vector from Mark 1 to Mark 2 in radians, 0 up to 2 pi from +X towards +Y.
// A vector with (almost) no X part points straight up or down: down (3 pi/2) unless Y is above 0,
// so markers on one point face straight down.
float MarkerDirection(float dx, float dy) {
  if (std::fabs(dx) <= 0.0001f) return dy > 0 ? 1.570796326795f : 4.7123889803850005f;
  if (std::fabs(dy) <= 0.0001f) return dx > 0 ? 0.0f : 3.14159265359f;
  // The arc tangent covers just the right half of the plane, so the other quadrants are shifted.
  // For dx -1, dy 1 it gives -0.785, and adding pi makes 2.356 (135 degrees); for dx 1, dy -1
  // adding 2 pi makes 5.498 (315 degrees).
  double angle = std::atan(static_cast<double>(dy) / dx);
  if (dx < 0)
    angle += 3.14159265359;
  else if (dy < 0)
    angle += 6.28318530718;
  return static_cast<float>(angle);
}

// Sets the marker without redrawing or telling MarkerPlacedHook; gsSetMarker adds those steps.
void PlaceMarkerBoth(qsb::Quorvex& view, int32_t which, float x, float y) {
  qsb::qviSides side = qsb::qviSides::qvBoth;
  view.SetMarker(MarkerOfIndex(which), x, y, side, true);
}

void ClearViewMarker(qsb::Quorvex& view, int32_t which) {
  qsb::qviSides side = qsb::qviSides::qvNone;
  view.SetMarker(MarkerOfIndex(which), 0, 0, side, false);
}

void SaveMarkersSetting(const std::string& key, const std::string& value) { SaveTarnwickSetting(key, value); }

}  // namespace

// Returns a reference so that the main window can assign its handler. The function's own static is
// built on the first call, so start-up order between source files does not matter.
std::function<void(qsb::Quorvex&, int32_t, float, float)>& MarkerPlacedHook() {
  static std::function<void(qsb::Quorvex&, int32_t, float, float)> hook;
  return hook;
}

void gsSetMarker(qsb::Quorvex& view, int32_t whichMarker, float x, float y, int32_t snapType) {
  // The marker has to be in the view before the steps below, because RefreshDisplay reads the
  // positions back from the view.
  PlaceMarkerBoth(view, whichMarker, x, y);
  // A marker placed where nothing was snapped must not keep the text of an earlier snap.
  view.SetMarkerPopUpText(MarkerOfIndex(whichMarker),
                          snapType > 0 ? "Snap To " + gfSnapTypeName(snapType) : std::string());
  view.Redraw();
  if (frmMarkers& markers = gfrmMarkers(); markers.isVisible && markers.isVisible()) markers.RefreshDisplay();
  if (const auto& hook = MarkerPlacedHook()) hook(view, whichMarker, x, y);
}

frmMarkers::frmMarkers() { isVisible = [] { return gfIsFormVisible("frmMarkers"); }; }

frmMarkers& gfrmMarkers() {
  static frmMarkers form;
  return form;
}

void frmMarkers::Load() {
  // Set before the work below, so a refreshed callback that reaches EnsureLoaded does not start a
  // second load.
  loaded_ = true;
  const std::string text = GetTarnwickSetting("MarkerNudge", "0.01");
  double step = 0;
  // Text that does not parse as a number falls back to a step of 0.01 inch.
  ViewHelpers().gMarkerNudge = platform::TryParseDouble(text, step) ? static_cast<float>(step) : 0.01f;
  SetQuorvex(mView);
  RefreshDisplay();
}

void frmMarkers::EnsureLoaded() {
  if (!loaded_) Load();
}

void frmMarkers::Unload() {
  // Dropping the view matters as much as the flag: SetQuorvex returns early for a view already
  // bound, so without this the next load would keep the old saved colours and styles.
  mView = nullptr;
  loaded_ = false;
}

// The order gives the view's own keys precedence over the marker shortcuts. With exactly Ctrl+Alt
// held any remaining key is passed on as a nudge and reported as taken, whether or not it moved
// Mark 1.
bool frmMarkers::FormKeyDown(int32_t keyCode, int32_t shift) {
  EnsureLoaded();
  SetQuorvex(mView);
  if (passKeyToView && passKeyToView(mView, keyCode, shift)) return true;
  if (RunMarkerShortCuts(mView, keyCode, shift)) return true;
  constexpr int32_t kCtrl = 2, kAlt = 4;
  if (shift == (kCtrl | kAlt)) {
    gsNudgeMarkerByKey(static_cast<int16_t>(keyCode), *mView, 1);
    return true;
  }
  if (shift == kCtrl && keyCode == 'M') {
    RunMarkerMenu(mView, 0);
    return true;
  }
  return false;
}

void frmMarkers::SetQuorvex(qsb::Quorvex* view) {
  if (!view) view = &MainView();
  // Binding the same view again must not read the settings anew: choices are applied to the view
  // at once, so the copy kept for Cancel would be overwritten with the edited values.
  if (view == mView) return;
  mView = view;
  psReadMarkerSettings(*view);
  mColors = mSavedColors;
  mStyles = mSavedStyles;
}

void frmMarkers::psReadMarkerSettings(qsb::Quorvex& view) {
  using qsb::qviHighlightTypes;
  mSavedColors[0] = view.HighlightColors(qviHighlightTypes::qvHLMarker1, qsb::qviSetColor::qvSCScreen);
  mSavedColors[1] = view.HighlightColors(qviHighlightTypes::qvHLMarker2, qsb::qviSetColor::qvSCScreen);
  mSavedStyles[0] = static_cast<int32_t>(view.MarkerStyle(qviWhichMarker::qvMarker1));
  mSavedStyles[1] = static_cast<int32_t>(view.MarkerStyle(qviWhichMarker::qvMarker2));
}

void frmMarkers::RefreshDisplay() {
  MarkerFormTexts& t = texts;
  t.xHead = gfSetCaptionUnits(t.xHead);
  t.yHead = gfSetCaptionUnits(t.yHead);
  t.radHead = gfSetCaptionUnits(t.radHead);
  t.nudgeLabel = "Nudge Value (" + gfGetUnitsLabel(Program().tables.gDisplayUnits, false) + ")";
  t.nudge = MarkerBoxText(ViewHelpers().gMarkerNudge);
  // Without a view just the headings and the nudge texts are updated, and the refreshed callback
  // is not called.
  if (!mView) return;
  qsb::Quorvex& view = *mView;
  float xd = 0, yd = 0;
  if (view.XYOffset() == qsb::qviOffset::qvFromDatum) {
    // The datum is subtracted from the rows of Mark 1 and Mark 2: with the datum at X 1, a mark at
    // 3.5 shows 2.5 inches, converted to display units. The third row is a difference of two marks
    // and needs no such shift.
    view.Marker(qviWhichMarker::qvMarkerDatum, &xd, &yd);
    t.frameCaption = "Location From Datum";
  } else {
    t.frameCaption = "Location From 0,0";
  }
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const bool set1 = view.Marker(qviWhichMarker::qvMarker1, &x1, &y1);
  t.xLoc[0] = set1 ? MarkerBoxText(x1 - xd) : "";
  t.yLoc[0] = set1 ? MarkerBoxText(y1 - yd) : "";
  const bool set2 = view.Marker(qviWhichMarker::qvMarker2, &x2, &y2);
  t.xLoc[1] = set2 ? MarkerBoxText(x2 - xd) : "";
  t.yLoc[1] = set2 ? MarkerBoxText(y2 - yd) : "";
  if (set1 && set2) {
    t.xLoc[2] = MarkerBoxText(x2 - x1);
    t.yLoc[2] = MarkerBoxText(y2 - y1);
    t.rad = MarkerBoxText(std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1)));
    // Radians become degrees, rounded to three decimals: marks 3 apart in X and 2 in Y give
    // 33.690.
    const double degrees = MarkerDirection(x2 - x1, y2 - y1) * 57.29577951307855;
    t.rotation = platform::FormatSingle(static_cast<float>(std::round(degrees * 1000) / 1000));
  } else {
    // The separation and angle need both marks, so old values are cleared as soon as one is
    // missing.
    t.xLoc[2] = t.yLoc[2] = t.rad = t.rotation = "";
  }
  using qsb::qviHighlightTypes;
  t.swatch[0] = view.HighlightColors(qviHighlightTypes::qvHLMarker1, qsb::qviSetColor::qvSCScreen);
  t.swatch[1] = view.HighlightColors(qviHighlightTypes::qvHLMarker2, qsb::qviSetColor::qvSCScreen);
  psShowMarkerStyle(0);
  psShowMarkerStyle(1);
  if (refreshed) refreshed();
}

void frmMarkers::psShowMarkerStyle(int32_t index) {
  const auto style = static_cast<int32_t>(mView->MarkerStyle(MarkerOfIndex(index + 1)));
  // A style outside the list's 0 to 2 leaves the previous list entry showing.
  if (style >= 0 && style <= 2) texts.styleIndex[index] = style;
}

// Writes both marks' working colours and styles to the view, even when just one of them changed.
void frmMarkers::ApplySettings() {
  if (!mView) return;
  using qsb::qviHighlightTypes;
  mView->SetHighlightColors(qviHighlightTypes::qvHLMarker1, qsb::qviSetColor::qvSCScreen, mColors[0]);
  mView->SetHighlightColors(qviHighlightTypes::qvHLMarker2, qsb::qviSetColor::qvSCScreen, mColors[1]);
  mView->SetMarkerStyle(qviWhichMarker::qvMarker1, 0, static_cast<qsb::qviMarkerStyle>(mStyles[0]));
  mView->SetMarkerStyle(qviWhichMarker::qvMarker2, 0, static_cast<qsb::qviMarkerStyle>(mStyles[1]));
  mView->Redraw();
}

void frmMarkers::RestoreSettings() {
  mColors = mSavedColors;
  mStyles = mSavedStyles;
  ApplySettings();
}

void frmMarkers::ApplyLocationRow(int32_t row) {
  if (!mView || row < 0 || row > 2) return;
  qsb::Quorvex& view = *mView;
  // One filled box is enough to apply the row. When both are empty the marker stays, and the
  // refresh below puts its position back in the boxes.
  if (!texts.xLoc[row].empty() || !texts.yLoc[row].empty()) {
    float x = MarkerBoxInches(texts.xLoc[row]), y = MarkerBoxInches(texts.yLoc[row]);
    float x1 = 0, y1 = 0;
    if (row == 2) {
      // The third row is an offset from Mark 1 and moves Mark 2. Mark 2 need not be set
      // beforehand, but without Mark 1 nothing is placed.
      if (view.Marker(qviWhichMarker::qvMarker1, &x1, &y1)) PlaceMarkerBoth(view, 2, x1 + x, y1 + y);
    } else {
      float xd = 0, yd = 0;
      // Reverses the shift made by RefreshDisplay: 2.5 typed with the datum at 1 places the mark
      // at 3.5.
      if (view.XYOffset() == qsb::qviOffset::qvFromDatum && view.Marker(qviWhichMarker::qvMarkerDatum, &xd, &yd)) {
        x += xd;
        y += yd;
      }
      PlaceMarkerBoth(view, row + 1, x, y);
    }
  }
  RefreshDisplay();
}

// Mark 1 stays fixed and Mark 2 slides along the line between them. With Mark 1 at 1,1 and Mark 2
// at 4,5, a separation of 10 puts Mark 2 at 7,9. Marks on one point have no line, so
// MarkerDirection sends Mark 2 straight down.
void frmMarkers::ApplyRadialSep() {
  if (!mView) return;
  const float r = std::fabs(MarkerBoxInches(texts.rad));
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (r > 0 && mView->Marker(qviWhichMarker::qvMarker1, &x1, &y1) &&
      mView->Marker(qviWhichMarker::qvMarker2, &x2, &y2)) {
    float dx = 0, dy = 0;
    gsPolarToXY(r, MarkerDirection(x2 - x1, y2 - y1), dx, dy);
    PlaceMarkerBoth(*mView, 2, x1 + dx, y1 + dy);
  }
  RefreshDisplay();
}

// Mark 2 swings around Mark 1 at an unchanged distance: from 1,1 and 4,5 the distance is 5, and 90
// degrees puts Mark 2 at 1,6. An entry of 360 or more moves nothing, and the refresh shows the
// present angle again.
void frmMarkers::ApplyRotation() {
  if (!mView) return;
  const double degrees = std::fabs(platform::LeadingNumber(texts.rotation));
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (degrees < 360 && mView->Marker(qviWhichMarker::qvMarker1, &x1, &y1) &&
      mView->Marker(qviWhichMarker::qvMarker2, &x2, &y2)) {
    const float r = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    float dx = 0, dy = 0;
    gsPolarToXY(r, static_cast<float>(degrees * 0.017453292519944444), dx, dy);
    PlaceMarkerBoth(*mView, 2, x1 + dx, y1 + dy);
  }
  RefreshDisplay();
}

void frmMarkers::ClearMarker(int32_t index) {
  if (!mView || index < 0 || index > 1) return;
  ClearViewMarker(*mView, index + 1);
  RefreshDisplay();
}

void frmMarkers::ChooseStyle(int32_t index, int32_t style) {
  if (index < 0 || index > 1 || style < 0 || style > 2) return;
  // The saved copy is left alone, so Cancel can still bring back the style found at binding.
  mStyles[index] = style;
  texts.styleIndex[index] = style;
  ApplySettings();
}

bool frmMarkers::ChooseColor(int32_t index) {
  if (index < 0 || index > 1) return false;
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(mColors[index]);
  // A cancelled dialog leaves the swatch, the working colour and the view as they were.
  if (answer.cancelled) return false;
  mPickedColor = answer.color;
  texts.swatch[index] = mPickedColor;
  mColors[index] = mPickedColor;
  ApplySettings();
  return true;
}

void frmMarkers::NudgeLostFocus() {
  // A reference to the shared step, so an accepted entry takes effect for later nudges at once.
  // The step is held and saved in inches, whatever the display units are.
  float& step = ViewHelpers().gMarkerNudge;
  if (gfCheckSngInRange(texts.nudge, kMarkerNudgeMin, kMarkerNudgeMax, true, false)) {
    step = MarkerBoxInches(texts.nudge);
    SaveMarkersSetting("MarkerNudge", platform::FormatSingle(step));
  } else {
    texts.nudge = platform::FormatSingle(gfConvInchesToDisplayUnits(step, 0));
  }
}

void frmMarkers::OK() {
  // Must come before Unload, which drops the view that the colours and styles are written to.
  ApplySettings();
  SaveMarkersSetting("HighLightColor15", std::to_string(mColors[0]));
  SaveMarkersSetting("HighLightColor16", std::to_string(mColors[1]));
  if (close) close();
  Unload();
}

// Brings back colours and styles only; markers moved and a nudge step changed while the window was
// open stay as they are.
void frmMarkers::Cancel() {
  RestoreSettings();
  if (close) close();
  Unload();
}

void frmMarkers::RefreshIfVisible() {
  if (isVisible && isVisible()) RefreshDisplay();
}

}  // namespace qx
