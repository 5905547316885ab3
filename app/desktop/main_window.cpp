/*
 * Builds the main window as three panes around the board view, restores the saved layout and
 * settings, opens board files and runs the close. The constructor creates the widgets before it
 * calls Form_Load, which already needs the view and the splitter. Splitter positions are held in
 * twips in splitLeft_ and splitRight_, and ApplySplitters turns them into pixel widths when they
 * are set or the window is resized. On close, the layout is saved and the prompts run before the
 * model is cleared, so a cancelled close leaves the model in place.
 */
#include "app/desktop/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/desktop/close_chain.h"
#include "app/desktop/desktop_settings.h"
#include "app/desktop/desktop_state.h"
#include "app/views/quorvex_widget.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr double kTwips = QuorvexWidget::kTwipsPerPixel;

// Adding a half before the cut rounds to the nearest pixel for values of zero and above.
int Px(double twips) { return static_cast<int>(twips / kTwips + 0.5); }

// A pane whose subsystem is not built yet: it says so and takes no input.
QWidget* PlaceholderPane(const char* name, const char* caption) {
  auto* pane = new QWidget;
  pane->setObjectName(name);
  auto* box = new QVBoxLayout(pane);
  auto* title = new QLabel(QString::fromLatin1(caption));
  auto* note = new QLabel(QString::fromLatin1(MainWindow::kPlaceholderText));
  note->setWordWrap(true);
  box->addWidget(title);
  box->addWidget(note);
  box->addStretch();
  pane->setEnabled(false);
  pane->setMinimumWidth(0);
  return pane;
}

// The leading number of a text ("12abc" gives 12); false when it has none.
bool LeadingNumber(const std::string& text, double& value) {
  const char* begin = text.c_str();
  while (*begin == ' ') ++begin;
  char* end = nullptr;
  // When nothing can be read, strtod leaves end at begin and returns 0. The value is therefore
  // overwritten even on failure, and callers must set their default again.
  value = std::strtod(begin, &end);
  return end != begin;
}

std::vector<std::string> SplitBar(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    // For the last part bar is npos, and the huge count makes substr take the rest. "a||b" gives
    // three parts with an empty middle; an empty text gives one empty part.
    parts.push_back(text.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

enum class FileKind { Unknown, SystemXML, GenCAD };

// The format of a file by its first non-blank text.
FileKind DetectFileKind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cuts the buffer to what was read. A file that could not be opened leaves it empty and ends as
  // Unknown.
  head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  size_t at = 0;
  // Steps over a UTF-8 byte order mark, which would otherwise hide the first "<" or "$HEADER".
  if (head.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
  at = head.find_first_not_of(" \t\r\n", at);
  if (at == std::string::npos) return FileKind::Unknown;
  if (head[at] == '<') return FileKind::SystemXML;
  if (head.compare(at, 7, "$HEADER") == 0) return FileKind::GenCAD;
  return FileKind::Unknown;
}

bool HasLayers(const std::shared_ptr<qsb::CircuitBoard>& board) {
  return board && board->Layers() && board->Layers()->Count() > 0;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(PlaceholderPane("picExplorer", "Project explorer"));
  // Created without a parent because adding it to the splitter hands over ownership.
  quorvex1_ = new QuorvexWidget;
  quorvex1_->setObjectName("Quorvex1");
  splitter_->addWidget(quorvex1_);
  splitter_->addWidget(PlaceholderPane("picCurrent", "Current item"));
  setCentralWidget(splitter_);
  status_ = new QLabel;
  statusBar()->addWidget(status_, 1);
  // Takes a dragged position back into twips so that the next resize keeps it. The right position
  // is the left edge of the second handle: panes of 200 and 600 with a handle of 5 give 805
  // pixels.
  QObject::connect(splitter_, &QSplitter::splitterMoved, this, [this](int, int) {
    const QList<int> s = splitter_->sizes();
    if (s.size() < 3) return;
    splitLeft_ = s[0] * kTwips;
    splitRight_ = (s[0] + splitter_->handleWidth() + s[1]) * kTwips;
  });
  Form_Load();
}

MainWindow::~MainWindow() = default;

void MainWindow::Form_Load() {
  DesktopState& d = Desktop();
  qsb::Quorvex& view = quorvex1_->View();
  // Each step on its own: a failing step is skipped and the load goes on.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (...) {
    }
  };
  step([&] {
    // A stored unit outside 0 to 4 is ignored and the view keeps the unit it has.
    const int units = GetIntSetting("DisplayUnits", 0);
    if (units >= 0 && units <= 4) view.SetUnits(static_cast<qsb::qviUnits>(units));
  });
  step([&] {
    view.System().SetParentVersion("Ruvavudez V1.0.0");
  });
  step([&] {
    auto& products = view.System().Products();
    // Added only when the key is not found, so the fixture product is not entered twice.
    if (!products.Item(std::string_view("FX|"))) products.Add("Fixture", "FX|");
  });
  step([&] { LoadMainFormLayout(); });
  step([&] {
    const int flip = GetIntSetting("BVFlip", 1);
    view.SetBottomViewFlip(static_cast<qsb::qviBottomViewFlip>(flip));
  });
  step([&] { view.SetKey("Quorvex1"); });
  SetProjectTitle({});
  d.gbMainFormReady = false;
}

