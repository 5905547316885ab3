/*
 * Presents the state of a BomReporter as a grid and a plain-text preview, and turns menu,
 * delimiter and column actions into calls on it. A command changes the reporter first; ShowState
 * then rebuilds captions, widths, rows and preview from it, so the controls hold no report data of
 * their own. Grid columns are positions in the reporter's shown order, and ShownOrder() translates
 * a position into the field number that widths are stored under. SetBOM hands in new parts and
 * must be called before the window is shown, because it reads the visibility to decide whether the
 * format starts afresh. Printing writes the preview's text to a file, so the file follows what the
 * preview shows.
 */
#include "app/reports/qt/bom_reporter_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/base/grid_helpers.h"
#include "app/base/install_folder.h"
#include "boardlib/fileformat/file_helpers.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/qt/qt_data_grid.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Latin-1 maps one byte to one character, so toLatin1 on the way out gives the same bytes back.
QString BrwText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

BomReporterWindow::BomReporterWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmBOMReports");
  setWindowTitle("BOM Reporter");
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  splitter_ = new QSplitter(Qt::Vertical, central);
  splitter_->setObjectName("imgSplitter");
  auto* upper = new QWidget(splitter_);
  auto* upperLayout = new QVBoxLayout(upper);
  upperLayout->setContentsMargins(0, 0, 0, 0);
  grid_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{}, upper);
  grid_->View()->setObjectName("DBGrid1");
  // The grid keeps the address of the reporter's rows. reporter_ is declared before grid_, so it
  // is destroyed after it and the address stays good for the grid's whole life.
  grid_->SetSource(&reporter_.GridRows());
  // A column header selects columns (the Format menu), a row header rows (Edit, Delete).
  grid_->View()->setSelectionBehavior(QAbstractItemView::SelectItems);
  upperLayout->addWidget(grid_->View());
  chkShowHidden_ = new QCheckBox("Show Hidden Fields", upper);
  chkShowHidden_->setObjectName("chkShowHidden");
  upperLayout->addWidget(chkShowHidden_);
  // The clicked signal comes from the user's click and not from setChecked, which is why SetBOM,
  // when it clears the box, has to call SetShowHidden itself.
  connect(chkShowHidden_, &QCheckBox::clicked, this, [this](bool on) {
    reporter_.SetShowHidden(on);
    ShowState();
  });
  preview_ = new QPlainTextEdit(splitter_);
  preview_->setObjectName("rtfPreview");
  preview_->setReadOnly(true);
  QFont courier("Courier");
  courier.setStyleHint(QFont::TypeWriter);
  preview_->setFont(courier);
  splitter_->addWidget(upper);
  splitter_->addWidget(preview_);
  // The bar is dragged with the panes following it and never closes a pane (see KeepSplitterBounds).
  splitter_->setChildrenCollapsible(false);
  splitter_->setOpaqueResize(true);
  layout->addWidget(splitter_, 1);
  auto* bar = new QHBoxLayout;
  cmdPrint_ = new QPushButton("Print", central);
  cmdPrint_->setObjectName("cmdPrint");
  auto* label = new QLabel("Format", central);
  label->setObjectName("lblFormat");
  cmbFormat_ = new QComboBox(central);
  cmbFormat_->setObjectName("cmbFormat");
  const char* const kinds[] = {"Tab", "Comma", "Space", "String"};
  // The item data holds the kind, counted from 1, and it is this number that goes to SetDelimiter:
  // "Comma" is at index 1 but passes 2.
  for (int i = 0; i < 4; ++i) cmbFormat_->addItem(kinds[i], i + 1);
  txtFormat_ = new QLineEdit(central);
  txtFormat_->setObjectName("txtFormat");
  bar->addWidget(cmdPrint_);
  bar->addWidget(label);
  bar->addWidget(cmbFormat_);
  bar->addWidget(txtFormat_);
  bar->addStretch(1);
  layout->addLayout(bar);
  auto takeDelimiter = [this] {
    reporter_.SetDelimiter(cmbFormat_->currentData().toInt(), txtFormat_->text().toLatin1().toStdString());
    ShowState();
  };
  // The activated signal is sent for a user's choice only, so the setCurrentIndex in SetBOM does
  // not run this.
  connect(cmbFormat_, &QComboBox::activated, this, takeDelimiter);
  // Typing only stores the text: the next rebuild of the preview uses it.
  connect(txtFormat_, &QLineEdit::textEdited, this, [this] {
    reporter_.SetDelimiter(cmbFormat_->currentData().toInt(), txtFormat_->text().toLatin1().toStdString());
  });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] {
    // The open style (a new name may be typed), starting in the project folder.
    CommonDialog dialog;
    std::string title;
    const std::string path =
        gfShowFileDialog(dialog, "Print BOM Report", "rpt", title, "", Program().lastUsedFolder, false, false);
    // A cancelled dialog or a refused overwrite ends the command before a file is touched.
    if (path.empty() || !gfConfirmOverwrite(path)) return;
    WriteReportFile(path, preview_->toPlainText().toLatin1().toStdString());
  });
  // A dragged column edge is stored with the field now at that position, in twips at 15 per pixel:
  // 80 pixels become 1200. A section beyond the shown order has no field and is ignored.
  connect(grid_->View()->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int size) {
            const auto& shown = reporter_.ShownOrder();
            if (column >= 0 && column < static_cast<int>(shown.size()))
              reporter_.SetWidth(shown[static_cast<size_t>(column)], static_cast<float>(size) * 15.0f);
          });
  BuildMenus();
  resize(900, 600);
}

