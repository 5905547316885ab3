#pragma once
// The default pin map window (frmPinMap, "Default Pin Map"): one drop-down list per pin position
// of the diode, zener, polarised capacitor, transistor and FET maps over PinMapDialog, which holds
// every state. Opening a list counts as a change; the close box counts as Cancel.
#include <array>

#include <QDialog>

#include "app/base/pin_map_dialog.h"

class QComboBox;

namespace qx {

class PinMapWindow final : public QDialog {
 public:
  explicit PinMapWindow(SettingsData& settings, QWidget* owner = nullptr);
  PinMapDialog& Dialog() { return dialog_; }
  QComboBox& List(PinMapKind kind, int index) {
    return *lists_[static_cast<size_t>(kind)][static_cast<size_t>(index)];
  }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowLists();
  PinMapDialog dialog_;
  std::array<std::array<QComboBox*, 3>, 5> lists_{};
};

}  // namespace qx
