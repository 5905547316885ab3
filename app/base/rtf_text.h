#pragma once
// The text of a rich text (RTF) document, for the document viewer: the program's getting-started
// guides are RTF files, and the viewer's text box shows their text.
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// True when the document is RTF: "{\rtf" at its start, after any blanks and line ends.
bool gfIsRtfText(std::string_view text);

// A stretch of the document's text in one character style.
struct RtfRun {
  std::string text;
  bool bold = false, italic = false, underline = false;
};

// The document's text in single bytes (Latin-1), in runs of one style ("\b", "\i", "\ul",
// "\plain"): "\par" and "\line" end a line, "\tab" and "\cell" give a tab, "\'hh" its byte,
// "\uN" its character (a "?" above 255); the font, colour and style tables, pictures, fields'
// instructions and every "\*" destination are left out. Reads any input to its end without
// failing: unbalanced braces, cut-off control words and binary runs longer than the text end
// where the text ends.
std::vector<RtfRun> gfRtfRuns(std::string_view rtf);
// The runs' text, one after the other.
std::string gfRtfPlainText(std::string_view rtf);

}  // namespace qx
