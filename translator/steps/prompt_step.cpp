// The prompt step: its block, its layer and drill lists with their row rules, its panel, its
// run and the file choices the panel makes.
#include "translator/steps/prompt_step.h"

#include <algorithm>
#include <filesystem>

#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/panel_layouts.h"
#include "translator/editor/step_grids.h"
#include "translator/editor/window_life.h"
#include "translator/files/file_helpers.h"
#include "translator/files/source_file.h"
#include "translator/gerber/cls_layer.h"
#include "translator/gerber/format_detection.h"
#include "translator/jobs/cls_job.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_strings.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/format_step.h"

namespace ventrix {

namespace {

std::string PromptAfter(std::string_view text, size_t n) {
  return n >= text.size() ? std::string() : std::string(platform::TrimBlanks(text.substr(n)));
}

bool Exists(const std::string& path) { return !path.empty() && gfFileExistsByDir(path); }

// The empty database an Access Database prompt copies for a missing file, in the engine's folder.
constexpr const char* kEmptyDatabase = "EmptyAccessDatabase.mdb";

// Copies a file whole to a path that names no file yet: through a partial file renamed at the
// end, so a failed copy leaves no file behind.
bool CopyWhole(const std::string& from, const std::string& to) {
  std::error_code ec;
  const std::filesystem::path part = to + ".part";
  std::filesystem::copy_file(from, part, std::filesystem::copy_options::none, ec);
  if (!ec && std::filesystem::exists(to)) ec = std::make_error_code(std::errc::file_exists);
  if (!ec) std::filesystem::rename(part, to, ec);
  if (!ec) return true;
  std::error_code ignored;
  std::filesystem::remove(part, ignored);
  return false;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

PromptLayer NewLayerRow() {
  PromptLayer row;
  row.ArrayType = "Trace";
  row.Polarity = "Pos";
  return row;
}

template <typename Row>
bool Inside(const std::vector<Row>& rows, int32_t row) {
  return row >= 1 && static_cast<size_t>(row) <= rows.size();
}

template <typename Row>
Row& Grow(std::vector<Row>& rows, int32_t row) {
  if (static_cast<size_t>(row) > rows.size()) rows.resize(static_cast<size_t>(row));
  return rows[static_cast<size_t>(row) - 1];
}

// The board folder is the window's setting, read here with the step's own default and stored as
// the outermost folder holding "Circ" or "ckt".
std::string CircuitBoardDirectory() { return gfCircuitBoardDir("c:\\Circuit Boards"); }
void SaveCircuitBoardDirectory(const std::string& path) { gsSaveCircuitBoardDir(path); }

// "Gerber (*.gbr)|*.gbr" style filter of a comma-separated extension list.
std::string FilterOf(const std::string& extensions) {
  std::string patterns;
  size_t start = 0;
  while (start <= extensions.size()) {
    size_t comma = extensions.find(',', start);
    if (comma == std::string::npos) comma = extensions.size();
    std::string ext(platform::TrimBlanks(std::string_view(extensions).substr(start, comma - start)));
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    if (!ext.empty()) patterns += (patterns.empty() ? "" : ";") + std::string("*.") + ext;
    start = comma + 1;
  }
  if (patterns.empty()) return "All Files (*.*)|*.*";
  return "Files (" + patterns + ")|" + patterns + "|All Files (*.*)|*.*";
}

// A prompt grid's columns: their captions and widths as shares of the grid's width (that of the
// panel's rule before the panel was first laid out); the columns past the captions hidden.
void SetGridColumns(WindowModel& w, const std::string& grid, std::vector<std::string> captions) {
  static constexpr float kShares[] = {0.5f, 0.15f, 0.1f, 0.1f, 0.1f};
  WindowControl& c = w[grid];
  float width = c.Width;
  if (width <= 0)
    width = static_cast<float>(LayoutPrompt(static_cast<int32_t>(w.panelWidth),
                                            static_cast<int32_t>(w.panelHeight), false)
                                   .At(grid)
                                   .Width);
  c.ColumnWidths.clear();
  c.ColumnHidden.assign(5, false);
  for (size_t i = 0; i < 5; ++i) {
    if (i < captions.size())
      c.ColumnWidths.push_back(kShares[i] * width);
    else
      c.ColumnHidden[i] = true;
  }
  c.Items = std::move(captions);
}

[[noreturn]] void PromptRunError(int32_t number) {
  platform::Raise(number, "clsPrompt", gfGetResStringHead(number));
}

}  // namespace

clsPrompt::clsPrompt() {
  layers_.push_back(NewLayerRow());
  PromptDrill drill;
  drill.Name = "Main";
  drill.FromLayer = "Top";
  drill.ToLayer = "Bottom";
  drill.Plated = "True";
  drills_.push_back(drill);
}

clsPrompt::~clsPrompt() {
  if (State().gPromptStep == this) State().gPromptStep = nullptr;
}

// ---- layer rows ----

std::string clsPrompt::LayerPath(int32_t row) const {
  if (!Inside(layers_, row)) return {};
  if (PromptType == 3) return layers_[static_cast<size_t>(row) - 1].Path;
  if (PromptType == 7) return layers_[static_cast<size_t>(row) - 1].AperturePath;
  return {};
}

void clsPrompt::SetLayerPath(int32_t row, const std::string& path) {
  if (row < 1) return;
  if (static_cast<size_t>(row) > layers_.size()) {
    PromptLayer& r = Grow(layers_, row);
    if (PromptType == 3) {
      r.Path = path;
      r.Title = gfFileTitle(path);
      r.ArrayType = "Trace";
      r.Polarity = "Pos";
    } else {
      r.AperturePath = path;
    }
    return;
  }
  if (!Exists(path)) return;
  PromptLayer& r = layers_[static_cast<size_t>(row) - 1];
  if (PromptType == 3) {
    r.Path = path;
    if (r.Title.empty()) r.Title = gfFileTitle(path);
  } else if (PromptType == 7) {
    r.AperturePath = path;
  }
}

std::string clsPrompt::LayerTitle(int32_t row) const {
  return Inside(layers_, row) ? layers_[static_cast<size_t>(row) - 1].Title : std::string();
}
void clsPrompt::SetLayerTitle(int32_t row, const std::string& title) {
  if (row >= 1) Grow(layers_, row).Title = title;
}
std::string clsPrompt::LayerSort(int32_t row) const {
  return Inside(layers_, row) ? layers_[static_cast<size_t>(row) - 1].Sort : std::string();
}
void clsPrompt::SetLayerSort(int32_t row, const std::string& sort) {
  if (Inside(layers_, row)) layers_[static_cast<size_t>(row) - 1].Sort = sort;
}
std::string clsPrompt::LayerArrayType(int32_t row) const {
  return Inside(layers_, row) ? layers_[static_cast<size_t>(row) - 1].ArrayType : std::string();
}
void clsPrompt::SetLayerArrayType(int32_t row, const std::string& type) {
  if (Inside(layers_, row)) layers_[static_cast<size_t>(row) - 1].ArrayType = type;
}
std::string clsPrompt::LayerPolarity(int32_t row) const {
  return Inside(layers_, row) ? layers_[static_cast<size_t>(row) - 1].Polarity : std::string();
}
void clsPrompt::SetLayerPolarity(int32_t row, const std::string& polarity) {
  if (Inside(layers_, row)) layers_[static_cast<size_t>(row) - 1].Polarity = polarity;
}

int32_t clsPrompt::LayersCount() const {
  if (layers_.size() == 1 && layers_.front().Path.empty()) return 0;
  return static_cast<int32_t>(layers_.size());
}

bool clsPrompt::DeleteLayerPath(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= layers_.size()) return false;
  layers_.erase(layers_.begin() + index);
  if (layers_.empty()) layers_.emplace_back();
  return true;
}

// ---- drill rows ----

std::string clsPrompt::DrillPath(int32_t row) const {
  return Inside(drills_, row) ? drills_[static_cast<size_t>(row) - 1].Path : std::string();
}

void clsPrompt::SetDrillPath(int32_t row, const std::string& path) {
  if (row < 1) return;
  PromptDrill& r = Grow(drills_, row);
  r.Path = path;
  if (r.Name.empty()) r.Name = gfFileTitle(path);
  if (r.FromLayer.empty()) r.FromLayer = "Top";
  if (r.ToLayer.empty()) r.ToLayer = "Bottom";
  std::string title;
  if (Exists(path) && gfSetSourceFile(path, title)) {
    gfLoadSourceFileList(path, 500);
    gsShowSourceListMode(0);
  }
}

std::string clsPrompt::DrillName(int32_t row) const {
  return Inside(drills_, row) ? drills_[static_cast<size_t>(row) - 1].Name : std::string();
}
void clsPrompt::SetDrillName(int32_t row, const std::string& name) {
  if (row >= 1) Grow(drills_, row).Name = name;
}
std::string clsPrompt::DrillFromLayer(int32_t row) const {
  return Inside(drills_, row) ? drills_[static_cast<size_t>(row) - 1].FromLayer : std::string();
}
void clsPrompt::SetDrillFromLayer(int32_t row, const std::string& layer) {
  if (Inside(drills_, row)) drills_[static_cast<size_t>(row) - 1].FromLayer = layer;
}
std::string clsPrompt::DrillToLayer(int32_t row) const {
  return Inside(drills_, row) ? drills_[static_cast<size_t>(row) - 1].ToLayer : std::string();
}
void clsPrompt::SetDrillToLayer(int32_t row, const std::string& layer) {
  if (Inside(drills_, row)) drills_[static_cast<size_t>(row) - 1].ToLayer = layer;
}
std::string clsPrompt::DrillPlated(int32_t row) const {
  return Inside(drills_, row) ? drills_[static_cast<size_t>(row) - 1].Plated : std::string();
}
void clsPrompt::SetDrillPlated(int32_t row, const std::string& plated) {
  if (Inside(drills_, row)) drills_[static_cast<size_t>(row) - 1].Plated = plated;
}

int32_t clsPrompt::DrillFileCount() const {
  if (drills_.size() == 1 && drills_.front().Name.empty()) return 0;
  return static_cast<int32_t>(drills_.size());
}

bool clsPrompt::DeleteDrillPath(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= drills_.size()) return false;
  drills_.erase(drills_.begin() + index);
  if (drills_.empty()) drills_.emplace_back();
  return true;
}

