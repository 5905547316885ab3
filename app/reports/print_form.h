#pragma once
// The print window without widgets ("Print Graphics", form "frmPrint"): while it is loaded the main
// board view draws itself as a page preview through its print control. It keeps the scale, the
// page options, the title box and the legend box (caption boxes 1 and 2), the probe part-number
// groups with their colours, chooses the printer, prints, saves the view port as a bitmap and
// writes the parts and probes coordinate reference reports. Loading changes the view and the
// model's display state; unloading gives every object back what it had (fonts, part visibility).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/print_dialog.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Part;
class Parts;
class Plate;
class PrintControl;
class Product;
class Quorvex;
class System;
}  // namespace qsb

namespace qx {

// One row of a legend and one probe part-number group.
struct LegendEntry {
  std::string Text;
  int32_t Color = 0;  // 0xBBGGRR
  int32_t Shape = 0;  // symbol before the text; 0 none
  int32_t Count = 0;
};

// The printer set-up dialog the window made last (mPrinterDialog): what it was preset with and,
// once shown and confirmed, what the user chose. Its printer name and copies read as the
// dialog's own properties do.
struct PrinterDialogObject {
  platform::PrintDialogRequest request;
  platform::PrintDialogAnswer answer;
  const std::string& PrinterName() const { return answer.confirmed ? answer.deviceName : request.deviceName; }
  int16_t Copies() const { return answer.confirmed ? answer.page.copies : request.page.copies; }
};

// The probe tip print styles the window offers.
inline constexpr int32_t kPrintDrillSize = 5;
inline constexpr int32_t kPrintTipSize = 2;
inline constexpr int32_t kPrintPoint = 1;

// The most rows a caption box holds.
inline constexpr int32_t kMaxLegendRows = 20;

class frmPrint {
 public:
  static constexpr const char* kCaption = "Print Graphics";
  static constexpr const char* kSection = "DefaultPrint";

  // --- Opening and closing ---
  // The window's load over the view (the main view): page preview on, fonts, captions, settings.
  // projectTitle names the project file (the main title); versionsOpen leaves the part display.
  void Load(qsb::Quorvex& view, const std::string& projectTitle = {}, bool versionsOpen = false);
  // The window's unload: preview off, every object gets back its own font and part visibility.
  void Unload();
  // Closing after the view went (the main window destroyed first): the model gets back what it
  // had, the view and its print control are not touched.
  void Abandon();
  bool Loaded() const { return control_ != nullptr; }

  // --- Scale and page ---
  void SetScale(float scale);
  // The print control scales the page to what the view shows (qvSPToUser).
  void ScalePrinterToViewPort();
  // cmbScale: 0 "Custom", 1 "1 To 1", 2 "2 To 1", 3 "Fit To Printer".
  void SelectScale(int32_t index);
  // Checks percentOfPageText; false (range message, the previous value back) when refused.
  bool UpdatePercentOfPage();
  // Checks minPenWidthText (1 to 50); false (message, the control's width back) when refused.
  bool UpdateMinPenWidth();
  void SetRulerOffset(qsb::Quorvex& view);
  void SetSide(int32_t side);
  void SetPalette(int32_t palette);
  void SetBorderStyle(int32_t style);
  // Options / menu "Probes": 0 drill size, 1 tip size, 2 point.
  void SetProbeTipOption(int32_t index);
  // 0 print all parts, 1 TestJet parts only, 2 hide all parts.
  void SetPrintParts(int32_t option);
  void SetShowPartNames(bool on);
  void SetShowPinNames(bool on);
  void SetDrawFill(bool on);
  void SetCurrentCBOnly(bool on);
  void SetPrintDatum(bool on);
  // The font dialog (printer fonts) preset with the probe or the parts font; true when confirmed
  // and the font applied and saved.
  bool ChooseFont(bool probe);
  void SetProbeFont(const platform::FontSpec& font);
  void SetPartsFont(const platform::FontSpec& font);

  // --- Settings ("DefaultPrint") ---
  void SaveSettings();
  // The stored title texts; the title box included and no border (at load and in
  // GetDefaultSettings).
  void RestorePrintSettings();
  // "Get Default Settings": RestorePrintSettings, then the stored title box choice and border.
  void GetDefaultSettings();

