/*
 * Runs the print window from opening to closing: Load borrows the view's print control, saves
 * fonts and part visibility, and then gives the display its print look. The option setters store a
 * choice, pass it to the control or to the boards, and mostly redraw. Unload and Abandon put the
 * display back, the first through the view and the second without touching it. control_ is
 * non-null only while the window holds the control, so a second closing does nothing. Fixtures,
 * parts collections and parts are remembered through weak pointers, so those deleted in the
 * meantime are skipped.
 */
#include "app/reports/print_form.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/base/today.h"
#include "app/base/display_units.h"
#include "app/base/file_helpers.h"
#include "app/base/fixture_lookups.h"
#include "app/base/geometry_text.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/parts_fill.h"
#include "app/base/printers.h"
#include "app/base/probe_fonts.h"
#include "app/base/program_state.h"
#include "boardlib/exports/cv3070_writer.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/services.h"
#include "platform/ui/surface.h"
#include "platform/ui/settings.h"

namespace qx {
namespace {

platform::SettingsStore* PrintSettingsStore() { return platform::Services().settings.get(); }

// Without a settings store the fallback is returned, so the window also works with no saved
// settings.
std::string PrintSetting(const char* key, const char* fallback) {
  auto* store = PrintSettingsStore();
  return store ? store->GetSetting(kProbeFontsApp, frmPrint::kSection, key, fallback) : std::string(fallback);
}

void SavePrintSetting(const char* key, const std::string& value) {
  if (auto* store = PrintSettingsStore()) store->SaveSetting(kProbeFontsApp, frmPrint::kSection, key, value);
}

std::string PrintTodayText() { return gfTodayIsoDate(); }

// Calls fn for every board of every product of the system.
template <typename Fn>
void ForEveryPrintBoard(qsb::System& system, Fn fn) {
  for (int32_t p = 1; p <= system.Products().Count(); ++p)
    if (auto product = system.Products().Item(p))
      for (int32_t b = 1; b <= product->CircuitBoards().Count(); ++b)
        if (auto board = product->CircuitBoards().Item(b)) fn(*board);
}

}  // namespace

// Keeps a plain pointer to the view, which must therefore outlive the window's use of it, up to
// Unload or Abandon. The order of the steps matters: the control comes first, saving the display
// state precedes changing it, and the title grid precedes its texts.
void frmPrint::Load(qsb::Quorvex& view, const std::string& projectTitle, bool versionsOpen) {
  view_ = &view;
  versionsOpen_ = versionsOpen;
  legendEntries.assign(1, LegendEntry{});
  partNumbers.clear();
  partNumberChecked.clear();
  control_ = &view.PrintControl();
  // A printer already set on the control is kept; one is picked only when there is none.
  if (control_->SystemPrinter().empty()) gsSetPlotterPrinter(*control_);
  SetRulerOffset(view);
  minPenWidthText = std::to_string(control_->MinPenWidth());
  probeTipStyle = std::atoi(PrintSetting("ProbeTip", "5").c_str());
  control_->SetProbeTipPrintStyle(static_cast<qsb::qviProbeTipPrintStyle>(probeTipStyle));
  // The view stays hidden while the many settings below change, and is shown again at the end.
  view.SetHideView(true);

  probeFont = platform::FontSpec{};
  probeFont.name = gfPickFontName(true);
  // Copied once the face is picked, so both fonts start with the same face and differ only in
  // size, 6 and 7. These defaults must be in place before the font settings are loaded.
  partsFont = probeFont;
  probeFont.size = 6;
  partsFont.size = 7;
  gsLoadFontSetting(kProbesPrinterFont, probeFont, true);
  gsLoadFontSetting("PartsPrinterFont", partsFont, true);
  // The captions use the face of the probe font as it stands after loading, or else the first face
  // the main window lists.
  fontName = probeFont.name;
  if (fontName.empty()) {
    const std::vector<std::string> faces = MainWindow().FontNames(true);
    if (!faces.empty()) fontName = faces.front();
  }

  // A printer dialog kept from an earlier opening gives the printer its copy count.
  if (const std::shared_ptr<PrinterDialogObject> dialog = PrinterDialog())
    if (dialog->Copies() > 0) control_->SetCopies(dialog->Copies());
  printerLabel = control_->SystemPrinter();
  // A date already present is kept, so the title can be given a fixed one beforehand.
  if (today.empty()) today = PrintTodayText();
  date = today;
  control_->SetPalette(qsb::qviPrinterPalette::qvColor);
  palette = 2;
  control_->SetBorderStyle(qsb::qviBorderStyle::qvNoBorder);
  control_->SetCaptionVisible(false);
  percentOfPage = 80;
  percentOfPageText = "80";
  fitBoard_ = view.CurrentCircuitBoard();
  side = static_cast<int32_t>(view.Side());
  // The view's pointer arrows are no part of a plot.
  for (int32_t arrow : {1, 2}) view.SetArrow(arrow, qsb::ArrowArguments{}, false);

  // Must come before the fixtures' font and the part options are changed, or closing would restore
  // the print look instead of the earlier one.
  SaveDisplayState();
  // The probe groups need both the main fixture and the side set just above.
  mainFixture_ = fitBoard_ ? gfGetFixture(fitBoard_.get(), "MFK|") : nullptr;
  if (mainFixture_) FillProbePartNumbers(side);
  gsSetFixturesFont(view.System(), probeFont);

  InitializeCaptionBox();
  control_->SetPreview(true);
  // Writes the title box once with the stored texts. The main title is known only after that, so
  // UpdatePlotCaptions writes the box again.
  RestorePrintSettings();
  mainTitle = gfGetFileTitleBeforeDot(projectTitle);
  UpdatePlotCaptions();
  SelectScale(0);
  // With versionsOpen_ set, names and fill of the parts are left alone; Unload and Abandon test
  // the same flag before resetting visibility and fill.
  if (!versionsOpen_) {
    SetShowPartNames(showPartNames);
    SetShowPinNames(showPinNames);
    SetDrawFill(drawFill);
  }
  // The main window's views stay hidden while it keeps them so (SetHideViews): it shows them
  // all again itself.
  if (!MainWindow().ViewsHidden()) view.SetHideView(false);
}

// Saves the settings first, while control_ can still name the printer. view_ is still needed for
// the rest and stays set.
void frmPrint::Unload() {
  if (!control_) return;
  SavePrintSetting("Plotter", control_->SystemPrinter());
  SaveSettings();
  view_->SetHideView(true);
  control_->SetPreview(false);
  // Box 1 is the title, box 2 the legend.
  for (int32_t box = 1; box <= 2; ++box) {
    control_->SetCaptionBox(box);
    control_->SetCaptionVisible(false);
  }
  // From here on the setters that test control_ no longer reach the control.
  control_ = nullptr;
  qsb::System& system = view_->System();
  // Shows all boards in this view and, unless versions are open, all parts. RestoreDisplayState
  // has to follow, because it hides again the parts that were hidden at loading.
  ForEveryPrintBoard(system, [&](qsb::CircuitBoard& board) {
    if (auto inView = board.InView()) inView->SetVisible(view_->Key(), true);
    if (!versionsOpen_) board.Parts()->SetVisible(true);
  });
  if (!versionsOpen_) gsSetPartsFillStyle(&system, qsb::qviFillStyle::qvFillSolid);
  RestoreDisplayState();
  // Makes all probes visible again, but also applies the group colours, so ResetProbeColors must
  // come after it.
  ApplyPartNumberColors(partNumbers, false);
  ResetProbeColors(mainFixture_.get());
  mainFixture_.reset();
  fitBoard_.reset();
  view_->SetHideView(false);
}

// Closes without calling the view or its control and without saving settings. The parts are
// reached through the collections remembered at loading instead of through the view's system.
void frmPrint::Abandon() {
  if (!control_) return;
  control_ = nullptr;
  view_ = nullptr;
  // Has to run before RestoreDisplayState, which empties savedPartsFonts_ and sets the final
  // visibility of each part.
  if (!versionsOpen_)
    for (auto& [weak, font] : savedPartsFonts_)
      if (auto parts = weak.lock()) {
        parts->SetVisible(true);
        gsSetPartsFillStyle(*parts, qsb::qviFillStyle::qvFillSolid);
      }
  RestoreDisplayState();
  ApplyPartNumberColors(partNumbers, false);
  ResetProbeColors(mainFixture_.get());
  mainFixture_.reset();
  fitBoard_.reset();
}

// Fonts are saved as copies, so a later change to a live font object does not alter the saved one.
// A missing font is saved as null.
void frmPrint::SaveDisplayState() {
  savedSetFonts_.clear();
  savedPartsFonts_.clear();
  savedPartVisible_.clear();
  ForEveryPrintBoard(view_->System(), [&](qsb::CircuitBoard& board) {
    if (auto sets = board.Fixtures())
      for (int32_t i = 1; i <= sets->Count(); ++i)
        if (auto set = sets->Item(i))
          savedSetFonts_.emplace_back(
              set, set->Font() ? std::make_shared<platform::FontSpec>(*set->Font()) : nullptr);
    auto parts = board.Parts();
    // Leaves only the lambda; the walk goes on with the next board.
    if (!parts) return;
    savedPartsFonts_.emplace_back(
        parts, parts->Font() ? std::make_shared<platform::FontSpec>(*parts->Font()) : nullptr);
    for (int32_t i = 1; i <= parts->Count(); ++i)
      if (auto part = parts->Item(i)) savedPartVisible_.emplace_back(part, part->Visible());
  });
}

// Every object gets back what it had at loading; parts added meanwhile are shown.
void frmPrint::RestoreDisplayState() {
  for (auto& [weak, font] : savedSetFonts_)
    if (auto set = weak.lock()) set->SetFont(font ? std::make_shared<platform::FontSpec>(*font) : nullptr);
  for (auto& [weak, font] : savedPartsFonts_)
    if (auto parts = weak.lock()) {
      // Showing all parts first covers those added since loading; the saved flags then overrule
      // this for the parts that were there.
      for (int32_t i = 1; i <= parts->Count(); ++i)
        if (auto part = parts->Item(i)) part->SetVisible(true);
      if (font) parts->SetFont(std::make_shared<platform::FontSpec>(*font));
    }
  for (auto& [weak, visible] : savedPartVisible_)
    if (auto part = weak.lock()) part->SetVisible(visible);
  // With the lists empty, a further call changes nothing.
  savedSetFonts_.clear();
  savedPartsFonts_.clear();
  savedPartVisible_.clear();
}

void frmPrint::Redraw() { MainWindow().RedrawViewPorts(); }

// Fits the board that was current at loading, or the whole system if there was none.
void frmPrint::FitView(float percent) {
  if (!view_) return;
  if (fitBoard_)
    view_->FitObjectInView(fitBoard_.get(), percent);
  else
    view_->FitObjectInView(&view_->System(), percent);
}

// Only works out the caption text; the printer's scale is set in SelectScale. A scale of 0 asks
// for the present one: a page 10 inches wide over a shown width of 4 gives 2.5 and "2.5 To 1".
void frmPrint::SetScale(float scale) {
  if (scale == 0 && control_) {
    scale = control_->ScaleFactor();
    // Printing as the user sees it: the printer's page width over the width the view shows (the
    // control's own factor is the printer's present scale, per pixel until a page is laid out).
    if (view_ && control_->ScaleMode() == qsb::qviPrinterScale::qvSPToUser)
      if (const platform::PrinterSurface* printer = qsb::RenderingState().printer) {
        // The width may be negative, so its size is used. If it is zero or not finite, the
        // control's own factor stays.
        const double shown = std::fabs(static_cast<double>(view_->ViewScaleWidth()));
        if (shown > 0 && std::isfinite(shown)) scale = static_cast<float>(printer->PageWidthInches() / shown);
      }
  }
  if (scale == 1) {
    scaleText = "1 To 1";
    return;
  }
  char text[32];
  // Two decimals are always written, so stripping zeros stops at the point at the latest: "2.50"
  // becomes "2.5" and "100.00" becomes "100", not "1".
  std::snprintf(text, sizeof text, "%.2f", std::round(static_cast<double>(scale) * 100.0) / 100.0);
  std::string number = text;
  while (!number.empty() && number.back() == '0') number.pop_back();
  if (!number.empty() && number.back() == '.') number.pop_back();
  scaleText = number + " To 1";
}

void frmPrint::ScalePrinterToViewPort() {
  if (control_) control_->SetScaleMode(qsb::qviPrinterScale::qvSPToUser);
}

// Sets text, scale mode and fit for one of four choices; the percentage field is enabled only for
// index 3. An unknown index returns before the caption is written.
void frmPrint::SelectScale(int32_t index) {
  if (!control_) return;
  scaleIndex = index;
  percentEnabled = index == 3;
  switch (index) {
    case 0:
      SetScale(0);
      ScalePrinterToViewPort();
      break;
    case 1:
      SetScale(1);
      control_->SetScaleMode(qsb::qviPrinterScale::qvSPActualSize);
      FitView(80);
      break;
    case 2:
      // This call only makes the text "2 To 1"; the factor itself is set two lines further down.
      SetScale(2);
      control_->SetScaleMode(qsb::qviPrinterScale::qvSPFixedScale);
      control_->SetScaleFactor(2);
      control_->SetPreview(true);
      break;
    case 3:
      ScalePrinterToViewPort();
      SetScale(1);
      FitView(percentOfPage);
      break;
    default: return;
  }
  // Only the scale cell of the title box is rewritten; the other texts stay.
  control_->SetCaptionBox(1);
  control_->SetCaptionText(3, 1, scaleText);
  if (view_) view_->Redraw();
}

// The whole text must be a number, so "80%" and an empty field are refused. 30 itself is refused
// and 100 accepted. After a refusal the field shows the last accepted value again.
bool frmPrint::UpdatePercentOfPage() {
  char* end = nullptr;
  const double value = std::strtod(percentOfPageText.c_str(), &end);
  const bool number = end != percentOfPageText.c_str() && *end == '\0';
  if (!number || value <= 30 || value > 100) {
    gsShowRangeMessage("30", "100", "Percent of Page");
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(percentOfPage));
    percentOfPageText = text;
    return false;
  }
  percentOfPage = static_cast<float>(value);
  FitView(percentOfPage);
  return true;
}