void clsPrompt::ClearLayers() {
  if (PromptType == 3) {
    layers_.assign(1, PromptLayer{});
    return;
  }
  for (PromptLayer& r : layers_) {
    r.Path.clear();
    r.AperturePath.clear();
  }
}

void clsPrompt::ClearDrill() { drills_.assign(1, PromptDrill{}); }

std::string clsPrompt::DefaultLayerSort() const {
  bool top = false;
  int32_t last = 0, largest = 0;
  for (const PromptLayer& r : layers_) {
    if (platform::StartsWithNoCase(r.Sort, "Top")) top = true;
    if (platform::StartsWithNoCase(r.Sort, "Mid")) {
      // A rest that is no number counts 0.
      const double v = platform::LeadingNumber(std::string_view(r.Sort).substr(3));
      last = v >= 0 && v <= 1000000 ? static_cast<int32_t>(v) : 0;
      largest = std::max(largest, last);
    }
  }
  if (!top) return "Top";
  if (last == 0) return "Mid1";
  return "Mid" + platform::FormatInt(largest + 1);
}

void clsPrompt::FillLayersArray() {
  const auto& board = State().gCircuitBoard;
  if (!board || board->Layers()->Count() == 0) {
    layers_ = State().gPromptLayers;
    if (layers_.empty()) layers_.push_back(NewLayerRow());
    return;
  }
  qsb::Layers& boardLayers = *board->Layers();
  layers_.resize(static_cast<size_t>(boardLayers.Count()));
  size_t i = 0;
  for (const auto& layer : boardLayers) {
    PromptLayer& r = layers_[i++];
    r.LayerID = layer->ID();
    r.Path = kLayerLoaded;
    r.Title = layer->Name();
    r.Polarity = layer->PosPolarity() ? "Pos" : "Neg";
    r.Sort = layer->StackOrder();
    r.ArrayType = gfLayerTypeName(static_cast<int32_t>(layer->LayerType()));
  }
}

