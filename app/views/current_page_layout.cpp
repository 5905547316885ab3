// SizeCurrent: the page's toolbar across the top, the two thumbnails stacked under it down to the
// horizontal splitter, then the Net, Part and Probe Coverage frames below the splitter; each frame
// holds its toolbar and a tab strip whose client area holds the frame's lists, grids and trees.
#include "app/views/current_page_layout.h"

#include "app/views/current_item_page.h"

namespace qx {

namespace {

// Gap on either side of a frame's toolbar and tab strip, so both are 160 narrower than the frame.
constexpr float kPageMargin = 80;

std::string PageCtl(const char* name, int32_t index) { return std::string(name) + "(" + std::to_string(index) + ")"; }

}  // namespace

CurrentPageLayout::CurrentPageLayout() {
  // Room a new page gives its controls before the first layout.
  At("tbCurrent(3)").height = 420;
  At("imgViewSplitter(1)") = PageControl{0, 3000, 4000, 60};
  // SizeCurrent moves the toolbars and cmbPadType by place and width alone, so the heights given
  // here last through each layout and decide where the controls under them begin.
  for (int32_t i = 0; i < 3; ++i) At(PageCtl("tbCurrent", i)).height = 390;
  At("cmbPadType").height = 315;
  At("framCurrent(2)").visible = false;
  At("tvProject(7)").visible = false;
  At("tvProject(8)").visible = false;
  At("tvProject(9)").visible = false;
  At("cmbPadType").visible = false;
  At("dbgPins(1)").visible = false;
  // dbgPins(0), dbgNet(0) and lvCB are not named here, so they come up visible when first reached,
  // one for each tab strip.
  for (int32_t i : {1, 2, 4}) At(PageCtl("dbgNet", i)).visible = false;
}

// An unknown name adds a visible control of zero size, so a misspelt one gives no error. Find
// looks without adding.
PageControl& CurrentPageLayout::At(const std::string& name) { return controls_[name]; }

const PageControl* CurrentPageLayout::Find(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : &it->second;
}

bool CurrentPageLayout::Move(const std::string& name, float left, float top, float width, float height) {
  // Refused before At is reached, so a move skipped by this overload adds no control. Zero passes.
  if (width < 0 || height < 0) return false;
  PageControl& c = At(name);
  c.left = left, c.top = top, c.width = width, c.height = height;
  return true;
}

bool CurrentPageLayout::Move(const std::string& name, float left, float top, float width) {
  return Move(name, left, top, width, At(name).height);
}

void CurrentPageLayout::BringToFront(const std::string& name) { At(name).z = zNext_++; }

PageControl CurrentPageLayout::Client(const std::string& tabStrip) const {
  PageControl r;
  // An unknown strip gives a rectangle of zeros. With the header at 300 and no border, a strip at
  // 590 that is 2430 high gives a client at 890 that is 2130 high.
  if (const PageControl* t = Find(tabStrip)) {
    r.left = t->left + tabBorder;
    r.top = t->top + tabHeader;
    r.width = t->width - 2 * tabBorder;
    r.height = t->height - tabHeader - tabBorder;
  }
  return r;
}

void CurrentPageLayout::TabClick(int32_t strip, const std::string& key) {
  if (strip == 0) {
    const bool tree = key == "Tree";
    At("tvProject(7)").visible = tree;
    for (int32_t i = 0; i < 2; ++i) At(PageCtl("dbgPins", i)).visible = !tree && gfPinsGridTag(i) == key;
  } else if (strip == 1) {
    const bool tree = key == "Tree", pads = key == "Pads";
    At("tvProject(8)").visible = tree;
    At("cmbPadType").visible = pads;
    if (pads) BringToFront("cmbPadType");
    for (int32_t i : {0, 1, 2, 4}) {
      // Under "Pads" the grid is chosen by its number, otherwise by its tag. The test for an empty
      // tag keeps an untagged grid hidden when the key is empty too.
      const bool shown = pads ? i == kNetPadsGrid : !tree && !gfNetGridTag(i).empty() && gfNetGridTag(i) == key;
      At(PageCtl("dbgNet", i)).visible = shown;
    }
  } else if (strip == 2) {
    At("lvCB").visible = key == "Summary";
    At("tvProject(9)").visible = key == "Probes";
  }
}

// Each section reads places that an earlier one has just written, so their order matters. A change
// to frameTag or mbFrameShown shows at the next call.
void SizeCurrent(CurrentPageLayout& page) {
  const float wp = page.pageWidth, hp = page.pageHeight, m = kPageMargin;
  // 1. The maximised frame, if any, alone; else the frames in use.
  int32_t maximised = -1;
  for (int32_t i = 0; i < 3 && maximised < 0; ++i)
    if (page.frameTag[static_cast<size_t>(i)] == "Maximize") maximised = i;
  if (maximised >= 0) {
    for (int32_t i = 0; i < 3; ++i)
      if (i != maximised) page.At(PageCtl("framCurrent", i)).visible = false;
  } else {
    page.At("framCurrent(0)").visible = true;
    page.At("framCurrent(1)").visible = true;
    page.At("framCurrent(2)").visible = page.mbFrameShown[2];
  }
  // 2. Toolbar and thumbnails.
  PageControl& bar = page.At("tbCurrent(3)");
  page.Move("tbCurrent(3)", 0, 0, wp);
  // The references to the bar and the splitter stay valid while later calls add controls, because
  // a std::map does not move its elements.
  PageControl& splitter = page.At("imgViewSplitter(1)");
  page.Move("ThumbNail1", 0, bar.height, wp, splitter.top / 2 - bar.height);
  const PageControl t1 = page.At("ThumbNail1");
  page.Move("ThumbNail2", t1.left, t1.top + t1.height, t1.width, t1.height);
  page.Move("imgViewSplitter(1)", t1.left, splitter.top, t1.width);
  // 3. Frame geometry.
  const PageControl t2 = page.At("ThumbNail2");
  const float sh = splitter.height;
  const float b = t2.top + t2.height;
  const float l = t2.left + 40, w = t2.width - 60, t = b + 20 + sh;
  float h = 0, tc = 0;
  if (maximised >= 0) {
    h = hp - (b + 20) - 20 - sh;
  } else if (page.mbFrameShown[2]) {
    // A maximised layout gives this frame another height, and the Move by width further down keeps
    // the height it finds, so 2900 is set again here.
    page.At("framCurrent(2)").height = 2900;
    tc = hp - 2860;
    // With b at 2580, a splitter 60 high and a page of 9000, tc is 6140 and h is 1710: Net runs
    // from 2660 to 4370 and Part from 4390 to 6100.
    h = (tc - (b + 20)) / 2 - sh;
  } else {
    // With the same numbers h is 3120: Net runs from 2660 to 5780 and Part from 5800 to 8920.
    h = (hp - (b + 20)) / 2 - 20 - sh;
  }
  // Call it only after the frame itself is placed, since the strip takes its size from the frame.
  // The client it returns is in the frame's own units.
  auto frameInside = [&](int32_t i) {
    const PageControl& f = page.At(PageCtl("framCurrent", i));
    const float tbh = page.At(PageCtl("tbCurrent", i)).height;
    page.Move(PageCtl("tabCurrent", i), m, tbh + 200, f.width - 2 * m, f.height - tbh - 300);
    page.Move(PageCtl("tbCurrent", i), m, 200, f.width - 2 * m);
    return page.Client(PageCtl("tabCurrent", i));
  };
  auto toClient = [&](const std::string& name, const PageControl& c) { page.Move(name, c.left, c.top, c.width, c.height); };
  // 4. Probe Coverage frame.
  if (page.mbFrameShown[2]) {
    if (page.frameTag[2] == "Maximize")
      page.Move("framCurrent(2)", l, t, w, h);
    else
      page.Move("framCurrent(2)", l, tc, w);
    const PageControl c = frameInside(2);
    toClient("lvCB", c);
    toClient("tvProject(9)", c);
    const float lw = page.At("lvCB").width;
    page.lvCBColumns = {0.45f * lw, 0.22f * lw, 0.22f * lw};
    page.BringToFront("lvCB");
  }
  // 5. Net frame.
  if (page.mbFrameShown[1]) {
    page.Move("framCurrent(1)", l, t, w, h);
    const PageControl c = frameInside(1);
    toClient("tvProject(8)", c);
    page.BringToFront("tvProject(8)");
    for (int32_t i : {0, 1, 2, 4}) {
      toClient(PageCtl("dbgNet", i), c);
      page.BringToFront(PageCtl("dbgNet", i));
    }
    page.Move("cmbPadType", c.left, c.top, c.width);
    page.BringToFront("cmbPadType");
    const float ch = page.At("cmbPadType").height;
    // Takes back part of the place the loop gave this grid: under a box 315 high it begins 335
    // below the client's top and ends 20 above its bottom.
    page.Move("dbgNet(4)", c.left, c.top + ch + 20, c.width, c.height - ch - 40);
  }
  // 6. Part frame, below the Net frame unless maximised.
  if (page.mbFrameShown[0]) {
    if (page.frameTag[0] == "Maximize") {
      page.Move("framCurrent(0)", l, t, w, h);
    } else {
      // Net's rectangle from the section above is the base here, so that section has to run first.
      const PageControl& net = page.At("framCurrent(1)");
      page.Move("framCurrent(0)", l, net.top + net.height + 20, w, h);
    }
    const PageControl c = frameInside(0);
    toClient("tvProject(7)", c);
    toClient("dbgPins(0)", c);
    toClient("dbgPins(1)", c);
    page.BringToFront("dbgPins(0)");
    page.BringToFront("dbgPins(1)");
  }
}

}  // namespace qx
