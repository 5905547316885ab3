/*
 * Turns BSDL text into a BSDLDescription in two passes: a tokenizer cuts the text into words,
 * numbers, strings and symbols with their lines, then a parser walks the tokens statement by
 * statement and copies what it needs into the description. Tokens are views into the text, so the
 * text has to outlive the parser, while the description owns its strings. Both passes report
 * through the description's entry list; an error entry ends the run and leaves in place what was
 * collected before it. Reading from disk puts access and size checks in front of the same text
 * parser.
 */
#include "app/testers/bsdl_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace qx {

namespace {

enum class BsdlTokKind { Word, Number, String, Char, Symbol };

// line is where the token starts; a string cannot run over a line end, so it is the string's last
// line as well.
struct BsdlToken {
  BsdlTokKind kind;
  std::string_view text;  // strings without their quotes
  int32_t line;
};

// The size check comes first so that b[i] stays in range. The casts keep bytes above 0x7F from
// reaching toupper as negative values, which is undefined behaviour.
bool BsdlSame(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string BsdlUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string BsdlTrimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

bool BsdlIsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits the text into tokens; false (with an entry) on binary bytes or an unterminated string.
bool BsdlTokenize(std::string_view text, std::vector<BsdlToken>& tokens, BSDLDescription& out) {
  int32_t line = 1;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
      continue;
    }
    // White space is already handled above, so what is left here is a control byte. Bytes inside
    // comments and strings do not get this test, because those branches consume them whole.
    if (u < 0x20 || u == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", u);
      out.entries.push_back({line, false, std::string("binary data (byte ") + hex + "): not a BSDL file"});
      return false;
    }
    // Has to come before the symbol branch, which would make two "-" tokens of it. The skip stops
    // at the line end, not past it, so that the newline branch still counts the line.
    if (c == '-' && i + 1 < n && text[i + 1] == '-') {
      while (i < n && text[i] != '\n') ++i;
      continue;
    }
    // A longer value is written as several strings joined by "&", which JoinStrings puts together.
    // For "AB" with its opening quote at 10, j ends at 13, the token takes 2 characters from 11
    // and reading goes on at 14.
    if (c == '"') {
      size_t j = i + 1;
      while (j < n && text[j] != '"' && text[j] != '\n') ++j;
      if (j >= n || text[j] != '"') {
        out.entries.push_back({line, false, "unterminated string"});
        return false;
      }
      tokens.push_back({BsdlTokKind::String, text.substr(i + 1, j - i - 1), line});
      i = j + 1;
      continue;
    }
    if (std::isalpha(u)) {
      size_t j = i + 1;
      while (j < n && BsdlIsWordChar(text[j])) ++j;
      tokens.push_back({BsdlTokKind::Word, text.substr(i, j - i), line});
      i = j;
      continue;
    }
    // A sign belongs to the number just after e or E: 1.0e-6 is one token, 7-3 is three.
    if (std::isdigit(u)) {
      size_t j = i + 1;
      while (j < n && (BsdlIsWordChar(text[j]) || text[j] == '.' ||
                       ((text[j] == '-' || text[j] == '+') && (text[j - 1] == 'e' || text[j - 1] == 'E'))))
        ++j;
      tokens.push_back({BsdlTokKind::Number, text.substr(i, j - i), line});
      i = j;
      continue;
    }
    // Without a closing apostrophe two characters on, the apostrophe falls through and becomes a
    // symbol.
    if (c == '\'' && i + 2 < n && text[i + 2] == '\'') {
      tokens.push_back({BsdlTokKind::Char, text.substr(i + 1, 1), line});
      i += 3;
      continue;
    }
    // The parser compares whole symbols, so ":=" must stay in one piece: split, its ":" would pass
    // for the one that ends a list of port names.
    size_t len = 1;
    if (i + 1 < n) {
      const char d = text[i + 1];
      if ((c == ':' && d == '=') || (c == '=' && d == '>') || (c == '<' && d == '>')) len = 2;
    }
    tokens.push_back({BsdlTokKind::Symbol, text.substr(i, len), line});
    i += len;
  }
  return true;
}

