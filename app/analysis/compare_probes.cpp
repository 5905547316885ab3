// The compare records of test probes.
#include "app/analysis/compare_probes.h"

#include <cmath>
#include <optional>

#include "app/base/geometry_text.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/model/compare_records.h"
#include "app/model/dft_pads.h"
#include "app/model/my_circuit_board.h"
#include "app/model/part_types.h"
#include "app/model/probe_net.h"
#include "app/probes/probe_library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// The pad under (x, y) on the layer into position `at` of the record; the pad's net ID, 0 when
// there is no pad.
int32_t TakePadUnder(clsProbe& record, int32_t at, qsb::Layer* layer, float x, float y) {
  // With no layer or no pad the record's fields for this position stay as they were, and the 0
  // tells the caller there is no net to look up.
  if (!layer) return 0;
  const int32_t pad = layer->FindPad(x, y);
  if (pad <= 0) return 0;
  record.SetPadX(at, layer->PadX(pad));
  record.SetPadY(at, layer->PadY(pad));
  record.SetPadSize(at, gfMinNonZero(layer->PadWidth(pad), layer->PadHeight(pad)));
  record.SetPadDesc(at, layer->PadType(pad));
  // A status of 0 has the pad rules run before the status is recorded. The values they return are
  // dropped here; the status is read from the layer again below, so this step must stay ahead of
  // SetPadStatus.
  if (layer->PadStatus(pad) == 0) {
    if (clsDFTPads* rules = gDFTPads()) {
      bool undersized = false, maskedICT = false, maskedPreferred = false, singlePin = false;
      int32_t status = 0, partID = 0;
      rules->PadIsProbeable(*layer, pad, undersized, maskedICT, maskedPreferred, status, false, false, partID,
                            singlePin);
    }
  }
  record.SetPadStatus(at, layer->PadStatus(pad));
  return layer->PadNetID(pad);
}

}  // namespace

