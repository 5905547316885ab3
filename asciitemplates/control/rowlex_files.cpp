// Template blocks in text files, and the control's members that add, find, name and remove
// templates.
#include <functional>
#include <memory>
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

// A block ends at the end marker standing alone on its line, as SaveTemplate writes it, so
// template lines, examples and headings that mention it, even at their start, stay lines.
bool IsBlockEnd(std::string_view trimmed) { return platform::EqualsNoCase(trimmed, kEndTemplate); }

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
  std::unique_ptr<platform::FileTextReader> in;
  try {
    in = std::make_unique<platform::FileTextReader>(Filename);
  } catch (const std::exception&) {
    return false;
  }
  return LoadTemplates(*in, TemplateName, LoadCount);
}

bool Rowlex::LoadTemplates(platform::TextReader& in, std::string& TemplateName, int32_t& LoadCount) {
  try {
    return LoadTemplateBlocks([&in](std::string& line) { return in.ReadLine(line); }, TemplateName, LoadCount);
  } catch (const std::exception&) {
    // The templates read before the failure stay.
    return false;
  }
}

bool Rowlex::LoadTemplates(const std::vector<std::string>& lines, std::string& TemplateName,
                           int32_t& LoadCount, size_t from) {
  size_t at = from;
  return LoadTemplateBlocks(
      [&](std::string& line) {
        if (at >= lines.size()) return false;
        line = lines[at++];
        return true;
      },
      TemplateName, LoadCount);
}

bool Rowlex::LoadTemplateBlocks(const std::function<bool(std::string&)>& nextLine, std::string& TemplateName,
                                int32_t& LoadCount) {
  const bool loadAll = TemplateName.empty();
  // The results grid fetches its rows afresh and shows them from the first.
  GridReset();
  ShowFirstRow(0);
  // No listing while the lines are read, however the reading ends.
  struct ListingHeld {
    bool& allowed;
    explicit ListingHeld(bool& a) : allowed(a) { allowed = false; }
    ~ListingHeld() { allowed = true; }
  };
  {
    ListingHeld held(listingAllowed_);
    colTemplates::Pointer open;
    int32_t counter = 0;
    std::string firstName;
    bool haveFirst = false;
    for (std::string line; nextLine(line);) {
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
        // A named load stops at its block's end, without compiling or relisting.
        if (!loadAll) return true;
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
  }
  ListTemplates();
  return true;
}

namespace {

// The template's block, as a load reads it back.
void WriteTemplateBlock(const clsTemplate& t, platform::TextWriter& out) {
  out.WriteLine("");
  out.WriteLine("Start Template " + t.Name);
  out.WriteLine("");
  if (!t.FormatStr.empty()) out.WriteLine(t.FormatStr);
  if (!t.TranslationString.empty()) out.WriteLine(t.TranslationString);
  for (int32_t i = 1; i <= t.LineCount(); ++i) {
    std::string& text = out.LineBuffer();
    for (int32_t level = t.TemplateLines[i].Indent; level > 1; --level) text += "->";
    text += t.TemplateLines[i].Text;
    out.WriteLine(text);
  }
  out.WriteLine("");
  out.WriteLine(kEndTemplate);
}

}  // namespace

int16_t Rowlex::SaveTemplate(const std::string& TemplateName, platform::TextWriter& out) {
  std::string name = TemplateName;
  if (!TemplateExists(name)) return 32767;
  colTemplates::Pointer t = templates_.GetTemplate(name);
  if (!t) return 32767;
  WriteTemplateBlock(*t, out);
  t->Changed = false;
  return 0;
}

int16_t Rowlex::SaveTemplate(const std::string& TemplateName, const std::string& Filename) {
  std::string name = TemplateName;
  if (!TemplateExists(name)) return 32767;
  try {
    std::string previous;
    if (platform::FileExists(Filename)) previous = platform::ReadWholeFile(Filename);
    colTemplates::Pointer t = templates_.GetTemplate(name);
    if (!t) return 32767;
    platform::FileTextWriter out(Filename);
    out.Write(previous);
    WriteTemplateBlock(*t, out);
    // The template counts as saved only once the file holds its block: a failed write leaves
    // its edits marked unsaved.
    out.Commit();
    t->Changed = false;
    return 0;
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
