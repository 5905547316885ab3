#include "platform/ui/messages.h"

#include "platform/core/error.h"
#include "platform/services.h"

namespace platform {

namespace {
constexpr const char* kSource = "ScriptedMessages";

[[noreturn]] void WrongAnswer(const char* what) {
  Raise(err::kInvalidArgument, kSource, std::string("The scripted answer does not fit ") + what);
}
}  // namespace

std::vector<MsgBoxResult> ButtonAnswers(MsgBoxStyle style) {
  using R = MsgBoxResult;
  switch (ButtonsOf(style)) {
    case MsgBoxStyle::OKCancel: return {R::OK, R::Cancel};
    case MsgBoxStyle::AbortRetryIgnore: return {R::Abort, R::Retry, R::Ignore};
    case MsgBoxStyle::YesNoCancel: return {R::Yes, R::No, R::Cancel};
    case MsgBoxStyle::YesNo: return {R::Yes, R::No};
    case MsgBoxStyle::RetryCancel: return {R::Retry, R::Cancel};
    default: return {R::OK};
  }
}

void ScriptedMessages::QueueAnswer(MsgBoxResult answer) {
  queue_.push_back({AnswerKind::Button, answer, {}, 0, {}, {}});
}
void ScriptedMessages::QueueText(std::string text) {
  queue_.push_back({AnswerKind::Text, MsgBoxResult::OK, std::move(text), 0, {}, {}});
}
void ScriptedMessages::QueueCancel() {
  queue_.push_back({AnswerKind::Cancel, MsgBoxResult::Cancel, {}, 0, {}, {}});
}
void ScriptedMessages::QueueColor(int32_t color) {
  queue_.push_back({AnswerKind::Color, MsgBoxResult::OK, {}, color, {}, {}});
}
void ScriptedMessages::QueueFont(FontSpec font, int32_t color) {
  queue_.push_back({AnswerKind::Font, MsgBoxResult::OK, {}, color, std::move(font), {}});
}

void ScriptedMessages::QueuePopup(std::vector<std::string> captionPath) {
  Answer a{AnswerKind::Path, MsgBoxResult::OK, {}, 0, {}, {}};
  a.path = std::move(captionPath);
  queue_.push_back(std::move(a));
}

std::vector<const Command*> PopupChildren(const std::vector<Command>& rows, const std::string& parent) {
  std::vector<const Command*> out;
  for (const Command& c : rows)
    if (c.parent == parent) out.push_back(&c);
  return out;
}

bool PopupHasChildren(const std::vector<Command>& rows, const std::string& key) {
  for (const Command& c : rows)
    if (c.parent == key) return true;
  return false;
}

namespace {

std::string WithoutAccessMark(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;  // "&&" stands for one "&"
    }
    out += caption[i];
  }
  return out;
}

void CollectPopupRows(const std::vector<Command>& rows, const std::string& parent, std::vector<Command>& out) {
  for (const Command* c : PopupChildren(rows, parent)) {
    out.push_back(*c);
    CollectPopupRows(rows, c->key, out);
  }
}

}  // namespace

PopupAnswer ScriptedMessages::PopupMenu(const PopupRequest& request) {
  ShownPrompt p;
  p.kind = PromptKind::Popup;
  p.title = request.root;
  p.cancelled = true;
  p.menuAt = request.at;
  PopupAnswer answer;
  if (request.rows) CollectPopupRows(*request.rows, request.root, p.menuRows);
  Answer a;
  if (Take(a)) {
    p.scripted = true;
    if (a.kind == AnswerKind::Path) {
      if (!request.rows || a.path.empty()) WrongAnswer("a pop-up menu");
      std::string parent = request.root;
      for (size_t step = 0; step < a.path.size(); ++step) {
        const Command* found = nullptr;
        for (const Command* c : PopupChildren(*request.rows, parent)) {
          if (!c->visible || c->caption == "-") continue;
          if (c->caption == a.path[step] || WithoutAccessMark(c->caption) == a.path[step]) {
            found = c;
            break;
          }
        }
        if (!found || !found->enabled) WrongAnswer("the rows of the pop-up menu");
        const bool last = step + 1 == a.path.size();
        const bool submenu = PopupHasChildren(*request.rows, found->key);
        if (last == submenu) WrongAnswer("the rows of the pop-up menu");
        p.menuPath.push_back(found->caption);
        if (submenu) {
          if (request.opened) request.opened(found->key);
          parent = found->key;
        } else {
          answer.key = found->key;
          answer.dismissed = false;
        }
      }
    } else if (a.kind != AnswerKind::Cancel) {
      WrongAnswer("a pop-up menu");
    }
  }
  p.cancelled = answer.dismissed;
  p.answerText = answer.key;
  shown_.push_back(p);
  return answer;
}

const ShownPrompt& ScriptedMessages::Last() const {
  if (shown_.empty()) Raise(err::kSubscriptOutOfRange, kSource, "No prompt has been shown");
  return shown_.back();
}

