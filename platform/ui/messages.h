#pragma once
// Message boxes and the common prompts (input box, open and save file, colour, font). The
// libraries ask through MessageService; the desktop program installs dialogs, and the headless
// default (ScriptedMessages) answers from a queue the test fills, or with the default button,
// recording every text it was shown.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/command_table.h"
#include "platform/ui/font.h"

namespace platform {

// Buttons, icon and default button of a message box; combine one of each with |.
enum class MsgBoxStyle : int32_t {
  OK = 0,
  OKCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
  Critical = 16,
  Question = 32,
  Exclamation = 48,
  Information = 64,
  DefaultButton1 = 0,
  DefaultButton2 = 256,
  DefaultButton3 = 512,
};

constexpr MsgBoxStyle operator|(MsgBoxStyle a, MsgBoxStyle b) {
  return static_cast<MsgBoxStyle>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// The button set (OK .. RetryCancel), the icon (0 or Critical .. Information) and the default
// button number (1 .. 3) of a style.
constexpr MsgBoxStyle ButtonsOf(MsgBoxStyle s) {
  return static_cast<MsgBoxStyle>(static_cast<int32_t>(s) & 0x0F);
}
constexpr MsgBoxStyle IconOf(MsgBoxStyle s) {
  return static_cast<MsgBoxStyle>(static_cast<int32_t>(s) & 0xF0);
}
constexpr int32_t DefaultButtonOf(MsgBoxStyle s) { return ((static_cast<int32_t>(s) >> 8) & 0x0F) + 1; }

enum class MsgBoxResult : int32_t { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The answers a style's buttons give, left to right (OK for an unknown button set).
std::vector<MsgBoxResult> ButtonAnswers(MsgBoxStyle style);

struct FilePrompt {
  std::string title;
  std::string filter;       // "Text (*.txt)|*.txt|All files (*.*)|*.*"
  int32_t filterIndex = 1;  // 1-based
  std::string initialDir;
  std::string fileName;  // proposed name
  std::string defaultExt;
  // A save dialog asks before replacing an existing file unless the caller asks itself after it.
  bool askBeforeReplacing = true;
  // An open dialog takes only the name of an existing file unless the caller checks it itself.
  bool mustExist = true;
};

struct FileAnswer {
  std::string fileName;
  int32_t filterIndex = 1;
  bool cancelled = true;
};

struct ColorAnswer {
  int32_t color = 0;
  bool cancelled = true;
};

// The item chosen from a list: its text (empty when OK was pressed with nothing chosen), or
// cancelled (Cancel or the window closed).
struct ListAnswer {
  std::string item;
  bool cancelled = true;
};

// A pop-up menu's answer: the key of the chosen row, or dismissed (Escape, a click elsewhere).
struct PopupAnswer {
  std::string key;
  bool dismissed = true;
};

// A point on the screen, in screen pixels.
struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// A pop-up menu: the rows whose `parent` is `root` (in the order of `rows`), a row with rows of
// its own being a submenu that cannot be chosen itself. Hidden rows are not shown, disabled rows
// and separators ("-") cannot be chosen. `opened` is told the key of every submenu the user
// opens, before its rows show. The menu's top-left corner goes to `at`, or to the mouse pointer
// when there is none.
struct PopupRequest {
  const std::vector<Command>* rows = nullptr;
  std::string root{};
  std::function<void(const std::string& key)> opened{};
  std::optional<ScreenPoint> at{};
};

// The rows below `parent` of a pop-up, in order; whether a row has rows below it.
std::vector<const Command*> PopupChildren(const std::vector<Command>& rows, const std::string& parent);
bool PopupHasChildren(const std::vector<Command>& rows, const std::string& key);

struct FontAnswer {
  FontSpec font;
  int32_t color = 0;
  bool cancelled = true;
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual MsgBoxResult MsgBox(std::string_view text, MsgBoxStyle style, std::string_view title) = 0;
  // The text entered; empty when the user cancels.
  virtual std::string InputBox(std::string_view prompt, std::string_view title,
                               std::string_view defaultText) = 0;
  virtual FileAnswer OpenFile(const FilePrompt& prompt) = 0;
  virtual FileAnswer SaveFile(const FilePrompt& prompt) = 0;
  virtual ColorAnswer ChooseColor(int32_t initialColor) = 0;
  virtual FontAnswer ChooseFont(const FontSpec& initialFont, int32_t initialColor) = 0;
  // A modal list with OK and Cancel. OK with nothing chosen shows `noSelection` (an OK box) and
  // keeps the list open; with `noSelection` empty it answers an empty item. A service without
  // such a window answers cancelled.
  virtual ListAnswer ChooseFromList(std::string_view title, const std::vector<std::string>& items,
                                    std::string_view noSelection) {
    (void)title;
    (void)items;
    (void)noSelection;
    return {};
  }
  // A modal pop-up menu; returns when it has closed. A service without menus dismisses it.
  virtual PopupAnswer PopupMenu(const PopupRequest& request) {
    (void)request;
    return {};
  }
};

enum class PromptKind : int32_t { MsgBox, InputBox, OpenFile, SaveFile, Color, Font, List, Popup };

// What a prompt showed and what it answered.
struct ShownPrompt {
  PromptKind kind = PromptKind::MsgBox;
  std::string title;
  std::string text;                        // message, input prompt, proposed file name
  MsgBoxStyle style = MsgBoxStyle::OK;     // message boxes
  std::string defaultText;                 // input box default
  std::string filter;                      // file prompts
  std::string initialDir;                  // file prompts
  MsgBoxResult answer = MsgBoxResult::OK;  // message boxes
  std::string answerText;                  // input box text, chosen file name or list item
  std::vector<std::string> items;          // list prompts
  std::vector<Command> menuRows;           // pop-ups: every row below the root as it was shown
  std::vector<std::string> menuPath;       // pop-ups: the captions of the path taken
  std::optional<ScreenPoint> menuAt;       // pop-ups: where it was asked to open (none: the mouse)
  bool cancelled = false;
  bool asksBeforeReplacing = false;  // save prompts: the dialog's own question about replacing a file
  bool takesOnlyExisting = false;    // open prompts: the dialog refuses a name of no existing file
  bool scripted = false;  // answered from the queue rather than by default
};

// Headless prompts: each prompt takes the next scripted answer, or, when none is queued, its
// default (the default button; the input box's default text; the proposed file name, cancelled
// when there is none; the initial colour or font). An answer that does not fit the prompt that
// takes it (Yes to an OK box, a file name to a message box) raises invalid-argument: the test's
// script is wrong.
class ScriptedMessages final : public MessageService {
 public:
  void QueueAnswer(MsgBoxResult answer);
  void QueueText(std::string text);  // input box text, file name or list item ("" for OK unchosen)
  void QueueCancel();                // any prompt; a message box must offer Cancel
  void QueueColor(int32_t color);
  void QueueFont(FontSpec font, int32_t color = 0);
  // A pop-up answered by the captions of the submenus to open and the item to choose, each as
  // shown (with or without its "&"); QueueCancel dismisses a pop-up.
  void QueuePopup(std::vector<std::string> captionPath);
  size_t PendingAnswers() const { return queue_.size(); }

  const std::vector<ShownPrompt>& Shown() const { return shown_; }
  const ShownPrompt& Last() const;  // raises subscript-out-of-range when nothing was shown
  void ClearShown() { shown_.clear(); }

  MsgBoxResult MsgBox(std::string_view text, MsgBoxStyle style, std::string_view title) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  FileAnswer OpenFile(const FilePrompt& prompt) override;
  FileAnswer SaveFile(const FilePrompt& prompt) override;
  ColorAnswer ChooseColor(int32_t initialColor) override;
  FontAnswer ChooseFont(const FontSpec& initialFont, int32_t initialColor) override;
  // Without a queued answer the list is cancelled; a queued text not in the list is wrong. A
  // queued "" with `noSelection` set shows that message (taking the next answer) and asks again.
  ListAnswer ChooseFromList(std::string_view title, const std::vector<std::string>& items,
                            std::string_view noSelection) override;
  // Without a queued answer the pop-up is dismissed; a path to a hidden, disabled or missing row,
  // a separator or a submenu is wrong.
  PopupAnswer PopupMenu(const PopupRequest& request) override;

 private:
  enum class AnswerKind { Button, Text, Cancel, Color, Font, Path };
  struct Answer {
    AnswerKind kind;
    MsgBoxResult button = MsgBoxResult::OK;
    std::string text;
    int32_t color = 0;
    FontSpec font;
    std::vector<std::string> path;
  };
  bool Take(Answer& out);
  FileAnswer File(PromptKind kind, const FilePrompt& prompt);

  std::deque<Answer> queue_;
  std::vector<ShownPrompt> shown_;
};

// The process's message service (Services().messages).
MessageService& Messages();
// Installs a fresh ScriptedMessages as the process's message service and returns it.
std::shared_ptr<ScriptedMessages> UseScriptedMessages();

// Shorthands through the process's message service.
MsgBoxResult MsgBox(std::string_view text, MsgBoxStyle style = MsgBoxStyle::OK, std::string_view title = {});
std::string InputBox(std::string_view prompt, std::string_view title = {}, std::string_view defaultText = {});

}  // namespace platform
