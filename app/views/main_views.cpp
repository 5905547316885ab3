/*
 * Holds the two board viewports with their status bars and thumbnails, and ties them to the
 * session. The constructor prepares views, bars and view events; session signals arrive only after
 * FollowSession has connected them, and then set the board or redraw. The current product and
 * board are not kept here but read from the session each time. Progress, font and viewport notices
 * go out through a replaceable calls object.
 */
#include "app/views/main_views.h"

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"

namespace qx {

namespace {

void AddPanels(platform::StatusBar& bar, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) bar.AddPanel(platform::StatusPanel{key, {}, kViewPortPanelWidth, true});
}

}  // namespace

MainViews::MainViews(Session& session, std::shared_ptr<qsb::Quorvex> quorvex1,
                     std::shared_ptr<qsb::Quorvex> quorvex2, std::shared_ptr<qsb::ThumbNail> thumb1,
                     std::shared_ptr<qsb::ThumbNail> thumb2)
    : session_(session), calls_(std::make_shared<MainViewsCalls>()) {
  // A view or thumbnail that is not passed in is made here, so the accessors can rely on all four
  // being there.
  ports_[0].view = quorvex1 ? std::move(quorvex1) : qsb::Quorvex::Create();
  ports_[1].view = quorvex2 ? std::move(quorvex2) : qsb::Quorvex::Create();
  thumbs_[0] = thumb1 ? std::move(thumb1) : std::make_shared<qsb::ThumbNail>();
  thumbs_[1] = thumb2 ? std::move(thumb2) : std::make_shared<qsb::ThumbNail>();
  ports_[0].view->SetKey("Quorvex1");
  ports_[1].view->SetKey("Quorvex2");
  thumbs_[0]->SetKey("ThumbNail1");
  thumbs_[1]->SetKey("ThumbNail2");
  ports_[0].visible = true;
  ports_[1].visible = Program().window.gbSplitView;
  InitStatusBars();
  ConnectViewEvents();
  // The port's index is captured by value, so each bar reports its own number, 0 or 1. An
  // exception from a click is dropped here and does not reach the status bar.
  for (int32_t i = 0; i < 2; ++i)
    ports_[i].sbViewPort.PanelClick = [this, i](const std::string& key) {
      try {
        psStatusBarPanelClick(i, key);
      } catch (...) {
      }
    };
}

MainViews::~MainViews() = default;

// The panels have to be added before their texts are set by key. "CB" and "Lock" exist only on the
// second bar.
void MainViews::InitStatusBars() {
  AddPanels(ports_[0].sbViewPort, {"Part", "Net", "Side"});
  AddPanels(ports_[1].sbViewPort, {"CB", "Part", "Net", "Lock", "Side"});
  ports_[0].sbViewPort.SetText("Side", "Top");
  ports_[1].sbViewPort.SetText("Lock", "Locked");
  ports_[1].sbViewPort.SetText("Side", "Top");
}

void MainViews::SetCalls(std::shared_ptr<MainViewsCalls> calls) {
  // Null puts the default object back, so the forwarding methods can use the pointer without a
  // check.
  calls_ = calls ? std::move(calls) : std::make_shared<MainViewsCalls>();
}

void MainViews::ShowProgressBar(const std::string& text, bool show) {
  MainWindowServices::ShowProgressBar(text, show);
  calls_->ShowProgressBar(text, show);
}

void MainViews::SetProgressMax(int32_t max) { calls_->SetProgressMax(max); }

void MainViews::SetProgressValue(int32_t value) { calls_->SetProgressValue(value); }

void MainViews::IncrementProgress(int32_t count) { calls_->IncrementProgress(count); }

void MainViews::FollowSession() {
  // Old connections are dropped first, so a second call does not make each signal run its handler
  // twice.
  connections_.DisconnectAll();
  connections_.Add(session_.BoardChanged.Connect([this](const std::shared_ptr<qsb::CircuitBoard>& board) {
    // A signal that comes while this flag is set is passed over, so SetCurrentCB is not entered
    // from here again.
    if (settingCB_) return;
    try {
      SetCurrentCB(CurrentProduct(), board, true);
    } catch (...) {
    }
  }));
  connections_.Add(session_.ModelChanged.Connect([this] {
    // Each step on its own: a view that cannot fit still shows the board.
    try {
      SetCurrentCB(CurrentProduct(), CurrentCB(), false);
    } catch (...) {
    }
    try {
      Quorvex1().SetCurrentCircuitBoard(CurrentCB());
      Quorvex1().FitObjectInView(&session_.System(), 80);
    } catch (...) {
    }
    // The redraw stands outside the guarded steps, so it runs even when setting the board or
    // fitting it has failed.
    Quorvex1().Redraw();
  }));
  // An edit only redraws; board and zoom are not set again here.
  connections_.Add(session_.ModelEdited.Connect([this] { RedrawViewPorts(); }));
}

std::shared_ptr<qsb::Product> MainViews::CurrentProduct() const { return session_.CurrentProduct(); }

std::shared_ptr<qsb::CircuitBoard> MainViews::CurrentCB() const { return session_.CurrentBoard(); }

// Views are numbered from 1: 1 gives the first, 2 the second, and another number, 0 included,
// gives null.
qsb::Quorvex* MainViews::BoardView(int index) {
  if (index == 1) return ports_[0].view.get();
  if (index == 2) return ports_[1].view.get();
  return nullptr;
}

qsb::ThumbNail* MainViews::ThumbNail(int index) {
  if (index == 1) return thumbs_[0].get();
  if (index == 2) return thumbs_[1].get();
  return nullptr;
}

std::vector<std::string> MainViews::FontNames(bool printer) {
  std::vector<std::string> names = calls_->FontNames(printer);
  // An empty list from the calls object falls back to the base class's fonts.
  return names.empty() ? MainWindowServices::FontNames(printer) : names;
}

// Without a focused view the first one is used, so callers get a view either way.
qsb::Quorvex* MainViews::ActiveBoardView() { return gFocusView ? gFocusView : ports_[0].view.get(); }

void MainViews::SetProjectTitle(const std::string& path) { session_.SetDocument(path); }

void MainViews::SetViewStatusText(const std::string& panel, const std::string& text) {
  // The text goes to the first viewport's bar only, and the change is reported after it is set.
  ports_[0].sbViewPort.SetText(panel, text);
  calls_->ViewPortsChanged();
}

// Null when there is no main window or it is of another type, so callers have to check the result.
MainViews* gfMainViews() { return dynamic_cast<MainViews*>(Program().mainWindow.get()); }

// 1 gives "HF" and 2 "VF"; other values, 0 and negative ones included, give "NF".
std::string gfGetBottomFlipName(int32_t flip) {
  switch (flip) {
    case 1: return "HF";
    case 2: return "VF";
    default: return "NF";
  }
}

}  // namespace qx
