// Test attributes: circuit values, part tests with sensor sites, test plan entries, net tests with
// reference measurements, logic families, power supplies and board-to-board test connections.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/family.h"
#include "boardlib/devices/net_test.h"
#include "boardlib/devices/part_links.h"
#include "boardlib/devices/part_test.h"
#include "boardlib/devices/power.h"
#include "boardlib/devices/reference.h"
#include "boardlib/devices/test_connect.h"
#include "boardlib/devices/test_jet.h"
#include "boardlib/devices/test_plan.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/parts_draw.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/text_file.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

// Builds the boards' test attributes in memory, writes them as text, reads the text back and
// compares bytes or fields; further tests resolve a test connection to its net and record what a
// sensor plate draws. The readers expect the opening line to be consumed already, so the tests cut
// it off before handing the text over. Two table-driven tests wrap the differing read and write
// calls of the types in functions of one signature and run them in a single loop. The tests share
// global state: the file version in the read context, which decides how old lines are split, and
// the printer settings that the drawing test changes.
class TestAttributesTest : public test::LibraryTest {
 protected:
  // The base class sets up first, so the version given here is the one in force when a test body
  // starts. Tests that need the older comma-separated lines lower it to 6.0.0 partway through, and
  // what they read after that point follows the old rules.
  void SetUp() override {
    LibraryTest::SetUp();
    CurrentReadContext().SetVersion(fileversion::kCurrent);
  }
};

// Each element: what its writer gives for the body (after the opening line), read into a fresh
// object and written again gives the same bytes; and whatever follows the element stays unread.
struct ElementCase {
  const char* name;
  // Serves as input and as expected output, so it must have the writer's exact form: field order,
  // CRLF line ends and number spelling such as 1E-07. A line the reader accepts but the writer
  // spells differently would fail the comparison.
  std::string element;  // whole element, opening line included
  // Gets a reader that already stands behind the opening line and returns the whole element,
  // opening line included.
  std::function<std::string(platform::TextReader&)> readAndWrite;
};

// T appears in no parameter, so callers must name it, while the two callables are deduced. They
// are captured by value because the returned function is run long after this call has ended.
template <typename T, typename Read, typename Write>
std::function<std::string(platform::TextReader&)> RoundTrip(Read read, Write write) {
  return [read, write](platform::TextReader& in) {
    // A fresh object for each run, so a field the reader misses shows its default in the output
    // instead of a value left from an earlier case.
    T object;
    read(object, in);
    platform::MemoryTextWriter out;
    write(object, out);
    return out.Text();
  };
}

