// The package editor's outline steps: the size panels, width, height and nudge prompts, undo,
// the refresh after an edit, the end of a vertex drag, an arc from a segment, the snap mask and
// the edited outline given to the parts.
#include <algorithm>

#include "app/base/busy_pointer.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/package_editor_state.h"
#include "app/library/package_library.h"
#include "app/library/package_value_prompts.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

using qsb::qviAxes;
using qsb::qviMetric;
using qsb::qviToleranceType;

// Width is measured along X and length along Y. A missing package or outline gives 0, so
// ApplyOutlineToParts can compare with a backup that was never made.
float PkgOutlineExtent(const qsb::GCPackage* package, qviAxes axis) {
  const auto& outline = package ? package->pfBodyOutlineIfAny() : nullptr;
  if (!outline) return 0;
  return outline->Metric(axis == qviAxes::qvXAxis ? qviMetric::qvMEWidth : qviMetric::qvMELength, axis);
}

// Setting a tolerance to its own value rebuilds the tolerance shapes from the vertices.
void PkgRebuildKeepouts(qsb::Outline& outline, bool bothAxes) {
  for (qviAxes axis : {qviAxes::qvXAxis, qviAxes::qvYAxis}) {
    outline.SetTolerance(axis, qviToleranceType::qvTTProbeKeepout,
                         outline.Tolerance(axis, qviToleranceType::qvTTProbeKeepout));
    // With bothAxes off, only the X tolerance is set again.
    if (!bothAxes) break;
  }
  // Only sources 0 and 1, both listed as "Part", turn into 4, "Edit". An outline from CAD (2) or
  // the library (3) keeps its source here.
  if (outline.DesignSource() == 0 || outline.DesignSource() == 1) outline.SetDesignSource(4);
}

}  // namespace

// Sizes pass through pfReadValue, so the panels follow the editor's display unit with 5 decimals.
// Without a current package the two size panels show bare captions, while the nudge is still
// shown.
PackageEditorState::SizePanels PackageEditorState::ShowSizePanels() const {
  SizePanels panels;
  if (!current_) {
    panels.width = "Outline X";
    panels.height = "Outline Y";
  } else {
    panels.width = "Outline X: " + platform::FormatSingle(pfReadValue(PkgOutlineExtent(current_.get(), qviAxes::qvXAxis), 5));
    panels.height = "Outline Y: " + platform::FormatSingle(pfReadValue(PkgOutlineExtent(current_.get(), qviAxes::qvYAxis), 5));
  }
  panels.nudge = "Size Inc: " + platform::FormatSingle(pfReadValue(nudge, 5));
  return panels;
}

bool PackageEditorState::PromptOutlineWidth() {
  if (!current_) return false;
  const float old = PkgOutlineExtent(current_.get(), qviAxes::qvXAxis);
  float value = 0;
  // The limits 0.001 and 5 are inches whatever unit is displayed; the prompt converts them, and
  // `value` comes back in inches too.
  if (!pfPromptForSingleValue(old, value, "Enter the outline width", 0.001f, 5)) return false;
  // Resize takes the change in size, not the new size: going from 0.30 to 0.25 passes -0.05.
  current_->BodyOutline()->Resize(value - old, qviAxes::qvXAxis);
  if (current_) current_->SetChanged(true);
  outlineChanged_ = true;
  return true;
}

// Works like PromptOutlineWidth, along Y and with the same limits. Neither prompt touches
// saveOutlineEnabled_, which OutlineEdited and EndVertexDrag switch on.
bool PackageEditorState::PromptOutlineHeight() {
  if (!current_) return false;
  const float old = PkgOutlineExtent(current_.get(), qviAxes::qvYAxis);
  float value = 0;
  if (!pfPromptForSingleValue(old, value, "Enter the outline height", 0.001f, 5)) return false;
  current_->BodyOutline()->Resize(value - old, qviAxes::qvYAxis);
  if (current_) current_->SetChanged(true);
  outlineChanged_ = true;
  return true;
}

