#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "boardlib/rendering/shape_sizes.h"
#include "platform/core/error.h"
#include "tests/boardlib/gerber/gerber_fixture.h"
#include "tests/common/gerbv_picture.h"
#include "tests/common/shared_data.h"

namespace qsb {
namespace {

// The writer's file with its date line made constant.
std::string WithoutDate(std::string text) {
  return std::regex_replace(text, std::regex("G04 Origin Date:  [^*]*\\*"), "G04 Origin Date:  DATE*");
}

// What a written file flashes, read by the test's own small reader: the format statement, the
// units, standard rectangles and circles, and macros of circles (1), centre lines (21) and
// outlines (4), their $n taken from the aperture statement. Each flash becomes its pieces in
// inches: a rectangle or outline as its corners, a circle as its centre and diameter.
struct FlashPiece {
  bool circle = false;
  std::vector<std::pair<double, double>> corners;  // outline corners (the closing one left off)
  double x = 0, y = 0, d = 0;                      // a circle
};
struct ReadFlashes {
  bool stated = false;         // a %FSLA or %FSTA statement with equal X and Y digits
  bool decimalPoints = false;  // a coordinate with a decimal point
  std::vector<std::vector<FlashPiece>> flashes;
  std::vector<std::pair<double, double>> at;  // each flash's point
};

ReadFlashes ReadWrittenFlashes(const std::string& text) {
  ReadFlashes out;
  std::smatch m;
  char omit = 'L';
  int before = 0, after = 0;
  if (std::regex_search(text, m, std::regex("%FS([LT])AX([0-9])([0-9])Y([0-9])([0-9])\\*%")) &&
      m[2] == m[4] && m[3] == m[5]) {
    out.stated = true;
    omit = m[1].str()[0];
    before = std::stoi(m[2]);
    after = std::stoi(m[3]);
  }
  const double unit = text.find("%MOMM*%") != std::string::npos ? 1 / 25.4 : 1.0;
  std::map<std::string, std::vector<std::string>> macros;
  std::map<int, std::pair<std::string, std::vector<double>>> apertures;
  std::vector<std::string> blocks;
  std::stringstream lines(text);
  std::string macro;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("%AM", 0) == 0) {
      // "%AMname*", its primitives on the same line or the next ones, up to a line ending in "%".
      const size_t star = line.find('*');
      macro = line.substr(3, star - 3);
      macros[macro];
      line.erase(0, star + 1);
      if (line.empty()) continue;
    }
    if (!macro.empty()) {
      const bool last = !line.empty() && line.back() == '%';
      if (last) line.pop_back();
      std::stringstream primitives(line);
      for (std::string p; std::getline(primitives, p, '*');)
        if (!p.empty()) macros[macro].push_back(p);
      if (last) macro.clear();
      continue;
    }
    if (std::regex_match(line, m, std::regex("%ADD([0-9]+)([A-Za-z_][A-Za-z0-9_.]*)(?:,([^*]*))?\\*%"))) {
      std::vector<double> values;
      std::stringstream items(m[3].str());
      for (std::string item; std::getline(items, item, 'X');) values.push_back(std::stod(item));
      apertures[std::stoi(m[1])] = {m[2].str(), values};
      continue;
    }
    blocks.push_back(line);
  }
  auto number = [&](const std::string& digits) {
    if (digits.find('.') != std::string::npos) out.decimalPoints = true;
    std::string d = digits;
    if (omit == 'T') {
      const bool sign = !d.empty() && (d[0] == '-' || d[0] == '+');
      while (static_cast<int>(d.size()) - (sign ? 1 : 0) < before + after) d += '0';
    }
    return std::stod(d) / std::pow(10.0, after) * unit;
  };
  int current = 0;
  for (const std::string& b : blocks) {
    if (std::regex_match(b, m, std::regex("D([0-9]+)\\*")) && std::stoi(m[1]) >= 10)
      current = std::stoi(m[1]);
    if (std::regex_search(b, m, std::regex("X([-+0-9.]+)Y([-+0-9.]+)"))) {
      const double fx = number(m[1]), fy = number(m[2]);
      if (b.find("D03*") == std::string::npos) continue;
      std::vector<FlashPiece> pieces;
      const auto found = apertures.find(current);
      if (found == apertures.end()) {
        out.flashes.push_back({});
        out.at.emplace_back(fx, fy);
        continue;
      }
      const auto& [name, values] = found->second;
      auto rectangle = [&](double w, double h, double cx, double cy, double degrees) {
        FlashPiece p;
        const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
        for (const auto& [qx, qy] :
             {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}) {
          const double x = cx + qx, y = cy + qy;  // rotation is about the aperture's origin
          p.corners.emplace_back(fx + (x * c - y * s) * unit, fy + (x * s + y * c) * unit);
        }
        pieces.push_back(p);
      };
      if (name == "R") {
        rectangle(values.at(0), values.at(1), 0, 0, 0);
      } else if (name == "C") {
        pieces.push_back({true, {}, fx, fy, values.at(0) * unit});
      } else {
        for (const std::string& primitive : macros[name]) {
          std::vector<double> v;
          std::stringstream items(primitive);
          for (std::string item; std::getline(items, item, ',');)
            v.push_back(item[0] == '$' ? values.at(static_cast<size_t>(std::stoi(item.substr(1)) - 1))
                                       : std::stod(item));
          if (v.empty() || v.size() < 2 || v[1] != 1) continue;  // exposure on only
          if (v[0] == 1) {
            pieces.push_back({true, {}, fx + v.at(3) * unit, fy + v.at(4) * unit, v.at(2) * unit});
          } else if (v[0] == 21) {
            rectangle(v.at(2), v.at(3), v.at(4), v.at(5), v.at(6));
          } else if (v[0] == 4) {
            FlashPiece p;
            const int n = static_cast<int>(v.at(2));
            for (int k = 0; k < n; ++k)
              p.corners.emplace_back(fx + v.at(3 + 2 * k) * unit, fy + v.at(4 + 2 * k) * unit);
            pieces.push_back(p);
          }
        }
      }
      out.flashes.push_back(pieces);
      out.at.emplace_back(fx, fy);
    }
  }
  return out;
}

// Whether two sets of pieces are the same figures within `tolerance` inches, in any order.
bool SamePieces(std::vector<FlashPiece> got, const std::vector<FlashPiece>& want, double tolerance) {
  if (got.size() != want.size()) return false;
  auto near = [&](double a, double b) { return std::fabs(a - b) <= tolerance; };
  for (const FlashPiece& w : want) {
    const auto match = std::find_if(got.begin(), got.end(), [&](const FlashPiece& g) {
      if (g.circle != w.circle) return false;
      if (g.circle) return near(g.x, w.x) && near(g.y, w.y) && near(g.d, w.d);
      if (g.corners.size() != w.corners.size()) return false;
      return std::all_of(w.corners.begin(), w.corners.end(), [&](const auto& c) {
        return std::any_of(g.corners.begin(), g.corners.end(),
                           [&](const auto& q) { return near(q.first, c.first) && near(q.second, c.second); });
      });
    });
    if (match == got.end()) return false;
    got.erase(match);
  }
  return true;
}