TEST_F(TestAttributesTest, ElementsRoundTripByteIdentical) {
  // The cases also pin which lines may be missing. The new part test keeps its empty Key and Name
  // lines but has none for Tag, Library or BackTrace, so the writer must leave those out when they
  // are unset. In the net test Ref1 and Ref3 stand without a Ref2, so an empty net in the middle
  // gives no line and does not move the third one up. A ToNetID of 0 is still written.
  const ElementCase cases[] = {
      {"part test",
       "<PartTest>\r\n<Key>K</Key>\r\n<Name>C1 "
       "cap</Name>\r\n<Type>2</Type>\r\n<Tag>t</Tag>\r\n<TestPlan>P</TestPlan>\r\n"
       "<Library>lib</Library>\r\n<FailureMessage>bad</FailureMessage>\r\n<Enable>False</Enable>\r\n"
       "<RemoteSensing>False</RemoteSensing>\r\n<BackTrace>True</BackTrace>\r\n<Safeguard>True</"
       "Safeguard>\r\n"
       "<UpstreamCondition>True</UpstreamCondition>\r\n<UpstreamDisable>True</UpstreamDisable>\r\n"
       "<Adjust>0</Adjust>\r\n<TolMult>2.5</TolMult>\r\n<Parameter>A</Parameter>\r\n<Parameter>C</"
       "Parameter>\r\n"
       "<Value>1|4700|5|5|R|False</Value>\r\n<Value>2|1E-07|10|5||True</Value>\r\n<TestJet>\r\n<Key>J</"
       "Key>\r\n"
       "<Name>n</Name>\r\n<PreAmp>PA1</PreAmp>\r\n<Method>3</Method>\r\n<ProbeType>2</ProbeType>\r\n"
       "<Loc>1.25|-3|0.5|0.75</Loc>\r\n<Drill>0.1|0|-0.1|0|0.04</Drill>\r\n<Rotation>90</Rotation>\r\n"
       "</TestJet>\r\n</PartTest>\r\n",
       RoundTrip<PartTest>(
           [](PartTest& t, platform::TextReader& in) { t.psReadPartTestXML(in); },
           [](const PartTest& t, platform::TextWriter& out) { t.psWritePartTestXML(out, ""); })},
      {"new part test",
       "<PartTest>\r\n<Key></Key>\r\n<Name></Name>\r\n<Type>0</Type>\r\n<Enable>True</Enable>\r\n"
       "<RemoteSensing>True</RemoteSensing>\r\n<Adjust>2</Adjust>\r\n<TolMult>5</TolMult>\r\n</PartTest>\r\n",
       RoundTrip<PartTest>(
           [](PartTest& t, platform::TextReader& in) { t.psReadPartTestXML(in); },
           [](const PartTest& t, platform::TextWriter& out) { t.psWritePartTestXML(out, ""); })},
      {"test plan",
       "<TestPlan>\r\n<Key>K</Key>\r\n<Name>N</Name>\r\n<Tester>3070</Tester>\r\n<NoTest>True</NoTest>\r\n"
       "<Type>1</Type>\r\n<Comment>Retest after rework</Comment>\r\n<Value>1|100|1|1||False</Value>\r\n"
       "</TestPlan>\r\n",
       RoundTrip<TestPlan>(
           [](TestPlan& t, platform::TextReader& in) { t.psReadTestPlanXML(in); },
           [](const TestPlan& t, platform::TextWriter& out) { t.psWriteTestPlanXML(out, ""); })},
      {"net test with reference",
       "<NetTest>\r\n<Key>K</Key>\r\n<Name>N</Name>\r\n<Tag>T</Tag>\r\n<Wiring>critical path</Wiring>\r\n"
       "<Type>ANALOG</Type>\r\n<Connect>C</Connect>\r\n<NOPROBE>True</NOPROBE>\r\n<NOACCESS>False</"
       "NOACCESS>\r\n"
       "<NOMANUAL>True</NOMANUAL>\r\n<CRITICAL>True</CRITICAL>\r\n<DualStage>False</DualStage>\r\n"
       "<ClockType>2</ClockType>\r\n<MinProbeCount>3</MinProbeCount>\r\n<Reference>\r\n<Ref1>GND</Ref1>\r\n"
       "<Ref3>VCC</Ref3>\r\n<MT>1</MT>\r\n<Value>1|10|1|1||False</Value>\r\n<Value>2|1E-09|5|5||False</"
       "Value>\r\n"
       "<Value>3|0.001|0|0||False</Value>\r\n</Reference>\r\n</NetTest>\r\n",
       RoundTrip<NetTest>([](NetTest& t, platform::TextReader& in) { t.psReadNetTestXML(in); },
                          [](const NetTest& t, platform::TextWriter& out) { t.psWriteNetTestXML(out, ""); })},
      {"family",
       "<Family>\r\n<Name>TTL</Name>\r\n<Key>F1</Key>\r\n<DriveHi>2.4</DriveHi>\r\n<DriveLO>0.8</DriveLO>\r\n"
       "<ReceiveHi>2</ReceiveHi>\r\n<ReceiveLo>0.4</ReceiveLo>\r\n<EdgeSpeed>2.5</EdgeSpeed>\r\n"
       "<OpenInputLogic>X</OpenInputLogic>\r\n<Load>pullup</Load>\r\n</Family>\r\n",
       RoundTrip<Family>([](Family& f, platform::TextReader& in) { psReadFamilyXML(f, in); },
                         [](const Family& f, platform::TextWriter& out) { psWriteFamilyXML(f, out, ""); })},
      {"power",
       "<Power>\r\n<Name>P1</Name>\r\n<Key>K</Key>\r\n<ID>3</ID>\r\n<Tag>T</Tag>\r\n<Value>3.3|0.5</"
       "Value>\r\n"
       "<NetRef>VCC</NetRef>\r\n</Power>\r\n",
       RoundTrip<Power>([](Power& p, platform::TextReader& in) { p.psReadPowerXML(in); },
                        [](const Power& p, platform::TextWriter& out) { p.psWritePowerXML(out, ""); })},
      {"test connection",
       "<TestConnect>\r\n<Key>K</Key>\r\n<ToCB>B1</ToCB>\r\n<ToPart>J1</ToPart>\r\n<ToNetID>0</ToNetID>\r\n"
       "<ToPin>3</ToPin>\r\n</TestConnect>\r\n",
       RoundTrip<TestConnect>(
           [](TestConnect& c, platform::TextReader& in) { psReadTestConnectXML(c, in); },
           [](const TestConnect& c, platform::TextWriter& out) { psWriteTestConnectXML(c, out, ""); })},
  };
  for (const ElementCase& c : cases) {
    // The position found is that of the carriage return, and 2 steps over both line-end
    // characters. For "<Power>" it is 7, so the body starts at 9.
    const size_t firstLineEnd = c.element.find("\r\n") + 2;
    // The extra line is a marker: a reader that runs past the closing tag swallows it, and one
    // that stops too early leaves element lines in front of it.
    platform::MemoryTextReader in(c.element.substr(firstLineEnd) + "after\r\n");
    // This call moves the reader through the element, so it has to come before the check of the
    // next unread line.
    EXPECT_EQ(c.readAndWrite(in), c.element) << c.name;
    EXPECT_EQ(in.LineInput(), "after") << c.name;
  }
}

