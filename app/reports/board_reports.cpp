#include "app/reports/board_reports.h"

#include "app/reports/reports_form.h"

namespace qx {

// The tester writers are not built yet: their group nodes
// are in the tree, the levels under them and the reports are empty.
void ExpandTesterReports(frmReports&, qsb::CircuitBoard&, const std::string&) {}

bool psSelectTesterReport(const BoardReportCall&) { return false; }

}  // namespace qx