void clsPrompt::FillBrowseExample() {
  std::vector<std::string> lines;
  std::string piece;
  for (const char c : BrowseExample) {
    if (c == '\n' || c == '\r') {
      if (!piece.empty()) lines.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  lines.push_back(piece);
  State().window["lstBrowseExample"].Items = std::move(lines);
}

// ---- block ----

bool clsPrompt::AddLine(const std::string& promptLine, int16_t& loadError, bool& browseExampleLines) {
  const std::string_view t = platform::TrimBlanks(promptLine);
  if (platform::StartsWithNoCase(t, "Type")) {
    int32_t v = 0;
    if (!platform::TryParseInt32(PromptAfter(t, 4), v) || v < INT16_MIN || v > INT16_MAX) {
      loadError = static_cast<int16_t>(platform::err::kTypeMismatch);
      return false;
    }
    PromptType = static_cast<int16_t>(v);
  } else if (platform::StartsWithNoCase(t, "Title")) {
    PromptTitle = PromptAfter(t, 5);
  } else if (platform::StartsWithNoCase(t, "Extension")) {
    DefaultExtension = PromptAfter(t, 9);
  } else if (platform::StartsWithNoCase(t, "ShowSource")) {
    const std::string v = PromptAfter(t, 10);
    if (platform::EqualsNoCase(v, "True")) {
      ShowSourceAtRun = true;
    } else if (platform::EqualsNoCase(v, "False")) {
      ShowSourceAtRun = false;
    } else {
      loadError = static_cast<int16_t>(platform::err::kTypeMismatch);
      return false;
    }
  } else if (platform::StartsWithNoCase(t, "LineDelimiter")) {
    LineDelimiter = PromptAfter(t, 13);
  } else if (platform::StartsWithNoCase(t, "BrowseExample")) {
    BrowseExample = PromptAfter(t, 13);
    browseExampleLines = true;
  } else if (platform::StartsWithNoCase(t, "EndBrowseExample")) {
    browseExampleLines = false;
  } else {
    return false;
  }
  return true;
}

bool clsPrompt::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                     int16_t& loadError) {
  bool continuation = false;
  for (; pos < lines.size(); ++pos) {
    const std::string_view t = platform::TrimBlanks(lines[pos]);
    if (platform::ContainsNoCase(t, "End Prompt") || IsStepBlockEnd(t, description)) {
      FillBrowseExample();
      return true;
    }
    if (t.empty()) continue;
    int16_t error = 0;
    const std::string line(t);
    if (AddLine(line, error, continuation)) continue;
    if (error != 0) platform::Raise(error, "clsPrompt", "Invalid value: " + line);
    if (continuation) BrowseExample += std::string("\n\r") + line;
  }
  (void)loadError;
  return false;
}

void clsPrompt::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  out.WriteLine("     Type " + platform::FormatInt(PromptType));
  out.WriteLine("     Extension " + DefaultExtension);
  out.WriteLine("     Title " + PromptTitle);
  if (PromptType == 0) out.WriteLine("     BrowseExample " + BrowseExample);
  if (!LineDelimiter.empty()) out.WriteLine("     LineDelimiter " + LineDelimiter);
  out.WriteLine(std::string("     ShowSource ") + platform::BoolText(ShowSourceAtRun));
}

