/*
 * Sets up a board view, loads and saves its properties, and keeps it in step with the model.
 * Create builds the object and then runs Initialize, which applies defaults and connects the view
 * to the model through System. Model signals then mark the picture stale, set pending flags or
 * stop the hover timers. Zoom step, pick radius, shorts settings and pad access are library-wide,
 * so a change through one view holds for the others. Several views may follow one model, but only
 * the reporting view, a role System gives to its caller, passes progress on to the host.
 */
#include "boardlib/views/quorvex.h"

#include <cmath>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/enums/printing.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/geometry/pick_radius.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/util/name_tables.h"
#include "boardlib/views/view_state.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/property_store.h"
#include "platform/ui/recording_surface.h"
#include "platform/ui/settings.h"

namespace qsb {

namespace {

constexpr int32_t kViewWhite = 0xFFFFFF;

// The view's font name is the font of its picture's texts.
void SetSurfaceFontName(platform::DrawingSurface& surface, const std::string& name) {
  // The current font is copied and only its name replaced, so size and style stay as they were.
  platform::FontSpec f = surface.Font();
  f.name = name;
  surface.SetFont(f);
}
constexpr int32_t kVersionMajor = 10, kVersionMinor = 2, kVersionRevision = 7;
const char* const kSettingsApp = "QuorvexSB";
const char* const kSettingsSection = "CompilerSettings";
const char* const kSettingsKey = "SetPadAccess";

// The library-wide settings of a view: zoom step, search radius and the shorts settings.
void gsSetViewDefaults() {
  // These values are shared, so creating another view puts them back to the defaults for the
  // existing views too.
  ViewsState().zoomStepFactor = 1.25f;
  SetPickRadius(kDefaultPickRadius);
  LayersState().shortSeparation = 0.05f;
  LayersState().shortExclusionRadius = 0.25f;
}

// Returns a reference to the shared word, so an assignment through it takes effect for the whole
// library.
int32_t& PadAccessWord() { return LayersState().compilerSetPadAccess; }

}  // namespace

std::shared_ptr<Quorvex> Quorvex::Create(std::shared_ptr<platform::DrawingSurface> picture) {
  // A shared_ptr must own the view before Initialize runs, because System stores weak_from_this,
  // which is empty until then.
  std::shared_ptr<Quorvex> view(new Quorvex(std::move(picture)));
  view->Initialize();
  return view;
}

Quorvex::Quorvex(std::shared_ptr<platform::DrawingSurface> picture) : picture_(std::move(picture)) {
  // Only a surface made here gets a resize function. A host that passes its own picture leaves
  // resizePicture_ unset at this point.
  if (!picture_) {
    auto recording = std::make_shared<platform::RecordingSurface>(640, 480, 96.0);
    picture_ = recording;
    resizePicture_ = [recording](float w, float h) {
      // The size is divided by 15 and rounded to pixels, so a width of 9600 gives 640. The lower
      // limit of 1 keeps a view shrunk to nothing from asking for an empty surface.
      recording->SetPixelSize(std::max(1, static_cast<int32_t>(std::lround(w / 15))),
                              std::max(1, static_cast<int32_t>(std::lround(h / 15))));
    };
  }
  picture_->SetBackColor(kViewWhite);
  // The side indicator has a surface on every host: a headless one until the host gives its own.
  auto control = std::make_shared<platform::RecordingSurface>(640, 480, 96.0);
  // The surface is held by the member and by the resize function, so the function can be called as
  // long as it exists.
  controlSurface_ = control;
  resizeControlSurface_ = [control](float w, float h) {
    control->SetPixelSize(std::max(1, static_cast<int32_t>(std::lround(w / 15))),
                          std::max(1, static_cast<int32_t>(std::lround(h / 15))));
  };
  lblLayers[0].Width = 144;
  for (auto& l : lblLayers) {
    l.Width = l.Height = 144;
    l.Visible = false;
    l.BackColor = 0xC0C0C0;
  }
  for (auto& l : lblLDesc) {
    l.Width = 492;
    l.Height = 252;
    l.Visible = false;
  }
  cmdLayerSelectView.Width = 252;
  cmdLayerSelectView.Height = 372;
  cmdLayerSelectView.ToolTipText = "Change Layer View";
  cmdResetLayers.Width = 180;
  cmdResetLayers.Height = 252;
  cmdResetLayers.ToolTipText = "Reset Layers View";
  cmdResetLayers.Visible = false;
  lblXY.Width = 2400;
  lblUnits.Width = 600;
  lblOffset.Width = 1200;
  lblMark.Width = 3000;
  lblObject.Width = 2000;
  for (auto* l : {&lblXY, &lblUnits, &lblOffset, &lblMark, &lblObject, &lblPrintPreview}) l->Height = 252;
  lblPrintPreview.Visible = false;
  lblPrintPreview.ForeColor = 0xFF0000;
  lblPrintPreview.FontName = "MS Sans Serif";
  lblPrintPreview.FontSize = 9.6f;
  HScroll1.Height = 255;
  VScroll1.Width = 255;
  // The handlers hold a plain pointer to the view. They are stored in its own scroll bars and
  // timers.
  HScroll1.Change = [this] { ScrollChanged(true); };
  VScroll1.Change = [this] { ScrollChanged(false); };
  HScroll1.Scroll = [this] { ScrollDragged(true); };
  VScroll1.Scroll = [this] { ScrollDragged(false); };
  tmrResize.Tick = [this] { ResizeTick(); };
  tmrPart.Tick = [this] { PartTimerTick(); };
  tmrPaint.Tick = [this] {
    // Stopping first makes this timer fire once for each start. Painting is released even with
    // automatic redraw off, but then no paint is requested.
    tmrPaint.Stop();
    suppress_ = false;
    if (autoRedraw_) RequestPaint();
  };
}

Quorvex::~Quorvex() {
  // Nothing the model announces while the members go reaches a view half torn down.
  model_.Stop();
}

// Creation. Each step that fails is skipped and the next one runs.
void Quorvex::Initialize() {
  // Only platform errors are swallowed. Any other exception leaves Initialize, and Create then
  // returns no view.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (const platform::Error&) {
    }
  };
  LibraryState& s = State();
  for (auto& l : lblLDesc) l.BackColor = kViewWhite;
  scrollBarsVisible_ = true;
  RenderingState().minPenWidth = 1;
  // Test points print as their tip symbols until the print set-up picks another style.
  PrintingState().probeTipPrintStyle = static_cast<int32_t>(qviProbeTipPrintStyle::qvPTTipType);
  RenderingState().autoSuppressProbeText = true;
  for (auto* l : {&lblXY, &lblUnits, &lblOffset, &lblMark, &lblObject}) l->FontSize = 8;
  view_ = qviQuorvexViewMode::qvQXVNormal;
  gridMarksPerUnit_ = 10;
  partHighlight_ = qviPartHighlight::qvPHOutline;
  hlOutline_ = true;
  hlFill_ = hlFlash_ = false;
  s.fileStatus = qviFileStatus::qvFSNone;
  side_ = qviSides::qvTop;
  backColor_ = qviBackColor::qvBCWhite;
  picture_->SetBackColor(kViewWhite);
  popUpShow_ = true;
  ModelRootState().yieldWhileDrawing = true;
  gsSetViewDefaults();
  // The caption comes first, so if the label lookup fails units_ is not assigned either.
  step([&] {
    lblUnits.Caption = gfGetStatusUnitsLabel(qviUnits::qvInches);
    units_ = qviUnits::qvInches;
  });
  painting_ = false;  // idle: ready to paint
  step([&] { System(); });
  step([&] {
    psSetLayerButtonHighlightColor(HighlightColors(qviHighlightTypes::qvHLNet1, qviSetColor::qvSCScreen));
  });
  step([&] { psSetWorldExtents(); });
  // The start area runs from 0 to 10 on both axes. Base width and scroll ranges share the step
  // with the fit, so a failed fit skips them as well.
  step([&] {
    psFitExtents(side_, 0, 0, 10, 10, 0);
    psResetBaseWidth();
    psSetHScrollRange();
    psSetVScrollRange();
  });
  step([&] {
    // Scroll events are off while the code itself places the bars, since setting a value can raise
    // Change.
    scrollEvents_ = false;
    HScroll1.SetValue(5000);
    VScroll1.SetValue(5000);
    psSetScrollSteps();
  });
  suppress_ = false;
  // This stands outside the step, so scrolling is switched on again even if placing the bars
  // failed.
  scrollEvents_ = true;
  psInitOverlays();
  // The print control comes with the view, so the grey-scale palette a new print control sets
  // lands now, not at this view's first preview over a palette chosen through another view.
  step([&] { PrintControl(); });
}

