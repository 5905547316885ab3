#pragma once
// A Qt scroll bar that shows a control's scroll bar state and hands the user's moves back to it.
// The control's bar may run backwards (Min above Max); the Qt bar always runs from Min at its
// left or top end to Max at the other end, so that its arrows step towards Max as the control's do.
#include <cstdint>
#include <functional>

#include <QScrollBar>

namespace platform {
class ScrollBar;
}

namespace qx {

class BoundScrollBar : public QScrollBar {
 public:
  BoundScrollBar(platform::ScrollBar& state, Qt::Orientation orientation, QWidget* parent);

  // Takes range, value, steps, visibility, enabled state and place (twips) from the state.
  void Sync();
  // Called after the user moved the bar and the control took the move.
  void SetAfterUserMove(std::function<void()> f) { afterUserMove_ = std::move(f); }
  platform::ScrollBar& State() { return state_; }

 private:
  int ToQt(int32_t value) const;
  int32_t FromQt(int value) const;
  void UserMoved(int value);
  void UserReleased();

  platform::ScrollBar& state_;
  std::function<void()> afterUserMove_;
  bool syncing_ = false;
};

}  // namespace qx
