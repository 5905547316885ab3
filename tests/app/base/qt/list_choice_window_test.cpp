// The step chooser as the ODB++ reader asks through the program's prompts: only OK takes the
// selected row.
#include "app/base/qt/list_choice_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "app/base/qt/qt_messages.h"
#include "tests/app/app_fixture.h"

namespace qx {
namespace {

// Runs `act` on the chooser once it is the modal window.
void WhenShown(std::function<void(ListChoiceWindow&)> act, int tries = 200) {
  QTimer::singleShot(5, [act = std::move(act), tries]() mutable {
    if (auto* list = dynamic_cast<ListChoiceWindow*>(QApplication::activeModalWidget()))
      act(*list);
    else if (tries > 0)
      WhenShown(std::move(act), tries - 1);
    else
      ADD_FAILURE() << "the chooser was never shown";
  });
}

TEST(ListChoiceWindowTest, ADoubleClickOnARowIsNoOK) {
  test::TestApp();
  QtMessages prompts;
  bool stayed = false;
  WhenShown([&](ListChoiceWindow& list) {
    QListWidgetItem* pcb = list.List().item(1);
    list.List().setCurrentItem(pcb);
    Q_EMIT list.List().itemDoubleClicked(pcb);
    stayed = list.isVisible();
    if (stayed) list.Cancel().click();
  });
  const platform::ListAnswer cancelled =
      prompts.ChooseFromList("Select Circuit Board To Load", {"array.pnl", "pcb", "Load All"}, "");
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(cancelled.cancelled);

  WhenShown([](ListChoiceWindow& list) {
    list.List().setCurrentItem(list.List().item(1));
    list.OK().click();
  });
  const platform::ListAnswer chosen =
      prompts.ChooseFromList("Select Circuit Board To Load", {"array.pnl", "pcb", "Load All"}, "");
  EXPECT_FALSE(chosen.cancelled);
  EXPECT_EQ(chosen.item, "pcb");
}

}  // namespace
}  // namespace qx
