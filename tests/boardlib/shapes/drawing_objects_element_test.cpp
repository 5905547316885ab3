// The drawing object's element records, extents and its element of the project files, and the
// collection's element: exact output, round trips, damaged input.
#include <filesystem>
#include <functional>
#include <locale>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/event_pump.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

using Shape = qviDrawingShapes;

// Tests the drawing object's records through in-memory text, so expectations can be exact bytes,
// line ends included. The readers take the file version from the shared read context instead of a
// parameter, so a test that changes the version affects its own later reads.
class DrawingObjectElementTest : public test::LibraryTest {
 protected:
  // The version must be set before anything is read, because it decides how an element line is
  // split: at "|" in the current format, at commas below 6.1. Setting it here lets one test switch
  // to 6.0.0 without putting it back for the next.
  void SetUp() override {
    LibraryTest::SetUp();
    CurrentReadContext().SetVersion(fileversion::kCurrent);  // the current file format
  }
  // The indent goes unchanged in front of every line of the element. The child lines are not
  // nested deeper than the opening one.
  static std::string Written(const DrawingObject& object, std::string_view indent = "") {
    platform::MemoryTextWriter out;
    object.psWriteDrawingObjectXML(out, indent);
    return out.Text();
  }
  static std::string Written(const DrawingObjects& objects, std::string_view indent = "") {
    platform::MemoryTextWriter out;
    psWriteDrawingObjectsXML(objects, out, indent);
    return out.Text();
  }
  // Reads an object from its element text (the "<DrawingObject>" line included).
  static std::shared_ptr<DrawingObject> ReadObject(const std::string& text) {
    platform::MemoryTextReader in(text);
    // The object's reader expects to start after its opening line, so that line is taken off
    // first. Its text is not checked here.
    std::string first;
    in.ReadLine(first);
    auto object = std::make_shared<DrawingObject>();
    object->psReadDrawingObjectXML(in);
    return object;
  }
  static void ReadObjects(DrawingObjects& objects, const std::string& text) {
    platform::MemoryTextReader in(text);
    std::string first;
    in.ReadLine(first);
    psReadDrawingObjectsXML(objects, in);
  }
  // Checks number, source and full message of the error a reader raises. The line in the message
  // is compared without its indentation: a line of "  <DrawingObject>" is expected as
  // "<DrawingObject>". An exception of another type is not caught here and fails the test by
  // itself.
  static void ExpectRaises1008(const std::function<void()>& action, const std::string& source,
                               const std::string& line) {
    try {
      action();
      ADD_FAILURE() << "no error for " << line;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), 1008);
      EXPECT_EQ(e.Source(), source);
      EXPECT_EQ(e.Description(), "Error Parsing XML File, " + source + ", Line: " + line);
    }
  }
};

// A comma as the decimal separator of the C++ global locale.
struct CommaDecimal : std::numpunct<char> {
  // Only the decimal sign changes; digit grouping keeps the default of none, so a difference in
  // the written text can come only from the separator.
  char do_decimal_point() const override { return ','; }
};

TEST_F(DrawingObjectElementTest, TheCircleExampleIsWrittenExactlyAndRoundTrips) {
  // With a comma locale in force the numbers still use ".".
  const std::locale kept = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  DrawingObject object;
  object.psSetDrawingObjectKey("K1");
  ASSERT_EQ(object.ElementAdd(Shape::qvDSCircle, 1.25f, 0.5f, 0, 0, 0.1f, qviFillStyle::qvFillTransparent, 0,
                              255, 255, false, 13),
            1);
  // The element was added with width 0 and not fixed, yet True|1 is written: a centred shape such
  // as the circle gets a fixed width of 1. Fractions lose their leading zero (.5, .1), and the
  // closing 4 is the side a new element starts with, qvAny.
  const std::string expected =
      "  <DrawingObject>\r\n  <Key>K1</Key>\r\n  <Visible>True</Visible>\r\n  <Offset>X0Y0Z0</Offset>\r\n"
      "  <Side>3</Side>\r\n  <DE>3|255|255|1|True|1|1.25|.5|0|0|.1|13|0||False|4</DE>\r\n  "
      "</DrawingObject>\r\n";
  const std::string text = Written(object, "  ");
  // The old global locale comes back before the comparisons, so only the writing runs under the
  // comma; the read and second write in the last check use the normal locale.
  std::locale::global(kept);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(Written(*ReadObject(text), "  "), text);
}

