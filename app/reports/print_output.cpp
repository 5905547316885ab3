// The print window's printer choice, printing, bitmap export and coordinate reference reports.
#include <algorithm>
#include <exception>
#include <functional>

#include "app/base/captions.h"
#include "app/base/document_print.h"
#include "app/base/file_helpers.h"
#include "app/base/general_report.h"
#include "app/base/main_window_services.h"
#include "app/base/printers.h"
#include "app/base/program_state.h"
#include "app/base/report_lines.h"
#include "app/reports/print_form.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/printers.h"
#include "platform/ui/surface.h"

namespace qx {
namespace {

// Passed only when ShowPrinter is called with setup true; the print form of the dialog takes
// kPrintDialogFlags instead.
constexpr int32_t kPrintWindowSetupFlags = 262508;
constexpr size_t kPrinterMenuEntries = 12;
constexpr int32_t kPrinterDialogCancelled = platform::kPrintDialogCancelError;

// Without a printer service the list is empty, so callers treat that case the same as a machine
// with no printers installed.
std::vector<std::string> InstalledPrinterNames() {
  auto& list = platform::Services().printers;
  return list ? list->Names() : std::vector<std::string>{};
}

void BeginCoordinateReport(const std::string& kind, const std::string& title, const std::string& today) {
  GeneralReportWindow& report = frmGeneralPrint();
  report.NewReport();
  report.AddReportLine(std::string("Quorvex") + kind);
  report.AddReportLine(title.empty() ? today : title + " " + today);
  report.AddReportLine("");
}

// A writer that fails part-way says why; the lines it gathered stay unshown.
void RunCoordinateWriter(const std::function<void()>& write) {
  try {
    write();
  } catch (const std::exception& e) {
    platform::MsgBox(e.what());
  }
}

// After a failed print: the platform's current printer, and the page preview again.
void PrintRecover(qsb::PrintControl& control) {
  auto& list = platform::Services().printers;
  // With no current platform printer the control keeps the printer it has; the preview is switched
  // on either way.
  if (list && list->Current()) control.SetSystemPrinter(list->Current()->DeviceName());
  control.SetPreview(true);
}

}  // namespace

std::vector<std::string> frmPrint::PrinterMenu() const {
  std::vector<std::string> names = InstalledPrinterNames();
  // Only a longer list is cut. Entries keep their positions, which SelectMenuPrinter relies on
  // when it turns an index back into a name.
  if (names.size() > kPrinterMenuEntries) names.resize(kPrinterMenuEntries);
  return names;
}

void frmPrint::SelectMenuPrinter(int32_t index) {
  // The names are read afresh, so index is a 0-based position in the printers installed now. An
  // index outside the list changes nothing.
  const auto names = PrinterMenu();
  if (!control_ || index < 0 || index >= static_cast<int32_t>(names.size())) return;
  control_->SetSystemPrinter(names[static_cast<size_t>(index)]);
  // The label is read back from the control, so it shows the printer the control really holds.
  printerLabel = control_->SystemPrinter();
}

std::shared_ptr<PrinterDialogObject> frmPrint::PrinterDialog() {
  // The object lives in the program state and so outlasts this window. The cast is unchecked:
  // nothing but a PrinterDialogObject may be stored in that slot. Null stays null.
  return std::static_pointer_cast<PrinterDialogObject>(Program().printWindowDialog);
}

bool frmPrint::PresetPrinterDialog(PrinterDialogObject* dialog) const {
  if (!control_ || !dialog) return true;
  if (control_->SystemPrinter().empty()) return false;
  platform::PrintDialogRequest& request = dialog->request;
  // The copies set on the control by an earlier choice are not carried over; each dialog starts at
  // 1 again.
  request.page.copies = 1;
  request.deviceName = control_->SystemPrinter();
  request.driverName = control_->DriverName();
  request.port = control_->Port();
  request.page.paperSize = control_->PaperSize();
  request.page.orientation = control_->Orientation();
  request.page.paperBin = control_->PaperBin();
  return true;
}

bool frmPrint::ShowPrinter(bool setup) {
  if (!control_) {
    platform::MsgBox("Print control not initialized!  Contact QVS for assistance.");
    return false;
  }
  // Tells the error message how far the call got: 0 listing printers and making the dialog object,
  // 1 presetting, 2 flags, 3 showing the dialog and checking the choice, 4 handing the choice to
  // the control.
  int32_t step = 0;
  bool preset = false;
  try {
    const auto names = InstalledPrinterNames();
    if (names.empty()) {
      platform::MsgBox("No Printers Installed!");
      return false;
    }
    // A new dialog object for every choice; the window keeps it afterwards (none when the
    // platform has no dialog).
    const std::shared_ptr<platform::PrintDialogService> service = platform::PrintDialog();
    // Replaced before the service is checked, so PrinterDialog() never returns the object of an
    // earlier call from here on.
    Program().printWindowDialog = service ? std::make_shared<PrinterDialogObject>() : nullptr;
    if (!service) {
      // Yes lets printing go on with the control exactly as it stands, since no setting has been
      // touched yet.
      return platform::MsgBox("Printer Dialog not available!  Continue with current settings?",
                              platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes;
    }
    const std::shared_ptr<PrinterDialogObject> dialog = PrinterDialog();
    step = 1;
    // A false result does not stop the dialog from being shown; it only adds a remark to the
    // message if a later step throws.
    preset = PresetPrinterDialog(dialog.get());
    step = 2;
    dialog->request.flags = setup ? kPrintWindowSetupFlags : kPrintDialogFlags;
    dialog->request.setup = setup;
    // Cancelling is expected to arrive as an error, which the handler below turns into a quiet
    // false. That is why an unconfirmed answer is reported as a printer that is not ready.
    dialog->request.cancelRaisesError = true;
    step = 3;
    dialog->answer = service->ShowPrintDialog(dialog->request);
    if (!dialog->answer.confirmed) {
      platform::MsgBox("Printer " + control_->SystemPrinter() + " not ready!");
      return false;
    }
    const platform::PrintDialogAnswer& answer = dialog->answer;
    // The chosen name must be in the list read at the start of this call, and gfSelectPrinter must
    // accept it too; it is not called for a name outside the list.
    const bool installed = std::find(names.begin(), names.end(), answer.deviceName) != names.end();
    if (!installed || !gfSelectPrinter(answer.deviceName)) {
      platform::MsgBox("Printer " + answer.deviceName + " not available!");
      return false;
    }
    step = 4;
    // A file printer writes to the file the dialog named.
    if (!answer.outputFile.empty() && platform::Services().printers)
      platform::Services().printers->SetOutputFile(answer.outputFile);
    // No setter of the control runs before this point, so a cancelled or refused choice leaves its
    // printer and page settings alone.
    control_->SetSystemPrinter(answer.deviceName);
    control_->SetCopies(answer.page.copies);
    control_->SetOrientation(answer.page.orientation);
    control_->SetPaperSize(answer.page.paperSize);
    control_->SetPaperBin(answer.page.paperBin);
    return true;
  } catch (const std::exception& e) {
    const auto* error = dynamic_cast<const platform::Error*>(&e);
    if (error && error->Number() == kPrinterDialogCancelled) return false;
    const std::shared_ptr<PrinterDialogObject> dialog = PrinterDialog();
    // PCSP is the control's printer and PDPN the dialog's. If showing the dialog threw, no answer
    // was confirmed, so PDPN is the preset name; without a dialog object it reads "Nothing".
    std::string text = "Printer error, Step " + std::to_string(step) + ": " + e.what() + ", PCSP:  " +
                       control_->SystemPrinter() + ", PDPN:  " +
                       (dialog ? dialog->PrinterName() : std::string("Nothing"));
    if (!preset) text += ", Print Dialog Not Set";
    platform::MsgBox(text);
    return false;
  }
}

void frmPrint::Setup() {
  // After a cancel or a refused printer, neither the preview nor the label is changed.
  if (!ShowPrinter(true)) return;
  control_->SetPreview(true);
  printerLabel = control_->SystemPrinter();
}

bool frmPrint::RunPrint(int32_t /*unused*/) {
  if (!control_) return false;
  if (includeTitleBox) UpdateCaptionBox();
  // Nothing here restores the printer or the preview if this throws, unlike Print, which catches
  // and calls PrintRecover.
  return control_->PrintSystem();
}

bool frmPrint::Print() {
  if (!control_) {
    platform::MsgBox("Print control not initialized.  Contact QVS for assistance.");
    return false;
  }
  if (includeTitleBox) UpdateCaptionBox();
  // The early return above comes before the wait cursor is set. From here on both handlers fall
  // through to the line that clears it, so a return added in between must clear it as well.
  MainWindow().SetWaitCursor(true);
  bool printed = false;
  try {
    if (ShowPrinter(false)) {
      // "Custom" prints at the scale the chosen printer gives the view; the title box says so.
      if (scaleIndex == 0) {
        SetScale(0);
        if (includeTitleBox) UpdateCaptionBox();
      }
      printed = control_->PrintSystem();
    }
    // Also reached when ShowPrinter returned false: the label and the view are refreshed, and
    // printed stays false.
    printerLabel = control_->SystemPrinter();
    Redraw();
  } catch (const platform::Error& e) {
    // 32767 gets a fixed text, 32755 passes without a message, and other numbers show the error's
    // own text. All of them go through PrintRecover.
    if (e.Number() == 32767)
      platform::MsgBox("Printer Error: Printer Not Ready.", platform::MsgBoxStyle::OK, "Print Problem");
    else if (e.Number() != 32755)
      platform::MsgBox(std::string("Printer Error: ") + e.what(), platform::MsgBoxStyle::OK, "Print Problem");
    PrintRecover(*control_);
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("Printer Error: ") + e.what(), platform::MsgBoxStyle::OK, "Print Problem");
    PrintRecover(*control_);
  }
  MainWindow().SetWaitCursor(false);
  return printed;
}

// A bitmap that could not be written is reported, not passed over.
bool frmPrint::PrintBitmap(std::string path) {
  if (!control_) return false;
  if (path.empty()) {
    CommonDialog dialog;
    path = gfAskViewPortPicturePath(dialog, "");
  }
  // Still empty after the file dialog means no file was chosen, which ends the export without a
  // message.
  if (path.empty()) return false;
  // 0 means the file was written; any other value goes into the message as the error number.
  const int16_t result = control_->SaveViewPort(path);
  if (result != 0) {
    platform::MsgBox("Unable to write the picture file " + path + " (error " + std::to_string(result) + ")");
    return false;
  }
  return true;
}

void frmPrint::PrintPartsCoordinates() {
  if (view_) RunCoordinateWriter([this] { WritePartsCoordinates(); });
}

void frmPrint::PrintProbeCoordinates() {
  if (view_) RunCoordinateWriter([this] { WriteProbeCoordinates(); });
}

// Line 2 carries today's date, not the date typed into the title box.
void frmPrint::WritePartsCoordinates() {
  GeneralReportWindow& report = frmGeneralPrint();
  BeginCoordinateReport(" Parts Coordinates Reference", mainTitle, today);
  qsb::System& system = view_->System();
  // Only the first product is reported, and the collections count from 1. With no product the
  // report is shown with its head alone.
  auto product = system.Products().Count() > 0 ? system.Products().Item(1) : nullptr;
  for (int32_t b = 1; product && b <= product->CircuitBoards().Count(); ++b) {
    auto board = product->CircuitBoards().Item(b);
    report.AddReportLine("Ciruit Board " + gfGetCircuitBoardCaption(board.get(), false));
    report.AddReportLine("");
    // Columns 32 and 40 are used again for the part rows below; change them together.
    report.AddReportLine(gfAddTextAtColumn(gfAddTextAtColumn("  Name", "H", 32), "V", 40));
    report.AddReportLine(std::string(43, '-'));
    auto parts = board->Parts();
    for (int32_t i = 1; parts && i <= parts->Count(); ++i) {
      auto part = parts->Item(i);
      const std::string h = control_ ? control_->GridLocationHorizontal(part->XCenter()) : std::string();
      const std::string v = control_ ? control_->GridLocationVertical(part->YCenter()) : std::string();
      // A part is listed only when the control gives it a grid location in both directions.
      // Without a control both texts are empty, so each board shows its heading and no rows.
      if (h.empty() || v.empty()) continue;
      report.AddReportLine(gfAddTextRightAtColumn(gfAddTextRightAtColumn("  " + part->Name(), h, 32), v, 40));
    }
  }
  report.ShowReport("");
}

// The probes are listed in the chosen order through a sorted copy: the set keeps its own order.
void frmPrint::WriteProbeCoordinates() {
  GeneralReportWindow& report = frmGeneralPrint();
  BeginCoordinateReport(" Probes Coordinates Reference", mainTitle, today);
  qsb::System& system = view_->System();
  auto product = system.Products().Count() > 0 ? system.Products().Item(1) : nullptr;
  for (int32_t b = 1; product && b <= product->CircuitBoards().Count(); ++b) {
    auto board = product->CircuitBoards().Item(b);
    auto sets = board->Fixtures();
    auto current = sets ? sets->Current() : nullptr;
    // A board without a current set is left out entirely, heading included.
    if (!current) continue;
    const auto order =
        sortByNumber ? qsb::qviSortTestPoints::qvSortTPByNumber : qsb::qviSortTestPoints::qvSortTPByName;
    qsb::Fixture sorted = *current;
    // From here on numbers, names and positions must all be read from sorted, because i is a
    // position in its order and not in the set's.
    if (sorted.Sort() != order) sorted.SetSort(order);
    report.AddReportLine("Ciruit Board " + gfGetCircuitBoardCaption(board.get(), false));
    report.AddReportLine("");
    // Columns 10, 25 and 30 come back in the probe rows below and have to match them.
    report.AddReportLine(
        gfAddTextAtColumn(gfAddTextAtColumn(gfAddTextAtColumn("  Number", "Name", 10), "H", 25), "V", 30));
    report.AddReportLine(std::string(36, '-'));
    for (int32_t i = 1; i <= sorted.TPCount(); ++i) {
      const std::string h = control_ ? control_->GridLocationHorizontal(sorted.TPX(i)) : std::string();
      const std::string v = control_ ? control_->GridLocationVertical(sorted.TPY(i)) : std::string();
      if (h.empty() || v.empty()) continue;
      std::string line = "  " + std::to_string(sorted.TPNumber(i));
      // Number 42 gives a line of 4 characters, and the name is placed at column 10. Number
      // 1234567 gives 2 + 7 = 9 characters, so the name is appended directly, and still longer
      // numbers push it to the right instead of being overwritten.
      line = line.size() >= 9 ? line + sorted.TPName(i) : gfAddTextAtColumn(line, sorted.TPName(i), 10);
      report.AddReportLine(gfAddTextRightAtColumn(gfAddTextRightAtColumn(line, h, 25), v, 30));
    }
  }
  // Runs after all boards are done, so an error in any row means the report is not shown.
  report.ShowReport("");
}

}  // namespace qx