class GerberWriterTest : public test::GerberFixture {
 protected:
  int32_t AddP1(int32_t kind, float w, float h, float rotation) {
    auto& t = B().pfShapeTables().Primitives1;
    t.push_back(Primitive1Entry{kind, w, h, rotation, {}});
    return shapecode::kPrimitives1 + static_cast<int32_t>(t.size()) - 1;
  }
  int32_t AddP2(int32_t kind, float d1, float d2, float d3) {
    auto& t = B().pfShapeTables().Primitives2;
    Primitive2Entry e;
    e.Kind = kind;
    e.D1 = d1;
    e.D2 = d2;
    e.D3 = d3;
    t.push_back(e);
    return shapecode::kPrimitives2 + static_cast<int32_t>(t.size()) - 1;
  }
  void Flash(float x, float y, int32_t code) { layer->pfAddPad(x, y, code, 0, 0, -1, 0, "", "", 0, 0); }

  // A layer with one of each kind of shape and record the writer treats apart.
  void BuildEdgeCases() {
    const float quarter = 1.5707963f;
    const int32_t pad = AddP1(primkind::kCircle, 0.05f, 0.05f, 0);
    const int32_t same = AddP1(primkind::kCircle, 0.05f, 0.05f, 0);
    const int32_t trace = AddP1(primkind::kCircle, 0.01f, 0.01f, 0);
    Flash(0.1f, 0.1f, pad);
    Flash(0.2f, 0.1f, same);
    layer->pfAddLineSegment(0.0f, 0.0f, 0.5f, 0.0f, trace, 0);
    Flash(1.0f, 0.0f, AddP1(primkind::kCentredRectangle, 0.06f, 0.02f, quarter));
    Flash(1.1f, 0.0f, AddP1(primkind::kCentredRectangle, 0.04f, 0.04f, quarter));
    Flash(1.2f, 0.0f, AddP1(primkind::kCentredRectangle, 0.06f, 0.02f, 0.5235988f));
    Flash(1.3f, 0.0f, AddP1(primkind::kOval, 0.08f, 0.04f, 0));
    Flash(1.4f, 0.0f, AddP1(primkind::kOval, 0.08f, 0.04f, quarter));
    Flash(1.5f, 0.0f, AddP1(primkind::kOval, 0.08f, 0.04f, 0.7853982f));
    Flash(1.6f, 0.0f, AddP1(primkind::kOctagon, 0.06f, 0.06f, 0));
    Flash(1.65f, 0.0f, AddP1(primkind::kDiamond, 0.05f, 0.05f, 0));
    Flash(1.66f, 0.0f, AddP1(primkind::kDiamond, 0.05f, 0.03f, 0));
    Flash(1.67f, 0.0f, AddP1(primkind::kHexagon, 0.06f, 0.06f, 0));
    Flash(1.7f, 0.0f, AddP2(primkind::kRoundedRectangle, 0.1f, 0.06f, 0.01f));
    Flash(1.8f, 0.0f, AddP2(primkind::kDonut, 0.08f, 0.03f, 0));
    Flash(1.9f, 0.0f, AddP2(primkind::kThermal, 0.1f, 0.08f, 0.01f));
    auto& t = B().pfShapeTables();
    Primitive3Entry line;
    line.Kind = primkind::kLineDescription;
    line.D1 = 0.008f;
    t.Primitives3.push_back(line);
    layer->pfAddLineSegment(2.0f, 0.0f, 2.0f, 0.5f, shapecode::kPrimitives3 + 1, 0);
    PolyDefEntry tri;
    for (const auto& [kind, x, y] :
         {std::tuple{1, 0.0f, 0.0f}, {2, 0.05f, 0.0f}, {2, 0.0f, 0.05f}, {5, 0.0f, 0.0f}}) {
      PolyDefElement e;
      e.VertexType = static_cast<qviPolyGonElementType>(kind);
      e.EndX = x;
      e.EndY = y;
      tri.Elements.push_back(e);
    }
    t.PolyDefs.push_back(tri);
    Flash(2.1f, 0.0f, shapecode::kPolyDefs + 1);
    ComplexPrimitiveEntry complex;
    complex.Name = "10OBLONG";
    complex.Parts.push_back(ComplexPart{-0.02f, 0, 0, false, pad, {}});
    complex.Parts.push_back(ComplexPart{0.02f, 0, 0, false, pad, {}});
    complex.Parts.push_back(ComplexPart{0, 0, 0, true, trace, {}});
    complex.Parts.push_back(ComplexPart{0, 0.1f, 0, false, shapecode::kPolyDefs + 1, {}});
    t.ComplexPrimitives.push_back(complex);
    Flash(2.2f, 0.0f, shapecode::kComplexPrimitives + 1);
    // An arc, then a draw after it without a move: straight.
    layer->pfAddLineArrayRecord(0.0f, 0.1f, pen::kArcCCW, trace, 0);
    layer->pfAddLineArrayRecord(0.1f, 0.1f, pen::kDraw, 0, 0);
    layer->pfAddLineArrayRecord(0.2f, 0.1f, pen::kDraw, 0, 0);
    layer->pfAddLineArrayRecord(0, 0, pen::kRegionStart, 0, 0);
    layer->pfAddLineArrayRecord(3.0f, 0.0f, pen::kMove, trace, 0);
    layer->pfAddLineArrayRecord(3.1f, 0.0f, pen::kDraw, trace, 0);
    layer->pfAddLineArrayRecord(3.0f, 0.1f, pen::kDraw, trace, 0);
    layer->pfAddLineArrayRecord(3.0f, 0.0f, pen::kDraw, trace, 0);
    layer->pfAddLineArrayRecord(0, 0, pen::kRegionEnd, 0, 0);
  }

  std::string Save(qviPackingStyle style, const char* digits, qviUnits units) {
    Gerber g(layer.get(), owned.get());
    g.Format().SetPackingStyle(style);
    g.Format().SetFormatString(digits);
    g.Format().SetUnits(units);
    g.SetLayoutName("Edge Cases");
    const std::string path = (dir / "out.gbr").string();
    EXPECT_TRUE(g.Save(path));
    return Contents(path);
  }
};

