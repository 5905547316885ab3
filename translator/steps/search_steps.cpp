/*
 * Carries out three job steps: replacing or deleting text in the source file, testing whether that
 * file holds a text, and showing a message that the user answers. Each Load hands its own key
 * matching to ReadBlock, and Save writes the same keys back. Show copies the settings to the
 * shared window model; Run does the work, reports through result 0 and returns whether the step
 * held. The file test scans line ends first, because gfFindLineWithString reads those flags from
 * the shared state.
 */
#include "translator/steps/search_steps.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "translator/editor/editor_lists.h"
#include "translator/files/file_helpers.h"
#include "translator/files/source_file.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"

namespace ventrix {
namespace {

// Returns what follows a key of n characters, trimmed. A key alone on its line gives an empty
// text, and blanks around a saved value do not survive loading.
std::string SearchAfter(std::string_view text, size_t n) {
  return n >= text.size() ? std::string() : std::string(platform::TrimBlanks(text.substr(n)));
}

int32_t WholeNumber(const std::string& text) {
  double v = platform::RoundHalfEven(platform::LeadingNumber(text));
  // Written as a negation so that a NaN fails it too; a value outside the 32-bit range becomes 0
  // because casting such a double is undefined.
  if (!(v >= INT32_MIN && v <= INT32_MAX)) return 0;
  return static_cast<int32_t>(v);
}

int16_t SmallNumber(const std::string& text) {
  int32_t v = WholeNumber(text);
  // Out-of-range values become 0 and do not wrap: 40000 gives 0, where a plain cast to 16 bits
  // would give -25536.
  return static_cast<int16_t>(v < INT16_MIN || v > INT16_MAX ? 0 : v);
}

// Reads the kind's lines up to the block's end line; `take` gets each trimmed non-empty line.
template <typename Take>
bool ReadBlock(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
               Take take) {
  // On success pos is left on the end line itself, not behind it. When the lines run out first,
  // pos equals lines.size() and the result is false.
  for (; pos < lines.size(); ++pos) {
    std::string_view t = platform::TrimBlanks(lines[pos]);
    if (t.empty()) continue;
    if (IsStepBlockEnd(t, description)) return true;
    take(t);
  }
  return false;
}

}  // namespace

// ---- search and replace ----

bool clsSearch::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                     int16_t&) {
  // Keys match as prefixes in any case, and the number given to SearchAfter must equal the key's
  // length. Lines without a known key, such as "Start Specific", are passed over.
  return ReadBlock(lines, pos, description, [this](std::string_view t) {
    if (platform::StartsWithNoCase(t, "Action")) {
      Action = SmallNumber(SearchAfter(t, 6));
    } else if (platform::StartsWithNoCase(t, "SearchFor")) {
      SearchFor = SearchAfter(t, 9);
    } else if (platform::StartsWithNoCase(t, "ReplaceWith")) {
      ReplaceWith = SearchAfter(t, 11);
    } else if (platform::StartsWithNoCase(t, "StartCol")) {
      StartColumn = SmallNumber(SearchAfter(t, 8));
      if (StartColumn == 0) StartColumn = 1;
    } else if (platform::StartsWithNoCase(t, "EndCol")) {
      EndColumn = SmallNumber(SearchAfter(t, 6));
    }
  });
}

// The key spellings must agree with Load, which finds each value by its key. The end line on which
// Load stops is not written here.
void clsSearch::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  out.WriteLine("     Action " + std::to_string(Action));
  out.WriteLine("     SearchFor " + SearchFor);
  out.WriteLine("     ReplaceWith " + ReplaceWith);
  out.WriteLine("     StartCol " + std::to_string(StartColumn));
  out.WriteLine("     EndCol " + std::to_string(EndColumn));
}

void clsSearch::Show(clsStep& step) {
  if (step.StepRunMode != 1) return;
  WindowModel& w = State().window;
  w["txtSearchFor"].Text = SearchFor;
  w["txtReplaceWith"].Text = ReplaceWith;
  w["txtEndCol"].Text = std::to_string(EndColumn);
  w["txtStartCol"].Text = std::to_string(StartColumn);
  // The buttons count from 0 and Action from 1: action 3, the default, sets optAction(2) and
  // clears the other four.
  for (int i = 0; i < 5; ++i) w["optAction(" + std::to_string(i) + ")"].Value = Action == i + 1 ? 1 : 0;
}