void MainWindow::SetProjectTitle(const std::string& title) {
  QString caption = QString::fromLatin1(kProgramTitle);
  if (!title.empty()) caption += QStringLiteral(" - ") + QString::fromStdString(title);
  setWindowTitle(caption);
}

// Collects the reason for a failure in one text, and an empty text means success. The format comes
// from the file's content and not its extension; then the load status and finally the loaded model
// are tested.
bool MainWindow::LoadQuorvexXMLFile(const std::string& path) {
  qsb::Quorvex& view = quorvex1_->View();
  const FileKind kind = DetectFileKind(path);
  std::string failure;
  if (kind == FileKind::Unknown) {
    failure = "it is neither a Quorvex project file nor a GenCAD file";
  } else {
    try {
      view.Load(path, kind == FileKind::GenCAD ? qsb::qviFileFormat::qvFFGenCAD14 : qsb::qviFileFormat::qvFFQuorvexXML);
      // The status sits in the library's shared state, so it is read directly after the load. A
      // load that finished with errors still counts as opened.
      const auto status = qsb::State().fileStatus;
      if (status != qsb::qviFileStatus::qvFSDone && status != qsb::qviFileStatus::qvFSDoneErrors)
        failure = "the file could not be read";
      else if (view.System().Products().Count() == 0)
        failure = "the file holds no product";
      else if (kind == FileKind::GenCAD && !HasLayers(view.CurrentCircuitBoard()))
        failure = "the file holds no board";
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    // No half-loaded model stays behind.
    try {
      // Goes back to what Form_Load sets up: a system holding the one fixture product.
      view.System().Clear();
      view.System().Products().Add("Fixture", "FX|");
    } catch (...) {
    }
    status_->setText(QString::fromStdString("Could not open " + path));
    platform::MsgBox("Could not open " + path + ": " + failure + ".", platform::MsgBoxStyle::Exclamation, kProgramTitle);
    view.Redraw();
    return false;
  }
  DesktopState& d = Desktop();
  d.projectPath = kind == FileKind::SystemXML ? path : std::string();
  d.projectChanged = false;
  // Without a slash the search gives npos, and npos + 1 wraps to 0, so a bare file name is kept
  // whole.
  SetProjectTitle(path.substr(path.find_last_of('/') + 1));
  status_->setText(QString::fromStdString(path));
  // A failed fit is ignored because the file is already open and recorded as the current project.
  try {
    view.FitObjectInView(&view.System(), 80);
  } catch (...) {
  }
  view.Redraw();
  return true;
}

void MainWindow::psFormResize(double leftTwips, double rightTwips) {
  splitLeft_ = leftTwips;
  splitRight_ = rightTwips;
  ApplySplitters();
}

// With a width of 1000, a handle of 5, left 200 and right 800, the panes get 200, 595 and 195
// pixels. The clamped values are not written back, so a window made narrow and then wide again
// regains its old split.
void MainWindow::ApplySplitters() {
  const int w = std::max(width(), 1);
  const int h = splitter_->handleWidth();
  const int left = std::clamp(Px(splitLeft_), 0, w);
  // The right handle stays at least one handle width past the left. The inner max keeps the upper
  // bound from falling below the lower one, which std::clamp does not allow.
  const int right = std::clamp(Px(splitRight_), left + h, std::max(w, left + h));
  splitter_->setSizes({left, std::max(right - left - h, 0), std::max(w - right - h, 0)});
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplySplitters();
}

double MainWindow::SplitterLeft(int index) const { return index == 0 ? splitLeft_ : splitRight_; }

void MainWindow::LoadMainFormLayout() {
  // Holds x, y, width and height in twips joined by "|", as gsSaveMainFormLayout writes them;
  // further parts are ignored.
  const std::string size = GetTarnwickSetting("MainFormSize", "");
  std::vector<double> v;
  bool damaged = size.empty();
  if (!damaged) {
    const auto parts = SplitBar(size);
    damaged = parts.size() < 4;
    // Stops at the first bad part, so v holds four numbers whenever the range test indexes it.
    // That test lists what is accepted and negates it, so a "nan", which strtod reads as a number,
    // also counts as damaged.
    for (size_t i = 0; i < 4 && !damaged; ++i) {
      double n = 0;
      damaged = !LeadingNumber(parts[i], n);
      v.push_back(n);
    }
    // A size the screen cannot hold is as damaged as one that is not a number.
    if (!damaged) damaged = !(v[2] >= 1500 && v[3] >= 1500 && v[2] <= 1e6 && v[3] <= 1e6 &&
                              std::abs(v[0]) <= 1e6 && std::abs(v[1]) <= 1e6);
  }
  if (!damaged) {
    setGeometry(Px(v[0]), Px(v[1]), Px(v[2]), Px(v[3]));
    // The width is read back because the window may not get exactly the size it asked for.
    const double w = width() * kTwips;
    double left = 0.2 * w, right = 0.8 * w;
    // The failed read has put 0 into left, so the default is set again.
    if (!LeadingNumber(GetTarnwickSetting("QXImgSplitLeft", ""), left)) left = 0.2 * w;
    if (!LeadingNumber(GetTarnwickSetting("QXImgSplitRight", ""), right)) right = 0.8 * w;
    // The right split is held between 60 and 95 percent of the width: at 20000 twips a saved 10000
    // becomes 12000. The left one has only a lower bound here, and ApplySplitters limits it to the
    // window.
    right = std::clamp(right, 0.6 * w, 0.95 * w);
    left = std::max(left, 1000.0);
    psFormResize(left, right);
    return;
  }
  // First run (or a damaged saved size).
  if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
  setGeometry(0, 0, screen.width(), std::max(screen.height() - Px(400), 100));
  const double w = width() * kTwips;
  psFormResize(0.25 * w, 0.8 * w);
}

void MainWindow::gsSaveMainFormLayout() {
  // A hidden, minimized, maximized or full-screen window does not show its normal geometry, so the
  // layout stored earlier is kept.
  if (!isVisible() || windowState() != Qt::WindowNoState) return;
  const QRect g = geometry();
  // Writes whole twips, so no decimal separator gets into the stored text.
  auto t = [](int px) { return std::to_string(static_cast<long long>(px) * static_cast<long long>(kTwips)); };
  SaveTarnwickSetting("MainFormSize", t(g.x()) + "|" + t(g.y()) + "|" + t(g.width()) + "|" + t(g.height()));
  SaveTarnwickSetting("QXImgSplitRight", std::to_string(static_cast<long long>(splitRight_)));
  SaveTarnwickSetting("QXImgSplitLeft", std::to_string(static_cast<long long>(splitLeft_)));
}

bool MainWindow::Form_QueryUnload() {
  // Saved first, while the window is still visible; a failure to store the layout must not hold up
  // the close.
  try {
    gsSaveMainFormLayout();
  } catch (...) {
  }
  return RunCloseChain(quorvex1_->View().System());
}

void MainWindow::Form_Unload() {
  // Makes a repeated call do nothing, so the model is cleared once.
  if (unloaded_) return;
  unloaded_ = true;
  try {
    quorvex1_->View().System().Clear();
  } catch (...) {
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // True means the program stays open. Form_Unload must wait for this answer because it clears the
  // model that the fixture prompt saves.
  if (Form_QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

}  // namespace qx
