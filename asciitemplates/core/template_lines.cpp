// A template's lines and their editing.
#include "asciitemplates/core/cls_template.h"
#include "platform/core/text_compare.h"

namespace rowlex {

// Lines are numbered from 1 in TemplateLines. A format or translation line is not one of them: it
// replaces the string kept for it, so the last one added counts.
bool clsTemplate::AddLine(const std::string& text, int16_t indent) {
  if (platform::StartsWithNoCase(text, "Format:")) {
    FormatStr = text;
    return false;
  }
  if (platform::StartsWithNoCase(text, "Translation:")) {
    TranslationString = text;
    return false;
  }
  // A template without text holds one blank line, which the first real line replaces.
  if (LineCount() == 1 && TemplateLines[1].Text.empty()) {
    TemplateLines[1] = TemplateLine{text, indent};
  } else {
    TemplateLines.push_back(TemplateLine{text, indent});
  }
  return false;
}

bool clsTemplate::InsertLine(const std::string& text, int32_t index, int16_t indent) {
  if (index <= 0 || index > LineCount()) {
    AddLine(text, indent);
    return false;
  }
  // The new line goes before the one at index, and a new first line gets indent 1 whatever was
  // asked for.
  TemplateLines.insert(TemplateLines.begin() + index, TemplateLine{text, index == 1 ? int16_t{1} : indent});
  return true;
}

bool clsTemplate::DeleteLine(int32_t index) {
  if (index < 1 || index > LineCount()) return false;
  TemplateLines.erase(TemplateLines.begin() + index);
  // At least one line, if only a blank one, is kept.
  if (LineCount() == 0) {
    TemplateLines.push_back(TemplateLine{});
    return true;
  }
  // If a deeper line has become the first, the whole template moves out one level: indents 2, 3, 2
  // become 1, 2, 1.
  if (TemplateLines[1].Indent > 1) {
    TemplateLines[1].Indent = 1;
    for (int32_t l = 2; l <= LineCount(); ++l) --TemplateLines[l].Indent;
  }
  // Going from the top, each line is compared with the already corrected one above it. Deleting
  // the second of 1, 2, 3, 3 leaves 1, 3, 3, which becomes 1, 2, 3.
  for (int32_t l = 2; l <= LineCount(); ++l)
    if (TemplateLines[l].Indent > TemplateLines[l - 1].Indent + 1) --TemplateLines[l].Indent;
  return true;
}

// The indent travels with the text, here and in MoveLineDown.
bool clsTemplate::MoveLineUp(int32_t index) {
  if (LineCount() < 2 || index < 2 || index > LineCount()) return false;
  std::swap(TemplateLines[index], TemplateLines[index - 1]);
  return true;
}

bool clsTemplate::MoveLineDown(int32_t index) {
  if (LineCount() < 2 || index < 1 || index > LineCount() - 1) return false;
  std::swap(TemplateLines[index], TemplateLines[index + 1]);
  return true;
}

bool clsTemplate::IndentLine(int32_t index) {
  if (index < 2 || index > LineCount()) return false;
  // A line may be at most one level deeper than the line above it.
  if (TemplateLines[index].Indent > TemplateLines[index - 1].Indent) return false;
  ++TemplateLines[index].Indent;
  return true;
}

bool clsTemplate::OutdentLine(int32_t index) {
  if (index < 2 || index > LineCount()) return false;
  if (TemplateLines[index].Indent <= 0) return false;
  --TemplateLines[index].Indent;
  return true;
}

void clsTemplate::UpdateLine(const std::string& text, int32_t index) {
  if (index < 1 || index > LineCount()) return;
  // A line with the word "Template" anywhere in it keeps its text.
  if (platform::ContainsNoCase(TemplateLines[index].Text, "Template")) return;
  TemplateLines[index].Text = text;
  Changed = true;
  // The compiled items still describe the old text, so the template has to be compiled again.
  Compiled = false;
}

std::string clsTemplate::Line(int32_t index) const {
  return index >= 1 && index <= LineCount() ? TemplateLines[index].Text : std::string();
}

int16_t clsTemplate::LineIndent(int32_t index) const {
  return index >= 1 && index <= LineCount() ? TemplateLines[index].Indent : int16_t{0};
}

}  // namespace rowlex
