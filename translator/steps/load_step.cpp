// The load step's block, panel and run: the prompt step's Gerber layers and drill files into
// the current board.
#include "translator/steps/load_step.h"

#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "translator/editor/panel_layouts.h"
#include "translator/editor/step_grids.h"
#include "translator/editor/window_life.h"
#include "translator/files/file_helpers.h"
#include "translator/gerber/cls_layer.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/engine_strings.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/prompt_step.h"

namespace ventrix {

namespace {

// Cuts off a keyword of n characters and trims the rest; a line that holds only the keyword gives
// an empty text.
std::string LoadAfter(std::string_view text, size_t n) {
  return n >= text.size() ? std::string() : std::string(platform::TrimBlanks(text.substr(n)));
}

// The range is tested before the cast, because converting a double that does not fit the integer
// type is undefined. 40000 therefore gives 0, and so does a number below -32768.
int16_t LeadingInteger(const std::string& text) {
  const double v = platform::RoundHalfEven(platform::LeadingNumber(text));
  return static_cast<int16_t>(v >= INT16_MIN && v <= INT16_MAX ? v : 0);
}

// Ends the run from any depth: Run catches the error and keeps its number as the step's RunError.
[[noreturn]] void RunError(int32_t number) { platform::Raise(number, "clsLoad", gfGetResStringHead(number)); }

bool CancelRequested() { return State().cancelCode == 30001; }

// The step status bar's text, shown at once: a long file keeps it up while it loads.
void ShowStepStatus(const std::string& text) {
  State().window["sbStepStatus"].Text = text;
  gsWindowModelChanged();
}

}  // namespace

clsLoad::clsLoad() = default;
clsLoad::~clsLoad() = default;

colLayers& clsLoad::Layers() {
  if (!layers_) layers_ = std::make_shared<colLayers>();
  return *layers_;
}

// Reads the block from pos and leaves pos on the end line when it returns true. False means the
// lines ran out before an end line was met. Lines with no known keyword are passed over, and a
// setting the block does not mention keeps its value, apart from Append, which goes back to false.
bool clsLoad::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                   int16_t&) {
  Append = false;
  for (; pos < lines.size(); ++pos) {
    const std::string_view t = platform::TrimBlanks(lines[pos]);
    if (t.empty()) continue;
    if (platform::ContainsNoCase(t, "End Load") || IsStepBlockEnd(t, description)) return true;
    if (platform::ContainsNoCase(t, "Load Type")) {
      // The number 9 is the length of the keyword, so the value is whatever follows it. The
      // comparison is exact: any text but "Gerber" makes this a drill step.
      LoadType = LoadAfter(t, 9) == "Gerber" ? 1 : 2;
    } else if (platform::ContainsNoCase(t, "DataStyle")) {
      dataStyle_ = LeadingInteger(LoadAfter(t, 9));
    } else if (platform::ContainsNoCase(t, "Drill Type")) {
      DrillType = LoadAfter(t, 10);
    }
  }
  return false;
}

void clsLoad::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  out.WriteLine("     DataStyle " + platform::FormatInt(dataStyle_));
  out.WriteLine(std::string("     Load Type ") + (LoadType == 1 ? "Gerber" : "Drill"));
  // A Gerber step writes no drill type, so a new object that loads its block keeps the default
  // "Excellon".
  if (LoadType == 2) out.WriteLine("     Drill Type " + DrillType);
}

void clsLoad::FillDrillTypeExampleList() { State().window["lstDrillType"].Items = DrillTypeExampleLines(); }

