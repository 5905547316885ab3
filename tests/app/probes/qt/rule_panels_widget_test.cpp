// The placement panel's rule lists offscreen: the "Pad" and "Group" choices switch the list shown,
// the lists show the panels' rows and the choices take the colours of their lists.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QRadioButton>
#include <QTreeView>

#include "app/probes/qt/rule_panels_widget.h"
#include "app/probes/rule_panels.h"
#include "app/base/program_state.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_list_view.h"
#include "tests/app/probes/probes_fixture.h"

namespace qx::test {
namespace {

using RulePanelsWidgetTest = ProbesTest;

TEST_F(RulePanelsWidgetTest, ChoicesSwitchTheListsAndTakeTheirColours) {
  gsSetupPadRulesList(RulePanels().lsvPadRules[0]);
  gsSetupGroupRulesList(RulePanels().lsvPadRules[1]);
  RulePanelsWidget widget;
  widget.show();
  EXPECT_EQ(widget.ShownList(), 0);
  QAbstractItemModel& pads = *widget.List(0).View()->model();
  ASSERT_EQ(pads.rowCount(), 9);
  EXPECT_EQ(pads.data(pads.index(2, 0)).toString().toStdString(), "Size");
  RulePanels().lsvPadRules[0].SetText("Size", 1, "0.05 In");
  EXPECT_EQ(pads.data(pads.index(2, 1)).toString().toStdString(), "0.05 In");

  widget.Choice(1).click();
  EXPECT_EQ(widget.ShownList(), 1);
  EXPECT_EQ(widget.List(1).View()->model()->rowCount(), 7);

  RulePanels().optPadRules[1].ForeColor = Program().flags.completionColors[0];
  widget.Refresh();
  EXPECT_EQ(widget.Choice(1).palette().color(QPalette::WindowText),
            platform::QtColorOf(Program().flags.completionColors[0]));
}

}  // namespace
}  // namespace qx::test