// ---- panel ----

void clsPrompt::Show(clsStep& step) {
  WindowModel& w = State().window;
  w["cmdAppend"].Visible = false;
  w["lstPrompt"].Visible = false;
  w["txtPromptTitle"].Text = PromptTitle;
  w["optSingleFile(0)"].Visible = w["optSingleFile(1)"].Visible = false;
  if (step.StepRunMode == 1) {
    for (const char* name :
         {"dbgLayers", "dbgDrill", "cmdBrowse", "cmdLoadAllInDir", "cmdClear", "lstBrowseExample"})
      w[name].Visible = false;
    w["FramDefaultExt"].Visible = true;
    w["txtDefaultExtension"].Text = DefaultExtension;
    w["Frame6"].Visible = true;
    w["lblPromptResult"].Caption = ResultPath;
    w["framPromptType"].Visible = true;
    for (int i = 0; i < 8; ++i) w["optPromptType(" + std::to_string(i) + ")"].Value = i == PromptType ? 1 : 0;
    w["framTitle"].Visible = true;
    w["framTitle"].Caption = "Title/Example";
    // A run of a step with an example hid the text box behind its list.
    w["txtPromptTitle"].Visible = w["txtBrowseExample"].Visible = true;
    w["txtBrowseExample"].Text = BrowseExample;
    return;
  }
  w["FramDefaultExt"].Visible = w["framPromptType"].Visible = false;
  w["cmdBrowse"].Visible = w["cmdClear"].Visible = true;
  // The title frame keeps the place the panel's own layout gave it at its last size change.
  if (PromptType == 0 || PromptType == 6) {
    if (!BrowseExample.empty()) {
      w["framTitle"].Visible = w["lstBrowseExample"].Visible = true;
      w["txtBrowseExample"].Visible = false;
      FillBrowseExample();
    } else {
      w["lstBrowseExample"].Visible = false;
      w["lstBrowseExample"].Items.clear();
    }
  } else {
    w["framTitle"].Visible = false;
  }
  const bool singleFile = PromptType == 7 && SingleFileView;
  if (PromptType <= 2 || PromptType == 5 || PromptType == 6 || singleFile) {
    w["cmdLoadAllInDir"].Visible = w["dbgLayers"].Visible = w["dbgDrill"].Visible = false;
    w["Frame6"].Visible = true;
    w["lblPromptResult"].Caption = ResultPath;
    if (PromptType == 6) {
      if (!ResultPath.empty()) gsShowSourceListMode(2);
      w["cmdAppend"].Visible = true;
    }
    if (PromptType != 0 && PromptType != 6) w["framTitle"].Visible = false;
    if (PromptType == 7) w["optSingleFile(0)"].Visible = w["optSingleFile(1)"].Visible = true;
  } else if (PromptType == 3 || PromptType == 7) {
    WindowControl& all = w["cmdLoadAllInDir"];
    all.Visible = true;
    // Tested before the fill, which lists the board's loaded layers in the first rows.
    all.Enabled = PromptType == 7 || !LayerPath(1).empty();
    FillLayersArray();
    if (PromptType == 7) w["optSingleFile(0)"].Visible = w["optSingleFile(1)"].Visible = true;
    SetGridColumns(w, "dbgLayers",
                   PromptType == 3 ? std::vector<std::string>{"Layer Path", "Name", "Stack", "Type", "Polarity"}
                                   : std::vector<std::string>{"Aperture Path", "Name", "Stack", "Type"});
    w["dbgDrill"].Visible = w["Frame6"].Visible = w["framTitle"].Visible = false;
    w["dbgLayers"].Visible = true;
    gsRefreshGrid("dbgLayers");
  } else if (PromptType == 4) {
    w["cmdLoadAllInDir"].Visible = false;
    SetGridColumns(w, "dbgDrill", {"Drill File Path", "Name", "From Layer", "To Layer", "Plated"});
    w["Frame6"].Visible = w["dbgLayers"].Visible = w["framTitle"].Visible = false;
    w["dbgDrill"].Visible = true;
    gsRefreshGrid("dbgDrill");
  }
}