void clsLoad::Show(clsStep& step) {
  WindowModel& w = State().window;
  // The controls get their places first: the tops below are worked out from them.
  const PanelPlaces places = LoadPanelPlaces();
  for (const auto& [name, r] : places.All()) {
    WindowControl& c = w[name];
    // Only a control without any size takes its place from the layout; one that already has a
    // width or height stays where it is.
    if (c.Width != 0 || c.Height != 0) continue;
    c.Left = static_cast<float>(r.Left);
    c.Top = static_cast<float>(r.Top);
    c.Width = static_cast<float>(r.Width);
    c.Height = static_cast<float>(r.Height);
  }
  WindowControl& data = w["framDataType"];
  WindowControl& append = w["chkAppendLayer"];
  // Set again on every call, because the drill branch below may have moved the box up on an
  // earlier one. With the data frame at 1000 and 500 high, the box goes to 1540.
  append.Top = data.Top + data.Height + 40;
  w["framLoadType"].Visible = step.StepRunMode == 1;
  if (LoadType == 1) {
    w["optLoadType(0)"].Value = 1;
    w["optLoadType(1)"].Value = 0;
    w["frDrillType"].Visible = false;
    data.Visible = true;
  } else if (LoadType == 2) {
    if (step.StepRunMode == 1) {
      data.Visible = true;
    } else {
      // Outside run mode 1 a drill step hides the data frame, and the append box moves up into the
      // freed place.
      append.Top = data.Top;
      data.Visible = false;
    }
    // Worked out after the append box has its final top, since the drill frame sits directly below
    // it.
    w["frDrillType"].Top = append.Top + append.Height;
    w["optLoadType(0)"].Value = 0;
    w["optLoadType(1)"].Value = 1;
    w["frDrillType"].Visible = true;
    w["cmbDrillType"].Text = DrillType;
    FillDrillTypeExampleList();
  }
  // Any style other than 1 shows as the second option, so exactly one of the two is on.
  w["optDataStyle(0)"].Value = dataStyle_ == 1 ? 1 : 0;
  w["optDataStyle(1)"].Value = dataStyle_ == 1 ? 0 : 1;
  gsRefreshGrid("dbgLayers");
}

// Turns a platform error into a false return with the number in RunError; other exceptions pass
// through. Work finished before the error stays: layers and drill points already on the board are
// not taken back, and result lines already set remain.
bool clsLoad::Run(clsStep& step) {
  try {
    // Both loaders dereference the prompt step without a test of their own, so this check has to
    // come first.
    if (State().gPromptStep == nullptr) RunError(31008);
    gsShowStepProgress(1, 100);
    // The loaders advance this counter by reference, so the step's result lines are numbered from
    // 0 without gaps.
    int32_t line = 0;
    if (LoadType == 1) RunLayers(step, line);
    if (LoadType == 2) RunDrills(step, line);
    return true;
  } catch (const platform::Error& e) {
    step.RunError = static_cast<int16_t>(e.Number());
    return false;
  }
}

