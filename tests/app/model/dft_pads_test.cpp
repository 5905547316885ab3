// The ICT access pad rules: the default table, the ICTAccessPads section written and read back,
// the pad status of each rule as one table of cases, the descriptions and the status cache.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/base/dft_spacing_table.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/model_lookups.h"
#include "app/model/dft_pads.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/text_file.h"
#include "platform/services.h"
#include "platform/ui/data_grid.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"
#include "tests/common/temp_folder.h"

namespace qx {
namespace {

using qsb::qviAccessType;

// Each Pad line holds, in order, the pad type, the include flag, the bottom size, the access code,
// the bottom relief, the top size and the top relief. Types 3, 5, 6, 8, 9 and 10 have a relief of
// 0. The text is compared character for character, so the two indents, the CRLF line ends and the
// short number form (0.01, not 0.010) are all part of the format.
const char* const kDefaultPadsSection =
    "  <ICTAccessPads>\r\n"
    "      <Pad>1|True|0.022|2|0.022|0.022|0.022</Pad>\r\n"
    "      <Pad>2|True|0.022|2|0.022|0.022|0.022</Pad>\r\n"
    "      <Pad>3|True|0.022|2|0|0.022|0</Pad>\r\n"
    "      <Pad>4|False|0.022|2|0.022|0.022|0.022</Pad>\r\n"
    "      <Pad>5|False|0.022|2|0|0.022|0</Pad>\r\n"
    "      <Pad>6|False|0.022|2|0|0.022|0</Pad>\r\n"
    "      <Pad>7|True|0.022|2|0.022|0.022|0.022</Pad>\r\n"
    "      <Pad>8|True|0.004|2|0|0.004|0</Pad>\r\n"
    "      <Pad>9|True|0.01|2|0|0.01|0</Pad>\r\n"
    "      <Pad>10|True|0.01|2|0|0.01|0</Pad>\r\n"
    "  </ICTAccessPads>\r\n";

// Turns saved text into the line list XMLLoad takes. Lines are cut at CRLF and lose their leading
// spaces, so tags start at column 0. Text after the last CRLF would be dropped, which costs
// nothing here because the written section ends with one.
std::vector<std::string> PadsLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    std::string line = text.substr(start, end - start);
    // On a line of spaces only, find_first_not_of gives npos and the erase empties the whole line;
    // it still becomes an entry, so indexes keep matching the text.
    line.erase(0, line.find_first_not_of(' '));
    lines.push_back(line);
    // Skips both characters of the CRLF; the loop's next find starts from here.
    start = end + 2;
  }
  return lines;
}

TEST(DftPadsRules, DefaultTableWrittenAndReadBack) {
  clsDFTPads pads;
  // Type 0 and side 0 are tolerated and answer false or 0, while type 11, one past the last rule,
  // throws.
  EXPECT_FALSE(pads.Include(0));
  EXPECT_FALSE(pads.Include(5));
  EXPECT_TRUE(pads.Include(8));
  EXPECT_FLOAT_EQ(pads.MinSize(1, 8), 0.004f);
  EXPECT_FLOAT_EQ(pads.MinRelief(2, 7), 0.022f);
  EXPECT_EQ(pads.MinSize(0, 1), 0);
  EXPECT_THROW(pads.Include(11), std::out_of_range);
  platform::MemoryTextWriter out;
  pads.XMLSave(out, "");
  EXPECT_EQ(out.Text(), kDefaultPadsSection);

  clsDFTPads changed;
  // Each field gets its own pattern so that a swapped side or field shows up. Type 4, for
  // instance, has include true, access 2, sizes 0.04 (top) and 0.08 (bottom), and reliefs 0.02 and
  // 0.024. None of these sizes equals the default 0.022, so a value that was not read back would
  // be noticed.
  for (int32_t t = 1; t <= 10; ++t) {
    changed.SetInclude(t, t % 2 == 0);
    changed.SetAccess(t, 1 + t % 3);
    changed.SetMinSize(1, t, 0.01f * t);
    changed.SetMinSize(2, t, 0.02f * t);
    changed.SetMinRelief(1, t, 0.005f * t);
    changed.SetMinRelief(2, t, 0.006f * t);
  }
  platform::MemoryTextWriter written;
  changed.XMLSave(written, "");
  clsDFTPads back;
  const auto lines = PadsLines(written.Text());
  size_t index = 0;
  EXPECT_TRUE(back.XMLLoad(lines, index, "ICTAccessPads"));
  // XMLLoad leaves the index on the closing tag, not behind it, so a caller that goes on reading
  // has to step over that line itself.
  EXPECT_EQ(index, lines.size() - 1);
  for (int32_t t = 1; t <= 10; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(back.Include(t), t % 2 == 0);
    EXPECT_EQ(back.Access(t), 1 + t % 3);
    EXPECT_FLOAT_EQ(back.MinSize(1, t), 0.01f * t);
    EXPECT_FLOAT_EQ(back.MinSize(2, t), 0.02f * t);
    // These six types keep no relief: whatever was set, 0 comes back after loading. Type 5 was
    // given 0.025 and reads 0, while type 7 keeps its 0.035 and 0.042.
    const bool noRelief = t == 3 || t == 5 || t == 6 || t >= 8;
    EXPECT_FLOAT_EQ(back.MinRelief(1, t), noRelief ? 0 : 0.005f * t);
    EXPECT_FLOAT_EQ(back.MinRelief(2, t), noRelief ? 0 : 0.006f * t);
  }
}