void Quorvex::Notify(const std::string& key) const {
  // Without a property store the change is simply not announced.
  if (store_) store_->PropertyChanged(key);
}

// ---------------------------------------------------------------- hosting

void Quorvex::InitNewInstance() {
  // Defaults for a view that has no stored properties. They should agree with the fallback values
  // in ReadProperties.
  popUpShow_ = statusBarVisible_ = keyboardEnabled_ = layerSelectVisible_ = true;
  partHighlight_ = qviPartHighlight::qvPHOutline;
  hlOutline_ = true;
  hlFill_ = hlFlash_ = false;
  sideIndicator_ = qviSideIndicator::qvSIOutline;
  gsSetViewDefaults();
  autoRedraw_ = enabled_ = true;
  psSetPopUpTimer(4000);
  layerButtonWidth_ = 140;
  layerSelectView_ = qviLayerSelectView::qvLSSmall;
  outlineWidth_ = 3;
  outlineColor_ = 255;
}

void Quorvex::ReadProperties(const platform::PropertyStore& p) {
  try {
    // Pad access comes from the application settings, not from the view's property store. With no
    // settings service the text is "7", and text that is not a number ends in the same value
    // through the catch.
    const std::string word =
        platform::Services().settings
            ? platform::Services().settings->GetSetting(kSettingsApp, kSettingsSection, kSettingsKey, "7")
            : "7";
    PadAccessWord() = std::stoi(word);
  } catch (...) {
    PadAccessWord() = 7;
  }
  // The fallback of each read equals the default that WriteProperties passes for the same name.
  // Change both together, or a stored view may come back different.
  ViewsState().zoomStepFactor = p.ReadSingle("ZoomScale", 1.25f);
  autoRedraw_ = p.ReadBool("AutoRedraw", true);
  statusBarVisible_ = p.ReadBool("StatusBarVisible", true);
  layerSelectVisible_ = p.ReadBool("LayerSelectVisible", true);
  const int32_t back = p.ReadLong("BackColor", kViewWhite);
  // Only a stored 0 gives black; every other number becomes white.
  backColor_ = back == 0 ? qviBackColor::qvBCBlack : qviBackColor::qvBCWhite;
  picture_->SetBackColor(static_cast<int32_t>(backColor_));
  const int32_t flip = p.ReadLong("BottomViewFlip", 0);
  // The number is checked before the cast, so a stored 5 becomes no flip instead of a value
  // outside the enum.
  bottomFlip_ = flip >= 0 && flip <= 2 ? static_cast<qviBottomViewFlip>(flip) : qviBottomViewFlip::qvBVFNone;
  const int32_t units = p.ReadLong("DisplayUnits", 0);
  // Units go through the setter rather than straight into the field. Numbers outside 0 to 3 become
  // inches.
  SetUnits(units >= 0 && units <= 3 ? static_cast<qviUnits>(units) : qviUnits::qvInches);
  keyboardEnabled_ = p.ReadBool("KeyBoardEnabled", true);
  popUpShow_ = p.ReadBool("ShowPopUp", true);
  psSetPopUpTimer(p.ReadInteger("PopUpTimer", 4000));  // a stored interval the setter refuses changes nothing
  sideIndicator_ = static_cast<qviSideIndicator>(p.ReadLong("SideIndicator", 1));
  partHighlight_ = static_cast<qviPartHighlight>(p.ReadLong("PartHighlight", 1));
  enabled_ = p.ReadBool("Enabled", true);
  layerButtonWidth_ = p.ReadSingle("LayerButtonWidth", 140);
  layerSelectView_ = static_cast<qviLayerSelectView>(p.ReadLong("LayerSelectView", 1));
  layerSelectAlignment_ = static_cast<qviLayerSelectAlignment>(p.ReadLong("LayerSelectAlignment", 0));
  if (auto font = p.ReadString("Font")) fontName_ = *font;
  view_ = static_cast<qviQuorvexViewMode>(p.ReadLong("View", 1));
  fontName_ = p.ReadString("FontName", "Arial Narrow");
  SetSurfaceFontName(*picture_, fontName_);
  scrollBarsVisible_ = p.ReadBool("ScrollBarsVisible", true);
  outlineWidth_ = p.ReadInteger("OutlineWidth", 3);
  outlineColor_ = p.ReadLong("OutlineColor", 255);
  // A role the view does not know is kept as stored: only the source role changes what it does.
  linkedView_ = static_cast<qviLinkedView>(p.ReadLong("LinkedView", 0));
  // The panel and the layout are redone last, at an unchanged size, because the flags read above
  // decide which parts are visible.
  psRefreshLayerPanel();
  Resize(controlWidth_, controlHeight_);
}

