// The template runner: template lines chosen by level, groups matched against the source line,
// verbs acted on, rows stored.
#include <algorithm>

#include "asciitemplates/core/cls_template.h"
#include "asciitemplates/core/rowlex_strings.h"
#include "asciitemplates/core/run_context.h"
#include "asciitemplates/core/template_words.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace rowlex {

namespace {

// The numeric value of a text: the number at its start, "." as the decimal point.
double Numeric(std::string_view text) { return platform::LeadingNumber(text); }

std::string NumberText(double value) { return platform::FormatDouble(value); }

// Thrown from inside the matching loops and caught by their own handlers, which turn it into
// ErrorCode.
[[noreturn]] void RaiseCancelled() {
  throw platform::Error(errors::kTemplateCancelled, "Rowlex",
                        TranslatorStrings().Get(errors::kTemplateCancelled));
}

}  // namespace

// Stops only while the debugger is shown and a halt is asked for, so the calls can stay in the
// matching code during normal runs.
void clsTemplate::Pause(const std::string& group, const std::string& value, int32_t line) {
  if (run_->debugger.shown && run_->debugger.haltRequest) SetDebugPanels(group, value, line);
}

// Clears what an earlier run left, including its cancel request. CurrentRow starts at -1 because
// StoreResultRow counts up before it writes. The host's view is reset last, when the results are
// already empty.
void clsTemplate::InitializeRunVariables() {
  run_->cancelRequest = false;
  ResultsRows = 0;
  CurrentRow = -1;
  mlvResultsArraySize = 500;
  // The size is the highest row index, so 500 means 501 rows.
  ResultsArray.assign(static_cast<size_t>(mlvResultsArraySize) + 1,
                      std::vector<std::string>(static_cast<size_t>(ResultsColumns) + 1));
  TranslationErrors.assign(1, TranslationErrorRecord{});
  if (run_->resultsViewReset) run_->resultsViewReset(*this);
}

// Finds the template line that fits the current source line. matchLine and level carry the
// position from one source line to the next: each call starts from where the last match was and
// updates both for the following call. The phases below run in order and the first match ends the
// search, so their order is the priority. An error returns at once, leaving the reason in
// ErrorCode.
void clsTemplate::RunTemplateLines(const std::string& /*sourceLine*/, int32_t& matchLine, int32_t& level,
                                   int32_t sourceLineNumber) {
  ErrorCode = 0;
  CurrentSourceLineNumber = sourceLineNumber;
  if (level == 1) matchLine = 0;
  const int32_t count = CompiledLineCount;
  int32_t t = 0;
  bool matched = false;
  bool failed = false;
  // Tries the lines first..last that pass `accept`; true when one matched.
  auto phase = [&](int32_t first, int32_t last, auto accept) {
    // The loop counter t is shared with the whole method: after a hit it stays on the matching
    // line, from which the new position is worked out.
    for (t = first; t <= last; ++t) {
      // Lines that are not accepted are not tried at all, so their verbs do not act either.
      if (!accept(LineTable[t])) continue;
      int16_t r = MatchTemplateLine(t);
      if (ErrorCode != 0) {
        failed = true;
        return false;
      }
      if (r == 2) return true;
    }
    // Also sets t when the range was empty, so a miss leaves it just past the range in both cases.
    t = last + 1;
    return false;
  };
  auto endCheck = [&]() {
    // EndMatched makes the source line count as matched even if no line returned a match. It is
    // cleared here so that it acts once.
    if (!EndMatched) return;
    EndMatched = false;
    if (t > 1) --t;
    matched = true;
  };
  const int16_t lv = static_cast<int16_t>(level);
  // Inside a nested level, anchored lines of the outer levels come first, so that the start of a
  // new outer block is not swallowed by an inner line. Those marked LeadShared are left for the
  // later outer phase.
  if (level > 1) {
    matched =
        phase(1, count, [&](const LineTableEntry& e) { return e.Level < lv && e.Anchored && !e.LeadShared; });
    if (failed) return;
    endCheck();
  }
  if (!matched) {
    // Next come the anchored lines of this level, up to and including the last match, which lets a
    // block start again.
    matched = phase(1, matchLine, [&](const LineTableEntry& e) { return e.Level == lv && e.Anchored; });
    if (failed) return;
    endCheck();
  }
  if (!matched) {
    // Then the lines after the last match at this level, anchored or not: the normal way forward
    // through the template.
    matched = phase(matchLine + 1, count, [&](const LineTableEntry& e) { return e.Level == lv; });
    if (failed) return;
    endCheck();
  }
  // Here the last matched line is tried once more, whatever its level. This call does not set t,
  // which the phase above left at count + 1, so a plain match changes neither matchLine nor level
  // at the end and the same line can go on repeating.
  if (!matched && matchLine > 0) {
    int16_t r = MatchTemplateLine(matchLine);
    if (ErrorCode != 0) return;
    matched = r == 2;
    endCheck();
  }
  // Outer anchored lines below the last match get a second chance, this time including those
  // marked LeadShared.
  if (!matched && level > 1) {
    matched =
        phase(matchLine + 1, count, [&](const LineTableEntry& e) { return e.Level < lv && e.Anchored; });
    if (failed) return;
    endCheck();
  }
  if (!matched) {
    // The last resort is an earlier line of this level, even one that is not anchored.
    matched = phase(1, matchLine - 1, [&](const LineTableEntry& e) { return e.Level == lv; });
    if (failed) return;
  }
  if (!matched) return;
  // Items of a line without a Save verb reach the current record here, where a later line's Save
  // can store them.
  AddLineDataToDataSet();
  if (t < count) {
    matchLine = t;
    // The level becomes the deeper of the matched line and the one below it. After a level 1 line
    // followed by a level 2 line it is 2, so the next source line can match the child.
    level = std::max(LineTable[t].Level, LineTable[t + 1].Level);
  } else if (t == count) {
    matchLine = t;
    level = LineTable[t].Level;
  }
}