TEST(DftPadsRules, ShortLinesDecimalCommasAndABadFieldEndingTheSection) {
  clsDFTPads pads;
  // The first Pad line stops after the access code, so its top size is taken from the bottom size,
  // 0.03. The second uses commas as decimal signs and gives only the bottom relief. In the third,
  // "x" stands where the bottom relief belongs and 0.04 is the top size.
  std::vector<std::string> lines = {"<ICTAccessPads>", "<Pad>3|True|0.03|1</Pad>", "<Pad>1|1|0,05|2|0,04</Pad>",
                                    "<Pad>2|False|0.03|2|x|0.04</Pad>", "</ICTAccessPads>"};
  size_t index = 0;
  EXPECT_TRUE(pads.XMLLoad(lines, index, "ICTAccessPads"));
  EXPECT_EQ(index, 4u);
  EXPECT_FLOAT_EQ(pads.MinSize(1, 3), 0.03f);
  EXPECT_FLOAT_EQ(pads.MinSize(2, 3), 0.03f);
  EXPECT_EQ(pads.Access(3), 1);
  EXPECT_EQ(pads.MinRelief(1, 3), 0);  // reset at the section's end
  EXPECT_FLOAT_EQ(pads.MinSize(1, 1), 0.05f);
  EXPECT_FLOAT_EQ(pads.MinRelief(1, 1), 0.04f);  // a fifth field: the top side takes it
  EXPECT_FLOAT_EQ(pads.MinRelief(2, 2), 0.03f);  // no number in the fifth field: the size
  EXPECT_FLOAT_EQ(pads.MinSize(1, 2), 0.04f);

  clsDFTPads broken;
  // Type 12 has no rule, so loading stops at index 2 and returns false. The line before it stays
  // applied, and the good line after it is never reached, which is why type 2 still has its
  // default of 0.022.
  lines = {"<ICTAccessPads>", "<Pad>1|True|0.05|2</Pad>", "<Pad>12|True|0.05|2</Pad>", "<Pad>2|True|0.07|2</Pad>",
           "</ICTAccessPads>"};
  index = 0;
  EXPECT_FALSE(broken.XMLLoad(lines, index, "ICTAccessPads"));
  EXPECT_EQ(index, 2u);
  EXPECT_FLOAT_EQ(broken.MinSize(1, 1), 0.05f);
  EXPECT_FLOAT_EQ(broken.MinSize(1, 2), 0.022f);
  EXPECT_FLOAT_EQ(broken.MinRelief(1, 1), 0.05f);  // no reset after a bad line

  // A field that does not convert (also one beyond the float range, or an access beyond a 16-bit
  // whole number) ends the section there; the fields are taken in order, so those before it on
  // its line are already set and the later ones keep the pad type's rule.
  struct BadField {
    // One Pad line for type 1 and the state expected after it fails. The expected values are
    // listed in the order in which the loader takes the fields, except for the access code, which
    // is read between the bottom size and the bottom relief.
    const char* pad;
    bool include;
    float bottomSize, bottomRelief, topSize, topRelief;
    int32_t access;
  };
  // In the line ending in -1E+39, include, bottom size 0.05, access 3 and bottom relief 0.04 are
  // already stored when the top size fails. The top side keeps 0.022: bottom values are not handed
  // to it from a failing line, as they are from a good short one.
  const BadField badFields[] = {
      {"<Pad>1|False|x|3</Pad>", false, 0.022f, 0.022f, 0.022f, 0.022f, 2},
      {"<Pad>1|False|1e39|3</Pad>", false, 0.022f, 0.022f, 0.022f, 0.022f, 2},
      {"<Pad>1|False|0.05|1e20</Pad>", false, 0.05f, 0.022f, 0.022f, 0.022f, 2},
      {"<Pad>1|False|0.05|40000</Pad>", false, 0.05f, 0.022f, 0.022f, 0.022f, 2},
      {"<Pad>1|False|0.05|-32769</Pad>", false, 0.05f, 0.022f, 0.022f, 0.022f, 2},
      {"<Pad>1|False|0.05|3|0.04|-1E+39</Pad>", false, 0.05f, 0.04f, 0.022f, 0.022f, 3},
      {"<Pad>1|False|0.05|3|0.04|0.06|3,5e38</Pad>", false, 0.05f, 0.04f, 0.06f, 0.022f, 3},
      {"<Pad>1|maybe|0.05|3</Pad>", true, 0.022f, 0.022f, 0.022f, 0.022f, 2},
      {"<Pad>1</Pad>", true, 0.022f, 0.022f, 0.022f, 0.022f, 2},
  };
  // A fresh object for each case, so that a field left alone shows the default 0.022 or access 2
  // and not a value from the case before.
  for (const BadField& c : badFields) {
    SCOPED_TRACE(c.pad);
    clsDFTPads bad;
    lines = {"<ICTAccessPads>", c.pad, "</ICTAccessPads>"};
    index = 0;
    EXPECT_FALSE(bad.XMLLoad(lines, index, "ICTAccessPads"));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(bad.Include(1), c.include);
    EXPECT_FLOAT_EQ(bad.MinSize(2, 1), c.bottomSize);
    EXPECT_EQ(bad.Access(1), c.access);
    EXPECT_FLOAT_EQ(bad.MinRelief(2, 1), c.bottomRelief);
    EXPECT_FLOAT_EQ(bad.MinSize(1, 1), c.topSize);
    EXPECT_FLOAT_EQ(bad.MinRelief(1, 1), c.topRelief);
  }
  // A fifth field beyond the float range is no number there: the relief takes the size.
  clsDFTPads relief;
  // The fifth field is the forgiving one: the same 1e39 as bottom size or an overflow in the sixth
  // or seventh field ends the section with false, but here loading succeeds.
  lines = {"<ICTAccessPads>", "<Pad>1|True|0.05|2|1e39</Pad>", "</ICTAccessPads>"};
  index = 0;
  EXPECT_TRUE(relief.XMLLoad(lines, index, "ICTAccessPads"));
  EXPECT_FLOAT_EQ(relief.MinRelief(2, 1), 0.05f);
}