TEST_F(GerberWriterTest, EdgeCasesMatchTheGoldenFile) {
  BuildEdgeCases();
  layer->SetName("Top");
  const std::string text =
      WithoutDate(Save(qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches));
  const std::string golden = std::string(QUORVEX_TEST_DATA) + "/gerber/writer_edge_cases.gbr";
  if (std::getenv("QUORVEX_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
  EXPECT_EQ(text, Contents(golden));
  // Every select names a defined aperture, none is D0, and the file ends with M02.
  std::smatch m;
  std::string rest = text;
  while (std::regex_search(rest, m, std::regex("\nD([0-9]+)\\*"))) {
    EXPECT_NE(text.find("%ADD" + m[1].str()), std::string::npos) << m[1];
    EXPECT_GE(std::stoi(m[1]), 10);
    rest = m.suffix();
  }
  EXPECT_EQ(text.substr(text.size() - 6), "M02*\r\n");
  EXPECT_EQ(text.find(" X"), std::string::npos);
}

TEST_F(GerberWriterTest, WrittenEdgeCasesReadBackAsTheSameShapes) {
  BuildEdgeCases();
  for (const auto& [style, digits, units] :
       {std::tuple{qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches},
        {qviPackingStyle::qvPSSuppressTrailingZeros, "46", qviUnits::qvMilliMeters}}) {
    Save(style, digits, units);
    CircuitBoard back;
    auto copy = back.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
    Gerber reader(copy.get(), &back);
    reader.SetAutoFlashMacros(true);
    ASSERT_EQ(reader.Load((dir / "out.gbr").string()), 0);
    EXPECT_TRUE(reader.pfLoadMessages().empty()) << reader.pfLoadMessages().front();
    ASSERT_EQ(copy->PadCount(), layer->PadCount());
    for (int32_t i = 1; i <= layer->PadCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(copy->PadX(i), layer->PadX(i), 1e-5);
      float w0 = 0, h0 = 0, r0 = 0, w1 = 0, h1 = 0, r1 = 0;
      const auto kind = gfGetShapeKindAndSize(layer->Pads()[static_cast<size_t>(i)].ShapeCode, w0, h0, r0,
                                              B().pfShapeTables());
      gfGetShapeKindAndSize(copy->Pads()[static_cast<size_t>(i)].ShapeCode, w1, h1, r1, back.pfShapeTables());
      EXPECT_GT(w1, 0.0f);
      // Turned shapes, hexagons and octagons come back as other forms of the same figure (a
      // hexagon's height is its width across the flats; gerbv compares those).
      if (r0 == 0 && kind != qviShapesTypes::qvSTOctagon && kind != qviShapesTypes::qvSTHexagon) {
        EXPECT_NEAR(w1, w0, 1e-4);
        EXPECT_NEAR(h1, h0, 1e-4);
      }
    }
  }
}

// A round pad described by two half-circle arcs: its outline is cut into chords whose corners lie
// on the circle and whose middles stay near it, in few enough corners for gerbv (at most 48), and
// not as the four corners of a diamond.
TEST_F(GerberWriterTest, ArcsOfPolygonPadsAreWrittenAsShortChords) {
  for (const float r : {0.005f, 0.0335f, 0.5f}) {
    SCOPED_TRACE(r);
    Fresh();
    PolyDefEntry circle;
    for (const auto& [kind, x] : {std::pair{qviPolyGonElementType::qvPGDStartAt, r},
                                  {qviPolyGonElementType::qvPGDCIRCARCTO, -r},
                                  {qviPolyGonElementType::qvPGDCIRCARCTO, r}}) {
      PolyDefElement e;
      e.VertexType = kind;
      e.EndX = x;
      e.Dir = qviRotateDirection::qvDCCLKW;
      circle.Elements.push_back(e);
    }
    B().pfShapeTables().PolyDefs.push_back(circle);
    Flash(1.0f, 1.0f, shapecode::kPolyDefs + static_cast<int32_t>(B().pfShapeTables().PolyDefs.size()) - 1);
    const std::string text = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "46", qviUnits::qvMilliMeters);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("\n4,1,([0-9]+),([^*]*),0\\*")));
    const int corners = std::stoi(m[1]);
    EXPECT_LE(corners, 48);
    EXPECT_GE(corners, 8);
    std::vector<double> v;
    std::stringstream items(m[2].str());
    for (std::string item; std::getline(items, item, ',');) v.push_back(std::stod(item) / 25.4);
    ASSERT_EQ(v.size(), static_cast<size_t>(2 * (corners + 1)));
    EXPECT_EQ(v[0], v[v.size() - 2]);
    EXPECT_EQ(v[1], v.back());
    // Chords of at most 48 corners stray at most r (1 - cos(pi / 24)) inside the circle.
    const double sagitta = r * (1 - std::cos(std::numbers::pi / 24)) + 1e-5;
    for (size_t k = 0; k + 3 < v.size(); k += 2) {
      EXPECT_NEAR(std::hypot(v[k], v[k + 1]), r, 1e-5) << k;
      EXPECT_NEAR(std::hypot((v[k] + v[k + 2]) / 2, (v[k + 1] + v[k + 3]) / 2), r, sagitta) << k;
    }
  }
}

// Whatever format the Gerber object holds (a layer imported from CAD data holds the default, with
// no zero omission set; the bead masks may ask for the absolute form), the file states a format
// RS-274X has and writes every coordinate in it: the flashes are read back at their pads, and
// gerbv reads the file without a message.
TEST_F(GerberWriterTest, EveryFormatStatementMatchesItsCoordinates) {
  BuildEdgeCases();
  const std::string gerbv = quorvex::test::GerbvPath();
  for (const auto& [style, digits, units] :
       {std::tuple{qviPackingStyle::qvPSNotSet, "44", qviUnits::qvInches},
        {qviPackingStyle::qvPSAbsolute, "44", qviUnits::qvInches},
        {qviPackingStyle::qvPSAbsolute, "43", qviUnits::qvMilliMeters},
        {qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches},
        {qviPackingStyle::qvPSSuppressTrailingZeros, "46", qviUnits::qvMilliMeters}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(style)) + " " + digits);
    const std::string text = Save(style, digits, units);
    const ReadFlashes read = ReadWrittenFlashes(text);
    EXPECT_TRUE(read.stated) << text.substr(0, 600);
    EXPECT_FALSE(read.decimalPoints);
    ASSERT_EQ(static_cast<int32_t>(read.at.size()), layer->PadCount());
    const double tolerance = units == qviUnits::qvMilliMeters ? 0.001 / 25.4 * 0.51 : 0.00005 + 1e-7;
    for (int32_t i = 1; i <= layer->PadCount(); ++i) {
      EXPECT_NEAR(read.at[static_cast<size_t>(i - 1)].first, layer->PadX(i), tolerance) << i;
      EXPECT_NEAR(read.at[static_cast<size_t>(i - 1)].second, layer->PadY(i), tolerance) << i;
    }
    // The object's own format is left as it was.
    Gerber g(layer.get(), owned.get());
    g.Format().SetPackingStyle(style);
    ASSERT_TRUE(g.Save((dir / "again.gbr").string()));
    EXPECT_EQ(g.Format().PackingStyle(), style);
    if (gerbv.empty()) continue;
    std::string messages;
    EXPECT_TRUE(quorvex::test::RenderWithGerbv((dir / "out.gbr").string(), -0.5, -0.5, 4, 1.5, 100,
                                               (dir / "out.png").string(), messages));
    EXPECT_EQ(messages, "");
  }
  if (gerbv.empty()) GTEST_SKIP() << "gerbv is not installed (Debian package gerbv): files not read by it";
}