// Every free text of each element, written by the element's writer and read back by its reader,
// comes back as it was: a text holding another field's tag, a closing tag, an entity spelled out
// or a "|" stays in its own field.
struct TextsCase {
  const char* name;
  // Fills every text of a fresh object from `text`, writes it, reads the element back into
  // another fresh object and gives the texts of both: {written, read back}.
  std::function<std::pair<std::vector<std::string>, std::vector<std::string>>(const std::string&)> run;
};

// Binds one type's callables into a TextsCase. The lambda copies them, but of the name it copies
// only the pointer, so the name must outlive the case, as a string literal does.
template <typename T, typename Fill, typename Texts, typename Read, typename Write>
TextsCase TextsOf(const char* name, Fill fill, Texts texts, Read read, Write write) {
  return {name, [=](const std::string& text) {
            T source;
            fill(source, text);
            platform::MemoryTextWriter out;
            write(source, out);
            const std::string written = out.Text();
            // The text to read is what the writer has just produced, less its opening line, so
            // escaping and unescaping are tested as a pair and no particular spelling is required.
            platform::MemoryTextReader in(written.substr(written.find("\r\n") + 2) + "after\r\n");
            T back;
            read(back, in);
            EXPECT_EQ(in.LineInput(), "after") << name << ": " << text;
            // The texts are taken from the filled object and not from the input, so a setter that
            // changes its text does not count as a failed round trip. The parameter types of some
            // of these functions are not const because they reach into the nested sensor or
            // reference.
            return std::make_pair(texts(source), texts(back));
          }};
}

TEST_F(TestAttributesTest, TextsHoldingTagsAndEntitiesStayInTheirField) {
  const TextsCase cases[] = {
      TextsOf<PartTest>(
          "part test",
          [](PartTest& t, const std::string& s) {
            // Each field gets its own prefix, so a text that lands in the wrong field is noticed
            // even though the rest is the same. With "a|b&pipe;c" the key holds "ka|b&pipe;c" and
            // the name "na|b&pipe;c".
            t.SetKey("k" + s);
            t.SetName("n" + s);
            t.SetTag("t" + s);
            t.SetTestPlan("p" + s);
            t.SetLibrary("l" + s);
            t.SetFailureMessage("f" + s);
            // Index 0 appends, so these two calls fill parameters 1 and 2, which is where they are
            // looked up below.
            t.SetParameters(0, "a" + s);
            t.SetParameters(0, "b" + s);
            t.TestJet().SetKey("jk" + s);
            t.TestJet().SetTag("jt" + s);
            t.TestJet().SetPreAmp("jp" + s);
          },
          [](PartTest& t) {
            return std::vector<std::string>{t.Key(),
                                            t.Name(),
                                            t.Tag(),
                                            t.TestPlan(),
                                            t.Library(),
                                            t.FailureMessage(),
                                            t.Parameters(1),
                                            t.Parameters(2),
                                            t.TestJet().Key(),
                                            t.TestJet().Tag(),
                                            t.TestJet().PreAmp()};
          },
          [](PartTest& t, platform::TextReader& in) { t.psReadPartTestXML(in); },
          [](const PartTest& t, platform::TextWriter& out) { t.psWritePartTestXML(out, ""); }),
      TextsOf<TestPlan>(
          "test plan",
          [](TestPlan& t, const std::string& s) {
            t.SetKey("k" + s);
            t.SetName("n" + s);
            t.SetTester("t" + s);
            t.SetComment("c" + s);
          },
          [](const TestPlan& t) {
            return std::vector<std::string>{t.Key(), t.Name(), t.Tester(), t.Comment()};
          },
          [](TestPlan& t, platform::TextReader& in) { t.psReadTestPlanXML(in); },
          [](const TestPlan& t, platform::TextWriter& out) { t.psWriteTestPlanXML(out, ""); }),
      TextsOf<NetTest>(
          "net test with reference",
          [](NetTest& t, const std::string& s) {
            t.SetKey("k" + s);
            t.SetName("n" + s);
            t.SetTag("t" + s);
            t.SetWiring("w" + s);
            t.SetTestType("y" + s);
            t.SetConnect("c" + s);
            t.Reference().SetRefNet1("r1" + s);
            t.Reference().SetRefNet2("r2" + s);
            t.Reference().SetRefNet3("r3" + s);
          },
          [](NetTest& t) {
            return std::vector<std::string>{t.Key(),
                                            t.Name(),
                                            t.Tag(),
                                            t.Wiring(),
                                            t.TestType(),
                                            t.Connect(),
                                            t.Reference().RefNet1(),
                                            t.Reference().RefNet2(),
                                            t.Reference().RefNet3()};
          },
          [](NetTest& t, platform::TextReader& in) { t.psReadNetTestXML(in); },
          [](const NetTest& t, platform::TextWriter& out) { t.psWriteNetTestXML(out, ""); }),
      TextsOf<Family>(
          "family",
          [](Family& f, const std::string& s) {
            f.SetName("n" + s);
            f.SetKey("k" + s);
            f.SetTag("t" + s);
            f.SetOpenInputLogic("o" + s);
          },
          [](const Family& f) {
            // Load is compared although it is not filled: it has to come back as a fresh object
            // has it, whatever the other texts hold.
            return std::vector<std::string>{f.Name(), f.Key(), f.Tag(), f.OpenInputLogic(), f.Load()};
          },
          [](Family& f, platform::TextReader& in) { psReadFamilyXML(f, in); },
          [](const Family& f, platform::TextWriter& out) { psWriteFamilyXML(f, out, ""); }),
      TextsOf<Power>(
          "power",
          [](Power& p, const std::string& s) {
            p.SetName("n" + s);
            p.SetKey("k" + s);
            p.SetTag("t" + s);
            p.SetNetReference("r" + s);
            // A number among the texts shows whether a neighbouring text has disturbed the fields
            // around it. The ID must come back as 7.
            p.SetID(7);
          },
          [](const Power& p) {
            return std::vector<std::string>{p.Name(), p.Key(), p.Tag(), p.NetReference(),
                                            std::to_string(p.ID())};
          },
          [](Power& p, platform::TextReader& in) { p.psReadPowerXML(in); },
          [](const Power& p, platform::TextWriter& out) { p.psWritePowerXML(out, ""); }),
      TextsOf<TestConnect>(
          "test connection",
          [](TestConnect& c, const std::string& s) {
            c.SetKey("k" + s);
            c.SetToCircuitBoard("b" + s);
            c.SetToPart("p" + s);
            c.SetToPin(3);
          },
          [](const TestConnect& c) {
            return std::vector<std::string>{c.Key(), c.ToCircuitBoard(), c.ToPart(),
                                            std::to_string(c.ToPin())};
          },
          [](TestConnect& c, platform::TextReader& in) { psReadTestConnectXML(c, in); },
          [](const TestConnect& c, platform::TextWriter& out) { psWriteTestConnectXML(c, out, ""); }),
  };
  // Each text aims at a different slip. An opening tag inside a text could start another field,
  // and a closing tag could end the element or the one around it. "A&amp;B" must come back with
  // its entity still spelled out, so decoding it to "A&B" fails. "a|b&pipe;c" holds both the bar
  // and its spelling, which must stay distinct. "ends in <" puts the bracket right against the
  // closing tag.
  const std::string texts[] = {
      "check <Library> fit",
      "A&amp;B",
      "x&lt;y",
      "a|b&pipe;c",
      "ends in <",
      "<Key><Name><Tag><Desc><ID><Type><Value><TestJet><Reference><ToCB><ToPart><NetRef>",
      "</PartTest></TestJet></TestPlan></NetTest></Reference></Family></Power></TestConnect>",
  };
  for (const TextsCase& c : cases) {
    for (const std::string& text : texts) {
      const auto [written, back] = c.run(text);
      EXPECT_EQ(back, written) << c.name << ": " << text;
    }
  }
}

