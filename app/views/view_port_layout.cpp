#include "app/views/view_port_layout.h"

#include "boardlib/fileformat/file_options.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

constexpr float kViewPortSideMargin = 20;
constexpr float kViewPortTopMargin = 10;
constexpr float kViewPortTitleTop = 20;
constexpr float kLeftTitleGap = 40;
constexpr float kRightTitleAllowance = 80;
constexpr float kProgressRightGap = 20;

TwipBox PlaceBox(float left, float top, float width, float height) {
  return TwipBox{left, top, width, height, width >= 0 && height >= 0};
}

}  // namespace

ViewPortPlacement gfViewPortPlacement(int32_t index, const ViewPortMetrics& m, int32_t productCount) {
  ViewPortPlacement p;
  const float w = m.scaleWidth - 2 * kViewPortSideMargin;
  const float h = m.scaleHeight - 3 * kViewPortTopMargin;
  p.revisionVisible = productCount > 1;
  const float statusHeight = m.revisionHeight;
  float leftTitle = 0, rightTitle = 0, x = 0;
  if (index != 0) {
    p.toolbar = PlaceBox(kViewPortSideMargin, kViewPortTopMargin, m.toolbarWidth, m.toolbarHeight);
    x = m.toolbarWidth + kViewPortSideMargin;
  } else {
    if (m.leftTitleVisible) {
      p.leftTitle = PlaceBox(kViewPortSideMargin, kViewPortTitleTop, m.leftTitleWidth, m.revisionHeight);
      p.toolbar = PlaceBox(kViewPortSideMargin + m.leftTitleWidth + kLeftTitleGap, kViewPortTopMargin,
                           m.toolbarWidth, m.toolbarHeight);
      leftTitle = m.leftTitleWidth;
    } else {
      p.toolbar = PlaceBox(kViewPortSideMargin, kViewPortTopMargin, m.toolbarWidth, m.toolbarHeight);
    }
    if (m.rightTitleVisible) {
      p.rightTitle = PlaceBox(w - m.rightTitleWidth, kViewPortTitleTop, m.rightTitleWidth, m.revisionHeight);
      rightTitle = m.rightTitleWidth + kRightTitleAllowance;
    }
    x = p.toolbar.left + kViewPortSideMargin + m.toolbarWidth;
  }
  float statusLeft = 0, statusWidth = 0;
  if (p.revisionVisible) {
    p.revision = PlaceBox(x, kViewPortTopMargin, m.revisionWidth, m.revisionHeight);
    p.board = PlaceBox(x + m.revisionWidth, kViewPortTopMargin, m.boardComboWidth, m.revisionHeight);
    statusLeft = x + m.revisionWidth + m.boardComboWidth + m.versionComboWidth;
    statusWidth = w - m.revisionWidth - m.boardComboWidth - m.versionComboWidth - m.toolbarWidth;
  } else {
    p.board = PlaceBox(x, kViewPortTopMargin, m.boardComboWidth, m.revisionHeight);
    statusLeft = x + m.boardComboWidth + m.versionComboWidth;
    statusWidth = w - m.boardComboWidth - m.versionComboWidth - m.toolbarWidth;
  }
  p.version =
      PlaceBox(p.board.left + m.boardComboWidth, kViewPortTopMargin, m.versionComboWidth, m.revisionHeight);
  statusWidth -= leftTitle + rightTitle;
  p.status = PlaceBox(statusLeft, 0, statusWidth, statusHeight);
  const float narrow = index != 0 ? kNarrowStatusBar1 : kNarrowStatusBar0;
  // A bar that cannot be placed keeps the width it has, and its panels follow that width.
  p.netAndPartShown = !((p.status.placed ? statusWidth : m.statusWidth) < narrow);
  p.sideSprings = !p.netAndPartShown;
  if (index == 0)
    p.progress = PlaceBox(w - m.progressWidth - kProgressRightGap,
                          (statusHeight - m.progressHeight) / 2 + kViewPortTopMargin, m.progressWidth,
                          m.progressHeight);
  p.view = PlaceBox(kViewPortSideMargin, statusHeight + kViewPortTopMargin, w, h - statusHeight);
  return p;
}

void psInitViewDefaults(qsb::Quorvex& view) {
  using qsb::qviHighlightTypes;
  view.FileOptions().SetSetPartTypeByName(false);
  view.SetBottomViewFlip(qsb::qviBottomViewFlip::qvBVFHorizontal);
  view.SetHighlightColors(qviHighlightTypes::qvHLDatum, qsb::qviSetColor::qvSCScreen, 255);
  view.SetSideIndicator(qsb::qviSideIndicator::qvSIOutline);
  view.SetHighlightColors(qviHighlightTypes::qvHLPinOne, qsb::qviSetColor::qvSCScreen, 0x8F8F8F);
}

}  // namespace qx
