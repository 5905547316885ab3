#pragma once
// The Qt forms of the progress display (a message, a QProgressBar and a Cancel button) and of
// the status bar (a QStatusBar with one label per panel; the simple text as its message).
#include <memory>

class QProgressBar;
class QPushButton;
class QStatusBar;
class QWidget;

namespace platform {

class ProgressBar;
class StatusBar;

class QtProgressBar {
 public:
  explicit QtProgressBar(ProgressBar& progress, QWidget* parent = nullptr);
  ~QtProgressBar();
  QtProgressBar(const QtProgressBar&) = delete;
  QtProgressBar& operator=(const QtProgressBar&) = delete;

  QWidget* Widget() const;
  QProgressBar* Bar() const;
  QPushButton* CancelButton() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class QtStatusBar {
 public:
  explicit QtStatusBar(StatusBar& status, QWidget* parent = nullptr);
  ~QtStatusBar();
  QtStatusBar(const QtStatusBar&) = delete;
  QtStatusBar& operator=(const QtStatusBar&) = delete;

  QStatusBar* Bar() const;
  // The label of a panel; null for an unknown key.
  QWidget* Panel(const char* key) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
