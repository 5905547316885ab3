/*
 * Keeps a job's steps in two structures that must agree: the keyed step collection, and a line
 * list of step keys that gives the running order from position 1. Loading fills both from the
 * job's block, then lets each step read its own block, and saving writes them back in the same
 * form. Editing changes the line list and the levels, and one pass over the lines turns levels
 * into parent keys and tree nodes. A run starts at the primary step, after which the pass and skip
 * rules choose the next step by line order and level.
 */
#include "translator/jobs/cls_job.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "translator/editor/editor_lists.h"
#include "translator/editor/node_highlight.h"
#include "translator/jobs/col_jobs.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/jobs/step_keywords.h"

namespace ventrix {
namespace {
constexpr int32_t kWaitPointer = 11;             // the hourglass
}  // namespace

// ---- steps ----

std::shared_ptr<clsStep> colSteps::Add(std::string& StepType, clsJob* Job, int16_t livIndent,
                                       std::string& sKey) {
  // The caller's StepType and sKey are both written to: "RJ" comes back as "SJ", and an empty key
  // comes back filled in. The type asked for is copied first, because SetClass still needs "RJ" to
  // build the run-job form. Run-job and selection steps therefore share one number series: with
  // SJ1 and SJ4 present, either kind gets SJ5.
  auto step = std::make_shared<clsStep>();
  const std::string kindType = StepType;
  if (StepType == "RJ") StepType = "SJ";
  if (sKey.empty()) sKey = StepType + std::to_string(CountStepType(StepType) + 1);
  if (!items_.Add(step, sKey)) return nullptr;
  step->Key = sKey;
  step->StepType = StepType;
  step->SetClass(kindType);
  // A step without a kind is written by its keyword: a new one takes its code's, so a save and
  // reload keep its code (a line read from a file sets the keyword it was read with).
  if (!step->StepClass) step->LineKeyword = gfStepKeyword(kindType);
  step->Indent = livIndent;
  step->ParentJob = Job;
  return step;
}

// Returns the largest number in use after the two-letter code, not how many steps there are, so a
// gap left by a deleted step is not refilled below a higher key.
int32_t colSteps::CountStepType(const std::string& StepType) const {
  int32_t largest = 0;
  for (const auto& s : items_) {
    if (s->StepType != StepType) continue;
    double v = s->Key.size() > 2 ? platform::LeadingNumber(std::string_view(s->Key).substr(2)) : 0;
    // Staying below INT32_MAX keeps the +1 in Add from overflowing, and a key whose tail is not a
    // finite number is passed over.
    if (std::isfinite(v) && v > largest && v < INT32_MAX) largest = static_cast<int32_t>(v);
  }
  return largest;
}

// ---- the job ----

clsJob::clsJob() : JobStep(std::make_shared<clsStep>()) {
  // The primary step lives outside the step collection and the line list, so loops over those do
  // not reach it; Save, Load, Changed and Run handle it separately.
  JobStep->StepType = "JS";
  JobStep->SetClass("JS");
  JobStep->ParentJob = this;
}

// Null covers a position outside the list as well as the single empty entry of an empty job, so
// callers test the result instead of checking the range first.
std::shared_ptr<clsStep> clsJob::StepAt(int32_t position) const {
  if (position < 1 || position > LastPosition()) return nullptr;
  const std::string& key = lines_[static_cast<size_t>(position)];
  return key.empty() ? nullptr : steps_.Item(key);
}

// Level 1 has no arrow and each deeper level adds one, so level 3 gives "->->" before the keyword.
// Load counts the arrows back from 1, and the two must change together.
std::string clsJob::StepLine(const clsStep& step) const {
  std::string line = "  ";
  for (int32_t level = step.Indent; level > 1; --level) line += "->";
  line += step.LineKeywordForList();
  line += ' ';
  line += step.Key;
  return line;
}

void clsJob::SaveSteps(platform::TextWriter& out) const {
  out.WriteLine("");
  out.WriteLine("Start StepList");
  out.WriteLine("");
  for (int32_t i = 1; i <= LastPosition(); ++i) {
    if (lines_[static_cast<size_t>(i)].empty()) continue;
    if (auto step = steps_.Item(lines_[static_cast<size_t>(i)])) out.WriteLine(StepLine(*step));
  }
  out.WriteLine("");
  out.WriteLine("End StepList");
}

// The order is step list, primary step, the other steps, then templates. Load depends on the list
// coming first, since it creates the steps from it before their blocks are read.
void clsJob::Save(platform::TextWriter& out) {
  out.WriteLine("");
  out.WriteLine("Start Job " + Name);
  out.WriteLine("");
  SaveSteps(out);
  JobStep->Save(out);
  for (const auto& step : steps_) step->Save(out);
  for (const auto& step : steps_)
    if (step->StepType == "RT") gTranslator().SaveTemplate(step->Name, out);
  out.WriteLine("");
  out.WriteLine("End Job");
  JobChanged = false;
}

// A platform error while reading the file ends here as JobError and false; it does not reach the
// caller.
bool clsJob::Load(const std::string& path) {
  try {
    std::vector<std::string> lines;
    platform::FileTextReader in(path);
    for (std::string line; in.ReadLine(line);) lines.push_back(std::move(line));
    return Load(lines, path);
  } catch (const platform::Error& e) {
    JobError = static_cast<int16_t>(e.Number());
    return false;
  }
}

// Two phases: the scan finds the job and creates its steps from the step list, then every step
// searches for its own block from jobStart on. A key already in the collection raises an error,
// which is turned into JobError and false.
bool clsJob::Load(const std::vector<std::string>& lines, const std::string& /*path*/) {
  WindowModel& w = State().window;
  const int32_t pointer = w.mousePointer;
  w.mousePointer = kWaitPointer;
  // Restores the pointer on every way out, including the early returns and a raised error.
  struct RestorePointer {
    WindowModel& w;
    int32_t pointer;
    ~RestorePointer() { w.mousePointer = pointer; }
  } restore{w, pointer};
  try {
    // The value lines.size() means the job has not been found yet.
    size_t jobStart = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string_view t = platform::TrimBlanks(lines[i]);
      if (jobStart == lines.size()) {
        // The prefix test ignores case, but the name must then match exactly: for a job named
        // "Top", the line "Start Job Top2" passes the first test and fails the second. The 9 is
        // the length of "Start Job".
        if (platform::StartsWithNoCase(t, "Start Job " + Name) && platform::TrimBlanks(t.substr(9)) == Name)
          jobStart = i;
        continue;
      }
      if (platform::ContainsNoCase(t, "End Job")) break;
      if (!platform::StartsWithNoCase(t, "Start StepList")) continue;
      // The step list.
      int32_t position = 0;
      for (++i; i < lines.size(); ++i) {
        std::string_view s = platform::TrimBlanks(lines[i]);
        if (platform::ContainsNoCase(s, "End StepList")) break;
        if (s.empty()) continue;
        int16_t level = 1;
        // Each arrow adds one level to the starting 1, so "->->Load LL2" is read as level 3 with
        // "Load LL2" left to parse.
        while (s.size() >= 2 && s[0] == '-' && s[1] == '>') {
          s.remove_prefix(2);
          if (level < INT16_MAX) ++level;
        }
        // A line holding nothing but arrows makes no step and takes no position.
        if (platform::TrimBlanks(s).empty()) continue;
        ++position;
        std::string key, keyword;
        std::string code = gfParseStepLine(std::string(s), key, &keyword);
        auto step = steps_.Add(code, this, level, key);
        if (!step) platform::Raise(platform::err::kDuplicateKey, "clsJob");
        if (!step->StepClass) step->LineKeyword = keyword;
        // InsertLine may rewrite its index, so it gets a copy and the running position stays
        // intact. Positions rise by one, so the first line fills the empty entry and later ones
        // are appended.
        int32_t at = position;
        InsertLine(at, key);
      }
      break;
    }
    // A job whose block is not in the file keeps its steps as they are, but counts as loaded.
    const bool found = jobStart < lines.size();
    int16_t loadError = 0;
    // For a job not found, jobStart is already past the last line, so the block searches below end
    // at once and change nothing.
    JobStep->Load(lines, jobStart, loadError);
    int32_t count = 0;
    for (const auto& step : steps_) {
      step->Load(lines, jobStart, loadError);
      if (step->StepType == "RT") {
        std::string name = step->Name;
        gTranslator().LoadTemplates(lines, name, count);
      }
    }
    // Sets the parent keys only; the tree is left alone until ListJob.
    WorkOutParents(false);
    JobChanged = false;
    gsSetViewFileOption(1);
    return found;
  } catch (const platform::Error& e) {
    JobError = static_cast<int16_t>(e.Number());
    return false;
  }
}