TEST_F(TestAttributesTest, CircuitValueLinesDefinitionsAndTexts) {
  CircuitValue value;
  // The definition gives the value, a type word and two tolerances. The type comes first in the
  // written line, so OHM turns into the leading 1.
  value.ValueDef("4700,OHM,5,5");
  platform::MemoryTextWriter out;
  value.psWriteCircuitValueXML(out, "  ");
  EXPECT_EQ(out.Text(), "  <Value>1|4700|5|5||False</Value>\r\n");
  // The value is scaled to a prefix, 4700 becoming 4.7K, and the flag decides whether the unit
  // follows. A null pointer is allowed and gives "Undefined".
  EXPECT_EQ(gfFormatCircuitValue(&value, false), "4.7KOhm");
  EXPECT_EQ(gfFormatCircuitValue(&value, true), "4.7K");
  EXPECT_EQ(gfFormatCircuitValue(nullptr, false), "Undefined");
  EXPECT_EQ(gfFormatValueTolerance("RES", &value), "+/- 5%");
  EXPECT_EQ(gfFormatValueTolerance("SWITCH", &value), "");
  // Tolerances of 5 and -5 still count as equal, so the comparison goes by size and the short
  // "+/-" form stays.
  value.SetnTol(-5);
  EXPECT_EQ(gfFormatValueTolerance("RES", &value), "+/- 5%");
  value.SetpTol(10);
  EXPECT_EQ(gfFormatValueTolerance("RES", &value), "+10, --5%");

  CircuitValue partial;
  partial.SetKey("k");
  partial.SetAllowZeroValue(true);
  partial.ValueDef("4.7,FARAD");
  EXPECT_EQ(partial.ValueType(), qviValueType::qvVTFarad);
  // A line of four fields replaces only what it holds: the key and the zero flag set before stay
  // as they were.
  partial.psReadCircuitValueXML("<Value>3|2|1|1</Value>");
  EXPECT_EQ(partial.Key(), "k");
  EXPECT_TRUE(partial.AllowZeroValue());
  EXPECT_FLOAT_EQ(partial.Value(), 2);
  // An unknown type word resets the type to none; the type from the earlier line is not kept.
  partial.ValueDef("1,BOGUS");
  EXPECT_EQ(partial.ValueType(), qviValueType::qvVTNone);

  CircuitValue text;
  text.SetValue(7);
  // For type 13 the second field is text. It goes to ValueStr, and the number 7 set before is left
  // alone.
  text.psReadCircuitValueXML("<Value>13|free text|0|0||False</Value>");
  EXPECT_EQ(text.ValueStr(), "free text");
  EXPECT_FLOAT_EQ(text.Value(), 7);
  // The version has to be lowered before the read, since the reader picks the separator by it. The
  // comma line then splits like a bar line, and its fourth field is pTol, here 2.
  CurrentReadContext().SetVersion(FileVersion{6, 0, 0});
  CircuitValue old;
  old.psReadCircuitValueXML("<Value>1,0.5,1,2</Value>");
  EXPECT_FLOAT_EQ(old.Value(), 0.5f);
  EXPECT_FLOAT_EQ(old.pTol(), 2);
}

