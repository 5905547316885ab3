/*
 * Passes states decided elsewhere in the shell on to the widgets that show them. A call whose
 * target is missing does nothing. The page, the revision page and the panes are held in QPointers,
 * which read as null once Qt has destroyed the widget; the views pointer is a plain one, so the
 * views must outlive the calls made here.
 */
#include "app/shell/qt/main_button_states.h"

#include <algorithm>

#include <QHeaderView>
#include <QToolButton>
#include <QTableView>

#include "app/analysis/qt/dft_panel_widget.h"
#include "app/shell/qt/main_panes.h"
#include "app/views/bead_design_page.h"
#include "app/views/qt/bead_design_page_widget.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "app/views/qt/current_item_widget.h"
#include "app/views/qt/revision_page_widget.h"
#include "platform/qt/qt_data_grid.h"

namespace qx {

QtButtonStateTargets::QtButtonStateTargets(MainViews* views, CurrentItemWidget* page, RevisionPageWidget* revisions,
                                           MainPanes* panes)
    : views_(views), page_(page), revisions_(revisions), panes_(panes) {}

void QtButtonStateTargets::SetViewsLockedValue(bool locked) {
  if (views_) views_->SetViewsLockedValue(locked);
}

void QtButtonStateTargets::SetCompareGridRowHeights(int32_t twips) {
  if (!revisions_) return;
  // At least one pixel, so a height of 0 twips still gives rows that can be seen.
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

// The current-item page's "NCN", the DFT panel's and the bead design panel's "INCN" (each shows
// its image key as its text).
void QtButtonStateTargets::SetToggleButton(int which, int32_t value, const std::string& image) {
  if (which == 0) {
    if (page_) page_->SetToolButtonState(2, "NCN", value, image);
    return;
  }
  MainPanes* panes = panes_.data();
  if (!panes) return;
  if (which == 1) {
    if (DftPanelWidget* dft = panes->DftPanel())
      if (QToolButton* b = dft->Button(-1, "INCN")) {
        // Only the value 1 presses the button; 0, 2 or -1 release it.
        b->setChecked(value == 1);
        b->setText(QString::fromStdString(image));
      }
  } else if (which == 2) {
    if (BeadDesignPageWidget* beads = panes->BeadPage()) {
      // The state goes to the page behind the widget first, and Apply follows once both the
      // pressed state and the image are set.
      beads->Page().SetButtonState(0, "INCN", value == 1, image);
      beads->Apply();
    }
  }
}

}  // namespace qx
