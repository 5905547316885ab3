#pragma once
// The translator control `Rowlex` as headless logic: its template collection, the members a
// host calls, its events (an observer of slots), the template tree as a node model, the results
// view as plain state and its layout as rectangles. The templates, their run state and the modes
// are the process's, shared by every control (control_state.h); creating a control starts a new,
// empty template collection.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asciitemplates/control/control_state.h"
#include "asciitemplates/control/template_collection.h"
#include "asciitemplates/core/rowlex_enums.h"
#include "asciitemplates/core/run_context.h"
#include "platform/core/text_file.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/property_store.h"
#include "platform/ui/tree_view.h"

namespace rowlex {

enum class TemplateTypes : int32_t { StandardTemplate = 1 };

// The control's events. A slot nobody set costs nothing.
struct RowlexEvents {
  std::function<void(bool& Cancel)> NewSourceLine;
  std::function<void(float Percent, bool& Cancel)> PercentDone;
  std::function<void(std::string& TemplateName, int32_t& LineIndex)> NodeClick;
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseDownTreeView;
  std::function<void()> TemplateDone;  // declared for hosts, never raised
  std::function<void(int16_t Button, int16_t Shift, float X, float Y)> MouseDownDataGrid;
};

// A component's place in twips and whether it shows.
struct ControlRect {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
  int32_t Bottom() const { return Top + Height; }
};

// The components that Resize places.
struct RowlexLayout {
  int32_t Width = 7596, Height = 6372;  // the control's own size
  ControlRect tvTemplates, DBGrid1, picDebug{0, 0, 0, 1500, false}, imgHorizSplitter{0, 0, 7596, 75, true},
      picHorizSplitter{0, 0, 7596, 75, false}, ProgressBar1, sbProgress{0, 6372 - 300, 7596, 300, true};
  int32_t resultsPanelWidth = 2500, errorsPanelWidth = 2500;  // the status bar's first two panels
  bool splitterDragging = false, splitterMoved = false;
};

// A column of the results grid: its caption and its share of the grid's width.
struct ResultsGridColumn {
  std::string Caption;
  double Share = 0;
  bool operator==(const ResultsGridColumn&) const = default;
};

// The status bar panels the results grid writes.
struct RowlexPanels {
  std::string Results, Errors, Row;
};

class Rowlex;

// The results grid's rows, read from the control's selected template batch by batch; the
// bookmark of a row is its 0-based index in decimal.
class ResultsGridSource final : public platform::DataGridSource {
 public:
  explicit ResultsGridSource(Rowlex& control) : control_(control) {}
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;

 private:
  Rowlex& control_;
};

class Rowlex {
 public:
  explicit Rowlex(platform::PropertyStore* container = nullptr);
  ~Rowlex();
  Rowlex(const Rowlex&) = delete;
  Rowlex& operator=(const Rowlex&) = delete;

  RowlexEvents Events;

  // ---- modes and views ----
  Modes Mode() const { return mode_; }
  void SetMode(Modes mode);
  LineSources LineSource() const { return lineSource_; }
  void SetLineSource(LineSources source);
  ViewTemplatesModes ViewTemplatesMode() const { return viewTemplates_; }
  void SetViewTemplatesMode(ViewTemplatesModes mode);
  ViewResultsType ViewResultsMode() const { return viewResults_; }
  void SetViewResultsMode(ViewResultsType mode);
  bool ResultsVisible() const { return resultsShown_; }
  void SetResultsVisible(bool visible);
  bool ShowDebugger() const { return run_.debugger.shown; }
  void SetShowDebugger(bool show);
  bool ShowProgress() const { return progressShown_; }
  void SetShowProgress(bool show);
  void Refresh();

  // ---- plain stored values ----
  const std::string& SourceFileName() const { return sourceFileName_; }
  void SetSourceFileName(const std::string& path) { sourceFileName_ = path; }
  const std::string& SourceLine() const { return sourceLine_; }
  void SetSourceLine(const std::string& line) { sourceLine_ = line; }
  const std::string& Formats() const { return formats_; }
  void SetFormats(const std::string& formats) { formats_ = formats; }
  void LongTask(int32_t numberOfSourceLines, int32_t lineCountInterval) {
    longTaskLines_ = numberOfSourceLines;
    longTaskInterval_ = lineCountInterval;
  }

