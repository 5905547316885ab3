// The main window's timers on the platform's timer clock: the end of a redraw suppression, the
// deferred relayout after resizing, and the general-purpose time-out of the update download.
#include "app/shell/main_layout.h"

#include <algorithm>
#include <cmath>

#include "app/base/program_state.h"

namespace qx {

void MainLayout::tmrAutoRedraw_Timer() {
  try {
    Host().SetBoardViewsAutoRedraw(true);
  } catch (...) {
  }
  tmrAutoRedraw.SetEnabled(false);
}

void MainLayout::tmrResize_Timer() {
  tmrResize.SetEnabled(false);
  if (Program().gbMainFormReady) RunResize();
}

void MainLayout::tmrGeneralPurpose_Timer(int index) {
  // Element 0 keeps firing until the next update check restarts it.
  if (index == 0) Program().window.gbDownloadTimedOut = true;
}

void MainLayout::Form_Resize() {
  if (!Program().gbMainFormReady) return;
  tmrResize.SetEnabled(false);
  tmrResize.SetEnabled(true);
}

void MainLayout::RunResize() {
  try {
    Host().UpdateFormMetrics(form);
  } catch (...) {
  }
  if (form.state == FormWindowState::Minimized) return;
  MainLayoutHost& host = Host();
  auto step = [](auto&& f) {
    try {
      f();
    } catch (...) {
    }
  };
  step([&] { host.SetThumbNailsHidden(true); });
  step([&] { psFormResize(C(Ctl::imgSplitter0).Left, C(Ctl::imgSplitter1).Left); });
  step([&] { host.FocusMainView(); });
  step([&] { host.SetThumbNailsHidden(false); });
}

void MainLayout::Resize() { psFormResize(C(Ctl::imgSplitter0).Left, C(Ctl::imgSplitter1).Left); }

void MainLayout::LoadAllSettings() { qx::LoadAllSettings(hidePanelBoxes); }

void gsSuppressQuorvexRedraw(float ms) {
  MainLayout& layout = MainFormLayout();
  layout.Host().SetBoardViewsAutoRedraw(false);
  // A wait too long for the timer is the longest it takes.
  constexpr float kLongest = 2147483520.0f;  // the largest float below 2^31
  const int32_t interval = ms > 0 ? static_cast<int32_t>(std::lround(std::min(ms, kLongest))) : 800;
  layout.tmrAutoRedraw.SetInterval(interval);
  layout.tmrAutoRedraw.SetEnabled(false);
  layout.tmrAutoRedraw.SetEnabled(true);
}

}  // namespace qx
