#include "app/base/qt/help_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>

#include <vector>

#include "app/base/document_print.h"
#include "app/base/file_helpers.h"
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
  document_ = path;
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
  // The box's text as it shows it: one line per paragraph, in its bold, italic and underlined runs.
  std::vector<DocumentLine> lines;
  for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
    lines.emplace_back();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      // Line breaks inside a paragraph end a printed line too.
      const QStringList parts = fragment.text().split(QChar::LineSeparator);
      for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) lines.emplace_back();
        if (!parts[i].isEmpty())
          lines.back().push_back({parts[i].toLatin1().toStdString(), format.fontWeight() >= QFont::Bold,
                                  format.fontItalic(), format.fontUnderline()});
      }
    }
  }
  // The last paragraph of a text that ends in a line end is empty: the box shows no line there.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  const std::string name = document_.empty() ? std::string() : gfGetFileTitleNoExt(document_);
  return gfPrintDocument(lines, setup, printFileDialog_, name);
}

void HelpWindow::Unload() {
  // The window comes back as designed: a caller that sets no caption gets the viewer's own.
  setWindowTitle(QString::fromLatin1(kHelpViewerCaption));
}

void HelpWindow::done(int result) {
  QDialog::done(result);
  Unload();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  if (event->isAccepted()) Unload();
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
