#pragma once
// The process-wide values of the program's shared tables and look-ups: the probe type table and
// the flying-probe colour, the device type keys, the test-point list mode, the net probe cursor
// and the current tester's key. Part of the program's state object (`Program().tables`).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/base/probe_type_info.h"
#include "app/base/rule_tables_state.h"

namespace qx {

class HelpViewer;

// Where `gfGetNextNetProbe` stands: the next list position and the list last fetched, with
// what it was fetched for (a call for another net, set or side starts at its first entry).
struct NetProbeCursor {
  int32_t nextPosition = 0;
  std::vector<int32_t> list;
  const void* fixture = nullptr;
  int32_t netID = 0;
  int32_t side = -1;
};

struct SharedTablesState {
  // Made with one empty entry at the main window's load and filled by gsFillProbeTypeTable.
  std::vector<ProbeTypeInfo> probeTypes{1};
  int32_t FlexProbeColor = 0;
  // Indexes 0 to 45 once gsLoadDeviceTypeKeys has run.
  std::vector<std::string> DeviceTypeKeys;
  // gDisplayUnits: the display length unit (0 inches, 1 cm, 2 mils, 3 mm, 4 micrometres).
  int32_t gDisplayUnits = 0;
  // gnProbeListView: the program-wide test-point list mode (a qviListTestPoints code).
  int32_t gnProbeListView = 0;
  NetProbeCursor netProbeCursor;
  // The key of the tester chosen for test readiness; net tests are filed under it.
  std::string currentTesterKey;
  // The document viewer (frmHelp), made on first use.
  std::shared_ptr<HelpViewer> helpViewer;
  RuleTablesState rules;
};

}  // namespace qx
