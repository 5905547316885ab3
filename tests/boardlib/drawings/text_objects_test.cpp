// Text objects: adding texts, the wildcard search, origin boxes and the hit test, transforms,
// and the "TEXTOBJECTS" element (round trip, key clashes, failures, cancel).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/fileformat/load_errors.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using TextObjectsTest = test::LibraryTest;

// Checks how text entries are stored, found, placed and transformed, and how a collection is
// written to and read from its element. Entries are numbered from 1, and a search or hit test
// answers 0 when nothing fits. The round trips write a collection to memory, take the opening line
// off and hand the rest to psReadTextObjectsXML, which starts behind that line and stops after the
// closing one. Lines ends each of its arguments with CR LF, as the writer does, so whole outputs
// can be compared.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\r\n";
  return text;
}

TEST_F(TextObjectsTest, AddTextStoresAnglesAndOriginCodes) {
  // Of these angles only 360 is folded to 0; 720 and -360 stay as given. A missing origin or 0
  // becomes 1, the codes 5 and 9 are kept, and 10 and -1, outside the range 1 to 9, are stored as
  // 0, which means no origin.
  struct Case {
    float angle;
    std::optional<int16_t> origin;
    float storedAngle;
    int16_t storedOrigin;
  } cases[] = {{360, {}, 0, 1},          {720, int16_t{0}, 720, 1}, {-360, int16_t{9}, -360, 9},
               {45, int16_t{10}, 45, 0}, {90, int16_t{-1}, 90, 0},  {0, int16_t{5}, 0, 5}};
  TextObject t;
  EXPECT_EQ(t.TextCount(), 0);
  int32_t expected = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(t.AddText("X", 1, 2, c.angle, c.origin), ++expected);
    EXPECT_EQ(t.pfGetTextAngle(expected), c.storedAngle);
    EXPECT_EQ(t.TextOffset(expected), c.storedOrigin);
  }
  // An index outside 1 to TextCount reads as an empty text instead of failing.
  EXPECT_EQ(t.Text(0), "");
  EXPECT_EQ(t.Text(99), "");
  // The setter differs from AddText here: AddText stores an origin of 10 as 0, while SetTextOffset
  // leaves the old code 1 alone.
  t.SetTextOffset(1, 10);  // ignored
  t.SetText(0, "never");   // ignored
  EXPECT_EQ(t.TextOffset(1), 1);
  EXPECT_EQ(t.Text(0), "");
}

TEST_F(TextObjectsTest, FindTakesTheStoredTextAsAWildcardPattern) {
  TextObject t;
  t.AddText("R*", 0, 0, 0);
  t.AddText("R12", 0, 0, 0);
  t.AddText("TP1", 0, 0, 0);
  t.AddText("C[1-3]#", 0, 0, 0);
  t.AddText("U?", 0, 0, 0);
  // startAt is the first entry tried, and 0 means from the beginning. "r12" finds entry 1, since
  // the stored R* fits it, but from 2 on it finds R12 itself. The star in the searched "R1*" is no
  // wildcard, so nothing from entry 2 on fits. C[1-3]# takes "c27", but not "C47" (4 is out of the
  // range) or "C2x" (x is no digit). U? takes exactly one more character, and a start at 6 lies
  // behind the last entry.
  struct Case {
    const char* find;
    int32_t startAt;
    int32_t index;
  } cases[] = {{"r12", 0, 1}, {"R1*", 2, 0}, {"r12", 2, 2}, {"tp1", 0, 3}, {"c27", 0, 4},
               {"C47", 0, 0}, {"C2x", 0, 0}, {"u7", 0, 5},  {"U77", 0, 0}, {"TP1", 6, 0}};
  for (const Case& c : cases) EXPECT_EQ(t.Find(c.find, c.startAt), c.index) << c.find;
}

