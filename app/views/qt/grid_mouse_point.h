#pragma once
// A mouse point on a grid in the grid's own coordinates (what the grid's RowTop and ColumnLeft
// measure, headers included), whether the event came to the view or to its viewport.
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointF>
#include <QTableView>

namespace qx {

inline QPointF GridMousePoint(const QTableView& view, const QObject* watched, const QMouseEvent& mouse) {
  const QPointF at = mouse.position();
  if (watched != view.viewport()) return at;
  return {at.x() + view.verticalHeader()->width(), at.y() + view.horizontalHeader()->height()};
}

}  // namespace qx