// A refused text is replaced by the width the control still has. The accepted range of 1 to 50
// makes the narrowing to int16_t harmless.
bool frmPrint::UpdateMinPenWidth() {
  if (!control_) return false;
  if (!gfCheckLongInRange(minPenWidthText, 1, 50, true)) {
    minPenWidthText = std::to_string(control_->MinPenWidth());
    return false;
  }
  control_->SetMinPenWidth(static_cast<int16_t>(std::atoi(minPenWidthText.c_str())));
  return true;
}

// Moves the grid origin to the datum or marker 1 when the view measures from it; other offsets
// give 0, 0. If the marker cannot be read, the origin stays as it was.
void frmPrint::SetRulerOffset(qsb::Quorvex& view) {
  if (!control_) return;
  float x = 0, y = 0;
  const qsb::qviOffset offset = view.XYOffset();
  if (offset == qsb::qviOffset::qvFromDatum || offset == qsb::qviOffset::qvFromMarker1) {
    const auto which = offset == qsb::qviOffset::qvFromDatum ? qsb::qviWhichMarker::qvMarkerDatum
                                                             : qsb::qviWhichMarker::qvMarker1;
    if (!view.Marker(which, &x, &y)) return;
  }
  control_->SetGridOrigin(qsb::qviAxes::qvXAxis, x);
  control_->SetGridOrigin(qsb::qviAxes::qvYAxis, y);
}

