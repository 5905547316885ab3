/*
 * Lists the report of the selected tab for the bound board in the preview, a file or the printer,
 * and writes the files of all tabs in one go. Each of these paths goes through Report, which fills
 * a TRILines buffer from the listings object or from the column report exporter. WriteReport then
 * hands the lines to the frame, while PrintAll writes them to its own files. A board has to be
 * bound with SetCB before there is anything to list. WriteReport takes a file's listing name from
 * fileBaseName_, which ReportFileFor sets and the next preview run clears.
 */
#include "app/testers/qt/tri_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include <cctype>
#include <filesystem>

#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/plate_lookups.h"
#include "app/testers/board_grid.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The tabs stand in the order of gfTRIReportKinds, and SelectedTabKey indexes that same list by
// tab number, so the order must not be changed here.
std::vector<std::string> TrwTabCaptions() {
  std::vector<std::string> captions;
  for (const TRIReportKind& k : gfTRIReportKinds()) captions.push_back(k.caption);
  return captions;
}

// std::toupper is undefined for negative values, so each char goes through unsigned char first.
std::string TrwUpper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Rounds to three decimals for display, ties going to the even digit: 1.0625 becomes 1062.5, then
// 1062, and shows as 1.062.
std::string TrwRound3(float value) {
  return platform::FormatDouble(platform::RoundHalfEven(static_cast<double>(value) * 1000.0) / 1000.0);
}

}  // namespace

TRIWindow::TRIWindow(QWidget* owner)
    : TesterProgrammerFrame(owner, "frmTRI", "TRI Test Programmer", TrwTabCaptions()) {
  auto* origin = new QGroupBox("Report Origin", this);
  auto* originBox = new QHBoxLayout(origin);
  cmbDatum_ = new QComboBox(origin);
  cmbDatum_->setObjectName("cmbDatum");
  originBox->addWidget(cmbDatum_);
  // Under the preview, above the print row.
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(box->count() - 1, origin);
  // The frame's button prints the selected tab's listing; "Print All" writes every tab's file.
  if (auto* selected = findChild<QPushButton*>("cmdPrint")) selected->setText("Print Selected");
  auto* all = new QPushButton("Print All", this);
  all->setObjectName("cmdPrintAll");
  AddPrintButton(all);
  connect(all, &QPushButton::clicked, this, [this] { PrintAll(); });
  export_.DefaultGridCoordinate = "A1";
  // The report origin: the probe plate's datum of the current product, when it has one.
  float x = 0, y = 0;
  // Without a product, a probe plate or a datum, x and y stay 0 and the combo starts on "(0,0)".
  if (auto product = CurrentSession().CurrentProduct())
    if (auto plate = gfGetProbePlate(product.get())) gfGetPlateDatum(plate.get(), x, y, false);
  SetReportDatum(x, y);
}

// Row 0 is the plain origin and row 1 the datum; Report looks only at the row number. The label is
// rounded, but the stored values that reach the exporter are not.
void TRIWindow::SetReportDatum(float x, float y) {
  datumX_ = x, datumY_ = y;
  cmbDatum_->clear();
  cmbDatum_->addItem("(0,0)");
  cmbDatum_->addItem(QString::fromStdString("Datum (" + TrwRound3(x) + ", " + TrwRound3(y) + ")"));
  // One nonzero coordinate is enough to preselect the datum: (0, 2.5) picks row 1, (0, 0) picks
  // row 0.
  cmbDatum_->setCurrentIndex(x != 0 || y != 0 ? 1 : 0);
}

// A board bound earlier gets the grid at once; for a board bound later SetCB lays it.
void TRIWindow::SetGridView(qsb::GridView* grid) {
  grid_ = grid;
  if (board_) gsSetBoardGrid(grid_, board_.get());
  listings_.SetGridView(grid);
  export_.SetGridView(grid);
}

