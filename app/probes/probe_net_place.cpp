// The net object's probe placement: one placement step on one net, and a probe at a clicked point.
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/net_quota_scope.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_library_state.h"
#include "app/base/fixture_lookups.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "platform/ui/messages.h"

namespace qx {

// The net's placement results, made on first use.
std::shared_ptr<qx::colResults> clsNet::colResults() {
  if (!movResults_) movResults_ = std::make_shared<qx::colResults>();
  return movResults_;
}
// Setting null discards the results held here; the next colResults call then starts a new
// collection.
void clsNet::SetcolResults(std::shared_ptr<qx::colResults> vData) { movResults_ = std::move(vData); }

namespace {

using platform::MsgBoxResult;
using platform::MsgBoxStyle;

bool AskYesNoPlaceProbes(const std::string& text, const std::string& title) {
  return platform::MsgBox(text, MsgBoxStyle::YesNo, title) != MsgBoxResult::No;
}

// A net check of the placement: silent runs take "No" without asking.
bool NetCheckPasses(bool failing, bool prompt, const std::string& text) {
  // The question appears only for a failing check in a prompting run; any answer but No lets the
  // placement go on.
  if (!failing) return true;
  return prompt && AskYesNoPlaceProbes(text, "Add Test Point");
}

}  // namespace

// Places one step's probes on this net and returns how many were added. Net checks and the quota
// come first, then up to three passes over the pads: pass 0 checks each pad and uses the good
// ones, pass 1 takes the code 22 pads with the lowest spring value and moves colliding probes
// away, pass 2 resizes colliding probes. A nonzero PadIndex limits the work to that pad. Prompt
// turns conflicts into questions, while a silent run counts them and goes on.
int32_t clsNet::pfPlaceProbesOnNet(clsMyCircuitBoard& MyCB, clsPlaceProbes* cPlace, bool ResetSelection,
                                   int32_t PadIndex, int32_t Side, bool Prompt, bool Force) {
  // A pumped event must not place on a board whose run is letting events through.
  if (MyCB.pfBusy()) return 0;
  // Must follow the busy check, since events run in here; a false result ends the call before any
  // result entry is made.
  if (!MyCB.pfPumpEvents()) return 0;
  if (!cPlace || !cPlace->Group() || !movCB_) return 0;
  if (Name.empty() && mhrNet) Name = mhrNet->Name(0);

  clsGroups& group = *cPlace->Group();
  const int16_t probeSize = cPlace->ProbeSize();
  const bool drilledAlternate = group.ProbeSeries() && group.ProbeSeries()->DrilledAlternate();
  // Neither resizing nor moving applies to drilled alternates, which go into a set of their own,
  // and a step with probe size 1 never resizes other probes.
  const bool okToResize = cPlace->OKToResize() && probeSize != 1 && !drilledAlternate;
  const bool tearUpAndMove = cPlace->TearUpAndMove() && !drilledAlternate;
  auto netResults = colResults()->Add(cPlace->Key, cPlace->Key);
  // One entry per board is reused across nets, so its moved and resized counters carry on from the
  // previous net.
  auto boardResults = cPlace->Results().Item(MyCB.Key);
  if (!boardResults) boardResults = cPlace->Results().Add(MyCB.Key, "");
  ProjectFlags& flags = Program().flags;

  // Net checks.
  const int32_t placeOnNets = group.PlaceOnNets();
  // Values 0, 3 and 4 let InGroup accept no-connect nets, so only the other choices raise the
  // question.
  if (!NetCheckPasses(NoConnect() && placeOnNets != 0 && placeOnNets != 3 && placeOnNets != 4, Prompt,
                      "Net is no connect! Place Anyway?"))
    return 0;
  if (!NetCheckPasses(group.NetScanCompletion(mhrNet.get()) == 0, Prompt,
                      "Net is boundary scan tested! Place Anyway?"))
    return 0;
  if (!NetCheckPasses(!flags.probeOptions[4] && mhrNet &&
                          mhrNet->Status(qsb::qviNetStatusType::qvNSConnectsToHiddenPartsOnly),
                      Prompt, "Net connects only to non-populated parts! Place Anyway?"))
    return 0;

  // The sets: the alternates become current while drilled alternates are counted.
  auto fixtures = movCB_->Fixtures();
  // The set placed into: the main one, or the one a measuring run points the board at.
  const bool otherSet = MyCB.OtherPlacementSet() != nullptr;
  // Drilled alternates would land in the board's own alternates set rather than in the set being
  // measured, hence the refusal below.
  auto mainSet = otherSet ? MyCB.OtherPlacementSet() : gfGetFixture(movCB_, "MFK|");
  if (!mainSet || (otherSet && drilledAlternate)) return 0;
  std::shared_ptr<qsb::Fixture> altSet;
  if (drilledAlternate) {
    altSet = gfGetOrAddFixture(movCB_, "ALTF|");
    if (altSet) altSet->SetTestPointsListMode(qsb::qviListTestPoints::qvLTPByName);
    MyCB.movAltTestPoints = altSet;
  } else {
    altSet = gfGetFixture(movCB_, "ALTF|");
  }
  fixtures->SetCurrent(drilledAlternate && altSet ? altSet : mainSet);
  // Makes the main set current again on every way out, including the early returns below and the
  // point where the alternates set is current inside the loop.
  struct MainSetAgain {
    std::shared_ptr<qsb::Fixtures> fixtures;
    std::shared_ptr<qsb::Fixture> set;
    ~MainSetAgain() { fixtures->SetCurrent(set); }
  } mainSetAgain{fixtures, mainSet};

  const int32_t netCount = MyCB.colNets()->Count();
  // Placing past the net's count was confirmed by the caller's one question.
  const bool quotaConfirmed = NetQuotaConfirmedScope::Active();
  // A net that has its quota is turned away unless the excess was already confirmed. Otherwise it
  // takes a prompting run, a named pad or Force, and an answer other than No: a silent call with
  // PadIndex 7 returns 0 here without a question.
  if (EnoughProbesOnNet(group, group.Side(), netCount) && !quotaConfirmed) {
    if (!((PadIndex != 0 || Force) && Prompt &&
          gfPromptPlaceRuleConflict(10) != static_cast<int32_t>(MsgBoxResult::No)))
      return 0;
  }
  fixtures->SetCurrent(mainSet);

  int32_t side = group.Side();
  // Only a named pad can override the group's side. The quota is still counted on the group's own
  // side.
  if ((Side == 1 || Side == 2) && Side != side && PadIndex != 0) {
    if (gfPromptPlaceRuleConflict(9) == static_cast<int32_t>(MsgBoxResult::No)) return 0;
    side = Side;
  }

  const int32_t listSide = side == 1 ? 1 : 2;
  psEnsurePadsLoaded(listSide);
  // A working copy: checked coordinates and first-pass codes live here, and only BrokeRule is
  // written back to the net's list. Entry 0 is not a pad, so a list of 4 entries gives n = 3 and
  // pads 1 to 3.
  std::vector<PadOnNet> pads = pfPads(listSide);
  const int32_t n = static_cast<int32_t>(pads.size()) - 1;
  netResults->SizeResults(n);
  auto layer = gfGetSideLayer(movCB_, side);
  if (!layer) return 0;
  std::vector<float> spring(static_cast<size_t>(n) + 1, 0.0f);
  // Each broken rule of a pad is counted once per call, however many passes visit the pad; a
  // different rule the pad breaks later (after a neighbour moved) is counted as well.
  std::set<std::pair<int32_t, int32_t>> counted;
  auto countRule = [&](int32_t j, int32_t rule) {
    if (counted.emplace(j, rule).second) cPlace->IncrBrokeRule(rule);
  };
  float lowestSpring = 10000.0f;
  bool springFlag = false;
  bool netPlaced = false;
  int32_t count = 0;
  int32_t code = 0;
  std::vector<int32_t> collisions;

  auto enough = [&]() { return EnoughProbesOnNet(group, group.Side(), netCount); };

  bool finished = false;
  for (int32_t pass = 0; !finished;) {
    for (int32_t j = 1; j <= n && !finished; ++j) {
      PadOnNet& entry = pads[static_cast<size_t>(j)];
      const int32_t pad = entry.PadIndex;
      // A pad that already carries a probe, or is not the one named, keeps the code it has.
      if (pad == 0 || MyCB.PadTPID(pad, side) != 0 || (PadIndex != 0 && pad != PadIndex)) continue;

      // Later passes reuse the coordinates kept after the first check, so a probe goes where the
      // pad was checked.
      float x = pass == 0 ? layer->PadX(pad) : entry.PadX;
      float y = pass == 0 ? layer->PadY(pad) : entry.PadY;
      const float width = layer->PadWidth(pad), height = layer->PadHeight(pad);
      const int32_t access = static_cast<int32_t>(layer->PadAccess(pad));
      const std::string padType = layer->PadType(pad);
      const int32_t shape = static_cast<int32_t>(layer->PadShape(pad));

      if (pass == 0) {
        code = cPlace->PadOK(movCB_, mainSet.get(), probeSize, x, y, width, height, padType, shape, access,
                             side, collisions, Prompt, 0.0f, spring[static_cast<size_t>(j)]);
        entry.PadX = x;
        entry.PadY = y;
        // In a prompting run any code but 0, 12 or 22 ends the call here; a silent run goes on to
        // the next pad.
        if (Prompt && code != 0 && code != 12 && code != 22) return count;
        entry.BrokeRule = code;
        netResults->SetBrokeRule(j, code);
        if (code == 22) {
          springFlag = true;
          if (spring[static_cast<size_t>(j)] < lowestSpring) lowestSpring = spring[static_cast<size_t>(j)];
        }
      } else {
        // The code from pass 0 steers the later passes. It is not updated in the copy, so a
        // collision pad that pass 1 could not free comes up again in pass 2.
        code = entry.BrokeRule;
      }

      bool place = false;
      if (code == 0) {
        place = true;
      } else if (code == 22) {
        // Pass 0 has to see the pads first to find the lowest value. With springs 5, 3 and 3, pass
        // 1 skips the first pad and may take both others while the quota allows. The comparison
        // works on floats because the minimum is a copy of one of the stored values.
        place = pass == 1 && spring[static_cast<size_t>(j)] <= lowestSpring;
      } else if (code == 2 || code == 12) {
        if (pass == 0) {
          countRule(j, code);
        } else if (pass == 1 && tearUpAndMove) {
          // Checked again because probes placed or moved since pass 0 may have changed what this
          // pad collides with.
          code = gfCheckTestPointCollision(mainSet.get(), probeSize, x, y, side, collisions, false);
          const std::vector<int32_t> colliding = collisions;
          for (const int32_t other : colliding) {
            if (other < 1 || other > mainSet->TPCount()) continue;
            auto otherNet = MyCB.GetNetFromNetID(mainSet->TPNetID(other));
            // Moving a single probe is worth trying only if the spacing holds with that probe left
            // out; otherwise the next colliding one is considered.
            if (!otherNet || !gfSpacingOKExcept(mainSet.get(), probeSize, colliding, x, y, other)) continue;
            if (Prompt && !AskYesNoPlaceProbes("Collision Probe Can Moved.  Move It?", "")) continue;
            const int32_t otherTPID = mainSet->TPID(other);
            if (!otherNet->MoveTestPointOnNet(MyCB, *mainSet, otherTPID, side, 0, 0, true)) continue;
            std::vector<int32_t> fresh;
            float scratch = 0.0f;
            // The whole pad is judged again after the move. The moved probe stays on its new pad
            // and is recorded even if this pad still fails.
            code = cPlace->PadOK(movCB_, mainSet.get(), probeSize, x, y, width, height, padType, shape,
                                 access, side, fresh, Prompt, 0.0f, scratch);
            // The counter doubles as the next free index: the first move is stored at 0 and leaves
            // the counter at 1.
            const int32_t k = boardResults->mlvMovedCnt;
            boardResults->SetMoved(k, otherTPID, flags.gnLastMoveOldX, flags.gnLastMoveOldY);
            boardResults->mlvMovedCnt = k + 1;
            if (code == 0) {
              place = true;
              break;
            }
            if (code == 22) {
              springFlag = true;
              if (spring[static_cast<size_t>(j)] < lowestSpring)
                lowestSpring = spring[static_cast<size_t>(j)];
            } else {
              countRule(j, code);
            }
          }
        } else if (pass == 2) {
          code = gfCheckTestPointCollision(mainSet.get(), probeSize, x, y, side, collisions, false);
          std::vector<int16_t> families;
          if (code != 0 &&
              gfFindResizeForCollisions(mainSet.get(), probeSize, collisions, x, y, side, families)) {
            std::vector<int16_t> before;
            // Taken before the resize and kept in line with collisions, entry for entry. An index
            // outside the set gets 0 as a filler and is skipped in the comparison below.
            for (int32_t c : collisions)
              before.push_back(c >= 1 && c <= mainSet->TPCount() ? mainSet->TPFamily(c) : 0);
            gfResizeTestPoints(MyCB, collisions, families, side);
            // Only probes whose family changed are recorded as resized.
            for (size_t e = 0; e < collisions.size(); ++e) {
              const int32_t c = collisions[e];
              if (c < 1 || c > mainSet->TPCount() || mainSet->TPFamily(c) == before[e]) continue;
              const int32_t k = boardResults->mlvProbesResized;
              boardResults->SetResized(k, mainSet->TPID(c));
              boardResults->mlvProbesResized = k + 1;
            }
            code = 0;
            place = true;
          } else if (code == 0) {
            // The collision is gone, for instance because pass 1 moved the other probe for a
            // neighbouring pad, so no resize is needed.
            place = true;
          } else if (Prompt) {
            // Any answer but No places the probe despite the collision.
            if (gfPromptPlaceRuleConflict(2) == static_cast<int32_t>(MsgBoxResult::No))
              countRule(j, code);
            else
              place = true;
          }
        }
      } else if (Prompt) {
        finished = true;
        break;
      } else {
        countRule(j, code);
      }

      // The ceiling is measured on the main set, for alternates too. It only blocks this pad's
      // placement; the loop still visits the rest, so their codes are recorded.
      if (place && flags.TestPointCeilingReached(mainSet->TPCount())) place = false;

      // The alternates set's collision code becomes the pad's code (written to its list below).
      if (place && drilledAlternate) {
        std::vector<int32_t> altCollisions;
        if (altSet) code = gfCheckTestPointCollision(altSet.get(), probeSize, x, y, side, altCollisions, false);
        if (altSet && code == 0) {
          if (ResetSelection) gsResetTestPointSelection(altSet.get());
          // Alternates add to the returned count but not to mlvProbesPlaced or the net's placed
          // marks, which belong to main test points.
          if (MyCB.AddAlternate(x, y, side, probeSize, NetID) > 0) {
            netPlaced = true;
            ++count;
            fixtures->SetCurrent(altSet);
            if (enough()) finished = true;
          }
        }
      } else if (place) {
        // A silent run stops once the net has enough, and netPlaced keeps that net from being
        // counted as failed. A confirmed excess lets exactly one probe past this test: with a
        // quota of 2 and 2 probes present, count is 0, a third is placed, and the check after
        // placing then ends the loop.
        if (!Prompt && enough() && !(quotaConfirmed && count == 0)) {
          netPlaced = true;
          finished = true;
        } else {
          // Only recorded: a test point goes on the pad whatever the alternates set holds there.
          if (altSet) {
            std::vector<int32_t> altCollisions;
            code = gfCheckTestPointCollision(altSet.get(), probeSize, x, y, side, altCollisions, false);
          }
          if (ResetSelection) gsResetTestPointSelection(mainSet.get());
          if (PlaceTestPoint(cPlace, x, y, width, height, side, padType, j, 0) != 0) {
            netPlaced = true;
            ++cPlace->mlvProbesPlaced;
            netResults->SetPlaced(j, true);
            ++count;
            flags.gbDataChanged = true;
            // A named pad is done after one probe; otherwise the quota decides.
            if (PadIndex != 0 || enough()) finished = true;
          }
        }
      }

      // Reached only by pads that were examined in this pass, so the net's list holds the last
      // code each one got.
      pfPadsForUpdate(listSide)[static_cast<size_t>(j)].BrokeRule = code;
    }
    if (finished) break;
    // Passes with nothing to do are left out: a step that only resizes goes 0, 2, 3, while a code
    // 22 pad brings in pass 1 even when moving is off.
    if (pass == 0)
      pass = tearUpAndMove || springFlag ? 1 : (okToResize ? 2 : 3);
    else if (pass == 1)
      pass = okToResize ? 2 : 3;
    else
      pass = 3;
    if (pass == 3) break;
  }

  // Counted once per call, however many probes went on: a net with three new probes is still one
  // net placed.
  if (netPlaced)
    cPlace->AddNetPlaced(Name, NetID);
  else
    ++cPlace->mlvProbesFailed;
  return count;
}

// Finds the net's pad under the point and hands it to pfPlaceProbesOnNet as the named pad, so the
// same rules and quota apply as in a run. Only the group's side is accepted, and the mismatch
// message is shown for manual placing only.
bool clsNet::PlaceProbeAtLocation(clsPlaceProbes* cPlace, float X, float Y, int32_t Side, bool ManualPlace,
                                  bool PromptForOverride) {
  if (!cPlace || !cPlace->Group() || !movMyCB_) return false;
  const int32_t side = cPlace->Group()->Side();
  if (side != Side) {
    if (ManualPlace) platform::MsgBox("Side does not match selected side!", MsgBoxStyle::OK, "Place Probe");
    return false;
  }
  auto layer = gfGetSideLayer(movCB_, side);
  if (!layer) return false;
  const int32_t listSide = side == 1 ? 1 : 2;
  psEnsurePadsLoaded(listSide);
  const std::vector<PadOnNet> pads = pfPads(listSide);
  for (size_t j = 1; j < pads.size(); ++j) {
    int32_t pad = pads[j].PadIndex;
    if (pad < 1 || pad > layer->PadsCount()) continue;
    // The hit area is the pad's width by height rectangle without its edges: a pad 40 wide centred
    // at 100 is hit for X above 80 and below 120.
    if (std::fabs(layer->PadX(pad) - X) >= layer->PadWidth(pad) / 2 ||
        std::fabs(layer->PadY(pad) - Y) >= layer->PadHeight(pad) / 2)
      continue;
    int32_t groupSide = side;
    // One argument serves as both Prompt and Force, so without it a full net is refused silently.
    // When nothing is placed the search goes on, in case another pad also covers the point.
    if (pfPlaceProbesOnNet(*movMyCB_, cPlace, true, pad, groupSide, PromptForOverride, PromptForOverride) > 0)
      return true;
  }
  return false;
}

}  // namespace qx