TEST_F(TestAttributesTest, PartTestParametersCopyAndValues) {
  PartTest test;
  test.SetParameters(1, "A");
  test.SetParameters(0, "");
  // An index past the end appends at the next place and opens no gap: with two parameters held, 9
  // fills the third.
  test.SetParameters(9, "C");
  EXPECT_EQ(test.ParameterCount(), 3);
  EXPECT_EQ(test.Parameters(2), "");
  auto keyed = std::make_shared<CircuitValue>();
  keyed->SetKey("I");
  keyed->SetValue(1);
  test.Values().Add(keyed, "I");
  test.Values().Add(std::make_shared<CircuitValue>());
  test.TestJet().SetPreAmp("PA");
  test.TestJet().SetDrill(1, qviAxes::qvXAxis, 0.1f);

  PartTest target;
  test.Copy(target);
  // Copy merges into the target instead of replacing it. The target holds two values after the
  // first call and three after the second.
  test.Copy(target);
  ASSERT_TRUE(target.pfHasTestJet());
  EXPECT_EQ(target.TestJet().PreAmp(), "PA");
  EXPECT_FLOAT_EQ(target.TestJet().Drill(1, qviAxes::qvXAxis), 0.0f);  // holes are not copied
  EXPECT_EQ(target.Values().Count(), 3);  // the keyed value updated in place, the unkeyed one added twice
  // Parameters are not part of the copy: the source has three and the target none.
  EXPECT_EQ(target.ParameterCount(), 0);

  // Parameters A, empty, C are written as two lines and read back as A and C.
  platform::MemoryTextWriter out;
  test.psWritePartTestXML(out, "");
  const std::string text = out.Text();
  platform::MemoryTextReader in(text.substr(text.find("\r\n") + 2));
  PartTest back;
  back.psReadPartTestXML(in);
  // The empty parameter has no line to keep its place, so C moves from the third place to the
  // second. Code that relies on parameter numbers must not expect them to survive a file when one
  // is empty.
  EXPECT_EQ(back.ParameterCount(), 2);
  EXPECT_EQ(back.Parameters(2), "C");
}

TEST_F(TestAttributesTest, TestJetSettersTransformsAndOldSeparators) {
  TestJet jet;
  jet.SetDrill(1, qviAxes::qvXAxis, 0.1f);
  jet.SetDrillDiam(0.04f);
  // A diameter of 0 is ignored, so this setter cannot be used to clear the holes.
  jet.SetDrillDiam(0);
  EXPECT_FLOAT_EQ(jet.DrillDiam(), 0.04f);
  EXPECT_FLOAT_EQ(jet.Drill(3, qviAxes::qvXAxis), 0.0f);
  // Setting an empty PreAmp is what clears the holes, both the diameter and the offsets. The
  // reader treats an empty PreAmp line differently, as the end of this test shows.
  jet.SetPreAmp("");
  EXPECT_FLOAT_EQ(jet.DrillDiam(), 0.0f);
  EXPECT_FLOAT_EQ(jet.Drill(1, qviAxes::qvXAxis), 0.0f);

  jet.SetXCenter(2);
  jet.SetYCenter(5);
  jet.SetWidth(1);
  jet.SetHeight(3);
  // Swapping the axes swaps the size along with the centre: a 1 x 3 plate at (2, 5) becomes a 3 x
  // 1 plate at (5, 2).
  jet.psSwapTestJetXY(0, 0);
  EXPECT_FLOAT_EQ(jet.XCenter(), 5);
  EXPECT_FLOAT_EQ(jet.YCenter(), 2);
  EXPECT_FLOAT_EQ(jet.Width(), 3);
  EXPECT_FLOAT_EQ(jet.Height(), 1);
  // The argument is the sum of the old and new coordinates, not the mirror axis. With 10 the
  // centre goes from 5 to 10 - 5 = 5, where an axis at 10 would give 15. With 0 the y of 2 becomes
  // -2.
  jet.psMirrorTestJetLeftToRight(10);
  jet.psMirrorTestJetTopToBottom(0);
  EXPECT_FLOAT_EQ(jet.XCenter(), 5);
  EXPECT_FLOAT_EQ(jet.YCenter(), -2);

  CurrentReadContext().SetVersion(FileVersion{6, 0, 0});
  platform::MemoryTextReader in("<Loc>1.25,-3,0.5,0.75</Loc>\r\n<PreAmp></PreAmp>\r\n</TestJet>\r\n");
  TestJet old;
  // Set before the read, so that a reader clearing the holes on the empty PreAmp line would be
  // noticed.
  old.SetDrillDiam(0.05f);
  old.psReadTestJetXML(in);
  EXPECT_FLOAT_EQ(old.YCenter(), -3);
  EXPECT_FLOAT_EQ(old.Height(), 0.75f);
  EXPECT_FLOAT_EQ(old.DrillDiam(), 0.05f);  // an empty PreAmp line does not clear the holes
  EXPECT_FLOAT_EQ(old.Rotation(), 0);
}