// FillProbePartNumbers stores the new side itself, so side still holds the old one in the
// comparison. Filling also checks all groups again.
void frmPrint::SetSide(int32_t newSide) {
  if (newSide == side) return;
  FillProbePartNumbers(newSide);
  if (includeLegend && legendType == 0) {
    UpdatePartNumberLegend();
    SetLegendBox();
  }
}

void frmPrint::SetPalette(int32_t value) {
  palette = value;
  if (control_) control_->SetPalette(static_cast<qsb::qviPrinterPalette>(value));
  Redraw();
}

void frmPrint::SetBorderStyle(int32_t style) {
  borderStyle = style;
  if (control_) control_->SetBorderStyle(static_cast<qsb::qviBorderStyle>(style));
  Redraw();
}

// The setting holds the style number, not the index, because Load casts the stored number straight
// to a style.
void frmPrint::SetProbeTipOption(int32_t index) {
  static const int32_t styles[] = {kPrintDrillSize, kPrintTipSize, kPrintPoint};
  if (index < 0 || index > 2) return;
  probeTipStyle = styles[index];
  if (control_) control_->SetProbeTipPrintStyle(static_cast<qsb::qviProbeTipPrintStyle>(probeTipStyle));
  SavePrintSetting("ProbeTip", std::to_string(probeTipStyle));
}