// Runs one template line against the source line from its beginning; returns 2 for a match and 0
// otherwise. Clearing LineData first keeps the items of a line that failed halfway out of the next
// attempt.
int16_t clsTemplate::MatchTemplateLine(int32_t line) {
  RunContext& run = *run_;
  run.remainder = run.currentLine;
  LineData.clear();
  const int32_t count = static_cast<int32_t>(CompiledTemplate.size());
  const int32_t firstItem = LineTable[line].FirstItem;
  int32_t i = firstItem;
  int16_t r = 0;
  try {
    Pause({}, {}, line);
    bool inRepeat = false;
    int32_t repeatItem = 0;
    // Without a "StartRepeat", a "Repeat" goes back to its own line's first item.
    int32_t startRepeatItem = firstItem - 1;
    // Remainder length at the start of the current repeat pass: a pass that consumes nothing
    // ends the repetition.
    size_t passStart = run.remainder.size();
    while (i < count && CompiledTemplate[i].Line == line) {
      if (run.cancelRequest) RaiseCancelled();
      const CompiledItem& it = CompiledTemplate[i];
      if (it.ItemType != ItemTypes::itVerb) {
        // With the source used up, an item that needs input fails the line, unless OrEOL finds
        // that the end of the line is allowed in its place; then the result reached so far stands.
        if (IsBlank(run.remainder) && !it.NoInput) return OrEOL(i, line) ? r : 0;
        Pause(it.Item, {}, line);
        if (MatchGroup(i, it.Group, line)) {
          r = 2;
          // MatchGroup has already moved i past the group, so the increment at the end of the loop
          // must be skipped.
          continue;
        }
        // A failed group normally fails the line. Within a repetition it only shows that there are
        // no more passes, so matching goes on after the Repeat verb and the rows already stored
        // stay.
        if (!inRepeat || i >= repeatItem) return 0;
        inRepeat = false;
        i = repeatItem + 1;
        continue;
      }
      const int16_t code = static_cast<int16_t>(platform::LeadingNumber(it.Item));
      Pause(GetVerb(code), {}, line);
      switch (code) {
        case verb::kSave:
          // A refused item or a row that cannot be stored turns the result to 0, but the remaining
          // items of the line still run.
          if (!StoreResultRow(false)) r = 0;
          if (EndMatched) return 0;
          break;
        case verb::kStartRepeat:
          // Remembers the verb itself, not the item after it; the jump back relies on the
          // increment at the end of the loop.
          startRepeatItem = i;
          passStart = run.remainder.size();
          break;
        case verb::kRepeat:
          // Each pass ends by storing its own row, and only a stored row can lead to another pass.
          if (!StoreResultRow(false)) {
            r = 0;
          } else {
            repeatItem = i;
            inRepeat = true;
            bool progressed = run.remainder.size() < passStart;
            if (progressed && ContinueRepeat(i, line)) {
              // The increment below then lands on the item after StartRepeat or, without one, on
              // the line's first item.
              i = startRepeatItem;
              passStart = run.remainder.size();
            }
          }
          if (EndMatched) return 0;
          break;
        // Writes the record over the last stored row instead of adding a new one.
        case verb::kAdd: StoreResultRow(true); break;
        // The end of the template is reported as an error code, since a set ErrorCode makes
        // RunTemplateLines return at once.
        case verb::kEnd: ErrorCode = errors::kTemplateEnd; return 0;
        case verb::kClear:
          // When the debugger is open its list has to be rebuilt too, or it would go on showing
          // the cleared values.
          ClearDataSet();
          if (run.debugger.shown) UpdateDebugListBox({}, {}, true);
          break;
        default: break;
      }
      ++i;
    }
    return r;
  } catch (const platform::Error& e) {
    // Exceptions end here: callers see a failed line and find the reason in ErrorCode.
    ErrorCode = e.Number();
    return 0;
  }
}

