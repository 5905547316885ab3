// Relabelling a window from the program's numbered texts, on the form and on a Qt window with a
// control of each kind (offscreen).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

#include "app/base/form_captions.h"
#include "app/base/program_strings.h"
#include "app/base/qt/form_captions_qt.h"
#include "platform/core/string_table.h"
#include "tests/app/app_fixture.h"

namespace qx {
namespace {

// Gives each test a few numbered texts in the program's string table, which is shared by the whole
// process and therefore put back afterwards.
class FormCaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt widgets need an application object, so the test application is brought up before a test
    // body can build a window.
    test::TestApp();
    for (auto [id, text] : {std::pair<int32_t, const char*>{1001, "Probe Spacing"},
                            {1005, "Spacing between probes"},
                            {1006, "Title Text"},
                            {1007, "Tab One"},
                            {1008, "Column A"},
                            {1009, "&File"}})
      ProgramStrings().Set(id, text);
  }
  // The program's own table as it was: no later test sees these texts.
  void TearDown() override { ProgramStrings() = kept_; }

 private:
  // Copied when the fixture object is built, which is before SetUp adds the texts, so the copy
  // does not hold them.
  const platform::StringTable kept_ = ProgramStrings();
};

TEST_F(FormCaptionsTest, ResFormCaptionAndControls) {
  qsb::ResForm form;
  form.Caption = "Old";
  form.Tag = "";
  // The values after the type are the caption, the tooltip and the tag, in that order. Here the
  // tag 1001 picks the new caption.
  qsb::ResFormControl label{"lbl", "Label", std::string("x"), std::nullopt, std::string("1001"), {}, 0, 0,
                            0,     0};
  // A label's tag has to be a number as a whole: "1001a" is passed over and the caption stays "x".
  qsb::ResFormControl strict{"lbl2", "Label", std::string("x"), std::nullopt, std::string("1001a"), {}, 0, 0,
                             0,      0};
  // A frame is read more loosely than a label: the leading 1001 of "1001a" counts.
  qsb::ResFormControl frame{"fra", "Frame", std::string("x"), std::string(""), std::string("1001a"), {}, 0, 0,
                            0,     0};
  // A menu has no tag here; its caption is itself the number to look up, and a word is left as it
  // is.
  qsb::ResFormControl menuWord{"mnu", "Menu", std::string("File"), std::nullopt, std::nullopt, {}, 0, 0,
                               0,     0};
  // 4242 has no text in the table, so the number stays visible and is not replaced by an empty
  // caption.
  qsb::ResFormControl menuMissing{"mnu2", "Menu", std::string("4242"), std::nullopt, std::nullopt, {}, 0, 0,
                                  0,      0};
  // The tag "0" leaves the caption alone, while the tooltip is looked up separately by the number
  // it holds.
  qsb::ResFormControl button{
      "cmd", "CommandButton", std::string("OK"), std::string("1005"), std::string("0"), {}, 0, 0, 0, 0};
  form.Controls = {label, strict, frame, menuWord, menuMissing, button};
  SetFormCaptionFromTag(form);
  EXPECT_EQ(form.Caption, "Old");  // an empty Tag keeps the caption
  EXPECT_EQ(*form.Controls[0].Caption, "Probe Spacing");
  EXPECT_EQ(*form.Controls[1].Caption, "x");
  EXPECT_EQ(*form.Controls[2].Caption, "Probe Spacing");
  EXPECT_EQ(*form.Controls[3].Caption, "File");
  EXPECT_EQ(*form.Controls[4].Caption, "4242");
  EXPECT_EQ(*form.Controls[5].Caption, "OK");
  EXPECT_EQ(*form.Controls[5].ToolTipText, "Spacing between probes");
  // Spaces around the number are ignored. This second run also meets controls that already carry
  // their new captions.
  form.Tag = " 1006 ";
  SetFormCaptionFromTag(form);
  EXPECT_EQ(form.Caption, "Title Text");
}

// The same rules as on the form, with the tag kept where each kind of Qt control has room for it.
TEST_F(FormCaptionsTest, QtWindowWithAControlOfEachKind) {
  QWidget form;
  form.setWindowTitle("Old");
  // Widgets carry their tag as a dynamic property named Tag, the counterpart of the form's Tag
  // field.
  form.setProperty("Tag", "1006");
  auto* label = new QLabel("x", &form);
  label->setProperty("Tag", "1001");
  auto* strictLabel = new QLabel("keep", &form);
  strictLabel->setProperty("Tag", "1001a");
  auto* group = new QGroupBox("g", &form);
  group->setProperty("Tag", "1001a");
  // The check box sits inside the group, so relabelling has to go below the window's direct
  // children.
  auto* check = new QCheckBox("c", group);
  check->setProperty("Tag", "1001");
  auto* button = new QPushButton("OK", &form);
  button->setProperty("Tag", "0");
  button->setToolTip("1005");
  auto* bar = new QMenuBar(&form);
  QMenu* file = bar->addMenu("1009");
  QAction* open = file->addAction("1001");
  QAction* word = file->addAction("Close");
  // Submenus built as the main window builds them: a child menu opened by an item of its parent.
  auto* recent = new QMenu("1007", file);
  file->addMenu(recent);
  QAction* deep = recent->addAction("1001");
  auto* deeper = new QMenu("Words", recent);
  recent->addMenu(deeper);
  // The submenu above it has a word as its title, which must not stop the walk from reaching the
  // items inside.
  QAction* deepest = deeper->addAction("1008");
  auto* tabs = new QTabBar(&form);
  tabs->addTab("t");
  // A tab is not a widget, so its number is kept in the tab data; the tooltip holds its own number
  // as text.
  tabs->setTabData(0, "1007");
  tabs->setTabToolTip(0, "1005");
  tabs->addTab("u");
  tabs->setTabData(1, "nope");
  auto* toolbar = new QToolBar(&form);
  QAction* tool = toolbar->addAction("a");
  tool->setToolTip("1005");
  auto* list = new QTreeWidget(&form);
  list->setColumnCount(2);
  list->setHeaderLabels({"h1", "h2"});
  // A header column keeps its number under UserRole. The second column gets none and so keeps
  // "h2".
  list->headerItem()->setData(0, Qt::UserRole, "1008");

  SetFormCaptionFromTag(form);
  EXPECT_EQ(form.windowTitle(), "Title Text");
  EXPECT_EQ(label->text(), "Probe Spacing");
  EXPECT_EQ(strictLabel->text(), "keep");
  EXPECT_EQ(group->title(), "Probe Spacing");
  EXPECT_EQ(check->text(), "Probe Spacing");
  EXPECT_EQ(button->text(), "OK");
  EXPECT_EQ(button->toolTip(), "Spacing between probes");
  EXPECT_EQ(file->title(), "&File");
  EXPECT_EQ(open->text(), "Probe Spacing");
  EXPECT_EQ(word->text(), "Close");
  EXPECT_EQ(recent->title(), "Tab One");
  EXPECT_EQ(deep->text(), "Probe Spacing");
  EXPECT_EQ(deeper->title(), "Words");
  EXPECT_EQ(deepest->text(), "Column A");
  EXPECT_EQ(tabs->tabText(0), "Tab One");
  EXPECT_EQ(tabs->tabToolTip(0), "Spacing between probes");
  EXPECT_EQ(tabs->tabText(1), "u");
  EXPECT_EQ(tool->toolTip(), "Spacing between probes");
  EXPECT_EQ(list->headerItem()->text(0), "Column A");
  EXPECT_EQ(list->headerItem()->text(1), "h2");
}

}  // namespace
}  // namespace qx