// Defined here because the header only forward-declares QtDataGrid, and the unique_ptr needs the
// complete type to delete it.
BomReporterWindow::~BomReporterWindow() = default;

// The file may go to another place than the chosen path when gfWritablePath returns a different
// one; its folder is then created first. A failure to create the folder is not reported here,
// since the open that follows fails and says so.
void BomReporterWindow::WriteReportFile(const std::string& path, const std::string& text) {
  const std::string target = gfWritablePath(path);
  if (target != path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
  }
  // A file that does not open is reported by the open itself ("Error opening file: " and why).
  std::unique_ptr<platform::FileTextWriter> file;
  if (!qsb::gfOpenOutputFile(target, file) || !file) return;
  try {
    // Line by line, each ended by CR LF.
    size_t start = 0;
    // A line break ends a line and does not start another: "a\nb" writes "a" and "b", "a\n" writes
    // only "a", and an empty text writes no line. Empty lines in the middle are kept.
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      file->WriteLine(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    // The commit stays inside the try, so an error that shows up only when the file is finished
    // gets the same message as a failed write.
    file->Commit();
  } catch (const platform::Error& e) {
    platform::MsgBox("Error writing file: " + target + "\r\n" + e.Description(), platform::MsgBoxStyle::Exclamation);
  }
}

int BomReporterWindow::SplitterTop() const {
  // Qt gives the handle in front of widget i the index i, so the bar between the two panes is
  // handle 1.
  return splitter_->handle(1)->mapTo(this, QPoint(0, 0)).y();
}

void BomReporterWindow::KeepSplitterBounds() {
  // The bar's top, in the window, stays between 1000 twips and the window's height less 2000
  // twips (15 twips a pixel): the panes' least heights hold it there.
  constexpr int kTopMost = 1000 / 15, kFromBottom = 2000 / 15;
  QWidget* upper = splitter_->widget(0);
  const int splitterTop = splitter_->mapTo(this, QPoint(0, 0)).y();
  const int splitterBottom = splitterTop + splitter_->height();
  const int bar = splitter_->handleWidth();
  // Example: splitter from y 30 to 550, bar 5 high, window 600 high. The upper pane gets at least
  // 66 - 30 = 36 pixels and the preview at least 550 - (600 - 133) - 5 = 78, which stops the bar's
  // top at 467. The floor of 1 keeps the result positive when the limit lies outside the splitter.
  upper->setMinimumHeight(std::max(kTopMost - splitterTop, 1));
  preview_->setMinimumHeight(std::max(splitterBottom - (height() - kFromBottom) - bar, 1));
}

void BomReporterWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  KeepSplitterBounds();
}

void BomReporterWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The limits are taken from laid-out positions, so they are worked out again when the window
  // appears and not only when its size changes.
  KeepSplitterBounds();
}

void BomReporterWindow::SetBOM(const std::vector<PartRecord>& parts) {
  // A hand-over to a window not shown (the first, or the first after a close) opens it: the
  // delimiter controls start again and the remembered format file is applied.
  const bool opening = !isVisible();
  reporter_.SetBOM(parts, !opening);
  if (opening) {
    cmbFormat_->setCurrentIndex(0);
    txtFormat_->clear();
    chkShowHidden_->setChecked(false);
    // setChecked sends no clicked signal, so the reporter is told here. The saved format is loaded
    // after this, on top of the reset state.
    reporter_.SetShowHidden(false);
    reporter_.LoadSavedFormat();
  }
  // The delimiter is taken from the controls on both paths and after the format was loaded, so the
  // reporter and the boxes agree when the preview is built.
  reporter_.SetDelimiter(cmbFormat_->currentData().toInt(), txtFormat_->text().toLatin1().toStdString());
  ShowState();
}

void BomReporterWindow::ShowState() {
  std::vector<std::string> captions;
  for (int32_t p = 0; p < static_cast<int32_t>(reporter_.ShownOrder().size()); ++p)
    captions.push_back(reporter_.Caption(p));
  grid_->SetColumns(captions);
  for (size_t p = 0; p < reporter_.ShownOrder().size(); ++p) {
    const int32_t f = reporter_.ShownOrder()[p];
    // Entries below 1 keep the grid's own width. The header is silent meanwhile because a pixel
    // width coming back through sectionResized would replace the stored one with a rounded value:
    // 1210 twips show as 80 pixels, which would return as 1200.
    if (f >= 1) {
      QSignalBlocker block(grid_->View()->horizontalHeader());
      grid_->View()->setColumnWidth(static_cast<int>(p), static_cast<int>(reporter_.Width(f) / 15.0f));
    }
  }
  grid_->Refresh();
  preview_->setPlainText(BrwText(reporter_.PreviewText()));
  // A moved block of columns stays selected at its new place.
  const auto [start, end] = reselect_;
  // Cleared at once, so a block is selected again by one refresh only and later refreshes leave
  // the selection alone.
  reselect_ = {-1, -1};
  const int rows = grid_->View()->model()->rowCount();
  // A range that is empty, negative or past the last column is dropped, and so is any range in a
  // grid without rows, which has no cells to select.
  if (start >= 0 && end >= start && end < grid_->ColumnCount() && rows > 0) {
    QAbstractItemModel* model = grid_->View()->model();
    grid_->View()->selectionModel()->select(QItemSelection(model->index(0, start), model->index(rows - 1, end)),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Columns);
  }
}

// Gives the span from the lowest to the highest selected column: with 2 and 5 selected it returns
// 2 and 5, and commands on the span take in 3 and 4 as well.
std::pair<int32_t, int32_t> BomReporterWindow::SelectedColumns() const {
  const auto columns = grid_->View()->selectionModel()->selectedColumns();
  if (columns.isEmpty()) return {-1, -1};
  int32_t lo = columns.first().column(), hi = lo;
  for (const auto& c : columns) {
    lo = std::min(lo, static_cast<int32_t>(c.column()));
    hi = std::max(hi, static_cast<int32_t>(c.column()));
  }
  return {lo, hi};
}

