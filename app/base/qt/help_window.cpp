#include "app/base/qt/help_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/base/document_print.h"
#include "app/base/file_helpers.h"
#include "app/base/program_state.h"
#include "app/base/rtf_text.h"
#include "platform/ui/font.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

constexpr int kMargin = 20;

QString HelpLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QTextCharFormat RtfCharFormat(const RtfRun& run) {
  QTextCharFormat format;
  format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(run.italic);
  format.setFontUnderline(run.underline);
  if (!run.font.empty()) format.setFontFamilies({QString::fromStdString(run.font)});
  format.setFontPointSize(run.halfPoints / 2.0);
  if (run.colour != kRtfAutoColour) format.setForeground(QColor::fromRgb(static_cast<QRgb>(run.colour)));
  if (run.background != kRtfAutoColour) format.setBackground(QColor::fromRgb(static_cast<QRgb>(run.background)));
  return format;
}

QTextBlockFormat RtfBlockFormat(const RtfParagraph& paragraph, double dpi) {
  QTextBlockFormat format;
  switch (paragraph.alignment) {
    case RtfAlignment::Left: format.setAlignment(Qt::AlignLeft); break;
    case RtfAlignment::Centre: format.setAlignment(Qt::AlignHCenter); break;
    case RtfAlignment::Right: format.setAlignment(Qt::AlignRight); break;
    case RtfAlignment::Justify: format.setAlignment(Qt::AlignJustify); break;
  }
  const auto pixels = [dpi](int32_t twips) { return twips * dpi / 1440.0; };
  format.setLeftMargin(pixels(std::max(paragraph.leftIndent, 0)));
  format.setRightMargin(pixels(std::max(paragraph.rightIndent, 0)));
  format.setTextIndent(pixels(paragraph.firstIndent));
  return format;
}

// A paragraph's alignment and left and right indents for the printer (twips).
DocumentLine PrintedLayout(const QTextBlockFormat& format, double dpi) {
  DocumentLine line;
  const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
  line.alignment = alignment == Qt::AlignHCenter  ? DocumentAlignment::Centre
                   : alignment == Qt::AlignRight ? DocumentAlignment::Right
                                                 : DocumentAlignment::Left;
  line.leftIndent = static_cast<int32_t>(std::lround(format.leftMargin() * 1440.0 / dpi));
  line.rightIndent = static_cast<int32_t>(std::lround(format.rightMargin() * 1440.0 / dpi));
  return line;
}

// A stretch of the box's text in its format, for the printer; the box's own font and colour
// where the text names none.
DocumentRun PrintedRun(const QString& text, const QTextCharFormat& format) {
  DocumentRun run;
  run.text = text.toLatin1().toStdString();
  run.bold = format.fontWeight() >= QFont::Bold;
  run.italic = format.fontItalic();
  run.underline = format.fontUnderline();
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty()) run.font = families.front().toLatin1().toStdString();
  if (format.hasProperty(QTextFormat::FontPointSize)) run.points = format.fontPointSize();
  if (format.hasProperty(QTextFormat::ForegroundBrush)) {
    const QColor c = format.foreground().color();
    run.colour = platform::RGB(c.red(), c.green(), c.blue());
  }
  return run;
}

// The paragraphs in the box, each in its alignment and indents, each run in its format.
void ShowRtf(QTextEdit& box, const std::vector<RtfParagraph>& paragraphs) {
  box.clear();
  QTextCursor cursor(box.document());
  const double dpi = box.logicalDpiX();
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    const QTextBlockFormat block = RtfBlockFormat(paragraphs[p], dpi);
    if (p == 0) {
      cursor.setBlockFormat(block);
    } else {
      cursor.insertBlock(block);
    }
    for (const RtfRun& run : paragraphs[p].runs) {
      QString text = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cursor.insertText(text, RtfCharFormat(run));
    }
  }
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
  // The box takes rich text (RTF) or plain text: anything that is not RTF shows as it stands.
  if (gfIsRtfText(bytes)) {
    ShowRtf(*text_, gfRtfParagraphs(bytes));
  } else {
    text_->setPlainText(HelpLatin1(bytes));
  }
  text_->moveCursor(QTextCursor::Start);
  return true;
}

bool HelpWindow::ShowPrinter(bool setup) {
  // The box's text as it shows it: a line per paragraph and per line break in it, each run in its
  // format, each line in its paragraph's alignment and indents.
  std::vector<DocumentLine> lines;
  const double dpi = text_->logicalDpiX();
  for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat blockFormat = block.blockFormat();
    DocumentLine layout = PrintedLayout(blockFormat, dpi);
    lines.push_back(layout);
    lines.back().firstIndent = static_cast<int32_t>(std::lround(blockFormat.textIndent() * 1440.0 / dpi));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      const QStringList parts = fragment.text().split(QChar::LineSeparator);
      for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) lines.push_back(layout);
        if (!parts[i].isEmpty()) lines.back().runs.push_back(PrintedRun(parts[i], format));
      }
    }
  }
  // The last paragraph of a text that ends in a line end is empty: the box shows no line there.
  if (lines.size() > 1 && lines.back().runs.empty()) lines.pop_back();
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