TEST_F(TestAttributesTest, ReadersStopWhereTheirRulesSay) {
  // A flag that does not convert ends the net test; the flags after it keep their values.
  platform::MemoryTextReader netIn("<NOPROBE>yes</NOPROBE>\r\n<CRITICAL>True</CRITICAL>\r\n</NetTest>\r\n");
  NetTest net;
  net.psReadNetTestXML(netIn);
  EXPECT_FALSE(net.NoProbe());
  EXPECT_FALSE(net.Critical());

  // A value without its bar sets the voltage and ends the supply.
  platform::MemoryTextReader powerIn("<Value>3.3</Value>\r\n<NetRef>VCC</NetRef>\r\n</Power>\r\n");
  Power power;
  // The reader stops at the first line, so the net reference behind it is never reached and stays
  // empty.
  power.psReadPowerXML(powerIn);
  EXPECT_FLOAT_EQ(power.Voltage(), 3.3f);
  EXPECT_EQ(power.NetReference(), "");
  // The limit is the second field of the value, whatever follows a further bar.
  platform::MemoryTextReader threeFieldsIn("<Value>5|0.5|1</Value>\r\n<NetRef>VCC</NetRef>\r\n</Power>\r\n");
  Power threeFields;
  threeFields.psReadPowerXML(threeFieldsIn);
  EXPECT_FLOAT_EQ(threeFields.Voltage(), 5.0f);
  EXPECT_FLOAT_EQ(threeFields.CurrentLimit(), 0.5f);
  EXPECT_EQ(threeFields.NetReference(), "VCC");
  platform::MemoryTextReader idIn("<ID>2.6</ID>\r\n</Power>\r\n");
  // The ID is rounded to the nearest whole number: 2.6 gives 3, where cutting off the fraction
  // would give 2.
  power.psReadPowerXML(idIn);
  EXPECT_EQ(power.ID(), 3);

  // A test connection's closing line in capitals ends it; two keys: the first wins; a bad pin is passed over.
  platform::MemoryTextReader connectIn(
      "<Key>A</Key>\r\n<Key>B</Key>\r\n<ToPin>A</ToPin>\r\n<ToPin>4</ToPin>\r\n</TESTCONNECT>\r\n<Key>after</"
      "Key>\r\n");
  TestConnect connect;
  psReadTestConnectXML(connect, connectIn);
  EXPECT_EQ(connect.Key(), "A");
  EXPECT_EQ(connect.ToPin(), 4);
  // The key line behind the closing tag is still unread. The key itself could not show this,
  // because a later key is ignored anyway.
  EXPECT_EQ(connectIn.LineInput(), "<Key>after</Key>");
  platform::MemoryTextWriter none;
  psWriteTestConnectXML(connect, none, "");
  EXPECT_EQ(none.Text(), "");  // no target board, nothing written

  // SetLoad stores its word in capitals and keeps the old load when given a word it does not take,
  // so "pullup" leaves DOWN. The family reader is more lenient, as the round trip above keeps
  // "pullup". The edge speed loses its sign, -2.5 becoming 2.5.
  Family family;
  family.SetLoad("down");
  family.SetLoad("pullup");
  family.SetEdgeSpeed(-2.5f);
  family.SetName("");
  EXPECT_EQ(family.Load(), "DOWN");
  EXPECT_FLOAT_EQ(family.EdgeSpeed(), 2.5f);
  EXPECT_EQ(family.Name(), "");
}