// Option 0 shows all parts, option 1 only those with a test jet test, and any other value hides
// them all. It covers the boards of the current board's product, not the whole system.
void frmPrint::ShowProductParts(int32_t option) {
  if (!view_) return;
  auto board = view_->CurrentCircuitBoard();
  qsb::Product* product = board ? board->Container() : nullptr;
  if (!product) return;
  for (int32_t b = 1; b <= product->CircuitBoards().Count(); ++b) {
    auto parts = product->CircuitBoards().Item(b)->Parts();
    for (int32_t i = 1; parts && i <= parts->Count(); ++i) {
      auto part = parts->Item(i);
      bool show = option == 0;
      if (option == 1) show = qsb::pfPartTestByKey(*part, qsb::qviPartTestType::qvPTTTestJet) != nullptr;
      part->SetVisible(show);
    }
  }
}

void frmPrint::SetPrintParts(int32_t option) {
  printParts = option;
  ShowProductParts(option);
  Redraw();
}

void frmPrint::SetShowPartNames(bool on) {
  showPartNames = on;
  if (view_) ForEveryPrintBoard(view_->System(), [&](qsb::CircuitBoard& b) { b.Parts()->SetPrintNames(on); });
  Redraw();
}

void frmPrint::SetShowPinNames(bool on) {
  showPinNames = on;
  if (view_)
    ForEveryPrintBoard(view_->System(), [&](qsb::CircuitBoard& b) { b.Parts()->SetPrintPinsNames(on); });
  Redraw();
}