// A string value joined by "&", with the line each chunk started on.
struct BsdlJoined {
  std::string text;
  std::vector<std::pair<size_t, int32_t>> chunks;  // offset in text, line
  int32_t LineAt(size_t offset) const {
    if (chunks.empty()) return 0;
    auto it = std::upper_bound(chunks.begin(), chunks.end(), offset,
                               [](size_t o, const std::pair<size_t, int32_t>& p) { return o < p.first; });
    return it == chunks.begin() ? chunks.front().second : std::prev(it)->second;
  }
};

// The parser over one statement's tokens [b, e).
class BsdlParser {
 public:
  BsdlParser(const std::vector<BsdlToken>& t, BSDLDescription& out) : t_(t), out_(out) {}

  // Runs over every statement; false when reading stopped at an error.
  bool Run() {
    // Tokens [start, i) form one statement. Only a ";" outside parentheses ends it; those between
    // port declarations lie deeper and stay inside the clause.
    size_t start = 0;
    int depth = 0;
    size_t open = 0;  // token of the outermost open parenthesis
    for (size_t i = 0; i < t_.size(); ++i) {
      const BsdlToken& tok = t_[i];
      if (tok.kind != BsdlTokKind::Symbol) continue;
      if (tok.text == "(") {
        if (depth++ == 0) open = i;
      } else if (tok.text == ")") {
        if (--depth < 0) {
          Error(tok.line, "')' without '('");
          return false;
        }
      } else if (tok.text == ";" && depth == 0) {
        if (!Statement(start, i)) return false;
        start = i + 1;
      }
    }
    // No statement could end after the open parenthesis, so the tokens from start on belong to the
    // unfinished one. The word "port" before the parenthesis selects the clearer message.
    if (depth > 0) {
      bool port = false;
      for (size_t k = start; k < open; ++k)
        if (t_[k].kind == BsdlTokKind::Word && BsdlSame(t_[k].text, "port")) port = true;
      Error(t_[open].line, port ? "the port clause is not closed" : "'(' is not closed");
      return false;
    }
    // The leftover tokens are reported but not parsed; being a warning, this does not count in
    // HasErrors.
    if (start < t_.size()) Warning(t_[start].line, "the last statement has no ';'");
    return true;
  }

 private:
  void Error(int32_t line, std::string text) { out_.entries.push_back({line, false, std::move(text)}); }
  void Warning(int32_t line, std::string text) { out_.entries.push_back({line, true, std::move(text)}); }
  bool IsWord(size_t i, size_t e, std::string_view w) const {
    return i < e && t_[i].kind == BsdlTokKind::Word && BsdlSame(t_[i].text, w);
  }
  bool IsSym(size_t i, size_t e, std::string_view s) const {
    return i < e && t_[i].kind == BsdlTokKind::Symbol && t_[i].text == s;
  }
  // The token after the parenthesised group opened at i (which must be "(").
  size_t AfterGroup(size_t i, size_t e) const {
    // For the tokens "( a ( b ) c )" at 0 to 6 the result is 7; an unclosed group gives e.
    int depth = 0;
    for (; i < e; ++i) {
      if (IsSym(i, e, "(")) ++depth;
      if (IsSym(i, e, ")") && --depth == 0) return i + 1;
    }
    return e;
  }

  // False ends the whole run. Statements of no interest return true, which is how the rest of the
  // VHDL is skipped.
  bool Statement(size_t b, size_t e) {
    if (b >= e) return true;
    if (IsWord(b, e, "entity")) {  // the generic or port clause may follow "entity X is"
      // "entity X is generic (...);" has its first ";" after the clause, so the clause keyword
      // sits three tokens in. IsWord checks the index against e, so looking ahead is harmless in a
      // short statement.
      b += IsWord(b + 2, e, "is") ? 3 : 2;
      if (b >= e) return true;
    }
    if (IsWord(b, e, "package")) {
      size_t nameAt = IsWord(b + 1, e, "body") ? b + 2 : b + 1;
      const std::string name = nameAt < e ? std::string(t_[nameAt].text) : std::string();
      Error(t_[b].line, "the package " + name + " is no device description");
      return false;
    }
    if (IsWord(b, e, "generic")) return Generic(b + 1, e);
    if (IsWord(b, e, "port")) return Port(b + 1, e);
    if (IsWord(b, e, "use")) return Use(b + 1, e);
    if (IsWord(b, e, "attribute")) return Attribute(b + 1, e);
    if (IsWord(b, e, "constant")) return Constant(b + 1, e);
    return true;  // end, other declarations
  }

