// The tester programmer frame: the output routine and its report files, progress bounds, the
// pan placement, the shorts threshold and its menu, the current test-point set, and a small
// window built on the frame driven offscreen (tabs, preview with part IDs, print to file and the
// "already exists" question, Esc not stopping a report, Ctrl to the board view); the programmer
// windows' print buttons, which ask before replacing the file they write.
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include <filesystem>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/preview_scroll.h"
#include "app/testers/qt/tester_programmer_frame.h"
#include "app/testers/parallel_parts.h"
#include "app/testers/teradyne_ckt.h"
#include "app/testers/tester_frame.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_event_pump.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using TesterFrameTest = ShellTest;

struct TpftOutput : TesterFrameOutput {
  std::vector<std::pair<std::string, int32_t>> preview;
  std::vector<std::string> printed;
  int clears = 0;
  bool printing = true;
  void AddPreviewLine(const std::string& line, int32_t partID) override { preview.emplace_back(line, partID); }
  void ClearPreview() override {
    preview.clear();
    ++clears;
  }
  bool PrintPrinterLine(const std::string& line) override {
    if (printing) printed.push_back(line);
    return printing;
  }
};

TEST_F(TesterFrameTest, LinesGoToPreviewFileOrPrinterOnly) {
  TpftOutput out;
  TesterFrame frame(out);
  const auto path = (dir / "report.txt").string();
  WriteFile("report.txt", "old\r\n");
  const int16_t file = frame.OpenReportFile(path);
  ASSERT_GT(file, 0);
  const int16_t second = frame.OpenReportFile((dir / "other.txt").string());
  EXPECT_NE(second, file);
  frame.PrintLine(kFramePreview, "R1 line", file, 12);
  frame.PrintLine(kFramePreview, "header", file, 0);
  frame.PrintLine(kFramePreview, "negative", file, -4);
  frame.PrintLine(kFrameFile, "first", file, 12);
  frame.PrintLine(kFrameFile, "second", file, 0);
  frame.PrintLine(kFramePrinter, "paper", file, 0);
  frame.PrintLine(3, "nowhere", file, 0);
  frame.PrintLine(-1, "nowhere", file, 0);
  ASSERT_EQ(out.preview.size(), 3u);
  EXPECT_EQ(out.preview[0], std::make_pair(std::string("R1 line"), 12));
  EXPECT_EQ(out.preview[1].second, 0);
  EXPECT_EQ(out.preview[2].second, 0);
  EXPECT_EQ(out.printed, std::vector<std::string>{"paper"});
  // The file keeps its old text until it is closed, then holds exactly the report.
  EXPECT_EQ(ReadFile(path), "old\r\n");
  frame.CloseReportFile(file);
  EXPECT_EQ(ReadFile(path), "first\r\nsecond\r\n");
  EXPECT_FALSE(frame.IsFileOpen(file));
  EXPECT_THROW(frame.PrintLine(kFrameFile, "late", file, 0), std::runtime_error);
  // A dropped file writes nothing.
  frame.PrintLine(kFrameFile, "partial", second, 0);
  frame.DiscardReportFile(second);
  EXPECT_FALSE(std::filesystem::exists(dir / "other.txt"));
  // Clearing touches the preview only.
  frame.psClearPreview(kFrameFile);
  frame.psClearPreview(kFramePrinter);
  EXPECT_EQ(out.clears, 0);
  frame.psClearPreview(kFramePreview);
  EXPECT_EQ(out.clears, 1);
  EXPECT_TRUE(out.preview.empty());
}