// Goes through the prompt's layers from 1 to n. Each file found is checked against the board's
// layer of the same side and type, then parsed into a new entry of Layers() and reported. A
// missing or skipped file costs a result line but does not stop the run.
void clsLoad::RunLayers(clsStep& step, int32_t& line) {
  VentrixState& st = State();
  if (!st.gCircuitBoard) RunError(31001);
  clsPrompt& prompt = *st.gPromptStep;
  const int32_t n = prompt.LayersCount();
  int32_t k = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const std::string path = prompt.LayerPath(i);
    // An entry already marked as loaded is passed over. In a test run no file is opened, yet the
    // loop still checks for a cancel and ends with the "Done" text.
    if (!path.empty() && path != clsPrompt::kLayerLoaded && !st.gTestRun) {
      if (!gfFileExistsByDir(path)) {
        step.SetResult(line++, "   Loading Gerber Layer.  File Not Found: " + path);
      } else {
        // The default title is stored back in the prompt, so the prompt step keeps the name under
        // which the layer was loaded.
        if (prompt.LayerTitle(i).empty()) prompt.SetLayerTitle(i, gfFileTitle(path));
        const std::string title = prompt.LayerTitle(i), sort = prompt.LayerSort(i),
                          type = prompt.LayerArrayType(i), polarity = prompt.LayerPolarity(i);
        bool appended = false, skipped = false;
        // A layer to replace goes once the new one is kept: a failed parse the user does not keep
        // leaves it on the board.
        std::string replacing;
        // Two questions settle a clash: yes to the first replaces, yes to the second appends, and
        // two refusals skip the file before any layer is made.
        if (auto existing =
                gfFindBoardLayer(*st.gCircuitBoard, gfSideFromText(sort), gfLayerTypeFromText(type))) {
          if (platform::MsgBox(sort + " " + type + " layer already exists! Replace?",
                               platform::MsgBoxStyle::YesNo, "") == platform::MsgBoxResult::Yes) {
            replacing = existing->Key();
          } else if (platform::MsgBox("Append to layer?", platform::MsgBoxStyle::YesNo, "") ==
                     platform::MsgBoxResult::Yes) {
            appended = true;
          } else {
            skipped = true;
            step.SetResult(line++,
                           "  Skipped Gerber Layer: " + title + ", " + sort + ", " + type + ", " + polarity);
          }
        }
        if (!skipped) {
          auto layer = Layers().Add(title, title);
          if (layer->Name.empty()) layer->Name = title;
          layer->LayerPath = path;
          layer->SetLayerSort(sort);
          layer->SetLayerType(type);
          layer->SetLayerPolarity(polarity);
          layer->AbsoluteData = dataStyle_ == 1;
          layer->AppendLayer = Append;
          layer->IsGerber = true;
          // Counts the layers actually started, while n counts all entries of the prompt. With one
          // of five files missing, the last text reads "4 of 5".
          ++k;
          ShowStepStatus("Loading Layer: " + sort + " " + type + ", " + title + " (" + platform::FormatInt(k) +
                         " of " + platform::FormatInt(n) + ")");
          // Cleared before the parse, so a note left by the previous layer is not reported under
          // this one.
          st.gFormatNote.clear();
          int16_t parseError = 0;
          layer->RunParse(parseError);
          if (!layer->Discarded()) {
            // The old layer is removed by the key saved before the parse, because by now the board
            // also holds the new layer of the same side and type.
            if (!replacing.empty()) st.gCircuitBoard->Layers()->Remove(std::string_view(replacing));
            st.layersChanged = true;
          }
          if (layer->Discarded()) {
            // The user did not keep the layer of a failed parse: it is gone from the board, and
            // from the step's layers.
            Layers().Remove(layer->Key);
            step.SetResult(line++,
                           "  Discarded Gerber Layer: " + title + ", " + sort + ", " + type + ", " + polarity);
          } else if (appended) {
            step.SetResult(line++, "  Appended " + title + " to " + layer->Name + ": " + sort + ", " + type +
                                       ", " + polarity);
          } else {
            step.SetResult(line++,
                           "  Loaded Gerber Layer: " + title + ", " + sort + ", " + type + ", " + polarity);
          }
          if (!st.gFormatNote.empty()) step.SetResult(line++, "     " + st.gFormatNote);
          // What the parse left out or could not read, a line each under the layer's own.
          for (const std::string& note : layer->ParseMessages()) step.SetResult(line++, "     " + note);
        }
      }
    }
    // Checked after each entry, loaded or not, and after the last one too: a cancel during the
    // final layer still ends the run with 30001 instead of "Done".
    if (CancelRequested()) RunError(30001);
  }
  ShowStepStatus("Done Loading Layers");
}

