// The control's run frame: a template run over the source file with its events, progress and
// cancel request.
#include <cmath>

#include "asciitemplates/control/rowlex.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "asciitemplates/core/source_reader.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"

namespace rowlex {

bool Rowlex::RunTemplate(const std::string& TemplateName, bool /*RunOnly*/) {
  // No second run inside a first (a handler of the run's events, or a command while the run
  // pumps events): the run in progress keeps its template and state.
  if (runActive_) return false;
  struct ActiveRun {
    bool& flag;
    explicit ActiveRun(bool& f) : flag(f) { flag = true; }
    ~ActiveRun() { flag = false; }
  } active(runActive_);
  selected_ = templates_.GetTemplate(TemplateName);
  int32_t failure = 0;
  SourceFile file;
  colTemplates::Pointer running;  // held for the run: a host's handler may select or remove templates
  try {
    if (!selected_) platform::Raise(errors::kInvalidTemplateName, "Rowlex");
    running = selected_;
    clsTemplate& t = *running;
    t.SetRunContext(run_);
    t.ClearResults();
    if (progressShown_) {
      layout_.ProgressBar1 = ControlRect{layout_.resultsPanelWidth, layout_.sbProgress.Top + 10,
                                         layout_.errorsPanelWidth, layout_.sbProgress.Height - 20, true};
    }
    SetProgressPermille(0);
    if (progressShown_) ShowProgressBar(true);
    // A compile that fails stops the run only where a line would run over the template: its
    // tables are half built.
    int32_t compileFailure = 0;
    if (!t.Compiled && !t.CompileTemplate())
      compileFailure = t.ErrorCode != 0 ? t.ErrorCode : errors::kUnrecognisedItem;
    if (run_.debugger.shown) {
      t.UpdateDebugListBox({}, {}, true);
      tvTemplates_.Select({});
    }
    if (!FileExists(sourceFileName_)) platform::Raise(errors::kNoSourceFile, "Rowlex");
    t.InitializeRunVariables();
    const int32_t estimate = EstimateLineCount(sourceFileName_, lineSource_);
    if (estimate == 0) platform::Raise(errors::kNoSourceFile, "Rowlex");
    const int32_t interval = static_cast<int32_t>(platform::RoundHalfEven(estimate / 20.0));
    int32_t number = 0, counter = 0, matchLine = 0, level = 1;
    DebuggerState& d = run_.debugger;
    std::string line;
    while (!platform::StartsWithNoCase(line, kSourceEndMarker)) {
      line = ReadSourceLine(file, sourceFileName_, lineSource_);
      if (Events.NewSourceLine) Events.NewSourceLine(run_.cancelRequest);
      ++number;
      if (platform::StartsWithNoCase(line, kSourceEndMarker)) break;
      if (d.shown) {
        if (d.haltOnEachLine) d.haltRequest = true;
        if (d.haltAtLine && number == d.haltLineNumber) d.haltRequest = true;
      }
      platform::DoEvents();
      if (run_.cancelRequest) platform::Raise(errors::kTemplateCancelled, "Rowlex");
      if (!IsBlank(line)) {
        if (compileFailure != 0) {
          failure = compileFailure;
          throw 0;
        }
        run_.currentLine = line;
        t.RunTemplateLines(line, matchLine, level, number);
        if (t.ErrorCode == errors::kTemplateEnd) break;
        if (t.ErrorCode != 0) {
          failure = t.ErrorCode;
          throw 0;
        }
      }
      if (++counter >= interval) {
        float percent = static_cast<float>(static_cast<double>(number) / estimate * 100.0);
        if (Events.PercentDone) Events.PercentDone(percent, run_.cancelRequest);
        counter = 0;
      }
      double fraction = static_cast<double>(number) / estimate;
      if (progressShown_ && fraction <= 1) SetProgressPermille(static_cast<int32_t>(fraction * 1000));
    }
    file.Close();
    t.ErrorCode = 0;
    ShowResults(TemplateName);
    if (d.shown) t.ClearDebugPanels();
    return true;
  } catch (const platform::Error& e) {
    failure = e.Number();
  } catch (int) {
  } catch (const std::exception&) {
    failure = platform::err::kInvalidArgument;
  }
  file.Close();
  if (running) {
    running->ErrorCode = failure;
    if (failure == errors::kTemplateCancelled) ShowResults(TemplateName);
  }
  ShowProgressBar(false);
  run_.mousePointer = kPointerDefault;
  run_.debugger.nextEnabled = false;
  run_.debugger.continueEnabled = false;
  return false;
}

}  // namespace rowlex