void Quorvex::WriteProperties(platform::PropertyStore& p) const {
  using V = platform::PropertyValue;
  // The zoom step written is the shared one, so it may have been set through another view.
  p.Write("ZoomScale", V{ViewsState().zoomStepFactor}, V{1.25f});
  p.Write("StatusBarVisible", V{statusBarVisible_}, V{true});
  p.Write("BackColor", V{static_cast<int32_t>(backColor_)}, V{kViewWhite});
  p.Write("BottomViewFlip", V{static_cast<int32_t>(bottomFlip_)}, V{0});
  p.Write("DisplayUnits", V{static_cast<int32_t>(units_)}, V{0});
  p.Write("KeyBoardEnabled", V{keyboardEnabled_}, V{true});
  p.Write("LayerSelectVisible", V{layerSelectVisible_}, V{true});
  p.Write("ShowPopUp", V{popUpShow_}, V{true});
  p.Write("PopUpTimer", V{popUpInterval_}, V{4000});
  p.Write("SideIndicator", V{static_cast<int32_t>(sideIndicator_)}, V{1});
  p.Write("PartHighlight", V{static_cast<int32_t>(partHighlight_)}, V{1});
  p.Write("AutoRedraw", V{autoRedraw_}, V{true});
  p.Write("Enabled", V{enabled_}, V{true});
  p.Write("LayerButtonWidth", V{layerButtonWidth_}, V{140.0f});
  p.Write("LayerSelectView", V{static_cast<int32_t>(layerSelectView_)}, V{1});
  p.Write("LayerSelectAlignment", V{static_cast<int32_t>(layerSelectAlignment_)}, V{0});
  p.Write("Font", V{fontName_}, std::nullopt);
  p.Write("View", V{static_cast<int32_t>(view_)}, V{1});
  p.Write("ScrollBarsVisible", V{scrollBarsVisible_}, V{true});
  p.Write("FontName", V{fontName_}, V{std::string("Arial Narrow")});
  p.Write("OutlineColor", V{outlineColor_}, V{255});
  p.Write("OutlineWidth", V{outlineWidth_}, V{3});
  p.Write("LinkedView", V{static_cast<int32_t>(linkedView_)}, V{0});
}

