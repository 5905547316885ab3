#pragma once
// The main window's central area: plain widgets for the panes, the splitter bars, the drag bars,
// the view boxes and the explorer pane's tab strips and contents, each placed where the layout
// (MainLayout, in twips) puts it. Twips become pixels here and nowhere else. The splitter bars
// and tab strips pass the user's mouse to the layout; a drag whose release never comes (the
// window lost the mouse) is ended.
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "app/shell/main_layout.h"

class QTabBar;

namespace qx {

class DesignCentreWidget;
class BeadDesignPageWidget;
class DftPanelWidget;
class ProbesPanelWidget;
class FindWindow;

class MainPanes : public QWidget, public MainLayoutHost {
 public:
  // The explorer content (the fixture tree's place), the current-item pane and the main board
  // view's widget become children of the panes.
  MainPanes(std::shared_ptr<MainLayout> layout, QWidget* explorer, QWidget* current, QWidget* mainView,
            QWidget* parent = nullptr);
  ~MainPanes() override;

  static int Px(double twips);
  static double Twips(int px);

  MainLayout& Layout() { return layout_; }
  // The widget of a control.
  QWidget* Widget(Ctl c) const { return widgets_[static_cast<size_t>(c)]; }
  // Puts a window of its own in the pane's place; the placeholder there goes.
  void SetPaneWidget(Ctl c, QWidget* widget);
  QTabBar* TabStrip(int index) const;
  // Puts a widget in a control's place (the one there before is deleted); it becomes a child.
  // Null only deletes the one there.
  void ReplaceWidget(Ctl c, QWidget* widget);
  // Reads the window's size into the layout's metrics.
  void ReadMetrics();
  // Puts every widget where the layout has its control.
  void Apply();
  // The layout worked out again for the window's size, as a resize does.
  void Relayout();

  // Set by the window.
  std::function<void(double)> setOuterWidth;
  std::function<void()> saveLayout;
  std::function<void()> focusMainView;
  std::function<void(bool)> showTesterGridButtons;
  std::function<void()> sizeCurrent;

  // MainLayoutHost
  void SetOuterWidth(double twips) override;
  void SaveMainFormLayout() override;
  void FocusMainView() override;
  void SetTesterResourceButtons(bool show) override;
  int32_t CompletionTester() const override;
  void SizeCurrent() override;
  void SetMousePopUpView() override;
  void FitThumbNail2() override;
  TwipRect TabClientArea(int strip, const TwipRect& rect) const override;
  void BringToFront(Ctl c) override;
  void Placed() override { Apply(); }
  void UpdateFormMetrics(FormMetrics& form) override;
  void SizeDesignCenter(double left, double width) override;
  // The probe placement panel laid out again with its splitter bar (2) where the layout has it;
  // the revision page's report list ending at its splitter bar (3).
  void ResizeProbesView() override;
  void ResizeRevisionView() override;
  // A splitter bar (0 to 3) dragged to `left` (twips, in its panel) and released.
  void DragSplitterTo(int index, double left);
  // The design centre below the explorer and the views.
  DesignCentreWidget* DesignCentre() const { return designCentre_; }
  DftPanelWidget* DftPanel() const { return dftPanel_; }
  BeadDesignPageWidget* BeadPage() const { return beadPage_; }
  ProbesPanelWidget* ProbesPage() const { return probesPage_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The tab strips' focus in and out; the wheel over a strip is held back.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeControls(QWidget* explorer, QWidget* current, QWidget* mainView);
  void TabClicked(int strip, int index);
  void TabChanged(int strip, int index);
  // Gives the strip the layout's tabs when they differ; true when it changed.
  bool SyncTabStrip(int strip);
  // The probe panel's splitter bar (2) and its drag bar over the panel, where its arrangement put
  // the bar: over the panel's height on the "Edit Macro" and "Manual" pages, above the pages.
  void PlaceProbesSplitter();
  std::shared_ptr<MainLayout> keep_;
  MainLayout& layout_;
  std::array<QWidget*, kCtlCount> widgets_{};
  bool applying_ = false;
  DesignCentreWidget* designCentre_ = nullptr;
  DftPanelWidget* dftPanel_ = nullptr;
  BeadDesignPageWidget* beadPage_ = nullptr;
  ProbesPanelWidget* probesPage_ = nullptr;
  TwipRect designRect_{};
  void MakeDesignCentre();
};

}  // namespace qx
