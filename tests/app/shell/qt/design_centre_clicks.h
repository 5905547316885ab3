#pragma once
// The main window's design centre as the mouse opens it: a header label clicked, and the probe
// placement panel opened from the "Probes" header. Shared by the placement panel's tests and the
// whole-job test.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "app/probes/qt/probes_panel_widget.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/views/qt/design_centre_widget.h"

namespace qx::test {

// A left click in the middle of the widget, pressed and released.
inline void ClickHeader(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// A mouse press, move or release of the left button at the widget's point (a move carries no
// button of its own, `buttons` those held).
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  const QPointF local(at);
  QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The design centre's header `lblDesign(index)` clicked (1 "Probes", 5 "DFT Analysis").
inline void ClickDesignHeader(class MainWindow& w, int index) {
  ClickHeader(w.Panes().DesignCentre()->findChild<QLabel*>(QString("lblDesign(%1)").arg(index)));
  QApplication::processEvents();
}

// The placement panel opened from the "Probes" header.
inline ProbesPanelWidget* OpenProbesPanel(class MainWindow& w) {
  ClickDesignHeader(w, 1);
  return w.Panes().ProbesPage();
}

}  // namespace qx::test