TEST_F(TextObjectsTest, OriginCodesPlaceTheBox) {
  TextObject t;
  t.SetFontHeight(2);
  // The box is 4 wide and 2 high around the point (10, 20). Codes run down first, then across:
  // within each group of three the box drops by 0, 1 or 2, and each further group moves it left by
  // another 2. Code 5 is the middle of both, so x starts at 10 - 2 = 8 and y at 20 - 1 = 19.
  struct Case {
    int16_t origin;
    float minX, minY, maxX, maxY;
  } cases[] = {{1, 10, 20, 14, 22}, {2, 10, 19, 14, 21}, {3, 10, 18, 14, 20},
               {4, 8, 20, 12, 22},  {5, 8, 19, 12, 21},  {6, 8, 18, 12, 20},
               {7, 6, 20, 10, 22},  {8, 6, 19, 10, 21},  {9, 6, 18, 10, 20}};
  for (const Case& c : cases) {
    TextEntry e;
    e.TextX = 10;
    e.TextY = 20;
    e.TextOffset = c.origin;
    float b[4] = {};
    ASSERT_TRUE(t.psGetTextBox(e, 4, b[0], b[1], b[2], b[3]));
    EXPECT_FLOAT_EQ(b[0], c.minX) << c.origin;
    EXPECT_FLOAT_EQ(b[1], c.minY) << c.origin;
    EXPECT_FLOAT_EQ(b[2], c.maxX) << c.origin;
    EXPECT_FLOAT_EQ(b[3], c.maxY) << c.origin;
  }
  // An entry whose origin was not set has no box, and the call says so by returning false.
  TextEntry none;
  float b[4] = {};
  EXPECT_FALSE(t.psGetTextBox(none, 4, b[0], b[1], b[2], b[3]));
}

