#pragma once
// The design centre's form ("picDesignCenter"): the section headers lblDesign(1) to (7) as
// clickable labels and the pages picDesign(0) to (6) stacked in one rectangle, placed in twips by
// DesignCentre. A page's content is set with SetPage (the plates page is built in; the bead,
// revision and DFT pages come from their own windows). What the centre asks of the main window's
// layout goes through the hooks.
#include <QEvent>
#include <QPointF>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <memory>

#include "app/views/design_centre.h"

class QLabel;

namespace qx {

class PlatesPageWidget;
class clsBeadEdit;
class clsDFTAnalysis;

// The main window's side of the centre; unset hooks do nothing.
struct DesignCentreWindowHooks {
  std::function<void(bool)> setSplitterVisible;
  std::function<double()> explorerScaleHeight;
  std::function<double()> explorerSplitterTop;
  std::function<void(float)> setExplorerSplitRatio;
  std::function<void()> formResize;
  std::function<void()> selectPlatesTab;
  std::function<void()> showProjectExplorer;
  std::function<void()> showCurrentPanel;
  std::function<void()> enterDftAnalysis;  // after the DFT page opened: the panel's run
  std::function<void()> showProbeCoverage;  // Probes Placement opened: the coverage frame shown
  std::function<std::string()> enterBeadDesign;  // the bead page bound; its header caption
  std::function<void()> runPlatesCutoutsMenu;      // the plates editor's "&Cutouts" pop-up
  std::function<void()> runEditProbesMenu;         // the probes editor's edit pop-up
  // The bead page's design (its board's net colours are reset on leaving Bead Design) and the
  // DFT panel's analysis (its area hidden on leaving DFT Analysis; its board titles the header);
  // null: none.
  std::function<clsBeadEdit*()> beadEdit;
  std::function<clsDFTAnalysis*()> dftAnalysis;
  // Leaving placement: the macro toolbar's "PadRules" released with the print caption.
  std::function<void()> releasePadRules;
  // A header dragged up or down moves the centre's splitter: the drag's press, moves and release
  // (global positions) go to the splitter bar. False when no splitter is shown.
  std::function<bool(QEvent::Type, QPointF, Qt::MouseButtons)> titleDrag;
};

class DesignCentreWidget : public QWidget {
 public:
  // With no calls the program's own (DesignCentreCalls) serve, with the window's hooks added.
  explicit DesignCentreWidget(QWidget* parent = nullptr);
  ~DesignCentreWidget() override;

  DesignCentre& Centre() { return centre_; }
  DesignCentreWindowHooks& Hooks() { return hooks_; }
  QLabel* Label(int32_t index) const { return labels_.at(static_cast<size_t>(index)); }
  QWidget* Page(int32_t page) const { return pages_.at(static_cast<size_t>(page)); }
  PlatesPageWidget* PlatesPage() const { return plates_; }
  // Puts the content into page `page` (0 to 6); the one there before goes.
  void SetPage(int32_t page, QWidget* content);
  // Captions, headers and pages as the centre has them.
  void Apply();

  static int Px(double twips);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Calls;
  DesignCentreWindowHooks hooks_;
  DesignCentre centre_;
  std::array<QLabel*, kDesignLabelCount> labels_{};
  std::array<QWidget*, kDesignPageCount> pages_{};
  PlatesPageWidget* plates_ = nullptr;
  bool applying_ = false;
};

}  // namespace qx