TEST_F(TesterFrameTest, ProgressBoundsAndPanPlacement) {
  TpftOutput out;
  TesterFrame frame(out);
  frame.ShowProgress(0);
  EXPECT_EQ(frame.Progress().maximum, 1);
  EXPECT_TRUE(frame.Progress().visible);
  frame.IncrementProgress();
  EXPECT_EQ(frame.Progress().value, 0);  // stays below the maximum
  frame.ShowProgress(40000);
  EXPECT_EQ(frame.Progress().maximum, 32766);
  EXPECT_EQ(frame.Progress().counter, 0);
  for (int i = 0; i < 40000; ++i) frame.IncrementProgress();
  EXPECT_EQ(frame.Progress().value, 32765);
  EXPECT_EQ(frame.Progress().counter, 40000);
  frame.ShowProgress(10);
  for (int i = 0; i < 4; ++i) frame.IncrementProgress();
  EXPECT_EQ(frame.Progress().value, 4);
  frame.SetStatusBarCaptions("Done", 4);
  EXPECT_FALSE(frame.Progress().visible);

  struct Case {
    int width, pan, left, wide;
  };
  for (const Case& c : {Case{400, 0, 0, 400}, Case{400, 50, -200, 600}, Case{400, 100, -400, 800},
                        Case{300, 5, -15, 315}, Case{400, 250, -400, 800}}) {
    const PreviewListSpan place = gfPreviewListSpan(c.width, c.pan);
    EXPECT_EQ(place.left, c.left) << c.width << " " << c.pan;
    EXPECT_EQ(place.width, c.wide) << c.width << " " << c.pan;
  }
}

TEST_F(TesterFrameTest, ShortsThresholdAnswersAndStoredSetting) {
  TpftOutput out;
  TesterFrame frame(out);
  EXPECT_EQ(frame.LoadShortsThreshold(), "Net To Net Resistance Threshold: 100");
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 100.0f);
  EXPECT_TRUE(frame.ApplyShortsThresholdAnswer("150.6 ohms"));
  EXPECT_EQ(frame.ThresholdCaption(), "Net To Net Resistance Threshold: 151");
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 150.6f);
  EXPECT_EQ(settings->GetSetting("Quorvex", "Settings", "TeradyneMaxShortRes", ""), "151");
  for (const char* answer : {"0", "-5", "abc", ""}) {
    EXPECT_FALSE(frame.ApplyShortsThresholdAnswer(answer)) << answer;
    EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 150.6f) << answer;
  }
  EXPECT_EQ(frame.psSetShortsThreshold(100.5f), "Net To Net Resistance Threshold: 100");
  // A window loaded later takes the stored value; a damaged setting gives the default.
  TesterFrame later(out);
  EXPECT_EQ(later.LoadShortsThreshold(), "Net To Net Resistance Threshold: 151");
  EXPECT_FALSE(later.ExcludeBelowThreshold());
  // The stored text's leading number; a text without a number above 0 gives the default.
  struct Stored {
    const char* text;
    const char* caption;
  };
  for (const Stored& c : {Stored{"-3", "100"}, Stored{"150 ohm", "150"}, Stored{"75.4", "75"}, Stored{"ohm", "100"},
                          Stored{"0", "100"}, Stored{"", "100"}}) {
    settings->SaveSetting("Quorvex", "Settings", "TeradyneMaxShortRes", c.text);
    EXPECT_EQ(later.LoadShortsThreshold(), std::string("Net To Net Resistance Threshold: ") + c.caption) << c.text;
  }
}

TEST_F(TesterFrameTest, CurrentSetIsTheFirstWhenNoneIsCurrent) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  EXPECT_EQ(pfGetCurrentFixture(*board), nullptr);
  auto first = board->Fixtures()->Add("A|", "A|");
  auto second = board->Fixtures()->Add("B|", "B|");
  board->Fixtures()->SetCurrent(nullptr);
  EXPECT_EQ(pfGetCurrentFixture(*board), first);
  // A report reads it without making it current: the board's sets stay as they are.
  EXPECT_EQ(board->Fixtures()->Current(), nullptr);
  board->Fixtures()->SetCurrent(second);
  EXPECT_EQ(pfGetCurrentFixture(*board), second);
}

