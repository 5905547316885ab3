#include "app/base/qt/list_choice_window.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "app/base/qt/form_twips.h"

namespace qx {
namespace {

// The window's design in twips.
QRect Twips(int left, int top, int width, int height) { return FormTwipsRect(left, top, width, height); }

}  // namespace

ListChoiceWindow::ListChoiceWindow(const std::string& title, const std::vector<std::string>& items,
                                   std::string noSelection, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      noSelection_(std::move(noSelection)) {
  setObjectName(QStringLiteral("frmSelectCB"));
  setWindowTitle(QString::fromStdString(title));
  setModal(true);
  // Resizing does nothing: the window keeps its designed size.
  const QRect client = Twips(0, 0, 3792, 1608);
  setFixedSize(client.size());
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List1"));
  list_->setGeometry(Twips(0, 0, 3852, 1248));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.6);
  list_->setFont(font);
  for (const std::string& item : items) list_->addItem(QString::fromStdString(item));
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setGeometry(Twips(60, 1320, 1212, 252));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  cancel_->setGeometry(Twips(1380, 1320, 1212, 252));
  connect(ok_, &QPushButton::clicked, this, [this] { OKClicked(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void ListChoiceWindow::OKClicked() {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) {
    if (!noSelection_.empty()) {
      platform::MsgBox(noSelection_, platform::MsgBoxStyle::OK);
      return;
    }
    answer_ = {std::string(), false};
    accept();
    return;
  }
  answer_ = {selected.front()->text().toStdString(), false};
  accept();
}

platform::ListAnswer ListChoiceWindow::Choose() {
  answer_ = {};
  // Centred on the screen.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  exec();
  QApplication::restoreOverrideCursor();
  return answer_;
}

}  // namespace qx
