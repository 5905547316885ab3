// The control's modes, views, the current and selected template, results and line editing.
#include <algorithm>

#include "asciitemplates/control/rowlex.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace rowlex {

Rowlex::Rowlex(platform::PropertyStore* container) : container_(container) {
  // A new, empty collection in place of the one an earlier control used; templates still held
  // elsewhere live on outside it.
  templates_ = colTemplates(run_);
  listingAllowed_ = true;
  // The run code reaches the control created last.
  run_.debugger.haltOnMatch = true;
  run_.templateTree = &tvTemplates_;
  run_.resultsViewReset = [this](clsTemplate& t) { ListResultsColumns(&t); };
  run_.resultsRowStored = [this] { GridReset(); };
  run_.debugger.shown = false;
  // A user's click on the template tree (the tree view calls UserClick) reaches the control.
  tvTemplates_.events.Click = [this](const platform::TreeNode& node) { TreeNodeClick(node.Key()); };
  // So does its expansion of a node.
  tvTemplates_.events.Expand = [this](const platform::TreeNode& node) { TreeExpand(node.Key()); };
  // Without a container every persisted value reads as missing: it keeps its default.
  mode_ = Modes::MODE_EDIT;
  lineSource_ = LineSources::lsASCIIFile;
  if (container_) {
    mode_ = static_cast<Modes>(container_->ReadLong("Mode", 0));
    int32_t source = container_->ReadLong("LineSource", 1);
    lineSource_ = static_cast<LineSources>(source == 0 ? 1 : source);
    viewTemplates_ = static_cast<ViewTemplatesModes>(container_->ReadLong("ViewTemplatesMode", 0));
  }
  if (mode_ == Modes::MODE_EDIT) resultsShown_ = true;
}

Rowlex::~Rowlex() {
  // The shared run state forgets this control's components unless a later control took it.
  if (run_.templateTree == &tvTemplates_) {
    run_.templateTree = nullptr;
    run_.resultsViewReset = nullptr;
    run_.resultsRowStored = nullptr;
  }
}

void Rowlex::TellContainer(const char* name) {
  if (container_) container_->PropertyChanged(name);
}

void Rowlex::SetMode(Modes mode) {
  mode_ = mode;
  viewTemplates_ =
      mode == Modes::MODE_RUNONLY ? ViewTemplatesModes::ViewNone : ViewTemplatesModes::ViewSelectedOnly;
  Resize();
  if (container_) {
    container_->Write("Mode", static_cast<int32_t>(mode_), int32_t{0});
    // The view the mode chose is kept too: a control made again from the store shows it.
    container_->Write("ViewTemplatesMode", static_cast<int32_t>(viewTemplates_), int32_t{0});
  }
  TellContainer("Mode");
}

void Rowlex::SetLineSource(LineSources source) {
  lineSource_ = source;
  if (container_) container_->Write("LineSource", static_cast<int32_t>(source), int32_t{1});
  TellContainer("LineSource");
}

void Rowlex::SetViewTemplatesMode(ViewTemplatesModes mode) {
  viewTemplates_ = mode;
  if (container_) container_->Write("ViewTemplatesMode", static_cast<int32_t>(mode), int32_t{0});
  TellContainer("ViewTemplatesMode");
  if (mode != ViewTemplatesModes::ViewNone) ListTemplates();
  Resize();
}

void Rowlex::SetViewResultsMode(ViewResultsType mode) {
  viewResults_ = mode;
  switch (mode) {
    case ViewResultsType::ViewResults: ListResults(currentName_); break;
    case ViewResultsType::ViewErrors: ListErrors(currentName_); break;
    case ViewResultsType::ViewFields: ListFields(currentName_); break;
  }
}

void Rowlex::SetResultsVisible(bool visible) {
  resultsShown_ = visible;
  TellContainer("ResultsVisible");
}

void Rowlex::SetShowDebugger(bool show) {
  if (run_.debugger.shown == show) return;
  run_.ShowDebugger(show);
  Resize();
}

void Rowlex::SetShowProgress(bool show) {
  progressShown_ = show;
  Resize();
  ShowProgressBar(show);
}

void Rowlex::Refresh() {
  ListTemplates();
  ListResults();
}

colTemplates::Pointer Rowlex::Named(const std::string& name) const {
  return name.empty() ? selected_ : templates_.GetTemplate(name);
}

void Rowlex::SetSelectedTemplate(const std::string& name) {
  bool found = false;
  for (const auto& t : templates_)
    if (platform::EqualsNoCase(t->Name, name)) {
      found = true;
      break;
    }
  if (!found) return;
  currentName_ = name;
  selected_ = templates_.GetTemplate(name);
  if (viewTemplates_ != ViewTemplatesModes::ViewNone) ListTemplates();
  if (resultsShown_) SetViewResultsMode(viewResults_);
}

