/*
 * Reads and writes settings as text files, one per application and one for machine values. Each
 * operation loads the whole file into a Document and looks names up there without regard to case;
 * a change edits the Document and Store writes all of it back. Text is escaped on the way out and
 * unescaped on the way in, so that names and values cannot break the line format. Without a known
 * folder the paths are empty: reads then give defaults, while a write raises an error.
 */
#include "platform/ui/settings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsSource = "FileSettingsStore";
// "[" is escaped in keys because key "[a" with value "b]" would otherwise give the line "[a=b]",
// which Load takes for a section header.
constexpr const char* kKeyExtra = "=[";
constexpr const char* kSectionExtra = "[]";
constexpr size_t kMaxAppName = 200;

// An unset variable and an empty one look the same to the callers.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The parameter is unsigned so that bytes from 0x80 up do not count as negative and hence as
// control characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The name becomes part of a file name: without separators and ".." it stays inside the folder,
// and "machine" would share a file with the machine values.
void CheckAppName(std::string_view app) {
  bool bad = app.empty() || app.size() > kMaxAppName || app.front() == '.' ||
             app.find_first_of("/\\") != std::string_view::npos || app.find("..") != std::string_view::npos ||
             EqualsNoCase(app, "machine");
  for (unsigned char c : app) bad = bad || IsControl(c);
  if (bad) Raise(err::kInvalidArgument, kSettingsSource, "Invalid application name \"" + std::string(app) + "\"");
}

// Used by the writing calls only; a read with an empty name is not refused.
void CheckName(std::string_view name, const char* what) {
  if (name.empty()) Raise(err::kInvalidArgument, kSettingsSource, std::string("The ") + what + " name is empty");
}

// One settings file in memory. Lines before the first section header live in a section without
// a header; lines that are neither a header nor "key=value" are kept as they stand.
struct Entry {
  bool raw = false;
  std::string key;  // or the raw line
  std::string value;
};
struct Section {
  bool header = true;
  std::string name;
  std::vector<Entry> entries;
};
struct Document {
  std::vector<Section> sections;

  // Returns the first match. The pointer goes stale when a section is added or erased.
  Section* Find(std::string_view name) {
    for (auto& s : sections)
      if (s.header && EqualsNoCase(s.name, name)) return &s;
    return nullptr;
  }
  static Entry* FindKey(Section& s, std::string_view key) {
    for (auto& e : s.entries)
      if (!e.raw && EqualsNoCase(e.key, key)) return &e;
    return nullptr;
  }
};

Document Load(const std::string& path) {
  Document doc;
  // This section without a header is there even for a missing file, so sections.back() below is
  // valid before any header is read.
  doc.sections.push_back(Section{false, {}, {}});
  if (path.empty()) return doc;
  std::error_code ec;
  if (!fs::exists(path, ec)) return doc;
  FileTextReader reader(path);
  std::string line;
  while (reader.ReadLine(line)) {
    if (line.empty()) continue;  // the writer's separators
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      doc.sections.push_back(
          Section{true, UnescapeSettingText(std::string_view(line).substr(1, line.size() - 2)), {}});
      continue;
    }
    // The first "=" ends the key, as one inside a key is written as \x3D. The line a\x3Db=c=d
    // gives key "a=b" and value "c=d".
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      doc.sections.back().entries.push_back(Entry{true, line, {}});
    } else {
      std::string_view l(line);
      doc.sections.back().entries.push_back(
          Entry{false, UnescapeSettingText(l.substr(0, eq)), UnescapeSettingText(l.substr(eq + 1))});
    }
  }
  return doc;
}