// ---- run ----

void clsPrompt::SetRunLine(clsStep& step, int32_t index, const std::string& text) {
  step.SetResult(index, text);
}

bool clsPrompt::Run(clsStep& step) {
  VentrixState& st = State();
  try {
    st.gPromptLayers = layers_;
    switch (PromptType) {
      case 0: {
        if (ResultPath.empty()) PromptRunError(31010);
        SetRunLine(step, 0, "Selected Source File: " + ResultPath);
        if (!gfSetSourceFile(ResultPath, ResultTitle)) PromptRunError(31007);
        break;
      }
      case 1:
        if (ResultPath.empty()) PromptRunError(31001);
        break;
      case 2:
        if (ResultPath.empty()) PromptRunError(31010);
        SetRunLine(step, 0, "Selected Report File: " + ResultPath);
        break;
      case 3: {
        const bool any =
            std::any_of(layers_.begin(), layers_.end(), [](const PromptLayer& r) { return !r.Path.empty(); });
        if (!any) PromptRunError(31009);
        st.gPromptStep = this;
        SetRunLine(step, 0, "Layers Selected");
        int32_t line = 1;
        bool detected = false;
        for (const PromptLayer& r : layers_) {
          if (r.Path.empty() || r.Path == kLayerLoaded) continue;
          SetRunLine(step, line++, "   " + r.Path);
          if (!detected) detected = gfDetectGerberFormat(r.Path, 2, 1, 20, 20);
        }
        break;
      }
      case 4: {
        const bool any =
            std::any_of(drills_.begin(), drills_.end(), [](const PromptDrill& r) { return !r.Path.empty(); });
        if (!any) PromptRunError(31009);
        st.gPromptStep = this;
        SetRunLine(step, 0, "Drill Files Selected");
        int32_t line = 1;
        bool headerRead = false, detected = false;
        std::shared_ptr<clsFormat> format;
        for (const PromptDrill& r : drills_) {
          if (r.Path.empty()) continue;
          SetRunLine(step, line++, "   " + r.Path);
          if (!headerRead) headerRead = gfReadExcellonHeader(r.Path, format);
          if (!detected)
            detected = gfDetectDrillFormat(r.Path, headerRead ? format : nullptr, -20, -20, 30, 30);
        }
        break;
      }
      case 5: {
        if (ResultPath.empty()) PromptRunError(31001);
        if (Exists(ResultPath)) {
          SetRunLine(step, 0, "Selected Access Database: " + ResultPath);
          break;
        }
        const size_t dot = ResultPath.find_last_of('.');
        const size_t slash = ResultPath.find_last_of("/\\");
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
          ResultPath += ".mdb";
        else
          ResultPath = ResultPath.substr(0, dot + 1) + "mdb";
        // A file of that name is never replaced.
        if (!Exists(ResultPath)) {
          const std::string folder = gfEngineFolder();
          const std::string empty =
              (std::filesystem::path(folder.empty() ? "." : folder) / kEmptyDatabase).string();
          if (!Exists(empty)) PromptRunError(31006);
          if (!st.gTestRun && !CopyWhole(empty, ResultPath)) PromptRunError(31006);
        }
        SetRunLine(step, 0, "Created Access Database: " + ResultPath);
        break;
      }
      case 6:
        if (ResultPath.empty()) PromptRunError(31010);
        if (st.gReadMeFile != ResultPath) gfLoadReadMeList(ResultPath, false);
        st.gReadMeFile = ResultPath;
        gsShowSourceListMode(2);
        SetRunLine(step, 0, "Selected Read Me File: " + ResultPath);
        break;
      case 7:
        st.gApertureRun = true;
        st.gCancelSelection = false;
        st.gPromptStep = this;
        break;
      default: break;
    }
    return true;
  } catch (const platform::Error& e) {
    step.RunError = static_cast<int16_t>(e.Number());
    return false;
  }
}

