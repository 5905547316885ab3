/*
 * Lays out the tip dialog in code and fills it from the tip store it holds. The constructor builds
 * the widgets, loads the store, shows the first tip and then connects the buttons. A click changes
 * the store first and the label is refilled from it afterwards, so the store alone decides which
 * tip is current.
 */
#include "app/shell/qt/tip_window.h"

#include <QPixmap>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/qt/about_window.h"

namespace qx {

TipOfTheDayWindow::TipOfTheDayWindow(const std::string& folder, QWidget* owner) : QDialog(owner) {
  setObjectName("frmTip");
  setWindowTitle(QStringLiteral("Tip of the Day"));
  // The window's picture beside the heading and the tip.
  auto* picture = new QLabel;
  picture->setObjectName("picTip");
  picture->setPixmap(gfProgramLogo());
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  auto* heading = new QLabel(QStringLiteral("Did you know..."));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  tipText_ = new QLabel;
  tipText_->setObjectName("lblTipText");
  tipText_->setWordWrap(true);
  tipText_->setMinimumSize(320, 120);
  tipText_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  tipText_->setStyleSheet(QStringLiteral("background: white; padding: 6px"));
  showAtStartup_ = new QCheckBox(QStringLiteral("&Show Tips at Startup"));
  showAtStartup_->setObjectName("chkLoadTipsAtStartup");
  next_ = new QPushButton(QStringLiteral("&Next Tip"));
  next_->setObjectName("cmdNextTip");
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName("cmdOK");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(showAtStartup_);
  buttons->addStretch();
  buttons->addWidget(next_);
  buttons->addWidget(ok);
  auto* texts = new QVBoxLayout;
  texts->addWidget(heading);
  texts->addWidget(tipText_, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addLayout(texts, 1);
  // Built with the dialog as parent, this layout hands it the widgets of the nested layouts, which
  // were made without a parent; the dialog then deletes them.
  auto* box = new QVBoxLayout(this);
  box->addLayout(top, 1);
  box->addLayout(buttons);

  // The load comes first because the check box and the label are both filled from what it read.
  tips_.Form_Load(folder);
  showAtStartup_->setChecked(tips_.ShowAtStartup());
  ShowTip();
  QObject::connect(next_, &QPushButton::clicked, this, [this] {
    tips_.cmdNextTip_Click();
    ShowTip();
  });
  QObject::connect(ok, &QPushButton::clicked, this, [this] { close(); });
  // `clicked` is not emitted by setChecked, so only a user's choice reaches the store, not a state
  // set from code.
  QObject::connect(showAtStartup_, &QCheckBox::clicked, this,
                   [this](bool checked) { tips_.chkLoadTipsAtStartup_Click(checked); });
}

void TipOfTheDayWindow::ShowTip() {
  const std::string& text = tips_.TipText();
  // Each byte becomes one character, so byte 0xE9 shows as é; the explicit size keeps a zero byte
  // from ending the text.
  tipText_->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace qx
