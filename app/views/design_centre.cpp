/*
 * Switches the design centre between its pages and lays out its headers. A header click changes
 * the tags, and SetDesignView then leaves the old page, derives the open view from the tags,
 * enters the new page and renews captions and layout. The open view is kept in the program's
 * window state, not in the centre, and the captions and the header layout read it from there. Work
 * outside the centre goes through the calls object. Free functions at the end size the centre
 * within its window and word the solder mask warning.
 */
#include "app/views/design_centre.h"

#include "app/probes/probes_panel.h"

#include <algorithm>
#include <exception>

#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/plate_objects.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/board_keepouts.h"
#include "app/fixture/plate_edit.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plates.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "app/views/plates_page.h"
#include "app/views/revision_manager.h"
#include "app/views/view_names.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/reached_defaults.h"

namespace qx {

namespace {

// Every step of a switch or a layout runs on its own: a failing one is skipped.
template <typename F>
void DesignStep(F&& f) {
  // A throw also loses whatever follows it in the same step, so work that must happen regardless
  // needs a step of its own.
  try {
    f();
  } catch (...) {
  }
}

// The position is the header's index, which also serves as the view number. A missing entry would
// be a null pointer, which the constructor would then assign to a string.
constexpr std::array<const char*, kDesignLabelCount> kDesignCaptions = {
    "Project Explorer", "Probes Placement", "Plates Design", "Bead Design", "Revision Manager",
    "DFT Analysis",     "Coverage",         "Test Plan Auditor", "Current"};

}  // namespace

// ---- The program's side of the calls ----

void DesignCentreCalls::RunPlatesCutoutsMenu() { platform::NoteReachedDefault("DesignCentreCalls::RunPlatesCutoutsMenu"); }
void DesignCentreCalls::RunEditProbesMenu() { platform::NoteReachedDefault("DesignCentreCalls::RunEditProbesMenu"); }

void DesignCentreCalls::SetRevisionManagerCaption() {
  if (RevisionManager* revisions = ActiveRevisionManager()) revisions->psSetRevisionManagerCaption();
}

void DesignCentreCalls::LeavePlatesDesign() {
  // The page's drills-only view ends with the page: its button is out of reach while it is closed.
  if (PlatesPage* page = ActivePlatesPage()) page->EndPlateDrillsView();
  auto plate = gfCurrentPlate();
  gsUnselectPlateObjects(plate.get());
  gsSetPlateObjectsVisible(plate.get(), false);
}

void DesignCentreCalls::SetBoardViewsHidden(bool hide) { MainWindow().SetHideViews(hide); }

void DesignCentreCalls::SetKeepOutsVisible(bool visible, int32_t type) {
  gsSetKeepOutsVisible(CurrentSession().CurrentProduct().get(), visible, type);
}

void DesignCentreCalls::EnterProbesPlacement() { gProbesPanel().SetProbesView(); }

void DesignCentreCalls::EnterPlatesDesign() {
  SelectPlatesTab();
  gPlateEdit().SetCutoutFillStyle(CurrentSession().CurrentProduct().get());
  gsSetPlateObjectsVisible(gfCurrentPlate().get(), true);
}

void DesignCentreCalls::EnterDftAnalysis() {
  MainWindow().ShowProgressBar("Initializing DFT Analysis", true);
  SetKeepOutsVisible(true, 1);
  // A failing set-up is skipped, as every step here; the bar goes all the same.
  try {
    // The step around this call would catch a failure too, but only after leaving this function
    // with the progress bar still up.
    RefreshDftAnalysis();
  } catch (const std::exception&) {
  }
  MainWindow().ShowProgressBar("", false);
}

// ---- The centre ----

DesignCentre::DesignCentre() : DesignCentre(std::make_shared<DesignCentreCalls>()) {}

DesignCentre::DesignCentre(std::shared_ptr<DesignCentreCalls> calls) : calls_(std::move(calls)) {
  for (int32_t i = 0; i < kDesignLabelCount; ++i) {
    tags_[static_cast<size_t>(i)] = "Hidden";
    captions_[static_cast<size_t>(i)] = kDesignCaptions[static_cast<size_t>(i)];
    // Headers 1 to 6 lie in the centre; 7 is never shown there, 0 and 8 while their pane is closed.
    labelVisible_[static_cast<size_t>(i)] = i >= 1 && i <= 6;
  }
  // Together with SetCalls this keeps calls_ from being null, and the other methods use it without
  // a test.
  if (!calls_) calls_ = std::make_shared<DesignCentreCalls>();
}

void DesignCentre::SetCalls(std::shared_ptr<DesignCentreCalls> calls) {
  calls_ = calls ? std::move(calls) : std::make_shared<DesignCentreCalls>();
}

int32_t DesignCentre::View() { return Program().window.designViewMode; }

void DesignCentre::SetDesignViewLabels(int32_t section) {
  // An empty tag means open. Header 0 is left alone, and a section of 0 closes all the others.
  // Only tags change here, so SetDesignView has to follow.
  for (int32_t i = 1; i < kDesignLabelCount; ++i) tags_[static_cast<size_t>(i)] = i == section ? "" : "Hidden";
}

void DesignCentre::SetDesignView() {
  int32_t& view = Program().window.designViewMode;
  // Copied because view refers to the stored value, which is overwritten below while the old
  // number is still needed for leaving and for the explorer's ratio.
  const int32_t old = view;
  DesignStep([&] {
    // This also runs when the same page stays open, which is then left and entered again.
    if (old == kDesignBeads) {
      captions_[kDesignBeads] = "Bead Design";
      calls_->LeaveBeadDesign();
    } else if (old == kDesignPlates) {
      calls_->LeavePlatesDesign();
    } else if (old == kDesignDft) {
      calls_->LeaveDftAnalysis();
    }
  });
  view = kDesignNone;
  // The views are shown again in the last step, which runs even if a step between fails.
  DesignStep([&] { calls_->SetBoardViewsHidden(true); });
  for (int32_t i = 1; i <= kDesignPageCount; ++i) {
    const bool open = tags_[static_cast<size_t>(i)].empty();
    // Pages count from 0 and headers from 1, so header 3 opens page 2.
    pageVisible_[static_cast<size_t>(i - 1)] = open;
    if (open) view = i;  // the highest open header wins
  }
  // Must come before the new page is entered, which shows the keep-outs it needs.
  DesignStep([&] { calls_->SetKeepOutsVisible(false, 0); });
  DesignStep([&] { calls_->SetSplitterVisible(view != kDesignNone); });
  DesignStep([&] {
    switch (view) {
      case kDesignProbes:
        calls_->SetKeepOutsVisible(true, 3);
        calls_->SetKeepOutsVisible(true, 1);
        calls_->EnterProbesPlacement();
        break;
      case kDesignPlates: calls_->EnterPlatesDesign(); break;
      case kDesignBeads:
        captions_[kDesignBeads] = calls_->EnterBeadDesign();
        calls_->SetKeepOutsVisible(true, 2);
        break;
      case kDesignDft: calls_->EnterDftAnalysis(); break;
      default: break;
    }
  });
  DesignStep([&] {
    if (view != kDesignProbes) calls_->ReleasePadRules();
  });
  // The explorer keeps its proportion only across the change between all closed and one open.
  DesignStep([&] {
    calls_->SetExplorerSplitRatio(0);
    // From closed to open, with h at 6000 and t at 3000, the ratio is 0.67. From one open page to
    // another it stays at the 0 set above.
    if ((old == kDesignNone) != (view == kDesignNone)) {
      const double h = calls_->ExplorerScaleHeight(), t = calls_->ExplorerSplitterTop();
      if (h + t > 0) calls_->SetExplorerSplitRatio(static_cast<float>(h / (h + t)));
    }
  });
  // The captions come after the new view is stored, because they are chosen by it, and before the
  // layout.
  DesignStep([&] { calls_->SetRevisionManagerCaption(); });
  DesignStep([&] { psSetProbesPlacementCaption(); });
  DesignStep([&] { psSetPlatesDesignCaption(); });
  DesignStep([&] { psSetDFTAnalysisCaption(); });
  DesignStep([&] { picDesignCenter_Resize(); });
  DesignStep([&] { calls_->FormResize(); });
  DesignStep([&] { calls_->SetBoardViewsHidden(false); });
}

void DesignCentre::psArrangeDesignLabels() {
  const double G = kDesignGap;
  const int32_t open = View();
  int32_t n = 0;
  for (int32_t i = 0; i < kDesignLabelCount; ++i)
    if (labelVisible_[static_cast<size_t>(i)]) ++n;
  if (n == 0) return;
  const double h1 = labelHeight;
  int32_t k = 0;
  for (int32_t i = 0; i < kDesignLabelCount; ++i) {
    if (!labelVisible_[static_cast<size_t>(i)]) continue;
    DesignRect& r = labels_[static_cast<size_t>(i)];
    r.Height = h1;
    if (open == kDesignNone) {
      // All closed: n headers share one row with n + 1 gaps. Six of them at a width of 6700 and a
      // gap of 100 are 1000 wide each.
      const double w = (scaleWidth - G * (n + 1)) / n;
      r = {G + k * (G + w), G, w, h1, true};
      ++k;
    } else if (i == open) {
      r = {G, G, scaleWidth - 2 * G, h1, true};
    } else {
      // The open header has the top row to itself, so n - 1 share the bottom row with n gaps: with
      // the same numbers, five of 1220. k counts just the headers placed in the row, so the open
      // one leaves no hole.
      const double w = n > 1 ? (scaleWidth - G * n) / (n - 1) : 0;
      r = {G + k * (G + w), scaleHeight - h1 - G, w, h1, true};
      ++k;
    }
  }
}

void DesignCentre::lblDesign_MouseUp(int32_t index, int32_t button) {
  if (button != 1) {
    if (index == kDesignProbes) calls_->RunPlatesCutoutsMenu();
    if (index == 0) calls_->RunEditProbesMenu();
    return;
  }
  if (index == 0) {
    calls_->ShowProjectExplorer();
    return;
  }
  if (index == kDesignLabelCount - 1) {
    tags_[static_cast<size_t>(index)].clear();
    // SetDesignView is not called, so an open design page stays as it is.
    calls_->ShowCurrentPanel();
    return;
  }
  if (index < 1 || index >= kDesignLabelCount - 1) return;
  // A click on the open header closes its page and leaves none open. With 1 open, a click on 3
  // closes 1 and opens 3, and a second click on 3 closes that too.
  if (tags_[static_cast<size_t>(index)] != "Hidden") {
    tags_[static_cast<size_t>(index)] = "Hidden";
  } else {
    SetDesignViewLabels(index);
  }
  SetDesignView();
}

void DesignCentre::picDesignCenter_Resize() {
  const double m = kDesignGap;
  int32_t n = 0;
  for (bool v : labelVisible_) n += v ? 1 : 0;
  // With a single header there is no bottom row to spare, so twice the half height takes off just
  // the top one. With more, a header of 300, a gap of 40 and a height of 6000 put the page from
  // 380 to 5620, one gap above the row at 5660.
  const double h = n <= 1 ? labelHeight / 2 : labelHeight;
  const double top = 2 * m + labelHeight;
  DesignStep([&] { psArrangeDesignLabels(); });
  const DesignRect page{m, top, std::max(scaleWidth - 2 * m, 0.0), std::max(scaleHeight - 2 * h - 4 * m, 0.0), true};
  for (size_t p = 0; p < pages_.size(); ++p) {
    pages_[p] = page;
    // The pages share one rectangle and differ only in whether they show.
    pages_[p].Visible = pageVisible_[p];
  }
  DesignStep([&] { calls_->Arranged(); });
}

void DesignCentre::psSetProbesPlacementCaption() {
  std::string& caption = captions_[kDesignProbes];
  if (View() != kDesignProbes) {
    caption = "Probes Placement";
    return;
  }
  const auto& series = Placement().active.currentSeries;
  // Without a current series the caption keeps its last text.
  if (!series) return;
  caption = "Probes Placement: " + gfSideName(series->Side()) + ", " + gfGetProbeTypeName(series->ProbeSize());
}

void DesignCentre::psSetPlatesDesignCaption() {
  std::string& caption = captions_[kDesignPlates];
  if (View() != kDesignPlates) {
    caption = "Plates Design";
    return;
  }
  auto plate = gfCurrentPlate();
  caption = plate ? "Plates Design: " + plate->Name() : "Plates Design: No Plate Selected";
}

void DesignCentre::psSetDFTAnalysisCaption() {
  std::string& caption = captions_[kDesignDft];
  if (View() != kDesignDft) {
    caption = "DFT Analysis";
    return;
  }
  // Without an analysis the caption stays as it was, while an analysis without a board brings back
  // the plain one.
  if (!calls_->HasDftAnalysis()) return;
  const qsb::CircuitBoard* board = calls_->DftBoard();
  if (!board) {
    caption = "DFT Analysis";
    return;
  }
  caption = "DFT Analysis: " + gfGetCircuitBoardCaption(board, false);
  const std::string warning = pfCheckSolderMaskLayers(board);
  if (!warning.empty()) caption += " - " + warning;
}

DesignRect gfSizeDesignCenter(double left, double width, double scaleHeight, double& splitterTop,
                              double splitterHeight, bool splitterVisible, double labelHeight) {
  double available = scaleHeight - splitterTop - splitterHeight;
  const double strip = labelHeight + 120;
  // The caller's splitter is moved up to keep 1000 for the centre, even while it is hidden. With a
  // height of 8000, a splitter 60 high at 7500 leaves 440, so it goes to 6940 and the centre
  // starts at 7000.
  if (available < 1000) {
    available = 1000;
    splitterTop = scaleHeight - 1000 - splitterHeight;
  }
  if (splitterVisible) return {left, splitterTop + splitterHeight, width, available, true};
  // Closed, the centre is a strip for the headers, 40 above the bottom: headers of 300 give a
  // strip of 420.
  return {left, scaleHeight - strip - 40, width, strip, true};
}

std::string pfCheckSolderMaskLayers(const qsb::CircuitBoard* board) {
  if (!board) return "";
  bool top = false, bottom = false;
  auto layers = const_cast<qsb::CircuitBoard*>(board)->Layers();
  // A board without a layer list is reported as lacking both masks, whereas no board at all gives
  // no warning.
  if (layers)
    for (const auto& layer : *layers) {
      if (!layer || layer->LayerType() != qsb::qviLayerTypes::qvLTSolderMask) continue;
      // A mask on any surface but the top, an internal one too, stands for the bottom mask.
      if (layer->Surface() == qsb::qviSides::qvTop)
        top = true;
      else
        bottom = true;
    }
  if (!top && !bottom) return "NO TOP OR BOTTOM SOLDERMASK";
  if (!top) return "NO TOP SOLDERMASK";
  if (!bottom) return "NO BOTTOM SOLDERMASK";
  return "";
}

DesignCentre*& ActiveDesignCentre() {
  // Returned by reference so that callers can set and clear it. It is null until set and does not
  // own the centre.
  static DesignCentre* centre = nullptr;
  return centre;
}

}  // namespace qx