// Decides at a Repeat verb whether to go round again, by looking at the item after it. If the rest
// of the line already fits that item, the repetition stops and leaves the text to it.
bool clsTemplate::ContinueRepeat(int32_t ctp, int32_t tl) const {
  const std::string& remainder = run_->remainder;
  if (IsBlank(remainder)) return false;
  const int32_t n = ctp + 1;
  // Nothing follows the Repeat on this template line, so it runs for as long as there is text.
  if (n >= static_cast<int32_t>(CompiledTemplate.size()) || CompiledTemplate[n].Line != tl) return true;
  const CompiledItem& it = CompiledTemplate[n];
  if (it.ItemType == ItemTypes::itMatch)
    return !platform::StartsWithNoCase(TrimLeftSpaces(remainder), it.Item);
  if (it.ItemType == ItemTypes::itColumn) {
    int64_t consumed = static_cast<int64_t>(run_->currentLine.size()) -
                       static_cast<int64_t>(TrimLeftSpaces(remainder).size());
    // Leading spaces count as consumed. With 40 characters and 25 left after trimming, 15 are
    // consumed: before column 20 another pass is allowed, and from 20 on it is not.
    return consumed < platform::ToInt16(Numeric(it.Item));
  }
  return true;
}

// True when the item is followed by the verb numbered 9 and an "EOL" column on the same line,
// which makes running out of text at this item acceptable.
bool clsTemplate::OrEOL(int32_t ctp, int32_t tl) const {
  const int32_t count = static_cast<int32_t>(CompiledTemplate.size());
  if (ctp + 2 >= count) return false;
  const CompiledItem& orItem = CompiledTemplate[ctp + 1];
  const CompiledItem& eol = CompiledTemplate[ctp + 2];
  return orItem.Line == tl && orItem.ItemType == ItemTypes::itVerb && orItem.Item == "9" &&
         eol.ItemType == ItemTypes::itColumn && eol.Item == "EOL";
}

