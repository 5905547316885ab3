#pragma once
// The main window's button states on its widgets: the load's adaptation of the views' lock, the
// compare grids, the current-item page's detail grids, net grid and Net caption
// (SetProductTypeView), and the current-item page's no-connect toggle button.
#include <QPointer>

#include "app/shell/button_states.h"

namespace qx {

class CurrentItemWidget;
class MainViews;
class RevisionPageWidget;

class QtButtonStateTargets final : public ButtonStateTargets {
 public:
  QtButtonStateTargets(MainViews* views, CurrentItemWidget* page, RevisionPageWidget* revisions);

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
};

}  // namespace qx
