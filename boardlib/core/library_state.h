#pragma once
// Process-wide values of the control library that belong to no one area: the file dialect, the
// load as a whole, the GenCAM load tables and the logs. Each area keeps its own values behind its
// own accessor in its own header (ViewsState() in views/view_state.h, RenderingState() and
// PrintingState() in rendering/, ModelRootState() in model/model_state.h, LayersState() in
// layers/layer_module_state.h, NetsState() in nets/nets_state.h, PickRadius() in
// geometry/pick_radius.h, the drags PolyGonDrag() and CutoutDrag()), so that a change to one
// area's values recompiles that area's users only. ResetLibraryState puts all of them back.
// Plain values without locks: the library runs on one thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/core/layers_gencam_state.h"
#include "boardlib/core/net_pin_counts.h"
#include "boardlib/core/pad_stack_placement_state.h"
#include "boardlib/core/part_type_tables.h"
#include "boardlib/enums/files.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/gencam/gencam_tables.h"

namespace platform {
class TextWriter;
}

namespace qsb {

class GCPolyLineBuilder;
class GCPolyGonBuilder;

struct LibraryState {
  // File dialect (line-based XML helpers).
  // The model's read context, and the context of the innermost file being read (none outside a
  // file). See boardlib/fileformat/read_context.h.
  ReadContext modelRead;
  ReadContext* fileRead = nullptr;
  bool pointLocale = true;      // the user's locale writes numbers with a decimal point
  bool escapeXmlChars = false;  // escape & < > " in free-text values

  // Loading.
  bool cancelRequested = false;  // the process-wide cancel flag tested after each line read
  bool loadRunning = false;

  // Drawing.
  bool fixedColorDraw = false;  // a fixed drawing colour is in force: leave the caller's colours
  // GenCAM header unit factor: inches per file unit; 0 = dimensions are used as they are.
  float gencamUnitFactor = 1;

  // GenCAM load tables read by the layer module.
  GenCamTables gencam;
  // Pad stack placement of the board being compiled from GenCAM.
  PadStackPlacementState padStackPlacement;
  // Layers of each side the GenCAM compile of a board places on.
  GCLayerCompileRefs gencamLayers;
  // GenCAM builder lists of paths and planes (numbered from 1; element 0 names no builder).
  std::vector<std::shared_ptr<GCPolyLineBuilder>> gcPolyLineBuilders;
  std::vector<std::shared_ptr<GCPolyGonBuilder>> gcPolyGonBuilders;
  qviFileStatus fileStatus = qviFileStatus::qvFSNone;  // current or last load
  qviFileStatus saveStatus = qviFileStatus::qvFSNone;  // current or last save
  int16_t loadMode = 1;                                // 1 XML, 2 GenCAM
  bool smartPad = true;
  bool setPartTypeByName = false;
  LoadErrorList loadErrors;

  // File helpers.
  char localeDecimalSeparator = '.';              // set by gsCheckLocaleDecimal
  std::shared_ptr<platform::TextWriter> logFile;  // the diagnostic log, when one is open
  bool logEnabled = false;

  // Board writer: whether the board being written is written whole (the layer writer reads it).
  bool boardWriterWholeBoard = true;

  // Part type names and colours, pin function and value type words (built on first use).
  PartTypeTables partTypes;

  // Pin counts by net ID of the board being loaded or compiled.
  NetPinCountTable netPinCounts;

  // Bumped by every rename of a net or part and every change of a net alias, so that name indexes
  // know when to rebuild. Only ever grows (a reset keeps counting on).
  uint64_t nameChanges = 0;
};

// The one state object of the library.
LibraryState& State();
// Puts every value back to its start value, the areas' values too (test fixtures call it).
void ResetLibraryState();

}  // namespace qsb
