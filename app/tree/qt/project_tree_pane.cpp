/*
 * Draws the tree's node pictures in code and hands them, by image key, to the tree view that the
 * pane wraps. The constructor builds the view over the caller's tree, lets it fill the pane
 * without margins and then registers one icon per key or key family. The plain page goes in first,
 * both as "StandardImage" and as the fallback for keys without a picture of their own. After
 * construction the pane only hands out the view through View().
 */
#include "app/tree/qt/project_tree_pane.h"

#include <QPainter>
#include <QPixmap>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/qt/qt_tree_view.h"

namespace qx {

namespace {

enum class TreePictureShape { Page, Box, Disc, Net, Board };

// A 16-pixel picture drawn in code: a few shapes in the kind's colour.
QIcon DrawnTreePicture(TreePictureShape shape, const QColor& color) {
  QPixmap pixmap(16, 16);
  // A new QPixmap has undefined contents, so it is cleared to transparent before the shape is
  // painted; without this the area around the shape could show garbage.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color.darker(150), 1));
  p.setBrush(color);
  switch (shape) {
    case TreePictureShape::Page:
      // The page keeps a white face whatever the kind's colour is; the colour shows only in its
      // outline and text lines.
      p.setBrush(Qt::white);
      p.drawRect(3, 1, 10, 14);
      p.drawLine(5, 5, 11, 5);
      p.drawLine(5, 8, 11, 8);
      p.drawLine(5, 11, 9, 11);
      break;
    case TreePictureShape::Box: p.drawRoundedRect(2, 3, 12, 10, 2, 2); break;
    case TreePictureShape::Disc: p.drawEllipse(3, 3, 10, 10); break;
    case TreePictureShape::Net:
      // A net is two crossing lines with no area to fill, so the thin dark outline pen gives way
      // to a two-pixel pen in the kind's own colour.
      p.setPen(QPen(color, 2));
      p.drawLine(2, 8, 14, 8);
      p.drawLine(8, 3, 8, 13);
      break;
    case TreePictureShape::Board:
      p.drawRect(1, 3, 14, 10);
      p.setBrush(Qt::yellow);
      p.drawEllipse(4, 6, 3, 3);
      p.drawEllipse(9, 6, 3, 3);
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

ProjectTreePane::ProjectTreePane(platform::TreeView& tree, QWidget* parent)
    : QWidget(parent), view_(std::make_unique<platform::QtTreeView>(tree, this)) {
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(view_->View());
  const QIcon standard = DrawnTreePicture(TreePictureShape::Page, Qt::gray);
  view_->SetImage("StandardImage", standard);
  view_->SetFallbackImage(standard);
  const QIcon board = DrawnTreePicture(TreePictureShape::Board, QColor(0, 128, 0));
  for (const char* key : {"CB|", "CBS|"}) view_->SetImage(key, board);
  for (const char* key : {"FX|", "TSTR|", "PLS|", "FIDS|", "DV|"})
    view_->SetImage(key, DrawnTreePicture(TreePictureShape::Box, QColor(0, 0, 255)));
  view_->SetImage("NT|", DrawnTreePicture(TreePictureShape::Net, QColor(0, 128, 128)));
  view_->SetImage("NC|", DrawnTreePicture(TreePictureShape::Net, Qt::gray));
  view_->SetImage("SCNK|", DrawnTreePicture(TreePictureShape::Net, QColor(128, 0, 128)));
  view_->SetImage("PO|", DrawnTreePicture(TreePictureShape::Disc, Qt::red));
  view_->SetImage("PART|", DrawnTreePicture(TreePictureShape::Box, QColor(128, 64, 0)));
  view_->SetImage("TPAD|", DrawnTreePicture(TreePictureShape::Disc, QColor(192, 160, 0)));
  view_->SetImage("BPAD|", DrawnTreePicture(TreePictureShape::Disc, QColor(0, 160, 192)));
  view_->SetImage("AN|", DrawnTreePicture(TreePictureShape::Net, QColor(0, 160, 0)));
  // Gives ten keys without a closing bar: "PT1" to "PT5" in red and "PB1" to "PB5" in blue.
  for (int type = 1; type <= 5; ++type) {
    view_->SetImage("PT" + std::to_string(type), DrawnTreePicture(TreePictureShape::Disc, Qt::red));
    view_->SetImage("PB" + std::to_string(type), DrawnTreePicture(TreePictureShape::Disc, Qt::blue));
  }
  view_->SetImage("None", QIcon());
}

// Defined here because the header only forward declares QtTreeView, and the unique_ptr needs the
// complete type to delete it.
ProjectTreePane::~ProjectTreePane() = default;

}  // namespace qx