// Ends in a preview run on both branches: a tab change refills the preview, but selecting the tab
// that is already current sends no signal, so PrintPreview is then called directly.
void TRIWindow::SetCB(const std::shared_ptr<qsb::CircuitBoard>& board) {
  board_ = board;
  if (!board_) return;  // no listings until a board is bound again; the preview stays as it is
  // The board works on its main set from now on, in the views as in the listings; a board
  // without any set gets an empty "MFK|" set.
  if (auto main = gfGetFixture(board_.get(), kMainFixtureKey)) board_->Fixtures()->SetCurrent(main);
  listings_.SetCB(board);
  gsSetBoardGrid(grid_, board_.get());
  // The test data listing whatever tab is selected.
  if (TabSelect().currentIndex() != 0)
    TabSelect().setCurrentIndex(0);  // refills the preview
  else
    PrintPreview();
}

std::string TRIWindow::SelectedTabKey() const {
  // A tab bar without a current tab gives -1, so the range is tested before the cast to size_t.
  const int index = TabSelect().currentIndex();
  const auto& kinds = gfTRIReportKinds();
  return index >= 0 && index < static_cast<int>(kinds.size()) ? kinds[static_cast<size_t>(index)].caption
                                                              : "";
}

std::string TRIWindow::ReportExtension() const {
  for (const TRIReportKind& k : gfTRIReportKinds())
    if (SelectedTabKey() == k.caption) return k.extension;
  return {};
}

// Keeps the folder of the chosen path and settles name and extension itself. With "board7.txt"
// chosen, the Pins tab gives the base name PINS and the DAT tab gives board7, each with the tab's
// own extension. The base name is also kept for WriteReport.
std::string TRIWindow::ReportFileFor(const std::string& chosen) {
  const std::filesystem::path path(chosen);
  const std::string caption = SelectedTabKey();
  fileBaseName_ = gfIsTRIColumnReport(caption) ? TrwUpper(caption) : path.stem().string();
  return (path.parent_path() / (fileBaseName_ + "." + ReportExtension())).string();
}

std::string TRIWindow::ReportFileName() const {
  const std::string caption = SelectedTabKey();
  if (gfIsTRIColumnReport(caption)) return TrwUpper(caption);
  return board_ ? board_->Name() : std::string();
}

// Runs one listing into out without sending it anywhere, so the preview, the printer and PrintAll
// can share it. The first four captions return the listing's own result; the column reports are
// written into the exporter's preview buffer and copied over from there.
bool TRIWindow::Report(const std::string& caption, const std::string& name, TRILines& out) {
  if (!board_) return false;
  const int32_t parts = board_->Parts() ? static_cast<int32_t>(board_->Parts()->Count()) : 0;
  ShowProgress(parts);
  listings_.step = [this] {
    IncrementProgress();
    return true;  // one pass: nothing stops a listing but a failure
  };
  if (caption == "DAT") return listings_.psPrintDATListing(name, out);
  if (caption == "ICN") return listings_.psPrintICNListing(out);
  if (caption == "ICP") return listings_.psPrintICPListing(out);
  if (caption == "Undefined") return listings_.psPrintUndefinedPackages(name, out);
  // A caption that is neither a listing nor a column report counts as finished, with no lines.
  if (!gfIsTRIColumnReport(caption)) return true;
  // Only the column reports use the report origin; the listings above have returned before it is
  // read.
  const bool datum = cmbDatum_->currentIndex() != 0;
  export_.SetDatum(1, datum ? datumX_ : 0);
  export_.SetDatum(2, datum ? datumY_ : 0);
  // The exporter is kept between runs and PrintAll runs several column reports in a row, so old
  // lines and warnings have to go or they would be copied into the next report.
  export_.ClearPreview();
  export_.ClearWarnings();
  // The writer's progress moves this window's bar: its count of nets, nails or parts.
  export_.progress = [this](int32_t maximum, int32_t value, bool visible) {
    QProgressBar& bar = Progress();
    bar.setMaximum(maximum);
    bar.setValue(value);
    bar.setVisible(visible);
  };
  // At most one of these captions matches. The target is the exporter's preview whatever the real
  // destination is, because the caller delivers the lines.
  if (caption == "Format") export_.PrintFormatReport(board_.get(), 0, kInspectionPreview);
  if (caption == "Pins") export_.PrintPinsReport(board_.get(), 0, kInspectionPreview);
  if (caption == "Nails") export_.PrintNailsReport(board_.get(), 0, kInspectionPreview);
  if (caption == "Parts") export_.PrintPartsReport(board_.get(), 0, kInspectionPreview, "Part");
  if (caption == "Nets") export_.PrintNetsReport(board_.get(), 0, kInspectionPreview);
  // Lines and items run in parallel: item i is the part ID that goes with line i.
  for (size_t i = 0; i < export_.PreviewLines().size(); ++i)
    out.Print(export_.PreviewLines()[i], export_.PreviewItems()[i]);
  out.warnings = export_.Warnings();
  return true;
}