void Store(const std::string& folder, const std::string& path, const Document& doc) {
  if (folder.empty())
    Raise(err::kPathNotFound, kSettingsSource,
          "No configuration folder: set QUORVEX_CONFIG_DIR, XDG_CONFIG_HOME or HOME");
  std::error_code ec;
  fs::create_directories(folder, ec);  // a failure shows when the file is created
  FileTextWriter w(path);
  bool wroteAny = false;
  for (const auto& s : doc.sections) {
    if (s.header) {
      // Load drops empty lines, so these separators do not pile up from one save to the next.
      if (wroteAny) w.WriteLine("");
      w.WriteLine("[" + EscapeSettingText(s.name, kSectionExtra) + "]");
      wroteAny = true;
    }
    for (const auto& e : s.entries) {
      // Raw lines were stored without unescaping; escaping them here would double their
      // backslashes at each save.
      if (e.raw)
        w.WriteLine(e.key);
      else
        w.WriteLine(EscapeSettingText(e.key, kKeyExtra) + "=" + EscapeSettingText(e.value));
      wroteAny = true;
    }
  }
  w.Commit();
}

std::string Get(const std::string& path, std::string_view section, std::string_view key,
                std::string_view def) {
  Document doc = Load(path);
  if (Section* s = doc.Find(section))
    if (Entry* e = Document::FindKey(*s, key)) return e->value;
  return std::string(def);
}

// An existing key keeps its place and its spelling and only gets the new value; a new key goes to
// the end of its section.
void Set(const std::string& folder, const std::string& path, std::string_view section, std::string_view key,
         std::string_view value) {
  Document doc = Load(path);
  Section* s = doc.Find(section);
  if (!s) {
    doc.sections.push_back(Section{true, std::string(section), {}});
    // Taken after push_back, which may move the sections in memory.
    s = &doc.sections.back();
  }
  if (Entry* e = Document::FindKey(*s, key))
    e->value = value;
  else
    s->entries.push_back(Entry{false, std::string(key), std::string(value)});
  Store(folder, path, doc);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = AsciiToLower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string EscapeSettingText(std::string_view text, std::string_view extra) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // The backslash itself is doubled, so a text with a backslash followed by "n" comes back as
    // those two characters and not as a line end.
    if (ch == '\\') {
      out += "\\\\";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\n') {
      out += "\\n";
    } else if (IsControl(c) || extra.find(ch) != std::string_view::npos) {
      out += "\\x";
      // Two digits for each byte: a tab becomes \x09.
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string UnescapeSettingText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    // A lone backslash at the end has nothing to pair with and is kept.
    if (ch != '\\' || i + 1 >= text.size()) {
      out += ch;
      continue;
    }
    const char n = text[i + 1];
    if (n == '\\') {
      out += '\\';
      ++i;
    } else if (n == 'r') {
      out += '\r';
      ++i;
    } else if (n == 'n') {
      out += '\n';
      ++i;
    } else if (n == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      // With the loop's own step this passes all four characters of \xHH.
      i += 3;
    } else {
      // Only the backslash is added; the next character is handled on the next turn, so "\q" stays
      // "\q" and "\x4" stays as it is.
      out += ch;  // not one of ours: kept as it stands
    }
  }
  return out;
}

std::string UserConfigFolder() {
  // This variable names the folder itself, while the other two name a parent to which a subfolder
  // is added.
  if (std::string dir = Env("QUORVEX_CONFIG_DIR"); !dir.empty()) return dir;
  // Relative values of XDG_CONFIG_HOME are to be ignored.
  if (std::string xdg = Env("XDG_CONFIG_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/quorvex";
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.config/quorvex";
  return {};
}

std::string FileSettingsStore::Folder() const { return folder_.empty() ? UserConfigFolder() : folder_; }

// The file need not exist: the result is then the path a first save will create. An exact spelling
// wins over one that differs in case.
std::string FileSettingsStore::ApplicationFile(std::string_view app) const {
  CheckAppName(app);
  const std::string folder = Folder();
  if (folder.empty()) return {};
  const std::string name = std::string(app) + ".ini";
  std::string path = folder + "/" + name;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // A file written under another spelling of the application name is the same application.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      // For "Editor" this finds an existing "editor.ini", so on a case-sensitive file system both
      // spellings share one file. The error code makes a missing folder end the loop without an
      // exception.
      const std::string found = it->path().filename().string();
      if (EqualsNoCase(found, name) && it->is_regular_file(ec)) return folder + "/" + found;
    }
  }
  return path;
}

