// The library's about box as a Qt dialog on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/views/qt/about_dialog.h"
#include "boardlib/views/about_box.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "tests/app/app_fixture.h"

namespace qx {
namespace {

// Loads the about box model, builds a Qt dialog from it and compares the widgets, found by object
// name, with the model's caption and with positions in twips. The scripted messages are installed
// before any button is clicked, so the text raised by the system information button can be read
// back.
TEST(AboutDialogTest, ShowsTheLoadedBoxAndItsButtonsAct) {
  test::TestApp();
  platform::ResetServices();
  auto messages = platform::UseScriptedMessages();
  qsb::frmAbout box;
  box.Form_Load();
  auto dialog = BuildAboutDialog(box);
  EXPECT_EQ(dialog->windowTitle().toStdString(), qsb::LibraryVersion().Title);
  // Twips become pixels at 15 to one and integer division drops the remainder: 7272 / 15 gives
  // 484, not 484.8.
  EXPECT_EQ(dialog->width(), 7272 / 15);
  auto* version = dialog->findChild<QLabel*>("lblVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text().toStdString(), box.CaptionOf("lblVersion"));
  EXPECT_EQ(version->geometry(), QRect(2520 / 15, 600 / 15, 4572 / 15, 228 / 15));
  // The picture in its single border, and the grey and the white 2-wide separators.
  auto* image = dialog->findChild<QLabel*>("Image1");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->geometry(), QRect(120 / 15, 120 / 15, 1884 / 15, 1728 / 15));
  EXPECT_EQ(image->frameShape(), QFrame::Box);
  EXPECT_EQ(image->frameShadow(), QFrame::Plain);
  EXPECT_EQ(image->lineWidth(), 1);
  struct Line {
    const char* name;
    QColor colour;
    int top, width;
  };
  for (const Line& l : {Line{"Line1(1)", QColor(0x80, 0x80, 0x80), 2520 / 15, 1},
                        Line{"Line1(0)", QColor(0xFF, 0xFF, 0xFF), 3000 / 15, 2}}) {
    auto* line = dialog->findChild<QFrame*>(l.name);
    ASSERT_NE(line, nullptr) << l.name;
    // The line's width is its thickness, so it is passed as the rectangle's height; the length is
    // (7080 - 240) / 15 = 456 pixels.
    EXPECT_EQ(line->geometry(), QRect(240 / 15, l.top, (7080 - 240) / 15, l.width)) << l.name;
    EXPECT_EQ(line->palette().color(QPalette::Window), l.colour) << l.name;
    // A plain child frame paints its palette's window colour only with this flag set.
    EXPECT_TRUE(line->autoFillBackground()) << l.name;
  }
  auto* sysInfo = dialog->findChild<QPushButton*>("cmdSysInfo");
  ASSERT_NE(sysInfo, nullptr);
  sysInfo->click();
  EXPECT_EQ(messages->Last().text, "System Information Is Unavailable At This Time");
  // Shown first, so that the final visibility check proves that OK closed the dialog.
  dialog->show();
  dialog->findChild<QPushButton*>("cmdOK")->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace qx