void frmPrint::SetDrawFill(bool on) {
  drawFill = on;
  const auto style = on ? qsb::qviFillStyle::qvFillSolid : qsb::qviFillStyle::qvFillTransparent;
  if (view_) gsSetPartsFillStyle(&view_->System(), style);
  Redraw();
}

// Boards are compared by address. With on set and no current board, nothing matches and every
// board is hidden. Visibility is set under this view's key, and Unload sets it back to shown.
void frmPrint::SetCurrentCBOnly(bool on) {
  currentCBOnly = on;
  if (!view_) return;
  auto current = view_->CurrentCircuitBoard();
  ForEveryPrintBoard(view_->System(), [&](qsb::CircuitBoard& b) {
    if (auto inView = b.InView()) inView->SetVisible(view_->Key(), !on || &b == current.get());
  });
  Redraw();
}

// SetMarker takes position and side along with the flag, so they are read first and handed back
// unchanged.
void frmPrint::SetPrintDatum(bool on) {
  printDatum = on;
  if (!view_) return;
  float x = 0, y = 0;
  qsb::qviSides markerSide = qsb::qviSides::qvNone;
  view_->Marker(qsb::qviWhichMarker::qvMarkerDatum, &x, &y, &markerSide);
  view_->SetMarker(qsb::qviWhichMarker::qvMarkerDatum, x, y, markerSide, on);
  Redraw();
}

// The dialog edits a copy, so cancelling leaves the current font as it was.
bool frmPrint::ChooseFont(bool probe) {
  platform::FontSpec font = probe ? probeFont : partsFont;
  CommonDialog dialog;
  if (!gfShowFontDialog(font, dialog, true)) return false;
  if (probe)
    SetProbeFont(font);
  else
    SetPartsFont(font);
  return true;
}

void frmPrint::SetProbeFont(const platform::FontSpec& font) {
  probeFont = font;
  if (view_) gsSetFixturesFont(view_->System(), probeFont);
  gsSaveFontSetting(kProbesPrinterFont, probeFont);
  Redraw();
}

// Each board's parts get a FontSpec of their own, so changing one later does not affect the
// others.
void frmPrint::SetPartsFont(const platform::FontSpec& font) {
  partsFont = font;
  if (view_)
    ForEveryPrintBoard(view_->System(), [&](qsb::CircuitBoard& b) {
      b.Parts()->SetFont(std::make_shared<platform::FontSpec>(font));
    });
  gsSaveFontSetting("PartsPrinterFont", partsFont);
  Redraw();
}

void frmPrint::SaveSettings() {
  SavePrintSetting("Author", author);
  SavePrintSetting("CompanyText", company);
  SavePrintSetting("TitleBox3", sideView);
  SavePrintSetting("IncludeTitleBox", includeTitleBox ? "1" : "0");
  SavePrintSetting("BorderStyle", std::to_string(borderStyle));
}

// The stored title texts; the title box included, no border ("None").
void frmPrint::RestorePrintSettings() {
  // The second text is what the title box shows until something has been saved.
  author = PrintSetting("Author", "Author");
  company = PrintSetting("CompanyText", "Company Name");
  sideView = PrintSetting("TitleBox3", "");
  // Title box and border are reset here whatever is stored; Load relies on this, and only
  // GetDefaultSettings reads the two stored choices.
  includeTitleBox = true;
  borderStyle = 0;
  if (!control_) return;
  UpdateCaptionBox();
  control_->SetCaptionBox(1);
  control_->SetCaptionVisible(true);
  control_->SetBorderStyle(qsb::qviBorderStyle::qvNoBorder);
}

// The stored title box choice and border style too (a stored style outside the four the window
// offers gives no border).
void frmPrint::GetDefaultSettings() {
  // Must come first, since it resets the title box and border that the stored choices then
  // replace.
  RestorePrintSettings();
  // Anything other than "0" counts as on, including a setting never saved.
  const bool stored = PrintSetting("IncludeTitleBox", "1") != "0";
  const int32_t style = std::atoi(PrintSetting("BorderStyle", "0").c_str());
  SetIncludeTitleBox(stored);
  SetBorderStyle(style >= 0 && style <= 3 ? style : 0);
}

}  // namespace qx
