#include "app/testers/teradyne_report.h"

#include "app/base/fixture_lookups.h"
#include "app/testers/teradyne_ckt.h"
#include "app/testers/teradyne_ipl.h"
#include "app/testers/teradyne_nil.h"
#include "app/testers/teradyne_spectrum.h"
#include "app/testers/tester_frame.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace qx {

const std::vector<TeradyneReportKind>& gfTeradyneReportKinds() {
  static const std::vector<TeradyneReportKind> kinds{{"IPL", "Input List ( IPL)", 3, "ipl"},
                                                     {"Spectrum", "Spectrum", 1, "ipl"},
                                                     {"NIL", "Nail (NIL)", 2, "nil"},
                                                     {"CKT", "Circuit (CKT)", 4, "ckt"}};
  return kinds;
}

bool gfPrintTeradyneReport(qsb::CircuitBoard& board, const TeradyneReportRequest& request,
                           TeradyneLines& out) {
  // The report set and the part-line set; the CKT works on the main set.
  std::shared_ptr<qsb::Fixture> set = pfGetCurrentFixture(board);
  std::shared_ptr<qsb::Fixture> partSet = set;
  if (auto sets = board.Fixtures(); sets && sets->Count() > 0) partSet = sets->Item(1);
  std::shared_ptr<qsb::Fixture> mainSet = gfFindMainFixture(board);
  TeradyneIPLWriter ipl(board, set.get(), partSet.get(), out);
  TeradyneSpectrumWriter spectrum(board, out);
  TeradyneCKTWriter ckt(board, mainSet.get(), request.testerKey, out);
  ckt.SetBoundBoard(request.boundBoard);
  switch (request.kind) {
    case 1: spectrum.PrintHeader(request.dateText); break;
    case 3: ipl.PrintHeader(); break;
    case 4: ckt.PrintHeader(request.dateText); break;
    default: break;
  }
  NetTestPointTable table;
  gsFillNetIDTPPointers(set.get(), table);
  const int32_t total = board.Parts()->Count();
  if (request.showProgress) request.showProgress(total);
  int32_t done = 0;
  for (const auto& part : *board.Parts()) {
    if (part && part->PinCount() > 1) {
      if (request.kind == 1) spectrum.PrintPart(*part);
      if (request.kind == 2)
        for (const std::string& line : gfTeradyneNILPartLines(*part, table, partSet.get()))
          out.Print(line, part->ID());
      if (request.kind == 3) ipl.PrintPartLine(*part);
    }
    ++done;
    if (request.step && !request.step(done, total)) return false;
  }
  if (request.kind == 4) {
    ckt.showProgress = request.showProgress;
    ckt.step = request.step;
    if (!ckt.PrintCircuit(20, 30)) return false;
    ckt.PrintValueGroups(request.groups);
    ckt.PrintMessageLines();
    ckt.PrintAdaptor();
  }
  return true;
}

}  // namespace qx
