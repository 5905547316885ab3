/*
 * Copies a net's state into the check marks of the shared menu rows and leaves the net itself
 * unchanged. SetNetClassMenu ends by marking the coverage too, while the probe flags come from the
 * net's test for the current tester key and need their own call.
 */
#include "app/views/net_menu_marks.h"

#include <cstdint>
#include <memory>

#include "app/base/fixture_lookups.h"
#include "app/base/program_state.h"
#include "app/model/probe_net.h"
#include "app/views/popup_menus.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/nets/net.h"

namespace qx {

namespace {

void MarkNetRow(const char* control, int16_t index, bool checked) {
  if (platform::Command* row = MenuForm().Row(control, index)) row->checked = checked;
}

}  // namespace

// Without a net this returns before the coverage call, so RunDefineNetMenu's own
// SetNetCoverageMenu call clears those marks.
void SetNetClassMenu(clsNet* net) {
  if (!net || !net->mhrNet) return;
  const auto netClass = static_cast<int32_t>(net->mhrNet->Class());
  for (int16_t i = 0; i <= 8; ++i) {
    MarkNetRow("mnuNetClass", i, i == netClass);
    MarkNetRow("mnuNetClass1", i, i == netClass);
  }
  // Row 10 is marked apart from the class, so both can be checked at once.
  const bool noConnect = net->NoConnect();
  MarkNetRow("mnuNetClass", 10, noConnect);
  MarkNetRow("mnuNetClass1", 10, noConnect);
  SetNetCoverageMenu(net->mhrNet.get());
}

void SetNetCoverageMenu(qsb::Net* net) {
  // Cleared before the null test, so no mark of an earlier net remains.
  for (int16_t i = 0; i <= 2; ++i) {
    MarkNetRow("mnuNetCoverage", i, false);
    MarkNetRow("mnuNetCoverage1", i, false);
  }
  if (!net) return;
  const auto coverage = static_cast<int32_t>(net->Coverage());
  // Coverage 3 marks row 2, 5 marks row 1, and 0 or 4 stays at row 0.
  int16_t shown = 0;
  if (coverage == 2 || coverage == 3)
    shown = 2;
  else if (coverage == 1 || coverage == 5)
    shown = 1;
  MarkNetRow("mnuNetCoverage", shown, true);
  MarkNetRow("mnuNetCoverage1", shown, true);
}

void gsCheckNetProbeMenu(qsb::Net* net) {
  for (int16_t i = 0; i <= 4; ++i) MarkNetRow("mnuEditNetProbe", i, false);
  auto test = net ? gfGetNetTest(net, Program().tables.currentTesterKey) : nullptr;
  if (!test) return;
  MarkNetRow("mnuEditNetProbe", 0, test->NoProbe());
  MarkNetRow("mnuEditNetProbe", 1, test->NoAccess());
  MarkNetRow("mnuEditNetProbe", 2, test->NoManual());
  MarkNetRow("mnuEditNetProbe", 3, test->Critical());
  MarkNetRow("mnuEditNetProbe", 4, test->DualStage());
}

}  // namespace qx