// Gives each test a new model with one board and one top layer. The product is the session's
// current one, so the drawings a test adds to it and the board being judged belong to the same
// model.
class DftPadsStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    CurrentSession().NewModel();
    product = CurrentSession().CurrentProduct();
    board = product->CircuitBoards().Add("Board1", "CB|1");
    top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "TOP");
    // The tests change side 1 of the rules and expect pads on this layer to follow, so the layer
    // has to stand for the top side.
    top->SetSurface(qsb::qviSides::qvTop);
  }
  void TearDown() override { ResetProgramState(); }
  // Adds a rectangular pad at height 1 and returns its index on the layer. The x position keeps
  // pads apart and decides how near a personality pin is. The type is cast unchecked, so a test
  // can store a code outside the table, such as 11. The new pad has status 0, meaning not yet
  // judged.
  int32_t Pad(float x, float w, float h, int32_t type, qviAccessType access, const std::string& text = "") {
    const int32_t p = top->AddPad1(qsb::qviShapesTypes::qvSTRectangle, x, 1, w, h, 0, 0, 0, access, text);
    top->SetQVPadType(p, static_cast<qsb::qviPadType>(type));
    return p;
  }
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> top;
};

// Runs the status calculation over one pad per rule. The result is a sum of flags: 1 is a good
// pad, 4 an excluded type, 8 blocked by a personality pin, 16 masked, 32 a small relief, 64
// undersized, 128 hidden and 256 the wrong access. So 72 is 8 + 64 and 384 is 128 + 256.
TEST_F(DftPadsStatusTest, StatusAndAnswerOfEachRule) {
  clsDFTPads pads;
  // Type 10 now takes any access and type 9 only preferred pads, while the other types stay at
  // accessible, the default. The cases with these two types depend on it.
  pads.SetAccess(10, 3);
  pads.SetAccess(9, 1);
  // Each pin stands 0.05 beside a pad, at x 40 and x 41. The other pads lie between x 1 and x 15,
  // too far away to be blocked.
  auto pins = product->DrawingObjects().Add("PPNS|");
  pins->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 40.05f, 1, 0, 0, 0.01f);
  pins->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 41.05f, 1, 0, 0, 0.01f);
  struct Case {
    const char* what;
    int32_t pad;
    int32_t status;
    bool probeable, undersizedPreferred = false, maskedAccess = false;
  };
  // The Pad calls run while the list is built, so all pads exist before the first is judged. The
  // smaller side counts: 0.020 x 0.030 fails against 0.022, and the margin lowers the limit to
  // 0.0218. Relief text works alike, in thousandths: (20x60) is 0.02 and too small, (60X40) is
  // 0.04 and passes. An excluded type reports just 4, even with a tiny size and no access. Later
  // checks pick entries 0 and 6 by index, so new cases belong at the end.
  const std::vector<Case> cases = {
      {"via 0.020 x 0.030", Pad(1, 0.02f, 0.03f, 2, qviAccessType::qvATAccessible), 64, false},
      {"preferred via 0.020", Pad(2, 0.02f, 0.03f, 2, qviAccessType::qvATPreferred), 64, false, true},
      {"within the 0.0002 margin", Pad(3, 0.0218f, 0.03f, 1, qviAccessType::qvATAccessible), 1, true},
      {"below the margin", Pad(4, 0.0217f, 0.03f, 1, qviAccessType::qvATAccessible), 64, false},
      {"height 0: by width", Pad(5, 0.03f, 0, 1, qviAccessType::qvATAccessible), 1, true},
      {"excluded SM pin", Pad(6, 0.001f, 0.001f, 5, qviAccessType::qvATNoAccess), 4, false},
      {"masked pad", Pad(7, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible, "SMD Masked, Relief (40x60)"), 16, false,
       false, true},
      {"small relief (counts as masked)", Pad(8, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible, "SMD Relief (20x60)"),
       32, false, false, true},
      {"relief without parentheses", Pad(9, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible, "Relief"), 1, true},
      {"no-access under Any", Pad(10, 0.03f, 0.03f, 10, qviAccessType::qvATNoAccess), 384, false},
      {"no-probe under Any", Pad(11, 0.03f, 0.03f, 10, qviAccessType::qvATNoProbe), 256, false},
      {"unreliable under Any", Pad(12, 0.03f, 0.03f, 10, qviAccessType::qvATUnreliable), 1, true},
      {"accessible under Preferred", Pad(13, 0.03f, 0.03f, 9, qviAccessType::qvATAccessible), 256, false},
      {"small relief with an upper-case X", Pad(14, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible, "Relief (60X15)"),
       32, false, false, true},
      {"wide relief with an upper-case X", Pad(15, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible, "Relief (60X40)"),
       1, true},
      {"personality pin alone", Pad(40, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible), 8, true},
      {"personality pin and size", Pad(41, 0.01f, 0.01f, 1, qviAccessType::qvATAccessible), 72, false},
  };
  // A lone 8 does not stop a pad from being probeable, but 8 with 64 does. The status comes back
  // through the argument and is also stored on the pad.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flags start as true and the status as -1, so the test fails if the call leaves one of
    // them unwritten instead of setting it to false or to the result.
    bool undersized = true, maskedIct = true, maskedPreferred = true, single = true;
    int32_t status = -1, part = 0;
    EXPECT_EQ(pads.PadIsProbeable(*top, c.pad, undersized, maskedIct, maskedPreferred, status, false, false, part,
                                  single),
              c.probeable);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(top->PadStatus(c.pad), c.status);
    EXPECT_EQ(undersized, c.undersizedPreferred);
    EXPECT_EQ(maskedIct, c.maskedAccess);
    EXPECT_FALSE(single);
  }
  // Masked pads count while asked to.
  pads.SetIncludeMaskedICTAccessPads(true);
  // Throwaway results: from here on just the return value matters.
  bool u = false, m = false, mp = false, s = false;
  int32_t st = 0, part = 0;
  EXPECT_TRUE(pads.PadIsProbeable(*top, cases[6].pad, u, m, mp, st, false, false, part, s));
  // Hidden alone passes only while hidden pads are ignored.
  top->SetPadStatus(cases[0].pad, 128);
  EXPECT_FALSE(pads.PadIsProbeable(*top, cases[0].pad, u, m, mp, st, false, false, part, s));
  EXPECT_TRUE(pads.PadIsProbeable(*top, cases[0].pad, u, m, mp, st, true, false, part, s));
  // The answer comes from the stored value. Judged afresh, this 0.020 wide via would get 64 again
  // and fail, so a true here also shows that the status was not recalculated.
  top->SetPadStatus(cases[0].pad, 512);
  EXPECT_TRUE(pads.PadIsProbeable(*top, cases[0].pad, u, m, mp, st, false, false, part, s));
}

