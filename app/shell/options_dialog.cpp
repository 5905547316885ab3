/*
 * Holds the logic of the colour options dialog apart from its widgets. Load fills options_ from
 * the program's tables and the main view; the swatch and choice methods then edit it, and Apply,
 * OK and Cancel hand the values to the system, store them or put the earlier ones back. Not every
 * edit waits for Apply: rod, plate and guide pin colours go straight into the shared fixture
 * colours, and marker styles and the zoom factor straight into the main view.
 */
#include "app/shell/options_dialog.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/fixture/fixture_hardware.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "app/base/session.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Grows the table with zeros up to the index; a negative index throws. The reference holds only
// until the table is resized again.
int32_t& ColorRef(std::vector<int32_t>& table, int index) {
  if (index < 0) throw std::out_of_range("swatch");
  if (static_cast<size_t>(index) >= table.size()) table.resize(static_cast<size_t>(index) + 1);
  return table[static_cast<size_t>(index)];
}

// The colour options file dialog; its failure is told as "Error opening file: " and the reason.
std::string AskColorFile(bool save) {
  // The path is returned even after a failure was told; callers take an empty one as "nothing
  // chosen".
  CommonDialog dialog;
  std::string title;
  std::string failure;
  const std::string path =
      gfShowFileDialog(dialog, save ? "Save Color Options" : "Open Color Options", "qxc", title, "ColorOptions",
                       gfGetInstallFolder() + "/Settings", save, false, false, &failure);
  if (!failure.empty()) platform::MsgBox("Error opening file: " + failure);
  return path;
}

}  // namespace

const std::array<OptionsTab, 8>& OptionsDialog::Tabs() {
  static const std::array<OptionsTab, 8> tabs = {{{"Layers", "Layers"},
                                                  {"Special Layers", "SpecialLayers"},
                                                  {"Highlights", "Highlights"},
                                                  {"Current", "Current"},
                                                  {"Markers", "Markers"},
                                                  {"Plates", "Plates"},
                                                  {"Pads", "Pads"},
                                                  {"Probes", "Probes"}}};
  return tabs;
}

// Each frame's second text must equal a tab's key, since ShowTabFrames matches on it: the tab
// "Current" shows Drill, Current Nets and Current Part. The order also gives the positions in
// frameVisible_.
const std::array<OptionsFrame, 15>& OptionsDialog::Frames() {
  static const std::array<OptionsFrame, 15> frames = {{{"Outer Layers", "Layers"},
                                                       {"Highlight Colors", "Highlights"},
                                                       {"Other Layers", "Layers"},
                                                       {"Special Layers", "SpecialLayers"},
                                                       {"Drill", "Current"},
                                                       {"Current Nets", "Current"},
                                                       {"Current Part", "Current"},
                                                       {"Marker 1", "Markers"},
                                                       {"Pointer 1", "Markers"},
                                                       {"Pointer 2", "Markers"},
                                                       {"Marker 2", "Markers"},
                                                       {"Default Plate Colors", "Plates"},
                                                       {"Pad Access Colors", "Pads"},
                                                       {"ICT Access Pads", "Pads"},
                                                       {"Probe Colors", "Probes"}}};
  return frames;
}

// Pairs the list's text with the arrow type stored for it. The position is not the type: "Cross
// Tip" is item 1 but type 5.
const std::array<std::pair<const char*, int32_t>, 4>& OptionsDialog::ArrowTypeItems() {
  static const std::array<std::pair<const char*, int32_t>, 4> items = {
      {{"Standard", 1}, {"Cross Tip", 5}, {"Pointer Cross", 4}, {"Large Cross", 6}}};
  return items;
}

// The way back from a stored type to its list position: 4 gives 2, and a type not in the list
// gives -1.
int32_t OptionsDialog::ArrowTypeIndex(int32_t type) {
  for (size_t i = 0; i < ArrowTypeItems().size(); ++i)
    if (ArrowTypeItems()[i].second == type) return static_cast<int32_t>(i);
  return -1;
}

// Width 3 is list item 2; a width outside 1 to 5 shows as item 0, the narrowest.
int32_t OptionsDialog::ArrowWidthIndex(int32_t width) { return width >= 1 && width <= 5 ? width - 1 : 0; }