bool ScriptedMessages::Take(Answer& out) {
  if (queue_.empty()) return false;
  out = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

MsgBoxResult ScriptedMessages::MsgBox(std::string_view text, MsgBoxStyle style, std::string_view title) {
  const auto answers = ButtonAnswers(style);
  ShownPrompt p;
  p.kind = PromptKind::MsgBox;
  p.title = title;
  p.text = text;
  p.style = style;
  Answer a;
  if (Take(a)) {
    if (a.kind != AnswerKind::Button && a.kind != AnswerKind::Cancel) WrongAnswer("a message box");
    bool offered = false;
    for (auto r : answers) offered = offered || r == a.button;
    if (!offered) WrongAnswer("the buttons of the message box");
    p.answer = a.button;
    p.scripted = true;
  } else {
    // A default button beyond the last one falls back to the first, as the system box does.
    const int32_t d = DefaultButtonOf(style);
    p.answer = d <= static_cast<int32_t>(answers.size()) ? answers[d - 1] : answers.front();
  }
  p.cancelled = p.answer == MsgBoxResult::Cancel;
  shown_.push_back(p);
  return p.answer;
}

std::string ScriptedMessages::InputBox(std::string_view prompt, std::string_view title,
                                       std::string_view defaultText) {
  ShownPrompt p;
  p.kind = PromptKind::InputBox;
  p.title = title;
  p.text = prompt;
  p.defaultText = defaultText;
  p.answerText = defaultText;
  Answer a;
  if (Take(a)) {
    p.scripted = true;
    if (a.kind == AnswerKind::Cancel) {
      p.cancelled = true;
      p.answerText.clear();
    } else if (a.kind == AnswerKind::Text) {
      p.answerText = a.text;
    } else {
      WrongAnswer("an input box");
    }
  }
  shown_.push_back(p);
  return p.answerText;
}

ListAnswer ScriptedMessages::ChooseFromList(std::string_view title, const std::vector<std::string>& items,
                                            std::string_view noSelection) {
  for (;;) {
    ShownPrompt p;
    p.kind = PromptKind::List;
    p.title = title;
    p.items = items;
    ListAnswer answer;
    Answer a;
    if (Take(a)) {
      p.scripted = true;
      if (a.kind == AnswerKind::Text) {
        bool listed = a.text.empty();
        for (const std::string& item : items) listed = listed || item == a.text;
        if (!listed) WrongAnswer("a list");
        answer.item = a.text;
        answer.cancelled = false;
      } else if (a.kind != AnswerKind::Cancel) {
        WrongAnswer("a list");
      }
    }
    p.cancelled = answer.cancelled;
    p.answerText = answer.item;
    shown_.push_back(p);
    if (answer.cancelled || !answer.item.empty() || noSelection.empty()) return answer;
    MsgBox(noSelection, MsgBoxStyle::OK, {});
  }
}

FileAnswer ScriptedMessages::File(PromptKind kind, const FilePrompt& prompt) {
  ShownPrompt p;
  p.kind = kind;
  p.title = prompt.title;
  p.text = prompt.fileName;
  p.filter = prompt.filter;
  p.initialDir = prompt.initialDir;
  p.asksBeforeReplacing = kind == PromptKind::SaveFile && prompt.askBeforeReplacing;
  p.takesOnlyExisting = kind == PromptKind::OpenFile && prompt.mustExist;
  FileAnswer result;
  result.filterIndex = prompt.filterIndex;
  result.fileName = prompt.fileName;
  Answer a;
  if (Take(a)) {
    p.scripted = true;
    if (a.kind == AnswerKind::Text) {
      result.fileName = a.text;
    } else if (a.kind == AnswerKind::Cancel) {
      result.fileName.clear();
    } else {
      WrongAnswer("a file prompt");
    }
  }
  result.cancelled = result.fileName.empty();
  p.answerText = result.fileName;
  p.cancelled = result.cancelled;
  shown_.push_back(p);
  return result;
}

FileAnswer ScriptedMessages::OpenFile(const FilePrompt& prompt) { return File(PromptKind::OpenFile, prompt); }
FileAnswer ScriptedMessages::SaveFile(const FilePrompt& prompt) { return File(PromptKind::SaveFile, prompt); }

ColorAnswer ScriptedMessages::ChooseColor(int32_t initialColor) {
  ShownPrompt p;
  p.kind = PromptKind::Color;
  ColorAnswer result{initialColor, false};
  Answer a;
  if (Take(a)) {
    p.scripted = true;
    if (a.kind == AnswerKind::Color) {
      result.color = a.color;
    } else if (a.kind == AnswerKind::Cancel) {
      result.cancelled = true;
    } else {
      WrongAnswer("a colour prompt");
    }
  }
  p.cancelled = result.cancelled;
  shown_.push_back(p);
  return result;
}

FontAnswer ScriptedMessages::ChooseFont(const FontSpec& initialFont, int32_t initialColor) {
  ShownPrompt p;
  p.kind = PromptKind::Font;
  FontAnswer result{initialFont, initialColor, false};
  Answer a;
  if (Take(a)) {
    p.scripted = true;
    if (a.kind == AnswerKind::Font) {
      result.font = a.font;
      result.color = a.color;
    } else if (a.kind == AnswerKind::Cancel) {
      result.cancelled = true;
    } else {
      WrongAnswer("a font prompt");
    }
  }
  p.cancelled = result.cancelled;
  shown_.push_back(p);
  return result;
}

MessageService& Messages() { return *Services().messages; }

std::shared_ptr<ScriptedMessages> UseScriptedMessages() {
  auto m = std::make_shared<ScriptedMessages>();
  Services().messages = m;
  return m;
}

MsgBoxResult MsgBox(std::string_view text, MsgBoxStyle style, std::string_view title) {
  return Messages().MsgBox(text, style, title);
}

std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
  return Messages().InputBox(prompt, title, defaultText);
}

}  // namespace platform