bool TRIWindow::CanReport() const { return board_ != nullptr; }

bool TRIWindow::WriteReport(int16_t destination, int16_t fileNumber) {
  // Done before the board test, so a preview run without a board leaves no lines of an earlier one
  // in PreviewLines.
  if (destination == kFramePreview) lines_ = TRILines(), fileBaseName_.clear();
  if (!board_) return false;
  const std::string name =
      destination == kFrameFile && !fileBaseName_.empty() ? fileBaseName_ : board_->Name();
  TRILines out;
  const bool finished = Report(SelectedTabKey(), name, out);
  // A listing that did not finish keeps its lines in the preview; such a file or printout is dropped.
  if (!finished && destination != kFramePreview) return false;
  for (size_t i = 0; i < out.lines.size(); ++i)
    PrintLine(destination, out.lines[i], fileNumber, out.partIDs[i]);
  // Told for files and printouts only, so that a preview refresh brings up no message.
  if (destination != kFramePreview) SayLeftOut(out.warnings);
  // The buffer is moved from only here, after its lines and warnings have been used.
  if (destination == kFramePreview) lines_ = std::move(out);
  return finished;
}

// Writes the files directly instead of through PrintLine. True only when every file was written;
// after false some of them may still have been.
bool TRIWindow::PrintAll() {
  if (!board_ || Running()) return false;
  if (!PrintToFile().isChecked()) {
    platform::MsgBox("Use Print Selected To Send to the Printer.", platform::MsgBoxStyle::OK,
                     windowTitle().toStdString());
    return false;
  }
  const std::string answer = AskReportFile("dat", board_->Name());
  if (answer.empty()) return false;
  const std::filesystem::path chosen(answer);
  // Only the folder and the stem of the answer count; each file gets the extension of its report
  // kind.
  const std::string stem = chosen.stem().string();
  struct TrwFile {
    std::string caption, base;
    std::filesystem::path path;
  };
  // All paths are worked out before the first file is opened, so one question can cover the whole
  // set.
  std::vector<TrwFile> files;
  for (const TRIReportKind& k : gfTRIReportKinds()) {
    const std::string base = gfIsTRIColumnReport(k.caption) ? TrwUpper(k.caption) : stem;
    files.push_back({k.caption, base, chosen.parent_path() / (base + "." + k.extension)});
  }
  bool existing = false;
  for (const TrwFile& f : files) existing |= std::filesystem::exists(f.path);
  if (existing &&
      platform::MsgBox("Replace the existing report files of " + stem + "?", platform::MsgBoxStyle::YesNo,
                       windowTitle().toStdString()) != platform::MsgBoxResult::Yes)
    return false;
  std::vector<std::string> left;
  bool all = true;
  for (const TrwFile& f : files) {
    std::unique_ptr<platform::FileTextWriter> writer;
    if (!qsb::gfOpenOutputFile(f.path.string(), writer) || !writer) {  // skipped: the open has told the user
      all = false;
      continue;
    }
    TRILines out;
    // A listing that fails ends the run and its file is left without Commit, whereas a file that
    // cannot be opened or written is passed over and the next one is tried.
    if (!Report(f.caption, f.base, out)) {
      all = false;
      break;
    }
    // The warnings of all files are gathered under their file names and told once at the end.
    for (const std::string& w : out.warnings) left.push_back(f.path.filename().string() + ": " + w);
    try {
      for (const std::string& line : out.lines) writer->WriteLine(line);
      writer->Commit();
    } catch (const std::exception& e) {
      all = false;
      platform::MsgBox("Error writing " + f.path.string() + ": " + e.what() + "; the old file is kept.",
                       platform::MsgBoxStyle::OK, windowTitle().toStdString());
    }
  }
  // Also reached after a break, so the progress display is reset and the warnings so far are told
  // for a run cut short.
  SetStatusBarCaptions({}, 0);
  SayLeftOut(left);
  return all;
}

}  // namespace qx