  bool Generic(size_t i, size_t e) {
    for (; i < e; ++i) {
      if (!IsWord(i, e, "PHYSICAL_PIN_MAP")) continue;
      // Stopping at ";" or ")" keeps the default of a following generic from being taken for this
      // one. A missing default is no error; packageDefault then stays empty.
      for (size_t k = i + 1; k < e; ++k) {
        if (IsSym(k, e, ";") || IsSym(k, e, ")")) break;
        if (IsSym(k, e, ":=") && k + 1 < e && t_[k + 1].kind == BsdlTokKind::String) {
          out_.packageDefault = BsdlTrimmed(t_[k + 1].text);
          out_.packageDefaultLine = t_[k + 1].line;
          break;
        }
      }
      break;
    }
    return true;
  }

  // The word token ends at the dot, so "use STD_1149_1_1994.all" looks up STD_1149_1_1994. An
  // unknown package gives a warning and parsing goes on.
  bool Use(size_t i, size_t e) {
    if (i < e && t_[i].kind == BsdlTokKind::Word) {
      const std::string name(t_[i].text);
      const auto& known = gfBSDLStandardPackages();
      if (std::none_of(known.begin(), known.end(), [&](const std::string& k) { return BsdlSame(k, name); }))
        Warning(t_[i].line, "the package " + name + " is not a standard BSDL package");
    }
    return true;
  }

  bool Port(size_t i, size_t e) {
    if (!IsSym(i, e, "(")) {
      Error(i < e ? t_[i].line : t_[i - 1].line, "the port clause has no '('");
      return false;
    }
    // Run passes on statements with balanced parentheses, so the group is closed and the index
    // before AfterGroup's result is its ")".
    const size_t close = AfterGroup(i, e) - 1;  // the ")" of the clause
    size_t declStart = i + 1;
    int depth = 0;
    // The loop includes the closing parenthesis because the last declaration has no ";" of its
    // own. The test k > declStart skips empty declarations, such as the one after a final ";".
    for (size_t k = i + 1; k <= close; ++k) {
      if (IsSym(k, e, "(")) ++depth;
      if (IsSym(k, e, ")") && k != close) --depth;
      if ((IsSym(k, e, ";") && depth == 0) || k == close) {
        if (k > declStart && !PortDecl(declStart, k)) return false;
        declStart = k + 1;
      }
    }
    return true;
  }

  // One declaration can name several ports: "A, B : in bit" adds two entries with the same mode
  // and range, each with the line of its own name. The mode must be written out.
  bool PortDecl(size_t b, size_t e) {
    size_t colon = b;
    while (colon < e && !IsSym(colon, e, ":")) ++colon;
    if (colon >= e) {
      Error(t_[b].line, "a port declaration without ':'");
      return false;
    }
    std::vector<const BsdlToken*> names;
    for (size_t k = b; k < colon; ++k) {
      if (t_[k].kind == BsdlTokKind::Word) {
        names.push_back(&t_[k]);
      } else if (!IsSym(k, e, ",")) {
        Error(t_[k].line, "'" + std::string(t_[k].text) + "' in a list of port names");
        return false;
      }
    }
    if (colon + 1 >= e || t_[colon + 1].kind != BsdlTokKind::Word) {
      Error(t_[colon].line, "a port declaration without a mode");
      return false;
    }
    const std::string mode = BsdlUpper(t_[colon + 1].text);
    static const char* const kModes[] = {"IN", "OUT", "INOUT", "BUFFER", "LINKAGE"};
    if (std::none_of(std::begin(kModes), std::end(kModes), [&](const char* m) { return mode == m; })) {
      Error(t_[colon + 1].line, "unknown port mode " + std::string(t_[colon + 1].text));
      return false;
    }
    BSDLPortDecl decl;
    decl.mode = mode;
    std::transform(decl.mode.begin(), decl.mode.end(), decl.mode.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t k = colon + 2;
    if (IsWord(k, e, "bit_vector")) {
      decl.vector = true;
      // Matches the six tokens "bit_vector ( 7 downto 0 )" from k to k + 5. The bound on k + 5 is
      // tested before t_ is indexed, and a failed match keeps ToInt from running below. The bounds
      // keep their written order, here 7 and 0, which RangeCount turns into 8.
      const bool ok = IsSym(k + 1, e, "(") && k + 5 < e && t_[k + 2].kind == BsdlTokKind::Number &&
                      (IsWord(k + 3, e, "to") || IsWord(k + 3, e, "downto")) &&
                      t_[k + 4].kind == BsdlTokKind::Number && IsSym(k + 5, e, ")");
      if (!ok || !ToInt(t_[k + 2].text, decl.rangeFrom) || !ToInt(t_[k + 4].text, decl.rangeTo)) {
        Error(t_[k].line, "a bit_vector without a range of numbers");
        return false;
      }
    }
    for (const BsdlToken* name : names) {
      BSDLPortDecl one = decl;
      one.name = std::string(name->text);
      one.line = name->line;
      out_.ports.push_back(std::move(one));
    }
    return true;
  }

  // Nine digits reach at most 999999999, which fits int32_t, so the sum cannot overflow. On
  // failure v is left unchanged.
  static bool ToInt(std::string_view s, int32_t& v) {
    if (s.empty() || s.size() > 9) return false;
    int32_t r = 0;
    for (char c : s) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      r = r * 10 + (c - '0');
    }
    v = r;
    return true;
  }