// Takes each drill file through the same order: find or make its table, settle what happens to the
// points the table holds, parse into the workspace, align, then add to the table. An error raised
// on the way ends the run, so later files are not read.
void clsLoad::RunDrills(clsStep& step, int32_t& line) {
  VentrixState& st = State();
  if (!st.gCircuitBoard) RunError(31001);
  clsPrompt& prompt = *st.gPromptStep;
  const int32_t n = prompt.DrillFileCount();
  int32_t count = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const std::string path = prompt.DrillPath(i);
    if (path.empty() || st.gTestRun) continue;
    if (!gfFileExistsByDir(path)) {
      step.SetResult(line++, "Loading Drill File. File Not Found: " + path);
      continue;
    }
    // Missing names and layers are filled in and stored back in the prompt; without layers a file
    // counts as drilled from top to bottom.
    if (prompt.DrillName(i).empty()) prompt.SetDrillName(i, gfFileTitle(path));
    if (prompt.DrillFromLayer(i).empty()) prompt.SetDrillFromLayer(i, "Top");
    if (prompt.DrillToLayer(i).empty()) prompt.SetDrillToLayer(i, "Bottom");
    const std::string name = prompt.DrillName(i), from = prompt.DrillFromLayer(i),
                      to = prompt.DrillToLayer(i);
    const std::string platedText = prompt.DrillPlated(i);
    // An empty plating text counts as plated. The comparison is exact, so any other text, "true"
    // in small letters included, asks for a non-plated table.
    const bool plated = platedText.empty() || platedText == "Plated" || platedText == "True";
    std::shared_ptr<qsb::Drill> table = DrillFileExists(*st.gCircuitBoard, from, to, plated);
    if (!table) table = AddDrill(*st.gCircuitBoard, name, from, to, plated);
    ShowStepStatus("Loading Drill File" + name);
    // The parsers fill members shared by all files of the run; without this the previous file's
    // points would be added to this table as well.
    ResetDrillWorkspace();
    int32_t outcome = 0;
    std::vector<std::string> affected{std::string()};
    if (Append) {
      // With Append set no question is asked: a table with points is appended to (3), an empty one
      // is simply filled (5).
      outcome = table->DrillCount() > 0 ? 3 : 5;
    } else {
      std::string prompt4003 = gfGetResStringHead(4003);
      outcome = DrillOverwriteWarning(*table, prompt4003, 3, affected);
    }
    if (!affected.empty() && !affected.front().empty()) step.SetResult(line++, affected.front());
    // A cancel ends the whole run, whereas a skip or a bad overwrite type below only passes on to
    // the next file.
    if (outcome == 1) RunError(30000);
    if (outcome != 2 && outcome != 3 && outcome != 5) continue;
    // Points deleted (2) and an empty table (5) both start from nothing, so both are reported as
    // "Loaded".
    const bool appendFlag = outcome == 3;
    std::string label = appendFlag ? "  Appended" : "  Loaded";
    if (DrillType == "Excellon") {
      // Only this parser is told whether it appends. It may also raise, which leaves the loop for
      // the catch in Run.
      count = ParseExcellon(path, appendFlag);
    } else if (DrillType == "Hole Type 1") {
      count = ParseDrillHoleCodeStyle1(path);
    } else if (DrillType == "Hole Type 2") {
      count = ParseDrillHoleCodeStyle2(path);
    } else if (DrillType == "Pads Drill Type") {
      count = ParsePadsDrillStyle(path);
    } else {
      // An unknown drill type reads nothing: its count is 0, not the previous file's.
      count = 0;
    }
    label += " " + DrillType;
    // Must come before the points are added: it shifts DrillPoints in place, and AddDrillPoints is
    // handed those shifted values.
    AlignDrillPointsWithTheBoardsFiles(*st.gCircuitBoard);
    AddDrillPoints(*table, DrillPoints);
    st.drillChanged = true;
    for (const std::string& note : ParseNotes) step.SetResult(line++, "     " + note);
    // The count is the parser's return value, not the number of entries in DrillPoints.
    step.SetResult(line++, label + " Drill File: " + name + ", " + path +
                               ", Count: " + platform::FormatInt(count) + ", " + from + " to " + to);
  }
  ShowStepStatus("Done Loading Drill");
}

}  // namespace ventrix