// A personality pin moved in place (same object, same number of pins) is judged where it stands
// now once the pad's status is reset, as after a package change.
TEST_F(DftPadsStatusTest, APersonalityPinMovedInPlaceIsJudgedWhereItNowStands) {
  clsDFTPads pads;
  auto pins = product->DrawingObjects().Add("PPNS|");
  pins->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 40.05f, 1, 0, 0, 0.01f);
  const int32_t p = Pad(40, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible);
  bool u = false, m = false, mp = false, s = false;
  int32_t status = 0, part = 0;
  pads.PadIsProbeable(*top, p, u, m, mp, status, false, false, part, s);
  ASSERT_EQ(status, 8) << "next to the pin";
  pins->SetXStart(1, 60.0f);
  // Without this reset the stored 8 would be returned and the new pin position never looked at.
  // Status 0 is what makes the next call judge the pad again.
  top->SetPadStatus(p, 0);
  pads.PadIsProbeable(*top, p, u, m, mp, status, false, false, part, s);
  EXPECT_EQ(status, 1) << "the pin has moved away";
}

// A pad whose type code lies outside the table is an out-of-range error for the caller, as for
// every member that indexes the table; nothing is stored on the pad.
TEST_F(DftPadsStatusTest, APadTypeOutsideTheTableRaisesOutOfRange) {
  clsDFTPads pads;
  // 11 is the first code past the ten pad types.
  const int32_t p = Pad(1, 0.03f, 0.03f, 11, qviAccessType::qvATAccessible);
  bool u = false, m = false, mp = false, s = false;
  int32_t status = 0, part = 0;
  EXPECT_THROW(pads.PadIsProbeable(*top, p, u, m, mp, status, false, false, part, s), std::out_of_range);
  EXPECT_EQ(top->PadStatus(p), 0);
  // The failed call left the status at 0, so this question has to judge the pad too and meets the
  // same error.
  EXPECT_THROW(pads.PadIsMaskedICTAccessPad(*top, p), std::out_of_range);
}

