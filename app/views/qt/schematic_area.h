#pragma once
// The schematic area of the main window (picSchematic): the schematic view qxSchematic, its
// status bar sbSchematic (sheet, lock, search text) and the control box that maximises the area.
#include <QWidget>
#include <memory>

#include "platform/ui/status_bar.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace qx {

class QuorvexWidget;
class SchematicView;

class SchematicArea final : public QWidget, private platform::StatusBarWindow {
 public:
  explicit SchematicArea(QWidget* parent = nullptr);
  ~SchematicArea() override;
  QuorvexWidget& View() { return *view_; }
  // Ties the area to the schematic logic; the panels follow it.
  void SetSchematic(std::shared_ptr<SchematicView> schematic);
  // The panels show the status bar's texts (they follow every change of them).
  void Refresh();
  QToolButton* Panel(int index) const { return panels_[index]; }
  QPushButton* ControlBox() const { return controlBox_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StatusChanged() override { Refresh(); }
  QuorvexWidget* view_ = nullptr;
  QWidget* bar_ = nullptr;
  QToolButton* panels_[3] = {};
  QPushButton* controlBox_ = nullptr;
  std::weak_ptr<SchematicView> schematic_;
};

}  // namespace qx
