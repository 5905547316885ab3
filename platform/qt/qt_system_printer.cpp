/*
 * Sends draw calls to an installed printer through a QPrinter and a QPainter, and manages the
 * choice between such printers and the PDF one. A document opens on demand: Render and NewPage
 * call Begin, and an active painter is the sign that one is open. EndDoc finishes it and KillDoc
 * drops it. Paper size, orientation and copies are handed to the printer in Begin, so a change
 * made while a document is open waits for the next one. The list creates a system printer when it
 * is first selected and keeps it from then on.
 */
#include "platform/qt/qt_system_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "platform/core/error.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_paint.h"
#include "platform/qt/qt_pdf_printer.h"

namespace platform {

struct QtSystemPrinter::Impl {
  QPrinter printer{QPrinter::HighResolution};
  // Declared after the printer so that it is destroyed first; a painter must not outlive the
  // device it paints on.
  QPainter painter;
  bool drawn = false;
};

QtSystemPrinter::QtSystemPrinter(const std::string& deviceName, double pixelsPerInch)
    : name_(deviceName), dpi_(pixelsPerInch) {
  // NaN makes both range comparisons false, so it needs the separate isfinite test.
  if (!std::isfinite(pixelsPerInch) || pixelsPerInch < 1 || pixelsPerInch > 10000)
    Raise(err::kInvalidArgument, "Printer", "Impossible resolution");
  // QPrinter needs the application object, which is why the Impl is made here and not in the
  // initializer list.
  EnsureGuiApplication();
  impl_ = std::make_unique<Impl>();
  impl_->printer.setOutputFormat(QPrinter::NativeFormat);
  impl_->printer.setPrinterName(QString::fromLocal8Bit(deviceName.c_str()));
  impl_->printer.setResolution(static_cast<int>(std::lround(dpi_)));
  // Puts the origin at the paper's corner instead of the printable area's, in line with page sizes
  // that count the whole sheet.
  impl_->printer.setFullPage(true);
  const QSizeF inches = impl_->printer.pageLayout().pageSize().size(QPageSize::Inch);
  // A printer that reports no usable size leaves the 8.5 by 11 inch defaults in place.
  if (inches.width() > 0 && inches.height() > 0) {
    paperWidth_ = inches.width();
    paperHeight_ = inches.height();
  }
}

QtSystemPrinter::~QtSystemPrinter() {
  // A document still open here is abandoned, not printed: abort has to come before end, which
  // would otherwise submit it.
  if (impl_->painter.isActive()) {
    impl_->printer.abort();
    impl_->painter.end();
  }
}

double QtSystemPrinter::PageWidthInches() const {
  // The paper is stored upright and swapped on reading. At 600 pixels per inch, 8.5 by 11 inches
  // in landscape gives 11 inches, or 6600 pixels, across and 5100 down.
  return orientation_ == PrinterOrientation::Landscape ? paperHeight_ : paperWidth_;
}
double QtSystemPrinter::PageHeightInches() const {
  return orientation_ == PrinterOrientation::Landscape ? paperWidth_ : paperHeight_;
}
int32_t QtSystemPrinter::PixelWidth() const {
  return static_cast<int32_t>(std::lround(PageWidthInches() * dpi_));
}
int32_t QtSystemPrinter::PixelHeight() const {
  return static_cast<int32_t>(std::lround(PageHeightInches() * dpi_));
}

void QtSystemPrinter::SetOrientation(PrinterOrientation o) {
  if (o != PrinterOrientation::Portrait && o != PrinterOrientation::Landscape)
    Raise(err::kInvalidPropertyValue, "Printer", "Invalid property value: Orientation");
  orientation_ = o;
}

void QtSystemPrinter::SetPaperSize(int32_t code) {
  const QPageSize::PageSizeId id = QPageSize::id(code);
  // A code Qt does not know comes back as Custom; the current paper then stays and the base class
  // is not told.
  if (id == QPageSize::Custom) return;
  const QSizeF inches = QPageSize(id).size(QPageSize::Inch);
  paperWidth_ = inches.width();
  paperHeight_ = inches.height();
  PrinterSurface::SetPaperSize(code);
}

namespace {

// Windows bin codes beside QPrinter's paper sources: the codes 1 to 11 run one above the
// sources OnlyOne to LargeCapacity, then cassette (14) and form source (15).
int32_t BinOfSource(QPrinter::PaperSource source) {
  // For example, QPrinter::Auto is 6 and becomes bin 7; SourceOfBin takes the 1 off again. A
  // source outside these cases gives 0.
  if (source >= QPrinter::OnlyOne && source <= QPrinter::LargeCapacity) return static_cast<int32_t>(source) + 1;
  if (source == QPrinter::Cassette) return 14;
  if (source == QPrinter::FormSource) return 15;
  return 0;
}

// On false the source is left unwritten, so the caller must not read it.
bool SourceOfBin(int32_t code, QPrinter::PaperSource& source) {
  if (code >= 1 && code <= 11) {
    source = static_cast<QPrinter::PaperSource>(code - 1);
    return true;
  }
  if (code == 14) source = QPrinter::Cassette;
  else if (code == 15) source = QPrinter::FormSource;
  else return false;
  return true;
}

}  // namespace

int32_t QtSystemPrinter::PaperBin() const { return BinOfSource(impl_->printer.paperSource()); }

void QtSystemPrinter::SetPaperBin(int32_t code) {
  QPrinter::PaperSource source;
  if (SourceOfBin(code, source)) impl_->printer.setPaperSource(source);
}

void QtSystemPrinter::Begin() {
  if (impl_->painter.isActive()) return;
  QPrinter& pr = impl_->printer;
  // The size is passed upright with the orientation beside it, because QPageLayout does the swap
  // itself; passing PageWidthInches and PageHeightInches would turn the page twice.
  pr.setPageLayout(QPageLayout(
      QPageSize(QSizeF(paperWidth_, paperHeight_), QPageSize::Inch),
      orientation_ == PrinterOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(0, 0, 0, 0)));
  pr.setCopyCount(Copies());
  if (!impl_->painter.begin(&pr)) Raise(err::kDeviceIO, "Printer", "Cannot print on " + name_);
  impl_->drawn = false;
  page_ = 1;
}

void QtSystemPrinter::Render(const DrawCall& call) {
  // Leaves before Begin, so a flood fill on its own opens no document.
  if (call.kind == DrawKind::FloodFill) return;
  Begin();
  // Set before the Cls test: clearing paints nothing, yet it counts as content, so EndDoc prints a
  // blank page.
  impl_->drawn = true;
  if (call.kind == DrawKind::Cls) return;
  qtpaint::Paint(impl_->painter, InPixels(call));
}

void QtSystemPrinter::NewPage() {
  // With no document open this starts one and leaves its first page blank, so page_ ends at 2.
  Begin();
  impl_->printer.newPage();
  impl_->drawn = true;
  ++page_;
}

void QtSystemPrinter::EndDoc() {
  if (!impl_->painter.isActive()) return;
  if (!impl_->drawn) impl_->printer.abort();
  // The result is kept and the page number reset before raising, so a failed document still leaves
  // the count at 1.
  const bool ended = impl_->painter.end();
  page_ = 1;
  if (impl_->drawn && !ended) Raise(err::kDeviceIO, "Printer", "Cannot print on " + name_);
  impl_->drawn = false;
}

void QtSystemPrinter::KillDoc() {
  if (!impl_->painter.isActive()) return;
  impl_->printer.abort();
  impl_->painter.end();
  impl_->drawn = false;
  page_ = 1;
}

double QtSystemPrinter::TextWidthPixels(std::string_view line) const {
  // Measured against the printer, not the screen, so widths are in the same pixels that Render
  // draws in.
  return qtpaint::TextWidthPixels(Font(), &impl_->printer, line);
}

double QtSystemPrinter::LineHeightPixels() const {
  return qtpaint::LineHeightPixels(Font(), &impl_->printer);
}

// Printed pixels cannot be read back, so every position reports the back colour.
int32_t QtSystemPrinter::PixelColor(int32_t, int32_t) const { return BackColor(); }

QtPrinterList::QtPrinterList(const std::string& pdfPath) : pdf_(std::make_shared<QtPdfPrinter>(pdfPath)) {
  current_ = pdf_.get();
}

std::vector<std::string> QtPrinterList::Names() const {
  std::vector<std::string> names{pdf_->DeviceName()};
  EnsureGuiApplication();
  // Names are converted to the local 8-bit encoding, and Select converts them back the same way to
  // find the printer.
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    names.push_back(name.toLocal8Bit().toStdString());
  return names;
}

std::string QtPrinterList::DefaultName() const {
  EnsureGuiApplication();
  const QString name = QPrinterInfo::defaultPrinterName();
  return name.isEmpty() ? pdf_->DeviceName() : name.toLocal8Bit().toStdString();
}

bool QtPrinterList::Select(const std::string& deviceName) {
  if (deviceName == pdf_->DeviceName()) {
    current_ = pdf_.get();
    return true;
  }
  // A printer opened earlier is reused, so its paper and orientation settings survive switching
  // away and back. An unknown name returns false and leaves the current printer selected.
  for (const auto& p : opened_) {
    if (p->DeviceName() == deviceName) {
      current_ = p.get();
      return true;
    }
  }
  EnsureGuiApplication();
  if (QPrinterInfo::printerInfo(QString::fromLocal8Bit(deviceName.c_str())).isNull()) return false;
  opened_.push_back(std::make_shared<QtSystemPrinter>(deviceName));
  // The raw pointer stays valid as the vector grows, since only the shared pointers move, not the
  // printers.
  current_ = opened_.back().get();
  return true;
}

bool QtPrinterList::SetOutputFile(const std::string& path) {
  if (current_ != pdf_.get()) return false;
  // The cast holds because pdf_ is set only in the constructor, to a QtPdfPrinter.
  return static_cast<QtPdfPrinter*>(pdf_.get())->SetPath(path);
}

std::string QtPrinterList::OutputFile() const {
  return current_ == pdf_.get() ? static_cast<const QtPdfPrinter*>(pdf_.get())->Path() : std::string();
}

bool QtPrinterList::PageWidthInches(const std::string& deviceName, double& inches) {
  if (deviceName == pdf_->DeviceName()) {
    inches = pdf_->PageWidthInches();
    return true;
  }
  // An opened printer answers with its own paper and orientation, so landscape letter gives 11;
  // one not yet opened is looked up without opening it. inches is written only when the result is
  // true.
  for (const auto& p : opened_) {
    if (p->DeviceName() == deviceName) {
      inches = p->PageWidthInches();
      return true;
    }
  }
  EnsureGuiApplication();
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromLocal8Bit(deviceName.c_str()));
  if (info.isNull()) return false;
  const QPageSize paper = info.defaultPageSize();
  if (!paper.isValid()) return false;
  inches = paper.size(QPageSize::Inch).width();
  return true;
}

}  // namespace platform