// Pads of turned and mirrored parts: every rectangular shape a placed part's pad can take, at
// every quarter turn and at other angles, flashed alone and as a part of a complex primitive, is
// written where its corners lie: the corners are turned about the flash point with the pad, a
// corner rectangle's centre with them, and a mirrored pad (its corners and angle mirrored) lies as
// the mirror image of the turned pad.
TEST_F(GerberWriterTest, TurnedPadsAreWrittenAsTheyLie) {
  struct Shape {
    const char* name;
    int32_t kind;           // Primitive2 kinds, or Primitive1 centred rectangles
    double x1, y1, x2, y2;  // corners (a corner rectangle) or -w/2, -h/2, w/2, h/2
    double radius;          // a rounded rectangle's corners
  };
  const Shape shapes[] = {
      {"centred corner rectangle", primkind::kCornerRectangle, -0.0285, -0.0155, 0.0285, 0.0155, 0},
      {"corner rectangle off its point", primkind::kCornerRectangle, -0.01, -0.012, 0.05, 0.02, 0},
      {"rounded rectangle", primkind::kRoundedRectangle, -0.04, -0.02, 0.04, 0.02, 0.008},
      {"rounded rectangle without rounding", primkind::kRoundedRectangle, -0.03, -0.01, 0.03, 0.01, 0},
      {"centred rectangle", primkind::kCentredRectangle, -0.03, -0.01, 0.03, 0.01, 0},
  };
  const double degrees[] = {0, 90, 180, 270, -90, 30, 127.5};
  constexpr double kPi = std::numbers::pi;
  // The pieces a shape makes at a flash point, turned by `a` and then, when `mirror`, reflected
  // in the Y axis through the point: worked out here from the shape's own corners.
  auto expected = [&](const Shape& s, double fx, double fy, double a, bool mirror) {
    const double c = std::cos(a), sn = std::sin(a);
    auto place = [&](double x, double y) {
      const double tx = x * c - y * sn, ty = x * sn + y * c;
      return std::pair{fx + (mirror ? -tx : tx), fy + ty};
    };
    std::vector<FlashPiece> pieces;
    auto box = [&](double x1, double y1, double x2, double y2) {
      FlashPiece p;
      for (const auto& [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}})
        p.corners.push_back(place(x, y));
      pieces.push_back(p);
    };
    const double r = s.radius;
    if (r > 0) {
      box(s.x1, s.y1 + r, s.x2, s.y2 - r);
      box(s.x1 + r, s.y1, s.x2 - r, s.y2);
      for (const auto& [x, y] : {std::pair{s.x1 + r, s.y1 + r},
                                 {s.x2 - r, s.y1 + r},
                                 {s.x2 - r, s.y2 - r},
                                 {s.x1 + r, s.y2 - r}}) {
        const auto [px, py] = place(x, y);
        pieces.push_back({true, {}, px, py, 2 * r});
      }
    } else {
      box(s.x1, s.y1, s.x2, s.y2);
    }
    return pieces;
  };
  // The model's entry of a placed pad: mirrored pads keep their corners mirrored and their angle
  // mirrored (a reflection after a turn by a is a turn by -a after the reflection).
  auto add = [&](const Shape& s, double a, bool mirror) {
    auto& t = B().pfShapeTables();
    const double x1 = mirror ? -s.x2 : s.x1, x2 = mirror ? -s.x1 : s.x2;
    const float turn = static_cast<float>(mirror ? -a : a);
    if (s.kind == primkind::kCentredRectangle) {
      t.Primitives1.push_back(
          Primitive1Entry{s.kind, static_cast<float>(x2 - x1), static_cast<float>(s.y2 - s.y1), turn, {}});
      return shapecode::kPrimitives1 + static_cast<int32_t>(t.Primitives1.size()) - 1;
    }
    Primitive2Entry e;
    e.Kind = s.kind;
    if (s.kind == primkind::kCornerRectangle) {
      e.D1 = static_cast<float>(x1);
      e.D2 = static_cast<float>(s.y1);
      e.D3 = static_cast<float>(x2);
      e.D4 = static_cast<float>(s.y2);
    } else {
      e.D1 = static_cast<float>(x2 - x1);
      e.D2 = static_cast<float>(s.y2 - s.y1);
      e.D3 = static_cast<float>(s.radius);
    }
    e.D5 = turn;
    t.Primitives2.push_back(e);
    return shapecode::kPrimitives2 + static_cast<int32_t>(t.Primitives2.size()) - 1;
  };
  struct Case {
    std::string name;
    std::vector<FlashPiece> want;
  };
  std::vector<Case> cases;
  float x = 0;
  for (const Shape& s : shapes)
    for (const double deg : degrees)
      for (const bool mirror : {false, true}) {
        if (s.kind == primkind::kCentredRectangle && mirror) continue;  // a centred shape mirrors to itself
        const double a = deg * kPi / 180;
        x += 0.2f;
        const int32_t code = add(s, a, mirror);
        Flash(x, 1.0f, code);
        cases.push_back({std::string(s.name) + " at " + std::to_string(deg) + (mirror ? " mirrored" : ""),
                         expected(s, x, 1.0, a, mirror)});
        // The same pad as a part of a complex primitive, off its flash point.
        if (s.kind == primkind::kCentredRectangle) continue;
        auto& complex = B().pfShapeTables().ComplexPrimitives;
        if (complex.empty()) complex.emplace_back();
        ComplexPrimitiveEntry entry;
        entry.Name = "PART";
        entry.Parts.emplace_back();
        entry.Parts.push_back(ComplexPart{0.05f, -0.03f, 0, false, code, {}});
        complex.push_back(entry);
        Flash(x, 2.0f, shapecode::kComplexPrimitives + static_cast<int32_t>(complex.size()) - 1);
        cases.push_back(
            {cases.back().name + " in a complex primitive", expected(s, x + 0.05f, 2.0 - 0.03f, a, mirror)});
      }
  for (const auto& [style, digits, units, tolerance] :
       {std::tuple{qviPackingStyle::qvPSSuppressLeadingZeros, "46", qviUnits::qvMilliMeters, 2e-6},
        {qviPackingStyle::qvPSSuppressLeadingZeros, "25", qviUnits::qvInches, 2.1e-5}}) {
    SCOPED_TRACE(digits);
    const std::string text = Save(style, digits, units);
    const ReadFlashes read = ReadWrittenFlashes(text);
    ASSERT_TRUE(read.stated);
    ASSERT_EQ(read.flashes.size(), cases.size());
    int wrong = 0;
    for (size_t i = 0; i < cases.size(); ++i)
      if (!SamePieces(read.flashes[i], cases[i].want, tolerance)) {
        ++wrong;
        ADD_FAILURE() << cases[i].name << " is not written as it lies";
      }
    EXPECT_EQ(wrong, 0);
    if (quorvex::test::GerbvPath().empty()) continue;
    std::string messages;
    EXPECT_TRUE(quorvex::test::RenderWithGerbv((dir / "out.gbr").string(), 0, 0.5, x + 0.2, 2, 100,
                                               (dir / "out.png").string(), messages));
    EXPECT_EQ(messages, "");
  }
}

