#pragma once
// The engine's process-wide values in one object that a test resets: the jobs, the run flags,
// the source file, the number format in force, the template control and the window's lists.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "asciitemplates/control/rowlex.h"
#include "platform/ui/tree_view.h"
#include "translator/editor/window_model.h"

namespace qsb {
class Product;
class CircuitBoard;
class Layer;
}  // namespace qsb

namespace ventrix {

class colJobs;
class clsJob;
class clsStep;
class clsFormat;
class Ventrix;

class clsPrompt;

// A layer row of a prompt step: its title, aperture file and layer ID (the board layer it was
// filled from, 0 otherwise), then its Gerber file, stack place, type and polarity.
struct PromptLayer {
  std::string Title;
  std::string AperturePath;
  int32_t LayerID = 0;
  std::string Path;
  std::string Sort;
  std::string ArrayType;
  std::string Polarity;
};

// A drill row of a prompt step.
struct PromptDrill {
  std::string Path;
  std::string Name;
  std::string FromLayer;
  std::string ToLayer;
  std::string Plated;
};

// The shape codes the Gerber parses of one board layer gave its apertures: D code to the codes
// (an appended layer keeps those of every parse). A save step that redefines the primitive
// "<layer ID>:<D code>" gives the layer's flashes and draws of those codes the new shape.
struct GerberApertureShapes {
  std::weak_ptr<qsb::Layer> Layer;
  int32_t LayerID = 0;
  std::map<int32_t, std::vector<int32_t>> Codes;
};

// A step that stopped to wait, with its job, for "<< Previous".
struct StepHistoryEntry {
  std::shared_ptr<clsStep> Step;
  std::shared_ptr<clsJob> Job;
};

struct VentrixState {
  std::shared_ptr<colJobs> gJobs;
  std::shared_ptr<clsJob> gCurrentJob, gStartedJob, gSelectedJob;
  std::string gStartUpJob;
  std::string gCurrentNodeKey;
  bool gJobRunning = false, gJobsEnded = false, gWaiting = false, gRunOneStep = false, gShowingStep = false;
  std::vector<StepHistoryEntry> gStepHistory{StepHistoryEntry{}};
  bool gApertureRun = false, gCancelSelection = false;
  std::vector<PromptLayer> gPromptLayers{PromptLayer{}};
  // The prompt step whose layer and drill lists the load step reads; not owning (the step
  // clears it when it goes).
  clsPrompt* gPromptStep = nullptr;
  // Folder of the file chosen last in a prompt; the cell of the prompt grid pointed at last
  // (0-based row and column).
  std::string gLastFolder;
  int32_t gGridCellRow = 0, gGridCellCol = 0;
  // The apertures of every board layer a Gerber parse filled (translator/gerber/aperture_shapes).
  std::vector<GerberApertureShapes> gGerberApertureShapes;
  // Set by the Gerber parse when its file states the format; listed by the load step.
  std::string gFormatNote;
  // What the save and load steps changed in the board (never cleared).
  bool partsChanged = false, netsChanged = false, testPointsChanged = false, drillChanged = false,
       layersChanged = false;
  std::string gCurrentLayerID;
  // Offsets for the net-list records of a save step; a job edited or run starts them at 0.
  float gNetShiftX = 0, gNetShiftY = 0;
  // The run-wide cancel code that long steps compare with 30001; cleared at every step start.
  int32_t cancelCode = 0;
  // The registered public object; every event goes through it. Not owning.
  Ventrix* gVentrix = nullptr;
  // The board model objects the steps write into.
  std::shared_ptr<qsb::Product> gProduct;
  std::shared_ptr<qsb::CircuitBoard> gCircuitBoard;
  // The shift the pad alignment gave the last drill file of a board that fitted its pads. A later
  // file of that board that fits none (an NPTH file: mounting and tooling holes lie on no pad)
  // takes it: a CAD program writes all drill files of a board in one frame.
  struct DrillShift {
    std::weak_ptr<qsb::CircuitBoard> board;
    float dx = 0, dy = 0;
  };
  std::vector<DrillShift> drillShifts;
  bool gTestRun = false;
  std::string gSourceFile, gSourceFileOriginal;
  bool gSourceChanged = false, gSourceHasLF = false, gSourceHasCR = false;
  std::shared_ptr<clsFormat> gCurrentFormat;
  // The coordinate format that the last detection over chosen Gerber or drill files found;
  // the format text is empty until one was found.
  std::string gDetectedFormat;
  int32_t gDetectedPacking = 0, gDetectedUnits = 0;
  // The window's template control `Rowlex1` (gTranslator), job tree `tvJob`, job selector
  // `cmbJobs` and results list `lstJobResults`.
  rowlex::Rowlex translator;
  platform::TreeView jobTree;
  std::vector<std::string> jobCombo;
  std::string jobComboText;
  std::vector<std::string> jobResults;
  // The rest of the engine window's controls; the path whose records fill the source list.
  WindowModel window;
  std::string loadedSourcePath;
  std::string gReadMeFile;
  // The folder of the change log; empty: the user's data folder.
  std::string changeLogFolder;
  // The engine's own folder (its installed files, such as the empty database); empty: the folder
  // of the engine's library.
  std::string engineFolder;
  // Set while a step's kind works (and pumps events): the run buttons other than Cancel, "Run
  // Step" and the template command do nothing then.
  bool gRunInProgress = false;
  // The job a per-layer run is running for one layer row while it waits for the user; the run
  // buttons then act on it (the run goes on inside the select-job step).
  std::shared_ptr<clsJob> layerRunJob;
};

VentrixState& State();
// A fresh engine: every value back to its start.
void ResetState();
inline rowlex::Rowlex& gTranslator() { return State().translator; }

}  // namespace ventrix
