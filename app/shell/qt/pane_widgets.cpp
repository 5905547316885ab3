/*
 * Builds a pane's widget with its registered maker, falls back to a disabled placeholder, and
 * names whichever results with the pane key.
 */
#include "app/shell/qt/pane_widgets.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace qx {

QWidget* PlaceholderPane(const PaneSpec& pane) {
  auto* widget = new QWidget;
  auto* box = new QVBoxLayout(widget);
  auto* title = new QLabel(QString::fromStdString(pane.caption));
  auto* note = new QLabel(QString::fromLatin1(kPlaceholderText));
  note->setWordWrap(true);
  box->addWidget(title);
  box->addWidget(note);
  box->addStretch();
  widget->setEnabled(false);
  return widget;
}

QWidget* MakePaneWidget(const PaneSpec& pane) {
  const PaneMaker maker = FindPaneMaker(pane.key);
  QWidget* widget = maker ? maker(pane) : nullptr;
  // Also covers a maker that returns null, so the lines below can use the widget unchecked.
  if (!widget) widget = PlaceholderPane(pane);
  widget->setObjectName(QString::fromStdString(pane.key));
  widget->setMinimumWidth(0);
  return widget;
}

}  // namespace qx
