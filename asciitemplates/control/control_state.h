#pragma once
// The values that every translator control of the process shares: the template collection, the
// templates' run state, the current template name, the modes, the results view and the stored
// texts. Each control keeps only its selected template, its template view and its own
// components (tree, grid, layout). Creating a control gives the process a new, empty collection.
#include <cstdint>
#include <memory>
#include <string>

#include "asciitemplates/control/template_collection.h"
#include "asciitemplates/core/rowlex_enums.h"
#include "asciitemplates/core/run_context.h"

namespace rowlex {

enum class Modes : int32_t { MODE_EDIT = 0, MODE_RUNONLY = 1 };
enum class ViewTemplatesModes : int32_t { ViewAll = 0, ViewSelectedOnly = 1, ViewNone = 2 };
enum class ViewResultsType : int32_t { ViewResults = 0, ViewErrors = 1, ViewFields = 2 };

struct ControlShared {
  RunContext run;
  colTemplates templates{run};
  std::string currentName;
  Modes mode = Modes::MODE_EDIT;
  LineSources lineSource = LineSources::lsASCIIFile;
  ViewResultsType viewResults = ViewResultsType::ViewResults;
  bool resultsShown = false;
  bool progressShown = false;
  // False only while LoadTemplates reads a file.
  bool listingAllowed = true;
  // True while a control's RunTemplate runs over the shared run state.
  bool runActive = false;
  std::string sourceFileName, sourceLine, formats;
  int32_t longTaskLines = 0, longTaskInterval = 0;
};

// The process's shared control values, made on first use; ResetState() lets them go (a control
// that still lives keeps the ones it had).
std::shared_ptr<ControlShared> SharedControlState();

}  // namespace rowlex