// The masked-pad question evaluates and stores a pad's status without the part search and answers
// whether the pad is a masked accessible pad, whether or not masked pads count.
TEST_F(DftPadsStatusTest, MaskedICTAccessPadQuestion) {
  clsDFTPads pads;
  // The answer is listed apart from the status because the same status can give different answers,
  // depending on the pad's access.
  struct Case {
    const char* what;
    int32_t pad;
    int32_t status;
    bool answer;
  };
  // Masked alone gives 16 and a yes for an accessible pad, but a no for a preferred one. Being
  // undersized as well makes it 16 + 64 = 80, and the answer turns to no, since the mask is then
  // not the sole obstacle.
  const Case cases[] = {
      {"masked accessible", Pad(1, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible, "SMD Masked"), 16, true},
      {"small relief accessible", Pad(2, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible, "Relief (10x10)"), 32, true},
      {"masked and undersized", Pad(3, 0.01f, 0.01f, 1, qviAccessType::qvATAccessible, "SMD Masked"), 80, false},
      {"masked preferred", Pad(4, 0.03f, 0.03f, 1, qviAccessType::qvATPreferred, "SMD Masked"), 16, false},
      {"plain pad", Pad(5, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pads.PadIsMaskedICTAccessPad(*top, c.pad), c.answer);
    EXPECT_EQ(top->PadStatus(c.pad), c.status);
  }
  pads.SetIncludeMaskedICTAccessPads(true);
  EXPECT_TRUE(pads.PadIsMaskedICTAccessPad(*top, cases[0].pad));
  // The stored status is used: a pad marked masked is answered from it.
  top->SetPadStatus(cases[4].pad, 16);
  EXPECT_TRUE(pads.PadIsMaskedICTAccessPad(*top, cases[4].pad));
}

// The personality-pin separation is the spacing table's row 12, 0.1 inch only when that row is 0.
TEST_F(DftPadsStatusTest, PersonalityPinSeparationFromRowTwelve) {
  // The pin's centre lies 0.05 from the pad's centre, between the 0.02 and 0.06 tried below, so
  // one separation clears the pad and the other blocks it.
  auto pins = product->DrawingObjects().Add("PPNS|");
  pins->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 40.05f, 1, 0, 0, 0.01f);
  struct Case {
    float row12;
    int32_t status;
  };
  // Row value 0 falls back to 0.1 and blocks. A negative value is not replaced: -0.06 is used as
  // it is and blocks nothing.
  const Case cases[] = {{0.0f, 8}, {0.02f, 1}, {0.06f, 8}, {-0.06f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row12);
    gsSetDFTSpacing(12, c.row12);
    clsDFTPads pads;
    // A new pad on the same spot each round. Reusing the first one would return its stored 8 for
    // all later rows.
    const int32_t p = Pad(40, 0.03f, 0.03f, 1, qviAccessType::qvATAccessible);
    bool u = false, m = false, mp = false, s = false;
    int32_t status = 0, part = 0;
    pads.PadIsProbeable(*top, p, u, m, mp, status, false, false, part, s);
    EXPECT_EQ(status, c.status);
  }
}