bool Rowlex::CompileTemplate(const std::string& Name) {
  colTemplates::Pointer t = templates_.GetTemplate(Name);
  if (!t) return false;
  return t->CompileTemplate() && t->Compiled;
}

bool Rowlex::Compiled(const std::string& TemplateName) const {
  colTemplates::Pointer t = templates_.GetTemplate(TemplateName);
  return t && t->Compiled;
}

const clsTemplate& Rowlex::SelectedOrFail() const {
  if (!selected_) platform::Raise(platform::err::kObjectNotSet, "Rowlex");
  return *selected_;
}

std::string Rowlex::TemplateLine(int32_t Index) const {
  const clsTemplate& t = SelectedOrFail();
  if (Index < 1 || Index > t.LineCount()) return {};
  return t.Line(Index);
}

int32_t Rowlex::TemplateLineCount() const { return SelectedOrFail().LineCount(); }

// ---- results ----

int32_t Rowlex::ResultsCount(const std::string& Name) {
  colTemplates::Pointer t = Named(Name);
  return t ? t->ResultsCount() : -1;
}

int16_t Rowlex::ResultsFieldsCount(const std::string& Name) {
  colTemplates::Pointer t = Named(Name);
  if (!t) return -1;
  if (t->FieldName(0).empty() && t->ResultsColumns == 0) return 0;
  return static_cast<int16_t>(t->ResultsColumns + 1);
}

int16_t Rowlex::ResultsFieldType(int16_t Col, const std::string& TemplateName) {
  colTemplates::Pointer t = Named(TemplateName);
  if (!t || Col < 1 || Col > t->FieldsCount()) return 0;
  return t->FieldType(Col - 1);
}

std::optional<int16_t> Rowlex::ResultsFieldLength(int16_t Col, const std::string& TemplateName) {
  colTemplates::Pointer t = Named(TemplateName);
  if (!t || Col < 1 || Col > t->FieldsCount()) return std::nullopt;
  return t->FieldLength(Col - 1);
}

std::string Rowlex::ErrorString(const std::string& TemplateName) {
  colTemplates::Pointer t = Named(TemplateName);
  return t ? t->ErrorMessage() : std::string();
}

std::string Rowlex::ResultsFieldName(int16_t Col, const std::string& Name) {
  colTemplates::Pointer t = Named(Name);
  if (!t || Col <= 0 || Col > t->FieldsCount()) return {};
  return std::string(platform::TrimBlanks(t->FieldName(Col - 1)));
}

std::string Rowlex::Result(int16_t Col, int32_t Row) const {
  if (!selected_ || Col < 1 || Row < 1) return {};
  return std::string(platform::TrimBlanks(selected_->Result(Col - 1, Row - 1)));
}

int16_t Rowlex::Error(const std::string& TemplateName) {
  colTemplates::Pointer t = Named(TemplateName);
  if (!t) return 30000;
  return static_cast<int16_t>(std::clamp<int32_t>(t->ErrorCode, INT16_MIN, INT16_MAX));
}

int32_t Rowlex::TranslationErrorsCount(const std::string& Name) {
  colTemplates::Pointer t = Named(Name);
  return t ? t->TranslationErrorsCount() : -1;
}

std::string Rowlex::TranslationError(int16_t Col, int32_t Row, const std::string& Name) const {
  colTemplates::Pointer t = Named(Name);
  if (!t || Col < 1 || Col > 4 || Row < 1) return {};
  return t->TranslationError(Col - 1, Row - 1);
}

void Rowlex::ClearResults(const std::string& TemplateName, bool ShowResults) {
  colTemplates::Pointer t = Named(TemplateName);
  // The one member that tells its caller of a template it cannot find.
  if (!t)
    throw platform::Error(errors::kInvalidTemplateName, "Rowlex",
                          TranslatorStrings().Get(errors::kInvalidTemplateName));
  t->ClearResults();
  if (ShowResults) ListResults(TemplateName);
}

void Rowlex::ListResults(const std::string& TemplateName) {
  // A name that no template bears selects none, so the grid shows no other template's rows.
  if (!TemplateName.empty()) selected_ = templates_.GetTemplate(TemplateName);
  firstShownRow_ = 0;
  ListResultsColumns(selected_.get());
}