// ---- file choices ----

std::string clsPrompt::PromptForFile() {
  VentrixState& st = State();
  const bool remembersFolder =
      PromptType == 0 || PromptType == 3 || PromptType == 4 || PromptType == 6 || PromptType == 7;
  if (remembersFolder && !st.gLastFolder.empty()) DefaultDir = st.gLastFolder;
  if (DefaultDir.empty()) DefaultDir = CircuitBoardDirectory();
  platform::FilePrompt prompt;
  prompt.title = PromptTitle;
  prompt.filter = FilterOf(DefaultExtension);
  std::error_code ec;
  if (std::filesystem::is_directory(DefaultDir, ec)) prompt.initialDir = DefaultDir;
  // A report file may be one still to be written: its prompt takes a new name and asks nothing
  // about replacing (the step that writes it decides that).
  prompt.askBeforeReplacing = false;
  const platform::FileAnswer answer =
      PromptType == 2 ? platform::Messages().SaveFile(prompt) : platform::Messages().OpenFile(prompt);
  if (answer.cancelled || answer.fileName.empty()) {
    ResultPath.clear();
    ResultTitle.clear();
    return {};
  }
  if (remembersFolder) {
    DefaultDir = FolderOf(answer.fileName);
    st.gLastFolder = DefaultDir;
  } else if (PromptType == 1) {
    SaveCircuitBoardDirectory(answer.fileName);
  }
  ResultTitle = gfFileTitle(answer.fileName);
  ResultPath = answer.fileName;
  return ResultPath;
}