TEST_F(TesterFrameTest, ParallelGroupGoesThroughTheOutputRoutine) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  const int32_t a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
  std::vector<std::shared_ptr<qsb::Part>> parts;
  for (const char* name : {"R1", "R2", "R3"}) {
    auto part = board->Parts()->Add(name);
    part->SetPartType("RES");
    auto device = std::make_shared<qsb::Device>();
    device->SetDeviceType("RES");
    for (const char* pin : {"1", "2"}) device->PinAdd(pin, qsb::qviPinFunction::qvPFNone);
    device->ValueAdd(100, qsb::qviValueType::qvVTOhm, 5, 5);
    part->SetDevice(device);
    part->PinAdd1("1", 1, 1, qsb::qviSides::qvTop, a, qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    part->PinAdd1("2", 1, 2, qsb::qviSides::qvTop, b, qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
    parts.push_back(part);
  }
  clsParallelParts group;
  group.SetCB(board.get());
  group.psSetNetID(1, a);
  group.psSetNetID(2, b);
  for (const auto& p : parts) group.AddPart(p->ID(), "1", "2", "");
  // The circuit file's value section hands each line to the frame's output routine as it is made.
  TpftOutput out;
  TesterFrame frame(out);
  const auto write = [&](int16_t destination, int16_t file) {
    TeradyneLines lines;
    lines.sink = [&](const std::string& line, int32_t partID) { frame.PrintLine(destination, line, file, partID); };
    TeradyneCKTWriter ckt(*board, nullptr, "T2286|", lines);
    ckt.PrintValueGroups({&group});
    return ckt.ParallelMarks();
  };
  const std::string pair = "N" + std::to_string(a) + " to N" + std::to_string(b);
  const auto marks = write(kFramePreview, 0);
  ASSERT_EQ(out.preview.size(), 5u);
  EXPECT_EQ(out.preview[2].first, "/*** Parallel Resistor Group: " + pair);
  EXPECT_EQ(out.preview[3].first, "R1,R2,R3");
  EXPECT_EQ(out.preview[4].first, "***/");
  EXPECT_EQ(marks.at("R1"), "In Parallel: " + pair + "'");
  EXPECT_EQ(marks.at("R2"), "In Parallel: " + pair + "', NOTEST");
  const int16_t file = frame.OpenReportFile((dir / "group.txt").string());
  write(kFrameFile, file);
  frame.CloseReportFile(file);
  EXPECT_EQ(ReadFile((dir / "group.txt").string()),
            "\r\n%VALUE;\r\n/*** Parallel Resistor Group: " + pair + "\r\nR1,R2,R3\r\n***/\r\n");
  EXPECT_EQ(out.preview.size(), 5u);
  EXPECT_TRUE(parts[0]->Tag().empty());
}

// A window on the frame with two reports: "A" writes three lines (the second for part 7),
// "B" writes count lines, Esc pressed after the third when pressEsc is set.
class TpftWindow : public TesterProgrammerFrame {
 public:
  TpftWindow() : TesterProgrammerFrame(nullptr, "frmFrameTest", "Frame Test", {"Report A", "Report B"}) {}
  int count = 5;
  bool pressEsc = false;

 protected:
  bool WriteReport(int16_t destination, int16_t fileNumber) override {
    if (TabSelect().currentIndex() == 0) {
      ShowProgress(3);
      for (auto [line, id] : {std::pair<const char*, int32_t>{"A head", 0}, {"A part", 7}, {"A tail", 0}}) {
        PrintLine(destination, line, fileNumber, id);
        IncrementProgress();
      }
      return true;
    }
    ShowProgress(count);
    for (int i = 1; i <= count; ++i) {
      PrintLine(destination, "B " + std::to_string(i), fileNumber, 0);
      IncrementProgress();
      EXPECT_TRUE(Progress().isVisible());
      if (i == 3 && pressEsc) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &esc);
      }
    }
    return true;
  }
  std::string ReportExtension() const override { return TabSelect().currentIndex() == 0 ? "rpa" : "rpb"; }
};