// The step is kept in inches between 0.001 and 0.05. A cancelled or refused answer leaves the old
// step in place.
bool PackageEditorState::PromptNudge() {
  float value = 0;
  if (!pfPromptForSingleValue(nudge, value, "Enter the nudge value", 0.001f, 0.05f)) return false;
  nudge = value;
  return true;
}

bool PackageEditorState::UndoOutlineEdits() {
  if (!backup_ || !current_ || !undoable_) return false;
  // The backup goes into the existing package object; current_ itself is not pointed at another
  // one.
  backup_->Copy(*current_);
  if (const auto& outline = current_->pfBodyOutlineIfAny())
    for (int32_t i = 1; i <= outline->VertexCount(); ++i) outline->SetVertexSelect(i, true);
  saveOutlineEnabled_ = false;
  aliasesChanged_ = pinsChanged_ = outlineChanged_ = false;
  // "Save Package Changes" goes off; the keepout and property marks stay for the save questions.
  propertiesSinceCommit_ = keepoutSinceCommit_ = false;
  return true;
}

// Run after an edit of the outline: it refreshes the keepout, selects all vertices again and sets
// the marks that offer the outline for saving. The marks are set even when the package has no
// outline.
void PackageEditorState::OutlineEdited() {
  if (current_)
    if (const auto& outline = current_->pfBodyOutlineIfAny()) {
      // With both keepout tolerances at 0 there is no keepout shape to bring up to date, so the
      // rebuild is skipped.
      if (outline->Tolerance(qviAxes::qvXAxis, qviToleranceType::qvTTProbeKeepout) != 0 ||
          outline->Tolerance(qviAxes::qvYAxis, qviToleranceType::qvTTProbeKeepout) != 0)
        PkgRebuildKeepouts(*outline, false);
      // A part's outline edited here is the editor's own from now on, keepouts or not.
      if (outline->DesignSource() == 0 || outline->DesignSource() == 1) outline->SetDesignSource(4);
      for (int32_t i = 1; i <= outline->VertexCount(); ++i) outline->SetVertexSelect(i, true);
    }
  if (current_) current_->SetChanged(true);
  outlineChanged_ = true;
  saveOutlineEnabled_ = true;
}

// Vertices count from 1; a number outside the outline is ignored and sets no marks.
void PackageEditorState::EndVertexDrag(int32_t vertex, float x, float y) {
  if (!current_) return;
  const auto& outline = current_->BodyOutline();
  if (!outline || vertex < 1 || vertex > outline->VertexCount()) return;
  outline->SetVertexLoc(qviAxes::qvXAxis, vertex, x);
  outline->SetVertexLoc(qviAxes::qvYAxis, vertex, y);
  // Must follow both SetVertexLoc calls: the keepout is built from the vertices, and an earlier
  // rebuild would use a vertex moved along X only.
  PkgRebuildKeepouts(*outline, true);
  if (current_) current_->SetChanged(true);
  outlineChanged_ = true;
  saveOutlineEnabled_ = true;
}

// The arc replaces the segment that ends at `vertex`, so it needs a vertex before it and starts at
// 2. No changed mark is set and no keepout rebuilt here; OutlineEdited does both.
void PackageEditorState::MakeArcAtVertex(int32_t vertex, int32_t direction) {
  if (!current_) return;
  const auto& outline = current_->BodyOutline();
  if (!outline || vertex < 2 || vertex > outline->VertexCount()) return;
  outline->SetVertexType(vertex, qsb::qviPolyGonElementType::qvPGDCIRCARCTO);
  // The centre is the midpoint between the two ends, which makes the arc a half circle. Ends at
  // (0, 0) and (0.2, 0) give the centre (0.1, 0) and a radius of 0.1.
  outline->SetArcLoc(qsb::qviArcLoc::qvXArcCenter, vertex,
                     (outline->VertexLoc(qviAxes::qvXAxis, vertex - 1) + outline->VertexLoc(qviAxes::qvXAxis, vertex)) / 2);
  outline->SetArcLoc(qsb::qviArcLoc::qvYArcCenter, vertex,
                     (outline->VertexLoc(qviAxes::qvYAxis, vertex - 1) + outline->VertexLoc(qviAxes::qvYAxis, vertex)) / 2);
  outline->SetArcDir(vertex, direction == 1 ? qsb::qviRotateDirection::qvDCCLKW : qsb::qviRotateDirection::qvDCLKW);
}

