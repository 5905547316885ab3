// The library's about box as a Qt dialog on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "app/views/qt/about_dialog.h"
#include "boardlib/views/about_box.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/app/app_fixture.h"

namespace qx {
namespace {

TEST(AboutDialogTest, ShowsTheLoadedBoxAndItsButtonsAct) {
  test::TestApp();
  platform::ResetServices();
  auto messages = platform::UseScriptedMessages();
  qsb::frmAbout box;
  box.Form_Load();
  auto dialog = BuildAboutDialog(box);
  EXPECT_EQ(dialog->windowTitle().toStdString(), qsb::LibraryVersion().Title);
  EXPECT_EQ(dialog->width(), 7272 / 15);
  auto* version = dialog->findChild<QLabel*>("lblVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text().toStdString(), box.CaptionOf("lblVersion"));
  EXPECT_EQ(version->geometry(), QRect(2520 / 15, 600 / 15, 4572 / 15, 228 / 15));
  auto* sysInfo = dialog->findChild<QPushButton*>("cmdSysInfo");
  ASSERT_NE(sysInfo, nullptr);
  sysInfo->click();
  EXPECT_EQ(messages->Last().text, "System Information Is Unavailable At This Time");
  dialog->show();
  dialog->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace qx
