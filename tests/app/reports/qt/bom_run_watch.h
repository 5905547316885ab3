#pragma once
// Watches the import wizard's runs as the user does: the program's event pump installed (as at
// start-up) lets the window breathe during a run, and a zero-interval timer notes the status text
// of every wizard whose progress bar is up at that moment.
#include <QApplication>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <set>
#include <string>

#include "platform/qt/qt_event_pump.h"

namespace qx::test {

class BomRunWatch {
 public:
  BomRunWatch() {
    platform::SetEventPump(std::make_shared<platform::QtEventPump>(0));
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  ~BomRunWatch() { platform::SetEventPump(nullptr); }
  BomRunWatch(const BomRunWatch&) = delete;
  BomRunWatch& operator=(const BomRunWatch&) = delete;

  // The status texts seen while a progress bar was up.
  const std::set<std::string>& Seen() const { return seen_; }
  // Those seen while the bar was on screen (its window shown).
  const std::set<std::string>& SeenOnScreen() const { return seenOnScreen_; }

 private:
  void Look() {
    // isHidden, not isVisible: a preset may run before its window shows.
    for (QWidget* w : QApplication::allWidgets()) {
      if (w->objectName() != "ProgressBar1" || w->isHidden()) continue;
      for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (auto* bar = qobject_cast<QStatusBar*>(up)) {
          seen_.insert(bar->currentMessage().toStdString());
          if (w->isVisible()) seenOnScreen_.insert(bar->currentMessage().toStdString());
          break;
        }
    }
  }
  QTimer timer_;
  std::set<std::string> seen_;
  std::set<std::string> seenOnScreen_;
};

}  // namespace qx::test