TEST_F(DftPadsStatusTest, StatusIsCachedUntilCleared) {
  clsDFTPads pads;
  const int32_t p = Pad(1, 0.02f, 0.03f, 1, qviAccessType::qvATAccessible);
  bool u = false, m = false, mp = false, s = false;
  int32_t status = 0, part = 0;
  EXPECT_FALSE(pads.PadIsProbeable(*top, p, u, m, mp, status, false, false, part, s));
  // The pad's smaller side is 0.02, so it would pass under the new limit of 0.01. Changing a rule
  // does not touch statuses already stored, so the next call still fails.
  pads.SetMinSize(1, 1, 0.01f);
  EXPECT_FALSE(pads.PadIsProbeable(*top, p, u, m, mp, status, false, false, part, s));  // the cached 64
  EXPECT_FALSE(pads.Cleared());
  // Whoever changes a rule has to call this before asking again. It sets the stored statuses back
  // to 0, and the next call then finds 1.
  pads.ClearAllPadStatusSettings();
  EXPECT_TRUE(pads.Cleared());
  EXPECT_EQ(top->PadStatus(p), 0);
  EXPECT_TRUE(pads.PadIsProbeable(*top, p, u, m, mp, status, false, false, part, s));
  EXPECT_EQ(status, 1);
}

