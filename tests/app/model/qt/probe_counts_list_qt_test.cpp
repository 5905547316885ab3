// The probe counts list shown by the platform's Qt list view: its header, rows and colours.
#include <gtest/gtest.h>

#include <QColor>
#include <QTreeView>

#include "app/model/probe_counts_list.h"
#include "platform/qt/qt_list_view.h"
#include "platform/ui/list_view.h"
#include "tests/app/app_fixture.h"

namespace qx::test {
namespace {

std::string ProbeCountsCell(QTreeView* view, int row, int column) {
  return view->model()->index(row, column).data().toString().toStdString();
}

TEST(ProbeCountsListQt, TheListAsShown) {
  TestApp();
  platform::ListView list;
  list.SetWidth(300);
  platform::QtListView form(list);
  gsInitProbeCountsList(list);
  std::vector<std::string> counts(21, "0"), percents(21, "");
  counts[2] = "41";
  percents[2] = "82.0";
  gsFillProbeCountsList(list, "", counts, percents);
  QTreeView* view = form.View();
  ASSERT_EQ(view->model()->rowCount(), 20);
  ASSERT_EQ(view->model()->columnCount(), 3);
  EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString().toStdString(), "%");
  EXPECT_EQ(ProbeCountsCell(view, 0, 0), "All Nets");
  EXPECT_EQ(ProbeCountsCell(view, 1, 1), "41");
  EXPECT_EQ(ProbeCountsCell(view, 1, 2), "82.0");
  EXPECT_EQ(ProbeCountsCell(view, 19, 0), "Lo Force Springs");
  const QColor probed = view->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>();
  const QColor unprobed = view->model()->index(2, 0).data(Qt::ForegroundRole).value<QColor>();
  EXPECT_EQ(probed, QColor(0, 255, 0));
  EXPECT_EQ(unprobed, QColor(255, 0, 0));
}

}  // namespace
}  // namespace qx::test