TEST_F(TestAttributesTest, ReferenceValuesComeBackToTheirSlots) {
  Reference reference;
  // A new reference hands out a value that can be set at once, and its type is ohm even in the
  // capacitance slot. The type therefore has to be set by hand if it is to name the slot.
  EXPECT_EQ(reference.Capacitance().ValueType(), qviValueType::qvVTOhm);
  reference.Capacitance().SetValueType(qviValueType::qvVTFarad);
  reference.Capacitance().SetValue(1e-9f);
  reference.SetRefNet2("GND");
  platform::MemoryTextWriter out;
  reference.psWriteReferenceXML(out, "");
  const std::string text = out.Text();
  platform::MemoryTextReader in(text.substr(text.find("\r\n") + 2));
  Reference back;
  back.BuildObject(in);
  EXPECT_EQ(back.RefNet2(), "GND");
  // Presence is asked before any value is taken from the object read back, because the accessors
  // also work on a slot that held nothing.
  EXPECT_FALSE(back.pfHasResistance());
  ASSERT_TRUE(back.pfHasCapacitance());
  EXPECT_FLOAT_EQ(back.Capacitance().Value(), 1e-9f);
  EXPECT_EQ(text.find("ValueFor"), std::string::npos);  // typed as named: written as always
}

TEST_F(TestAttributesTest, ReferenceValuesLeftAtOhmComeBackThroughTheNetTest) {
  // Values keep the type ohm they are made with; each must still come back to its own slot.
  struct Case {
    bool r, c, l;
    qviValueType rType;
  } cases[] = {{false, true, false, qviValueType::qvVTOhm},
               {false, false, true, qviValueType::qvVTOhm},
               {false, true, true, qviValueType::qvVTOhm},
               {true, false, true, qviValueType::qvVTFarad}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r << c.c << c.l);
    NetTest net;
    // Only the slots the case names are touched, since the presence checks below expect the others
    // to be empty.
    if (c.r) {
      net.Reference().Resistance().SetValueType(c.rType);
      net.Reference().Resistance().SetValue(10);
    }
    if (c.c) net.Reference().Capacitance().SetValue(1e-9f);
    if (c.l) net.Reference().Inductance().SetValue(2e-6f);
    platform::MemoryTextWriter out;
    net.psWriteNetTestXML(out, "");
    const std::string text = out.Text();
    platform::MemoryTextReader in(text.substr(text.find("\r\n") + 2));
    NetTest back;
    back.psReadNetTestXML(in);
    // Ends the test here if the reference was not read, because the checks below would otherwise
    // look at an empty one.
    ASSERT_TRUE(back.pfHasReference());
    Reference& ref = back.Reference();
    EXPECT_EQ(ref.pfHasResistance(), c.r);
    EXPECT_EQ(ref.pfHasCapacitance(), c.c);
    EXPECT_EQ(ref.pfHasInductance(), c.l);
    if (c.r) { EXPECT_FLOAT_EQ(ref.Resistance().Value(), 10); }
    if (c.c) { EXPECT_FLOAT_EQ(ref.Capacitance().Value(), 1e-9f); }
    if (c.l) { EXPECT_FLOAT_EQ(ref.Inductance().Value(), 2e-6f); }
    // Written again, the element is the same.
    platform::MemoryTextWriter again;
    back.psWriteNetTestXML(again, "");
    EXPECT_EQ(again.Text(), text);
  }
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

class TestConnectNetTest : public test::LibraryTest {};

TEST_F(TestConnectNetTest, ToNetFindsThePinsNetAndRemembersIt) {
  auto product = std::make_shared<Product>();
  auto board = product->CircuitBoards().Add("B1", "B1");
  ASSERT_TRUE(board);
  auto part = board->Parts()->Add("J1");
  // Pins 1 and 2 carry net ID 0 and only pin 3 carries 42, so picking the wrong pin cannot lead to
  // SIG.
  part->PinAdd1("1", 1, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  part->PinAdd1("2", 2, 0, qviSides::qvTop, 0, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  part->PinAdd1("3", 3, 0, qviSides::qvTop, 42, qviAccessType::qvATAccessible, qviPinConnect::qviPMNone);
  auto net = board->Nets()->Add("SIG", 42);
  auto other = board->Nets()->Add("GND", 7);

  TestConnect connect;
  connect.SetToCircuitBoard("B1");
  // The part is named in small letters while the board has "J1", so the search must ignore case.
  connect.SetToPart("j1");
  connect.SetToPin(3);
  EXPECT_EQ(connect.ToNet(nullptr), nullptr);
  // The search goes from the board name to the part, its pin, the pin's net ID 42 and then the net
  // with that ID. On success the ID is stored in the connection, which the next check reads.
  EXPECT_EQ(connect.ToNet(product.get()), net);
  EXPECT_EQ(connect.ToNetID(), 42);
  connect.SetToNetID(7);  // a set net ID wins over the part and pin
  EXPECT_EQ(connect.ToNet(product.get()), other);
  // The product has no board B2, so the result is null although the call before found a net: the
  // lookup depends on the board named at the time.
  connect.SetToCircuitBoard("B2");
  EXPECT_EQ(connect.ToNet(product.get()), nullptr);
}

}  // namespace
}  // namespace qsb