// Stores the key in front of the line at LineIndex and writes the index actually used back to the
// caller. Zero means the first line, -1 the last, and -2 refuses. False is also returned when the
// key was appended: with lines A and B, index 2 gives A, new, B and true, while index 5 gives A,
// B, new, index 3 and false.
bool clsJob::InsertLine(int32_t& LineIndex, const std::string& StepKey) {
  if (LineIndex == -2) return false;
  const int32_t n = LastPosition();
  if (LineIndex == -1) LineIndex = n;
  if (LineIndex == 0) LineIndex = 1;
  // An empty job holds one empty entry, which is filled instead of being pushed down as a blank
  // line.
  const bool single = n == 1 && lines_[1].empty();
  if (single) {
    lines_[1] = StepKey;
    if (LineIndex > n) {
      LineIndex = 1;
      return false;
    }
    return true;
  }
  if (LineIndex > n) {
    lines_.push_back(StepKey);
    LineIndex = n + 1;
    return false;
  }
  lines_.insert(lines_.begin() + LineIndex, StepKey);
  return true;
}

// The tree's start and end nodes carry the job name after their marker, hence the search for
// contained text. They give 0 and -1, which InsertLine understands; an unknown key also gives 0.
int32_t clsJob::LineIndex(const std::string& StepKey) const {
  if (platform::ContainsNoCase(StepKey, "StartJob")) return 0;
  if (platform::ContainsNoCase(StepKey, "EndJob")) return -1;
  for (int32_t i = 1; i <= LastPosition(); ++i)
    if (lines_[static_cast<size_t>(i)] == StepKey) return i;
  return 0;
}