TEST_F(TextObjectsTest, HitTestUsesTheWidenedWindowAndTheSurfaceFont) {
  // Headless metrics: character 0.6 em wide, line 1.2 em high: width / height = 0.5, so a
  // character is half the font height wide.
  platform::RecordingSurface surface(1000, 1000, 100);
  // Left is 0, top 10, right 10 and bottom 0, so y grows upward and 1000 pixels cover 10 units.
  surface.Scale(0, 10, 10, 0);
  TextObject t;
  t.SetFontHeight(1);
  t.AddText("ABCD", 2, 2, 45, int16_t{1});  // 2 wide: x 2..4, y 2..3, whatever the angle
  t.AddText("", 5, 5, 0);                   // empty: never hit
  t.AddText("Z", 5, 5, 0, int16_t{-1});     // no origin: never hit
  t.AddText("E", 11.5f, 5, 0);
  // The upper edge belongs to the box, so (3.9, 3) hits, while 4.1 lies past the right edge at 4.
  // Entry 4 covers x 11.5 to 12 and starts outside the window: a right edge of 10 widened by a
  // fifth reaches 12 and takes it in, but 9 reaches only 10.8 and leaves it out.
  struct Case {
    float x, y, maxX;
    int32_t index;
  } cases[] = {{3, 2.5f, 10, 1},     {3.9f, 3, 10, 1},     {4.1f, 2.5f, 10, 0}, {5.1f, 5.1f, 10, 0},
               {11.6f, 5.5f, 10, 4}, {12.1f, 5.5f, 10, 0}, {11.6f, 5.5f, 9, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(t.pfFindTextIndexAt(surface, c.x, c.y, 0, 0, c.maxX, 10), c.index) << c.x << "," << c.y;
  t.SetVisible(false);
  EXPECT_EQ(t.pfFindTextIndexAt(surface, 3, 2.5f, 0, 0, 10, 10), 0);
}

TEST_F(TextObjectsTest, SwapTurnsAnglesAndMirrorsKeepThem) {
  TextObject t;
  const float angles[] = {0, 90, 180, 270, 45};
  // Swapping the axes makes level texts upright and upright ones level, without keeping the
  // direction: 0 and 180 both give 90, 90 and 270 both give 0. A slanted angle such as 45 stays.
  const float turned[] = {90, 0, 90, 0, 45};
  for (float a : angles) t.AddText("T", 1, 2, a);
  t.SetMirror(1, qviMirror::qvMLeftToRight);
  t.psSwapTextObjectXY();
  for (int32_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(t.pfGetTextAngle(i), turned[i - 1]);
    EXPECT_EQ(t.TextX(i), 2);
    EXPECT_EQ(t.TextY(i), 1);
  }
  // A second swap brings the points back but not every angle, since 180 has gone to 90 and now
  // goes to 0. So only the point is checked.
  t.psSwapTextObjectXY();
  EXPECT_EQ(t.TextX(1), 1);
  t.psMirrorTextObjectLeftToRight(0);
  EXPECT_EQ(t.TextX(1), -1);
  EXPECT_EQ(t.Mirror(1), qviMirror::qvMLeftToRight);
  // Scaling takes the font height along with the points: the default 0.2 becomes 0.4, and y goes
  // from 2 to 4.
  t.psScaleTextObject(2);
  EXPECT_FLOAT_EQ(t.FontHeight(), 0.4f);
  EXPECT_FLOAT_EQ(t.TextY(1), 4);
}

// An element's tags are read whatever their case, "<Key>" and "<Tag>" too.
TEST_F(TextObjectsTest, KeyAndTagAreReadInAnyCase) {
  platform::MemoryTextReader in(
      "<TEXTOBJECTS>\n<TEXTOBJECT>\n<KEY>K</KEY>\n<TAG>T</TAG>\n<TEXT>0|0|0|1|Q</TEXT>\n</TEXTOBJECT>\n"
      "</TEXTOBJECTS>\n");
  std::string first;
  in.ReadLine(first);
  TextObjects read;
  psReadTextObjectsXML(read, in);
  auto object = read.Item("K");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->Tag(), "T");
}

TEST_F(TextObjectsTest, ElementRoundTripKeepsOffsetsAndPipesAndSkipsEmptyTexts) {
  TextObjects texts;
  auto t = texts.Add("LBL", "LBL");
  t->SetTag("tag");
  t->SetFontName("Arial");
  t->SetColor(255);
  t->SetSide(qviSides::qvTop);
  t->AddText("A", 1, 2, 90, int16_t{5});
  t->AddText("", 0, 0, 0);
  t->AddText("B", 0.5f, -1, 0);
  t->SetMirror(3, qviMirror::qvMTopToBottom);
  t->AddText("C|D", 3, 4, 0);
  t->AddText("E", 5, 6, 0);
  t->psSetTextCharOffset(5, 1.5f);
  t->psSetTextLineOffset(5, -1);
  texts.Add("", "")->AddText("Q", 0, 0, 0);
  platform::MemoryTextWriter out;
  psWriteTextObjectsXML(texts, out, "  ");
  // A Text line holds x, y, angle, origin and text, then mirror, character offset and line offset.
  // Trailing fields left at 0 are dropped, but E must write its mirror of 0, because the offsets
  // behind it are known by position alone. The Tag line appears only for an object that has a tag,
  // whereas an empty Key is still written.
  const std::string expected = Lines({"  <TEXTOBJECTS>",
                                      "  <Visible>True</Visible>",
                                      "  <TEXTOBJECT>",
                                      "  <Key>LBL</Key>",
                                      "  <Tag>tag</Tag>",
                                      "  <FontName>Arial</FontName>",
                                      "  <Height>0.2</Height>",
                                      "  <Width>0</Width>",
                                      "  <Color>255</Color>",
                                      "  <Visible>True</Visible>",
                                      "  <Side>1</Side>",
                                      "  <Text>1|2|90|5|A</Text>",
                                      "  <Text>0.5|-1|0|1|B|1</Text>",
                                      "  <Text>3|4|0|1|C&pipe;D</Text>",
                                      "  <Text>5|6|0|1|E|0|1.5|-1</Text>",
                                      "  </TEXTOBJECT>",
                                      "  <TEXTOBJECT>",
                                      "  <Key></Key>",
                                      "  <FontName></FontName>",
                                      "  <Height>0.2</Height>",
                                      "  <Width>0</Width>",
                                      "  <Color>0</Color>",
                                      "  <Visible>True</Visible>",
                                      "  <Side>4</Side>",
                                      "  <Text>0|0|0|1|Q</Text>",
                                      "  </TEXTOBJECT>",
                                      "  </TEXTOBJECTS>"});
  EXPECT_EQ(out.Text(), expected);

  platform::MemoryTextReader in(out.Text());
  std::string first;
  in.ReadLine(first);
  TextObjects read;
  psReadTextObjectsXML(read, in);
  ASSERT_EQ(read.Count(), 2);
  auto r = read.Item("LBL");
  ASSERT_TRUE(r);
  // The empty second text was not written, so the later ones move up by one: B is now 2, C|D is 3
  // and E is 4.
  EXPECT_EQ(r->TextCount(), 4);
  EXPECT_EQ(r->Text(2), "B");
  EXPECT_EQ(r->Mirror(2), qviMirror::qvMTopToBottom);
  EXPECT_EQ(r->Text(3), "C|D");
  EXPECT_EQ(r->pfGetTextCharOffset(4), 1.5f);
  EXPECT_EQ(r->pfGetTextLineOffset(4), -1);
  EXPECT_EQ(r->Side(), qviSides::qvTop);
  // Writing the read collection again must give the same text, which also covers the fields not
  // checked one by one above.
  platform::MemoryTextWriter again;
  psWriteTextObjectsXML(read, again, "  ");
  EXPECT_EQ(again.Text(), expected);

  // An empty collection writes nothing at all, not even its opening and closing lines.
  platform::MemoryTextWriter none;
  psWriteTextObjectsXML(TextObjects(), none, "");
  EXPECT_EQ(none.Text(), "");
}

TEST_F(TextObjectsTest, TextsHoldingAmpersandsTagsAndEntityWordsReadBackAsWritten) {
  struct Case {
    const char* text;
    const char* written;  // the text field of the "Text" element
  };
  // An ampersand is escaped where the text also holds a "|", or where it begins a run that would
  // otherwise read back as the pipe entity. Elsewhere it stays, so the reader must leave the amp
  // entity in the third text alone and not shorten it to a bare ampersand.
  const Case cases[] = {
      {"a&pipe;b", "a&amp;pipe;b"},
      {"a&amp;pipe;b", "a&amp;amp;pipe;b"},
      {"R&amp;D", "R&amp;D"},  // no "|" and no entity run: as it stands
      {"R&D|x", "R&amp;D&pipe;x"},
      {"&pipe", "&pipe"},
      // a "<" is followed by "&", so no text holds a tag the element's reader looks for
      {"<x>", "<&x>"},
      {"a </TEXTOBJECT> b", "a <&/TEXTOBJECT> b"},
      {"&amp;<Key>|", "&amp;amp;<&Key>&pipe;"},
      {"ends <", "ends <&"},
  };
  for (const Case& c : cases) {
    TextObjects texts;
    // The collection key is empty here, yet the object is found under K after reading, because the
    // reader files it under its written Key.
    texts.Add("K", "")->AddText(c.text, 1, 2, 0);
    platform::MemoryTextWriter out;
    psWriteTextObjectsXML(texts, out, "");
    EXPECT_NE(out.Text().find(std::string("<Text>1|2|0|1|") + c.written + "</Text>"), std::string::npos)
        << out.Text();
    platform::MemoryTextReader in(out.Text());
    std::string first;
    in.ReadLine(first);
    TextObjects read;
    psReadTextObjectsXML(read, in);
    ASSERT_EQ(read.Count(), 1) << c.text;
    EXPECT_EQ(read.Item("K")->Text(1), c.text);
  }
}

TEST_F(TextObjectsTest, AddRefusesADuplicateKey) {
  TextObjects texts;
  texts.Add("A", "A");
  try {
    // The first argument is the object's own Key, the second the key it is filed under. Only the
    // second clashes, and case does not count: "a" meets "A".
    texts.Add("B", "a");
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kDuplicateKey);
  }
  EXPECT_EQ(texts.Count(), 1);
  texts.Remove("missing");  // ignored
  EXPECT_EQ(texts.Item("missing"), nullptr);
}