namespace qsb {
namespace {

class TestJetDrawingTest : public test::LibraryTest {};

TEST_F(TestJetDrawingTest, PlateAndHolesWithTheirColours) {
  TestJet jet;
  jet.SetXCenter(1);
  jet.SetYCenter(2);
  jet.SetWidth(2);
  jet.SetHeight(1);
  jet.SetRotation(90);
  jet.SetPreAmp("PA");
  jet.SetDrill(1, qviAxes::qvXAxis, 0.5f);
  jet.SetDrill(2, qviAxes::qvXAxis, -0.5f);
  jet.SetDrillDiam(0.1f);
  // The palette is global and is read while drawing, so it has to be set before each surface is
  // drawn on.
  PrintingState().printerPalette = 2;  // colour

  platform::RecordingSurface screen;
  jet.psDrawTestJet(screen, true, 16711935, 16744703);
  // The turned plate (outline and centre cross, six lines), then the two holes.
  ASSERT_EQ(screen.Calls().size(), 8u);
  const platform::DrawCall& plate = screen.Calls()[0];
  EXPECT_EQ(plate.kind, platform::DrawKind::Line);
  EXPECT_EQ(plate.color, 16711935);
  // Turned a quarter: the 2 x 1 plate stands 1 wide and 2 high about (1, 2).
  EXPECT_NEAR(plate.args[0], 1.5, 1e-5);
  EXPECT_NEAR(plate.args[1], 1.0, 1e-5);
  EXPECT_NEAR(plate.args[2], 0.5, 1e-5);
  EXPECT_NEAR(plate.args[3], 1.0, 1e-5);
  EXPECT_EQ(screen.Calls()[6].kind, platform::DrawKind::Circle);
  // The hole sits at 1 + 0.5 = 1.5, so its offset is not turned with the plate; a quarter turn
  // would have put it at x = 1. The circle's third argument is the radius, half of the 0.1
  // diameter.
  EXPECT_NEAR(screen.Calls()[6].args[0], 1.5, 1e-6);
  EXPECT_NEAR(screen.Calls()[7].args[2], 0.05, 1e-6);

  jet.SetSelected(true);
  jet.SetDrillDiam(0.1f);
  platform::RecordingSurface selected;
  jet.psDrawTestJet(selected, true, 16711935, 16744703);
  // Selection replaces the colour passed in when drawing on the screen.
  EXPECT_EQ(selected.Calls()[0].color, 255);

  PrintingState().printerPalette = 1;  // black and white
  platform::RecordingSurface print;
  jet.psDrawTestJet(print, false, 16711935, 16744703);
  // The jet is still selected, but the black-and-white palette wins when printing: the pen is 0,
  // neither the selection colour nor the one passed in.
  EXPECT_EQ(print.Calls()[0].color, 0);
  EXPECT_EQ(print.FillColor(), 16777215);

  // Printing, the part's drawing hands in the picture box: the page gets the black-and-white
  // pen, the white transparent fill and the holes; the picture box is left alone.
  CircuitBoard board;
  auto u1 = board.Parts()->Add("U1");
  auto sensorTest = std::make_shared<PartTest>();
  sensorTest->SetKey("JET|i5000");
  sensorTest->SetTestType(qviPartTestType::qvPTTTestJet);
  jet.Copy(sensorTest->TestJet());
  // The holes are given again after the copy, since the circle count at the end needs both of
  // them.
  sensorTest->TestJet().SetDrill(1, qviAxes::qvXAxis, 0.5f);
  sensorTest->TestJet().SetDrill(2, qviAxes::qvXAxis, -0.5f);
  sensorTest->TestJet().SetDrillDiam(0.1f);
  u1->Tests().Add(sensorTest, "JET|i5000");
  platform::RecordingPrinter printer(8.5, 11, 96);
  // The printer starts with a different colour and a solid fill, so the later checks can pass only
  // if the drawing has changed both.
  printer.SetFillColor(16744703);
  printer.SetFillStyle(platform::FillStyle::Solid);
  // The global state holds the address of a local object, so it is set back to null right after
  // the drawing call, before the printer goes out of scope.
  RenderingState().printer = &printer;
  platform::RecordingSurface picture;
  psDrawPartTestJet(*u1, picture, false, 16711935, 16744703, "");
  RenderingState().printer = nullptr;
  EXPECT_TRUE(picture.Calls().empty());
  EXPECT_EQ(printer.FillColor(), 16777215);
  EXPECT_EQ(printer.FillStyle(), platform::FillStyle::Transparent);
  size_t circles = 0;
  for (const platform::DrawCall& call : printer.Calls()) {
    EXPECT_EQ(call.color, 0);
    if (call.kind == platform::DrawKind::Circle) ++circles;
  }
  EXPECT_EQ(circles, 2u);
}

}  // namespace
}  // namespace qsb
