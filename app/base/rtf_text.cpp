#include "app/base/rtf_text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace qx {

namespace {

bool RtfLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool RtfDigit(char c) { return c >= '0' && c <= '9'; }

int RtfHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char32_t kReplacementCharacter = 0xFFFD;
// Bounds that keep a damaged document from growing the reader's tables without end.
constexpr size_t kMaxGroupDepth = 1024;
constexpr size_t kMaxFonts = 4096;
constexpr size_t kMaxColours = 4096;
constexpr size_t kMaxFontName = 256;
constexpr int64_t kMaxHalfPoints = 3276;  // 1638 points, the largest size a rich text box takes
constexpr int64_t kMaxIndent = 31680;     // 22 inches in twips

// Destinations whose contents are not the document's text.
bool RtfSkippedDestination(std::string_view word) {
  static constexpr std::string_view kSkipped[] = {
      "stylesheet", "info",     "pict",      "object",    "header",    "headerl",   "headerr",
      "headerf",    "footer",   "footerl",   "footerr",   "footerf",   "footnote",  "fldinst",
      "filetbl",    "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "themedata",
      "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "bkmkstart", "bkmkend",
      "pgdsctbl",   "xe",       "tc",        "txe",       "rxe",       "nonshppict"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

bool RtfUnderlineWord(std::string_view word) {
  static constexpr std::string_view kUnderlines[] = {
      "ul",     "uld",   "uldash", "uldashd", "uldashdd", "uldb",       "ulhwave",    "ulldash",   "ulth",
      "ulthd",  "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"};
  return std::find(std::begin(kUnderlines), std::end(kUnderlines), word) != std::end(kUnderlines);
}

// A byte of Windows-1252 as its character: Latin-1 but for 0x80 to 0x9F.
char32_t RtfCodePageCharacter(unsigned char byte) {
  static constexpr char32_t k80To9F[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  return byte >= 0x80 && byte <= 0x9F ? k80To9F[byte - 0x80] : char32_t{byte};
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character a symbol control word stands for; 0 for the words that give none.
char32_t RtfSymbol(std::string_view word) {
  struct Symbol {
    std::string_view word;
    char32_t character;
  };
  static constexpr Symbol kSymbols[] = {
      {"tab", '\t'},       {"line", '\n'},        {"lquote", 0x2018}, {"rquote", 0x2019},
      {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emdash", 0x2014}, {"endash", 0x2013},
      {"bullet", 0x2022},  {"emspace", 0x2003},   {"enspace", 0x2002}, {"qmspace", 0x2005}};
  for (const Symbol& s : kSymbols)
    if (s.word == word) return s.character;
  return 0;
}

enum class RtfDestination { Text, Skip, FontTable, ColourTable };

// The state a group takes over from the group around it.
struct RtfGroup {
  RtfDestination destination = RtfDestination::Text;
  int32_t unicodeFallback = 1;  // characters after "\uN" that stand in for it ("\ucN")
  bool bold = false, italic = false, underline = false;
  int64_t font = -1;  // the font number; -1 for the document's default font ("\deffN")
  int32_t halfPoints = 24;
  int64_t colour = 0, background = 0;  // colour table indexes; 0 for the box's own colour
  RtfAlignment alignment = RtfAlignment::Left;
  int32_t leftIndent = 0, rightIndent = 0, firstIndent = 0;

  void PlainCharacters() {
    bold = italic = underline = false;
    font = -1;
    halfPoints = 24;
    colour = background = 0;
  }
  void PlainParagraph() {
    alignment = RtfAlignment::Left;
    leftIndent = rightIndent = firstIndent = 0;
  }
};

int32_t ClampInt(int64_t value, int64_t low, int64_t high) {
  return static_cast<int32_t>(std::clamp(value, low, high));
}

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : rtf_(rtf) { paragraphs_.emplace_back(); }

  std::vector<RtfParagraph> Read() {
    const size_t n = rtf_.size();
    while (i_ < n) {
      const char c = rtf_[i_];
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        CloseGroup();
      } else if (c == '\\') {
        ++i_;
        ControlSymbolOrWord();
        continue;
      } else if (c != '\r' && c != '\n') {
        Character(RtfCodePageCharacter(static_cast<unsigned char>(c)));
      }
      ++i_;
    }
    if (highSurrogate_) {
      highSurrogate_ = 0;
      Character(kReplacementCharacter);
    }
    return std::move(paragraphs_);
  }

 private:
  void OpenGroup() {
    fallbackLeft_ = 0;
    // A deeper group shares its parent's state: its changes last until the parent closes.
    if (outer_.size() >= kMaxGroupDepth) {
      ++overflowDepth_;
      return;
    }
    outer_.push_back(group_);
  }

  void CloseGroup() {
    fallbackLeft_ = 0;
    if (overflowDepth_ > 0) {
      --overflowDepth_;
      return;
    }
    if (group_.destination == RtfDestination::FontTable) EndFontName();
    if (outer_.empty()) return;
    group_ = outer_.back();
    outer_.pop_back();
  }

  void ControlSymbolOrWord() {
    const size_t n = rtf_.size();
    if (i_ >= n) return;
    const char s = rtf_[i_];
    if (!RtfLetter(s)) {
      ++i_;
      if (s == '\'') {
        const int hi = i_ < n ? RtfHexValue(rtf_[i_]) : -1;
        const int lo = i_ + 1 < n ? RtfHexValue(rtf_[i_ + 1]) : -1;
        if (hi >= 0 && lo >= 0) {
          Character(RtfCodePageCharacter(static_cast<unsigned char>(hi * 16 + lo)));
          i_ += 2;
        }
      } else if (s == '*') {
        group_.destination = RtfDestination::Skip;
      } else if (s == '\\' || s == '{' || s == '}') {
        Character(static_cast<char32_t>(s));
      } else if (s == '~') {
        Character(0x00A0);
      } else if (s == '_') {
        Character('-');
      } else if (s == '\r' || s == '\n') {
        ParagraphEnd();
      }
      return;
    }
    // A control word: letters, an optional signed number, an optional blank that ends it.
    const size_t wordStart = i_;
    while (i_ < n && RtfLetter(rtf_[i_]) && i_ - wordStart < 32) ++i_;
    const std::string_view word = rtf_.substr(wordStart, i_ - wordStart);
    bool negative = false;
    if (i_ + 1 < n && rtf_[i_] == '-' && RtfDigit(rtf_[i_ + 1])) {
      negative = true;
      ++i_;
    }
    int64_t param = 0;
    size_t digits = 0;
    const size_t paramStart = i_;
    for (; i_ < n && RtfDigit(rtf_[i_]); ++i_, ++digits)
      if (digits < 10) param = param * 10 + (rtf_[i_] - '0');
    if (negative) param = -param;
    const bool hasParam = i_ > paramStart;
    if (i_ < n && rtf_[i_] == ' ') ++i_;
    ControlWord(word, hasParam, param);
  }

  void ControlWord(std::string_view word, bool hasParam, int64_t param) {
    if (word == "bin") {
      // Binary data of the given length, never read past the end.
      const auto length = static_cast<size_t>(std::max<int64_t>(param, 0));
      i_ += std::min(length, rtf_.size() - i_);
      return;
    }
    if (word == "u") {
      // A UTF-16 unit, negative above 32767; a pair of surrogates is one character.
      const int64_t unit = param < 0 ? param + 65536 : param;
      fallbackLeft_ = 0;
      if (unit < 0 || unit > 0xFFFF) {
        Character(kReplacementCharacter);
      } else if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_) {
        const char32_t high = highSurrogate_;
        highSurrogate_ = 0;
        Character(0x10000 + ((high - 0xD800) << 10) + (static_cast<char32_t>(unit) - 0xDC00));
      } else if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (highSurrogate_) {
          highSurrogate_ = 0;
          Character(kReplacementCharacter);
        }
        highSurrogate_ = static_cast<char32_t>(unit);
      } else {
        Character(unit >= 0xD800 && unit <= 0xDFFF ? kReplacementCharacter : static_cast<char32_t>(unit));
      }
      fallbackLeft_ = group_.unicodeFallback;
      return;
    }
    fallbackLeft_ = 0;
    if (word == "fonttbl") {
      group_.destination = RtfDestination::FontTable;
    } else if (word == "colortbl") {
      group_.destination = RtfDestination::ColourTable;
    } else if (RtfSkippedDestination(word)) {
      group_.destination = RtfDestination::Skip;
    } else if (word == "uc") {
      group_.unicodeFallback = ClampInt(param, 0, 16);
    } else if (group_.destination == RtfDestination::FontTable) {
      if (word == "f") {
        EndFontName();
        fontNumber_ = param;
      }
    } else if (group_.destination == RtfDestination::ColourTable) {
      const int32_t value = ClampInt(param, 0, 255);
      if (word == "red") red_ = value;
      if (word == "green") green_ = value;
      if (word == "blue") blue_ = value;
      if (word == "red" || word == "green" || word == "blue") colourNamed_ = true;
    } else if (!CharacterWord(word, hasParam, param) && !ParagraphWord(word, param)) {
      TextWord(word);
    }
  }

  // A character format word applied to the group; false for others.
  bool CharacterWord(std::string_view word, bool hasParam, int64_t param) {
    const bool on = !hasParam || param != 0;
    if (word == "b") {
      group_.bold = on;
    } else if (word == "i") {
      group_.italic = on;
    } else if (RtfUnderlineWord(word)) {
      group_.underline = on;
    } else if (word == "ulnone") {
      group_.underline = false;
    } else if (word == "plain") {
      group_.PlainCharacters();
    } else if (word == "f") {
      group_.font = std::max<int64_t>(param, 0);
    } else if (word == "deff") {
      defaultFont_ = param;
    } else if (word == "fs") {
      group_.halfPoints = !hasParam || param <= 0 ? 24 : ClampInt(param, 1, kMaxHalfPoints);
    } else if (word == "cf") {
      group_.colour = std::max<int64_t>(param, 0);
    } else if (word == "cb" || word == "highlight" || word == "chcbpat") {
      group_.background = std::max<int64_t>(param, 0);
    } else {
      return false;
    }
    return true;
  }

  // A paragraph format word applied to the group; false for others.
  bool ParagraphWord(std::string_view word, int64_t param) {
    if (word == "pard") {
      group_.PlainParagraph();
    } else if (word == "ql") {
      group_.alignment = RtfAlignment::Left;
    } else if (word == "qc") {
      group_.alignment = RtfAlignment::Centre;
    } else if (word == "qr") {
      group_.alignment = RtfAlignment::Right;
    } else if (word == "qj") {
      group_.alignment = RtfAlignment::Justify;
    } else if (word == "li") {
      group_.leftIndent = ClampInt(param, -kMaxIndent, kMaxIndent);
    } else if (word == "ri") {
      group_.rightIndent = ClampInt(param, -kMaxIndent, kMaxIndent);
    } else if (word == "fi") {
      group_.firstIndent = ClampInt(param, -kMaxIndent, kMaxIndent);
    } else {
      return false;
    }
    return true;
  }

  // Words that are text or end text: paragraph and row ends, cells, symbols.
  void TextWord(std::string_view word) {
    if (group_.destination != RtfDestination::Text) return;
    if (word == "par" || word == "sect" || word == "page") {
      ParagraphEnd();
    } else if (word == "row") {
      cellsPending_ = 0;
      ParagraphEnd();
    } else if (word == "cell" || word == "nestcell") {
      // The tab goes in before the next cell's text, so that a row ends in no tab.
      ++cellsPending_;
    } else if (const char32_t symbol = RtfSymbol(word)) {
      Character(symbol);
    }
  }

  void ParagraphEnd() {
    if (group_.destination != RtfDestination::Text) return;
    TakeParagraphFormat();
    cellsPending_ = 0;
    paragraphs_.emplace_back();
  }

  void TakeParagraphFormat() {
    RtfParagraph& p = paragraphs_.back();
    p.alignment = group_.alignment;
    p.leftIndent = group_.leftIndent;
    p.rightIndent = group_.rightIndent;
    p.firstIndent = group_.firstIndent;
  }

  void Character(char32_t c) {
    if (fallbackLeft_ > 0) {
      --fallbackLeft_;
      return;
    }
    if (highSurrogate_) {
      highSurrogate_ = 0;
      Character(kReplacementCharacter);
    }
    switch (group_.destination) {
      case RtfDestination::Skip:
        return;
      case RtfDestination::FontTable:
        if (c == ';') {
          EndFontName();
        } else if (fontName_.size() < kMaxFontName) {
          AppendUtf8(fontName_, c);
        }
        return;
      case RtfDestination::ColourTable:
        if (c == ';' && colours_.size() < kMaxColours) {
          colours_.push_back(colourNamed_ ? (red_ << 16) | (green_ << 8) | blue_ : kRtfAutoColour);
          red_ = green_ = blue_ = 0;
          colourNamed_ = false;
        }
        return;
      case RtfDestination::Text:
        break;
    }
    for (; cellsPending_ > 0; --cellsPending_) AppendText('\t');
    AppendText(c);
  }

  void AppendText(char32_t c) {
    RtfRun format;
    format.bold = group_.bold;
    format.italic = group_.italic;
    format.underline = group_.underline;
    const auto font = fonts_.find(group_.font < 0 ? defaultFont_ : group_.font);
    if (font != fonts_.end()) format.font = font->second;
    format.halfPoints = group_.halfPoints;
    format.colour = ColourAt(group_.colour);
    format.background = ColourAt(group_.background);
    TakeParagraphFormat();
    std::vector<RtfRun>& runs = paragraphs_.back().runs;
    if (runs.empty() || !runs.back().SameFormat(format)) runs.push_back(std::move(format));
    AppendUtf8(runs.back().text, c);
  }

  int32_t ColourAt(int64_t index) const {
    return index > 0 && static_cast<uint64_t>(index) < colours_.size() ? colours_[static_cast<size_t>(index)]
                                                                        : kRtfAutoColour;
  }

  void EndFontName() {
    const size_t first = fontName_.find_first_not_of(' ');
    const size_t last = fontName_.find_last_not_of(' ');
    if (first != std::string::npos && (fonts_.size() < kMaxFonts || fonts_.count(fontNumber_)))
      fonts_[fontNumber_] = fontName_.substr(first, last - first + 1);
    fontName_.clear();
  }

  std::string_view rtf_;
  size_t i_ = 0;
  std::vector<RtfParagraph> paragraphs_;
  std::vector<RtfGroup> outer_;
  RtfGroup group_;
  size_t overflowDepth_ = 0;
  int32_t fallbackLeft_ = 0;  // stand-in characters of the last "\uN" still to leave out
  char32_t highSurrogate_ = 0;
  int32_t cellsPending_ = 0;  // cells ended since the last text of the row
  std::map<int64_t, std::string> fonts_;
  int64_t defaultFont_ = 0;
  int64_t fontNumber_ = 0;
  std::string fontName_;
  std::vector<int32_t> colours_;
  int32_t red_ = 0, green_ = 0, blue_ = 0;
  bool colourNamed_ = false;
};

}  // namespace

bool gfIsRtfText(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && text.substr(start, 5) == "{\\rtf";
}

std::vector<RtfParagraph> gfRtfParagraphs(std::string_view rtf) { return RtfReader(rtf).Read(); }

std::string gfRtfPlainText(std::string_view rtf) {
  std::string text;
  const std::vector<RtfParagraph> paragraphs = gfRtfParagraphs(rtf);
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) text += '\n';
    for (const RtfRun& run : paragraphs[p].runs) text += run.text;
  }
  return text;
}

}  // namespace qx
