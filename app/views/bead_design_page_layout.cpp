// Where the bead page's controls go on each page, in twips of the page.
#include "app/views/bead_design_page.h"

namespace qx {

namespace {

BeadRect BeadLayoutRect(double left, double top, double width, double height) {
  BeadRect r{left, top, width, height, width >= 0 && height >= 0};
  return r;
}

}  // namespace

BeadPageLayout LayoutBeadPage(int32_t page, const BeadPageLayoutInput& in) {
  BeadPageLayout l;
  switch (page) {
    case 0: {  // Place
      l.toolbar = BeadLayoutRect(60, 20, in.toolbarWidth, in.toolbarHeight);
      l.label0 = BeadLayoutRect(in.toolbarWidth + 120, 60, in.labelWidth0, 255);
      l.label1 = BeadLayoutRect(l.label0.left + in.labelWidth0 + 60, 60, in.labelWidth1, 255);
      const double w = (in.width - in.placeListWidth - 300) / 2;
      l.listBar = BeadLayoutRect(60, 20 + in.toolbarHeight + 20, w, in.listBarHeight);
      l.countsList = BeadLayoutRect(60, l.listBar.top + in.listBarHeight + 60, w,
                                    in.height - 120 - in.toolbarHeight - in.listBarHeight);
      const double t = 20 + in.toolbarHeight;
      const double h = in.height - in.toolbarHeight - 40;
      l.placeList = BeadLayoutRect(in.width - in.placeListWidth - 40, t, in.placeListWidth, h);
      l.grid = BeadLayoutRect(60 + w + 40, t, w, h);
      l.countsColumns = {63, 14, 14};
      l.placeColumns = {65, 30};
      break;
    }
    case 1: {  // Stencil
      const double h = in.height - 120 - in.toolbarHeight;
      const double side = h >= 3000 ? 3000 : h;
      const double w = (in.width - side - 300) / 2;
      const double top = in.toolbarHeight + 60;
      l.list0 = BeadLayoutRect(60, top, w, h);
      l.list1 = BeadLayoutRect(60 + w + 60, top, w, h);
      l.picture = BeadLayoutRect(l.list1.left + w + 60, top, side, side);
      l.toolbar = BeadLayoutRect(60, 0, in.width - 120, in.toolbarHeight);
      l.list0Columns = {20, 15, 20, 10, 30};
      l.list1Columns = {45, 15, 15, 15};
      break;
    }
    case 2: {  // Analyze
      l.toolbar = BeadLayoutRect(0, 0, in.toolbarWidth, 330);
      l.templateLabel = BeadLayoutRect(in.toolbarWidth, 40, in.width - in.toolbarWidth, 330);
      l.list0 = BeadLayoutRect(0, 330, in.width, in.height - 330);
      l.list0Columns = {37, 10, 10, 10, 10, 10, 10};
      break;
    }
    case 3:
    case 4: {  // Keepouts, Cut Down Areas: the frames keep their left edges and widths
      l.toolbar = BeadLayoutRect(0, 0, in.width, in.toolbarHeight);
      const double top = in.toolbarHeight + 60, height = in.height - 60 - in.toolbarHeight;
      const bool cut = page == 4;
      l.frame0 = BeadLayoutRect(120, top, cut ? 4692 : 4332, height);
      l.frame1 = BeadLayoutRect(cut ? 4920 : 4560, top, cut ? 4692 : 4332, height);
      l.grid0 = BeadLayoutRect(120, 240, cut ? 4452 : 4092, height - 375);
      l.grid1 = l.grid0;
      break;
    }
    default: break;
  }
  return l;
}

}  // namespace qx