TEST_F(DrawingObjectElementTest, EveryFieldRoundTripsByteForByte) {
  DrawingObject object;
  object.psSetDrawingObjectKey("Probe marks");
  object.SetName("Marks & rods");
  object.SetDescription("fixture drawing");
  object.SetTag("host tag");
  object.SetSide(qviSides::qvBottom);
  object.SetVisible(false);
  object.ElementAdd(Shape::qvDSLine, -1.5f, 2, 3.333333f, -0.25f, 0, qviFillStyle::qvFillSolid, 0.4f,
                    16711680, 0, false, 7, 42, "a|b");  // a tag holding the separator
  object.ElementAdd(Shape::qvDSRectangle, 0, 0, 2, 1, 0, qviFillStyle::qvFillSolid, 2.5f, 0, 65280, true, 10);
  object.ElementAdd(Shape::qvDSPressureRod, 5, 5, 0.5f, 0.75f, 0.25f);
  object.ElementAdd(Shape::qvDSText, 1, 1, 0, 0, 90, qviFillStyle::qvFillSolid, 0, 0, 0, false, 13, 0, "TP1");
  object.SetElementIsOutline(2, true);
  object.SetElementSide(3, qviSides::qvTop);
  // The move is recorded in the offset and also applied to the stored points: the line's start
  // (-1.5, 2) is written as -.5|1. below. The rod's end holds radii, not a point, so it stays
  // .5|.75 while its centre goes from (5, 5) to (6, 4).
  object.Move(1, -1);
  const std::string text = Written(object);
  // Number forms matter for byte equality. A whole coordinate keeps its point (1.), zero is a bare
  // 0, and 4.333333 is cut to 4.33333. A fixed width is a whole number without a point, the 2.5
  // having been rounded to 2, and the text's width of 0 is written as 1.
  EXPECT_EQ(
      text,
      "<DrawingObject>\r\n<Name>Marks & rods</Name>\r\n<Key>Probe marks</Key>\r\n<Visible>False</Visible>\r\n"
      "<Desc>fixture drawing</Desc>\r\n<Tag>host tag</Tag>\r\n<Offset>X1Y-1Z0</Offset>\r\n<Side>2</Side>\r\n"
      "<DE>1|16711680|0|0|False|.4|-.5|1.|4.33333|-1.25|0|7|42|a|b|False|4</DE>\r\n"
      "<DE>2|0|65280|0|True|2|1.|-1.|3.|0|0|10|0||True|4</DE>\r\n"
      "<DE>50|0|0|0|True|1|6.|4.|.5|.75|.25|13|0||False|1</DE>\r\n"
      "<DE>9|0|0|0|False|1|2.|0|0|0|90.|13|0|TP1|False|4</DE>\r\n</DrawingObject>\r\n");
  auto back = ReadObject(text);
  EXPECT_EQ(Written(*back), text);
  EXPECT_EQ(back->ElementTag(1), "a|b");
  EXPECT_EQ(back->ElementSide(3), qviSides::qvTop);
  EXPECT_EQ(back->ElementCount(), 4);
  EXPECT_EQ(back->ElementKey(4), 4);  // read elements are numbered afresh
  EXPECT_FALSE(back->Visible());
}