void OptionsDialog::Load() {
  frmOptions& o = options_;
  auto& tables = Program().tables;
  o.padAccessColors = tables.rules.gPadAccessColors;
  o.ictAccessColors = tables.rules.gDFTPadColors;
  // The dialog has four ICT swatches: a shorter table is filled up with zeros, a longer one is
  // cut.
  o.ictAccessColors.resize(4);
  o.flexProbeColor = tables.FlexProbeColor;
  o.probeTypes = tables.probeTypes;
  o.sharedCopiesTaken = true;
  ShowTabFrames(selectedTab_);
  side_ = 1;
  applied_ = false;
  qsb::Quorvex& view = MainView();
  o.BackColor = static_cast<int32_t>(view.BackColor());
  // Taken before Initialize reads the per-user settings, so this is the colour the view had when
  // the dialog opened.
  o.backColorAtOpen = o.BackColor;
  SetBackColorOption(o.BackColor);
  o.PartHighlight = static_cast<int32_t>(view.PartHighlight());
  o.partHighlightAtOpen = o.PartHighlight;
  o.Initialize();
  // The controls show the values in force after the per-user settings were read.
  SetBackColorOption(o.BackColor);
  // Comes last so that it works on the values left by Initialize, not on those first read from the
  // view.
  o.TakeCopiesAtOpen();
}

void OptionsDialog::ShowTabFrames(const std::string& key) {
  for (size_t i = 0; i < Frames().size(); ++i) frameVisible_[i] = key == Frames()[i].tag;
}

// An unknown key changes neither the selected tab nor the visible frames.
void OptionsDialog::SetTab(const std::string& key) {
  for (const OptionsTab& t : Tabs()) {
    if (key == t.key) {
      selectedTab_ = key;
      ShowTabFrames(key);
      return;
    }
  }
}

// For the kinds kept in tables, an index past the end reads as 0 instead of failing. Layer
// swatches show the colour of the side chosen with SetSide.
int32_t OptionsDialog::SwatchColor(SwatchKind kind, int index) const {
  const frmOptions& o = options_;
  const FixtureColors& f = gFixtureColors();
  const size_t i = static_cast<size_t>(index);
  switch (kind) {
    case SwatchKind::Layer:
      return i < o.layerColors.size() ? (side_ == 2 ? o.layerColors[i].bottom : o.layerColors[i].top) : 0;
    case SwatchKind::Highlight: return i < o.highlightColors.size() ? o.highlightColors[i] : 0;
    case SwatchKind::Pointer: return index == 0 ? o.pointers.Arrow1Color : o.pointers.Arrow2Color;
    // Swatches 0 and 3 share the hold-down colour and the others the stand-off colour, so setting
    // one changes every swatch of its group.
    case SwatchKind::Rod: return index == 0 || index == 3 ? f.gHoldDownColor : f.gStandOffColor;
    // Swatches count from 0 but their entries from 1: swatch 2 shows entry 3. The probe swatches
    // below are shifted the same way.
    case SwatchKind::Plate: return i + 1 < f.gPlateColors.size() ? f.gPlateColors[i + 1] : 0;
    case SwatchKind::GuidePin: return f.gToolingColor;
    case SwatchKind::Access: return i < o.padAccessColors.size() ? o.padAccessColors[i] : 0;
    case SwatchKind::ICTAccess: return i < o.ictAccessColors.size() ? o.ictAccessColors[i] : 0;
    case SwatchKind::Probe: return i + 1 < o.probeTypes.size() ? o.probeTypes[i + 1].Color : 0;
    case SwatchKind::FlexProbe: return o.flexProbeColor;
  }
  return 0;
}

