#include "app/shell/qt/about_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/base/qt/form_captions_qt.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/startup.h"

namespace qx {
namespace {

QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Widget>
Widget* Tagged(Widget* widget, const char* name, int tag) {
  widget->setObjectName(QString::fromLatin1(name));
  if (tag != 0) widget->setProperty("Tag", QString::number(tag));
  return widget;
}

}  // namespace

// The program's logo: a blue probe plate with its initial.
QPixmap gfProgramLogo() {
  QPixmap logo(64, 64);
  logo.fill(Qt::transparent);
  QPainter painter(&logo);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0, 84, 166));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(40);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("Q"));
  return logo;
}

AboutWindow::AboutWindow(QWidget* owner, const VersionInfo& version) : QDialog(owner) {
  setObjectName("frmAbout");
  setProperty("Tag", QStringLiteral("1067"));
  setModal(false);
  lblTitle_ = Tagged(new QLabel, "lblTitle", 1072);
  lblVersion_ = Tagged(new QLabel, "lblVersion", 1071);
  lblDescription_ = Tagged(new QLabel, "lblDescription", 1073);
  lblCopyright_ = Tagged(new QLabel, "lblCopyright", 0);
  lblDisclaimer_ = Tagged(new QLabel, "lblDisclaimer", 1070);
  lblDisclaimer_->setWordWrap(true);
  image1_ = Tagged(new QLabel, "Image1", 0);
  image1_->setPixmap(gfProgramLogo());
  cmdOK_ = Tagged(new QPushButton, "cmdOK", 1069);
  cmdOK_->setDefault(true);
  cmdSysInfo_ = Tagged(new QPushButton, "cmdSysInfo", 1068);
  cmdWeb_ = Tagged(new QPushButton, "cmdWeb", 0);
  cmdWeb_->setVisible(false);

  QFont titleFont = lblTitle_->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
  titleFont.setBold(true);
  lblTitle_->setFont(titleFont);
  auto* texts = new QVBoxLayout;
  for (QLabel* label : {lblTitle_, lblVersion_, lblDescription_, lblCopyright_}) texts->addWidget(label);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdSysInfo_);
  buttons->addWidget(cmdWeb_);
  buttons->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblDisclaimer_, 1);
  bottom->addLayout(buttons);
  auto* top = new QHBoxLayout;
  top->addWidget(image1_, 0, Qt::AlignTop);
  top->addLayout(texts, 1);
  auto* box = new QVBoxLayout(this);
  box->addLayout(top);
  box->addLayout(bottom);
  setMinimumWidth(520);

  QObject::connect(cmdOK_, &QPushButton::clicked, this, [this] { box_.cmdOK_Click(); });
  QObject::connect(cmdSysInfo_, &QPushButton::clicked, this, [this] { box_.cmdSysInfo_Click(); });
  QObject::connect(cmdWeb_, &QPushButton::clicked, this, [this] { box_.cmdWeb_Click(); });

  AboutBox::Hooks hooks;
  // The main window that owns the box (the Help menu's), else the program's.
  auto* ownerMain = dynamic_cast<MainWindow*>(owner);
  auto target = [ownerMain]() -> MainWindow& { return ownerMain ? *ownerMain : frmMain(); };
  hooks.loadMainWindow = [target] { target().Panes().Layout().RunResize(); };
  hooks.showMainWindow = [target] { target().show(); };
  // The caption then names the program and the tester only, until the next open or save.
  hooks.clearProjectTitle = [target] { target().SetProjectTitle({}); };
  hooks.unload = [this] { close(); };
  box_.SetHooks(std::move(hooks));

  SetFormCaptionFromTag(*this);
  box_.Form_Load(version);
  ShowTexts();
}

void AboutWindow::ShowTexts() {
  setWindowTitle(Latin1(box_.caption));
  lblTitle_->setText(Latin1(box_.lblTitle));
  lblVersion_->setText(Latin1(box_.lblVersion));
  lblDescription_->setText(Latin1(box_.lblDescription));
  lblCopyright_->setText(Latin1(box_.lblCopyright));
  cmdWeb_->setText(Latin1(box_.cmdWebCaption));
  cmdWeb_->setVisible(box_.cmdWebVisible);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
  box_.Form_Unload();
  event->accept();
}

}  // namespace qx
