#pragma once
// The Qt forms of the net class identifier window ("Nets Class Identifier") and the net probe
// identifier window ("Nets Probe Identifier"): widgets over the windows' logic (frmNetClass,
// frmNetProbe), which hold every state; each action is forwarded and the widgets shown again.
#include <QWidget>
#include <memory>

namespace qx {

class frmNetClass;
class frmNetProbe;

class NetClassForm final : public QWidget {
 public:
  explicit NetClassForm(frmNetClass& window, QWidget* parent = nullptr);
  ~NetClassForm() override;
  // Shows the logic's list, tab, grid and menu states again.
  void Sync();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class NetProbeForm final : public QWidget {
 public:
  explicit NetProbeForm(frmNetProbe& window, QWidget* parent = nullptr);
  ~NetProbeForm() override;
  void Sync();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qx