// ---------------------------------------------------------------- frame

qsb::System& Quorvex::System() {
  // Each call follows the model again and makes this view the reporting one. Call it only where
  // taking over that role is acceptable.
  qsb::System& system = qsb::System::Ensure();
  psFollowModel(system);
  ViewsState().reportingView = weak_from_this();
  return system;
}

// The weak pointer gives null once the reporting view is gone, so no view counts as reporting
// until one calls System again.
bool Quorvex::IsReportingView() const { return ViewsState().reportingView.lock().get() == this; }

void Quorvex::psFollowModel(qsb::System& system) {
  model_.Follow(system, [this](qsb::System& followed, platform::ConnectionList& links) {
    // The viewer's read-out starts from its defaults with each new model.
    ViewState& views = ViewsState();
    // The model last seen is remembered in shared state. A second view following the same model
    // therefore leaves the read-out alone, and only a different model resets it.
    if (views.viewerSystem.lock().get() != &followed) {
      gsResetViewerState();
      views.viewerSystem = followed.weak_from_this();
    }
    SystemSignals& sig = followed.Signals();
    // Every following view is connected, but the test at delivery lets one of them through. The
    // host thus gets one event per progress step, and the role can move without reconnecting.
    links.Add(sig.LoadProgress.Connect([this](float p) {
      if (IsReportingView()) fsRaiseLoadProgress(p);
    }));
    links.Add(sig.SaveProgress.Connect([this](float p) {
      if (IsReportingView()) fsRaiseSaveProgress(p);
    }));
    links.Add(sig.CompileProgress.Connect([this](float p) {
      if (IsReportingView()) fsRaiseCompileProgress(p);
    }));
    links.Add(sig.Cleared.Connect([this] {
      model_.MarkStale();
      SetCurrentCircuitBoard(nullptr);
    }));
    // A load starting: what the pointer hovered over goes with the model it belonged to.
    links.Add(sig.LoadStarted.Connect([this] { StopHoverTimers(); }));
    links.Add(sig.BoardAdded.Connect([this](CircuitBoard&) { model_.MarkStale(); }));
    links.Add(sig.BoardRemoved.Connect([this](CircuitBoard& board) {
      model_.MarkStale();
      // Removing some other board keeps the one on show. The comparison is by address.
      if (currentBoard_.get() == &board) SetCurrentCircuitBoard(nullptr);
    }));
    links.Add(
        sig.Changed.Connect([this](CircuitBoard* board, ModelChange what) { OnModelChange(board, what); }));
  });
}

