#pragma once
// Process-wide values of the control library, kept in one object so that tests can reset them.
// Plain values without locks: the library runs on one thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boardlib/gencam/gencam_tables.h"
#include "boardlib/gencam/pad_stack_placement_state.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers_gencam_state.h"

#include "boardlib/enums/files.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fixtures/cutout_drag.h"
#include "boardlib/model/model_state.h"
#include "boardlib/model/part_type_tables.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/parts/net_pin_counts.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/views/view_state.h"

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
  bool pointLocale = true;          // the user's locale writes numbers with a decimal point
  bool escapeXmlChars = false;      // escape & < > " in free-text values

  // Loading.
  bool cancelRequested = false;  // the process-wide cancel flag tested after each line read
  bool loadRunning = false;

  // Views and drawing.
  float mouseSearchRadius = 0;  // the pick radius in user units, shared by every view and search
  bool fixedColorDraw = false;  // a fixed drawing colour is in force: leave the caller's colours
  // GenCAM header unit factor: inches per file unit; 0 = dimensions are used as they are.
  float gencamUnitFactor = 1;

  // Layer module: name tables, search settings, hit record, layer colour tables.
  LayerModuleState layers;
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
  char localeDecimalSeparator = '.';  // set by gsCheckLocaleDecimal
  std::shared_ptr<platform::TextWriter> logFile;  // the diagnostic log, when one is open
  bool logEnabled = false;

  // Model root: the system reference and the flags shared with the drawing code and the views.
  ModelState model;

  // Drawing state shared with the rendering engine.
  RenderState render;
  // Print state shared by the print controls and the drawing routines.
  PrintState print;

  // Colour tables, printer palette and viewer state of the board view controls.
  ViewState views;

  // The cutout being dragged with the mouse.
  CutoutDragState cutoutDrag;
  // The polygon or part outline being dragged with the mouse.
  PolyGonDragState polyGonDrag;

  // Board writer: whether the board being written is written whole (the layer writer reads it).
  bool boardWriterWholeBoard = true;

  // Part type names and colours, pin function and value type words (built on first use).
  PartTypeTables partTypes;

  // Pin counts by net ID of the board being loaded or compiled.
  NetPinCountTable netPinCounts;

  // Highlight lists and the visibility flag of the nets.
  NetsModuleState nets;
};

// The one state object of the library.
LibraryState& State();
// Puts every value back to its start value (test fixtures call it).
void ResetLibraryState();

}  // namespace qsb