  // ---- templates and files ----
  bool TemplateLoaded(std::string& Name) { return TemplateExists(Name); }
  bool LoadTemplates(const std::string& Filename, std::string& TemplateName, int32_t& LoadCount);
  // The same over a reader the host opened (a read failure: false, the templates read before it
  // stay).
  bool LoadTemplates(platform::TextReader& in, std::string& TemplateName, int32_t& LoadCount);
  // The same over the lines of a file the host has read already, from line `from` (0-based) on.
  bool LoadTemplates(const std::vector<std::string>& lines, std::string& TemplateName, int32_t& LoadCount,
                     size_t from = 0);
  // Appends the template's block to the file (written safely: the file is replaced whole).
  int16_t SaveTemplate(const std::string& TemplateName, const std::string& Filename);
  // Appends the template's block to an open writer: the host's own file.
  int16_t SaveTemplate(const std::string& TemplateName, platform::TextWriter& out);
  void AddTemplate(const std::string& Name) { AddNewTemplate(Name, true); }
  int32_t TemplatesCount() const { return templates_.Count(); }
  std::string TemplateName(int32_t Index) const;
  int32_t TemplateIndex(std::string& Name) const;
  bool DeleteTemplate(const std::string& Name);
  void ClearTemplates();
  bool Changed() const;
  const colTemplates& Templates() const { return templates_; }
  colTemplates::Pointer GetTemplate(const std::string& name) const { return templates_.GetTemplate(name); }

  // ---- the current and the selected template ----
  const std::string& SelectedTemplate() const { return currentName_; }
  void SetSelectedTemplate(const std::string& name);
  const colTemplates::Pointer& Selected() const { return selected_; }
  bool CompileTemplate(const std::string& Name);
  bool Compiled(const std::string& TemplateName) const;
  // The selected template's line (empty out of range) and line count; both fail with no
  // selected template.
  std::string TemplateLine(int32_t Index) const;
  int32_t TemplateLineCount() const;
  bool EditLine(int16_t Action, int16_t* Insert = nullptr, const std::string& Line = {});

  // ---- runs ----
  bool RunTemplate(const std::string& TemplateName, bool RunOnly = false);
  void CancelTemplateRun() { run_.CancelRun(); }
  // True while RunTemplate runs; a RunTemplate called meanwhile is refused (false).
  bool TemplateRunning() const { return runActive_; }
  RunContext& Run() { return run_; }
  int32_t ProgressValuePermille() const { return progressPermille_; }
  // The host's progress bar: takes the layout's ProgressBar1 and ProgressValuePermille whenever
  // the bar shows, hides or moves, also in the middle of a run.
  std::function<void()> ProgressChanged;

  // ---- results ----
  int32_t ResultsCount(const std::string& Name = {});
  int16_t ResultsFieldsCount(const std::string& Name = {});
  std::string ResultsFieldName(int16_t Col, const std::string& Name = {});
  std::string Result(int16_t Col, int32_t Row) const;
  int16_t ResultsFieldType(int16_t Col, const std::string& TemplateName = {});
  // The field's length; nothing (the empty text of the original variant) when it cannot be read.
  std::optional<int16_t> ResultsFieldLength(int16_t Col, const std::string& TemplateName = {});
  std::string ErrorString(const std::string& TemplateName = {});
  int16_t Error(const std::string& TemplateName = {});
  int32_t TranslationErrorsCount(const std::string& Name = {});
  // One cell of a translation error (columns "Error", "Field", "Item", "Line Number" and rows
  // from 1) of the named or the selected template; empty outside the records.
  std::string TranslationError(int16_t Col, int32_t Row, const std::string& Name = {}) const;
  void ClearResults(const std::string& TemplateName = {}, bool ShowResults = false);
  void ListResults(const std::string& TemplateName = {});
  void ListErrors(const std::string& TemplateName = {});
  void ListFields(const std::string& Name);
  void ShowResults(const std::string& TemplateName);
  bool SetSingleFieldsFormat(enumPacking Packing, const std::string& FormatString);
  // The type code of the selected template's first field whose name begins with FieldName
  // (without regard to case); 0 when there is none or no template is selected.
  int16_t FieldType(const std::string& FieldName) const;
  // Gives that field the type code; failures are passed over.
  void SetFieldType(const std::string& FieldName, int16_t code);
  // Fails with no selected template, and for a StartLine below 0 (no such row).
  int32_t Find(int32_t StartLine, const std::string& SearchString);
  void GoToStart() { ShowFirstRow(0); }
  void GoToEnd();
  bool GoToLine(int32_t LineNumber);
  int32_t FirstShownRow() const { return firstShownRow_; }

