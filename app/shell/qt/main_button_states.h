#pragma once
// The main window's button states on its widgets: the load's adaptation of the views' lock, the
// compare grids, the current-item page's detail grids, net grid and Net caption
// (SetProductTypeView), and the no-connect toggle buttons of the current-item page, the DFT panel
// and the bead design panel.
#include <QPointer>

#include "app/shell/button_states.h"

namespace qx {

class CurrentItemWidget;
class MainPanes;
class MainViews;
class RevisionPageWidget;

class QtButtonStateTargets final : public ButtonStateTargets {
 public:
  // `panes` holds the DFT and bead design panels (none: their buttons are left alone).
  QtButtonStateTargets(MainViews* views, CurrentItemWidget* page, RevisionPageWidget* revisions,
                       MainPanes* panes = nullptr);

  void SetViewsLockedValue(bool locked) override;
  void SetCompareGridRowHeights(int32_t twips) override;
  void SetDetailGridsLayout(int32_t rowHeight, bool showColumn1) override;
  void ShowNetGrid(int index) override;
  void SetCurrentFrameCaption(int index, const std::string& caption) override;
  void SetToggleButton(int which, int32_t value, const std::string& image) override;

 private:
  MainViews* views_;
  QPointer<CurrentItemWidget> page_;
  QPointer<RevisionPageWidget> revisions_;
  QPointer<MainPanes> panes_;
};

}  // namespace qx
