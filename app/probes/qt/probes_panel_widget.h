#pragma once
// The probe placement panel on screen ("picProbesPanel", the content of the design centre's
// page picDesign(0)): the macro toolbar's place (the main window
// builds its buttons), the run results label, the tab strip tabRules, the macro library grid
// fgMacros(0), the macro tree tvTemplate, the rule pages picBox(0) to (4) (the numbering page is
// picBox(3)) and the two rule lists, each placed where the panel's layout (twips) puts it. Every
// user action goes to ProbesPanel's handlers; the widgets show the panel's state again after it.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QWidget>

#include "app/probes/probes_panel.h"
#include "platform/ui/messages.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;
class QTableWidget;
class QToolBar;

namespace platform {
class ComboBox;
class QtTreeView;
}  // namespace platform

namespace qx {

class NumberingPageWidget;
class ProbesPanel;
class RulePanelsWidget;
struct PanelCheck;
struct PanelRect;
struct PanelText;

class ProbesPanelWidget final : public QWidget {
 public:
  explicit ProbesPanelWidget(ProbesPanel& panel, QWidget* parent = nullptr);
  ~ProbesPanelWidget() override;

  ProbesPanel& Panel() { return panel_; }
  // The macro toolbar's place; the main window fills it.
  QToolBar* RunTemplateBar() const { return toolbar_; }
  QTabBar* Tabs() const { return tabs_; }
  QTableWidget* MacroGrid() const { return grid_; }
  // The grid's in-place editor (txtMacros(0)).
  QLineEdit* MacroEditor() const { return macroEdit_; }
  // Opens the in-place editor over the grid's current cell (MacrosGridEdit): a key code above
  // 32 (or below 0) starts it with that character, any other with the cell's text; the editor
  // takes the grid's font and the cell's place (the whole merged cell) and the focus.
  void MacrosGridEdit(int keyCode);
  QWidget* Tree() const;
  // The point of the tree (twips from its top left corner, as its mouse presses are kept) on the
  // screen.
  platform::ScreenPoint TreePointOnScreen(const TreePoint& at) const;
  QWidget* Page(int index) const { return pages_.at(static_cast<size_t>(index)); }
  QLabel* RunResults() const { return runResults_; }
  NumberingPageWidget* NumberingPage() const { return numbering_; }
  // The control by its name ("txtWidth(0)", "cmbPadShape", ...); null when there is none.
  QWidget* Control(const std::string& name) const;
  // Selects the tab of the key as the user would.
  void SelectTab(const std::string& key);
  // The panel's state into the widgets, and every widget to its place.
  void ShowState();
  // Run after ShowState has put every widget in its place (the main window's splitter bar over
  // the panel follows).
  std::function<void()> placed;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSeriesPage(QWidget* page);
  void BuildGroupPage(QWidget* page);
  void BuildStepPage(QWidget* page);
  void BuildSettingsPage(QWidget* page);
  QCheckBox* CheckBox(QWidget* parent, const QString& caption, const std::string& name);
  QRadioButton* Option(QWidget* parent, const QString& caption, const std::string& name);
  QGroupBox* Frame(QWidget* parent, const QString& caption, const std::string& name);
  void Watch(QWidget* control, const std::string& name);
  QLineEdit* TextBox(QWidget* parent, const std::string& name);
  QComboBox* Combo(QWidget* parent, const std::string& name);
  // Runs a user's action on a control: the control becomes the active one first (its focus
  // handler when it had not the focus), then the action; the state is shown again.
  void UserAction(const std::string& name, const std::function<void()>& action);
  // The focus move a handler asked for, now that its state is shown.
  void ApplyPendingFocus();
  void ShowCombo(const std::string& name, const platform::ComboBox& box, bool visible = true);
  void ShowCheck(const std::string& name, const PanelCheck& check);
  void ShowText(const std::string& name, const PanelText& text);
  void Place(QWidget* widget, const PanelRect& rect);
  void SyncGrid();
  // The text typed into a rule text box, into the panel's state.
  void TakeText(const std::string& name);

  ProbesPanel& panel_;
  QToolBar* toolbar_ = nullptr;
  QLabel* runResults_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit* macroEdit_ = nullptr;
  int macroEditRow_ = -1;
  std::unique_ptr<platform::QtTreeView> tree_;
  std::array<QWidget*, 5> pages_{};
  RulePanelsWidget* rules_ = nullptr;
  NumberingPageWidget* numbering_ = nullptr;
  QLabel* seriesColor_ = nullptr;
  std::map<std::string, QWidget*> controls_;
  std::map<std::string, QGroupBox*> frames_;
  bool showing_ = false;
  // A handler is running (UserAction); the focus it asks for waits until its state is shown.
  bool inAction_ = false;
  std::string pendingFocus_;
  bool pendingSelectAll_ = false;
};

}  // namespace qx