bool clsSearch::Run(clsStep& step) {
  VentrixState& st = State();
  if (!gfFileExistsByDir(st.gSourceFile)) {
    step.RunError = 31007;
    return false;
  }
  gsMakeSourceWorkCopy(st.gSourceFile);
  gsScanLineEnds(st.gSourceFile);
  FoundCount = gfSearchReplaceInFile(st.gSourceFile, SearchFor, ReplaceWith, Action, StartColumn, EndColumn);
  const std::string n = " (" + std::to_string(FoundCount) + ")";
  // A count of zero still returns true and is reported as "(0)". An action outside 1 to 5 sets no
  // result.
  switch (Action) {
    case 1: step.SetResult(0, "Deleted String: " + SearchFor + n); break;
    case 2: step.SetResult(0, "Deleted Line Containing String: " + SearchFor + n); break;
    case 3: step.SetResult(0, "Replaced String: " + SearchFor + " With String " + ReplaceWith + n); break;
    case 4:
      step.SetResult(0, "Replaced Line Containing String: " + SearchFor + " With String " + ReplaceWith + n);
      break;
    case 5: step.SetResult(0, "Deleted Blank Lines (" + std::to_string(FoundCount) + ")"); break;
    default: break;
  }
  if (step.StepRunMode == 2 || step.ShowAtRun) {
    st.loadedSourcePath.clear();
    gfLoadSourceFileList(st.gSourceFile, 0);
    gsShowSourceListMode(0);
  }
  return true;
}

// ---- file includes string ----

bool clsSearchFile::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                         int16_t&) {
  // The keys count at the start of a line only, so a message that mentions one stays a message.
  return ReadBlock(lines, pos, description, [this](std::string_view t) {
    if (platform::StartsWithNoCase(t, "Search For:")) {
      SearchForString = SearchAfter(t, 11);
    } else if (platform::StartsWithNoCase(t, "If Includes")) {
      IfIncludes = true;
    } else if (platform::StartsWithNoCase(t, "If Does Not Include")) {
      IfIncludes = false;
    } else if (platform::StartsWithNoCase(t, "MessageIfTrue")) {
      MessageIfTrue = SearchAfter(t, 13);
    } else if (platform::StartsWithNoCase(t, "MessageIfFalse")) {
      MessageIfFalse = SearchAfter(t, 14);
    } else if (platform::StartsWithNoCase(t, "LinesToSearch")) {
      LinesToSearch = WholeNumber(SearchAfter(t, 13));
    }
  });
}

void clsSearchFile::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  out.WriteLine("     Start IncludeString");
  out.WriteLine("       Search For: " + SearchForString);
  out.WriteLine(IfIncludes ? "       If Includes" : "       If Does Not Include");
  out.WriteLine("       MessageIfTrue " + MessageIfTrue);
  out.WriteLine("       MessageIfFalse " + MessageIfFalse);
  out.WriteLine("       LinesToSearch " + std::to_string(LinesToSearch));
  out.WriteLine("     End IncludeString");
}

void clsSearchFile::Show(clsStep& step) {
  WindowModel& w = State().window;
  const bool editing = step.StepRunMode == 1;
  // The frames are switched before the early return, so showing the step during a run hides what
  // editing had made visible.
  for (int i = 0; i < 5; ++i) w["frameFI(" + std::to_string(i) + ")"].Visible = editing;
  if (!editing) return;
  w["txtFileIncludesString"].Text = SearchForString;
  w["optFileIncludesString(0)"].Value = IfIncludes ? 1 : 0;
  w["optFileIncludesString(1)"].Value = IfIncludes ? 0 : 1;
  w["txtIfFalse"].Text = MessageIfFalse;
  w["txtIfTrue"].Text = MessageIfTrue;
  w["lblFIMessage"].Visible = false;
  w["txtLinesToSearch"].Text = std::to_string(LinesToSearch);
}

