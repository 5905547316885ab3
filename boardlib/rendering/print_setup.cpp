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

constexpr double kTwipsPerInch = 1440.0;

platform::PrinterSurface* Printer() { return RenderingState().printer; }

platform::PrinterList* Printers() { return platform::Services().printers.get(); }

void SetTrackDefault(bool v) {
  if (platform::PrinterList* list = Printers()) list->SetTrackDefault(v);
}

PrintableView& NeedView(PrintableView* view) {
  if (!view) platform::Raise(platform::err::kObjectNotSet, "PrintControl", "Object variable not set");
  return *view;
}

// Closes the open log, keeping what was written.
void CloseLog() {
  LibraryState& s = State();
  if (auto* file = dynamic_cast<platform::FileTextWriter*>(s.logFile.get())) {
    try {
      file->Commit();
    } catch (const std::exception&) {
      // A log that cannot be closed is not worth stopping for.
    }
  }
  s.logFile.reset();
  s.logEnabled = false;
}

}  // namespace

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
  return Printer() ? static_cast<int16_t>(Printer()->Orientation()) : int16_t{0};
}

void PrintControl::SetOrientation(int16_t v) {
  if ((v != 1 && v != 2) || !Printer()) return;
  try {
    Printer()->SetOrientation(static_cast<platform::PrinterOrientation>(v));
  } catch (const platform::Error&) {
  }
}

int16_t PrintControl::PaperSize() const {
  return Printer() ? static_cast<int16_t>(Printer()->PaperSize()) : int16_t{0};
}

void PrintControl::SetPaperSize(int16_t v) {
  if (Printer()) Printer()->SetPaperSize(v);
}

float PrintControl::Width() const {
  return Printer() ? static_cast<float>(std::lround(Printer()->PageWidthInches() * kTwipsPerInch)) : 0.0f;
}

void PrintControl::SetWidth(float v) {
  if (Printer() && std::isfinite(v)) Printer()->SetPageWidthInches(std::round(v) / kTwipsPerInch);
}

float PrintControl::Height() const {
  return Printer() ? static_cast<float>(std::lround(Printer()->PageHeightInches() * kTwipsPerInch)) : 0.0f;
}

void PrintControl::SetHeight(float v) {
  if (Printer() && std::isfinite(v)) Printer()->SetPageHeightInches(std::round(v) / kTwipsPerInch);
}

int16_t PrintControl::Copies() const {
  return Printer() ? static_cast<int16_t>(Printer()->Copies()) : int16_t{0};
}

void PrintControl::SetCopies(int16_t v) {
  if (Printer() && v > 0) Printer()->SetCopies(v);
}

int16_t PrintControl::PaperBin() const {
  return Printer() ? static_cast<int16_t>(Printer()->PaperBin()) : int16_t{0};
}

void PrintControl::SetPaperBin(int16_t) {
  // No paper bins on this platform's printers.
}

std::string PrintControl::DriverName() const { return Printer() ? Printer()->DriverName() : std::string{}; }

std::string PrintControl::Port() const { return Printer() ? Printer()->Port() : std::string{}; }

bool PrintControl::Preview() const { return PrintingState().printPreviewOn; }

void PrintControl::SetPreview(bool show) {
  if (!systemPrinter_.empty()) {
    SetTrackDefault(false);
    if (!Printer() || Printer()->DeviceName() != systemPrinter_) SetSystemPrinter(systemPrinter_);
  } else {
    SetTrackDefault(true);
  }
  if (!attachedView_) return;
  try {
    if (show) psApplyPalette();
    attachedView_->psShowPrintPreview(show);
  } catch (const platform::Error&) {
    // The preview's own steps skip what fails.
  }
}

bool PrintControl::PrintSystem() {
  PrintableView& view = NeedView(attachedView_);
  SetTrackDefault(systemPrinter_.empty());
  psApplyPalette();
  return view.pfPrintView();
}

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

const std::string& PrintControl::LogFile() const { return PrintingState().logFilePath; }

void PrintControl::SetLogFile(const std::string& path) {
  // An open log is closed first, whether a new one opens or not.
  CloseLog();
  if (path.empty()) return;
  std::unique_ptr<platform::FileTextWriter> file;
  if (!gfOpenOutputFile(path, file)) return;
  LibraryState& s = State();
  PrintingState().logFilePath = path;
  s.logFile = std::move(file);
  s.logEnabled = true;
  gsCheckLocaleDecimal();
  gsWriteLog(s.localeDecimalSeparator == '.' ? "Locale: Standard" : "Locale: Other");
}

}  // namespace qsb