TEST_F(DrawingObjectElementTest, AnEmptyObjectReadsBackEmptyWithoutAPhantomSlot) {
  DrawingObject object;
  object.psSetDrawingObjectKey("E");
  EXPECT_EQ(object.ElementCount(), 0);
  EXPECT_EQ(object.MinX(), 0);
  EXPECT_EQ(object.MaxX(), 0);
  const std::string text = Written(object);
  // Even an object without elements writes one <DE> line, its empty slot, with shape 0 and side 0.
  // The reader must not count that line as an element.
  EXPECT_NE(text.find("<DE>0|0|0|0|False|1|0|0|0|0|0|0|0||False|0</DE>"), std::string::npos) << text;

  auto back = ReadObject(text);
  EXPECT_EQ(back->ElementCount(), 0);
  // A draw mode of 0 reads as 10, the empty slot's too.
  EXPECT_NE(Written(*back).find("<DE>0|0|0|0|False|1|0|0|0|0|0|10|0||False|0</DE>"), std::string::npos);
  // The first element added fills the one slot; nothing empty stays in front of it.
  EXPECT_EQ(back->ElementAdd(Shape::qvDSRectangle, 0, 0, 1, 1), 1);
  EXPECT_EQ(back->ElementCount(), 1);
  EXPECT_EQ(back->ElementShape(1), Shape::qvDSRectangle);
}