int32_t gfFindLineWithString(const std::string& path, const std::string& text, int32_t limit) {
  VentrixState& st = State();
  WindowControl& bar = st.window["pbStepProgress"];
  bar.Value = 5;
  std::error_code ec;
  const auto length = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  // The progress total is estimated from the size, one unit per 30 bytes: 3000 bytes give 100, and
  // a limit of 40 lowers that to 40. It feeds the bar only and does not decide where the search
  // stops.
  int64_t total = static_cast<int64_t>(platform::RoundHalfEven(static_cast<double>(length) / 30.0));
  if (limit != 0 && total > limit) total = limit;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  // The flags must describe this very file, so the line-end scan has to run before this function.
  // With neither flag set, the file is read and counted in blocks instead of records.
  const bool records = st.gSourceHasLF || st.gSourceHasCR;
  int32_t number = 0;
  for (;;) {
    // One byte is read ahead and put back, so the end of the file is noticed before another unit
    // is read and counted.
    int c = std::fgetc(f);
    if (c == EOF) break;
    std::ungetc(c, f);
    int32_t count = 0;
    std::string unit = records ? gfReadFileRecord(f, 1000) : gfReadGerberBlock(f, count);
    // An empty unit ends the search only at the end of the file. Blank lines further up are
    // counted, which keeps the returned number in step with the position in the file.
    if (unit.empty() && std::feof(f)) break;
    ++number;
    if (platform::ContainsNoCase(unit, text)) {  // an empty text is in every unit
      std::fclose(f);
      return number;
    }
    if (limit > 0 && number > limit) break;
    if (number % 10 == 0)
      gsSetProgressPercent(bar, number, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  }
  std::fclose(f);
  return 0;
}

bool clsSearchFile::Run(clsStep& step) {
  VentrixState& st = State();
  gsShowStepProgress(1, 100);
  std::string result = (IfIncludes ? "File Includes: " : "File Does Not Include: ") + SearchForString;
  gsScanLineEnds(st.gSourceFile);
  const bool found = gfFindLineWithString(st.gSourceFile, SearchForString, LinesToSearch) != 0;
  // The step holds when the finding agrees with the condition. If the text is found while
  // IfIncludes is false, holds is false: the result ends in ": FALSE" and MessageIfFalse is the
  // message used.
  const bool holds = found == IfIncludes;
  step.SetResult(0, result + (holds ? ": TRUE" : ": FALSE"));
  const std::string& message = holds ? MessageIfTrue : MessageIfFalse;
  if (!message.empty()) {
    st.window["lblFIMessage"].Caption = message;
    st.window["lblFIMessage"].Visible = true;
  }
  return holds;
}

// ---- pop-up message ----

bool clsPopUpMessage::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                           int16_t&) {
  return ReadBlock(lines, pos, description, [this](std::string_view t) {
    if (platform::StartsWithNoCase(t, "MessageText")) {
      MessageText = SearchAfter(t, 11);
    } else if (platform::StartsWithNoCase(t, "MessageType")) {
      MessageType = SmallNumber(SearchAfter(t, 11));
    } else if (platform::StartsWithNoCase(t, "MessageTitle")) {
      MessageTitle = SearchAfter(t, 12);
    }
  });
}

void clsPopUpMessage::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  out.WriteLine("     MessageText " + MessageText);
  out.WriteLine("     MessageType " + std::to_string(MessageType));
  out.WriteLine("     MessageTitle " + MessageTitle);
}

void clsPopUpMessage::Show(clsStep&) {
  WindowModel& w = State().window;
  for (int i = 0; i < 7; ++i) w["optYesNoType(" + std::to_string(i) + ")"].Value = MessageType == i ? 1 : 0;
  w["txtMessage"].Text = MessageText;
  w["txtMessageTitle"].Text = MessageTitle;
}

platform::MsgBoxStyle clsPopUpMessage::GetMessagePromptType(int16_t messageType) {
  // The saved MessageType is the index, so the entries must keep their order: type 0 gives 4 and
  // type 6 gives 64. A type outside 0 to 6 gives 0 without reading past the table.
  const int32_t styles[] = {4, 1, 0, 16, 32, 48, 64};
  return static_cast<platform::MsgBoxStyle>(messageType >= 0 && messageType <= 6 ? styles[messageType] : 0);
}

std::string clsPopUpMessage::ResponseStr(platform::MsgBoxResult answer) {
  switch (answer) {
    case platform::MsgBoxResult::OK: return "OK";
    case platform::MsgBoxResult::Cancel: return "Cancel";
    case platform::MsgBoxResult::Yes: return "Yes";
    case platform::MsgBoxResult::No: return "No";
    default: return {};
  }
}

bool clsPopUpMessage::Run(clsStep& step) {
  platform::MsgBoxResult answer =
      platform::MsgBox(MessageText, GetMessagePromptType(MessageType), MessageTitle);
  step.SetResult(0, "Pop Up Prompt: " + MessageText + ",  Responded: " + ResponseStr(answer));
  // No is the one answer that makes the step return false; Cancel counts like OK and Yes.
  return answer != platform::MsgBoxResult::No;
}

}  // namespace ventrix