TEST_F(TextObjectsTest, ReadingKeepsAnObjectWhoseKeyIsTakenUnderTheNextFreeKey) {
  platform::MemoryTextReader in(
      Lines({"<TEXTOBJECT>", "<Key>K</Key>", "<Text>1|1|0|1|one</Text>", "</TEXTOBJECT>", "<TEXTOBJECT>",
             "<Key>K</Key>", "<Text>2|2|0|1|two</Text>", "</TEXTOBJECT>", "</TEXTOBJECTS>", "after"}));
  TextObjects texts;
  // K1 is taken beforehand, so the second K in the text finds both K and K1 in use and is filed
  // under K2. Its own Key stays K, and the clash is counted as one load error.
  texts.Add("K1", "K1");
  psReadTextObjectsXML(texts, in);
  ASSERT_EQ(texts.Count(), 3);
  EXPECT_EQ(texts.Item("K")->Text(1), "one");
  EXPECT_EQ(texts.Item("K2")->Text(1), "two");
  EXPECT_EQ(texts.Item("K2")->Key(), "K");
  EXPECT_EQ(State().loadErrors.count, 1);
  EXPECT_EQ(in.LineInput(), "after");
}

TEST_F(TextObjectsTest, AFailureNamesTheElementAndTheLine) {
  // Number fields that are no numbers fail the read (type mismatch) instead of reading as 0.
  const char* badLines[] = {"<Visible>maybe</Visible>", "<Color>red</Color>", "<Side>top</Side>",
                            "<Text>1|2|0|x|AB</Text>"};
  for (const char* bad : badLines) {
    platform::MemoryTextReader in(Lines({"<TEXTOBJECT>", "<Key>K</Key>", bad, "</TEXTOBJECT>", "</TEXTOBJECTS>"}));
    TextObjects texts;
    try {
      psReadTextObjectsXML(texts, in);
      // ADD_FAILURE does not leave the test, so the remaining bad lines are still tried.
      ADD_FAILURE() << bad;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::err::kTypeMismatch) << bad;
      EXPECT_EQ(e.Source(), "TEXTOBJECTS") << bad;
      EXPECT_EQ(e.LineText(), bad);
    }
    // The object whose line failed must not stay behind half read in the collection.
    EXPECT_EQ(texts.Count(), 0) << bad;
  }
}

