// Template blocks in text files, and the control's members that add, find, name and remove
// templates.
#include <utility>

#include "asciitemplates/control/rowlex.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace rowlex {
namespace {

constexpr std::string_view kStartTemplate = "Start Template";
constexpr std::string_view kEndTemplate = "End Template";

std::string Trimmed(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

bool IsBlockStart(std::string_view trimmed) {
  return platform::StartsWithNoCase(trimmed, kStartTemplate) &&
         !platform::ContainsNoCase(trimmed, "TemplateRules");
}

// A block ends at a line that begins with the end marker, so template lines, examples and
// headings that merely mention it stay lines of their own.
bool IsBlockEnd(std::string_view trimmed) { return platform::StartsWithNoCase(trimmed, kEndTemplate); }

}  // namespace

bool Rowlex::TemplateExists(std::string& name) const {
  name = Trimmed(name);
  for (const auto& t : templates_)
    if (platform::EqualsNoCase(t->Name, name)) return true;
  return false;
}

colTemplates::Pointer Rowlex::AddNewTemplate(const std::string& name, bool withFirstLine) {
  std::string trimmed = name;
  if (TemplateExists(trimmed)) templates_.Remove(trimmed);
  colTemplates::Pointer t = templates_.Add(trimmed);
  if (!t) return nullptr;
  currentName_ = trimmed;
  if (withFirstLine) t->InsertLine(kNewTemplateLine, 0, 1);
  return t;
}

bool Rowlex::LoadTemplates(const std::string& Filename, std::string& TemplateName, int32_t& LoadCount) {
  bool result = false;
  try {
    std::vector<std::string> lines;
    {
      platform::FileTextReader in(Filename);
      for (std::string line; in.ReadLine(line);) lines.push_back(std::move(line));
    }
    result = LoadTemplates(lines, TemplateName, LoadCount);
  } catch (const std::exception&) {
    result = false;
  }
  return result;
}

bool Rowlex::LoadTemplates(const std::vector<std::string>& lines, std::string& TemplateName,
                           int32_t& LoadCount, size_t from) {
  const bool loadAll = TemplateName.empty();
  // The results grid fetches its rows afresh and shows them from the first.
  GridReset();
  ShowFirstRow(0);
  bool result = false;
  listingAllowed_ = false;
  {
    colTemplates::Pointer open;
    int32_t counter = 0;
    std::string firstName;
    bool haveFirst = false;
    for (size_t at = from; at < lines.size(); ++at) {
      const std::string& line = lines[at];
      std::string_view trimmed = platform::TrimBlanks(line);
      if (IsBlockStart(trimmed)) {
        std::string name = Trimmed(trimmed.size() > 14 ? trimmed.substr(14) : std::string_view());
        if (loadAll) {
          TemplateName = name;
        } else if (!platform::EqualsNoCase(name, TemplateName)) {
          continue;
        }
        if (TemplateExists(TemplateName)) {
          open = nullptr;
        } else {
          open = AddNewTemplate(TemplateName, false);
        }
        counter = 0;
        if (!haveFirst) {
          firstName = TemplateName;
          haveFirst = true;
        }
        continue;
      }
      if (!open) continue;
      if (IsBlockEnd(trimmed)) {
        ++LoadCount;
        if (counter == 0) open->AddLine(kNewTemplateLine, 1);
        open->Changed = false;
        open = nullptr;
        if (!loadAll) {
          // A named load stops at its block's end, without compiling or relisting.
          listingAllowed_ = true;
          return true;
        }
        continue;
      }
      std::string_view rest = line;
      int16_t level = 1;
      while (rest.size() >= 2 && rest[0] == '-' && rest[1] == '>') {
        rest.remove_prefix(2);
        if (level < INT16_MAX) ++level;
      }
      if (platform::TrimBlanks(rest).empty()) continue;
      const bool special =
          platform::StartsWithNoCase(rest, "Format:") || platform::StartsWithNoCase(rest, "Translation:");
      open->AddLine(std::string(rest), level);
      if (!special) ++counter;
    }
    currentName_ = haveFirst ? firstName : std::string();
    for (const auto& t : templates_) t->CompileTemplate();
    result = true;
  }
  listingAllowed_ = true;
  if (result) ListTemplates();
  return result;
}

int16_t Rowlex::SaveTemplate(const std::string& TemplateName, platform::TextWriter& out) {
  std::string name = TemplateName;
  if (!TemplateExists(name)) return 32767;
  colTemplates::Pointer t = templates_.GetTemplate(name);
  if (!t) return 32767;
  out.WriteLine("");
  out.WriteLine("Start Template " + t->Name);
  out.WriteLine("");
  if (!t->FormatStr.empty()) out.WriteLine(t->FormatStr);
  if (!t->TranslationString.empty()) out.WriteLine(t->TranslationString);
  for (int32_t i = 1; i <= t->LineCount(); ++i) {
    std::string& text = out.LineBuffer();
    for (int32_t level = t->TemplateLines[i].Indent; level > 1; --level) text += "->";
    text += t->TemplateLines[i].Text;
    out.WriteLine(text);
  }
  out.WriteLine("");
  out.WriteLine(kEndTemplate);
  t->Changed = false;
  return 0;
}

int16_t Rowlex::SaveTemplate(const std::string& TemplateName, const std::string& Filename) {
  std::string name = TemplateName;
  if (!TemplateExists(name)) return 32767;
  try {
    std::string previous;
    if (platform::FileExists(Filename)) previous = platform::ReadWholeFile(Filename);
    platform::FileTextWriter out(Filename);
    out.Write(previous);
    int16_t result = SaveTemplate(TemplateName, out);
    out.Commit();
    return result;
  } catch (const platform::Error& e) {
    return static_cast<int16_t>(e.Number() > 32767 ? 32766 : e.Number());
  } catch (const std::exception&) {
    return 75;  // path/file access error
  }
}

std::string Rowlex::TemplateName(int32_t Index) const {
  if (Index < 1 || Index > templates_.Count()) return {};
  return templates_.Item(Index)->Name;
}

int32_t Rowlex::TemplateIndex(std::string& Name) const {
  Name = Trimmed(Name);
  int32_t i = 0;
  for (const auto& t : templates_) {
    ++i;
    if (platform::EqualsNoCase(t->Name, Name)) return i;
  }
  return 0;
}

bool Rowlex::DeleteTemplate(const std::string& Name) {
  int32_t position = 0;
  for (const auto& t : templates_) {
    ++position;
    if (platform::EqualsNoCase(t->Name, Name)) return templates_.Remove(position);
  }
  return false;
}

void Rowlex::ClearTemplates() {
  templates_.DeleteTemplates();
  tvTemplates_.Clear();
  GridReset();
  ShowFirstRow(0);
}

bool Rowlex::Changed() const {
  for (const auto& t : templates_)
    if (t->Changed) return true;
  return false;
}

}  // namespace rowlex
