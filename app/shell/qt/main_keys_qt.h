#pragma once
// Qt's key events in the main window's terms: key codes and Shift bits, mapped in one place, and
// the filter that shows every key press of the main window to KeyDown before the focused control,
// menu short cuts (F1 for the help contents among them) too; the notes box keeps its keys.
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include <memory>

class QWidget;

namespace qsb {
class Quorvex;
}

namespace qx {

class KeyTargets;

// The key code of a Qt key (Qt::Key_Escape 27, Qt::Key_F1 112, letters and digits as their
// upper-case character, punctuation as the keyboard's key codes 186 to 192 and 219 to 222); 0
// for a key without one.
int32_t gfQtKeyCode(int qtKey);
// The Shift bits of Qt's modifiers: 1 Shift, 2 Ctrl, 4 Alt.
int32_t gfQtShift(Qt::KeyboardModifiers modifiers);

class MainKeyFilter : public QObject {
 public:
  // The window whose keys are filtered and the board view keys concern.
  MainKeyFilter(QWidget* window, std::function<qsb::Quorvex*()> activeView, QObject* parent = nullptr);
  ~MainKeyFilter() override;
  // The notes box: its keys never reach KeyDown.
  void SetNotesBox(QWidget* box) { notesBox_ = box; }
  // The window's own answers to the key handling (the defaults until set).
  void SetTargets(std::unique_ptr<KeyTargets> targets) {
    if (targets) targets_ = std::move(targets);
  }

  // A tool window whose keys also go through KeyDown, with its own board view (the magnifier).
  void AddToolWindow(QWidget* window, std::function<qsb::Quorvex*()> view) {
    toolWindows_.emplace_back(window, std::move(view));
  }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::vector<std::pair<QPointer<QWidget>, std::function<qsb::Quorvex*()>>> toolWindows_;
  QPointer<QWidget> notesBox_;
  std::function<qsb::Quorvex*()> activeView_;
  std::unique_ptr<KeyTargets> targets_;
};

}  // namespace qx