// Each shape of the first table with a form of its own, flashed alone: its aperture statement (and
// the fixed macro before it) as written.
TEST_F(GerberWriterTest, TurnedAndPolygonShapesGetTheirApertureForms) {
  const float quarter = 1.5707963f;
  const struct {
    const char* name;
    int32_t kind;
    float w, h, rotation;
    const char* written;
  } cases[] = {
      {"rectangle", primkind::kCentredRectangle, 0.06f, 0.02f, 0, "%ADD10R,0.06X0.02*%"},
      {"rectangle turned 90", primkind::kCentredRectangle, 0.06f, 0.02f, quarter,
       "%AMRRECT*\r\n21,1,$1,$2,0.0,0.0,$3*\r\n%\r\n%ADD10RRECT,0.06X0.02X90*%"},
      {"rectangle turned 180", primkind::kCentredRectangle, 0.06f, 0.02f, 2 * quarter,
       "%AMRRECT*\r\n21,1,$1,$2,0.0,0.0,$3*\r\n%\r\n%ADD10RRECT,0.06X0.02X180*%"},
      {"square turned 90", primkind::kCentredRectangle, 0.04f, 0.04f, quarter, "%ADD10R,0.04X0.04*%"},
      {"oval", primkind::kOval, 0.08f, 0.04f, 0, "%ADD10O,0.08X0.04*%"},
      {"oval turned 90", primkind::kOval, 0.08f, 0.04f, quarter,
       "%AMOBROUND*\r\n1,1,$5,$1,$2*\r\n1,1,$5,$3,$4*\r\n20,1,$5,$1,$2,$3,$4,0*%\r\n"
       "%ADD10OBROUND,0X0.02X0X-0.02X0.04*%"},
      {"diamond", primkind::kDiamond, 0.05f, 0.05f, 0,
       "%AMDIAMOND*5,1,4,$1,$2,$3,$4*%\r\n%ADD10DIAMOND,0X0X0.05X0*%"},
      {"hexagon turned 30", primkind::kHexagon, 0.06f, 0.06f, 0.5235988f,
       "%AMHEXAGON*5,1,6,$1,$2,$3,$4*%\r\n%ADD10HEXAGON,0X0X0.06X30*%"},
      // The board's octagon has its sides square to the axes: a half side further turned.
      {"octagon", primkind::kOctagon, 0.06f, 0.06f, 0,
       "%AMOCTAGON*5,1,8,$1,$2,$3,$4*%\r\n%ADD10OCTAGON,0X0X0.06X22.5*%"},
      // Other kinds in the first table are written as its rectangles are, never left undefined.
      {"first-table rounded rectangle", primkind::kRoundedRectangle, 0.06f, 0.02f, 0, "%ADD10R,0.06X0.02*%"},
      {"first-table D-shape turned 90", primkind::kDShape, 0.06f, 0.02f, quarter,
       "%AMRRECT*\r\n21,1,$1,$2,0.0,0.0,$3*\r\n%\r\n%ADD10RRECT,0.06X0.02X90*%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Flash(0.5f, 0.5f, AddP1(c.kind, c.w, c.h, c.rotation));
    const std::string text = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches);
    EXPECT_NE(text.find("%LNTop*%\r\n" + std::string(c.written) + "\r\n%LPD*%"), std::string::npos)
        << text.substr(text.find("%LN"), 200);
  }
}

// Every clockwise arc code is written G02 and every counter-clockwise one G03, the only
// circular codes of the format.
TEST_F(GerberWriterTest, ArcCodesAreWrittenAsG02AndG03) {
  const std::pair<int32_t, const char*> arcs[] = {{pen::kArcCW, "G02"},  {pen::kArcCW2, "G02"},
                                                  {pen::kArcCW3, "G02"}, {pen::kArcCCW, "G03"},
                                                  {pen::kArcCCW2, "G03"}, {pen::kArcCCW3, "G03"}};
  for (const auto& [code, written] : arcs) {
    SCOPED_TRACE(code);
    Fresh();
    layer->pfAddLineArrayRecord(0, 0, pen::kMove, AddP1(primkind::kCircle, 0.01f, 0.01f, 0), 0);
    layer->pfAddLineArrayRecord(0.1f, 0, code, 0, 0);
    layer->pfAddLineArrayRecord(0.2f, 0, pen::kDraw, 0, 0);
    const std::string text = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches);
    EXPECT_NE(text.find(std::string(written) + "X002000Y000000I001000J000000D01*"), std::string::npos) << text;
  }
}

// Saving a CAD layer through its own Gerber object, as the bead mask print does, leaves it a CAD
// layer; loading a file into it makes it a Gerber layer.
TEST_F(GerberWriterTest, ASaveThroughTheLayersGerberObjectLeavesItsSource) {
  layer->SetDataSource(qviDataSource::qvDSCAD);
  Flash(0.5f, 0.5f, AddP1(primkind::kCircle, 0.05f, 0.05f, 0));
  const std::string path = (dir / "cad.gbr").string();
  ASSERT_TRUE(layer->Gerber()->Save(path));
  EXPECT_EQ(layer->DataSource(), qviDataSource::qvDSCAD);
  ASSERT_EQ(layer->Gerber()->Load(path), 0);
  EXPECT_EQ(layer->DataSource(), qviDataSource::qvDSGerber);
}