TEST(DftPadsRules, Descriptions) {
  clsDFTPads pads;
  std::string lines;
  // Excluded types (4, 5 and 6 by default) show "(Exclude)" in place of a size.
  for (int32_t t = 1; t <= 10; ++t) lines += pads.PadDesc(t) + ";";
  EXPECT_EQ(lines,
            "Pad >= 0.022;Via >= 0.022;TH Leg >= 0.022;Finger (Exclude);SM Pin (Exclude);TH Pin (Exclude);"
            "Blind Via >= 0.022;Bead >= 0.004;Bead Via >= 0.01;Bead Pad >= 0.01;");
  EXPECT_EQ(pads.PadDesc(0), "All Access Pads");
  // Side 1 is the top. With 0.022 below and 0.03 above, both sizes are written out, the bottom
  // first.
  pads.SetMinSize(1, 1, 0.03f);
  EXPECT_EQ(pads.PadDesc(1), "Pad >= 0.022 (Btm) >= 0.03 (Top)");
  // The sides now differ by just 0.00005, which counts as equal, so one size is shown again.
  pads.SetMinSize(1, 1, 0.02205f);
  EXPECT_EQ(pads.PadDesc(1), "Pad >= 0.022");
  // A type limited to preferred pads is described by that word, and its size is left out.
  pads.SetAccess(2, 1);
  EXPECT_EQ(pads.PadDesc(2), "Preferred Via");
  // The flags are joined with commas. The 1 in 9 = 8 + 1 is not named, since OK appears just when
  // nothing else is set, and 512 has no text.
  const std::vector<std::pair<int32_t, std::string>> status = {
      {0, ""}, {1, "OK"}, {512, ""}, {9, "BLKD"}, {72, "BLKD, SIZE"}, {384, "HIDDEN, ACCESS"}};
  for (const auto& [s, text] : status) EXPECT_EQ(clsDFTPads::PadStatusDesc(s), text) << s;
  EXPECT_EQ(clsDFTPads::AccessDesc(1), "Preferred");
  EXPECT_EQ(clsDFTPads::AccessDesc(7), "Any");
  // The smaller number in the parentheses is taken as thousandths: 15 gives 0.015. Without
  // parentheses the result is 0.
  EXPECT_FLOAT_EQ(clsDFTPads::ReliefSizeFromPadType("X Relief (100x15)"), 0.015f);
  EXPECT_FLOAT_EQ(clsDFTPads::ReliefSizeFromPadType("Relief (60X40)"), 0.04f);  // the "x" in either case
  EXPECT_EQ(clsDFTPads::ReliefSizeFromPadType("X Relief"), 0);
  clsDFTPads copy;
  // The argument is the target and the object called is the source.
  pads.Copy(copy);
  EXPECT_EQ(copy.PadDesc(1), pads.PadDesc(1));
  EXPECT_EQ(copy.Access(2), 1);
}

// The rules as an unbound grid, a row per pad type from bookmark "0" (Pad) to "9" (Bead Pad),
// read both ways from a start or from none.
TEST(DftPadsRules, TheRulesAsAnUnboundGrid) {
  clsDFTPads pads;
  pads.SetMinSize(2, 1, 0.03f);  // the bottom side is shown
  // A relief of 0 appears as "NA" in the grid; the Via row is checked for it below.
  pads.SetMinRelief(2, 2, 0);
  // A bookmark is the pad type minus 1. The start row itself is not returned: after "7" come 8 and
  // 9, before "2" come 1 and 0. Going back without a start begins at row wanted - 1, so 5 yields 4
  // down to 0. A start that is no number yields nothing.
  struct Case {
    std::string start;
    bool prior;
    int32_t wanted;
    std::vector<std::string> bookmarks;
  } cases[] = {{"", true, 5, {"4", "3", "2", "1", "0"}},
               {"", false, 3, {"0", "1", "2"}},
               {"7", false, 5, {"8", "9"}},
               {"2", true, 5, {"1", "0"}},
               {"9", false, 5, {}},
               {"", true, 20, {}},  // no start going back: row 19 is past the rules
               {"x", false, 5, {}}};
  for (const Case& c : cases) {
    platform::GridRowBuffer buffer(c.wanted, 7);
    pads.UnboundReadData(buffer, c.start, c.prior);
    std::vector<std::string> bookmarks;
    for (int32_t r = 0; r < buffer.RowsFilled(); ++r) bookmarks.push_back(buffer.Bookmark(r));
    EXPECT_EQ(bookmarks, c.bookmarks) << c.start << " " << c.prior << " " << c.wanted;
  }
  platform::GridRowBuffer buffer(10, 7);
  pads.UnboundReadData(buffer, "", false);
  ASSERT_EQ(buffer.RowsFilled(), 10);
  // Joins the seven columns of a row, each followed by a semicolon, so the two unused last columns
  // show up as empty entries.
  auto row = [&buffer](int32_t r) {
    std::string text;
    for (int32_t c = 0; c < 7; ++c) text += buffer.Value(r, c).text + ";";
    return text;
  };
  EXPECT_EQ(row(0), "Pad;Yes;0.03;Accessible;0.022;;;");
  EXPECT_EQ(row(1), "Via;Yes;0.022;Accessible;NA;;;");
  EXPECT_EQ(row(2), "TH Leg;Yes;0.022;Accessible;NA;;;");
  // An excluded type keeps its size and relief in the grid; just the second column says No.
  EXPECT_EQ(row(3), "Finger;No;0.022;Accessible;0.022;;;");
  EXPECT_EQ(row(9), "Bead Pad;Yes;0.01;Accessible;NA;;;");
}

