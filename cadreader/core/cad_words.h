#pragma once
// CAD words shared by the format readers: the word tables (units, pad access, surfaces, sides,
// layer types, arc directions), the line splitter, part-pin texts, number checks and the
// coordinate texts that the board model's text-taking operations read. No state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qdr {

// ---- Word tables: every input, the empty text too, gives a defined result ----
// Unit word for Header.Units ("INCH", "THOU", "THOU10", "MM", "UM", "USERCM").
std::string gfDRGetUnits(std::string_view unitText);
// qviAccessType code as its pad access word; "" for other codes.
std::string gfDRPadAccess(int32_t accessCode);
// Surface word for the layer operations ("TOP", "BOTTOM", "ALL", "INTERNAL", "BOTH",
// "NOTAPPLICABLE").
std::string gfDRGetsurface(std::string_view text);
// qviSides code.
int32_t gfDRGetSide(std::string_view text);
// Layer type word for Layers.LayerSingle.
std::string gfDRGetGCLayerType(std::string_view text);
// qviLayerTypes code (words compared without regard to case).
int32_t gfDRGetLayerType(std::string_view text);
// "CLKW" or "CCLKW".
std::string gfDRGetArcDir(std::string_view text);

// ---- Splitting ----
// Splits a line into words at blanks; double quotes (and apostrophes when asked) hold blanks in
// one word. A line without words leaves 13 empty words and gives 0; otherwise the words are
// exactly the count returned. An opening quote ends a word in progress.
int32_t gfDRGetSpaceDelimitedParams(std::string_view line, std::vector<std::string>& words, bool apostrophes);
// The same split, where an opening quote may instead join a word in progress (the quote then
// stays in that word, which runs on to the closing quote).
int32_t gfSplitCADWords(std::string_view line, std::vector<std::string>& words, bool apostrophes,
                        bool quoteEndsWord);
// The same split into the first slots of `words`, which keeps its other slots: a caller that
// splits line after line into one vector reuses the words' storage. Returns the word count.
int32_t gfSplitCADWordsInto(std::string_view line, std::vector<std::string>& words, bool apostrophes,
                            bool quoteEndsWord);
// The same split as pieces of the line (valid while the line is): no word is copied.
int32_t gfSplitCADWordViews(std::string_view line, std::vector<std::string_view>& words, bool apostrophes,
                            bool quoteEndsWord);
// Splits "U1.12" / "R5-2" into part and pin; a text without "." or "-" is the part alone and
// leaves the pin as it was.
void gsDRGetPartPin(std::string_view text, std::string& partName, std::string& pinName);
// The text without any double quote or apostrophe.
std::string gfDRTrimQuotes(std::string_view text);

// ---- Numbers (the locale's number conversion) ----
bool gfDRIsInt(std::string_view text);
bool gfDRIsLong(std::string_view text);
bool gfDRIsSng(std::string_view text);
// 0 when the text does not convert.
float gfDRGetSingleValue(std::string_view text);
// A number of a file as a single: 0 beyond the single range (or NaN), as a text that does not
// convert; the readers narrow every number they keep as a single through it.
float gfDRSingle(double value);
// Length between qviUnits codes 0 .. 4; 0 for other codes. A result beyond the single range
// raises the overflow error (platform::err::kOverflow).
float gfDRConvUnits(float value, int32_t fromUnits, int32_t toUnits);
// The leading number of a text with "." as decimal mark; 0 when there is none.
double gfDRLeadingValue(std::string_view text);

// ---- Coordinate texts ----
// "(x,y)" with decimal commas turned into points.
std::string gfDRBuildXYString(std::string_view x, std::string_view y);
// "(x,y)" and ",rotation" unless the rotation's value is 0 or 360.
std::string gfDRBuildPositionString(std::string_view x, std::string_view y, std::string_view rotation);
// As the position text; with a mirror word also ",0" for a dropped rotation and ",mirror".
std::string gfDRBuildPlaceString(std::string_view x, std::string_view y, std::string_view rotation,
                                 std::string_view mirror);
// "(x,y)" from two singles rounded to four decimals.
std::string gfDRBuildXYStringFromSingle(float x, float y);
// A computed number as the model's text-taking operations read it ("." as decimal mark).
std::string gfDRNumberText(float value);
// The text gfDRBuildPositionString gives for the three numbers' gfDRNumberText, put in `out`
// (its room kept) without a string per number.
void gfDRAppendPosition(std::string& out, float x, float y, float rotation);

}  // namespace qdr