std::string FileSettingsStore::MachineFile() const {
  const std::string folder = Folder();
  return folder.empty() ? std::string() : folder + "/machine.ini";
}

std::string FileSettingsStore::GetSetting(std::string_view app, std::string_view section,
                                          std::string_view key, std::string_view defaultValue) {
  return Get(ApplicationFile(app), section, key, defaultValue);
}

void FileSettingsStore::SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                                    std::string_view value) {
  CheckName(section, "section");
  CheckName(key, "key");
  // Set loads before it stores, so the other settings and the raw lines of the file survive.
  Set(Folder(), ApplicationFile(app), section, key, value);
}

bool FileSettingsStore::AdoptApplication(std::string_view earlier, std::string_view app) {
  const std::string from = ApplicationFile(earlier);
  const std::string to = ApplicationFile(app);
  std::error_code ec;
  // Two spellings of one name may lead to the same file; without the comparison it would be merged
  // into itself and then renamed away.
  if (from.empty() || to.empty() || EqualsNoCase(from, to) || !fs::is_regular_file(from, ec)) return false;
  const Document old = Load(from);
  Document doc = Load(to);
  for (const Section& s : old.sections) {
    // Entries before the first header are not carried over; lookups do not reach them either, as
    // Find wants a header.
    if (!s.header) continue;
    Section* target = doc.Find(s.name);
    if (!target) {
      doc.sections.push_back(Section{true, s.name, {}});
      target = &doc.sections.back();
    }
    // A value the application's own file holds already is the newer one.
    for (const Entry& e : s.entries)
      if (!e.raw && !Document::FindKey(*target, e.key)) target->entries.push_back(e);
  }
  // Stored before the rename: if this raises, the earlier file is still under its own name and can
  // be adopted later.
  Store(Folder(), to, doc);
  // The earlier file stays beside, under a name that is not read again.
  fs::rename(from, from + ".adopted", ec);
  return true;
}

void FileSettingsStore::DeleteSection(std::string_view app, std::string_view section) {
  const std::string path = ApplicationFile(app);
  Document doc = Load(path);
  bool changed = false;
  // Goes through all sections, since a file may repeat a header. Erasing just the first would let
  // the next one with that name show up in its place.
  for (auto it = doc.sections.begin(); it != doc.sections.end();) {
    if (it->header && EqualsNoCase(it->name, section)) {
      it = doc.sections.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  // With nothing removed the file is not rewritten, so the call also succeeds when there is no
  // folder.
  if (changed) Store(Folder(), path, doc);
}

void FileSettingsStore::DeleteSetting(std::string_view app, std::string_view section, std::string_view key) {
  const std::string path = ApplicationFile(app);
  Document doc = Load(path);
  Section* s = doc.Find(section);
  if (!s) return;
  for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
    if (!it->raw && EqualsNoCase(it->key, key)) {
      // The iterator is invalid after erase, so the loop is left right after storing.
      s->entries.erase(it);
      Store(Folder(), path, doc);
      return;
    }
  }
}

SettingPairs FileSettingsStore::GetAllSettings(std::string_view app, std::string_view section) {
  // The pairs come in file order. A key that the file holds twice is listed twice, while
  // GetSetting gives the first.
  Document doc = Load(ApplicationFile(app));
  SettingPairs pairs;
  if (Section* s = doc.Find(section))
    for (const auto& e : s->entries)
      if (!e.raw) pairs.emplace_back(e.key, e.value);
  return pairs;
}

std::string FileSettingsStore::GetMachineValue(std::string_view keyPath, std::string_view name,
                                               std::string_view defaultValue) {
  return Get(MachineFile(), keyPath, name, defaultValue);
}

void FileSettingsStore::SetMachineValue(std::string_view keyPath, std::string_view name,
                                        std::string_view value) {
  CheckName(keyPath, "key path");
  CheckName(name, "value");
  // The key path is a plain section name, with no nesting: A\B is written as the header [A\\B].
  Set(Folder(), MachineFile(), keyPath, name, value);
}

}  // namespace platform
