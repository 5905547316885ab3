#include "app/shell/qt/main_button_states.h"

#include <algorithm>

#include <QHeaderView>
#include <QTableView>

#include "app/shell/qt/main_panes.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/qt/revision_page_widget.h"
#include "platform/qt/qt_data_grid.h"

namespace qx {

QtButtonStateTargets::QtButtonStateTargets(MainViews* views, CurrentItemWidget* page, RevisionPageWidget* revisions)
    : views_(views), page_(page), revisions_(revisions) {}

void QtButtonStateTargets::SetViewsLockedValue(bool locked) {
  if (views_) views_->SetViewsLockedValue(locked);
}

void QtButtonStateTargets::SetCompareGridRowHeights(int32_t twips) {
  if (!revisions_) return;
  const int px = std::max(1, MainPanes::Px(twips));
  for (int32_t i = 0; i < kCompareGridCount; ++i)
    revisions_->DataGrid(i).View()->verticalHeader()->setDefaultSectionSize(px);
}

void QtButtonStateTargets::SetDetailGridsLayout(int32_t rowHeight, bool showColumn1) {
  if (page_) page_->SetDetailGridsLayout(rowHeight, showColumn1);
}

void QtButtonStateTargets::ShowNetGrid(int index) {
  if (page_) page_->ShowNetGrid(index);
}

void QtButtonStateTargets::SetCurrentFrameCaption(int index, const std::string& caption) {
  if (page_) page_->SetFrameCaption(index, caption);
}

// The current-item page's "NCN" (the DFT and bead panels keep their own buttons).
void QtButtonStateTargets::SetToggleButton(int which, int32_t value, const std::string& image) {
  if (which == 0 && page_) page_->SetToolButtonState(2, "NCN", value, image);
}

}  // namespace qx