// Works through the items of one group, taking text off the remainder. The mode says what the
// previous items have set up: a field waiting for its value, a match just made, or a variable to
// work on. On success item ends up past the group; on failure it stays on the item that failed or
// just after the group.
bool clsTemplate::MatchGroup(int32_t& item, int32_t group, int32_t line) {
  enum class Mode { None, PendingField, AfterMatch, AfterVariable };
  RunContext& run = *run_;
  std::string& remainder = run.remainder;
  Mode mode = Mode::None;
  std::string pending, value, lastMatch, addLeft, addRight, braceText;
  int32_t startColumn = 0;
  bool afterColumn = false, matched = false, matchTried = false, result = true;
  ItemTypes op = ItemTypes::itNone;
  int32_t target = 0;
  ItemTypes seenLast = ItemTypes::itNone;
  const int32_t count = static_cast<int32_t>(CompiledTemplate.size());
  auto store = [&](const std::string& text) { AddItemToLineData(pending, text); };
  // Characters kept from the end of the current line by a column item. Column numbers are 16-bit:
  // one beyond that range raises the overflow error, which fails the run.
  auto columnKeep = [&](const std::string& itemText) -> int64_t {
    if (itemText == "EOL") return 0;
    // Columns count from 1. In a line of 40 characters column 11 keeps 40 - 10 = 30, so the
    // remainder begins with the 11th character. A negative result means the column lies beyond the
    // end of the line.
    return platform::ToInt16(static_cast<double>(run.currentLine.size()) - (Numeric(itemText) - 1));
  };
  auto variable = [&](int32_t v) -> TemplateVariable& {
    // The index comes from the template, so it is checked; the error is caught at the end of this
    // method and kept in ErrorCode.
    if (v < 0 || v >= static_cast<int32_t>(Variables.size()))
      platform::Raise(platform::err::kSubscriptOutOfRange, "Rowlex");
    return Variables[v];
  };
  try {
    while (item < count && CompiledTemplate[item].Group == group && CompiledTemplate[item].Line == line) {
      if (run.cancelRequest) RaiseCancelled();
      const CompiledItem& it = CompiledTemplate[item];
      seenLast = it.ItemType;
      switch (it.ItemType) {
        case ItemTypes::itField: {
          // A field placed at a column has to start exactly there; a space at that position fails
          // the group.
          if (afterColumn && !remainder.empty() && remainder[0] == ' ') return false;
          pending = it.Item;
          afterColumn = false;
          Mode oldMode = mode;
          mode = Mode::PendingField;
          if (oldMode == Mode::AfterMatch && item + 1 < count) {
            const CompiledItem& next = CompiledTemplate[item + 1];
            if (next.Group == group && next.Line == line) {
              // A field after a match, with something other than another match behind it, takes
              // the matched value itself, with its left and right additions.
              if (next.ItemType != ItemTypes::itMatch && matched) {
                store(addLeft + value + addRight);
                pending.clear();
                value.clear();
                mode = Mode::None;
              }
            } else if (item > 0) {
              const CompiledItem& before = CompiledTemplate[item - 1];
              if (before.Group == group && before.Line == line && before.ItemType == ItemTypes::itMatch &&
                  matched) {
                // As the last item of the group, straight after a match, the field takes the text
                // up to the next space. A remainder of "12 AB" gives "12" and leaves " AB".
                size_t space = remainder.find(' ');
                value = remainder.substr(0, space);
                remainder = space == std::string::npos ? std::string() : remainder.substr(space);
                store(addLeft + value);
                pending.clear();
                value.clear();
                mode = Mode::None;
                // Keeps the code after the loop from reading a second value for this field.
                seenLast = ItemTypes::itNone;
              }
            }
          }
          break;
        }
        case ItemTypes::itMatch: {
          if (afterColumn) {
            // Straight after a column item the match is given start column 1, unless a parenthesis
            // item has set another.
            if (startColumn == 0) startColumn = 1;
            afterColumn = false;
          } else if (startColumn != 0) {
            remainder = TrimLeftSpaces(remainder);
          }
          value = MatchString(item, remainder, lastMatch, startColumn, addLeft, addRight);
          // For a field waiting ahead of the group's first match, only the last word of the value
          // is kept: "Total due 15" gives "15".
          if (mode == Mode::PendingField && !matchTried) {
            value = TrimRightSpaces(value);
            size_t space = value.rfind(' ');
            if (space != std::string::npos) value.erase(0, space + 1);
          }
          matchTried = true;
          startColumn = 0;
          // An empty lastMatch is how MatchString reports that nothing was found.
          if (lastMatch.empty()) return false;
          matched = true;
          if (mode == Mode::PendingField) {
            store(value + addRight);
          } else if (mode == Mode::AfterVariable) {
            variable(target).Value = value;
          }
          result = true;
          if (run.debugger.shown && run.debugger.haltOnMatch) {
            // Halting on a match also switches stepping on, so the following Pause calls stop as
            // well.
            run.debugger.haltRequest = true;
            SetDebugPanels(it.Item, lastMatch, line);
          }
          mode = Mode::AfterMatch;
          break;
        }
        case ItemTypes::itColumn: {
          int64_t n = columnKeep(it.Item);
          afterColumn = true;
          const std::string& whole = run.currentLine;
          if (n >= 0) {
            // The value is the text ahead of the column. With 40 characters, column 11 and 35
            // still unread, it is the first 5. With only 20 unread, the column is already behind
            // and the value is empty.
            value = static_cast<int64_t>(remainder.size()) < n ? std::string()
                                                               : remainder.substr(0, remainder.size() - n);
            size_t keep = static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(whole.size())));
            // The remainder is cut from the whole source line, not from what was left, so a column
            // can also move the position back over text already read.
            remainder = whole.substr(whole.size() - keep);
          } else {
            // The line ends before the column: the field gets all that is left, and nothing
            // remains for later items.
            value = TrimSpaces(remainder);
            remainder.clear();
          }
          if (!value.empty() && !pending.empty()) {
            store(value);
            // Once served, the field is forgotten, so a later column in the same group does not
            // store into it.
            pending.clear();
            value.clear();
          }
          break;
        }
        case ItemTypes::itParen: startColumn = platform::ToInt16(Numeric(it.Item)); break;
        case ItemTypes::itConcat:
        case ItemTypes::itAssign:
        // The operator stays in force until another one replaces it or the group ends.
        case ItemTypes::itPlus: op = it.ItemType; break;
        case ItemTypes::itBrace:
          braceText = it.Item;
          if (it.Item == ">") {
            // Puts the matched text back in front of the remainder, so that the following items
            // read it again.
            remainder = lastMatch + remainder;
            braceText.clear();
          } else if (it.Item == "<") {
            // Here the matched text joins the value instead. Any other brace text is kept for the
            // field that ends the group.
            value += lastMatch;
            braceText.clear();
          }
          break;
        case ItemTypes::itVariable: {
          const int32_t v = platform::ToInt32(Numeric(it.Item));
          TemplateVariable& V = variable(v);
          if (op != ItemTypes::itNone) {
            result = true;
            if (mode == Mode::PendingField) {
              if (op == ItemTypes::itPlus) {
                value = NumberText(Numeric(V.Value) + Numeric(value));
                store(value);
              } else if (op == ItemTypes::itConcat) {
                value += V.Value;
                store(value);
              } else {
                // The field gets the number before it is counted up: with 7 in the variable, 7 is
                // stored and 8 is left for the next use. The other operators do not count up.
                store(V.Value);
                if (V.AutoInc) V.Value = NumberText(Numeric(V.Value) + 1);
              }
            } else if (mode == Mode::AfterVariable) {
              // Copied, because both items may name the same variable. The later variable V
              // receives the result: with 3 in the earlier one and 4 in V, a plus leaves 7 in V.
              const std::string t = variable(target).Value;
              if (op == ItemTypes::itPlus) {
                V.Value = NumberText(Numeric(V.Value) + Numeric(t));
              } else if (op == ItemTypes::itConcat) {
                V.Value += t;
              } else {
                V.Value = t;
              }
            }
          }
          // This variable becomes the one the next match, variable or constant in the group works
          // with.
          target = v;
          mode = Mode::AfterVariable;
          break;
        }
        case ItemTypes::itConstant: {
          const std::string& c = it.Item;
          if (op != ItemTypes::itNone) {
            result = true;
            if (mode == Mode::PendingField) {
              if (op == ItemTypes::itPlus) {
                value = NumberText(Numeric(c) + Numeric(value));
                store(value);
              } else if (op == ItemTypes::itConcat) {
                value += c;
                store(value);
              } else {
                store(c);
              }
            } else if (mode == Mode::AfterVariable) {
              // With a constant the earlier variable is the one that changes.
              TemplateVariable& T = variable(target);
              if (op == ItemTypes::itPlus) {
                T.Value = NumberText(Numeric(T.Value) + Numeric(c));
              } else if (op == ItemTypes::itConcat) {
                T.Value += c;
              } else {
                T.Value = c;
              }
            }
          }
          break;
        }
        default: break;
      }
      ++item;
    }
    // A field that ends its group takes its value from the text that follows, which is known only
    // now that the next group's first item can be seen.
    if (seenLast == ItemTypes::itField) {
      if (item < count && CompiledTemplate[item].Line == line &&
          CompiledTemplate[item].ItemType == ItemTypes::itColumn) {
        int64_t n = columnKeep(CompiledTemplate[item].Item);
        if (n < 0) n = 0;
        if (static_cast<int64_t>(remainder.size()) < n) {
          value.clear();
        } else {
          // Only a copy is cut at the column. The remainder stays as it is, since the column item
          // itself comes next and does its own cutting.
          std::string head = remainder.substr(0, remainder.size() - static_cast<size_t>(n));
          value = TrimSpaces(GetNextWord(head));
        }
      } else if (!lastMatch.empty() && !remainder.empty() && remainder[0] == ' ') {
        // A space right after the match means there is no text for the field; without brace text
        // to add, the group fails below.
        value.clear();
      } else {
        value = GetNextWord(remainder);
      }
      if (!braceText.empty()) value = LeftOfLength(lastMatch, braceText) + value;
      if (value.empty()) return false;
      store(value);
      return true;
    }
    if (seenLast == ItemTypes::itVerb && afterColumn && (remainder.empty() || remainder[0] != ' ')) --item;
    return result;
  } catch (const platform::Error& e) {
    // The group returns the result it had reached, with the error kept for the run to stop on.
    // The index moves past the item that raised: left on it, the line would try it again for ever.
    ErrorCode = e.Number();
    if (item < count) ++item;
    return result;
  }
}