// Two shape codes of one circle share the first one's D code, and a select of the second writes
// that D code again before its flash.
TEST_F(GerberWriterTest, AnApertureEqualToAnEarlierOneIsSelectedByItsDCode) {
  const int32_t pad = AddP1(primkind::kCircle, 0.05f, 0.05f, 0);
  const int32_t same = AddP1(primkind::kCircle, 0.05f, 0.05f, 0);
  Flash(0.1f, 0.1f, pad);
  Flash(0.2f, 0.1f, same);
  Flash(0.3f, 0.1f, pad);
  const std::string text = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches);
  EXPECT_NE(text.find("%ADD10C,0.05*%"), std::string::npos) << text;
  EXPECT_EQ(text.find("%ADD11"), std::string::npos) << text;
  const size_t drawing = text.find("%LPD*%");
  ASSERT_NE(drawing, std::string::npos);
  EXPECT_NE(
      text.find("D10*\r\nX001000Y001000D03*\r\nD10*\r\nX002000Y001000D03*\r\nD10*\r\nX003000Y001000D03*\r\n",
                drawing),
      std::string::npos)
      << text.substr(drawing);
}

// Only first-table shapes equal in kind, size and rotation share a D code: every other shape
// code, and every macro group, takes an aperture of its own even when its definition reads the
// same as an earlier one.
TEST_F(GerberWriterTest, OnlyEqualFirstTableShapesShareADCode) {
  const struct {
    const char* name;
    const char* first;   // the definitions written, D10 and D11
    const char* second;
  } cases[] = {
      {"two equal donuts", "%ADD10C,0.08X0.03*%", "%ADD11C,0.08X0.03*%"},
      {"a circle and a donut without a hole", "%ADD10C,0.05*%", "%ADD11C,0.05X0*%"},
      {"two complex primitives of equal parts", "%ADD10PAIR*%", "%ADD11U11*%"},
      {"two macro groups of equal parts", "%ADD10U10*%", "%ADD11U11*%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const std::string name = c.name;
    if (name == "two equal donuts") {
      Flash(0.1f, 0.1f, AddP2(primkind::kDonut, 0.08f, 0.03f, 0));
      Flash(0.2f, 0.1f, AddP2(primkind::kDonut, 0.08f, 0.03f, 0));
    } else if (name == "a circle and a donut without a hole") {
      Flash(0.1f, 0.1f, AddP1(primkind::kCircle, 0.05f, 0.05f, 0));
      Flash(0.2f, 0.1f, AddP2(primkind::kDonut, 0.05f, 0, 0));
    } else if (name == "two complex primitives of equal parts") {
      const int32_t dot = AddP1(primkind::kCircle, 0.02f, 0.02f, 0);
      auto& complex = B().pfShapeTables().ComplexPrimitives;
      if (complex.empty()) complex.emplace_back();
      for (const float x : {0.1f, 0.2f}) {
        ComplexPrimitiveEntry entry;
        entry.Name = "PAIR";
        entry.Parts.emplace_back();
        entry.Parts.push_back(ComplexPart{-0.02f, 0, 0, false, dot, {}});
        entry.Parts.push_back(ComplexPart{0.02f, 0, 0, false, dot, {}});
        complex.push_back(entry);
        Flash(x, 0.1f, shapecode::kComplexPrimitives + static_cast<int32_t>(complex.size()) - 1);
      }
    } else {
      const int32_t dot = AddP1(primkind::kCircle, 0.02f, 0.02f, 0);
      for (const int32_t group : {7, 8}) {
        const float x = 0.1f * static_cast<float>(group);
        layer->pfAddLineArrayRecord(x, 0.1f, pen::kMacroPlacement, 0, group);
        layer->pfAddLineArrayRecord(x - 0.02f, 0.1f, pen::kFlash, dot, 0);
        layer->pfAddLineArrayRecord(x + 0.02f, 0.1f, pen::kFlash, dot, 0);
        layer->pfAddLineArrayRecord(0, 0, pen::kMacroPlacement + 1, 0, 0);
      }
    }
    const std::string text = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches);
    const size_t first = text.find(c.first);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(c.second, first + 1), std::string::npos) << text;
    EXPECT_EQ(text.find("%ADD12"), std::string::npos) << text;
    // The second flash selects the second aperture.
    const size_t drawing = text.find("%LPD*%");
    ASSERT_NE(drawing, std::string::npos);
    const size_t d10 = text.find("\nD10*", drawing), d11 = text.find("\nD11*", drawing);
    ASSERT_NE(d11, std::string::npos) << text.substr(drawing);
    EXPECT_LT(d10, d11);
  }
}

// Inside a macro group only the flashes go into the group's macro: its moves and draws are
// written in place, and a draw after a select made inside the group is drawn with that aperture,
// not with the one selected before the group.
TEST_F(GerberWriterTest, MovesAndDrawsInsideAMacroGroupAreWritten) {
  Flash(0.1f, 0.1f, AddP1(primkind::kCircle, 0.01f, 0.01f, 0));
  const int32_t dot = AddP1(primkind::kCircle, 0.02f, 0.02f, 0);
  const int32_t trace = AddP1(primkind::kCircle, 0.03f, 0.03f, 0);
  layer->pfAddLineArrayRecord(0.7f, 0.1f, pen::kMacroPlacement, 0, 7);
  layer->pfAddLineArrayRecord(0.68f, 0.1f, pen::kFlash, dot, 0);
  layer->pfAddLineArrayRecord(0.5f, 0.5f, pen::kMove, trace, 0);
  layer->pfAddLineArrayRecord(0.6f, 0.5f, pen::kDraw, 0, 0);
  layer->pfAddLineArrayRecord(0, 0, pen::kMacroPlacement + 1, 0, 0);
  const std::string text = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches);
  EXPECT_NE(text.find("%ADD10C,0.01*%\r\n%ADD11C,0.03*%\r\n%AMU12*"), std::string::npos) << text;
  const size_t drawing = text.find("%LPD*%");
  ASSERT_NE(drawing, std::string::npos);
  EXPECT_NE(text.find("D10*\r\nX001000Y001000D03*\r\nX005000Y005000D02*\r\nD11*\r\nX006000Y005000D01*\r\n"
                      "D12*\r\nX007000Y001000D03*\r\nM02*",
                      drawing),
            std::string::npos)
      << text.substr(drawing);
}