void Quorvex::StopHoverTimers() {
  tmrPart.Stop();
  tmrPad[0].Stop();
  tmrPad[1].Stop();
}

void Quorvex::OnModelChange(CircuitBoard* board, ModelChange what) {
  if (ModelLinks::ChangesPicture(what)) model_.MarkStale();
  // A null board means the change is not tied to one board, so it counts as concerning the shown
  // one.
  const bool shownBoard = board == nullptr || board == currentBoard_.get();
  switch (what) {
    case ModelChange::Compile:
      // What the pointer hovered over may be gone.
      StopHoverTimers();
      break;
    case ModelChange::Layers:
      // The change only sets a flag, so several in a row leave a single update pending. Changes to
      // a board not on show set none.
      if (shownBoard) layerButtonsPending_ = true;
      break;
    case ModelChange::HighlightSets:
      if (shownBoard) highlightMarksPending_ = true;
      break;
    case ModelChange::Drawings:
      if (shownBoard) drawingButtonsPending_ = true;
      break;
    case ModelChange::LayerPanel: psRefreshLayerPanel(); break;
    default: break;
  }
}

qsb::FileOptions& Quorvex::FileOptions() {
  // An existing model is used directly, so asking for file options does not make this view the
  // reporting one. Only when there is none does the call go through System.
  if (qsb::System* system = qsb::System::Current()) return system->FileOptions();
  return System().FileOptions();
}

void Quorvex::SetEnabled(bool v) {
  enabled_ = v;
  Notify("Enabled");
}

std::string Quorvex::Version() const {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionRevision);
}

// A new project starts with no composite net highlighted.
void Quorvex::InitializeProjectVariables() {
  // Each list is cut to a single 0 entry rather than emptied. The lists are shared by all views.
  for (std::vector<int32_t>& list : NetsState().highlightLists) list.assign(1, 0);
  painting_ = false;  // idle: ready to paint
}

bool Quorvex::SubInvalidXMLChars() const { return State().escapeXmlChars; }
void Quorvex::SetSubInvalidXMLChars(bool v) { State().escapeXmlChars = v; }