std::vector<std::string> TpftLines(QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

TEST_F(TesterFrameTest, WindowShowsOneReportAndPrintsItToFile) {
  TpftWindow window;
  window.show();
  EXPECT_EQ(window.findChild<QScrollBar*>("HScroll1")->pageStep(), 20);
  EXPECT_EQ(window.findChild<QAction*>("mnuShortsFilter0")->text().toStdString(),
            "Net To Net Resistance Threshold: 100");
  ASSERT_TRUE(window.PrintPreview());
  QListWidget& list = window.Preview();
  EXPECT_EQ(TpftLines(list), (std::vector<std::string>{"A head", "A part", "A tail"}));
  EXPECT_FALSE(window.Progress().isVisible());
  std::vector<int32_t> selected;
  window.selectPart = [&](int32_t id) { selected.push_back(id); };
  list.itemClicked(list.item(0));
  list.itemClicked(list.item(1));
  EXPECT_EQ(selected, std::vector<int32_t>{7});

  // Another tab replaces the preview and resets the pan bar.
  window.findChild<QScrollBar*>("HScroll1")->setValue(40);
  window.TabSelect().setCurrentIndex(1);
  EXPECT_EQ(TpftLines(list), (std::vector<std::string>{"B 1", "B 2", "B 3", "B 4", "B 5"}));
  EXPECT_EQ(window.findChild<QScrollBar*>("HScroll1")->value(), 0);

  // To file: the asked extension, CRLF lines; the preview stays as it was.
  const auto path = dir / "out.rpb";
  std::string asked;
  window.askFileName = [&](const std::string& extension) {
    asked = extension;
    return path.string();
  };
  window.count = 4;
  window.PrintToFile().setChecked(true);
  window.findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(asked, "rpb");
  EXPECT_EQ(ReadFile(path.string()), "B 1\r\nB 2\r\nB 3\r\nB 4\r\n");
  EXPECT_EQ(list.count(), 5);

  // The file exists now: the "already exists" question comes first; No writes nothing.
  window.count = 6;
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::No);
  window.findChild<QPushButton*>("cmdPrint")->click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].text, path.string() + " already exists! Do you want to replace it?");
  EXPECT_EQ(ReadFile(path.string()), "B 1\r\nB 2\r\nB 3\r\nB 4\r\n");

  // Yes replaces it; Esc pressed during the run stops nothing: the whole report is written.
  window.pressEsc = true;
  messages->ClearShown();
  messages->QueueAnswer(platform::MsgBoxResult::Yes);
  window.findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_EQ(messages->Shown().size(), 1u) << messages->Last().text;
  EXPECT_EQ(ReadFile(path.string()), "B 1\r\nB 2\r\nB 3\r\nB 4\r\nB 5\r\nB 6\r\n");
  EXPECT_FALSE(window.Progress().isVisible());
  EXPECT_TRUE(window.PrintPreview());
  EXPECT_EQ(TpftLines(list), (std::vector<std::string>{"B 1", "B 2", "B 3", "B 4", "B 5", "B 6"}));

  // An empty answer to the file dialog writes nothing.
  window.pressEsc = false;
  window.askFileName = [](const std::string&) { return std::string(); };
  std::filesystem::remove(path);
  window.findChild<QPushButton*>("cmdPrint")->click();
  EXPECT_FALSE(std::filesystem::exists(path));

  // The menu: the threshold asked for, the exclude mark toggled.
  messages->QueueText("75");
  window.findChild<QAction*>("mnuShortsFilter0")->trigger();
  EXPECT_EQ(window.findChild<QAction*>("mnuShortsFilter0")->text().toStdString(),
            "Net To Net Resistance Threshold: 75");
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 75.0f);
  QAction* exclude = window.findChild<QAction*>("mnuShortsFilter1");
  exclude->trigger();
  EXPECT_TRUE(window.ExcludeBelowThreshold());
  exclude->trigger();
  EXPECT_FALSE(window.ExcludeBelowThreshold());

  // Ctrl held alone (its own press or with a key) hands the focus to the board view.
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int focuses;
  };
  for (const Press& p : {Press{Qt::Key_Control, Qt::NoModifier, 1}, Press{Qt::Key_Control, Qt::ControlModifier, 1},
                         Press{Qt::Key_A, Qt::ControlModifier, 1}, Press{Qt::Key_A, Qt::NoModifier, 0},
                         Press{Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 0}}) {
    int focused = 0;
    window.focusBoardView = [&] { ++focused; };
    QKeyEvent key(QEvent::KeyPress, p.key, p.modifiers);
    QCoreApplication::sendEvent(&window, &key);
    EXPECT_EQ(focused, p.focuses) << p.key << " " << p.modifiers;
  }
}

