#pragma once
// SetFormCaptionFromTag for a Qt window. A widget's Tag is its dynamic property "Tag"; a tab's
// Tag is its tab data, a list view column's Tag the header item's Qt::UserRole data. The kinds:
// QLabel "Label"; a QMenu (its title) and each of its actions "Menu"; QTabBar "TabStrip";
// QToolBar "Toolbar" (its actions' tool tips); QTreeWidget "ListView" (its column headers);
// buttons and group boxes take their caption from their Tag, every widget its tool tip.
class QWidget;

namespace qx {

void SetFormCaptionFromTag(QWidget& form);

}  // namespace qx