bool Quorvex::CompilerSetPadAccess(qviCompilerPadAccessDefaults padType) const {
  const int32_t bits = static_cast<int32_t>(padType);
  // All bits of the asked type must be set. With a word of 5, asking for 3 gives 5 & 3 = 1, which
  // is not 3, so the answer is false.
  return (PadAccessWord() & bits) == bits;
}

void Quorvex::SetCompilerSetPadAccess(qviCompilerPadAccessDefaults padType, bool value) {
  const int32_t bits = static_cast<int32_t>(padType);
  if (value)
    PadAccessWord() |= bits;
  else if ((PadAccessWord() & bits) == bits)
    PadAccessWord() &= ~bits;
  // The word is saved at once, and the next ReadProperties of any view loads it from there.
  // Without a settings service it lasts only as long as the process.
  if (platform::Services().settings)
    platform::Services().settings->SaveSetting(kSettingsApp, kSettingsSection, kSettingsKey,
                                               std::to_string(PadAccessWord()));
}

const std::string& Quorvex::FontName() const { return fontName_; }

void Quorvex::SetFontName(const std::string& name) {
  if (name.empty()) return;  // a font the system lacks leaves the font unchanged
  fontName_ = name;
  SetSurfaceFontName(*picture_, name);
  Notify("FontName");
}

platform::FontSpec Quorvex::Font() const { return picture_->Font(); }

void Quorvex::SetFont(const platform::FontSpec& font) {
  try {
    picture_->SetFont(font);
    // The name is taken over only after the surface has accepted the font, so a platform error
    // leaves it unchanged. The notification is sent in both cases.
    if (!font.name.empty()) fontName_ = font.name;
  } catch (const platform::Error&) {
  }
  Notify("Font");
}

void Quorvex::psSetPopUpTimer(int32_t Interval) {
  // Zero removes the time limit and stops the timer. Values from 1000 to 31999 are taken and start
  // it, while others, such as 500 or 32000, leave the earlier setting in force.
  if (Interval == 0) {
    popUpInterval_ = 0;
    popUpTimeLimit_ = false;
    tmrToolTip.Stop();
  } else if (Interval >= 1000 && Interval <= 31999) {
    popUpInterval_ = Interval;
    tmrToolTip.SetInterval(Interval);
    tmrToolTip.Start();
    popUpTimeLimit_ = true;
  }
}

// ---------------------------------------------------------------- progress

void Quorvex::fsRaiseLoadProgress(float PercentDone) {
  // A value below 50 marks a new load and allows its 100 to be reported. In the sequence 0, 60,
  // 100, 100 the second 100 raises no event.
  if (PercentDone < 50) reported100_ = false;
  if (PercentDone == 100) {
    psRefreshLayerPanel();
    // A cancelled load keeps the file status it had, though its 100 is still reported.
    if (!State().cancelRequested) {
      // A negative base means that no error count was noted for this load, so the status is worked
      // out by CompleteLoadStatus.
      if (loadErrorBase_ < 0) {
        CompleteLoadStatus();
      } else {
        // Errors this load added; a list emptied meanwhile holds only this load's.
        const int32_t count = State().loadErrors.count;
        // With a base of 3, a count of 5 means 2 new errors. A count of 1 is below the base, so
        // the list was emptied and that 1 is new.
        const int32_t added = count >= loadErrorBase_ ? count - loadErrorBase_ : count;
        State().fileStatus = added > 0 ? qviFileStatus::qvFSDoneErrors : qviFileStatus::qvFSDone;
      }
    }
    // The return comes after the status update, so a repeated 100 still refreshes the panel and
    // the status.
    if (reported100_) return;
    reported100_ = true;
  }
  if (events_.LoadProgress) events_.LoadProgress(PercentDone);
}

void Quorvex::fsRaiseCompileProgress(float PercentDone) {
  if (events_.CompileProgress) events_.CompileProgress(PercentDone);
}

void Quorvex::fsRaiseSaveProgress(float PercentDone) {
  if (events_.SaveProgress) events_.SaveProgress(PercentDone);
}

}  // namespace qsb
