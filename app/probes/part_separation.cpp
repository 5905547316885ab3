// The probe-to-part separation check of the placement rules.
#include "app/probes/part_separation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/dft_pads.h"
#include "app/model/part_types.h"
#include "app/probes/place_probes.h"
#include "app/probes/probe_keepout.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probe_resize.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

using qsb::qviAxes;
using qsb::qviToleranceType;

// A missing outline counts as tolerance 0, so callers can take maxima and compare without testing
// for null first.
float TotalXTolerance(const std::shared_ptr<qsb::Outline>& outline) {
  return outline ? outline->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTTotal) : 0.0f;
}

// Both axes get the same value, which is why other code here reads the X axis alone to learn the
// keep-out.
void SetProbeKeepout(qsb::Outline& body, float value) {
  body.SetTolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout, value);
  body.SetTolerance(qviAxes::qvYAxis, qviToleranceType::qvTTProbeKeepout, value);
}

bool PadTextHas(const std::string& padText, const std::string& word) {
  return platform::ContainsNoCase(padText, word);
}

}  // namespace

// One state for the whole program, created on first use. The reference gives write access, so a
// change made through it is seen by every later check.
PartKeepoutState& PartKeepouts() {
  static PartKeepoutState state;
  return state;
}

// The function object is empty until something sets it, and calling an empty one throws; callers
// test it first.
std::function<float(const qsb::GCPackages&)>& MaxPackageToleranceHook() {
  static std::function<float(const qsb::GCPackages&)> hook;
  return hook;
}

std::function<const ProbeKeepout*()>& HeightKeepoutTableHook() {
  static std::function<const ProbeKeepout*()> hook;
  return hook;
}

// A false result can mean no part, no table, no positive height or no matching row. Only the case
// without a table changes the outline; the others leave it as it is.
bool gfApplyPackageHeightKeepout(qsb::Part* part) {
  if (!part) return false;
  const std::shared_ptr<qsb::Outline> body = part->BodyOutline();
  const ProbeKeepout* table = HeightKeepoutTableHook() ? HeightKeepoutTableHook()() : nullptr;
  if (!table) {
    // With the table off, a keep-out left from when it was on is taken back. An outline already at
    // 0 is not written again.
    if (body && body->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout) > 0)
      SetProbeKeepout(*body, 0);
    return false;
  }
  const float height = part->PackageHeight();
  if (height <= 0) return false;
  for (const KeepoutRow& row : table->Rows()) {
    // The lower bound is exclusive and the upper inclusive, so adjoining rows do not overlap. With
    // rows from 0 to 0.1 and from 0.1 to 0.25, a height of 0.1 takes the first row and 0.11 the
    // second.
    if (!(row.MinHeight < height && height <= row.MaxHeight)) continue;
    if (body && body->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout) != row.Keepout)
      SetProbeKeepout(*body, row.Keepout);
    // True reports the matching row even if the part has no body outline to write to.
    return true;
  }
  return false;
}

// The maximum starts at 0 and grows over the packages first and the part bodies after. A null
// product gives a maximum of 0 and is still marked as built.
void gsBuildPartKeepoutTolerances(qsb::Product* product) {
  PartKeepoutState& state = PartKeepouts();
  state.MaxPackageTolerance = 0;
  state.product = product;
  if (product) {
    // Packages no part uses count too: the part search must look as far as any body can reach.
    for (const auto& package : product->Packages())
      if (package)
        state.MaxPackageTolerance =
            std::max(state.MaxPackageTolerance, TotalXTolerance(package->BodyOutline()));
    for (const auto& board : product->CircuitBoards()) {
      if (!board || !board->Parts()) continue;
      for (const auto& part : *board->Parts()) {
        // Parts with one pin or none get no keep-out here, in line with gfCheckPartSeparation,
        // which does not measure the distance to them.
        if (!part || part->PinCount() <= 1) continue;
        const std::shared_ptr<qsb::Outline> body = part->BodyOutline();
        const auto package = part->Package();
        const std::shared_ptr<qsb::Outline> packageBody = package ? package->BodyOutline() : nullptr;
        const float p = TotalXTolerance(packageBody);
        // A package with its own tolerance takes precedence; the height table is used only for
        // parts whose package gives none.
        if (p > 0) {
          // A difference in the total X tolerance is the sign that the body is out of date. All
          // three tolerance types are then copied for both axes, six values in all.
          if (body && p != TotalXTolerance(body)) {
            for (auto type : {qviToleranceType::qvTTPackageDimension, qviToleranceType::qvTTPickAndPlace,
                              qviToleranceType::qvTTProbeKeepout})
              for (auto axis : {qviAxes::qvXAxis, qviAxes::qvYAxis})
                body->SetTolerance(axis, type, packageBody->Tolerance(axis, type));
          }
          state.MaxPackageTolerance = std::max(state.MaxPackageTolerance, p);
        } else {
          gfApplyPackageHeightKeepout(part.get());
        }
        // Read after either branch, since both may have changed the body. With packages up to 0.05
        // and one part body at 0.08, the margin becomes 0.08.
        state.MaxPackageTolerance = std::max(state.MaxPackageTolerance, TotalXTolerance(body));
      }
    }
  }
  state.PartKeepoutsBuilt = true;
  gPartKeepoutsCurrent() = true;
}

