#include "platform/qt/qt_pdf_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>

#include "platform/core/error.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_paint.h"

namespace platform {

namespace {
constexpr const char* kSource = "Printer";

QString ToQString(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }

[[noreturn]] void CannotWrite(const std::string& path) {
  Raise(err::kPathFileAccess, kSource, "Cannot write the print file " + path);
}

// Reserves a unique temporary file beside the target; empty when the folder takes no file.
QString ReserveBeside(const std::string& path) {
  const QFileInfo target(ToQString(path));
  QTemporaryFile tmp(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
  tmp.setAutoRemove(false);
  if (!tmp.open()) return {};
  return tmp.fileName();
}
}  // namespace

struct QtPdfPrinter::Impl {
  QPrinter printer{QPrinter::HighResolution};
  QPainter painter;
  QString tempPath;
  bool drawn = false;
};

QtPdfPrinter::QtPdfPrinter(std::string path, double paperWidthInches, double paperHeightInches,
                           double pixelsPerInch)
    : path_(std::move(path)),
      paperWidth_(paperWidthInches),
      paperHeight_(paperHeightInches),
      dpi_(pixelsPerInch) {
  auto positive = [](double v) { return std::isfinite(v) && v > 0; };
  if (!positive(paperWidthInches) || !positive(paperHeightInches) || !positive(pixelsPerInch) ||
      paperWidthInches * pixelsPerInch < 1 || paperHeightInches * pixelsPerInch < 1 ||
      paperWidthInches * pixelsPerInch > 1e6 || paperHeightInches * pixelsPerInch > 1e6 ||
      pixelsPerInch > 10000)
    Raise(err::kInvalidArgument, kSource, "Impossible paper size or resolution");
  if (path_.empty() || QFileInfo(ToQString(path_)).isDir()) CannotWrite(path_);
  const QString probe = ReserveBeside(path_);
  if (probe.isEmpty()) CannotWrite(path_);
  QFile::remove(probe);
  EnsureGuiApplication();
  impl_ = std::make_unique<Impl>();
  impl_->printer.setOutputFormat(QPrinter::PdfFormat);
  impl_->printer.setResolution(static_cast<int>(std::lround(dpi_)));
  impl_->printer.setFullPage(true);
}

QtPdfPrinter::~QtPdfPrinter() { Abandon(); }

double QtPdfPrinter::PageWidthInches() const {
  return orientation_ == PrinterOrientation::Landscape ? paperHeight_ : paperWidth_;
}
double QtPdfPrinter::PageHeightInches() const {
  return orientation_ == PrinterOrientation::Landscape ? paperWidth_ : paperHeight_;
}
int32_t QtPdfPrinter::PixelWidth() const {
  return static_cast<int32_t>(std::lround(PageWidthInches() * dpi_));
}
int32_t QtPdfPrinter::PixelHeight() const {
  return static_cast<int32_t>(std::lround(PageHeightInches() * dpi_));
}

void QtPdfPrinter::SetPaperSize(int32_t code) {
  const QPageSize::PageSizeId id = QPageSize::id(code);
  if (id == QPageSize::Custom) return;
  const QSizeF inches = QPageSize(id).size(QPageSize::Inch);
  if (!(inches.width() > 0) || !(inches.height() > 0)) return;
  paperWidth_ = inches.width();
  paperHeight_ = inches.height();
  PrinterSurface::SetPaperSize(code);
}

namespace {
bool PaperSideOk(double inches, double dpi) {
  return std::isfinite(inches) && inches * dpi >= 1 && inches * dpi <= 1e6;
}
}  // namespace

bool QtPdfPrinter::SetPageWidthInches(double inches) {
  if (!PaperSideOk(inches, dpi_)) return false;
  (orientation_ == PrinterOrientation::Landscape ? paperHeight_ : paperWidth_) = inches;
  return true;
}

bool QtPdfPrinter::SetPageHeightInches(double inches) {
  if (!PaperSideOk(inches, dpi_)) return false;
  (orientation_ == PrinterOrientation::Landscape ? paperWidth_ : paperHeight_) = inches;
  return true;
}

bool QtPdfPrinter::SetPath(const std::string& path) {
  if (path.empty() || impl_->painter.isActive() || QFileInfo(ToQString(path)).isDir()) return false;
  path_ = path;
  return true;
}

void QtPdfPrinter::SetOrientation(PrinterOrientation o) {
  if (o != PrinterOrientation::Portrait && o != PrinterOrientation::Landscape)
    Raise(err::kInvalidPropertyValue, kSource, "Invalid property value: Orientation");
  orientation_ = o;
}

void QtPdfPrinter::Begin() {
  if (impl_->painter.isActive()) return;
  impl_->tempPath = ReserveBeside(path_);
  if (impl_->tempPath.isEmpty()) CannotWrite(path_);
  QPrinter& pr = impl_->printer;
  pr.setOutputFileName(impl_->tempPath);
  pr.setPageLayout(QPageLayout(
      QPageSize(QSizeF(paperWidth_, paperHeight_), QPageSize::Inch),
      orientation_ == PrinterOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(0, 0, 0, 0)));
  pr.setCopyCount(Copies());
  if (!impl_->painter.begin(&pr)) {
    QFile::remove(impl_->tempPath);
    impl_->tempPath.clear();
    CannotWrite(path_);
  }
  impl_->drawn = false;
  page_ = 1;
}

void QtPdfPrinter::Abandon() {
  if (impl_->painter.isActive()) impl_->painter.end();
  if (!impl_->tempPath.isEmpty()) QFile::remove(impl_->tempPath);
  impl_->tempPath.clear();
  impl_->drawn = false;
  page_ = 1;
}

void QtPdfPrinter::Render(const DrawCall& call) {
  if (call.kind == DrawKind::FloodFill) return;  // paper has no pixels to search
  Begin();
  impl_->drawn = true;
  if (call.kind == DrawKind::Cls) return;
  qtpaint::Paint(impl_->painter, InPixels(call));
}

void QtPdfPrinter::NewPage() {
  Begin();
  impl_->printer.newPage();
  impl_->drawn = true;
  ++page_;
}

void QtPdfPrinter::EndDoc() {
  if (!impl_->painter.isActive()) return;
  if (!impl_->drawn) {
    Abandon();
    return;
  }
  const bool ended = impl_->painter.end();
  const QString target = ToQString(path_);
  const QString temp = impl_->tempPath;
  impl_->tempPath.clear();
  page_ = 1;
  impl_->drawn = false;
  if (!ended) {
    QFile::remove(temp);
    CannotWrite(path_);
  }
  QFile::setPermissions(temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther);
  // A rename within one folder replaces the target at once.
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
    QFile::remove(temp);
    CannotWrite(path_);
  }
}

void QtPdfPrinter::KillDoc() { Abandon(); }

double QtPdfPrinter::TextWidthPixels(std::string_view line) const {
  return qtpaint::TextWidthPixels(Font(), &impl_->printer, line);
}

double QtPdfPrinter::LineHeightPixels() const { return qtpaint::LineHeightPixels(Font(), &impl_->printer); }

int32_t QtPdfPrinter::PixelColor(int32_t, int32_t) const { return BackColor(); }

}  // namespace platform
