// The windows the main window opens by form name, each opened and closed on Qt's offscreen
// platform while the current product holds a board of 20,000 parts and 30,000 nets (the net
// identifier windows walk its boards; the others must not be slowed by it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/shell/qt/form_openers.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/base/session.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/qt/qt_app.h"
#include "platform/ui/messages.h"

namespace {

// Each registered benchmark opens one window by form name, over and over, beside an owner window,
// with a large product current in the session. The product is built anew for every call of
// BM_OpenWindow, outside the timed loop. What is timed is the opening and the event processing
// that follows it; closing and destroying the window happen with the clock stopped.
constexpr int kOpenBenchNets = 30000;
constexpr int kOpenBenchParts = 20000;

// Parts U0.. with three pins each on nets N0..; the nets' names give every net class some members.
std::shared_ptr<qsb::Product> MakeOpenBenchProduct() {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  const char* stems[] = {"N", "+3V", "GND", "CLK_", "SIG"};
  std::vector<int32_t> ids;
  // The five stems take turns and the index keeps names unique: net 7 is "GND7", and each stem
  // gets 6,000 nets. The IDs are collected because pins are connected by net ID.
  for (int i = 0; i < kOpenBenchNets; ++i)
    ids.push_back(board->Nets()->Add(std::string(stems[i % 5]) + std::to_string(i))->ID());
  for (int p = 0; p < kOpenBenchParts; ++p) {
    auto part = board->Parts()->Add("U" + std::to_string(p), qsb::qviSides::qvTop, 0, 0, 0, 0);
    // Part p uses nets 3p to 3p + 2, wrapping at 30,000: part 10,000 starts again at net 0. The
    // 60,000 pins thus put exactly two on every net.
    for (int k = 0; k < 3; ++k)
      part->PinAdd1(std::to_string(k + 1), static_cast<float>(k), 0, qsb::qviSides::qvTop,
                    ids[static_cast<size_t>((p * 3 + k) % kOpenBenchNets)], {}, {});
  }
  return product;
}

void BM_OpenWindow(benchmark::State& state, const char* form) {
  // Qt needs its application object before the first widget is constructed.
  platform::EnsureGuiApplication();
  platform::UseScriptedMessages();
  qx::ResetProgramState();
  auto product = MakeOpenBenchProduct();
  qx::CurrentSession().SetCurrentProduct(product);
  QMainWindow owner;
  owner.resize(1000, 700);
  owner.show();
  qx::QtMainCommandHost host(owner);
  qx::AddFormOpeners(host, owner);
  qx::FormRequest request;
  request.form = form;
  for (auto _ : state) {
    host.OpenForm(request);
    QApplication::processEvents();
    state.PauseTiming();
    // Opened windows are found as direct children of the owner; isWindow leaves out widgets
    // embedded in it, such as a status bar. Deletion is only queued in this loop, so the pointers
    // in the list stay valid.
    for (QWidget* w : owner.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w->isWindow() && w->isVisible()) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->hide();
        w->deleteLater();
      }
    QApplication::processEvents();
    // processEvents does not carry out deferred deletions when no event loop is running, so they
    // are sent explicitly. Without this the hidden windows would pile up under the owner from pass
    // to pass.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  // The session outlives this function, so it is made to let go of the product here.
  qx::CurrentSession().SetCurrentProduct(nullptr);
}
// The second argument only labels the result, as in BM_OpenWindow/DefaultTips; the third is the
// form name passed to OpenForm.
BENCHMARK_CAPTURE(BM_OpenWindow, DefaultTips, "frmDefaultTipTypes")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, TipDefinitions, "frmProbeDef")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, SeparationRules, "frmProbeSpacing")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, DrillSizes, "frmProbeDrillSize")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, Springs, "frmSpring")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, SetProbeTip, "frmSelectProbeTips")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, NetClassIdentifier, "frmNetClass")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, NetProbeIdentifier, "frmNetProbe")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, PinMap, "frmPinMap")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, TipOfTheDay, "frmTip")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, PrintGraphics, "frmPrint")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, ProbePadColorOptions, "frmLumeroftOptions")->Unit(benchmark::kMillisecond);

}  // namespace
