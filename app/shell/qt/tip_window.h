#pragma once
// The tip-of-the-day window (frmTip, "Tip of the Day"): the heading, one tip, the start-up check
// box, "Next Tip" and OK over TipWindow, which holds the tips and the choice.
#include <QDialog>

#include "app/shell/help_tips.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qx {

class TipOfTheDayWindow final : public QDialog {
 public:
  // Loads the tips from the folder (the data folder when empty).
  explicit TipOfTheDayWindow(const std::string& folder = {}, QWidget* owner = nullptr);
  TipWindow& Tips() { return tips_; }
  QLabel& TipText() { return *tipText_; }
  QCheckBox& ShowAtStartup() { return *showAtStartup_; }
  QPushButton& NextTip() { return *next_; }

 private:
  void ShowTip();
  TipWindow tips_;
  QLabel* tipText_ = nullptr;
  QCheckBox* showAtStartup_ = nullptr;
  QPushButton* next_ = nullptr;
};

}  // namespace qx