  // A string value from i: strings joined by "&"; false when i holds no string.
  bool JoinStrings(size_t i, size_t e, BsdlJoined& out) const {
    if (i >= e || t_[i].kind != BsdlTokKind::String) return false;
    for (;;) {
      out.chunks.emplace_back(out.text.size(), t_[i].line);
      out.text.append(t_[i].text);
      // Joining ends at the first token that is not "&" followed by a string; what was joined up
      // to there is the value.
      if (IsSym(i + 1, e, "&") && i + 2 < e && t_[i + 2].kind == BsdlTokKind::String) {
        i += 2;
        continue;
      }
      return true;
    }
  }

  bool Attribute(size_t i, size_t e) {
    // The word "of" tells a use from a declaration, which has ":" there. "attribute TAP_SCAN_CLOCK
    // of TCK : ..." records TAP_SCAN_CLOCK for port TCK.
    if (i >= e || t_[i].kind != BsdlTokKind::Word || !IsWord(i + 1, e, "of")) return true;  // a declaration
    const std::string name = BsdlUpper(t_[i].text);
    if (i + 2 >= e) return true;
    const BsdlToken& target = t_[i + 2];
    // Only the TAP attributes mark pins; the register and instruction attributes are not read.
    if (name.rfind("TAP_SCAN_", 0) == 0) out_.tapAttributes.push_back({name, std::string(target.text), target.line});
    return true;
  }

  bool Constant(size_t i, size_t e) {
    if (i >= e || t_[i].kind != BsdlTokKind::Word) return true;
    // Constants of another type are skipped without an entry. A map is added to the description
    // after its whole string has parsed, so a failing one leaves nothing half filled.
    if (!IsSym(i + 1, e, ":") || !IsWord(i + 2, e, "PIN_MAP_STRING")) return true;
    BSDLPinMap map;
    map.name = std::string(t_[i].text);
    map.line = t_[i].line;
    BsdlJoined value;
    if (!IsSym(i + 3, e, ":=") || !JoinStrings(i + 4, e, value)) {
      Error(t_[i].line, "the pin map " + map.name + " has no string value");
      return false;
    }
    if (!PinMapEntries(value, map)) return false;
    out_.pinMaps.push_back(std::move(map));
    return true;
  }