TEST_F(DrawingObjectElementTest, ElementAddOrdersBoxesKeepsLineEndsAndSetsWidthsAndModes) {
  DrawingObject o;
  // A shape of qvDSDrawNone is refused with index 0. It also uses up no key, which the key check
  // in the loop below relies on.
  EXPECT_EQ(o.ElementAdd(Shape::qvDSDrawNone, 1, 1, 2, 2), 0);
  EXPECT_EQ(o.ElementCount(), 0);

  // The first members are the arguments, and those from sx on are what the element must hold
  // afterwards. In the first row (3, 1)-(1, 3) is stored as (1, 1)-(3, 3). In the last, a fixed
  // width of 0.2 rounds to 0 and is then raised to 1. Draw modes 10, 13 and 14 are kept while 0
  // and 15 become 13; a 0 read from a file becomes 10 instead.
  struct Case {
    Shape shape;
    float x1, y1, x2, y2, width;
    bool fixed;
    int16_t mode;
    float sx, sy, ex, ey, storedWidth;
    bool storedFixed;
    int16_t storedMode;
  } cases[] = {
      {Shape::qvDSRectangle, 3, 1, 1, 3, 0, false, 13, 1, 1, 3, 3, 0, false, 13},   // each axis in order
      {Shape::qvDSRectangle, 3, 4, 0, 0, 0, false, 13, 3, 4, 0, 0, 0, false, 13},   // end (0, 0): as given
      {Shape::qvDSLine, 3, 1, 1, 3, 0.4f, false, 15, 3, 1, 1, 3, 0.4f, false, 13},  // a falling line stays
      {Shape::qvDSCircle, 4, 4, 1, 1, 5, false, 0, 4, 4, 1, 1, 1, true, 13},     // centred: thin, not ordered
      {Shape::qvDSCircle, 4, 4, 0, 0, 2.5f, true, 10, 4, 4, 0, 0, 2, true, 10},  // fixed: halves to even
      {Shape::qvDSOblong, 0, 0, 1, 1, 0.2f, true, 14, 0, 0, 1, 1, 1, true, 14},  // fixed 0 becomes 1
  };
  for (const Case& c : cases) {
    const int32_t i = o.ElementAdd(c.shape, c.x1, c.y1, c.x2, c.y2, 0, qviFillStyle::qvFillSolid, c.width, 0,
                                   0, c.fixed, c.mode);
    ASSERT_GT(i, 0);
    const DrawingElement& e = *o.pfElement(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(e.xStart, c.sx);
    EXPECT_EQ(e.yStart, c.sy);
    EXPECT_EQ(e.xEnd, c.ex);
    EXPECT_EQ(e.yEnd, c.ey);
    EXPECT_EQ(e.lineWidth, c.storedWidth);
    EXPECT_EQ(e.fixedWidth, c.storedFixed);
    EXPECT_EQ(e.drawMode, c.storedMode);
    EXPECT_EQ(e.side, qviSides::qvAny);
    EXPECT_TRUE(e.notYetDrawn);
    // Key and index agree only because nothing has been cut from this object; after a cut they
    // part.
    EXPECT_EQ(e.elementKey, i);
  }
  // While a board is drawn in one fixed colour, added elements keep no colours.
  State().fixedColorDraw = true;
  // Both colours are passed as 255, so the zeros below can come only from the fixed-colour state.
  const int32_t i = o.ElementAdd(Shape::qvDSLine, 0, 0, 1, 1, 0, qviFillStyle::qvFillSolid, 1, 255, 255);
  EXPECT_EQ(o.ElementColor(i), 0);
  EXPECT_EQ(o.ElementFillColor(i), 0);
}

TEST_F(DrawingObjectElementTest, CuttingKeepsKeysAndTheExtentsFollow) {
  DrawingObject o;
  o.ElementAdd(Shape::qvDSRectangle, 0, 0, 1, 1);
  o.ElementAdd(Shape::qvDSRectangle, 5, 5, 6, 6);
  o.ElementAdd(Shape::qvDSCircle, 1, 1, 0, 0, 5);  // radius not in the extents
  EXPECT_EQ(o.MaxX(), 6);
  o.ElementCut(2);
  EXPECT_EQ(o.ElementCount(), 2);
  EXPECT_EQ(o.ElementShape(2), Shape::qvDSCircle);
  // Indices close up after a cut but keys do not: the circle moves from slot 3 to slot 2 and keeps
  // key 3.
  EXPECT_EQ(o.ElementKey(2), 3);
  // The extents shrink again once the second rectangle has gone. The circle about (1, 1) would
  // reach 6 if its radius of 5 counted, so 1 shows that only its centre does.
  EXPECT_EQ(o.MaxX(), 1);
  o.ElementCut(7);  // outside: nothing
  EXPECT_EQ(o.ElementCount(), 2);
  EXPECT_EQ(o.ElementAdd(Shape::qvDSRectangle, 0, 0, 1, 1), 3);
  EXPECT_EQ(o.ElementKey(3), 4);  // keys never go back

  o.CutAllElements();
  EXPECT_EQ(o.ElementCount(), 0);
  EXPECT_EQ(o.MinX(), 0);
  EXPECT_EQ(o.MinY(), 0);
  // Cutting everything leaves a box of 20 by 15, unlike a new object, whose extents are all 0.
  EXPECT_EQ(o.MaxX(), 20);
  EXPECT_EQ(o.MaxY(), 15);

  // Setting a point widens the extents at once.
  o.ElementAdd(Shape::qvDSCircle, 1, 1, 0, 0, 5);
  // The first element added afterwards replaces that box instead of widening it, or the maximum
  // would still be 20.
  EXPECT_EQ(o.MaxX(), 1);
  o.SetXStart(1, 9);
  EXPECT_EQ(o.MaxX(), 9);
  // Reading a coordinate outside the slots gives 0 and raises nothing.
  EXPECT_EQ(o.XStart(9), 0);  // outside the slots
}

TEST_F(DrawingObjectElementTest, CuttingManyInOnePassKeepsTheOthersInOrder) {
  DrawingObject o;
  for (int i = 0; i < 6; ++i) o.ElementAdd(Shape::qvDSCircle, static_cast<float>(i), 0, 0, 0, 0.25f);
  // Repeats, any order and indices outside the slots are ignored.
  EXPECT_EQ(o.ElementCutMany({5, 2, 2, 0, 9, -1}), 2);
  ASSERT_EQ(o.ElementCount(), 4);
  EXPECT_EQ(o.ElementKey(1), 1);
  EXPECT_EQ(o.ElementKey(2), 3);
  EXPECT_EQ(o.ElementKey(3), 4);
  EXPECT_EQ(o.ElementKey(4), 6);
  // The last circle, at x = 5, is still there, so the maximum does not move.
  EXPECT_EQ(o.MaxX(), 5);
  EXPECT_EQ(o.ElementCutMany({}), 0);
  EXPECT_EQ(o.ElementCutMany({1, 2, 3, 4}), 4);
  EXPECT_EQ(o.ElementCount(), 0);
  EXPECT_EQ(o.ElementAdd(Shape::qvDSCircle, 0, 0, 0, 0, 1), 1);
  // The one-element hit test answers as ElementFind does.
  EXPECT_TRUE(o.ElementHit(1, 1, 0));
  EXPECT_FALSE(o.ElementHit(1, 1.01f, 0));
  EXPECT_FALSE(o.ElementHit(2, 0, 0));
}

TEST_F(DrawingObjectElementTest, CopyAppendsWholeRecordsAndRefusesNegativeIndices) {
  DrawingObject from, to;
  from.ElementAdd(Shape::qvDSRectangle, 0, 0, 1, 1);
  from.ElementAdd(Shape::qvDSCircle, 2, 2, 0, 0, 1);
  from.SetElementSelected(2, true);
  to.ElementAdd(Shape::qvDSLine, 0, 0, 1, 1);
  from.Copy(to);
  ASSERT_EQ(to.ElementCount(), 3);
  // Keys are copied, not renumbered, so they need not be unique in the target: slots 1 and 2 now
  // both hold key 1.
  EXPECT_EQ(to.ElementKey(3), 2);  // copied with its key and its flags
  EXPECT_TRUE(to.ElementSelected(3));
  // With an index given, just that one element is appended, taking the count from 3 to 4.
  from.Copy(to, 1);
  from.Copy(to, 9);  // beyond the last slot: nothing
  EXPECT_EQ(to.ElementCount(), 4);
  // The source grows while it is being copied, so the copy has to stop at the elements present at
  // the start: 2 become 4.
  from.Copy(from);  // into itself: each element once
  EXPECT_EQ(from.ElementCount(), 4);
  EXPECT_THROW(from.Copy(to, -1), platform::Error);
}

TEST_F(DrawingObjectElementTest, ElementLinesNeedFourteenFieldsAndConvertibleWholeNumbers) {
  const std::string head = "<DrawingObject>\r\n<Key>A</Key>\r\n";
  // Fourteen fields end with the tag; the outline flag and the side may be missing.
  auto object = ReadObject(head + "<DE>1|0|0|0|False|1|0|0|1|1|0|0|0|t</DE>\r\n</DrawingObject>\r\n");
  EXPECT_EQ(object->ElementCount(), 1);
  EXPECT_EQ(object->pfElement(1)->drawMode, 10);  // mode 0 reads as 10
  EXPECT_EQ(object->ElementTag(1), "t");

  // In turn: thirteen fields, a shape that is no number, a flag that is neither True nor False,
  // and a side that is no number. The message quotes the offending line.
  for (const std::string bad :
       {"<DE>1|0|0|0|False|1|0|0|1|1|0|0|0</DE>", "<DE>x|0|0|0|False|1|0|0|1|1|0|0|0|t</DE>",
        "<DE>1|0|0|0|Maybe|1|0|0|1|1|0|0|0|t</DE>", "<Side>top</Side>"})
    ExpectRaises1008([&] { ReadObject(head + bad + "\r\n</DrawingObject>\r\n"); }, "DrawingObject", bad);
  // The file ends inside the element.
  ExpectRaises1008([&] { ReadObject(head); }, "DrawingObject", "<Key>A</Key>");

  // Files below version 6.1 separate the fields with commas.
  CurrentReadContext().SetVersion(FileVersion{6, 0, 0});
  // Commas separate only the fields; the decimal sign is still a point, so 1.5 stays one number.
  object = ReadObject(head + "<DE>2,0,0,0,False,1,1.5,0,2,1,0,13,0,,False,1</DE>\r\n</DrawingObject>\r\n");
  EXPECT_EQ(object->XStart(1), 1.5f);
  EXPECT_EQ(object->ElementSide(1), qviSides::qvTop);
}

TEST_F(DrawingObjectElementTest, CollectionWritesNothingEmptyAndDropsUnkeyedObjects) {
  DrawingObjects objects;
  EXPECT_EQ(Written(objects), "");
  objects.Add("A")->SetNoSave(true);
  // An object marked not to be saved still makes the collection non-empty, so the enclosing pair
  // is written with nothing between. A collection without objects writes no text at all.
  EXPECT_EQ(Written(objects, " "), " <DrawingObjects>\r\n </DrawingObjects>\r\n");
  DrawingObjects back;
  ReadObjects(back, Written(objects));
  EXPECT_EQ(back.Count(), 0);

  const std::string text =
      "<DrawingObjects>\r\n<DrawingObject>\r\n<Key>One</Key>\r\n</DrawingObject>\r\n<Other>1</Other>\r\n"
      "<DrawingObject>\r\n<Name>unkeyed</Name>\r\n</DrawingObject>\r\n"
      "<drawingobject>\r\n<Key>Two</Key>\r\n</DrawingObject>\r\n</DrawingObjects>\r\n";
  // The unknown <Other> line is passed over, the object without a key is left out, and the
  // lower-case <drawingobject> is accepted, so Two ends up as the second item.
  ReadObjects(back, text);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Item(2)->Key(), "Two");

  // A key already in the collection stops the reader; the objects before it stay.
  DrawingObjects dup;
  // Keys are compared without regard to case, so "k" collides with "K".
  ExpectRaises1008(
      [&] {
        ReadObjects(dup,
                    "<DrawingObjects>\r\n<DrawingObject>\r\n<Key>K</Key>\r\n</DrawingObject>\r\n"
                    "  <DrawingObject>\r\n<Key>k</Key>\r\n</DrawingObject>\r\n</DrawingObjects>\r\n");
      },
      "DrawingObjects", "<DrawingObject>");
  EXPECT_EQ(dup.Count(), 1);
  // A failure inside an object names the collection's line; the end of the file too.
  ExpectRaises1008([&] { ReadObjects(dup, "<DrawingObjects>\r\n<DrawingObject>\r\n<Side>x</Side>\r\n"); },
                   "DrawingObjects", "<DrawingObject>");
  ExpectRaises1008([&] { ReadObjects(dup, "<DrawingObjects>\r\n<Other>\r\n"); }, "DrawingObjects", "<Other>");
}