// Turns the current record into a result row. Items still waiting are converted first; if one is
// refused, or the template has no named field, no row is stored and the result is false.
bool clsTemplate::StoreResultRow(bool replaceLast) {
  try {
    if (!LineData.empty() && !LineData[0].Name.empty() && !AddLineDataToDataSet()) return false;
    if (DataSet[0].Name.empty()) return false;
    // A request to replace the last row adds one instead when there is no row yet.
    if (!(replaceLast && CurrentRow != -1)) ++CurrentRow;
    if (CurrentRow > mlvResultsArraySize) {
      // Room is added in steps of 1000: storing row 501 raises the highest index from 500 to 1500.
      mlvResultsArraySize += 1000;
      ResultsArray.resize(static_cast<size_t>(mlvResultsArraySize) + 1);
    }
    std::vector<std::string>& row = ResultsArray[static_cast<size_t>(CurrentRow)];
    // Rows gained by growing the array have no cells yet. The record is copied, not moved, so
    // fields that later lines do not set again keep their values in the following rows until they
    // are cleared.
    row.resize(DataSet.size());
    for (size_t c = 0; c < DataSet.size(); ++c) row[c] = DataSet[c].Value;
    ResultsRows = CurrentRow;
    if (run_->debugger.shown && run_->debugger.haltRequest && run_->resultsRowStored)
      run_->resultsRowStored();
    return true;
  } catch (const platform::Error& e) {
    ErrorCode = e.Number();
    return false;
  }
}

}  // namespace rowlex
