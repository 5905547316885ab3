#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include "platform/qt/qt_raster_surface.h"

namespace platform {

namespace {

constexpr double kSurfacePixelsPerInch = 96;

bool HasGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QClipboard* SystemClipboard() { return HasGuiApplication() ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

double QtDesktop::ScreenWidthTwips() const {
  const QScreen* screen = HasGuiApplication() ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return Desktop::ScreenWidthTwips();
  return screen->geometry().width() * 1440.0 / kSurfacePixelsPerInch;
}

void QtDesktop::Beep() {
  Desktop::Beep();
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

void QtDesktop::ClearClipboard() {
  Desktop::ClearClipboard();
  if (QClipboard* clipboard = SystemClipboard()) clipboard->clear();
}

void QtDesktop::SetClipboardText(const std::string& text) {
  Desktop::SetClipboardText(text);
  if (QClipboard* clipboard = SystemClipboard()) clipboard->setText(QString::fromStdString(text));
}

void QtDesktop::SetClipboardImage(const RasterSurface& picture) {
  QClipboard* clipboard = SystemClipboard();
  const auto* raster = dynamic_cast<const QtRasterSurface*>(&picture);
  if (clipboard && raster)
    clipboard->setImage(raster->Image());
  else
    Desktop::SetClipboardImage(picture);
}

bool QtDesktop::StartProgram(const std::string& path) {
  if (!Desktop::StartProgram(path)) return false;
  return QProcess::startDetached(QString::fromStdString(path), QStringList());
}

}  // namespace platform