  // ---- the results grid: the current view's columns, rows and cells (0-based), the panels ----
  const std::vector<ResultsGridColumn>& GridColumns() const { return gridColumns_; }
  int32_t GridRowCount() const;
  std::string GridCell(int32_t column, int32_t row) const;
  platform::DataGridSource& GridSource() { return gridSource_; }
  // The grid's current cell moved to that 0-based row.
  void GridRowChanged(int32_t row);
  const RowlexPanels& Panels() const { return panels_; }
  RowlexPanels& MutablePanels() { return panels_; }
  // The host's grid: takes the columns and reads its rows again after each change of the view.
  std::function<void()> GridChanged;
  // The host's grid: scrolls so that FirstShownRow is its first row in view.
  std::function<void()> GridScrolled;
  // A mouse press on the grid's cell (column, row; both from 0, -1 off the columns or rows). In
  // the fields view column 1 pops up the "Fields" menu, column 3 the "Scale" menu and column 4
  // with the right button the "Factor" menu of a Single or Double field; a chosen item changes
  // the field. A press in column 3 or 4 that opens no menu does nothing; any other press raises
  // MouseDownDataGrid.
  void GridMouseDown(int16_t button, int16_t shift, int32_t column, int32_t row, float x, float y);
  // Typing into the fields view: whether the cell takes it, and storing a typed text (false:
  // refused, the cell shows the field's value again).
  bool GridCellEditable(int32_t column, int32_t row) const;
  bool GridWriteCell(int32_t column, int32_t row, const std::string& text);
  // The grid option the results view switches on and the errors and fields views switch off:
  // alternate rows shaded.
  bool GridAlternatingRows() const { return viewResults_ == ViewResultsType::ViewResults; }
  // The mouse pointer the control asks for over itself: 0 the default, 11 the hourglass (during
  // a run, until its results are shown or it fails), 14 the arrow with a question mark (a
  // debugger pause waits).
  int16_t MousePointer() const { return run_.mousePointer; }
  static constexpr int16_t kPointerDefault = rowlex::kPointerDefault, kPointerHourglass = rowlex::kPointerHourglass,
                           kPointerQuestionArrow = rowlex::kPointerQuestionArrow;

  // ---- the template tree ----
  platform::TreeView& Tree() { return tvTemplates_; }
  bool ListTemplates();
  static int32_t NodeLineIndex(const std::string& key);
  // The user's actions on the tree.
  void TreeNodeClick(const std::string& key);
  bool TreeAfterLabelEdit(const std::string& key, const std::string& newLabel);
  void TreeExpand(const std::string& key);
  void TreeMouseDown(int16_t button, int16_t shift, float x, float y);

  // ---- layout ----
  RowlexLayout& Layout() { return layout_; }
  void Resize();
  void SplitterMouseDown();
  void SplitterMouseMove(int32_t y);
  void SplitterMouseUp();

  // ---- the collection's module operations ----
  bool TemplateExists(std::string& name) const;
  colTemplates::Pointer AddNewTemplate(const std::string& name, bool withFirstLine);

 private:
  colTemplates::Pointer Named(const std::string& name) const;  // by name or the selected one
  // The selected template; with none, fails to the caller ("Object variable not set").
  const clsTemplate& SelectedOrFail() const;
  // Loading's reading of template blocks; nextLine gives false at the end and throws on a failure.
  bool LoadTemplateBlocks(const std::function<bool(std::string&)>& nextLine, std::string& TemplateName,
                          int32_t& LoadCount);
  bool RenameTemplate(const std::string& label);
  int32_t RowCountOfView() const;
  // The results view's set-up for a template (none: no columns).
  bool ListResultsColumns(const clsTemplate* t);
  void GridReset();
  // The grid's first shown row becomes `row` (0-based), and the host's grid scrolls there.
  void ShowFirstRow(int32_t row);
  void TellContainer(const char* name);
  // The progress bar shown or hidden, and its value: the host's bar follows at once.
  void ShowProgressBar(bool visible);
  void SetProgressPermille(int32_t value);

  platform::PropertyStore* container_;
  // The process's shared values, and names for them (they outlive this control's use of them).
  std::shared_ptr<ControlShared> shared_ = SharedControlState();
  RunContext& run_ = shared_->run;
  colTemplates& templates_ = shared_->templates;
  std::string& currentName_ = shared_->currentName;
  Modes& mode_ = shared_->mode;
  LineSources& lineSource_ = shared_->lineSource;
  ViewResultsType& viewResults_ = shared_->viewResults;
  bool& resultsShown_ = shared_->resultsShown;
  bool& progressShown_ = shared_->progressShown;
  bool& listingAllowed_ = shared_->listingAllowed;
  std::string &sourceFileName_ = shared_->sourceFileName, &sourceLine_ = shared_->sourceLine,
              &formats_ = shared_->formats;
  int32_t &longTaskLines_ = shared_->longTaskLines, &longTaskInterval_ = shared_->longTaskInterval;
  bool& runActive_ = shared_->runActive;
  // This control's own.
  platform::TreeView tvTemplates_;
  colTemplates::Pointer selected_;
  ViewTemplatesModes viewTemplates_ = ViewTemplatesModes::ViewAll;
  int32_t progressPermille_ = 0;
  int32_t firstShownRow_ = 0;
  RowlexLayout layout_;
  std::vector<ResultsGridColumn> gridColumns_;
  RowlexPanels panels_;
  ResultsGridSource gridSource_{*this};
};

// The template line made of the word NewLine between double quotes.
inline constexpr const char* kNewTemplateLine = "\"NewLine\"";

}  // namespace rowlex
