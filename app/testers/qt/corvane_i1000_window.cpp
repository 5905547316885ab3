#include "app/testers/qt/corvane_i1000_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>

#include <filesystem>

#include "app/base/captions.h"
#include "app/base/fixture_lookups.h"
#include "app/testers/i1000_atd.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

std::vector<std::string> CiwTabCaptions() {
  std::vector<std::string> captions;
  for (const I1000ReportKind& k : gfI1000ReportKinds()) captions.push_back(k.caption);
  return captions;
}

}  // namespace

CorvaneI1000Window::CorvaneI1000Window(QWidget* owner)
    : TesterProgrammerFrame(owner, "frmCorvaneI1000", "Corvane I1000 Test Programmer", CiwTabCaptions()) {
  // The frame's button prints the selected tab's report; "Print All" writes the set of files.
  if (auto* selected = findChild<QPushButton*>("cmdPrint")) selected->setText("Print Selected");
  auto* all = new QPushButton("Print All", this);
  all->setObjectName("cmdPrintAll");
  AddPrintButton(all);
  connect(all, &QPushButton::clicked, this, [this] { PrintAll(); });
}

void CorvaneI1000Window::SetCB(const std::shared_ptr<qsb::CircuitBoard>& board) {
  board_ = board;
  if (!board_) return;  // no reports until a board is bound again; the preview stays as it is
  // The bound board works on its main set from now on, in the views as in the reports; a board
  // without any set gets an empty "MFK|" set.
  if (auto main = gfGetFixture(board_.get(), kMainFixtureKey)) board_->Fixtures()->SetCurrent(main);
  setWindowTitle(QString::fromStdString("Corvane I1000 Test Programmer: " + gfGetCircuitBoardCaption(board_.get(), false)));
  PrintPreview();
}

std::string CorvaneI1000Window::SelectedTabKey() const {
  const int index = TabSelect().currentIndex();
  const auto& kinds = gfI1000ReportKinds();
  return index >= 0 && index < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(index)].caption : "";
}

std::string CorvaneI1000Window::ReportExtension() const { return currentExtension_; }

void CorvaneI1000Window::Report(const std::string& caption, I1000Lines& out) {
  for (const I1000ReportKind& k : gfI1000ReportKinds())
    if (caption == k.caption) currentExtension_ = k.extension;
  out.startProgress = [this](int32_t count) { ShowProgress(count); };
  out.stepProgress = [this] { IncrementProgress(); };
  if (caption == "Format") gsPrintI1000FormatReport(*board_, dateText, out);
  if (caption == "Pins") gsPrintI1000PinsReport(*board_, dateText, out);
  if (caption == "Nails") gsPrintI1000NailsReport(*board_, grid_, out);
  if (caption == "BOM") gsPrintI1000BOMReport(*board_, dateText, out);
  if (caption == "ATD") I1000ATDWriter(*board_, grid_, out).PrintATDFile();
}

bool CorvaneI1000Window::CanReport() const { return board_ != nullptr; }

bool CorvaneI1000Window::WriteReport(int16_t destination, int16_t fileNumber) {
  if (destination == kFramePreview) lines_ = I1000Lines();
  if (!board_) return false;
  // Each line goes out as it is made: a report that fails keeps its earlier lines in the preview.
  I1000Lines other;
  I1000Lines& out = destination == kFramePreview ? lines_ : other;
  out.sink = [this, destination, fileNumber](const std::string& line, int32_t partID) {
    PrintLine(destination, line, fileNumber, partID);
  };
  struct SinkOff {
    I1000Lines& lines;
    ~SinkOff() { lines.sink = nullptr; }
  } off{out};
  Report(SelectedTabKey(), out);
  if (destination != kFramePreview) SayLeftOut(out.warnings);
  return true;
}

bool CorvaneI1000Window::PrintAll() {
  if (!PrintToFile().isChecked()) {
    platform::MsgBox("Use Print Selected To Send to the Printer.", platform::MsgBoxStyle::OK, windowTitle().toStdString());
    return false;
  }
  if (!board_) return false;
  const std::string path = AskReportFile("for");
  if (path.empty()) return false;
  const std::filesystem::path chosen(path);
  const std::filesystem::path base = chosen.parent_path() / chosen.stem();
  // Format to the chosen file, then the nails, pins and BOM beside it; the ATD data is written
  // from its own tab only.
  std::vector<std::pair<std::string, std::filesystem::path>> files{{"Format", chosen}};
  for (const char* caption : {"Nails", "Pins", "BOM"})
    for (const I1000ReportKind& k : gfI1000ReportKinds())
      if (std::string(k.caption) == caption) files.emplace_back(caption, std::filesystem::path(base.string() + "." + k.extension));
  bool existing = false;
  for (const auto& [caption, file] : files) existing |= std::filesystem::exists(file);
  if (existing && platform::MsgBox("Replace the existing report files of " + base.filename().string() + "?",
                                   platform::MsgBoxStyle::YesNo, windowTitle().toStdString()) !=
                      platform::MsgBoxResult::Yes)
    return false;
  std::vector<std::string> left;
  bool all = true;
  for (const auto& [caption, file] : files) {
    std::unique_ptr<platform::FileTextWriter> writer;
    if (!qsb::gfOpenOutputFile(file.string(), writer) || !writer) {  // skipped: the open has told the user
      all = false;
      continue;
    }
    I1000Lines out;
    try {
      // A report that fails ends there and leaves its file as it was; the next report is written.
      out.sink = [&writer](const std::string& line, int32_t) { writer->WriteLine(line); };
      Report(caption, out);
      for (const std::string& w : out.warnings) left.push_back(file.filename().string() + ": " + w);
      writer->Commit();
    } catch (const std::exception& e) {
      all = false;
      platform::MsgBox("Error writing " + file.string() + ": " + e.what() + "; the old file is kept.",
                       platform::MsgBoxStyle::OK, windowTitle().toStdString());
    }
  }
  SetStatusBarCaptions({}, 0);  // the bar goes when the set is written
  SayLeftOut(left);
  return all;
}

}  // namespace qx