void gsBuildCompareProbes(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2,
                          const std::shared_ptr<qsb::Fixture>& setPtr, bool alternates, bool aligned,
                          const CompareCancelCheck& afterEach) {
  if (!aligned || !record1.CB || !record2.CB || !setPtr) return;
  qsb::Fixture& set = *setPtr;
  ProbeLib().ReportViolationAmount = true;
  qsb::CircuitBoard& board1 = *record1.CB;
  qsb::CircuitBoard& board2 = *record2.CB;
  // Slot 0 holds side 1 and slot 1 holds side 2, so a test point's side minus 1 picks its layer. A
  // slot may be null, which TakePadUnder accepts.
  const std::shared_ptr<qsb::Layer> layers1[] = {gfGetSideLayer(&board1, 1), gfGetSideLayer(&board1, 2)};
  const std::shared_ptr<qsb::Layer> layers2[] = {gfGetSideLayer(&board2, 1), gfGetSideLayer(&board2, 2)};
  // The new collection replaces the earlier one on board 1 before it is filled, so a run stopped
  // by afterEach leaves the records built so far in place.
  auto records = std::make_shared<platform::KeyedCollection<clsProbe>>();
  if (alternates)
    record1.SetCompareAlternates(records);
  else
    record1.SetCompareProbes(records);
  // Looked up once for the whole run. Without a container or such an object the pointer is null
  // and PPinSep keeps its initial value.
  const auto personalityPins = board1.Container() ? gfGetDrawingObject("PPNS|", board1.Container())
                                                  : std::shared_ptr<qsb::DrawingObject>();
  // The sort has to come before the loop, because each record stores its position i as Index and
  // gsSelectCompareProbeRow later hands that Index back together with the fixture.
  set.SetSort(qsb::qviSortTestPoints::qvSortTPByNumber);
  // No pad moves while the records are built: the pads under the probes come from cells.
  std::optional<qsb::Layer::PadLookUpBatch> batches[4];
  // Slots 0 and 1 belong to board 1 and slots 2 and 3 to board 2. A missing layer leaves its slot
  // empty, and the batches end when the function returns.
  for (size_t k = 0; k < 2; ++k) {
    if (layers1[k]) batches[k].emplace(*layers1[k]);
    if (layers2[k]) batches[2 + k].emplace(*layers2[k]);
  }
  for (int32_t i = 1; i <= set.TPCount(); ++i) {
    const auto side = static_cast<int32_t>(set.TPSide(i));
    // A test point on neither side 1 nor side 2 gets no record, yet afterEach still runs for it.
    if (side == 1 || side == 2) {
      auto record = std::make_shared<clsProbe>();
      record->Fixture = setPtr;
      record->Side = side;
      record->ID = set.TPID(i);
      record->Family = set.TPFamily(i);
      record->Index = i;
      record->Name = set.TPName(i);
      record->Number = set.TPNumber(i);
      // The key uses the test point's ID and not its position, so it survives a re-sort. ID 17
      // becomes "P17", or "A17" for an alternate; gsMatchCompareProbes builds the same "P" key to
      // find it.
      records->Add(record, (alternates ? "A" : "P") + std::to_string(record->ID));
      auto net1 = record1.GetNetFromNetID(set.TPNetID(i));
      record->SetNet(1, net1);
      const float x = set.TPX(i), y = set.TPY(i);
      if (side == 2 && personalityPins) {
        float distance = 0;
        record->PPinSep = gfIsNearDrawingObjectStart(personalityPins.get(), x, y, distance) ? distance : 0;
      }
      const size_t s = static_cast<size_t>(side - 1);
      // Board 2's pad is needed for its net ID, the one way to learn which net the probe would
      // touch there. Board 1's net was already taken from the test point itself, so the ID
      // returned by the next call is dropped.
      const int32_t net2ID = TakePadUnder(*record, 2, layers2[s].get(), x, y);
      TakePadUnder(*record, 1, layers1[s].get(), x, y);
      if (net2ID > 0)
        if (auto net2 = record2.GetNetFromNetID(net2ID)) record->SetNet(2, net2);
      // The check is skipped when the pads on both boards are described as "SM Pin". If just one
      // of them is, or a pad is missing, the distance to board 2's parts is still measured.
      if (!platform::ContainsNoCase(record->PadDesc(1), "SM Pin") ||
          !platform::ContainsNoCase(record->PadDesc(2), "SM Pin")) {
        float distance = 0;
        std::shared_ptr<qsb::Part> part;
        if (gfCheckPartSeparation(&board2, x, y, side, record->Family, distance, "", part, true) && part) {
          record->PartSep = part->Name();
          // The check's rule text: "Inside <part>" for a probe within the body, else the distance.
          record->PartSepDesc = ProbeLib().padRules.PartSepText;
        }
      }
      // The record is in the collection even when its test point has no net on board 1; it is then
      // missing from any net's compare list.
      if (net1) net1->AddCompareProbe(alternates ? 1 : 0, record);
    }
    if (afterEach && afterEach()) break;
  }
}

void gsMatchCompareProbes(clsMyCircuitBoard& record1, clsMyCircuitBoard& record2, qsb::Fixture& set1,
                          qsb::Fixture& set2, bool aligned, const CompareCancelCheck& afterEach) {
  // With no test points in set 2 nothing can pair, so the records are not even fetched.
  if (!aligned || set2.TPCount() == 0) return;
  ProbeLib().ReportViolationAmount = true;
  auto records1 = record1.CompareProbes(), records2 = record2.CompareProbes();
  for (int32_t i = 1; i <= set1.TPCount(); ++i) {
    auto probe = records1->Item("P" + std::to_string(set1.TPID(i)));
    // A probe that already has a partner keeps it. The records come from CompareProbes, so
    // gsBuildCompareProbes must have run for both boards with alternates off before this.
    if (probe && !probe->MatchProbe()) {
      // The search returns a position in set 2, not an ID. It is turned into the ID for the "P"
      // key, and 0 or less means no test point lies there.
      const int32_t found = set2.FindTestPoint(set1.TPX(i), set1.TPY(i), set1.TPSide(i));
      if (found > 0)
        if (auto partner = records2->Item("P" + std::to_string(set2.TPID(found)))) {
          // Both directions are set together, so that either record leads to the other.
          probe->SetMatchProbe(partner);
          partner->SetMatchProbe(probe);
        }
    }
    if (afterEach && afterEach()) break;
  }
}

}  // namespace qx
