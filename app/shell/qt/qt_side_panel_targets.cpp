#include "app/shell/qt/qt_side_panel_targets.h"

#include <QString>
#include <QWidget>
#include <vector>

#include "app/probes/probes_panel.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_layout.h"
#include "app/shell/main_menus.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/views/design_centre.h"
#include "app/views/qt/design_centre_widget.h"

namespace qx {

namespace {

// The placement panel's page boxes by their control name ("picBox(3)"); -1 for another control.
int PanelBoxIndex(const std::string& control) {
  const std::string prefix = "picBox(";
  if (control.rfind(prefix, 0) != 0 || control.size() < prefix.size() + 2 || control.back() != ')') return -1;
  int index = 0;
  for (size_t i = prefix.size(); i + 1 < control.size(); ++i) {
    if (control[i] < '0' || control[i] > '9') return -1;
    index = index * 10 + (control[i] - '0');
  }
  return index;
}

// The window's controls of that name; a name without an index ("tvProject") names every element
// of its control array ("tvProject(0)", "tvProject(3)", ...).
std::vector<QWidget*> Controls(QWidget& window, const std::string& control) {
  const QString name = QString::fromStdString(control);
  const QString element = name + "(";
  const bool array = !control.empty() && control.back() != ')';
  std::vector<QWidget*> found;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const QString own = w->objectName();
    if (own == name || (array && own.startsWith(element))) found.push_back(w);
  }
  return found;
}

DesignCentreWidget* Centre(class MainWindow& window) { return window.Panes().DesignCentre(); }

}  // namespace

// A restore label shown or hidden takes its place among the centre's headers at once.
void QtSidePanelTargets::SetRestoreLabelVisible(int index, bool visible) {
  DesignCentreWidget* centre = Centre(window_);
  if (!centre || index < 0 || index >= kDesignLabelCount) return;
  centre->Centre().SetLabelVisible(index, visible);
  centre->Centre().psArrangeDesignLabels();
  centre->Apply();
}

int QtSidePanelTargets::RestoreLabelCount() { return kDesignLabelCount; }

void QtSidePanelTargets::SetMenuChecked(const std::string& menu, bool checked) {
  if (MenuEntry* entry = gfFindMenuEntry(window_.MainMenuCommands().Menus(), menu, 0)) entry->checked = checked;
  window_.MainBars().Sync();
}

void QtSidePanelTargets::SetPanelVisible(int panel, bool visible) {
  if (panel != 0 && panel != 1) return;
  if (QWidget* pane = window_.Panes().Widget(panel == 0 ? Ctl::picProject0 : Ctl::picProject1))
    pane->setVisible(visible);
}

void QtSidePanelTargets::ArrangeDesignLabels() {
  if (DesignCentreWidget* centre = Centre(window_)) {
    centre->Centre().psArrangeDesignLabels();
    centre->Apply();
  }
}

void QtSidePanelTargets::BringToFront(const std::string& control) {
  for (QWidget* w : Controls(window_, control)) w->raise();
}

void QtSidePanelTargets::SendToBack(const std::string& control) {
  for (QWidget* w : Controls(window_, control)) w->lower();
}

// The placement panel's page boxes are hidden in the panel (its widget shows what the panel
// says); any other control directly.
void QtSidePanelTargets::HideControl(const std::string& control) {
  if (const int box = PanelBoxIndex(control); box >= 0) {
    gProbesPanel().SetPanelBoxVisible(box, false);
    return;
  }
  for (QWidget* w : Controls(window_, control)) w->hide();
}

int QtSidePanelTargets::PanelBoxCount() { return static_cast<int>(gProbesPanel().layout.picBox.size()); }

}  // namespace qx