  // --- Title and legend boxes ---
  void InitializeCaptionBox();
  void UpdateCaptionBox();
  void UpdatePlotCaptions();
  void SetIncludeTitleBox(bool on);
  void SetLegendBox();
  // "Include Legend" (by the user) and the legend type options.
  void SetIncludeLegend(bool on);
  void SetLegendType(int32_t type);
  void RunLegendMenu();
  void SetPadsAccessPlotView();
  // The property ShowLegend: reads false; set true it lays out the legend box.
  bool ShowLegend() const { return false; }
  void SetShowLegend(bool on);
  static void BuildProbePartNumberLegend(std::vector<LegendEntry>& entries, const qsb::Fixture& set,
                                         int32_t side);
  // The loaded drill definitions whose size the plate uses: route tools by its cutouts' tool
  // diameters, drills by its plain holes. No plate: the list stays empty.
  static void BuildRouterToolsLegend(std::vector<LegendEntry>& entries, qsb::Plate* plate);
  static void BuildNotesLegend(std::vector<LegendEntry>& entries, qsb::System* system);
  static void BuildPadAccessLegend(std::vector<LegendEntry>& entries);
  // Rebuilds the part-number groups for the side; the window's list shows them again
  // (partNumbersFilled).
  void FillProbePartNumbers(int32_t side);
  // Set by the window: the "Probes" page's list refilled from partNumbers, the window focused.
  std::function<void()> partNumbersFilled;
  void SetPartNumberChecked(int32_t index, bool checked);
  void SetPartNumberColor(int32_t index, int32_t color);
  void SetPrintSelected(bool selected);
  void ApplyPartNumberColors(const std::vector<LegendEntry>& entries, bool selectedOnly);
  void UpdatePartNumberLegend();
  static void ResetProbeColors(qsb::Fixture* set);

  // --- Printers, printing and the bitmap ---
  // The installed printers' names for the twelve menu entries.
  std::vector<std::string> PrinterMenu() const;
  // A printer menu entry chosen: the installed printer of that caption becomes the printer.
  void SelectMenuPrinter(int32_t index);
  // The printer dialog (set-up form or print form); true when printing may go on with the printer
  // and page set-up now in the print control. A failing step is reported with its number.
  bool ShowPrinter(bool setup);
  // Presets the dialog from the print control (copies 1, printer, driver, port, paper size,
  // orientation, bin); true without a dialog or control, false when the control names no printer.
  bool PresetPrinterDialog(PrinterDialogObject* dialog) const;
  void Setup();
  // Prints without a dialog: the title box refreshed when it is included, then the page. Errors
  // go to the caller. The argument is not used.
  bool RunPrint(int32_t unused = 0);
  // The printer dialog made by the last ShowPrinter of any opening of the window; null before.
  static std::shared_ptr<PrinterDialogObject> PrinterDialog();
  // "Print": true when the board was printed.
  bool Print();
  // The bitmap export: path "" asks through the file dialog. True when a file was written.
  bool PrintBitmap(std::string path = {});

  // --- Coordinate reference reports (to the general report window) ---
  void PrintPartsCoordinates();
  void PrintProbeCoordinates();
  bool sortByNumber = true;  // "Sort By Number" / "Sort By Name"

  // --- State the window's controls show ---
  std::string mainTitle, company, scaleText, sideView, author, date;
  bool includeTitleBox = true, includeLegend = false;
  int32_t legendType = 0;  // 0 probes, 1 router, 2 notes, 3 ICT access pads
  int32_t side = 1;
  bool printSelected = false;
  std::string percentOfPageText = "80";
  float percentOfPage = 80;
  std::string minPenWidthText = "2";
  int32_t probeTipStyle = kPrintDrillSize;
  int32_t scaleIndex = 0;
  bool percentEnabled = false;
  int32_t palette = 2, borderStyle = 1, printParts = 0;
  bool showPartNames = true, showPinNames = true, drawFill = true, currentCBOnly = false, printDatum = true;
  platform::FontSpec probeFont, partsFont;
  // The face of the title box and legend texts, taken at load (msFontName).
  std::string fontName;
  std::string printerLabel;
  std::vector<LegendEntry> legendEntries{LegendEntry{}};
  std::vector<LegendEntry> partNumbers;
  std::vector<bool> partNumberChecked;
  // The window's owner, handed to the dialogs; the today's date text (tests fix it).
  std::string today;

  qsb::PrintControl* Control() const { return control_; }
  qsb::Quorvex* View() const { return view_; }
  std::shared_ptr<qsb::Fixture> MainFixture() const { return mainFixture_; }

 private:
  // The coordinate reports' bodies; an error ends them with its message.
  void WritePartsCoordinates();
  void WriteProbeCoordinates();
  void Redraw();
  void FitView(float percent);
  std::vector<LegendEntry> CheckedPartNumbers() const;
  void SaveDisplayState();
  void RestoreDisplayState();
  void ShowProductParts(int32_t option);

  qsb::Quorvex* view_ = nullptr;
  qsb::PrintControl* control_ = nullptr;
  std::shared_ptr<qsb::CircuitBoard> fitBoard_;
  std::shared_ptr<qsb::Fixture> mainFixture_;
  bool versionsOpen_ = false;
  // What loading found, given back at unloading: each set's and each board's parts font, each
  // part's visibility.
  std::vector<std::pair<std::weak_ptr<qsb::Fixture>, std::shared_ptr<platform::FontSpec>>> savedSetFonts_;
  std::vector<std::pair<std::weak_ptr<qsb::Parts>, std::shared_ptr<platform::FontSpec>>> savedPartsFonts_;
  std::vector<std::pair<std::weak_ptr<qsb::Part>, bool>> savedPartVisible_;
};

}  // namespace qx
