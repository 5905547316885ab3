// Net highlights and drawing: the model nets' colours and visibility by a property of each net.
#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/base/program_state.h"
#include "app/probes/completion.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/error.h"

namespace qx {

namespace {
// A net without its model net counts as having no probes.
int32_t ProbesOnAnySide(const clsNet& net) {
  return net.mhrNet ? net.mhrNet->IsProbed(qsb::qviSides::qvAny) : 0;
}
// Complete coverage and no coverage are both left out, so this covers just the four states in
// between.
bool IsPartialCoverage(qsb::qviCoverage c) {
  return c == qsb::qviCoverage::qvCPartial || c == qsb::qviCoverage::qvCBiDir ||
         c == qsb::qviCoverage::qvCOutOnly || c == qsb::qviCoverage::qvCInOnly;
}
}  // namespace

void colNets::HighlightLimitedAccessNets(int32_t HighlightColor) {
  // Nets that do not qualify are set to 0 rather than skipped, which wipes the colour of an
  // earlier highlight. Calling with 0 therefore clears the nets.
  for (const auto& net : mCol)
    if (net->mhrNet) net->mhrNet->SetColor(HighlightColor != 0 && net->LimitedAccess(3) ? HighlightColor : 0);
}

void colNets::HighlightScannedNets(int32_t HighlightColor, bool Connected, bool Partial, bool TapPort) {
  for (const auto& net : mCol) {
    if (!net->mhrNet) continue;
    const auto coverage = net->mhrNet->Coverage();
    // The three choices are alternatives: with only Partial set, a qvCBiDir net is taken and a
    // complete one is not, while a tap port net is taken by its class whatever its coverage.
    const bool take = (Connected && coverage == qsb::qviCoverage::qvCComplete) ||
                      (Partial && IsPartialCoverage(coverage)) ||
                      (TapPort && net->mhrNet->Class() == qsb::qviGCNetClass::qvNCTapPort);
    net->mhrNet->SetColor(HighlightColor != 0 && take ? HighlightColor : 0);
  }
}

void colNets::HighlightNetsWithoutProbes(int32_t HighlightColor) {
  const bool includeNoConnect = Program().flags.probeOptions[0];
  for (const auto& net : mCol) {
    if (!net->mhrNet) continue;
    int32_t color = 0;
    if (HighlightColor != 0 && ProbesOnAnySide(*net) == 0) {
      // An unprobed no-connect net gets the highlight only while the option includes such nets;
      // otherwise it takes the colour of completion status 0, which sets it apart from nets that
      // are still open.
      if (!net->mhrNet->NoConnect() || includeNoConnect)
        color = HighlightColor;
      else
        color = gfGetCompletionColor(0, false);
    }
    net->mhrNet->SetColor(color);
  }
}

void colNets::HighlightNetsWithProbes(int32_t HighlightColor) {
  for (const auto& net : mCol)
    if (net->mhrNet)
      net->mhrNet->SetColor(HighlightColor != 0 && ProbesOnAnySide(*net) >= 1 ? HighlightColor : 0);
}

void colNets::HighlightCompare2NetsWithoutProbes(int32_t HighlightColor) {
  const auto& options = Program().flags.probeOptions;
  const auto& colors = Program().flags.completionColors;
  for (const auto& net : mCol) {
    if (!net->mhrNet) continue;
    // Nets with a compare probe lose their colour here and take no part in the status choice
    // below.
    if (HighlightColor == 0 || net->CompareProbeCount(0) != 0) {
      net->mhrNet->SetColor(0);
      continue;
    }
    // The status is an index into the completion colours. A net on side 1 gets 1 unless options[2]
    // is set; with options[0] off, a net on another side gets 1 for a single pin and stays at 0
    // for 12 pins.
    int32_t status = 0;
    if (net->Side() == 1) {
      status = options[2] ? 0 : 1;
    } else if (options[0]) {
      net->mhrNet->SetColor(colors[0]);
    } else if (net->mhrNet->PinCount() <= 1) {
      status = 1;
    }
    bool noProbe = false, noAccess = false, critical = false;
    net->GetNetTests(noProbe, noAccess, critical);
    // Must follow the choice above, because a net whose tests need no probe counts as status 1
    // whatever its side or pin count.
    if (noProbe) status = 1;
    net->mhrNet->SetColor(colors[static_cast<size_t>(status)]);
  }
}

void colNets::DrawNetsWithoutProbes() {
  auto modelNets = movCB_ ? movCB_->Nets() : nullptr;
  if (!modelNets) return;
  for (const auto& net : mCol) {
    auto model = modelNets->LookUp(net->Name);
    // A net missing from the model ends the pass with an error; the nets before it keep the
    // visibility just set.
    if (!model) platform::Raise(platform::err::kObjectNotSet, "colNets.DrawNetsWithoutProbes");
    model->SetVisible(net->ProbeCount(3) < 1);
  }
}

void colNets::DrawAllNets() {
  auto modelNets = movCB_ ? movCB_->Nets() : nullptr;
  if (!modelNets) return;
  // Goes through the model's nets rather than this collection, so a net that has no entry here is
  // shown again too.
  for (const auto& model : *modelNets)
    if (model) model->SetVisible(true);
}

}  // namespace qx
