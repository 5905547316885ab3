// The BOM report window offscreen: "Print" asks in the open style from the project folder and
// writes CR LF lines; every opening of the window (the first hand-over, and the first after a
// close) applies the format file remembered under "BOMReport", telling again when that file is
// gone; a moved block of columns stays selected for the next move; rows selected by their headers
// are deleted; a format file that does not open is told by the open; the splitter bar stays
// within its bounds.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/reports/qt/bom_reporter_window.h"
#include "platform/qt/qt_data_grid.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using BomReporterWindowQtTest = ShellTest;

std::vector<PartRecord> BrwqParts(size_t count = 2) {
  const char* const names[][2] = {{"R1", "10K"}, {"C1", "1u"}, {"L1", "2m"}};
  std::vector<PartRecord> parts(count);
  for (size_t i = 0; i < count; ++i) {
    parts[i].Part = names[i % 3][0];
    parts[i].Value = names[i % 3][1];
  }
  return parts;
}

// A click on a header section of the grid (Ctrl held to add to the selection).
void BrwqClickHeader(QHeaderView* header, int section, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  const int at = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
  const QPoint point = header->orientation() == Qt::Horizontal ? QPoint(at, header->height() / 2)
                                                               : QPoint(header->width() / 2, at);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, keys, point);
}

std::vector<std::string> BrwqPreviewLines(BomReporterWindow& window) {
  const std::string text = window.Preview().toPlainText().toStdString();
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The preview's first line up to its second delimiter: the first two shown headings.
std::string BrwqFirstHeadings(BomReporterWindow& window) {
  const std::string text = window.Preview().toPlainText().toStdString();
  const size_t first = text.find_first_of("\t,");
  return first == std::string::npos ? text : text.substr(0, text.find_first_of("\t,", first + 1));
}

TEST_F(BomReporterWindowQtTest, PrintAsksInTheOpenStyleAndWritesCrLfLines) {
  const std::filesystem::path project = dir / "project";
  std::filesystem::create_directories(project);
  Program().lastUsedFolder = project.string();
  BomReporterWindow window;
  window.SetBOM(BrwqParts());
  window.show();
  const std::string printed = (project / "bom.rpt").string();
  messages->QueueText(printed);
  window.findChild<QPushButton*>("cmdPrint")->click();
  const auto& shown = messages->Shown();
  const auto prompt = std::find_if(shown.begin(), shown.end(),
                                   [](const platform::ShownPrompt& p) { return p.title == "Print BOM Report"; });
  ASSERT_NE(prompt, shown.end());
  EXPECT_EQ(prompt->kind, platform::PromptKind::OpenFile);
  EXPECT_FALSE(prompt->takesOnlyExisting);  // a new report name may be typed
  EXPECT_EQ(prompt->text, "");
  EXPECT_NE(prompt->filter.find("*.rpt"), std::string::npos);
  EXPECT_EQ(prompt->initialDir, project.string());
  // Every line of the preview, the last included, ends in CR LF in the file.
  std::string expected;
  for (const std::string& line : BrwqPreviewLines(window)) expected += line + "\r\n";
  ASSERT_EQ(BrwqPreviewLines(window).size(), 3u);
  EXPECT_EQ(ReadFile(printed), expected);
  EXPECT_EQ(expected.substr(0, 11), "Part\tType\tV");
}

TEST_F(BomReporterWindowQtTest, AMovedBlockStaysSelectedForTheNextMove) {
  BomReporterWindow window;
  window.SetBOM(BrwqParts());
  window.show();
  QTableView* view = window.Grid().View();
  // "Value" (the third column) chosen by its header, then moved left twice through the menu.
  BrwqClickHeader(view->horizontalHeader(), 2);
  auto* left = window.findChild<QAction*>("mnuFormat(0)");
  left->trigger();
  EXPECT_EQ(BrwqFirstHeadings(window), "Part\tValue");
  left->trigger();
  EXPECT_EQ(BrwqFirstHeadings(window), "Value\tPart");
  EXPECT_EQ(window.Reporter().FieldOrder()[0], 3);
  ASSERT_EQ(view->selectionModel()->selectedColumns().size(), 1);
  EXPECT_EQ(view->selectionModel()->selectedColumns().front().column(), 0);
  // At the left edge nothing moves; moving right takes it back step by step.
  left->trigger();
  EXPECT_EQ(BrwqFirstHeadings(window), "Value\tPart");
  auto* right = window.findChild<QAction*>("mnuFormat(1)");
  right->trigger();
  right->trigger();
  EXPECT_EQ(BrwqFirstHeadings(window), "Part\tType");
  EXPECT_EQ(window.Reporter().FieldOrder()[2], 3);
}

TEST_F(BomReporterWindowQtTest, RowsChosenByTheirHeadersAreDeleted) {
  BomReporterWindow window;
  window.SetBOM(BrwqParts(3));
  window.show();
  QTableView* view = window.Grid().View();
  ASSERT_EQ(view->model()->rowCount(), 3);
  BrwqClickHeader(view->verticalHeader(), 0);
  BrwqClickHeader(view->verticalHeader(), 2, Qt::ControlModifier);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QAction*>("mnuEdit(0)")->trigger();
  EXPECT_EQ(messages->Last().text, "About to delete 2 rows. Continue?");
  EXPECT_EQ(messages->Last().style, platform::MsgBoxStyle::YesNo);
  EXPECT_EQ(view->model()->rowCount(), 1);
  const auto lines = BrwqPreviewLines(window);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].substr(0, 3), "C1\t");
  // A column chosen by its header is no row: nothing is deleted.
  BrwqClickHeader(view->horizontalHeader(), 1);
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QAction*>("mnuEdit(0)")->trigger();
  EXPECT_EQ(view->model()->rowCount(), 1);
}

