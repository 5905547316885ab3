/*
 * Puts a text box and two buttons over a GeneralReportWindow, which does the work. QtReportTextBox
 * lends the edit control to that logic, the buttons call cmdPrint_Click with 0 for save and 1 for
 * print, and an accepted close unloads it. The form keeps only a pointer to the window, so the
 * window must outlive the form.
 */
#include "app/base/qt/general_report_form.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <memory>

#include "app/base/general_report.h"

namespace qx {
namespace {

constexpr int kTwipsPerPixel = 15;

QString ReportQ(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
std::string ReportStd(const QString& text) { return text.toLatin1().toStdString(); }

// The text box: plain text with CR LF line ends as the window keeps them.
class QtReportTextBox final : public ReportTextBox {
 public:
  explicit QtReportTextBox(QPlainTextEdit* edit) : edit_(edit) {}
  std::string Text() const override { return WithCrLf(edit_->toPlainText()); }
  void SetText(const std::string& text) override {
    std::string plain = text;
    // Removes the CR of each CR LF pair, so "a\r\nb" goes into the control as "a\nb". The erase
    // leaves `at` on the LF, and the search goes on from there.
    std::string::size_type at = 0;
    while ((at = plain.find("\r\n", at)) != std::string::npos) plain.erase(at, 1);
    edit_->setPlainText(ReportQ(plain));
  }
  std::string SelectedText() const override {
    QString selected = edit_->textCursor().selectedText();
    // Qt separates the paragraphs of a selection with U+2029, which Latin-1 cannot hold, so it
    // must become a line feed before the conversion.
    selected.replace(QChar(0x2029), QChar('\n'));
    return WithCrLf(selected);
  }

 private:
  // Puts a CR before every LF, so "a\nb" gives "a\r\nb". The input must have bare LF line ends, or
  // the CRs would double.
  static std::string WithCrLf(const QString& text) {
    std::string out;
    for (char c : ReportStd(text)) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  }
  QPlainTextEdit* edit_;
};

}  // namespace

struct GeneralReportForm::Impl {
  GeneralReportWindow* window = nullptr;
  QPlainTextEdit* text = nullptr;
  QPushButton* save = nullptr;
  QPushButton* print = nullptr;
  std::unique_ptr<QtReportTextBox> box;
};

GeneralReportForm::GeneralReportForm(GeneralReportWindow& window, QWidget* parent)
    : QWidget(parent), impl_(new Impl) {
  impl_->window = &window;
  impl_->text = new QPlainTextEdit(this);
  impl_->text->setObjectName("RichTextBox1");
  QFont courier("Courier");
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPointSizeF(9.6);
  impl_->text->setFont(courier);
  impl_->text->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The same tab stops as the printout, so tab-delimited columns look alike on screen and paper.
  impl_->text->setTabStopDistance(QFontMetricsF(courier).horizontalAdvance(QLatin1Char(' ')) *
                                  GeneralReportWindow::kPrintTabWidth);
  impl_->save = new QPushButton("&Save", this);
  impl_->save->setObjectName("cmdPrint0");
  impl_->print = new QPushButton("&Print", this);
  impl_->print->setObjectName("cmdPrint1");
  QObject::connect(impl_->save, &QPushButton::clicked, [this] { impl_->window->cmdPrint_Click(0); });
  QObject::connect(impl_->print, &QPushButton::clicked, [this] { impl_->window->cmdPrint_Click(1); });
  impl_->box = std::make_unique<QtReportTextBox>(impl_->text);
  // The window gets a plain pointer while Impl keeps ownership; the destructor takes it back.
  window.SetTextBox(impl_->box.get());
  resize(9600 / kTwipsPerPixel, 7200 / kTwipsPerPixel);
  Refresh();
}

GeneralReportForm::~GeneralReportForm() {
  // The logic must let go of the text box before Impl, which owns it, is deleted.
  impl_->window->SetTextBox(nullptr);
  delete impl_;
}

void GeneralReportForm::Refresh() { setWindowTitle(ReportQ(impl_->window->Caption())); }

void GeneralReportForm::closeEvent(QCloseEvent* event) {
  // The base handler runs first, so isAccepted gives its decision; a refused close leaves the
  // report loaded.
  QWidget::closeEvent(event);
  if (event->isAccepted()) impl_->window->Unload();  // the next report starts from the defaults
}

void GeneralReportForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout in twips: text box 20 from the edges, buttons 20 from the bottom, 60 apart.
  const int width = this->width() * kTwipsPerPixel, height = this->height() * kTwipsPerPixel;
  // Save's size hint serves for both buttons, so they come out equally large.
  const int buttonHeight = impl_->save->sizeHint().height() * kTwipsPerPixel;
  const int buttonWidth = impl_->save->sizeHint().width() * kTwipsPerPixel;
  // In a form 480 pixels high (7200 twips) with 24 pixel buttons (360), the text gets 6740 twips,
  // or 449 pixels, and the buttons start at 6820 twips, or pixel 454.
  const int textWidth = width - 40, textHeight = height - buttonHeight - 100;
  // In a form too small for the text box, the box keeps its last geometry while the buttons are
  // still placed.
  if (textWidth > 0 && textHeight > 0)
    impl_->text->setGeometry(20 / kTwipsPerPixel, 20 / kTwipsPerPixel, textWidth / kTwipsPerPixel,
                             textHeight / kTwipsPerPixel);
  const int top = (height - buttonHeight - 20) / kTwipsPerPixel;
  impl_->save->setGeometry(20 / kTwipsPerPixel, top, buttonWidth / kTwipsPerPixel,
                           buttonHeight / kTwipsPerPixel);
  impl_->print->setGeometry((20 + buttonWidth + 60) / kTwipsPerPixel, top, buttonWidth / kTwipsPerPixel,
                            buttonHeight / kTwipsPerPixel);
}


}  // namespace qx
