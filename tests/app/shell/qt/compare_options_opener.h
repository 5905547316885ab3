#pragma once
// The Compare Options window opened as the user opens it: the revision page's "Revision Options"
// button (key "MatchFilter") clicked in the main window.
#include <QApplication>
#include <QToolBar>
#include <QToolButton>

#include "app/analysis/qt/compare_options_window.h"
#include "app/shell/qt/main_window.h"

namespace qx::test {

// The shown window, or null when the button is missing or disabled or nothing opened.
inline CompareOptionsWindow* OpenCompareOptions(QWidget& mainWindow) {
  auto* bar = mainWindow.findChild<QToolBar*>("tbRevisions(0)");
  auto* button = bar ? bar->findChild<QToolButton*>("MatchFilter") : nullptr;
  if (!button || !button->isEnabled()) return nullptr;
  button->click();
  QApplication::processEvents();
  for (QWidget* w : mainWindow.findChildren<QWidget*>("frmMatchFilter"))
    if (auto* typed = dynamic_cast<CompareOptionsWindow*>(w); typed && typed->isVisible()) return typed;
  return nullptr;
}

}  // namespace qx::test
