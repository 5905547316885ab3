/*
 * Builds one group of combo boxes per part kind and keeps them in lists_ by kind and position.
 * Opening a list or picking an item goes straight to dialog_, which holds the choices; OK and
 * Cancel call it and then close the window. The boxes are filled once, at construction, after
 * Form_Load has run.
 */
#include "app/shell/qt/pin_map_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace qx {
namespace {

// A combo box that tells when its list drops down.
class PinMapCombo final : public QComboBox {
 public:
  std::function<void()> droppedDown;
  void showPopup() override {
    // Runs before the base call, so the dialog hears of the opening before the list is on screen.
    if (droppedDown) droppedDown();
    QComboBox::showPopup();
  }
};

// Takes each byte as one Latin-1 character, so no byte sequence is rejected as it could be under
// UTF-8.
QString PinMapText(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

PinMapWindow::PinMapWindow(SettingsData& settings, QWidget* owner) : QDialog(owner), dialog_(settings) {
  setObjectName("frmPinMap");
  setWindowTitle(PinMapDialog::kCaption);
  static const std::pair<PinMapKind, const char*> kKinds[] = {{PinMapKind::Diode, "Diode"},
                                                              {PinMapKind::Zener, "Zener"},
                                                              {PinMapKind::PCAP, "Polarized Capacitor"},
                                                              {PinMapKind::Transistor, "Transistor"},
                                                              {PinMapKind::FET, "FET"}};
  // Indexed by the PinMapKind value, while kKinds above sets the order on screen. The two orders
  // differ, so a new kind needs its proper place in both.
  static const char* kListNames[] = {"cmbDiode", "cmbZener", "cmbFET", "cmbTrans", "cmbPCAP"};
  auto* box = new QVBoxLayout(this);
  for (const auto& [kind, caption] : kKinds) {
    auto* frame = new QGroupBox(QString::fromLatin1(caption));
    auto* row = new QHBoxLayout(frame);
    const auto k = static_cast<size_t>(kind);
    for (int i = 0; i < PinMapDialog::ListCount(kind); ++i) {
      auto* list = new PinMapCombo;
      list->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(kListNames[k])).arg(i));
      lists_[k][static_cast<size_t>(i)] = list;
      row->addWidget(list);
      list->droppedDown = [this, kind, i] { dialog_.DropDown(kind, i); };
      // activated fires only on the user's choice, even of the item already current, so filling
      // the boxes from code never reaches Click.
      QObject::connect(list, &QComboBox::activated, this,
                       [this, kind, i](int item) { dialog_.Click(kind, i, item); });
    }
    box->addWidget(frame);
  }
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName("cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  box->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, this, [this] {
    dialog_.cmdOK_Click();
    close();
  });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] {
    dialog_.cmdCancel_Click();
    close();
  });
  dialog_.Form_Load();
  ShowLists();
}

void PinMapWindow::ShowLists() {
  for (size_t k = 0; k < lists_.size(); ++k)
    for (int i = 0; i < PinMapDialog::ListCount(static_cast<PinMapKind>(k)); ++i) {
      QComboBox& box = *lists_[k][static_cast<size_t>(i)];
      const platform::ComboBox& items = dialog_.List(static_cast<PinMapKind>(k), i);
      const QSignalBlocker quiet(&box);
      box.clear();
      for (int32_t n = 0; n < items.ListCount(); ++n) box.addItem(PinMapText(items.List(n)));
      box.setCurrentIndex(items.ListIndex());
    }
}

// close() in the OK and Cancel handlers also ends here, so Cancel runs only while the dialog still
// reports Loaded.
void PinMapWindow::closeEvent(QCloseEvent* event) {
  if (dialog_.Loaded()) dialog_.cmdCancel_Click();
  QDialog::closeEvent(event);
}

}  // namespace qx
