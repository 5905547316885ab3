// Printer set-up, preview, printing, picture saving and the diagnostic log of the print
// control. The printer settings belong to the current printer (RenderingState().printer), chosen
// from the platform's printer list; only the chosen printer's name is kept here.
#include <cmath>
#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/printers.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

constexpr double kSetupTwipsPerInch = 1440.0;

// Looked up afresh on each call, because choosing a printer or following the default replaces the
// shared pointer.
platform::PrinterSurface* SetupPrinter() { return RenderingState().printer; }

// The platform services keep ownership; the result is null when they hold no printer list.
platform::PrinterList* Printers() { return platform::Services().printers.get(); }

// Following the system's default may change the current printer, which printing then uses.
void SetTrackDefault(bool v) {
  platform::PrinterList* list = Printers();
  if (!list) return;
  list->SetTrackDefault(v);
  if (v && !list->DefaultName().empty() && list->Current()) RenderingState().printer = list->Current();
}

PrintableView& NeedView(PrintableView* view) {
  if (!view) platform::Raise(platform::err::kObjectNotSet, "PrintControl", "Object variable not set");
  return *view;
}

}  // namespace

// Matches the name without regard to case but selects by the list's own spelling. An unknown name,
// or a selection that fails, leaves both the kept name and the current printer as they were.
void PrintControl::SetSystemPrinter(const std::string& name) {
  platform::PrinterList* list = Printers();
  if (!list) return;
  for (const std::string& device : list->Names()) {
    if (!platform::EqualsNoCase(device, name)) continue;
    if (!list->Select(device)) return;
    systemPrinter_ = name;
    RenderingState().printer = list->Current();
    return;
  }
}

int16_t PrintControl::Orientation() const {
  return SetupPrinter() ? static_cast<int16_t>(SetupPrinter()->Orientation()) : int16_t{0};
}

// Values other than 1 and 2 are ignored, and a printer that refuses the change raises nothing to
// the caller.
void PrintControl::SetOrientation(int16_t v) {
  if ((v != 1 && v != 2) || !SetupPrinter()) return;
  try {
    SetupPrinter()->SetOrientation(static_cast<platform::PrinterOrientation>(v));
  } catch (const platform::Error&) {
  }
}

int16_t PrintControl::PaperSize() const {
  return SetupPrinter() ? static_cast<int16_t>(SetupPrinter()->PaperSize()) : int16_t{0};
}

void PrintControl::SetPaperSize(int16_t v) {
  // Unlike SetOrientation, this lets an error from the printer reach the caller.
  if (SetupPrinter()) SetupPrinter()->SetPaperSize(v);
}

float PrintControl::Width() const {
  // Inches become whole twips: a page 8.5 inches wide gives 8.5 * 1440 = 12240.
  return SetupPrinter() ? static_cast<float>(std::lround(SetupPrinter()->PageWidthInches() * kSetupTwipsPerInch)) : 0.0f;
}

void PrintControl::SetWidth(float v) {
  // The reverse of Width, so 12240 becomes 8.5 inches; infinities and NaN are ignored.
  if (SetupPrinter() && std::isfinite(v)) SetupPrinter()->SetPageWidthInches(std::round(v) / kSetupTwipsPerInch);
}

float PrintControl::Height() const {
  return SetupPrinter() ? static_cast<float>(std::lround(SetupPrinter()->PageHeightInches() * kSetupTwipsPerInch)) : 0.0f;
}

void PrintControl::SetHeight(float v) {
  if (SetupPrinter() && std::isfinite(v)) SetupPrinter()->SetPageHeightInches(std::round(v) / kSetupTwipsPerInch);
}

int16_t PrintControl::Copies() const {
  return SetupPrinter() ? static_cast<int16_t>(SetupPrinter()->Copies()) : int16_t{0};
}

void PrintControl::SetCopies(int16_t v) {
  // Zero and negative counts are ignored, leaving the printer's setting as it is.
  if (SetupPrinter() && v > 0) SetupPrinter()->SetCopies(v);
}

int16_t PrintControl::PaperBin() const {
  return SetupPrinter() ? static_cast<int16_t>(SetupPrinter()->PaperBin()) : int16_t{0};
}

void PrintControl::SetPaperBin(int16_t v) {
  if (SetupPrinter()) SetupPrinter()->SetPaperBin(v);
}

std::string PrintControl::DriverName() const { return SetupPrinter() ? SetupPrinter()->DriverName() : std::string{}; }

std::string PrintControl::Port() const { return SetupPrinter() ? SetupPrinter()->Port() : std::string{}; }

bool PrintControl::Preview() const { return PrintingState().printPreviewOn; }

// Settles the printer before the view lays out its preview. With a kept name, tracking goes off
// first and the printer is selected again if another one has become current; with none, the system
// default is followed. This happens even when no view is attached.
void PrintControl::SetPreview(bool show) {
  if (!systemPrinter_.empty()) {
    SetTrackDefault(false);
    if (!SetupPrinter() || SetupPrinter()->DeviceName() != systemPrinter_) SetSystemPrinter(systemPrinter_);
  } else {
    SetTrackDefault(true);
  }
  if (!attachedView_) return;
  try {
    attachedView_->psShowPrintPreview(show);
  } catch (const platform::Error&) {
    // The preview's own steps skip what fails.
  }
}

bool PrintControl::PrintSystem() {
  // Checked first, so a missing view raises before the tracking setting is touched.
  PrintableView& view = NeedView(attachedView_);
  SetTrackDefault(systemPrinter_.empty());
  return view.pfPrintView();
}

// Returns 0 on success. A false result and an exception from the view both become the path/file
// access code, but a missing view still raises, since that check stands outside the try.
int16_t PrintControl::SaveViewPort(const std::string& FileName) {
  PrintableView& view = NeedView(attachedView_);
  bool written = false;
  try {
    written = view.pfSaveViewImage(FileName);
  } catch (const std::exception&) {
    written = false;
  }
  return written ? int16_t{0} : static_cast<int16_t>(platform::err::kPathFileAccess);
}

// The reference points into the shared print state, so its text changes when another log is opened
// or that state is reset.
const std::string& PrintControl::LogFile() const { return PrintingState().logFilePath; }

void PrintControl::SetLogFile(const std::string& path) {
  // An open log is closed first, whether a new one opens or not.
  gsCloseLog();
  // An empty path therefore serves to switch logging off.
  if (path.empty()) return;
  std::unique_ptr<platform::LogTextWriter> file;
  // The path is stored only once the file has opened.
  if (!gfOpenLogFile(path, file)) return;
  LibraryState& s = State();
  PrintingState().logFilePath = path;
  // Ownership passes to the library state. The file and the enabled flag must be in place before
  // gsWriteLog is called below, and the locale check runs before its separator is read.
  s.logFile = std::move(file);
  s.logEnabled = true;
  gsCheckLocaleDecimal();
  gsWriteLog(s.localeDecimalSeparator == '.' ? "Locale: Standard" : "Locale: Other");
}

}  // namespace qsb