// A window opening takes the stored threshold with its unit ("150 ohm") into its menu.
TEST_F(TesterFrameTest, AWindowShowsTheStoredThresholdWithItsUnit) {
  settings->SaveSetting("Quorvex", "Settings", "TeradyneMaxShortRes", "150 ohm");
  TpftWindow window;
  EXPECT_EQ(window.findChild<QAction*>("mnuShortsFilter0")->text().toStdString(),
            "Net To Net Resistance Threshold: 150");
  EXPECT_FLOAT_EQ(Program().flags.gMaxShortRes, 150.0f);
}

// A report lets the window repaint through the program's event pump; a click that arrives
// meanwhile waits out the run (it neither ticks a box nor starts anything inside it), in each
// programmer window the Testers > Print row opens.
TEST_F(TesterFrameTest, AClickDuringAReportDoesNotRunInsideIt) {
  platform::SetEventPump(std::make_shared<platform::QtEventPump>(0));  // as the program starts up
  struct PumpReset {
    ~PumpReset() { platform::SetEventPump(nullptr); }
  } pumpReset;
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  const int32_t a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(1, "T1", 0, 0, qsb::qviSides::qvBottom, 0.05f, a);
  set->TPAddWithNet(2, "T2", 0, 1, qsb::qviSides::qvBottom, 0.05f, b);
  // Enough parts for the report to pump many times.
  for (int i = 1; i <= 450; ++i) {
    auto u = board->Parts()->Add("U" + std::to_string(i), qsb::qviSides::qvTop, static_cast<float>(i), 1);
    for (int32_t pin = 1; pin <= 3; ++pin)
      u->PinAdd1(std::to_string(pin), static_cast<float>(i) + 0.1f * static_cast<float>(pin), 1,
                 qsb::qviSides::qvTop, pin == 1 ? a : b, qsb::qviAccessType::qvATAccessible,
                 qsb::qviPinConnect::qviPMNone);
    u->SetPartType("LOGIC");
  }
  MainForm w;
  CurrentSession().SetCurrentBoard(board);
  struct Programmer {
    const char* tester;
    const char* window;
  };
  for (const Programmer& p : {Programmer{"T2286|", "frmTeradyne"}, Programmer{"TRI|", "frmTRI"}}) {
    SCOPED_TRACE(p.tester);
    Program().tables.currentTesterKey = p.tester;
    w.MainBars().EntryAction("mnuTesters(0)")->trigger();
    auto* window = w.findChild<TesterProgrammerFrame*>(p.window);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    QCheckBox& box = window->PrintToFile();
    const bool before = box.isChecked();
    int ticksDuringRun = 0;
    const auto watch = QObject::connect(&box, &QCheckBox::toggled, [&] { ticksDuringRun += window->Running() ? 1 : 0; });
    // The user clicks the box while the next tab's report is being made.
    const QPointF at(box.width() / 2.0, box.height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(&box, new QMouseEvent(type, at, box.mapToGlobal(at), Qt::LeftButton,
                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                        Qt::NoModifier));
    window->TabSelect().setCurrentIndex(1);
    EXPECT_GT(window->Preview().count(), 0);
    EXPECT_EQ(ticksDuringRun, 0);
    EXPECT_EQ(box.isChecked(), before);
    QObject::disconnect(watch);
    window->close();
  }
}

// Print To File in each programmer window the Testers > Print row opens: the save dialog does not
// ask before replacing (Print Selected replaces its file, which for a TRI column report is not the
// name typed); Print All asks once, itself, about the set of files it replaces.
TEST_F(TesterFrameTest, ThePrintButtonAsksBeforeReplacingTheFileItWrites) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  const int32_t a = board->Nets()->Add("A")->ID(), b = board->Nets()->Add("B")->ID();
  auto set = board->Fixtures()->Add("MFK|", "MFK|");
  set->TPAddWithNet(1, "T1", 0, 0, qsb::qviSides::qvBottom, 0.05f, a);
  set->TPAddWithNet(2, "T2", 0, 1, qsb::qviSides::qvBottom, 0.05f, b);
  auto u = board->Parts()->Add("U1", qsb::qviSides::qvTop, 1, 1);
  for (int32_t pin = 1; pin <= 3; ++pin)
    u->PinAdd1(std::to_string(pin), 1 + 0.1f * static_cast<float>(pin), 1, qsb::qviSides::qvTop, pin == 1 ? a : b,
               qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
  MainForm w;
  CurrentSession().SetCurrentBoard(board);
  const struct {
    const char* tester;
    const char* window;
    const char* chosen;   // the name answered to the dialog; the print button writes it on the opening tab
    const char* replace;  // Print All's own question, or nothing for a window without Print All
  } cases[] = {{"T2286|", "frmTeradyne", "tb.ipl", nullptr},
               {"I1000|", "frmCorvaneI1000", "tb.for", "Replace the existing report files of tb?"},
               {"TRI|", "frmTRI", "tb.dat", "Replace the existing report files of tb?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tester);
    Program().tables.currentTesterKey = c.tester;
    w.MainBars().EntryAction("mnuTesters(0)")->trigger();
    auto* window = w.findChild<TesterProgrammerFrame*>(c.window);
    ASSERT_NE(window, nullptr);
    window->PrintToFile().setChecked(true);
    const std::string path = WriteFile(std::string(c.tester).substr(0, 3) + "/" + c.chosen, "old");
    const std::string question = path + " already exists! Do you want to replace it?";
    // The save dialog does not ask; the window's own question does, and No is a cancel.
    messages->ClearShown();
    messages->QueueText(path);
    messages->QueueAnswer(platform::MsgBoxResult::No);
    window->findChild<QPushButton*>("cmdPrint")->click();
    ASSERT_EQ(messages->Shown().size(), 2u) << messages->Last().text;
    EXPECT_EQ(messages->Shown()[0].kind, platform::PromptKind::SaveFile);
    EXPECT_FALSE(messages->Shown()[0].asksBeforeReplacing);
    EXPECT_EQ(messages->Shown()[0].initialDir, "") << "no folder of its own at the first prompt";
    EXPECT_EQ(messages->Shown()[1].text, question);
    EXPECT_EQ(ReadFile(path), "old");
    // Yes replaces it.
    messages->ClearShown();
    messages->QueueText(path);
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    window->findChild<QPushButton*>("cmdPrint")->click();
    ASSERT_GE(messages->Shown().size(), 2u) << messages->Last().text;
    EXPECT_EQ(messages->Shown()[1].text, question);
    EXPECT_EQ(messages->PendingAnswers(), 0u);
    EXPECT_NE(ReadFile(path), "old");
    if (!c.replace) {
      window->close();
      continue;
    }
    WriteFile(std::string(c.tester).substr(0, 3) + "/" + c.chosen, "old");
    messages->ClearShown();
    messages->QueueText(path);
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    window->findChild<QPushButton*>("cmdPrintAll")->click();
    // (A note of fields left out of their columns may follow.)
    ASSERT_GE(messages->Shown().size(), 2u) << messages->Last().text;
    EXPECT_EQ(messages->Shown()[0].kind, platform::PromptKind::SaveFile);
    EXPECT_FALSE(messages->Shown()[0].asksBeforeReplacing);
    EXPECT_EQ(messages->Shown()[0].initialDir, (std::filesystem::path(path).parent_path() / "").string())
        << "the folder of the last answer";
    EXPECT_EQ(messages->Shown()[1].text, c.replace);
    EXPECT_EQ(messages->PendingAnswers(), 0u);
    EXPECT_NE(ReadFile(path), "old");
    window->close();
  }
}

}  // namespace
}  // namespace qx::test
