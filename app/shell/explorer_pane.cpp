// The project explorer pane: its two tab strips, the splitter between them, the plates list
// beside the upper strip, the current-item pane's splitter, and the content shown for a tab.
#include <algorithm>

#include "app/shell/main_layout.h"
#include "app/base/program_state.h"

namespace qx {

namespace {

template <typename F>
void ExplorerStep(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

Ctl ViewSplitterOf(int index) { return static_cast<Ctl>(static_cast<int>(Ctl::imgViewSplitter0) + index); }
Ctl ViewDragBarOf(int index) { return static_cast<Ctl>(static_cast<int>(Ctl::picViewSplitter0) + index); }

}  // namespace

double MainLayout::StripSplitterLimit() const {
  // The strips' splitter stays inside the pane: the lower strip keeps a visible height.
  return std::max(C(Ctl::picProject0).Height - C(Ctl::imgViewSplitter0).Height - kMinLowerStripHeight, 0.0);
}

void MainLayout::picProject_Resize(int index) {
  ExplorerStep([&] {
    if (index == 0) {
      SizeTreeViews();
    } else if (index == 1) {
      Host().SizeCurrent();
    }
  });
}

void MainLayout::SizeTreeViews() {
  MainLayoutHost& host = Host();
  const MainWindowValues& v = Program().window;
  const double paneW = C(Ctl::picProject0).Width, paneH = C(Ctl::picProject0).Height;
  ExplorerStep([&] {
    if (bPlatesSplitterPlaced) return;
    C(Ctl::imgViewSplitter2).Left = 0.6 * paneW;
    bPlatesSplitterPlaced = true;
  });
  ExplorerStep([&] {
    if (msngExplorerSplitRatio <= 0) return;
    C(Ctl::imgViewSplitter0).Top = v.gsngViewPortHeight * msngExplorerSplitRatio + v.gsngViewPortTop;
    msngExplorerSplitRatio = 0;
  });
  ExplorerStep([&] {
    TwipRect& s = C(Ctl::imgViewSplitter0);
    s.Top = std::min(s.Top, StripSplitterLimit());
  });
  ExplorerStep([&] { Move(Ctl::tbExplorer0, 0, 0, paneW, form.explorerToolbarHeight); });
  const double tbH = C(Ctl::tbExplorer0).Height;
  ExplorerStep([&] {
    const double height = C(Ctl::imgViewSplitter0).Top - tbH;
    if (mbShowPlatesList) {
      Move(Ctl::tabViews0, 0, tbH, C(Ctl::imgViewSplitter2).Left, height);
      C(Ctl::imgViewSplitter2).Visible = true;
    } else {
      Move(Ctl::tabViews0, 0, tbH, paneW, height);
      C(Ctl::imgViewSplitter2).Visible = false;
    }
  });
  const TwipRect strip = C(Ctl::tabViews0);
  ExplorerStep([&] {
    C(Ctl::imgViewSplitter2).Top = strip.Top;
    host.BringToFront(Ctl::imgViewSplitter2);
    C(Ctl::picViewSplitter2).Top = strip.Top;
    C(Ctl::imgViewSplitter2).Height = strip.Height;
    C(Ctl::picViewSplitter2).Height = strip.Height;
  });
  const TwipRect client = host.TabClientArea(0, strip);
  ExplorerStep([&] {
    for (Ctl c : {Ctl::tvProject0, Ctl::tvProject2, Ctl::tvProject4})
      Move(c, client.Left, client.Top, client.Width, client.Height);
  });
  ExplorerStep([&] { Move(Ctl::tbExplorer2, client.Left, client.Top, client.Width, form.notesToolbarHeight); });
  ExplorerStep([&] {
    Move(Ctl::lsvSettings, client.Left, client.Top, client.Width, client.Height);
    const double w = C(Ctl::lsvSettings).Width;
    settingsColumns = {0.47 * w, 0.47 * w, 2 * w};
    host.BringToFront(Ctl::lsvSettings);
  });
  const double noteBarH = form.noteCountHeight;
  ExplorerStep([&] {
    Move(Ctl::sbNoteCount, client.Left, client.Top + client.Height - noteBarH, client.Width, noteBarH);
    host.BringToFront(Ctl::sbNoteCount);
  });
  ExplorerStep([&] {
    const double notesTb = C(Ctl::tbExplorer2).Height;
    Move(Ctl::rtbNotes, client.Left, client.Top + notesTb, client.Width, client.Height - notesTb - noteBarH);
    host.BringToFront(Ctl::rtbNotes);
  });
  ExplorerStep([&] {
    if (!mbShowPlatesList) return;
    const TwipRect& split = C(Ctl::imgViewSplitter2);
    Move(Ctl::lsvPlates, strip.Right() + split.Width, strip.Top, paneW - split.Left - split.Width,
         strip.Height);
    const double w = C(Ctl::lsvPlates).Width;
    platesColumns = {0.65 * w, 0.3 * w};
    host.BringToFront(Ctl::lsvPlates);
  });
  ExplorerStep([&] {
    const TwipRect& split = C(Ctl::imgViewSplitter0);
    Move(Ctl::tabViews1, 0, split.Bottom(), paneW, paneH - split.Top - split.Height);
  });
  ExplorerStep([&] {
    const TwipRect lower = host.TabClientArea(1, C(Ctl::tabViews1));
    Move(Ctl::tvProject3, lower.Left, lower.Top, lower.Width, lower.Height);
  });
  host.Placed();
}

// ---- View splitters ----

void MainLayout::imgViewSplitter_MouseDown(int index) {
  if (index < 0 || index > 2) return;
  TwipRect bar = C(ViewSplitterOf(index));
  bar.Visible = true;
  C(ViewDragBarOf(index)) = bar;
  Host().BringToFront(ViewDragBarOf(index));
  mbSplitterMoving = true;
  Host().Placed();
}

void MainLayout::imgViewSplitter_MouseMove(int index, double x, double y) {
  if (!mbSplitterMoving) return;
  const double H = form.innerHeight;
  switch (index) {
    case 0: {
      const double T = C(Ctl::imgViewSplitter0).Top + y;
      const TwipRect& hs = C(Ctl::imgHSplitter);
      double top = T;
      if (T < 1500) {
        top = 1500;
      } else if (T > 0.9 * H) {
        top = 0.9 * H;
      } else if (hs.Visible && T > hs.Top - 1000) {
        top = hs.Top - 1000;
      }
      C(Ctl::picViewSplitter0).Top = std::min(top, StripSplitterLimit());
      break;
    }
    case 1: {
      const double T = C(Ctl::imgViewSplitter1).Top + y;
      const double limit = 0.9 * C(Ctl::picProject1).Height;
      C(Ctl::picViewSplitter1).Top = T < 1000 ? 1000 : (T > limit ? limit : T);
      break;
    }
    case 2: {
      const double L = C(Ctl::imgViewSplitter2).Left + x;
      const double limit = 0.9 * C(Ctl::picProject0).Width;
      C(Ctl::picViewSplitter2).Left = L < 500 ? 500 : (L > limit ? limit : L);
      break;
    }
    default: return;
  }
  Host().Placed();
}

void MainLayout::imgViewSplitter_MouseUp(int index) {
  if (index < 0 || index > 2) return;
  TwipRect& s = C(ViewSplitterOf(index));
  TwipRect& bar = C(ViewDragBarOf(index));
  s.Top = bar.Top;
  s.Left = bar.Left;
  bar.Visible = false;
  mbSplitterMoving = false;
  if (index == 1) {
    Host().SizeCurrent();
  } else {
    SizeTreeViews();
  }
  Host().Placed();
}

// ---- Tab strips ----

void MainLayout::tabViews_GotFocus(int /*index*/) { mbTabViewsActive = true; }
void MainLayout::tabViews_LostFocus(int /*index*/) { mbTabViewsActive = false; }
void MainLayout::tabViews_MouseDown(int /*index*/) { mbTabViewsActive = true; }

void MainLayout::tabViews_BeforeClick(int index) {
  if (index < 0 || index > 1) return;
  auto& list = tabs[static_cast<size_t>(index)];
  const int sel = selectedTab[static_cast<size_t>(index)];
  if (sel >= 0 && sel < static_cast<int>(list.size())) list[static_cast<size_t>(sel)].highlighted = false;
}

std::string MainLayout::SelectedTabKey(int strip) const {
  if (strip < 0 || strip > 1) return {};
  const auto& list = tabs[static_cast<size_t>(strip)];
  const int sel = selectedTab[static_cast<size_t>(strip)];
  return sel >= 0 && sel < static_cast<int>(list.size()) ? list[static_cast<size_t>(sel)].key : std::string();
}

void MainLayout::tabViews_Click(int index) {
  if (!mbTabViewsActive) return;
  mbTabViewsActive = false;
  const std::string key = SelectedTabKey(index);
  if (index == 0) {
    SetView(key);
    return;
  }
  if (key == "CB") {
    C(Ctl::tvProject3).Visible = true;
    C(Ctl::rtbNotes).Visible = false;
  } else if (key == "Notes") {
    C(Ctl::tvProject3).Visible = false;
    C(Ctl::rtbNotes).Visible = true;
  } else if (key == "Plates" || key == "Settings") {
    C(Ctl::tvProject3).Visible = false;
    C(Ctl::rtbNotes).Visible = false;
  } else {
    return;
  }
  Host().Placed();
}

void MainLayout::SelectTabByUser(int strip, int tab) {
  tabViews_MouseDown(strip);
  SelectTabByCode(strip, tab);
}

void MainLayout::SelectTabByCode(int strip, int tab) {
  if (strip < 0 || strip > 1 || tab < 0 || tab >= static_cast<int>(tabs[static_cast<size_t>(strip)].size()))
    return;
  tabViews_BeforeClick(strip);
  selectedTab[static_cast<size_t>(strip)] = tab;
  tabViews_Click(strip);
}

void MainLayout::RemoveAllTabs(int strip) {
  if (strip < 0 || strip > 1) return;
  auto& list = tabs[static_cast<size_t>(strip)];
  while (!list.empty()) list.erase(list.begin());
  selectedTab[static_cast<size_t>(strip)] = 0;
}

void MainLayout::SetView(const std::string& key) {
  MainLayoutHost& host = Host();
  ExplorerStep([&] {
    C(Ctl::tvProject3).Visible = true;
    for (Ctl c : {Ctl::tvProject0, Ctl::tvProject4, Ctl::tvProject2, Ctl::tbExplorer2, Ctl::rtbNotes,
                  Ctl::sbNoteCount, Ctl::lsvSettings})
      C(c).Visible = false;
  });
  ExplorerStep([&] {
    if (key != "Fixture" && host.UnselectDrawingElements()) {
      host.SetSideViewNone();
      host.RedrawViewPorts();
    }
  });
  ExplorerStep([&] {
    if (key == "Fixture") {
      C(Ctl::tvProject0).Visible = true;
    } else if (key == "Tester") {
      C(Ctl::tvProject4).Visible = true;
    } else if (key == "CBDef") {
      C(Ctl::tvProject2).Visible = true;
    } else if (key == "Notes") {
      C(Ctl::tbExplorer2).Visible = true;
      C(Ctl::rtbNotes).Visible = true;
      C(Ctl::sbNoteCount).Visible = true;
    } else if (key == "Settings") {
      C(Ctl::lsvSettings).Visible = true;
      host.RefreshSettingsList();
    }
  });
  ExplorerStep([&] { SizeControls(C(Ctl::imgSplitter0).Left, C(Ctl::imgSplitter1).Left); });
  ExplorerStep([&] { host.SetViewMenusVisible(); });
  ExplorerStep([&] { host.SetMousePopUpView(); });
  Program().gbMainFormReady = true;
  host.Placed();
}

}  // namespace qx
