#pragma once
// The clock type dialog's window ("Clock Type "): four option buttons stacked in code order,
// "None" at the top. Its behaviour is ClockTypeDialog's; this window shows it and forwards the
// user's picks (showing a net picks its type once, in the dialog; checking the button is no
// second pick).
#include <memory>
#include <string>

#include <QDialog>

#include "app/model/clock_type.h"

class QRadioButton;

namespace qx {

class ClockTypeWindow : public QDialog {
 public:
  explicit ClockTypeWindow(QWidget* owner = nullptr);
  void SetNetAndNod(std::shared_ptr<qsb::Net> net, platform::TreeView* tree, const std::string& nodeKey);
  ClockTypeDialog& Dialog() { return dialog_; }
  QRadioButton& OptType(int index) { return *optType_[index]; }

 private:
  ClockTypeDialog dialog_;
  QRadioButton* optType_[4] = {};
};

}  // namespace qx
