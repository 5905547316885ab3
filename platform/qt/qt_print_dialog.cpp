/*
 * Turns a print request into a preset QPrinter, lets the user change it in a modal dialog, and
 * reads the answer back from that same printer object. The request's flags only decide which
 * dialog options are taken away. Cancelling ends in an error or a default-constructed answer, as
 * the request asks. Separately, web addresses are checked and passed to the desktop's browser.
 */
#include "platform/qt/qt_print_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

#include "platform/core/error.h"
#include "platform/qt/qt_app.h"

namespace platform {
namespace {
constexpr char kPdfPrinterName[] = "PDF";
constexpr int32_t kNoSelection = 4, kNoPageNumbers = 8;
}  // namespace

PrintDialogChoices PrintDialogChoicesFor(int32_t flags) {
  // A set bit removes its choice: flags 4 gives {false, true}, 12 gives {false, false}, and other
  // bits are ignored.
  return {(flags & kNoSelection) == 0, (flags & kNoPageNumbers) == 0};
}

PrintDialogAnswer QtPrintDialog::ShowPrintDialog(const PrintDialogRequest& request) {
  // Must come before the QPrinter and the dialog, which need a running Qt application.
  EnsureGuiApplication();
  QPrinter printer;
  if (request.deviceName == kPdfPrinterName) {
    printer.setOutputFormat(QPrinter::PdfFormat);
  } else {
    QString name = QString::fromLocal8Bit(request.deviceName.c_str());
    // A printer no longer installed under its name is found by its driver (Qt's make and model).
    if (QPrinterInfo::printerInfo(name).isNull() && !request.driverName.empty())
      for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        if (info.makeAndModel().toStdString() == request.driverName) {
          name = info.printerName();
          // The first printer with the driver wins; with no match the requested name is kept.
          break;
        }
    // Comes before the "FILE:" check because naming a valid printer switches QPrinter back to
    // native output.
    printer.setPrinterName(name);
  }
  // The port "FILE:" prints to a file: the dialog starts with its file output.
  if (request.port == "FILE:") printer.setOutputFormat(QPrinter::PdfFormat);
  const PrintPageSetup& preset = request.page;
  // Zero or negative copies leave the printer's own count.
  if (preset.copies > 0) printer.setCopyCount(preset.copies);
  if (preset.orientation == 1 || preset.orientation == 2)
    printer.setPageOrientation(preset.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (preset.paperSize > 0) {
    // Windows paper numbers map to Qt sizes, so 9 gives A4; an unknown number gives Custom and
    // leaves the page size alone.
    const QPageSize::PageSizeId id = QPageSize::id(preset.paperSize);
    if (id != QPageSize::Custom) printer.setPageSize(QPageSize(id));
  }
  // Owned by the window that asks (the active one) unless an owner was given.
  QWidget* owner = owner_ ? owner_ : QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  QPrintDialog dialog(&printer, owner);
  const PrintDialogChoices choices = PrintDialogChoicesFor(request.flags);
  if (!choices.selection) dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  if (!choices.pageRange) dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (request.setup) dialog.setWindowTitle(QStringLiteral("Print Setup"));
  if (dialog.exec() != QDialog::Accepted) {
    if (request.cancelRaisesError) throw Error(kPrintDialogCancelError, "PrintDialog", "Cancel was selected.");
    return {};
  }
  // The format is read after the dialog, since the user may have switched between a printer and
  // PDF there.
  PrintDialogAnswer answer{.confirmed = true,
                           .deviceName = printer.outputFormat() == QPrinter::PdfFormat
                                             ? std::string(kPdfPrinterName)
                                             : printer.printerName().toLocal8Bit().toStdString()};
  answer.page.copies = static_cast<int16_t>(printer.copyCount());
  answer.page.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  answer.page.paperSize = static_cast<int16_t>(printer.pageLayout().pageSize().windowsId());
  // The bin is handed back as requested; it is never set on the printer.
  answer.page.paperBin = preset.paperBin;
  if (printer.outputFormat() == QPrinter::PdfFormat) answer.outputFile = printer.outputFileName().toStdString();
  return answer;
}

bool QtUrlOpener::OpenUrl(const std::string& url) {
  if (!IsHttpsUrl(url)) return false;
  EnsureGuiApplication();
  // Strict parsing makes a malformed address invalid instead of repairing it, and the scheme is
  // then checked on the parsed result.
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!address.isValid() || address.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0)
    return false;
  return QDesktopServices::openUrl(address);
}

}  // namespace platform