TEST_F(BomReporterWindowQtTest, AFormatFileThatDoesNotOpenIsToldByTheOpen) {
  BomReporterWindow window;
  window.SetBOM(BrwqParts());
  window.show();
  SaveTarnwickSetting("BOMReport", "before.brf");
  BrwqClickHeader(window.Grid().View()->horizontalHeader(), 1);
  window.findChild<QAction*>("mnuFormat(0)")->trigger();
  ASSERT_TRUE(window.Reporter().FormatChanged());
  const std::string unopenable = (dir / "no such folder" / "mine.brf").string();
  messages->QueueText(unopenable);
  window.findChild<QAction*>("mnuFile(2)")->trigger();  // "Save Format"
  EXPECT_EQ(messages->Last().text.rfind("Error opening file: ", 0), 0u) << messages->Last().text;
  EXPECT_FALSE(std::filesystem::exists(unopenable));
  EXPECT_EQ(GetTarnwickSetting("BOMReport", ""), "before.brf");
  EXPECT_TRUE(window.Reporter().FormatChanged());
}

TEST_F(BomReporterWindowQtTest, TheSplitterBarStaysWithinItsBounds) {
  BomReporterWindow window;
  window.SetBOM(BrwqParts());
  window.resize(700, 600);
  window.show();
  auto* splitter = window.findChild<QSplitter*>("imgSplitter");
  ASSERT_NE(splitter, nullptr);
  QSplitterHandle* handle = splitter->handle(1);
  // A drag of the bar by the mouse to a window point.
  auto drag = [&](int windowY) {
    const QPoint start = handle->rect().center();
    const QPoint global = handle->mapToGlobal(start);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    const QPoint to = window.mapToGlobal(QPoint(global.x() - window.mapToGlobal(QPoint(0, 0)).x(), windowY));
    const QPoint local = handle->mapFromGlobal(to);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
  };
  drag(300);
  EXPECT_NEAR(window.SplitterTop(), 300, 8);  // within the bounds the bar follows the mouse
  drag(0);
  EXPECT_GE(window.SplitterTop(), 1000 / 15);
  EXPECT_GT(window.Grid().View()->height(), 0);
  drag(600);
  EXPECT_LE(window.SplitterTop(), 600 - 2000 / 15);
  EXPECT_GT(window.Preview().height(), 0);
}

TEST_F(BomReporterWindowQtTest, EveryOpeningAppliesTheRememberedFormat) {
  // A format with "Type" before "Part", remembered as the last one used.
  std::string fields = "2|1";
  for (int f = 3; f <= 21; ++f) fields += "|" + std::to_string(f);
  const std::string format = WriteFile("mine.brf", "<Format>\r\n    <Fields>" + fields + "</Fields>\r\n</Format>\r\n");
  SaveTarnwickSetting("BOMReport", format);
  BomReporterWindow window;
  window.SetBOM(BrwqParts());
  window.show();
  EXPECT_EQ(BrwqFirstHeadings(window), "Type\tPart");
  // While the window is shown a hand-over keeps the format on screen.
  window.findChild<QAction*>("mnuFile(0)")->trigger();  // "New Format"
  EXPECT_EQ(BrwqFirstHeadings(window), "Part\tType");
  window.SetBOM(BrwqParts());
  EXPECT_EQ(BrwqFirstHeadings(window), "Part\tType");
  // Closed and opened again: the remembered format again, with the first delimiter.
  auto* delimiter = window.findChild<QComboBox*>("cmbFormat");
  delimiter->setCurrentIndex(1);
  Q_EMIT delimiter->activated(1);
  EXPECT_EQ(BrwqFirstHeadings(window), "Part,Type");
  window.close();
  window.SetBOM(BrwqParts());
  window.show();
  EXPECT_EQ(delimiter->currentIndex(), 0);
  EXPECT_EQ(BrwqFirstHeadings(window), "Type\tPart");
  // The remembered file removed: each opening tells so and shows the default format.
  std::filesystem::remove(format);
  const std::string told = "Error loading XML file " + format + "!";
  for (int opening = 1; opening <= 2; ++opening) {
    window.close();
    window.SetBOM(BrwqParts());
    window.show();
    EXPECT_EQ(BrwqFirstHeadings(window), "Part\tType") << opening;
    EXPECT_EQ(std::count_if(messages->Shown().begin(), messages->Shown().end(),
                            [&told](const platform::ShownPrompt& p) { return p.text == told; }),
              opening);
  }
}

}  // namespace
}  // namespace qx::test
