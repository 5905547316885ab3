#include "app/base/qt/help_window.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QWindow>

#include <sstream>
#include <vector>

#include "app/base/document_print.h"
#include "app/base/program_state.h"
#include "app/base/rtf_text.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

constexpr int kMargin = 20;

QString HelpLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmHelp");
  setWindowTitle(QString::fromLatin1(kHelpViewerCaption));
  setSizeGripEnabled(true);
  text_ = new QTextEdit(this);
  text_->setObjectName("RichTextBox1");
  print_ = new QPushButton(QStringLiteral("Print"), this);
  print_->setObjectName("cmdPrint");
  QObject::connect(print_, &QPushButton::clicked, this, [this] { ShowPrinter(false); });
  resize(640, 480);
  Form_Resize();
}

bool HelpWindow::LoadFile(const std::string& path) {
  std::string bytes;
  if (!gfReadDocumentFile(path, bytes)) {
    platform::MsgBox(gfCouldNotLoadMessage(path), platform::MsgBoxStyle::OK, kProgramTitle);
    return false;
  }
  // The guides are RTF: the box shows their text in its bold, italic and underlined runs.
  if (gfIsRtfText(bytes)) {
    text_->clear();
    QTextCursor cursor(text_->document());
    for (const RtfRun& run : gfRtfRuns(bytes)) {
      QTextCharFormat format;
      format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
      format.setFontItalic(run.italic);
      format.setFontUnderline(run.underline);
      cursor.insertText(HelpLatin1(run.text), format);
    }
    text_->moveCursor(QTextCursor::Start);
    return true;
  }
  const QString text = HelpLatin1(bytes);
  if (Qt::mightBeRichText(text)) {
    text_->setHtml(text);
  } else {
    text_->setPlainText(text);
  }
  return true;
}

bool HelpWindow::ShowPrinter(bool setup) {
  std::vector<std::string> lines;
  std::istringstream in(text_->toPlainText().toLatin1().toStdString());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return gfPrintDocumentLines(lines, setup);
}

void HelpWindow::Form_Resize() {
  const int w = width(), h = height();
  // A window made too small leaves the controls where they were.
  if (w - 2 * kMargin > 0 && h - print_->height() - 3 * kMargin > 0)
    text_->setGeometry(kMargin, kMargin, w - 2 * kMargin, h - print_->height() - 3 * kMargin);
  if (h - print_->height() - kMargin >= 0) print_->move(kMargin, h - print_->height() - kMargin);
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

HelpWindow& QtHelpViewer::Window() {
  if (!window_) window_ = std::make_unique<HelpWindow>();
  return *window_;
}

void QtHelpViewer::SetCaption(const std::string& caption) { Window().setWindowTitle(HelpLatin1(caption)); }

namespace {

// The window the asker names: a top-level widget whose object is the owner; else the active one.
QWidget* OwnerWindow(const void* owner, const QWidget* viewer) {
  if (owner)
    for (QWidget* top : QApplication::topLevelWidgets())
      if (dynamic_cast<const void*>(top) == owner) return top;
  QWidget* active = QApplication::activeWindow();
  return active == viewer ? nullptr : active;
}

}  // namespace

void QtHelpViewer::ShowModeless(const void* owner) {
  HelpWindow& w = Window();
  w.setModal(false);
  w.show();
  // Owned by the asking window (kept above it) without being its child: the viewer outlives it.
  QWidget* ownerWindow = OwnerWindow(owner, &w);
  if (w.windowHandle())
    w.windowHandle()->setTransientParent(ownerWindow ? ownerWindow->windowHandle() : nullptr);
  w.raise();
}

void QtHelpViewer::ShowModal(const void*) {
  HelpWindow& w = Window();
  w.hide();
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  if (owner == &w) owner = nullptr;
  w.setParent(owner, w.windowFlags() | Qt::Dialog);
  w.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  w.exec();
  // Not owned past its showing: the next asker gets the viewer free of this window.
  w.setParent(nullptr, w.windowFlags() | Qt::Dialog);
  w.setWindowModality(Qt::NonModal);
}

}  // namespace qx