void BomReporterWindow::BuildMenus() {
  // Adds a menu entry whose command is followed by ShowState. The refresh also runs when the
  // command returned early, as after a "No" to the delete question.
  auto item = [this](QMenu* menu, const QString& name, const char* caption, auto&& run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, run] {
      run();
      ShowState();
    });
  };
  QMenu* file = menuBar()->addMenu("File");
  item(file, "mnuFile(0)", "New Format", [this] { reporter_.NewFormatCommand(); });
  item(file, "mnuFile(1)", "Open Format", [this] { reporter_.OpenFormatCommand(); });
  item(file, "mnuFile(2)", "Save Format", [this] { reporter_.SaveFormatCommand(); });
  QMenu* edit = menuBar()->addMenu("Edit");
  item(edit, "mnuEdit(0)", "Delete Selected Rows", [this] {
    std::vector<std::string> marks;
    const int32_t count = gfGetGridSelBookmarks(*grid_, marks);
    if (platform::MsgBox("About to delete " + std::to_string(count) + " rows. Continue?",
                         platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
      return;
    std::vector<int32_t> rows;
    for (int32_t i = 0; i < count; ++i) {
      int32_t row = 0;
      // A bookmark is a row number as text; one that does not parse is left out and the others are
      // still deleted.
      if (platform::TryParseInt32(marks[static_cast<size_t>(i)], row)) rows.push_back(row);
    }
    reporter_.DeleteRows(rows);
  });
  QMenu* format = menuBar()->addMenu("Format");
  item(format, "mnuFormat(0)", "Move Selected Columns Left", [this] {
    const auto [start, end] = SelectedColumns();
    // The selection moves with the block; a block at the edge stays selected where it is.
    const int32_t by = reporter_.MoveLeft(start, end) ? -1 : 0;
    // ShowState runs right after this command and uses the new range: a block at 2 to 3 that moved
    // left is selected at 1 to 2.
    reselect_ = {start + by, end + by};
  });
  item(format, "mnuFormat(1)", "Move Selected Columns Right", [this] {
    const auto [start, end] = SelectedColumns();
    const int32_t by = reporter_.MoveRight(start, end) ? 1 : 0;
    reselect_ = {start + by, end + by};
  });
  format->addSeparator();
  item(format, "mnuFormat(3)", "Hide Selected Columns", [this] {
    const auto [start, end] = SelectedColumns();
    reporter_.Hide(start, end, true);
  });
  item(format, "mnuFormat(4)", "Un-Hide Selected Columns", [this] {
    const auto [start, end] = SelectedColumns();
    reporter_.Hide(start, end, false);
  });
  format->addSeparator();
  item(format, "mnuFormat(6)", "Combine Parts", [this] { reporter_.CombineParts(); });
  item(format, "mnuFormat(7)", "Expand Parts", [this] { reporter_.ExpandParts(); });
  format->addSeparator();
  item(format, "mnuFormat(9)", "Rename Selected Headings", [this] {
    const auto [start, end] = SelectedColumns();
    // Without a selected column there is no heading to offer, so the input box is not opened.
    if (start < 0) return;
    const std::string answer =
        platform::InputBox("Enter the new name(s).", "Edit Headings", reporter_.HeadingsToRename(start, end));
    reporter_.RenameHeadings(start, answer);
  });
  QMenu* font = menuBar()->addMenu("Font");
  item(font, "mnuFont(0)", "FixedSys", [this] {
    // This choice starts from the preview's present font and so keeps its size, while "Courier"
    // starts from a new font and sets 10 points.
    QFont f = preview_->font();
    f.setFamily("FixedSys");
    preview_->setFont(f);
  });
  item(font, "mnuFont(1)", "Courier", [this] {
    QFont f("Courier");
    f.setPointSize(10);
    preview_->setFont(f);
  });
}

}  // namespace qx