void OptionsDialog::SetSwatchColor(SwatchKind kind, int index, int32_t color) {
  frmOptions& o = options_;
  FixtureColors& f = gFixtureColors();
  const size_t i = static_cast<size_t>(index);
  switch (kind) {
    case SwatchKind::Layer:
      if (index < 0 || i >= o.layerColors.size()) return;
      // Layers from 10 on have one colour for both sides, so the chosen side matters only for
      // those below 10.
      if (index >= 10) {
        o.layerColors[i] = {color, color};
      } else if (side_ == 2) {
        o.layerColors[i].bottom = color;
      } else {
        o.layerColors[i].top = color;
      }
      return;
    case SwatchKind::Highlight:
      if (index >= 0 && i < o.highlightColors.size()) o.highlightColors[i] = color;
      return;
    case SwatchKind::Pointer: (index == 0 ? o.pointers.Arrow1Color : o.pointers.Arrow2Color) = color; return;
    case SwatchKind::Rod: (index == 0 || index == 3 ? f.gHoldDownColor : f.gStandOffColor) = color; return;
    case SwatchKind::Plate:
      if (index < 0 || index > 5) return;
      // Swatch 0 writes entry 1 and swatch 5 entry 6, which the loop below copies into entries 7
      // and up.
      f.gPlateColors[i + 1] = color;
      // The last swatch stands for every further plate type.
      if (index == 5)
        for (size_t n = 7; n < f.gPlateColors.size(); ++n) f.gPlateColors[n] = f.gPlateColors[6];
      return;
    case SwatchKind::GuidePin:
      f.gToolingColor = color;
      // This colour is stored as soon as it is set, without waiting for OK.
      SaveTarnwickSetting("ToolingColor", std::to_string(color));
      return;
    case SwatchKind::Access:
      if (index >= 0 && i < o.padAccessColors.size()) o.padAccessColors[i] = color;
      return;
    case SwatchKind::ICTAccess:
      // The limit keeps ColorRef from throwing or growing the table past the four entries Load
      // made.
      if (index >= 0 && index < 4) ColorRef(o.ictAccessColors, index) = color;
      return;
    case SwatchKind::Probe:
      if (index >= 0 && i + 1 < o.probeTypes.size()) o.probeTypes[i + 1].Color = color;
      return;
    case SwatchKind::FlexProbe: o.flexProbeColor = color; return;
  }
}

bool OptionsDialog::PickSwatch(SwatchKind kind, int index) {
  // Only the plate swatches ask the dialog to preselect a colour: the one last picked in it.
  const platform::ColorAnswer answer =
      platform::Messages().ChooseColor(kind == SwatchKind::Plate ? lastPicked_ : 0);
  if (answer.cancelled) return false;
  // Remembered for every kind of swatch, so a plate picked after a layer starts from the layer's
  // colour. A cancelled dialog leaves it as it was.
  lastPicked_ = answer.color;
  SetSwatchColor(kind, index, answer.color);
  return true;
}

void OptionsDialog::SetSide(int32_t side) { side_ = side == 2 ? 2 : 1; }

void OptionsDialog::ChooseBackColor(bool white) {
  options_.BackColor = white ? frmOptions::kWhite : 0;
  backWhite_ = white;
}

void OptionsDialog::ChoosePartHighlight(int32_t index) {
  if (index >= 0 && index <= 5) options_.PartHighlight = index;
}

// The dialog's markers 0 and 1 are the view's markers 1 and 2. The style goes to the view at once
// and is not kept in options_.
void OptionsDialog::ChooseMarkerStyle(int k, int32_t index) {
  if (index < 0 || index > 2 || k < 0 || k > 1) return;
  MainView().SetMarkerStyle(static_cast<qsb::qviWhichMarker>(k + 1), 0,
                            static_cast<qsb::qviMarkerStyle>(index));
}

// Stores the type, not the position: list item 2, "Pointer Cross", stores 4. An index outside the
// list changes nothing.
void OptionsDialog::ChooseArrowType(int k, int32_t listIndex) {
  if (listIndex < 0 || listIndex >= static_cast<int32_t>(ArrowTypeItems().size())) return;
  (k == 0 ? options_.pointers.Arrow1Type : options_.pointers.Arrow2Type) =
      ArrowTypeItems()[static_cast<size_t>(listIndex)].second;
}

// List items 0 to 4 stand for the widths 1 to 5, the reverse of ArrowWidthIndex.
void OptionsDialog::ChooseArrowWidth(int k, int32_t listIndex) {
  if (listIndex < 0 || listIndex > 4) return;
  (k == 0 ? options_.pointers.Arrow1Width : options_.pointers.Arrow2Width) =
      static_cast<int16_t>(listIndex + 1);
}