void Rowlex::ListErrors(const std::string& TemplateName) {
  viewResults_ = ViewResultsType::ViewErrors;
  firstShownRow_ = 0;
  selected_ = templates_.GetTemplate(TemplateName);
  gridColumns_ = {{"Error", 0.25}, {"Field", 0.25}, {"Item", 0.25}, {"Line Number", 0.25}};
  GridReset();
  panels_.Errors = "Translation Errors: " + std::to_string(TranslationErrorsCount(TemplateName));
}

void Rowlex::ListFields(const std::string& Name) {
  viewResults_ = ViewResultsType::ViewFields;
  firstShownRow_ = 0;
  selected_ = Name.empty() ? nullptr : templates_.GetTemplate(Name);
  gridColumns_ = {{"Field", 0.3}, {"Type", 0.1},   {"Size", 0.1},
                  {"Scale", 0.1}, {"Factor", 0.3}, {"Truncate", 0.1}};
  GridReset();
}

void Rowlex::ShowResults(const std::string& TemplateName) {
  run_.mousePointer = kPointerDefault;
  if (resultsShown_) ListResults(TemplateName);
  panels_.Results = "Results Count: " + std::to_string(ResultsCount());
  panels_.Errors = "Translation Errors: " + std::to_string(TranslationErrorsCount());
  ShowProgressBar(false);
}

bool Rowlex::SetSingleFieldsFormat(enumPacking Packing, const std::string& FormatString) {
  if (!selected_) return false;
  return selected_->SetSingleFieldsFormat(Packing, FormatString);
}

namespace {
// The first field whose name begins with `prefix` (without regard to case), or -1.
int32_t FieldBeginningWith(const clsTemplate& t, const std::string& prefix) {
  for (int32_t f = 0; f < t.FieldsCount(); ++f)
    if (platform::StartsWithNoCase(t.FieldName(f), prefix)) return f;
  return -1;
}
}  // namespace

int16_t Rowlex::FieldType(const std::string& FieldName) const {
  if (!selected_) return 0;
  const int32_t f = FieldBeginningWith(*selected_, FieldName);
  return f < 0 ? 0 : selected_->FieldType(f);
}

void Rowlex::SetFieldType(const std::string& FieldName, int16_t code) {
  if (!selected_) return;
  const int32_t f = FieldBeginningWith(*selected_, FieldName);
  if (f >= 0) selected_->SetFieldType(f, code);
}

int32_t Rowlex::RowCountOfView() const {
  if (!selected_) return 0;
  switch (viewResults_) {
    case ViewResultsType::ViewResults: return selected_->ResultsRows + 1;
    case ViewResultsType::ViewErrors: return selected_->ErrorRows + 1;
    case ViewResultsType::ViewFields: return selected_->FieldsCount() + 1;
  }
  return 0;
}

int32_t Rowlex::Find(int32_t StartLine, const std::string& SearchString) {
  int32_t found = SelectedOrFail().Find(StartLine, SearchString);
  if (found > 0) ShowFirstRow(found - 1);
  return found;
}

void Rowlex::GoToEnd() {
  int32_t rows = RowCountOfView();
  if (rows > 5) ShowFirstRow(rows - 1);
}

bool Rowlex::GoToLine(int32_t LineNumber) {
  if (LineNumber < 1 || LineNumber > RowCountOfView()) return false;
  ShowFirstRow(LineNumber - 1);
  return true;
}

// ---- line editing through the tree ----

bool Rowlex::EditLine(int16_t Action, int16_t* Insert, const std::string& Line) {
  if (currentName_.empty()) return false;
  const platform::TreeNode* node = tvTemplates_.Selected();
  int32_t target = node ? NodeLineIndex(node->Key()) : -1;
  if (target == -2) return false;
  colTemplates::Pointer t = templates_.Item(currentName_);
  bool result = false;
  if (t) {
    const bool onLine = target >= 1;
    switch (Action) {
      case 0: result = onLine && t->IndentLine(target); break;
      case 1: result = onLine && t->OutdentLine(target); break;
      case 2: result = onLine && t->MoveLineUp(target); break;
      case 3: result = onLine && t->MoveLineDown(target); break;
      case 4: {
        int16_t where = Insert ? *Insert : 0;
        if (target == 0) where = 1;
        if (target == -1) where = 2;
        if (Insert) *Insert = where;
        int32_t position = where == 0 ? target : (where == 1 ? 1 : t->LineCount() + 1);
        result = t->InsertLine(Line, position, 1);  // false when the line went to the end
        break;
      }
      case 5: result = onLine && t->DeleteLine(target); break;
      default: break;
    }
  }
  ListTemplates();
  if (t) {
    t->CompileTemplate();
    ListFields(currentName_);
    t->Changed = true;
  }
  return result;
}

}  // namespace rowlex