int16_t clsPrompt::SelectFiles(bool append) {
  if (PromptType > 7 || PromptType < 0) return 0;
  VentrixState& st = State();
  WindowModel& w = st.window;
  try {
    switch (PromptType) {
      case 0: {
        PromptForFile();
        w["lblPromptResult"].Caption = ResultPath;
        std::string title = ResultTitle;
        if (!ResultPath.empty() && gfSetSourceFile(ResultPath, title)) {
          SaveCircuitBoardDirectory(ResultPath);
          st.loadedSourcePath.clear();
          gfLoadSourceFileList(ResultPath, 0);
          gsShowSourceListMode(0);
          st.gSourceChanged = false;
        } else {
          platform::MsgBox("Could not load source file '" + ResultPath + "'!", platform::MsgBoxStyle::OK,
                           "Load Source File");
        }
        break;
      }
      case 3: {
        const std::string path = PromptForFile();
        if (!path.empty()) LayerDoubleClick(path);
        break;
      }
      case 4: {
        if (!PromptForFile().empty()) {
          SetDrillPath(st.gGridCellRow + 1, ResultPath);
          gsRefreshGrid("dbgDrill");
          if (gfLoadSourceFileList(ResultPath, 500)) gsShowSourceListMode(0);
        }
        break;
      }
      case 6: {
        const std::string first = ResultPath;
        if (!PromptForFile().empty()) {
          gfLoadReadMeList(ResultPath, append);
          gsShowSourceListMode(2);
          if (append)
            ResultPath = first;
          else
            st.gReadMeFile = ResultPath;
        }
        w["lblPromptResult"].Caption = ResultPath;
        break;
      }
      case 7: {
        if (!SingleFileView) {
          const std::string path = PromptForFile();
          if (!path.empty()) LayerDoubleClick(path);
          break;
        }
        const std::string path = PromptForFile();
        w["lblPromptResult"].Caption = path;
        std::string title = ResultTitle;
        if (!ResultPath.empty() && gfSetSourceFile(ResultPath, title)) {
          st.loadedSourcePath.clear();
          gfLoadSourceFileList(ResultPath, 0);
          gsShowSourceListMode(0);
          st.gSourceChanged = false;
          for (PromptLayer& r : layers_) r.AperturePath = ResultPath;
          st.gPromptLayers = layers_;
        } else {
          platform::MsgBox("Could not load source file '" + ResultPath + "'!", platform::MsgBoxStyle::OK,
                           "Load Source File");
        }
        break;
      }
      default: {
        PromptForFile();
        w["lblPromptResult"].Caption = ResultPath;
        // During a job run a chosen file is all this prompt waits for: the run goes on.
        const std::shared_ptr<clsJob>& job = State().gCurrentJob;
        if (!ResultPath.empty() && job && job->CurrentStep && job->CurrentStep->StepRunMode == 3) {
          State().gWaiting = false;
          gsContinueJob();
        }
        break;
      }
    }
    return 0;
  } catch (const platform::Error& e) {
    return static_cast<int16_t>(e.Number());
  }
}

