/*
 * Turns the library's about box form into a fixed-size Qt dialog: a control of a known type name
 * becomes a widget at the place the form gives it, and other controls are skipped. Clicks either
 * close the dialog or go back to the box, so the box must live as long as the dialog. The
 * installed presenter builds a new dialog for each showing and blocks until it is closed.
 */
#include "app/views/qt/about_dialog.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "boardlib/views/about_box.h"

namespace qx {

namespace {

// An inch is 1440 twips, so 15 per pixel matches a screen of 96 pixels to the inch.
constexpr double kTwipsPerPixel = 15.0;

// The casts cut the fraction off instead of rounding: a Left of 1000 twips is 66.67 pixels and
// becomes 66.
QRect PixelRect(const qsb::ResFormControl& c) {
  return QRect(int(c.Left / kTwipsPerPixel), int(c.Top / kTwipsPerPixel), int(c.Width / kTwipsPerPixel),
               int(c.Height / kTwipsPerPixel));
}

}  // namespace

std::unique_ptr<QDialog> BuildAboutDialog(qsb::frmAbout& box, QWidget* owner) {
  auto dialog = std::make_unique<QDialog>(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  dialog->setWindowTitle(QString::fromStdString(box.Caption()));
  dialog->setFixedSize(int(qsb::frmAbout::kWidth / kTwipsPerPixel),
                       int(qsb::frmAbout::kHeight / kTwipsPerPixel));
  QDialog* d = dialog.get();
  for (const auto& c : box.Form().Controls) {
    const QString text = QString::fromStdString(c.Caption.value_or(""));
    if (c.TypeName == "Label") {
      auto* label = new QLabel(text, d);
      label->setObjectName(QString::fromStdString(c.Name));
      label->setGeometry(PixelRect(c));
      label->setWordWrap(true);
      if (c.Name == "lblTitle") {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
      }
      if (c.Name == "lblTitle" || c.Name == "lblVersion")
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    } else if (c.TypeName == "CommandButton") {
      auto* button = new QPushButton(text, d);
      button->setObjectName(QString::fromStdString(c.Name));
      button->setGeometry(PixelRect(c));
      if (c.Name == "cmdOK") {
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, d, &QDialog::accept);
      } else {
        // A button other than cmdOK leaves the dialog open and calls the box, which is captured by
        // reference.
        QObject::connect(button, &QPushButton::clicked, d, [&box] { box.cmdSysInfo_Click(); });
      }
    } else if (c.TypeName == "Image") {
      // A fixed picture (the application's icon) in a single border.
      auto* image = new QLabel(d);
      image->setObjectName(QString::fromStdString(c.Name));
      image->setGeometry(PixelRect(c));
      image->setFrameStyle(QFrame::Box | QFrame::Plain);
      image->setLineWidth(1);
      image->setAlignment(Qt::AlignCenter);
      const QIcon icon = QApplication::windowIcon();
      if (!icon.isNull()) image->setPixmap(icon.pixmap(image->contentsRect().size()));
    } else if (c.TypeName == "Line") {
      // The upper separator is a grey line, the lower a white one 2 wide.
      const bool white = c.Name == "Line1(0)";
      auto* line = new QFrame(d);
      line->setObjectName(QString::fromStdString(c.Name));
      line->setFrameShape(QFrame::NoFrame);
      // Without a frame shape the widget draws no line of its own; it shows because its background
      // is filled with the Window colour set below.
      line->setAutoFillBackground(true);
      QPalette palette = line->palette();
      palette.setColor(QPalette::Window, white ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x80, 0x80, 0x80));
      line->setPalette(palette);
      // Width is read here as the line's right end, so the length is Width less Left: 150 and 5150
      // give 5000 twips, or 333 pixels.
      line->setGeometry(int(c.Left / kTwipsPerPixel), int(c.Top / kTwipsPerPixel),
                        int((c.Width - c.Left) / kTwipsPerPixel), white ? 2 : 1);
    }
  }
  return dialog;
}

void InstallAboutBoxPresenter() {
  qsb::SetAboutBoxPresenter([](qsb::frmAbout& box) {
    auto dialog = BuildAboutDialog(box, QApplication::activeWindow());
    dialog->exec();
  });
}

}  // namespace qx