  bool PinMapEntries(const BsdlJoined& value, BSDLPinMap& map) {
    const std::string& s = value.text;
    size_t start = 0;
    int depth = 0;
    for (size_t k = 0; k <= s.size(); ++k) {
      // The made-up comma at the end closes the last entry. Commas inside parentheses separate
      // pins, not entries: "CLK:1, D:(2,3)" gives CLK pin 1 and D pins 2 and 3.
      const char c = k < s.size() ? s[k] : ',';
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (c != ',' || depth > 0) continue;
      const std::string chunk = BsdlTrimmed(std::string_view(s).substr(start, k - start));
      // The line is taken at the first character that is not blank. In "A:1, " & "B:2" the second
      // entry starts at the blank at offset 4, but B is at offset 5 and so gets the line of the
      // second string.
      size_t first = start;
      while (first < k && std::isspace(static_cast<unsigned char>(s[first]))) ++first;
      const int32_t line = value.LineAt(first);
      start = k + 1;
      // Lets a trailing or doubled comma pass.
      if (chunk.empty()) continue;
      const size_t colon = chunk.find(':');
      if (colon == std::string::npos) {
        Error(line, "a pin map entry without ':' (" + chunk + ")");
        return false;
      }
      BSDLPinMapEntry entry;
      entry.port = BsdlTrimmed(std::string_view(chunk).substr(0, colon));
      entry.line = line;
      std::string pins = chunk.substr(colon + 1);
      // Nested groups are flattened: "((1,2),(3,4))" gives the pins 1, 2, 3 and 4 in that order.
      pins.erase(std::remove_if(pins.begin(), pins.end(), [](char ch) { return ch == '(' || ch == ')'; }),
                 pins.end());
      size_t p = 0;
      for (size_t q = 0; q <= pins.size(); ++q) {
        if (q < pins.size() && pins[q] != ',') continue;
        std::string pin = BsdlTrimmed(std::string_view(pins).substr(p, q - p));
        if (!pin.empty()) entry.pins.push_back(std::move(pin));
        p = q + 1;
      }
      if (entry.port.empty() || entry.pins.empty()) {
        Error(line, "a pin map entry without a port or a pin (" + chunk + ")");
        return false;
      }
      map.entries.push_back(std::move(entry));
    }
    // After an unclosed "(" the commas no longer split, so the remaining entries are not added;
    // this check turns that into an error.
    if (depth != 0) {
      Error(map.line, "the pin map " + map.name + " has unbalanced parentheses");
      return false;
    }
    return true;
  }

  const std::vector<BsdlToken>& t_;
  BSDLDescription& out_;
};

}  // namespace

std::string BSDLEntry::Text() const {
  std::string out = line > 0 ? "Line " + std::to_string(line) + ": " : std::string();
  return out + (warning ? "warning: " : "error: ") + text;
}

bool BSDLDescription::HasErrors() const {
  return std::any_of(entries.begin(), entries.end(), [](const BSDLEntry& e) { return !e.warning; });
}

const std::vector<std::string>& gfBSDLStandardPackages() {
  static const std::vector<std::string> names = {"STD_1149_1_1990", "STD_1149_1_1994", "STD_1149_1_2001",
                                                 "STD_1532_2001", "STD_1532_2002"};
  return names;
}

BSDLDescription gfParseBSDLText(std::string_view text) {
  BSDLDescription out;
  // all_of is true for empty text too, so an empty file and a blank one give the same entry.
  if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
    out.entries.push_back({0, false, "the file is empty"});
    return out;
  }
  std::vector<BsdlToken> tokens;
  tokens.reserve(text.size() / 4);
  if (!BsdlTokenize(text, tokens, out)) return out;
  // The result can be dropped: when Run returns false, an error is already in the entries, where
  // HasErrors finds it.
  BsdlParser(tokens, out).Run();
  return out;
}

BSDLDescription gfReadBSDLFile(const std::string& path) {
  BSDLDescription out;
  // Binary mode makes the size from tellg match the bytes read; newline translation on Windows
  // would make them differ.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.entries.push_back({0, false, "the file cannot be opened"});
    return out;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<unsigned long long>(size) > kBSDLMaxFileBytes) {
    out.entries.push_back({0, false, "the file is larger than 64 MB"});
    return out;
  }
  in.seekg(0, std::ios::beg);
  // The size was checked before this allocation. A file of zero bytes skips the read and gets its
  // entry from the parser.
  std::string text(static_cast<size_t>(size), '\0');
  if (size > 0 && !in.read(text.data(), size)) {
    out.entries.push_back({0, false, "the file cannot be read"});
    return out;
  }
  return gfParseBSDLText(text);
}

}  // namespace qx