void gsApplyPartHeightKeepouts(qsb::Product* product) {
  if (clsDFTPads* pads = gDFTPads()) pads->ClearAllPadStatusSettings();
  if (!product) product = CurrentSession().CurrentProduct().get();
  gsBuildPartKeepoutTolerances(product);
}

// Called for each separation check, so the full rebuild runs only when one of the two flags is off
// or the product differs from the one last built.
float gfCurrentPartKeepoutMargin(qsb::Product* product) {
  const PartKeepoutState& state = PartKeepouts();
  if (!gPartKeepoutsCurrent() || !state.PartKeepoutsBuilt || state.product != product) {
    gsApplyPartHeightKeepouts(product);
  } else if (!Program().maxPackageToleranceKnown && product && MaxPackageToleranceHook()) {
    // Never below what the build found: a smaller margin would miss a part body that reaches
    // farther.
    PartKeepoutState& known = PartKeepouts();
    // If the build found 0.08 and the packages alone give 0.05, the margin stays 0.08.
    known.MaxPackageTolerance = std::max(known.MaxPackageTolerance, MaxPackageToleranceHook()(product->Packages()));
  }
  return PartKeepouts().MaxPackageTolerance;
}

void gsSetPartOutlineTolerancesVisible(qsb::Product* product, bool show) {
  if (!product) return;
  // Called for its effect and not its result: the keep-outs have to be current before their
  // outlines are drawn.
  gfCurrentPartKeepoutMargin(product);
  for (const auto& board : product->CircuitBoards()) {
    if (!board || !board->Parts()) continue;
    for (const auto& part : *board->Parts())
      if (part)
        if (const auto body = part->BodyOutline())
          body->SetDrawTolerance(qviToleranceType::qvTTProbeKeepout, show);
  }
}

// True means a violation, and part is set only then. distance is written only when the probe was
// measured against the body outline, so a caller should not read it after an "Inside Part" result.
bool gfCheckPartSeparation(qsb::CircuitBoard* board, float x, float y, int32_t side, int32_t family,
                           float& distance, const std::string& padText, std::shared_ptr<qsb::Part>& part,
                           bool report) {
  // A finger is never checked: the previous check's state stays.
  if (PadTextHas(padText, "Finger")) return false;
  if (!board || !board->Parts()) return false;
  gfCurrentPartKeepoutMargin(board->Container());
  const PartKeepoutState& state = PartKeepouts();
  PadRuleStates& rules = ProbeLib().padRules;
  float separation = gfGetProbePartSeparation(family);
  std::string tip;
  if (report) tip = "Min Part Sep: " + gfFormatDistance(separation);
  // The passing state and text are set before the search, so the later returns that find no
  // violation need not set them.
  rules.PartSeparation = 2;
  if (report) rules.PartSepText = "> " + gfFormatDistance(separation) + " From Part";
  if (report) rules.PartSepTip = tip;
  // With a family rule of 0.03 and a margin of 0.08 the search reaches 0.08. A search of 0.03
  // would miss a body whose own tolerance asks for more.
  const auto found =
      board->Parts()->FindPart(x, y, static_cast<qsb::qviSides>(side), qviToleranceType::qvTTProbeKeepout,
                               // a body's own tolerance may reach farther than the family's rule
                               std::max(separation, state.MaxPackageTolerance), state.MaxPackageTolerance);
  if (!found) return false;
  const std::shared_ptr<qsb::Outline> body = found->BodyOutline();
  // A body with its own tolerance replaces the family's distance, even with a smaller one: a rule
  // of 0.05 and a body at 0.03 are judged by 0.03.
  if (TotalXTolerance(body) > 0) separation = TotalXTolerance(body);
  if (PadTextHas(padText, found->Name())) {
    // A probe on a pin of the part has to touch the part, so distance is no criterion. The
    // separation state takes over the result of the pad type rule.
    if (PadTextHas(padText, "TH Pin") || PadTextHas(padText, "SM Pin")) {
      rules.PartSeparation = rules.PadType;
      if (report) rules.PartSepText = "On Part Pin";
      return false;
    }
    // The rule text names the finding with or without a report (the analysis writes it).
    rules.PartSepText = "Inside Part";
    if (report) rules.PartSepTip = "Inside Part";
    rules.PartSeparation = 0;
    part = found;
    return true;
  }
  if (found->PinCount() <= 1 || !body) return false;
  // Stays 0 for a point inside the body, which makes the violation equal to the whole separation.
  float measured = 0;
  if (!body->PointInside(x, y, 0)) {
    measured = body->PointDistance(x, y);
    // A distance equal to the separation still counts as a violation, by an amount of 0.
    if (measured > separation) return false;
  }
  const float violation = std::fabs(separation - measured);
  // With a separation of 0.05 and a measured distance of 0.03, the caller gets 0.02 when violation
  // amounts are wanted and 0.03 otherwise.
  distance = ProbeLib().ReportViolationAmount ? violation : std::fabs(measured);
  part = found;
  if (report) gsAddBrokenRuleText("Part Sep (" + gfFormatDistance(distance) + ")");
  if (measured == 0) {
    rules.PartSepText = rules.PartSepTip = "Inside " + found->Name();
  } else {
    rules.PartSepText = gfFormatDistance(measured) + " From Part " + found->Name();
    rules.PartSepTip = rules.PartSepText + ", Violates Rule By: " + gfFormatDistance(violation);
  }
  rules.PartSeparation = 0;
  return true;
}

}  // namespace qx