// Every outer-layer pad of the video board gets a status, and the access pads the nets count add
// up to those found by walking both layers, before and after a rule change.
TEST(DftPadsVideo, NetCountsMatchTheLayerWalk) {
  QUORVEX_REQUIRE_SHARED_DATA("gencad");
  qsb::ResetLibraryState();
  platform::ResetServices();
  ResetProgramState();
  quorvex::test::TempFolder folder{"qx_dft_pads_video"};
  // Read into a product of the session's model, whose boards the rules' clearing reaches.
  auto product = CurrentSession().System().Products().Add("Video", "P|Video");
  ASSERT_TRUE(qdr::test::RunGenCADImportOfCopy(
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gencad" / "video.cad", folder.Path(), product));
  auto board = product->CircuitBoards().Item(1);
  ASSERT_TRUE(board);
  clsDFTPads pads;
  // The program's pad rules are replaced by a local object, so the earlier pointer is kept and put
  // back at the end. The checks after the swap are EXPECTs for a reason: a failing ASSERT would
  // leave the test early, with the program still pointing at a destroyed object.
  clsDFTPads* before = gDFTPads();
  gsSetDFTPads(&pads);
  colMyCircuitBoards boards;
  auto b = boards.Add(board->Key());
  b->InitializeCB(board, "Fixture");
  b->GetAllCBValues(true);
  // Counts the access pads straight from both outer layers and stores a status on every pad it
  // visits.
  auto walk = [&] {
    int32_t total = 0;
    for (int32_t side : {1, 2}) {
      auto layer = gfGetSideLayer(board.get(), side);
      if (!layer) continue;
      for (int32_t p = 1; p <= layer->PadCount(); ++p) {
        bool u = false, m = false, mp = false, single = false;
        int32_t status = 0, part = 0;
        const bool access = pads.PadIsProbeable(*layer, p, u, m, mp, status, false, false, part, single);
        EXPECT_NE(layer->PadStatus(p), 0) << side << " " << p;
        const int32_t type = static_cast<int32_t>(layer->QVPadType(p));
        const int32_t net = layer->PadNetID(p);
        // Limited to pads that a net can count: a listed pad type and a net the board wrapper
        // knows. A probeable pad without a net would otherwise make this sum larger than the nets'
        // own.
        if (access && type >= 1 && type <= 10 && net > 0 && b->GetNetFromNetID(net)) ++total;
      }
    }
    return total;
  };
  // Sums the same pads from the nets' side. The count is set to -1 before it is read, so that the
  // second run reports the changed rules and not a number kept from the first.
  auto counted = [&] {
    int32_t total = 0;
    auto nets = b->colNets();
    for (int32_t i = 1; i <= nets->Count(); ++i) {
      auto net = nets->Item(i);
      net->SetICTAccessPadsCount(4, -1);
      total += net->ICTAccessPadsCount(3);
    }
    return total;
  };
  const int32_t walked = walk();
  // Keeps the comparison from passing on two zeros.
  EXPECT_GT(walked, 0);
  EXPECT_EQ(counted(), walked);
  // Vias no longer count: both sides of the sum follow alike.
  pads.SetInclude(2, false);
  // Needed because the first walk stored a status on each pad; the vias would otherwise still be
  // answered as good.
  pads.ClearAllPadStatusSettings();
  const int32_t withoutVias = walk();
  // Not strictly less: a board whose vias all failed before would give the same number.
  EXPECT_LE(withoutVias, walked);
  EXPECT_EQ(counted(), withoutVias);
  // Has to happen before the local rules go out of scope.
  gsSetDFTPads(before);
  ResetProgramState();
}

}  // namespace
}  // namespace qx
