#include "app/probes/probe_net_analysis.h"

#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_checks.h"
#include "app/probes/probe_resize.h"
#include "app/probes/probe_rules.h"
#include "app/base/program_state.h"
#include "app/model/tester_options.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/nets/net.h"
#include "platform/ui/event_pump.h"

namespace qx {

namespace {
// Runs one statement; a failure leaves its output as it was.
template <typename F>
void TryAnalysisStatement(F&& statement) {
  try {
    statement();
  } catch (...) {
  }
}
}  // namespace

int32_t pfPlaceAnalysisProbesOnNet(clsNet& Net, clsMyCircuitBoard& MyCB, clsPlaceProbes& cPlace,
                                   qsb::Fixture* Fxr, qsb::Layer* Lyr, std::vector<int32_t>& PadMarks) {
  TryAnalysisStatement([] { platform::DoEvents(); });
  if (!cPlace.Group() || !Fxr) return 0;
  clsGroups& group = *cPlace.Group();
  const int16_t probeSize = cPlace.ProbeSize();
  const bool okToResize = cPlace.OKToResize() && probeSize != 1;
  const bool tearUpAndMove = cPlace.TearUpAndMove();
  int32_t netCount = 0;
  TryAnalysisStatement([&] { netCount = MyCB.colNets()->Count(); });

  // Net checks, silent.
  bool skip = false;
  TryAnalysisStatement([&] {
    const int32_t placeOn = group.PlaceOnNets();
    if (Net.NoConnect() && placeOn != 0 && placeOn != 3 && placeOn != 4) skip = true;
    if (Net.mhrNet && Net.mhrNet->Coverage() != qsb::qviCoverage::qvCNone && !Program().flags.probeOptions[3])
      skip = true;
    if (!skip && Net.EnoughProbesOnNet(group, group.Side(), netCount)) skip = true;
  });
  if (skip || !Lyr) return 0;

  std::vector<PadOnNet> pads;
  TryAnalysisStatement([&] { Net.psCopyPadsArray(group.Side(), pads); });
  const auto n = static_cast<int32_t>(pads.size()) - 1;
  std::vector<float> spring(static_cast<size_t>(n > 0 ? n : 0) + 1, 0.0f);
  float lowestSpring = 10000.0f;
  std::vector<int32_t> collisions;
  const int32_t side = group.Side();
  int32_t count = 0;
  bool finished = false;

  for (int32_t pass = 0; !finished;) {
    for (int32_t j = 1; j <= n && !finished; ++j) {
      PadOnNet& entry = pads[static_cast<size_t>(j)];
      const int32_t pad = entry.PadIndex;
      if (pad < 0) continue;
      if (static_cast<size_t>(pad) >= PadMarks.size()) PadMarks.resize(static_cast<size_t>(pad) + 1, 0);
      if (pad == 0 || PadMarks[static_cast<size_t>(pad)] != 0) continue;
      float x = 0, y = 0, width = 0, height = 0;
      int32_t access = 0, shape = 0, kind = 0;
      std::string padType;
      TryAnalysisStatement([&] {
        x = Lyr->PadX(pad);
        y = Lyr->PadY(pad);
        width = Lyr->PadWidth(pad);
        height = Lyr->PadHeight(pad);
        access = static_cast<int32_t>(Lyr->PadAccess(pad));
        padType = Lyr->PadType(pad);
        shape = static_cast<int32_t>(Lyr->PadShape(pad));
        kind = static_cast<int32_t>(Lyr->QVPadType(pad));
      });
      int32_t code = entry.BrokeRule;
      if (pass == 0) {
        TryAnalysisStatement([&] {
          code = cPlace.PadOK(MyCB.CB.get(), Fxr, probeSize, x, y, width, height, padType, shape, access,
                              side, collisions, false, 0.0f, spring[static_cast<size_t>(j)]);
        });
        if (code == 22 && spring[static_cast<size_t>(j)] < lowestSpring)
          lowestSpring = spring[static_cast<size_t>(j)];
      }
      bool place = false;
      if (code == 0) {
        place = true;
      } else if (code == 22 && pass == 1) {
        place = spring[static_cast<size_t>(j)] <= lowestSpring;
      } else if ((code == 2 || code == 12) && pass == 2) {
        TryAnalysisStatement([&] {
          code = gfCheckTestPointCollision(Fxr, probeSize, x, y, side, collisions, false);
          std::vector<int16_t> families;
          if (gfFindResizeForCollisions(Fxr, probeSize, collisions, x, y, side, families)) {
            for (size_t c = 0; c < collisions.size() && c < families.size(); ++c) {
              const int32_t other = collisions[c];
              if (other < 1 || other > Fxr->TPCount()) continue;
              std::string partNumber;
              int32_t tipType = 0;
              float drill = 0.0f, otherSpring = 0.0f;
              gsGetProbePadAssignment(families[c], kind, partNumber, tipType, drill);
              Fxr->SetTPFamily(other, families[c]);
              Fxr->SetTPDiameter(other, drill);
              gfCheckSpringForceDensity(Fxr, kind, families[c], width, height, Fxr->TPX(other),
                                        Fxr->TPY(other), side, TesterOptions().MechanicalDensityThreshold,
                                        otherSpring);
              Fxr->SetTPSpring(other, otherSpring);
            }
            code = 0;
            place = true;
          }
        });
      }
      if (place && Program().flags.TestPointCeilingReached(Fxr->TPCount())) place = false;
      if (place) {
        bool enough = false;
        TryAnalysisStatement([&] { enough = Net.EnoughProbesOnNet(group, group.Side(), netCount); });
        if (enough) {
          finished = true;
        } else {
          TryAnalysisStatement([&] {
            std::string partNumber;
            int32_t tipType = 0;
            float drill = 0.0f, newSpring = 0.0f;
            gsGetProbePadAssignment(probeSize, kind, partNumber, tipType, drill);
            const int32_t index = Fxr->TPAdd(0, "", x, y, static_cast<qsb::qviSides>(side), drill);
            if (index < 1) return;
            PadMarks[static_cast<size_t>(pad)] = Fxr->TPID(index);
            gfCheckSpringForceDensity(Fxr, kind, probeSize, width, height, x, y, side,
                                      TesterOptions().MechanicalDensityThreshold, newSpring);
            Fxr->SetTPTipType(index, tipType);
            Fxr->SetTPPartNumber(index, partNumber);
            Fxr->SetTPFamily(index, probeSize);
            Fxr->SetTPNumber(index, 0);
            Fxr->SetTPSpring(index, newSpring);
            ++count;
          });
          TryAnalysisStatement([&] {
            if (Net.EnoughProbesOnNet(group, group.Side(), netCount)) finished = true;
          });
        }
      }
      entry.BrokeRule = code;
    }
    if (finished) break;
    if (pass == 0)
      pass = tearUpAndMove ? 1 : (okToResize ? 2 : 3);
    else if (pass == 1)
      pass = okToResize ? 2 : 3;
    else
      pass = 3;
    if (pass == 3) break;
  }
  return count;
}

}  // namespace qx