void OptionsDialog::Apply() {
  qsb::Quorvex& view = MainView();
  // Bounded by both the colours present and the number of highlight types, so neither a short nor
  // a long table leads to a wrong index.
  const size_t shown = std::min<size_t>(options_.highlightColors.size(), frmOptions::kHighlightTypes);
  for (size_t n = 0; n < shown; ++n)
    view.SetHighlightColors(static_cast<qsb::qviHighlightTypes>(n), qsb::qviSetColor::qvSCScreen,
                            options_.highlightColors[n]);
  gsApplyPlateColors(CurrentSession().CurrentProduct().get());
  // False applies the edited values; Cancel passes true to bring back those taken at open.
  options_.ApplyColorsToSystem(false);
  // Tells Cancel that the system now holds edited values to be undone.
  applied_ = true;
}

// Applies and stores the values before the redraw, so the view ports are drawn with the new ones.
void OptionsDialog::OK() {
  Apply();
  options_.SaveToRegistry();
  MainWindow().RedrawViewPorts();
}

void OptionsDialog::Cancel() {
  // Before any Apply there are no applied values to take back, so the restore is skipped.
  if (applied_) options_.ApplyColorsToSystem(true);
}

void OptionsDialog::OpenColorFile() {
  const std::string path = AskColorFile(false);
  if (path.empty()) return;
  // A file saved under the install folder was written to the user's copy: that copy is read.
  options_.ReadColorOptionsFile(gfReadablePath(path));
}

void OptionsDialog::SaveColorFile() {
  const std::string path = AskColorFile(true);
  if (path.empty()) return;
  // The installed data stay as installed: a path under the install folder goes to the user's copy,
  // whose folder is made first (a folder that cannot be made is told by the write). The dialog
  // asks nothing about replacing: the program asks about the file it writes.
  const std::string target = gfWritablePath(path);
  if (!gfConfirmOverwrite(target)) return;
  if (target != path) {
    try {
      MakeFolderFor(target);
    } catch (const std::exception&) {
    }
  }
  options_.WriteColorOptionsFile(target);
}

void OptionsDialog::ResetLayerColors() {
  if (platform::MsgBox("Reset all colors to the default settings?", platform::MsgBoxStyle::YesNo,
                       "Edit Colors") != platform::MsgBoxResult::Yes)
    return;
  // The copies taken at open stay as they were: a Cancel after an earlier Apply restores them.
  options_.psSetDefaultColors();
  // The defaults are stored and applied at once, without OK. The applied_ flag is left alone, so a
  // later Cancel restores the old colours only if Apply had run before.
  options_.SaveToRegistry();
  options_.ApplyColorsToSystem(false);
}

std::string OptionsDialog::ZoomMenuCaption() const {
  return "ViewPort Zoom Factor: " + platform::FormatSingle(MainView().ZoomScale());
}

// Gives the factor set, or 0 when the answer was empty or out of range and the view kept its zoom.
// As an accepted factor is at least 1, 0 cannot be mistaken for one.
float OptionsDialog::AskZoomFactor() {
  qsb::Quorvex& view = MainView();
  const std::string answer =
      platform::InputBox("Enter the new ViewPort Zoom Factor (1 to 50%)", "ViewPort Zoom Factor",
                         platform::FormatSingle(view.ZoomScale()));
  if (answer.empty()) return 0;
  const double value = platform::LeadingNumber(answer);
  // Written as a negated range test so that a value that is not a number is refused too. Both 1
  // and 50 are accepted.
  if (!(value >= 1 && value <= 50)) {
    platform::MsgBox("Enter a value from 1 to 50!");
    return 0;
  }
  // Two decimals, halves to the even neighbour.
  const double scaled = value * 100;
  double rounded = std::nearbyint(scaled);
  const double below = std::floor(scaled);
  // The tolerance finds halves that the multiplication left slightly off, which would otherwise
  // round by their binary error. An answer of 2.345 has 234 below it, which is even, and becomes
  // 2.34; 2.355 has 235, which is odd, and becomes 2.36.
  if (std::fabs(scaled - below - 0.5) < 1e-9) rounded = std::fmod(below, 2.0) == 0 ? below : below + 1;
  const float factor = static_cast<float>(rounded / 100);
  view.SetZoomScale(factor);
  return factor;
}

}  // namespace qx