// Key, tag and font name are written escaped, so one holding a tag the reader looks for reads
// back whole and the object's texts and the next object stay where they were.
TEST_F(TextObjectsTest, KeyTagAndFontNameHoldingTagsReadBackWhole) {
  struct Case {
    const char* key;
    const char* tag;
    const char* font;
  } cases[] = {
      {"k</TEXTOBJECT>", "a<TEXT>b", "Arial"},
      {"K", "</TEXTOBJECTS>", "F<Side>1</Side>"},
      {"R&amp;D", "x&lt;y", "<Color>5</Color>"},
  };
  for (const Case& c : cases) {
    TextObjects texts;
    auto object = texts.Add(c.key, c.key);
    object->SetTag(c.tag);
    object->SetFontName(c.font);
    object->AddText("one", 1, 1, 0);
    object->AddText("two", 2, 2, 0);
    texts.Add("next", "next")->AddText("three", 3, 3, 0);
    platform::MemoryTextWriter out;
    psWriteTextObjectsXML(texts, out, "");
    // The extra line shows where reading ends: had a tag inside a key, tag or font name been taken
    // for a real one, the reader would stop at another line.
    platform::MemoryTextReader in(out.Text() + "after\r\n");
    std::string first;
    in.ReadLine(first);
    TextObjects read;
    psReadTextObjectsXML(read, in);
    ASSERT_EQ(read.Count(), 2) << out.Text();
    auto back = read.Item(c.key);
    ASSERT_TRUE(back) << c.key;
    EXPECT_EQ(back->Key(), c.key);
    EXPECT_EQ(back->Tag(), c.tag);
    EXPECT_EQ(back->FontName(), c.font);
    EXPECT_EQ(back->TextCount(), 2);
    EXPECT_EQ(back->Text(2), "two");
    ASSERT_TRUE(read.Item("next"));
    EXPECT_EQ(read.Item("next")->Text(1), "three");
    EXPECT_EQ(in.LineInput(), "after");
  }
}

TEST_F(TextObjectsTest, ACancelStopsAtTheNextLine) {
  platform::MemoryTextReader in(
      Lines({"<Key>K</Key>", "<Text>1|1|0|1|one</Text>", "<Text>2|2|0|1|two</Text>", "</TEXTOBJECT>"}));
  // The pump runs its action on the second call, which falls on the first Text line. That line is
  // still stored, and the flag stops the reading before the next one.
  platform::SetEventPump(
      std::make_shared<platform::ScriptedEventPump>(2, [] { State().cancelRequested = true; }));
  TextObject t;
  // Reading replaces what the object held, so "old" is gone even though the read is cut short.
  t.AddText("old", 0, 0, 0);
  t.psReadTextObjectXML(in);
  // The pump is set globally, so it is taken out again before other code can run the script.
  platform::SetEventPump(nullptr);
  EXPECT_EQ(t.TextCount(), 1);
  EXPECT_EQ(t.Text(1), "one");
  // The line after the cancel is left unread for the caller.
  EXPECT_EQ(in.LineInput(), "<Text>2|2|0|1|two</Text>");
}

}  // namespace
}  // namespace qsb
