#include "platform/qt/qt_print_dialog.h"

#include <QDesktopServices>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include "platform/qt/qt_app.h"

namespace platform {
namespace {
constexpr char kPdfPrinterName[] = "PDF";
}

PrintDialogAnswer QtPrintDialog::ShowPrintDialog(const PrintDialogRequest& request) {
  EnsureGuiApplication();
  QPrinter printer;
  if (request.deviceName == kPdfPrinterName) {
    printer.setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer.setPrinterName(QString::fromLocal8Bit(request.deviceName.c_str()));
  }
  QPrintDialog dialog(&printer, owner_);
  if (request.setup) dialog.setWindowTitle(QStringLiteral("Print Setup"));
  if (dialog.exec() != QDialog::Accepted) return {};
  if (printer.outputFormat() == QPrinter::PdfFormat) return {true, kPdfPrinterName};
  return {true, printer.printerName().toLocal8Bit().toStdString()};
}

bool QtUrlOpener::OpenUrl(const std::string& url) {
  if (!IsHttpsUrl(url)) return false;
  EnsureGuiApplication();
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!address.isValid() || address.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0)
    return false;
  return QDesktopServices::openUrl(address);
}

}  // namespace platform