// The start and end nodes have no step behind them and count as level 1, so a step added there is
// top level. Any other unknown key raises an error.
int16_t clsJob::LineIndent(const std::string& StepKey) const {
  if (platform::ContainsNoCase(StepKey, "EndJob") || platform::ContainsNoCase(StepKey, "StartJob")) return 1;
  auto step = steps_.Item(StepKey);
  if (!step) platform::Raise(platform::err::kObjectNotSet, "clsJob");
  return step->Indent;
}

// Only the keys change places. Levels stay with their steps, and the parent keys are stale until
// the next ListJob.
bool clsJob::MoveLineUp(const std::string& StepKey) {
  const int32_t i = LineIndex(StepKey), n = LastPosition();
  JobChanged = true;
  if (n < 2 || i < 2) return false;
  std::swap(lines_[static_cast<size_t>(i)], lines_[static_cast<size_t>(i - 1)]);
  return true;
}

// The test i < 1 turns away the end node (-1) as well as the start node and unknown keys (0).
bool clsJob::MoveLineDown(const std::string& StepKey) {
  const int32_t i = LineIndex(StepKey), n = LastPosition();
  if (n <= 1 || i < 1 || i >= n) return false;
  std::swap(lines_[static_cast<size_t>(i)], lines_[static_cast<size_t>(i + 1)]);
  JobChanged = true;
  return true;
}

bool clsJob::IndentLine(const std::string& StepKey) {
  JobChanged = true;
  auto step = steps_.Item(StepKey);
  if (!step) {
    platform::CurrentDesktop().Beep();
    return false;
  }
  const int32_t i = LineIndex(StepKey);
  if (i <= 1) return false;
  auto above = StepAt(i - 1);
  // A step may be at most one level deeper than the line above it: under a level 2 line, a level 2
  // step can go to 3, but a level 3 step is refused.
  if (!above || above->Indent < step->Indent || step->Indent >= kMaxLevel) return false;
  ++step->Indent;
  return true;
}