// A group's end selects its macro, and the layer adds no select after the group when the next
// track or pad uses the aperture last selected (inside the group or before it): that draw or
// flash is re-selected with its own aperture, not drawn with the macro.
TEST_F(GerberWriterTest, ADrawOrFlashAfterAMacroGroupIsReselected) {
  struct Case {
    const char* name;
    bool otherInGroup;  // the group's flash uses a second aperture
    char after;         // 't' a track, 'p' a pad, 'r' a region and then a track
    const char* defined;
    const char* drawn;
  };
  const Case cases[] = {
      {"track, same aperture as in the group", false, 't', "%ADD10C,0.01*%\r\n%AMU11*",
       "D11*\r\nX007000Y001000D03*\r\nX005000Y005000D02*\r\nD10*\r\nX006000Y005000D01*\r\nM02*"},
      {"pad, same aperture as in the group", false, 'p', "%ADD10C,0.01*%\r\n%AMU11*",
       "D11*\r\nX007000Y001000D03*\r\nD10*\r\nX009000Y001000D03*\r\nM02*"},
      {"track, the aperture selected inside the group", true, 't', "%ADD11U11*%\r\n%ADD12C,0.02*%",
       "D11*\r\nX007000Y001000D03*\r\nX005000Y005000D02*\r\nD12*\r\nX006000Y005000D01*\r\nM02*"},
      // A region's contour does not use the aperture: the select waits for the track after it.
      {"region, then a track", false, 'r', "%ADD10C,0.01*%\r\n%AMU11*",
       "D11*\r\nX007000Y001000D03*\r\nG36*\r\nX008000Y008000D02*\r\nX009000Y008000D01*\r\nG37*\r\n"
       "X005000Y005000D02*\r\nD10*\r\nX006000Y005000D01*\r\nM02*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const int32_t pad = AddP1(primkind::kCircle, 0.01f, 0.01f, 0);
    const int32_t inGroup = c.otherInGroup ? AddP1(primkind::kCircle, 0.02f, 0.02f, 0) : pad;
    Flash(0.1f, 0.1f, pad);
    layer->pfAddLineArrayRecord(0.7f, 0.1f, pen::kMacroPlacement, 0, 7);
    layer->pfAddLineArrayRecord(0.68f, 0.1f, pen::kFlash, inGroup, 0);
    layer->pfAddLineArrayRecord(0, 0, pen::kMacroPlacement + 1, 0, 0);
    if (c.after == 'p') {
      Flash(0.9f, 0.1f, inGroup);
    } else {
      if (c.after == 'r') {
        layer->pfAddLineArrayRecord(0, 0, pen::kRegionStart, 0, 0);
        layer->pfAddLineArrayRecord(0.8f, 0.8f, pen::kMove, 0, 0);
        layer->pfAddLineArrayRecord(0.9f, 0.8f, pen::kDraw, 0, 0);
        layer->pfAddLineArrayRecord(0, 0, pen::kRegionEnd, 0, 0);
      }
      layer->pfAddLineArrayRecord(0.5f, 0.5f, pen::kMove, inGroup, 0);
      layer->pfAddLineArrayRecord(0.6f, 0.5f, pen::kDraw, 0, 0);
    }
    const std::string text = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches);
    EXPECT_NE(text.find(c.defined), std::string::npos) << text;
    const size_t drawing = text.find("%LPD*%");
    ASSERT_NE(drawing, std::string::npos);
    EXPECT_NE(text.find(c.drawn, drawing), std::string::npos) << text.substr(drawing);
  }
}

// Angles in aperture statements have the format's digits after the point: three in the bead
// mask's millimetre format.
TEST_F(GerberWriterTest, AnglesAreRoundedToTheFormatsDigits) {
  const float radians = static_cast<float>(12.34567 * std::numbers::pi / 180);
  Flash(0.1f, 0.1f, AddP1(primkind::kCentredRectangle, 0.06f, 0.02f, radians));
  const int32_t thermal = AddP2(primkind::kThermal, 0.1f, 0.08f, 0.01f);
  B().pfShapeTables().Primitives2.back().D4 = 45.12345f;
  Flash(0.2f, 0.1f, thermal);
  const std::string mm = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "43", qviUnits::qvMilliMeters);
  EXPECT_NE(mm.find("%ADD10RRECT,1.524X0.508X12.346*%"), std::string::npos) << mm;
  EXPECT_NE(mm.find("%ADD11THERMAL,0X0X2.54X2.032X0.254X45.123*%"), std::string::npos) << mm;
  const std::string inches = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "25", qviUnits::qvInches);
  EXPECT_NE(inches.find("%ADD10RRECT,0.06X0.02X12.34567*%"), std::string::npos) << inches;
}

// A complex primitive's macro is named by the primitive, in the characters RS-274X admits; a name
// of a fixed macro or of an earlier complex primitive is not defined twice: it becomes "U" + its
// D code.
TEST_F(GerberWriterTest, ComplexPrimitivesNeverRedefineAMacro) {
  const int32_t dot = AddP1(primkind::kCircle, 0.02f, 0.02f, 0);
  auto& complex = B().pfShapeTables().ComplexPrimitives;
  if (complex.empty()) complex.emplace_back();
  for (const char* name : {"RRECT", "PAD-1", "PAD-1", "THERMAL"}) {
    ComplexPrimitiveEntry entry;
    entry.Name = name;
    entry.Parts.emplace_back();
    entry.Parts.push_back(ComplexPart{0.01f * static_cast<float>(complex.size()), 0, 0, false, dot, {}});
    complex.push_back(entry);
    Flash(0.1f * static_cast<float>(complex.size()), 0.1f,
          shapecode::kComplexPrimitives + static_cast<int32_t>(complex.size()) - 1);
  }
  Flash(1.0f, 0.1f, AddP1(primkind::kCentredRectangle, 0.06f, 0.02f, 0.5235988f));
  Flash(1.1f, 0.1f, AddP2(primkind::kThermal, 0.1f, 0.08f, 0.01f));
  const std::string text = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches);
  for (const char* defined :
       {"%AMU10*", "%ADD10U10*%", "%AMPAD_1*", "%ADD11PAD_1*%", "%AMU12*", "%ADD12U12*%", "%AMU13*",
        "%ADD13U13*%", "%ADD14RRECT,0.06X0.02X30*%", "%ADD15THERMAL,"}) {
    const size_t at = text.find(defined);
    EXPECT_NE(at, std::string::npos) << defined << "\n" << text;
  }
  // Each macro name is defined once.
  std::set<std::string> names;
  std::smatch m;
  for (std::string rest = text; std::regex_search(rest, m, std::regex("%AM([^*]*)\\*")); rest = m.suffix())
    EXPECT_TRUE(names.insert(m[1]).second) << "defined twice: " << m[1];
  EXPECT_EQ(names.size(), 6u);
  // The file reads back with every flash.
  CircuitBoard back;
  auto copy = back.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
  Gerber reader(copy.get(), &back);
  ASSERT_EQ(reader.Load((dir / "out.gbr").string()), 0);
  EXPECT_TRUE(reader.pfLoadMessages().empty()) << reader.pfLoadMessages().front();
  EXPECT_EQ(copy->PadCount(), layer->PadCount());
}

