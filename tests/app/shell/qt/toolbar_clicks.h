#pragma once
// A toolbar button of the main window clicked as the user clicks it: the press and release go to
// whatever lies on top at the button's middle.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <string>

#include "app/shell/qt/main_command_bars.h"

namespace qx::test {

// False when the button is missing or hidden.
inline bool ClickToolbarButton(MainCommandBars& bars, int16_t toolbar, const std::string& key) {
  QAction* action = bars.ButtonAction(toolbar, key);
  if (!action) return false;
  QToolButton* button = nullptr;
  for (QObject* o : action->associatedObjects())
    if (auto* b = qobject_cast<QToolButton*>(o)) button = b;
  if (!button || !button->isVisible()) return false;
  QWidget* top = button->window();
  const QPoint at = button->mapTo(top, button->rect().center());
  QWidget* hit = top->childAt(at);
  if (!hit) return false;
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(top, at));
  QApplication::processEvents();
  return true;
}

}  // namespace qx::test
