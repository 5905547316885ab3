#pragma once
// The template control's debugger panel (picDebug): the two status bars that show a pause, the
// three halt switches, the halt line number, the Next Step / Continue / Cancel buttons and the
// line buffer. The buttons and switches act on the control's run state; a pause that waits
// takes their answer while the run lets window events through.
#include <QRect>
#include <QWidget>

#include "asciitemplates/control/debug_panel_layout.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace rowlex {
struct RunContext;
}

namespace qx {

// A rectangle of the control's layout (twips) in host pixels.
QRect HostRect(const rowlex::ControlRect& r);

class RowlexDebugPanel final : public QWidget {
 public:
  RowlexDebugPanel(rowlex::RunContext& run, QWidget* parent);
  // Shows the run state's panels, line buffer, switches and buttons again.
  void Refresh();
  const rowlex::DebugPanelLayout& Places() const { return places_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCheckBox* AddCheckBox(const char* name, const char* caption, bool rowlex::DebuggerState::* flag);
  void Place();

  rowlex::RunContext& run_;
  rowlex::DebugPanelLayout places_;
  QStatusBar* sbMatchLine_ = nullptr;
  QStatusBar* sbTemplateLine_ = nullptr;
  // The six panels, keyed as the run state fills them.
  QLabel *matchLine_ = nullptr, *truncatedLine_ = nullptr, *row_ = nullptr, *templateLine_ = nullptr,
         *group_ = nullptr, *groupValue_ = nullptr;
  QCheckBox *chkSingleStep_ = nullptr, *chkHaltOnMatch_ = nullptr, *chkHaltOnLine_ = nullptr;
  QLineEdit* txtLineNumber_ = nullptr;
  QPushButton *cmdNext_ = nullptr, *cmdContinue_ = nullptr, *cmdCancel_ = nullptr;
  QListWidget* lstLineBuffer_ = nullptr;
};

}  // namespace qx