TEST_F(GerberWriterTest, SavingTwiceWritesTheSameFile) {
  BuildEdgeCases();
  const std::string first = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "46", qviUnits::qvMilliMeters);
  EXPECT_NE(first.find("%FSLAX46Y46*%\r\n%MOMM*%"), std::string::npos);
  EXPECT_EQ(Save(qviPackingStyle::qvPSSuppressLeadingZeros, "46", qviUnits::qvMilliMeters), first);
  // Mils are written as inches; the header's comment names the units asked for.
  const std::string mils = Save(qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvMilliInches);
  EXPECT_NE(mils.find("G04 Units: Milli-Inches*\r\n"), std::string::npos);
  EXPECT_NE(mils.find("%MOIN*%"), std::string::npos);
  // The header's date is written YYYY-MM-DD.
  EXPECT_TRUE(std::regex_search(mils, std::regex("G04 Origin Date:  [0-9]{4}-[0-9]{2}-[0-9]{2}\\*\r\n")))
      << mils.substr(0, 400);
}

TEST_F(GerberWriterTest, AFailedSaveKeepsTheOldFile) {
  BuildEdgeCases();
  const std::string path = Write("keep.gbr", "old contents");
  Gerber unbound(nullptr, owned.get());
  EXPECT_FALSE(unbound.Save(path));
  Gerber g(layer.get(), owned.get());
  {
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0; i < 300; ++i) Flash(0.001f * static_cast<float>(i), 0.5f, shapecode::kPrimitives1 + 1);
    std::string error;
    try {
      g.Save(path);
    } catch (const platform::Error& e) {
      error = e.Description();
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    // The error reaches the caller, naming the file.
    EXPECT_NE(error.find("writing " + path + ": the file there before is unchanged."), std::string::npos)
        << error;
  }
  EXPECT_EQ(Contents(path), "old contents");
  EXPECT_FALSE(g.Save((dir / "no" / "such" / "dir.gbr").string()));
}

// The records of a layer without its quadrant-mode records that restate the mode in effect (a
// layer starts in multi-quadrant mode): the writer states the mode once, the reader records
// every statement of it.
std::vector<test::LayerRec> WithoutRestatedModes(const std::vector<test::LayerRec>& records) {
  std::vector<test::LayerRec> out;
  int32_t mode = pen::kMultiQuadrant;
  for (const test::LayerRec& r : records) {
    if (r.Pen == pen::kSingleQuadrant || r.Pen == pen::kMultiQuadrant) {
      if (r.Pen == mode) continue;
      mode = r.Pen;
    }
    out.push_back(r);
  }
  return out;
}

// Every copper, mask, paste, silk and outline layer of the KiCad 9 sample, read, written in
// four formats (2.4 inch and 4.6 mm, leading and trailing zeros suppressed) and read again, keeps
// its pads and records to the last digit of the format.
TEST_F(GerberWriterTest, KiCadLayersSurviveWriteAndRead) {
  QUORVEX_REQUIRE_SHARED_DATA("gerber/kicad9-video/gerber");
  const std::filesystem::path folder =
      std::filesystem::path(quorvex::test::SharedDataDir()) / "gerber/kicad9-video/gerber";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".gbrjob") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    Fresh();
    Gerber in(layer.get(), owned.get());
    ASSERT_EQ(in.Load(entry.path().string()), 0);
    EXPECT_TRUE(in.pfLoadMessages().empty()) << in.pfLoadMessages().front();
    const auto original = WithoutRestatedModes(Records());
    for (const auto& [style, digits, units, tolerance] :
         {std::tuple{qviPackingStyle::qvPSSuppressLeadingZeros, "24", qviUnits::qvInches, 0.00005 + 1e-6},
          {qviPackingStyle::qvPSSuppressTrailingZeros, "24", qviUnits::qvInches, 0.00005 + 1e-6},
          {qviPackingStyle::qvPSSuppressLeadingZeros, "46", qviUnits::qvMilliMeters, 1e-6},
          {qviPackingStyle::qvPSSuppressTrailingZeros, "46", qviUnits::qvMilliMeters, 1e-6}}) {
      SCOPED_TRACE(digits);
      EXPECT_EQ(test::NonFixedGerberLine(Save(style, digits, units)), "");
      CircuitBoard back;
      auto copy = back.Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
      Gerber reader(copy.get(), &back);
      ASSERT_EQ(reader.Load((dir / "out.gbr").string()), 0);
      EXPECT_TRUE(reader.pfLoadMessages().empty()) << reader.pfLoadMessages().front();
      const auto again = WithoutRestatedModes(test::GerberFixture::Records(*copy));
      ASSERT_EQ(again.size(), original.size());
      int32_t wrong = 0;
      std::string first;
      auto note = [&](bool bad, const std::string& what) {
        if (!bad) return;
        if (wrong++ < 3) first += what + "; ";
      };
      for (size_t i = 0; i < again.size(); ++i) {
        if (pen::IsApertureSelect(original[i].Pen)) {
          // A select: the same figure at the same size.
          float w0 = 0, h0 = 0, r0 = 0, w1 = 0, h1 = 0, r1 = 0;
          const auto k0 = gfGetShapeKindAndSize(original[i].Pen, w0, h0, r0, B().pfShapeTables());
          const auto k1 = pen::IsApertureSelect(again[i].Pen)
                              ? gfGetShapeKindAndSize(again[i].Pen, w1, h1, r1, back.pfShapeTables())
                              : qviShapesTypes::qvSTNoShape;
          note(k0 != k1 || std::fabs(w1 - w0) > 2 * tolerance || std::fabs(h1 - h0) > 2 * tolerance,
               "select " + std::to_string(i) + " kind " + std::to_string(static_cast<int>(k0)) + " -> " +
                   std::to_string(static_cast<int>(k1)) + " size " + std::to_string(w0) + "x" +
                   std::to_string(h0) + " -> " + std::to_string(w1) + "x" + std::to_string(h1));
          continue;
        }
        note(again[i].Pen != original[i].Pen || std::fabs(again[i].X - original[i].X) > tolerance ||
                 std::fabs(again[i].Y - original[i].Y) > tolerance,
             "record " + std::to_string(i) + " pen " + std::to_string(original[i].Pen) + " -> " +
                 std::to_string(again[i].Pen) + " at " + std::to_string(original[i].X) + "," +
                 std::to_string(original[i].Y) + " -> " + std::to_string(again[i].X) + "," +
                 std::to_string(again[i].Y));
      }
      EXPECT_EQ(copy->PadCount(), layer->PadCount());
      EXPECT_EQ(wrong, 0) << first;
    }
  }
  EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace qsb
