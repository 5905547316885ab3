// Recognition of values, tolerances, ratings and part types inside BOM text with the built-in
// scan function: single recognisers, tokens by field code, and whole field texts cut at the
// delimiters.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/reports/bom_scan.h"

namespace qx::test {
namespace {

// The counts pin the size of each built-in list, and the spots pin single places in the part type
// list. That list is not plainly alphabetical: "CRYSTAL" at 5 stands before the shorter "C" at 6,
// and "FET" at 14 before "FERRITE" at 15.
TEST(BomScan, BuiltInListsAndThePartTypeOrder) {
  const ScanFunctions scan = gfBuiltInScanFunctions();
  EXPECT_EQ(scan[kScanValue].size(), 25u);
  EXPECT_EQ(scan[kScanTolerance].size(), 2u);
  EXPECT_EQ(scan[kScanRating].size(), 5u);
  EXPECT_EQ(scan[kScanDelimiter].size(), 5u);
  // An ASSERT, since the spots below index up to 66 and a shorter list would be read past its end.
  ASSERT_EQ(scan[kScanPartType].size(), 67u);
  const struct {
    size_t index;
    const char* pattern;
    const char* type;
  } spots[] = {{0, "ANALOG", "ANALOG"}, {5, "CRYSTAL", "XTAL"}, {6, "C", "CAP"},
               {8, "DIO*", "DIODE"},    {9, "DIO", "DIODE"},    {14, "FET", "NFET"},
               {15, "FERRITE", "IND"},  {19, "I.C.", "LOGIC"},  {43, "Q", "NPN"},
               {48, "R", "RES"},        {58, "U", "LOGIC"},     {66, "ZENER", "ZENER"}};
  for (const auto& s : spots) {
    EXPECT_EQ(scan[kScanPartType][s.index].Text, s.pattern) << s.index;
    EXPECT_EQ(scan[kScanPartType][s.index].DeviceType, s.type) << s.index;
  }
  // The order comes from the first two letters, whatever order the list had.
  std::vector<ScanElement> shuffled = scan[kScanPartType];
  std::reverse(shuffled.begin(), shuffled.end());
  psSortPartTypeScans(shuffled);
  // Only the first two letters are compared, because entries that share them, such as "FET" and
  // "FERRITE", may come back in another order once the list has been reversed.
  for (size_t i = 0; i < shuffled.size(); ++i)
    EXPECT_EQ(shuffled[i].Text.substr(0, 2), scan[kScanPartType][i].Text.substr(0, 2)) << i;
}

TEST(BomScan, PatternsAndNumbers) {
  // With exact set, case counts: "1mx16" fails against "*#MX#*", while "cap10" passes "CAP*"
  // without it. A pattern has to cover the whole text, so "R" does not match "R12". In "0#*" the
  // "#" takes the 4 of "047" and the "*" the rest.
  const struct {
    const char* text;
    const char* pattern;
    bool exact, like;
  } likes[] = {
      {"1MX16", "*#MX#*", true, true}, {"1mx16", "*#MX#*", true, false}, {"cap10", "CAP*", false, true},
      {"R12", "R", false, false},      {"047", "0#*", false, true},      {"b", "[abc]", false, true},
      {"d", "[!abc]", false, true},    {"a", "[!abc]", false, false},    {"I.C.", "I.C.", false, true}};
  for (const auto& l : likes)
    EXPECT_EQ(gfLikeText(l.text, l.pattern, l.exact), l.like) << l.text << " " << l.pattern;
  // A leading zero is accepted only in front of a decimal point: "0.1" is plain, "047" and a lone
  // "0" are not.
  const struct {
    const char* text;
    bool plain;
  } numbers[] = {{"0.1", true}, {"100", true}, {"0", false}, {"047", false}, {"abc", false}};
  for (const auto& n : numbers) EXPECT_EQ(pfIsPlainNumber(n.text), n.plain) << n.text;
  EXPECT_EQ(pfStripChars("10ppm", "PPM"), "10");
}

TEST(BomScan, ValuesTolerancesRatingsAndTypes) {
  const ScanFunctions scan = gfBuiltInScanFunctions();
  // A failed scan can still fill the value: "1 Meg" for a CAP returns false but leaves "1M", so
  // callers must go by the result and not by a non-empty text. A lone letter code is worked out,
  // "4K7" as 4.7 times 1000 giving "4700", while a number with a spelled unit keeps a short form,
  // "10 KOhms" giving "10K".
  const struct {
    const char* text;
    const char* partType;
    bool found;
    const char* value;
  } values[] = {
      {"10uF", "", true, "10uF"}, {"0.1UF", "", true, "0.1uF"},   {"10 KOhms", "", true, "10K"},
      {"1 Meg", "", true, "1M"},  {"1 Meg", "CAP", false, "1M"},  {"10K", "", true, "10000"},
      {"4K7", "", true, "4700"},  {"1MX16", "", true, "1MX16"},   {"1MX16", "RAM", true, "1MX16"},
      {"1mx16", "", false, ""},   {"047", "", false, ""},         {"01uF", "", false, ""},
      {"100", "", false, ""},     {"10uF", "RES", false, "10uF"}, {"R", "", false, ""},
  };
  for (const auto& v : values) {
    std::string value;
    bool confirmed = false;
    EXPECT_EQ(pfScanValue(scan, v.text, value, "", confirmed, v.partType), v.found) << v.text;
    EXPECT_EQ(value, v.value) << v.text;
  }
  // The stored tolerance has lost its unit. A known unit is not enough for a match: "0.5%" and
  // "100PPM" are refused and leave the text empty.
  const struct {
    const char* text;
    bool found;
    const char* tolerance;
  } tolerances[] = {{"5%", true, "5"}, {"10PPM", true, "10"}, {"0.5%", false, ""}, {"100PPM", false, ""}};
  for (const auto& t : tolerances) {
    std::string tolerance;
    EXPECT_EQ(pfScanTolerance(scan, t.text, tolerance), t.found) << t.text;
    EXPECT_EQ(tolerance, t.tolerance) << t.text;
  }
  // The extra element goes into a copy, so the rating check below still runs on the built-in
  // lists. With a default element in the tolerance list, the bare number "12" is taken as a
  // tolerance.
  ScanFunctions open = scan;
  open[kScanTolerance].push_back(ScanElement{});
  std::string twelve;
  EXPECT_TRUE(pfScanTolerance(open, "12", twelve));
  EXPECT_EQ(twelve, "12");
  std::string rating;
  EXPECT_TRUE(pfScanRating(scan, "50V", rating));
  EXPECT_EQ(rating, "50");
  // The part type is both input and output. "DIODE" is recognised, yet a type already known as
  // "ZENER" is kept rather than replaced by the more general one. Text that is not recognised
  // leaves the earlier type alone.
  const struct {
    const char* text;
    const char* before;
    bool found;
    const char* after;
  } types[] = {{"R", "", true, "RES"},
               {"R12", "", false, ""},
               {"capacitor", "", true, "CAP"},
               {"DIODE", "ZENER", true, "ZENER"},
               {"Resistor", "", true, "RES"}};
  for (const auto& t : types) {
    std::string partType = t.before;
    EXPECT_EQ(pfScanPartType(scan, t.text, partType), t.found) << t.text;
    EXPECT_EQ(partType, t.found ? t.after : t.before) << t.text;
  }
}

TEST(BomScan, FieldTextsCutIntoTokens) {
  const ScanFunctions scan = gfBuiltInScanFunctions();
  // "CAP 10uF 10% 16V" is cut at its spaces into four tokens, and each fills a different output.
  // In "1,2" the first token sets the value and the second does not replace it. The literal with
  // "\xA0" is closed before "5%" because a hex escape would otherwise take the 5 as another digit.
  const struct {
    int32_t code;
    const char* text;
    const char* partTypeBefore;
    const char* value;
    const char* tolerance;
    const char* rating;
    const char* partType;
  } cases[] = {
      {5, "CAP 10uF 10% 16V", "", "10uF", "10", "16", "CAP"},
      {5, "RES 4K7 5%", "", "4700", "5", "", "RES"},
      {5, "10 uF", "", "10uF", "", "", ""},       // a number and its unit across a delimiter
      {5, "100 nothing", "", "100", "", "", ""},  // a bare number followed by a delimiter
      {5, "0.1 x", "CAP", "0.1", "", "", "CAP"},
      {5, "100 x", "CAP", "", "", "", "CAP"},         // capacitors take only numbers below 1
      {5, "100 x", "NPN", "", "", "", "NPN"},         // no two pins: no bare number
      {5, "ZENER 5.1V", "", "5.1", "", "", "ZENER"},  // "V" belongs to zeners
      {5, "1,2", "", "1", "", "", ""},
      {5,
       "4K7\xA0"
       "5%",
       "", "4700", "5", "", ""},  // a no-break space splits like a space
  };
  for (const auto& c : cases) {
    // The outputs start empty for each row, since texts left from the row before could pass for a
    // result. Only the part type is preset, because it decides which bare numbers count as values.
    std::string value, tolerance, rating, partType = c.partTypeBefore;
    psScanFieldText(scan, c.code, c.text, value, tolerance, rating, partType);
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(tolerance, c.tolerance) << c.text;
    EXPECT_EQ(rating, c.rating) << c.text;
    EXPECT_EQ(partType, c.partType) << c.text;
  }
  // A letter delimiter splits at either case of its letter.
  ScanFunctions lettered = scan;
  lettered[kScanDelimiter].push_back(ScanElement{"x", 0, "", 0});
  for (const char* text : {"4K7X5%", "4K7x5%"}) {
    std::string value, tolerance, rating, partType;
    psScanFieldText(lettered, 5, text, value, tolerance, rating, partType);
    EXPECT_EQ(value, "4700") << text;
    EXPECT_EQ(tolerance, "5") << text;
  }
}

// Cuts the text at each CR LF and trims spaces at both ends of a line, so the indented file text
// becomes the bare lines the reader is given. Spaces inside a tag survive, which the " " delimiter
// in its Field element depends on. Empty text gives no lines.
std::vector<std::string> BstLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    // A last line without CR LF gives npos here; substr then runs to the end of the text, and
    // start is set to the text's size to finish the loop.
    const size_t end = text.find("\r\n", start);
    std::string line = text.substr(start, end - start);
    const size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
    lines.push_back(first == std::string::npos ? "" : line.substr(first, last - first + 1));
    start = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

TEST(BomScanFile, BuiltInFunctionWrittenAndReadBack) {
  const ScanFunctions scan = gfBuiltInScanFunctions();
  const std::string text = gfScanFileText(scan);
  // Fields of the Value section have four pieces, the last being the multiplier; those of the
  // other sections checked below have three. The "\xB5" literal is closed before "F" because F is
  // itself a hex digit.
  const std::string head =
      "<ScanFile>\r\n"
      " <Value>\r\n"
      "   <Field>pF|2||1E-12</Field>\r\n"
      "   <Field>uF|2||1E-06</Field>\r\n"
      "   <Field>\xB5"
      "F|2||1E-06</Field>\r\n"
      "   <Field>nF|2||1E-09</Field>\r\n"
      "   <Field>Ohm|1||1</Field>\r\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find("   <Field>mH|3||0.001</Field>\r\n"), std::string::npos);
  EXPECT_NE(text.find("   <Field>M|1|RES|1000000</Field>\r\n"), std::string::npos);
  EXPECT_NE(text.find(" </Value>\r\n <Tolerance>\r\n   <Field>%|0|</Field>\r\n   <Field>PPM|0|</Field>\r\n"
                      " </Tolerance>\r\n"),
            std::string::npos);
  EXPECT_NE(text.find(" <FieldDelim>\r\n   <Field>,|0|</Field>\r\n   <Field> |0|</Field>\r\n"),
            std::string::npos);
  const std::string tail = " </FieldDelim>\r\n</ScanFile>\r\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  ScanFunctions read;
  ASSERT_TRUE(gfReadScanFileLines(BstLines(text), read));
  EXPECT_EQ(read, scan);
  EXPECT_EQ(read[kScanPartType].size(), 67u);
  // A reader that trimmed the field text would lose this delimiter.
  EXPECT_EQ(read[kScanDelimiter][1].Text, " ");
}

// Every field of each section at its limits: the whole numbers at the ends of the range the
// reader takes (1999999999 reads as itself, never rounded through a float), the multiplier at
// the largest and smallest floats, texts long, empty or with the characters that are escaped.
TEST(BomScanFile, FieldsAtTheirLimitsReadBackAsTheyWereWritten) {
  // For a float, min() is the smallest positive normal number and not the most negative one, so
  // the negative ends are written as -kMax and -kTiny.
  const float kMax = std::numeric_limits<float>::max(), kTiny = std::numeric_limits<float>::min();
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold; a reader going through a
  // float would return 16777216.
  struct Case {
    int32_t valueType;
    float multiplier;
    std::string text;
  } cases[] = {{1999999999, kMax, std::string(300, 'V')},
               {-1999999999, -kMax, "R&D|<x>"},
               {16777217, kTiny, ""},
               {0, -kTiny, "a b"}};
  for (const Case& c : cases) {
    ScanFunctions scan;
    const std::string device = c.valueType > 0 ? std::string(300, 'D') : std::string();
    for (size_t k = 0; k < 5; ++k) scan[k] = {ScanElement{c.text, c.valueType, device, 0}};
    // Set for the Value section alone. The multiplier is not written for the others, so theirs
    // must stay 0 for the part type comparison below to hold.
    scan[kScanValue][0].Multiplier = c.multiplier;
    // The loop left a single delimiter here, and a delimiter section that short is replaced by the
    // five defaults on reading, so the text could not come back the same.
    scan[kScanDelimiter] = gfBuiltInScanFunctions()[kScanDelimiter];
    const std::string text = gfScanFileText(scan);
    ScanFunctions read;
    ASSERT_TRUE(gfReadScanFileLines(BstLines(text), read)) << c.text;
    EXPECT_EQ(read[kScanPartType], scan[kScanPartType]) << c.text;
    EXPECT_EQ(read[kScanValue][0].ValueType, c.valueType);
    // The multiplier is checked through its text: what was read must write the same file again,
    // and a second reading must give equal elements.
    EXPECT_EQ(gfScanFileText(read), text) << c.text;
    ScanFunctions again;
    ASSERT_TRUE(gfReadScanFileLines(BstLines(gfScanFileText(read)), again));
    EXPECT_EQ(again, read) << c.text;
  }
}

TEST(BomScanFile, SectionsDelimitersAndEscapes) {
  ScanFunctions scan = gfBuiltInScanFunctions();
  // A "|" delimiter and an "&" text survive; an emptied tolerance list stays empty.
  scan[kScanDelimiter].push_back(ScanElement{"|", 0, "", 0});
  scan[kScanPartType].push_back(ScanElement{"R&D|X", 0, "OTHER", 0});
  // The device text holds both a real "|" and the characters of its escape, so the two must stay
  // distinct through writing and reading.
  scan[kScanValue].push_back(ScanElement{"ohm", 1, "R|&#124;", 1000});  // a part type word with "|"
  scan[kScanTolerance].clear();
  ScanFunctions read;
  ASSERT_TRUE(gfReadScanFileLines(BstLines(gfScanFileText(scan)), read));
  EXPECT_EQ(read, scan);
  std::string tolerance;
  EXPECT_FALSE(pfScanTolerance(read, "5%", tolerance));

  // Three sections are refused; four without delimiters, or a short delimiter section, give the
  // five defaults.
  const std::vector<std::string> three = {"<ScanFile>", "<Value>",     "<Field>pF|2||1E-12</Field>",
                                          "</Value>",   "<Tolerance>", "</Tolerance>",
                                          "<Rating>",   "</Rating>",   "</ScanFile>"};
  // Starts as a filled copy, so the comparison after the refusal shows that the target was not
  // cleared or partly overwritten.
  ScanFunctions untouched = scan;
  EXPECT_FALSE(gfReadScanFileLines(three, untouched));
  EXPECT_EQ(untouched, scan);
  std::vector<std::string> four = three;
  // end() - 1 puts the new section in front of the closing "</ScanFile>" line.
  four.insert(four.end() - 1, {"<PartType>", "<Field>RES|0|RES</Field>", "</PartType>"});
  ASSERT_TRUE(gfReadScanFileLines(four, read));
  // The target still held the larger lists of the earlier reading, so a size of 1 shows that
  // reading replaces a list and does not add to it.
  EXPECT_EQ(read[kScanValue].size(), 1u);
  EXPECT_EQ(read[kScanPartType], (std::vector<ScanElement>{{"RES", 0, "RES", 0}}));
  EXPECT_EQ(read[kScanDelimiter], gfBuiltInScanFunctions()[kScanDelimiter]);
  std::vector<std::string> shortDelims = four;
  shortDelims.insert(shortDelims.end() - 1, {"<FieldDelim>", "<Field>;|0|</Field>", "</FieldDelim>"});
  ASSERT_TRUE(gfReadScanFileLines(shortDelims, read));
  EXPECT_EQ(read[kScanDelimiter], gfBuiltInScanFunctions()[kScanDelimiter]);
  // A file cut inside a section keeps what was read; missing parts stay empty.
  ASSERT_TRUE(gfReadScanFileLines({"<Value>", "</Value>", "<Tolerance>", "</Tolerance>", "<Rating>",
                                   "</Rating>", "<PartType>", "<Field>CAP*</Field>"},
                                  read));
  // A Field without any "|" is all text: the type reads as 0 and the device as empty. The lines
  // also had no ScanFile element around them and were accepted.
  EXPECT_EQ(read[kScanPartType], (std::vector<ScanElement>{{"CAP*", 0, "", 0}}));
}

}  // namespace
}  // namespace qx::test
