#include "app/views/qt/form_queries_qt.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "app/base/qt/qt_messages.h"
#include "app/views/form_windows.h"

namespace qx {

namespace {

constexpr double kFormTwipsPerPixel = 15.0;

bool IsFormWindow(const QWidget* w) {
  return w && w->isWindow() && !w->objectName().isEmpty() && w->windowType() != Qt::Popup;
}

}  // namespace

// The window queries come with the desktop services.
const bool kFormQueriesWithDesktopServices = [] {
  DesktopServiceInstallers().push_back(InstallFormQueries);
  return true;
}();

void InstallFormQueries() {
  FormQueries q;
  q.isVisible = [](const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (IsFormWindow(w) && w->objectName() == wanted && w->isVisible()) return true;
    return false;
  };
  q.unloadOthers = [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!IsFormWindow(w)) continue;
      const QString name = w->objectName();
      if (name == "frmMain" || name == "frmAbout") continue;
      w->close();
    }
  };
  q.unload = [](const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (IsFormWindow(w) && w->objectName() == wanted) w->close();
  };
  gsSetFormQueries(std::move(q));
}

FormRect gfWidgetFormRect(const QWidget& window) {
  const QRect g = window.geometry();
  return {g.x() * kFormTwipsPerPixel, g.y() * kFormTwipsPerPixel, g.width() * kFormTwipsPerPixel,
          g.height() * kFormTwipsPerPixel};
}

FormRect gfWidgetScreenFormRect(const QWidget& widget) {
  const QPoint corner = widget.mapToGlobal(QPoint(0, 0));
  return {corner.x() * kFormTwipsPerPixel, corner.y() * kFormTwipsPerPixel, widget.width() * kFormTwipsPerPixel,
          widget.height() * kFormTwipsPerPixel};
}

void gsMoveWidgetTo(QWidget& window, const FormRect& place) {
  window.setGeometry(static_cast<int>(place.left / kFormTwipsPerPixel),
                     static_cast<int>(place.top / kFormTwipsPerPixel),
                     static_cast<int>(place.width / kFormTwipsPerPixel),
                     static_cast<int>(place.height / kFormTwipsPerPixel));
}

FormRect gfAvailableFormArea(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect a = screen->availableGeometry();
  return {a.x() * kFormTwipsPerPixel, a.y() * kFormTwipsPerPixel, a.width() * kFormTwipsPerPixel,
          a.height() * kFormTwipsPerPixel};
}

void gsLoadFormPosition(QWidget& window, double left, double top, double width, double height) {
  FormRect place;
  if (gfLoadFormPosition(window.objectName().toStdString(), {left, top, width, height},
                         gfAvailableFormArea(window), place))
    gsMoveWidgetTo(window, place);
}

void gsSaveFormPosition(const QWidget& window) {
  gsSaveFormPosition(window.objectName().toStdString(), gfWidgetFormRect(window));
}

}  // namespace qx