TEST_F(DrawingObjectElementTest, CollectionRoundTripsByteForByte) {
  DrawingObjects objects;
  auto a = objects.Add("Fixture");
  a->ElementAdd(Shape::qvDSRectangle, 0, 0, 10, 8, 0, qviFillStyle::qvFillTransparent, 1, 255);
  a->ElementAdd(Shape::qvDSGuidePin, 1, 1, 0.2f, 0, 0.1f);
  auto b = objects.Add("Empty");
  b->SetSide(qviSides::qvTop);
  const std::string text = Written(objects, "  ");
  DrawingObjects back;
  ReadObjects(back, text);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Item("empty")->ElementCount(), 0);
  // Only the empty slot's draw mode differs: 0 is read as 10.
  std::string expected = text;
  // The second zero in this pattern is the draw mode. The closing side of 0 makes the match
  // certain, because the other elements here were added with side 4.
  const std::string emptySlot = "|0|0|0||False|0</DE>";
  const size_t at = expected.find(emptySlot);
  ASSERT_NE(at, std::string::npos) << text;
  expected.replace(at, emptySlot.size(), "|0|10|0||False|0</DE>");
  EXPECT_EQ(Written(back, "  "), expected);
}

TEST_F(DrawingObjectElementTest, ElementTagsHoldingTagNamesStayElementTags) {
  // An element's tag is free text: one that names the object's tags must neither replace the
  // object's key nor stop the load.
  DrawingObjects objects;
  auto object = objects.Add("K1");
  object->ElementAdd(Shape::qvDSText, 1, 1, 0, 0, 0, qviFillStyle::qvFillSolid, 0, 0, 0, false, 13, 0,
                     "<Key>K2");
  // Taken as the object's own side, this tag would raise error 1008, since "top" is not a number.
  // The tags before and after it would instead silently change the object's key or name.
  object->ElementAdd(Shape::qvDSText, 2, 2, 0, 0, 0, qviFillStyle::qvFillSolid, 0, 0, 0, false, 13, 0,
                     "<Side>top</Side>");
  object->ElementAdd(Shape::qvDSText, 3, 3, 0, 0, 0, qviFillStyle::qvFillSolid, 0, 0, 0, false, 13, 0,
                     "<Name>N");
  DrawingObjects back;
  ReadObjects(back, Written(objects));
  ASSERT_EQ(back.Count(), 1);
  auto read = back.Item(1);
  EXPECT_EQ(read->Key(), "K1");
  EXPECT_EQ(read->Name(), "");
  ASSERT_EQ(read->ElementCount(), 3);
  EXPECT_EQ(read->ElementTag(1), "<Key>K2");
  EXPECT_EQ(read->ElementTag(2), "<Side>top</Side>");
  EXPECT_EQ(read->ElementTag(3), "<Name>N");
}