int32_t PackageEditorState::MouseSnapMask() const {
  if (snapOff) return 0;
  // The order matches snapChecked. Each value is a separate bit, so adding them cannot carry:
  // boxes 0 and 2 checked give 1024 + 2 = 1026.
  const int32_t bits[4] = {1024, 1, 2, 16};
  int32_t mask = 0;
  for (int k = 0; k < 4; ++k)
    if (snapChecked[k]) mask += bits[k];
  return mask;
}

// Copies three kinds of tolerance on both axes from the package's outline to one part's, and sets
// for each kind whether it is drawn. Both outlines must exist; otherwise nothing is copied and the
// project is not marked changed.
void PackageEditorState::CopyTolerancesToPart(qsb::Part* part, qsb::GCPackage* package, bool draw) {
  if (!part || !package || !package->pfBodyOutlineIfAny()) return;
  const auto& from = package->pfBodyOutlineIfAny();
  auto to = part->BodyOutline();
  if (!to) return;
  for (auto kind : {qviToleranceType::qvTTPackageDimension, qviToleranceType::qvTTPickAndPlace,
                    qviToleranceType::qvTTProbeKeepout}) {
    for (qviAxes axis : {qviAxes::qvXAxis, qviAxes::qvYAxis}) to->SetTolerance(axis, kind, from->Tolerance(axis, kind));
    to->SetDrawTolerance(kind, draw);
  }
  CurrentSession().SetProjectChanged(true);
}

void PackageEditorState::ApplyOutlineToParts() {
  BusyPointerScope busy;
  if (!current_) return;
  // The area whose pads are typed again: the larger of the outline before the edits and now.
  const float w = std::max(PkgOutlineExtent(backup_.get(), qviAxes::qvXAxis),
                           PkgOutlineExtent(current_.get(), qviAxes::qvXAxis));
  // Each axis takes its own maximum, so an edit from 0.30 x 0.10 to 0.20 x 0.15 gives 0.30 x 0.15.
  // Pads that only the old outline covered are then reached as well.
  const float h = std::max(PkgOutlineExtent(backup_.get(), qviAxes::qvYAxis),
                           PkgOutlineExtent(current_.get(), qviAxes::qvYAxis));
  // Set before the product is looked up, so the package carries the tag even when no product is
  // open.
  current_->SetTag("Changed");
  // The boards of the product open in the main window.
  auto product = CurrentSession().CurrentProduct();
  qsb::Product* owner = product.get();
  if (!owner) return;
  for (int32_t b = 1; b <= owner->CircuitBoards().Count(); ++b) {
    auto board = owner->CircuitBoards().Item(b);
    if (!board) continue;
    // The parts get their new outlines first; the loop below then marks those outlines as edited
    // and clears the pad types under them.
    current_->UpdatePartsOutlines(board.get());
    // Unlike PkgRebuildKeepouts, this makes any source 4, CAD and library included: once applied
    // to the parts, the outline counts as edited.
    if (const auto& outline = current_->pfBodyOutlineIfAny()) outline->SetDesignSource(4);
    auto parts = board->Parts();
    for (int32_t k = 1; parts && k <= parts->Count(); ++k) {
      auto part = parts->Item(k);
      // Parts are tied to the package by name alone, compared exactly.
      if (part->PackageRef() != current_->Name()) continue;
      if (auto body = part->BodyOutline()) body->SetDesignSource(4);
      gfClearPadTypesInPartArea(*part, w, h);
    }
  }
}

}  // namespace qx