bool clsJob::OutdentLine(const std::string& StepKey) {
  JobChanged = true;
  auto step = steps_.Item(StepKey);
  if (!step) {
    platform::CurrentDesktop().Beep();
    return false;
  }
  const int32_t i = LineIndex(StepKey);
  if (i > 1 && step->Indent > 0) {
    --step->Indent;
    return true;
  }
  return false;
}

// The name is asked for before anything is changed, so an empty answer leaves the job as it was.
// The new step takes the level of the selected node and goes in front of it.
bool clsJob::AddStep(const std::string& StepType) {
  VentrixState& st = State();
  std::string name;
  try {
    if (StepType == "RT") {
      name =
          std::string(platform::TrimBlanks(platform::InputBox("Enter the Template Name.", "Add Template")));
      if (name.empty()) return false;
      std::string probe = name;
      if (!gTranslator().TemplateLoaded(probe)) gTranslator().AddTemplate(name);
    } else if (StepType == "RS") {
      name = platform::InputBox("Enter the Action SQL Name.", "Add Action SQL");
      if (name.empty()) return false;
    } else if (StepType == "GP") {
      name = platform::InputBox("Enter the Group Name.", "Add Group");
      if (name.empty()) return false;
    }
    JobChanged = true;
    // Raises for a selected key that is not in this job, before any step has been added.
    int16_t level = LineIndent(st.gCurrentNodeKey);
    std::string type = StepType, key;
    auto step = steps_.Add(type, this, level, key);
    if (!step) platform::Raise(platform::err::kDuplicateKey, "clsJob");
    step->Name = name;
    int32_t at = LineIndex(st.gCurrentNodeKey);
    InsertLine(at, key);
    // The tree is rebuilt first, because the new node must exist before it can be selected.
    st.jobTree.Clear();
    ListJob();
    st.gCurrentNodeKey = key;
    st.jobTree.Select(key);
    gsHighlightNode(key);
    return true;
  } catch (const platform::Error& e) {
    if (e.Number() == platform::err::kSubscriptOutOfRange) {
      platform::MsgBox("There is already an step of that name!", platform::MsgBoxStyle::OK, "Add  Step");
    } else {
      platform::MsgBox(e.Description(), platform::MsgBoxStyle::OK);
    }
    return false;
  }
}

void clsJob::DeleteStep(const std::string& StepKey) {
  auto step = steps_.Item(StepKey);
  if (!step) return;
  if (platform::MsgBox("Delete the step " + step->StepDescription + " " + step->Name + "?",
                       platform::MsgBoxStyle::YesNo, "Delete Step") != platform::MsgBoxResult::Yes)
    return;
  // Starts with the unused entry at index 0, so that positions still count from 1.
  std::vector<std::string> kept{std::string()};
  for (int32_t i = 1; i <= LastPosition(); ++i)
    if (lines_[static_cast<size_t>(i)] != StepKey) kept.push_back(lines_[static_cast<size_t>(i)]);
  // With the last step gone, the empty entry goes back in, since InsertLine recognises an empty
  // job by it.
  if (kept.size() == 1) kept.emplace_back();
  lines_ = std::move(kept);
  if (step->StepType == "RT") gTranslator().DeleteTemplate(step->Name);
  steps_.Remove(StepKey);
  JobChanged = true;
  State().jobTree.Clear();
  ListJob();
}