TEST_F(DrawingObjectElementTest, AProjectWithObjectsAtEveryLevelSavesLoadsAndSavesIdentically) {
  namespace fs = std::filesystem;
  quorvex::test::TempFolder folder("qsb_drawobj");
  const fs::path dir = folder.Path();
  ASSERT_FALSE(dir.empty());
  const std::string first = (dir / "a.qxp").string(), second = (dir / "b.qxp").string();
  {
    auto system = System::Create();
    // Every level gets the same two elements at a different x, so a coordinate shows which level
    // an object came from.
    auto fill = [](DrawingObjects& objects, const std::string& key, float x) {
      auto o = objects.Add(key);
      o->SetName(key + " name");
      o->ElementAdd(Shape::qvDSRectangle, x, 1, x + 2.5f, 3.75f, 0, qviFillStyle::qvFillTransparent, 1, 255);
      o->ElementAdd(Shape::qvDSText, x, 0, 0, 0, 45, qviFillStyle::qvFillSolid, 0, 0, 0, false, 13, 7,
                    "note");
    };
    fill(system->DrawingObjects(), "System", 1);
    auto product = system->Products().Add("Panel");
    fill(product->DrawingObjects(), "Product", 2);
    fill(product->CircuitBoards().DrawingObjects(), "Boards", 3);
    auto board = product->CircuitBoards().Add("MAIN");
    fill(*board->DrawingObjects(), "Board", 4);
    system->Save(first);
    // Loading into the system that was just saved must replace its contents, not add to them,
    // hence the count of 1 below. The product is fetched again because the load builds its objects
    // from the file.
    system->Load(first);
    ASSERT_EQ(system->DrawingObjects().Count(), 1);
    auto back = system->Products().Item(1);
    ASSERT_TRUE(back);
    auto object = back->CircuitBoards().DrawingObjects().Item("boards");
    ASSERT_TRUE(object);  // a real object, not kept lines
    // The owner is not part of the written text, so the load has to set it again for each level.
    EXPECT_EQ(object->pfOwner(), &back->CircuitBoards());
    EXPECT_EQ(back->DrawingObjects().Item(1)->pfOwner(), back.get());
    EXPECT_EQ(system->DrawingObjects().Item(1)->pfOwner(), nullptr);  // the system's objects have none
    EXPECT_EQ(object->ElementCount(), 2);
    EXPECT_EQ(object->ElementTag(2), "note");
    // The objects at the boards level were filled with x = 3, and 3 + 2.5 gives 5.5.
    EXPECT_EQ(object->XEnd(1), 5.5f);
    system->Save(second);
  }
  EXPECT_EQ(platform::ReadWholeFile(first), platform::ReadWholeFile(second));
  // Two files that had both lost their objects would also be equal, so this looks for the board's
  // own rectangle, from x = 4 to 6.5. Its width is not fixed and is therefore written as 1. with
  // the point.
  EXPECT_NE(platform::ReadWholeFile(first).find("<DE>2|255|0|1|False|1.|4.|1.|6.5|3.75|0|13|0||False|4</DE>"),
            std::string::npos);
}

}  // namespace
}  // namespace qsb
