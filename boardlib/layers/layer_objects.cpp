// The layer's owned objects (drawing objects, texts, regions, Gerber object, editor), the
// editor's cut and undo, loading from a plotter file and the GenCAM layer definition.
#include "boardlib/core/library_state.h"
#include "boardlib/drawings/drawings.h"
#include "boardlib/drawings/hpgl_reader.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/editing/removal_levels.h"
#include "boardlib/gencam/gencam_words.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layer_names.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"

namespace qsb {

// The collection is made on the first call and the same one is handed out afterwards. Ownership is
// shared, so a caller's pointer keeps it alive even after the layer is gone.
std::shared_ptr<qsb::DrawingObjects> Layer::DrawingObjects() {
  if (!drawingObjects_) drawingObjects_ = std::make_shared<qsb::DrawingObjects>();
  return drawingObjects_;
}

std::shared_ptr<qsb::TextObjects> Layer::TextObjects() {
  if (!textObjects_) textObjects_ = std::make_shared<qsb::TextObjects>();
  return textObjects_;
}

std::shared_ptr<platform::KeyedCollection<GCPolyGon>> Layer::Regions() {
  if (!regions_) regions_ = std::make_shared<platform::KeyedCollection<GCPolyGon>>();
  // Merely asking for the regions marks the layer as loaded, so psUnloadLayerForSide will then go
  // on to release it once it is hidden on both sides.
  loaded_ = true;
  return regions_;
}

std::shared_ptr<qsb::Gerber> Layer::Gerber() {
  if (!gerber_) gerber_ = std::make_shared<qsb::Gerber>(this, board_);
  return gerber_;
}

// The editor is bound to this layer only when it is made here; one that was put in through SetEdit
// is returned as it is.
std::shared_ptr<EditGraphics> Layer::Edit() {
  if (!editor_) {
    editor_ = std::make_shared<EditGraphics>();
    editor_->psSetEditLayer(this);
  }
  return editor_;
}

// Changing the editor is also the point where postponed edits are settled: graphicsEdited_ asks
// for the index lists, pad search and extents to be brought up to date once. Passing null lets the
// current editor go, and passing the same one keeps it attached.
void Layer::SetEdit(std::shared_ptr<EditGraphics> editor) {
  if (graphicsEdited_) {
    psRebuildIndexLists();
    BuildPadSearchIndex();
    graphicsEdited_ = false;
    UpdateExtentsAfterChange();
  }
  // An editor let go or replaced no longer edits this layer (it may outlive it).
  if (editor_ && editor_ != editor && editor_->pfLayer() == this) editor_->psClearEditLayer();
  editor_ = std::move(editor);
}

// Runs after flashes were cut or restored in lines_. Cuts change the pen in place, so line indexes
// stay the same and can serve as keys for the pad details saved across the rebuild.
void Layer::RebuildAfterEdit() {
  changed_ = true;
  ++padCuts_;  // flashes were cut or given back in place
  psRebuildIndexLists();
  // The details of pads whose flashes are cut are kept aside, so that an undo gives them back.
  for (int32_t k = 1; k <= padCount_ && static_cast<size_t>(k) < pads_.size(); ++k) {
    // This has to happen before psRebuildPadTable, because afterwards the cut pads and their
    // details are no longer in the table.
    const PadEntry& e = pads_[static_cast<size_t>(k)];
    if (e.LineIndex > 0 && e.LineIndex <= UpperBound(lines_) &&
        pen::IsRemoved(lines_[static_cast<size_t>(e.LineIndex)].Pen))
      cutPadDetails_[e.LineIndex] = e;
  }
  // The pad table is rebuilt from the line array: cut flashes drop out, restored ones return.
  psRebuildPadTable();
  for (size_t k = 1; k < pads_.size(); ++k) {
    PadEntry& e = pads_[k];
    const auto kept = cutPadDetails_.find(e.LineIndex);
    if (kept == cutPadDetails_.end()) continue;
    // The shape code comes from the rebuilt entry and all other fields from the saved one.
    const int32_t shape = e.ShapeCode;
    e = kept->second;
    e.ShapeCode = shape;
    // A restored pad gives up its saved copy; pads that are still cut keep theirs for a later
    // undo.
    cutPadDetails_.erase(kept);
  }
  InvalidatePadSearch();
  BuildPadSearchIndex();
  UpdateExtentsAfterChange();
}

void Layer::psEditSelectInArea(std::vector<int32_t>& selection, bool linesFlag, bool padsFlag, float x1,
                               float y1, float x2, float y2) const {
  gsSelectLinesInArea(lines_, selection, linesFlag, padsFlag, x1, y1, x2, y2);
}

void Layer::psEditSelectOutsideArea(std::vector<int32_t>& selection, bool linesFlag, bool padsFlag, float x1,
                                    float y1, float x2, float y2) const {
  gsSelectLinesOutsideArea(lines_, selection, linesFlag, padsFlag, x1, y1, x2, y2);
}

void Layer::psEditSelectNear(std::vector<int32_t>& selection, bool linesFlag, bool padsFlag, float x, float y,
                             float distance) const {
  gsSelectLinesNear(lines_, selection, linesFlag, padsFlag, x, y, distance, nullptr, board_);
}

int32_t Layer::pfEditCountSelected(const std::vector<int32_t>& selection, bool linesFlag, bool padsFlag) const {
  return gfCountSelectedLines(lines_, selection, linesFlag, padsFlag);
}

void Layer::psEditCutSelected(const std::vector<int32_t>& selection, bool linesFlag, bool padsFlag) {
  gsCutSelectedLines(lines_, selection, linesFlag, padsFlag);
  // The pad table and index lists are derived from lines_, so they would still describe the cut
  // records without this step.
  RebuildAfterEdit();
}

void Layer::psEditCutSelected(const std::vector<int32_t>& records) { CutRecords(records); }

void Layer::psEditUndoCuts() {
  gsUndoLineCuts(lines_);
  RebuildAfterEdit();
}

// Pad indexes are turned into line indexes before anything is cut, since the rebuild renumbers the
// pad table. Indexes out of range are skipped.
void Layer::psDeletePadsByIndex(const std::vector<int32_t>& padIndexes) {
  std::vector<int32_t> flashes;
  for (int32_t index : padIndexes)
    if (index >= 0 && index <= padCount_ && static_cast<size_t>(index) < pads_.size())
      flashes.push_back(pads_[static_cast<size_t>(index)].LineIndex);
  CutRecords(flashes);
  // The rebuild inside CutRecords has just done the work this flag would make SetEdit repeat.
  graphicsEdited_ = false;
}

// Levels of earlier cuts are raised first and the new records are cut after that; in the reverse
// order the new cuts would be raised as well. The levels rise even when the list is empty.
void Layer::CutRecords(const std::vector<int32_t>& records) {
  for (LineRecord& r : lines_)
    if (pen::IsRemoved(r.Pen)) r.Pen = gfRaiseCutLevel(r.Pen);
  // The removed test makes a repeated index harmless, as its second occurrence finds the record
  // already cut; indexes outside the array are ignored.
  for (int32_t index : records)
    if (index >= 0 && index <= UpperBound(lines_) && !pen::IsRemoved(lines_[static_cast<size_t>(index)].Pen))
      gfCutLineRecord(lines_, index);
  RebuildAfterEdit();
}

// Only the HPGL format reads a file here; any other format just refreshes the layer and marks it
// loaded. Platform errors are swallowed, so the caller gets no report of a failure.
void Layer::Load(const std::string& fileName, qviLoadLayerFormat format) {
  try {
    if (format == qviLoadLayerFormat::qvLLFHPGL) {
      // Lines are read into a separate array, so a failed read leaves the layer's own lines in
      // place. Texts and pens are handed to the reader directly and have no such buffer.
      LineArray read;
      if (!gfReadHPGLFile(fileName, read, *TextObjects(), pens_, board_,
                          [this](float percent) { psRaiseLoadProgress(percent); }))
        return;
      ReplaceLineArray(std::move(read));
      nextRecordIndex_ = UpperBound(lines_) + 1;
    }
    psRefreshAfterLoad(false);
    loaded_ = true;
    if (board_) board_->psUpdateBoardExtents();
  } catch (const platform::Error&) {
    // a failure ends the load where it happened; a failed read leaves the layer not loaded
  }
}

// A field that is absent or empty leaves the name, type or side as it was, but polarity, stack
// order and view are set on every call.
void Layer::psApplyGenCAMLayerDef(const std::vector<std::string>& fields, int32_t& counter) {
  // The references below may bind to this string, so it has to live as long as they do.
  const std::string none;
  const std::string& name = fields.size() > 0 ? fields[0] : none;
  const std::string& sideWord = fields.size() > 1 ? fields[1] : none;
  const std::string& typeWord = fields.size() > 2 ? fields[2] : none;
  if (!name.empty()) name_ = name;
  // An unknown type word sets type 0, because the lookup returns 0 for it.
  if (!typeWord.empty()) layerType_ = static_cast<qviLayerTypes>(gfGetLayerTypeFromName(typeWord));
  if (!sideWord.empty()) surface_ = gfGetGCSide(sideWord);
  posPolarity_ = true;
  const auto& table = LayersState().layerTypeColors;
  const auto t = static_cast<size_t>(layerType_);
  // The type must be settled before this lookup. While the view control has not filled the table,
  // the colour stays unchanged.
  if (t < table.size()) color_ = table[t].Screen;
  // This needs the new surface_, and an internal layer advances the counter, so definitions must
  // be applied in stack order.
  gsSetStackOrderForSide(stackOrder_, surface_, counter);
  ResetView();
}

}  // namespace qsb
