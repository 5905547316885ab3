#pragma once
// Rich text (RTF) documents for the document viewer: the program's getting-started guides are RTF
// files, and the viewer's text box shows them in their fonts, sizes, colours and paragraph layout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// True when the document is RTF: "{\rtf" at its start, after any blanks and line ends.
bool gfIsRtfText(std::string_view text);

// A colour as 0xRRGGBB; kRtfAutoColour where the document names none (the box's own colour).
inline constexpr int32_t kRtfAutoColour = -1;

// A stretch of a paragraph's text (UTF-8; "\n" is a line break inside the paragraph) in one
// character format.
struct RtfRun {
  std::string text;
  bool bold = false, italic = false, underline = false;
  std::string font;           // the face of the font table; empty where the table names none
  int32_t halfPoints = 24;    // "\fsN"
  int32_t colour = kRtfAutoColour;      // "\cfN"
  int32_t background = kRtfAutoColour;  // "\highlightN", "\cbN"
  bool SameFormat(const RtfRun& other) const {
    return bold == other.bold && italic == other.italic && underline == other.underline && font == other.font &&
           halfPoints == other.halfPoints && colour == other.colour && background == other.background;
  }
};

enum class RtfAlignment { Left, Centre, Right, Justify };

struct RtfParagraph {
  RtfAlignment alignment = RtfAlignment::Left;
  // Indents in twips ("\li", "\ri", "\fi"; the first line's is relative to the left one).
  int32_t leftIndent = 0, rightIndent = 0, firstIndent = 0;
  std::vector<RtfRun> runs;
};

// The document's paragraphs: "\par", "\sect", "\page" and a table's "\row" end one (the text
// after the last is the last paragraph, empty when the document ends in "\par"). A table keeps
// each cell's text apart: a tab between the cells of a row, a paragraph per row. "\'hh" is a
// byte of Windows-1252, "\uN" a UTF-16 unit (with its "\ucN" stand-ins left out); the style
// sheet, info, pictures, objects, headers, footers, footnotes, fields' instructions and every
// "\*" destination are left out. Reads any input to its end without failing: unbalanced braces,
// cut-off control words, out-of-range numbers and binary runs longer than the text end where the
// text ends.
std::vector<RtfParagraph> gfRtfParagraphs(std::string_view rtf);
// The paragraphs' text, a "\n" between two.
std::string gfRtfPlainText(std::string_view rtf);

}  // namespace qx