void clsPrompt::LayerDoubleClick(const std::string& path) {
  VentrixState& st = State();
  if (st.gGridCellCol != 0 || path.empty()) return;
  const int32_t row = st.gGridCellRow + 1;
  if (PromptType != 3 && PromptType != 7) return;
  st.window["cmdLoadAllInDir"].Enabled = true;
  if (PromptType == 3) {
    SetLayerPath(row, path);
    std::string title;
    if (!gfSetSourceFile(path, title)) title.clear();
    SetLayerTitle(row, gfFileTitle(title));
    SetLayerArrayType(row, "Trace");
    const std::string sort = LayerSort(row);
    if (!platform::StartsWithNoCase(sort, "Mid") && !platform::StartsWithNoCase(sort, "Top"))
      SetLayerSort(row, DefaultLayerSort());
    SetLayerPolarity(row, "Pos");
  } else {
    SetLayerPath(row, path);
    std::string title;
    gfSetSourceFile(path, title);
  }
  // The grid reads its rows again and comes back to the row the file went into.
  st.window["dbgLayers"].Value = row - 1;
  gsRefreshGrid("dbgLayers");
  if (PromptType == 3) st.gPromptLayers = layers_;
}

void clsPrompt::DrillDoubleClick() {
  VentrixState& st = State();
  if (st.gGridCellCol != 0) return;
  if (PromptForFile().empty()) return;
  SetDrillPath(st.gGridCellRow + 1, ResultPath);
  gsRefreshGrid("dbgDrill");
  std::string title = ResultTitle;
  if (gfSetSourceFile(ResultPath, title) && gfLoadSourceFileList(ResultPath, 500)) gsShowSourceListMode(0);
}

void clsPrompt::LayerClick() {
  VentrixState& st = State();
  if (st.gGridCellCol != 0) return;
  const std::string path = PromptType == 3 ? LayerPath(st.gGridCellRow + 1) : std::string();
  std::string title;
  if (!path.empty() && gfSetSourceFile(path, title)) {
    gfLoadSourceFileList(path, 500);
    gsShowSourceListMode(0);
  }
}

void clsPrompt::LoadAllInDir() {
  if (layers_.empty() || layers_.front().Path.empty()) return;
  std::string model;
  for (const PromptLayer& r : layers_) {
    const std::string& candidate = PromptType == 3   ? r.Path
                                   : PromptType == 7 ? r.AperturePath
                                                     : std::string();
    if (Exists(candidate)) {
      model = candidate;
      break;
    }
  }
  if (model.empty()) {
    platform::MsgBox("No Directory Selected!", platform::MsgBoxStyle::OK, "Load All In Directory");
    return;
  }
  const std::string folder = FolderOf(model);
  const size_t dot = model.find_last_of('.');
  const std::string extension =
      dot == std::string::npos || dot < folder.size() ? std::string() : model.substr(dot + 1);
  if (PromptType == 3 && !extension.empty()) {
    std::vector<std::string> paths;
    gfGetFilesInDirByEnding(folder, paths, extension);
    layers_.assign(1, PromptLayer{});
    int32_t i = 0;
    for (const std::string& path : paths) {
      ++i;
      SetLayerPath(i, path);
      SetLayerTitle(i, gfFileTitle(path));
      SetLayerSort(i, i == 1 ? "Top" : i == 2 ? "Mid1" : "Mid" + platform::FormatInt(i - 1));
      SetLayerPolarity(i, "Pos");
      SetLayerArrayType(i, "Trace");
    }
  } else if (PromptType == 7) {
    for (PromptLayer& r : layers_) {
      const std::string candidate = folder + r.Title + "." + extension;
      if (Exists(candidate)) r.AperturePath = candidate;
    }
  }
  gsRefreshGrid("dbgLayers");
}

}  // namespace ventrix