// Walks the lines once, remembering the latest position seen at each level; a step's parent is the
// latest line one level up. For levels 1, 2, 2, 3 the fourth line belongs to the third.
void clsJob::WorkOutParents(bool addNodes) {
  platform::TreeView& tree = State().jobTree;
  const std::string root = "StartJob" + Name;
  if (addNodes) tree.Add({}, platform::TreeRelation::Last, {root, "Job " + Name});
  // Zero means no line at that level yet, which works because positions start at 1.
  std::array<int32_t, kMaxLevel + 1> table{};
  for (int32_t i = 1; i <= LastPosition(); ++i) {
    auto step = StepAt(i);
    if (!step) continue;
    int32_t level = std::clamp<int32_t>(step->Indent, 0, kMaxLevel);
    table[static_cast<size_t>(level)] = i;
    int32_t p = level;
    // Level 0, level 1 with no level 0 line before it, and a step whose upper level has not
    // occurred all go under the job's root.
    if (p < 1 || table[static_cast<size_t>(p - 1)] == 0) p = 1;
    step->ParentKey = p < 2 ? root : lines_[static_cast<size_t>(table[static_cast<size_t>(p - 1)])];
    if (addNodes) {
      // A parent is the root or an earlier line, so its node is already in the tree.
      tree.Add(step->ParentKey, platform::TreeRelation::Child,
               {step->Key, step->StepDescription + " " + step->Name});
      tree.SetExpanded(step->Key, true);
    }
  }
  if (addNodes) {
    tree.Add({}, platform::TreeRelation::Last, {"EndJob" + Name, "End Job"});
    tree.SetExpanded(root, true);
  }
}

void clsJob::ListJob() { WorkOutParents(true); }

void clsJob::ListJobResults() {
  std::vector<std::string>& list = State().jobResults;
  list.push_back("Job " + Name);
  for (const auto& step : steps_)
    for (int32_t r = 0; r <= step->ResultsCount(); ++r) list.push_back("   " + step->Result(r));
}

// Also true when the shared translator has changes, even if this job has none.
bool clsJob::Changed() const {
  if (JobChanged || JobStep->Changed()) return true;
  for (const auto& step : steps_)
    if (step->Changed()) return true;
  return State().translator.Changed();
}

// Clears what an earlier run left in the shared state, then hands over to gsContinueJob.
// CurrentStep has to be set before that call, as it marks where the run begins.
bool clsJob::Run() {
  VentrixState& st = State();
  st.gJobRunning = true;
  st.gNetShiftX = st.gNetShiftY = 0;
  st.gStepHistory.assign(1, StepHistoryEntry{});
  CurrentStep = JobStep;
  JobStep->Reset();
  Started = true;
  st.gStartedJob = st.gCurrentJob;
  st.gWaiting = false;
  gsContinueJob();
  return true;
}

void clsJob::EndJob() {
  // A job called by another keeps its current step.
  if (!CalledByJob) CurrentStep = nullptr;
  for (const auto& step : steps_) step->Reset();
}

// The next step is simply the next line, whatever its level. JobDone is set when there is none,
// which includes a step whose key is not in the list.
std::shared_ptr<clsStep> clsJob::GetNextPassStep(const clsStep& step) {
  if (platform::StartsWithNoCase(step.Key, "JB")) {
    // An empty job is done after its primary step; a called one returns to its caller.
    std::shared_ptr<clsStep> first = StepAt(1);
    if (!first) JobDone = true;
    return first;
  }
  const int32_t n = LastPosition();
  for (int32_t i = 1; i <= n; ++i) {
    if (lines_[static_cast<size_t>(i)] != step.Key) continue;
    if (i < n) return StepAt(i + 1);
    break;
  }
  JobDone = true;
  return nullptr;
}

// Passes over everything nested below the step: with levels 1, 2, 3, 1, skipping the first line
// leads to the fourth. Null means nothing is left at that level or above, and JobDone is not
// touched here.
std::shared_ptr<clsStep> clsJob::GetNextSkipStep(const clsStep& step) const {
  const int32_t n = LastPosition();
  int32_t i = 1;
  while (i <= n && lines_[static_cast<size_t>(i)] != step.Key) ++i;
  if (i > n) return nullptr;
  for (int32_t j = i + 1; j <= n; ++j) {
    auto next = StepAt(j);
    if (next && next->Indent <= step.Indent) return next;
  }
  return nullptr;
}

// A called job has no last step in this sense, since control goes back to its caller. Code "SJ" is
// excluded too, and that covers run-job steps, which are kept under it.
bool clsJob::LastStep(const clsStep& step) const {
  return LastPosition() >= 1 && lines_[static_cast<size_t>(LastPosition())] == step.Key && !CalledByJob &&
         step.StepType != "SJ";
}

}  // namespace ventrix
