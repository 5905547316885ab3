#include "boardlib/drawings/hpgl_reader.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "boardlib/drawings/text_objects.h"
#include "boardlib/enums/layers.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/layers/line_builders.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/checked_integer.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

constexpr float kUnit = 1.0f / 1016.0f;              // inches per plotter unit
constexpr float kDefaultPenWidth = 14.0f / 1016.0f;  // 0.35 mm
constexpr int32_t kFirstStroke = 16771216;
// P1 and P2 before any IP, in plotter units: a frame of 10 x 7.5 inches from the origin.
constexpr double kDefaultP1X = 0, kDefaultP1Y = 0, kDefaultP2X = 10160, kDefaultP2Y = 7620;
// Character size before any SI: HPGL's default cell, in centimetres.
constexpr float kDefaultCharWidthCm = 0.187f, kDefaultCharHeightCm = 0.269f;

// A command whose arguments cannot be read: skipped with a warning.
struct BadArgument {};

const char* const kMnemonics[] = {"PU", "PD", "PA", "PR", "AA", "CI", "RR", "EP", "FP", "PM", "PE",
                                  "LB", "DT", "LO", "DI", "SI", "CP", "TL", "XT", "YT", "SP", "PW",
                                  "SC", "IP", "RO", "AT", "RT", "AC", "AD", "BR", "BZ", "EA", "ER", "EW",
                                  "FT", "IW", "PP", "PS", "PT", "SR", "WU", "IN", "DF"};

bool IsMnemonic(char a, char b) {
  for (const char* m : kMnemonics)
    if (m[0] == a && m[1] == b) return true;
  return false;
}

// The values of an argument text, split at "," and blanks. A value beyond the single range is a
// bad argument: every coordinate and size is kept as a single.
std::vector<double> Values(std::string_view args) {
  std::vector<double> out;
  size_t i = 0;
  while (i < args.size()) {
    while (i < args.size() && (args[i] == ',' || args[i] == ' ' || args[i] == '\t')) ++i;
    size_t j = i;
    while (j < args.size() && args[j] != ',' && args[j] != ' ' && args[j] != '\t') ++j;
    if (j > i) {
      double v = 0;
      float single = 0;
      if (!platform::TryParseDouble(args.substr(i, j - i), v) || !platform::TryNarrowToSingle(v, single))
        throw BadArgument{};
      out.push_back(v);
    }
    i = j;
  }
  return out;
}

// One element of a polygon collected in polygon mode: kind 1 start, 2 line, 3 arc (centre,
// direction 1 counter-clockwise).
struct PolyElement {
  int kind = 1;
  float x = 0, y = 0, cx = 0, cy = 0;
  int32_t direction = 1;
  int32_t net = 0;
};

class Reader {
 public:
  Reader(LineArray& lines, CircuitBoard& board, TextObjects& texts, const std::vector<int32_t>& pens)
      : lines_(lines), board_(board), texts_(texts), pens_(pens) {}

  void Run(std::string_view text, const std::function<void(float)>& progress) {
    lines_.clear();
    defaultPen_ = LineDescription(kDefaultPenWidth, 0);
    gsAddApertureSelect(lines_, next_, lastAperture_, defaultPen_, 2);
    shape_ = board_.pfAppendPaintDescription(0, 0);
    gsAddApertureSelect(lines_, next_, lastAperture_, shape_, 2);

    // Every twentieth of the file, rounded to whole characters, is 5 % more.
    const auto step = static_cast<size_t>(platform::RoundHalfEven(static_cast<double>(text.size()) / 20));
    float percent = 0;
    char previous = 0;
    for (size_t at = 0; at < text.size(); ++at) {
      if (step > 0 && at > 0 && at % step == 0 && progress) progress(percent += 5);
      const auto c = static_cast<unsigned char>(text[at]);
      if (c == '\n' || c == '\r' || c == ';') {
        Finish();
        previous = 0;
        continue;
      }
      if (c < 32 || c > 125) {
        if (c == terminator_ && command_ == "LB") {
          Finish();
          previous = 0;
        } else {
          args_ += static_cast<char>(c);
        }
        continue;
      }
      if (command_ == "LB" || command_ == "PE") {
        if (command_ == "LB" && c == terminator_) {
          Finish();
          previous = 0;
        } else {
          args_ += static_cast<char>(c);
        }
        continue;
      }
      if (previous != 0 && IsMnemonic(previous, static_cast<char>(c))) {
        args_.pop_back();  // the mnemonic's first letter
        Finish();
        command_ = {previous, static_cast<char>(c)};
        previous = 0;
        continue;
      }
      args_ += static_cast<char>(c);
      previous = static_cast<char>(c);
    }
    Finish();  // the last command runs at the end of the file too
    lines_.resize(static_cast<size_t>(next_));
  }

 private:
  void Finish() {
    const std::string command = std::move(command_);
    std::string args = std::move(args_);
    command_.clear();
    args_.clear();
    if (command.empty()) return;
    try {
      Execute(command, std::string(platform::TrimBlanks(args)));
    } catch (const BadArgument&) {
      gsAddParseError("HPGL", command, args.substr(0, 80), loaderr::kTypeConversion);
    }
  }

  void Execute(const std::string& c, const std::string& args) {
    if (c == "PU") {
      penDown_ = false;
      ++stroke_;
      MoveThrough(Values(args));
    } else if (c == "PD") {
      penDown_ = true;
      Plot(Values(args));
    } else if (c == "PA") {
      relative_ = false;
      if (penDown_)
        Plot(Values(args));
      else
        MoveThrough(Values(args));
    } else if (c == "PR") {
      relative_ = true;
      if (penDown_)
        Plot(Values(args));
      else
        MoveThrough(Values(args));
    } else if (c == "AA") {
      Arc(Values(args));
    } else if (c == "CI") {
      Circle(Values(args));
    } else if (c == "RR") {
      const auto v = Values(args);
      if (v.size() < 2) throw BadArgument{};
      const float w = static_cast<float>(v[0]) * fx_, h = static_cast<float>(v[1]) * fy_;
      gsAddApertureSelect(lines_, next_, lastAperture_, 0, 3);
      Put(w, h, pen::kRectangle, 0);
      Put(x_ + w / 2, y_ + h / 2, pen::kPointFlash, 0);
      x_ += w;
      y_ += h;
    } else if (c == "EP" || c == "FP") {
      OutputPolygons();
    } else if (c == "PM") {
      PolygonMode(args);
    } else if (c == "PE") {
      Encoded(args);
    } else if (c == "LB") {
      Label(args);
    } else if (c == "DT") {
      if (args.empty())
        terminator_ = 3;
      else if (args.find(',') == std::string::npos)
        terminator_ = static_cast<unsigned char>(args[0]);
    } else if (c == "LO") {
      const auto v = Values(args);
      if (!v.empty() && v[0] >= 1 && v[0] <= 32767) labelOrigin_ = static_cast<int16_t>(v[0]);
    } else if (c == "DI") {
      const auto v = Values(args);
      direction_ = v.size() >= 2 ? static_cast<float>(std::atan2(v[1], v[0]) * kRadToDegD) : 0.0f;
      if (direction_ < 0) direction_ += 360;
    } else if (c == "SI") {
      const auto v = Values(args);
      if (v.size() >= 2) {
        charWidthCm_ = static_cast<float>(v[0]);
        charHeightCm_ = static_cast<float>(v[1]);
      } else {
        charWidthCm_ = kDefaultCharWidthCm;
        charHeightCm_ = kDefaultCharHeightCm;
      }
    } else if (c == "CP") {
      const auto v = Values(args);
      if (v.empty())
        cpLines_ = -1;
      else {
        cpSpaces_ = static_cast<float>(v[0]);
        cpLines_ = v.size() > 1 ? static_cast<float>(v[1]) : 0.0f;
      }
    } else if (c == "TL") {
      const auto v = Values(args);
      tickPos_ = v.empty() ? 0.0f : static_cast<float>(v[0] * 0.39370078740157477 / 2);
      tickNeg_ = v.size() > 1 ? static_cast<float>(v[1] * 0.39370078740157477 / 2) : 0.0f;
    } else if (c == "XT") {
      gsAddLineToLineArray(lines_, x_, y_ - tickNeg_, x_, y_ + tickPos_, defaultPen_, 0, next_,
                           lastAperture_);
    } else if (c == "YT") {
      gsAddLineToLineArray(lines_, x_ - tickNeg_, y_, x_ + tickPos_, y_, defaultPen_, 0, next_,
                           lastAperture_);
    } else if (c == "SP") {
      const auto v = Values(args);
      if (!v.empty() && v[0] >= 1 && v[0] <= 32767) SelectPen(static_cast<int32_t>(v[0]));
    } else if (c == "PW") {
      PenWidth(Values(args));
    } else if (c == "SC") {
      Scale(Values(args));
    } else if (c == "IP") {
      ScalingPoints(Values(args));
    } else if (c == "IN") {
      // Initialising turns the scaling off and puts P1 and P2 back.
      scale_.clear();
      fx_ = fy_ = kUnit;
      ox_ = oy_ = 0;
      p1x_ = kDefaultP1X, p1y_ = kDefaultP1Y, p2x_ = kDefaultP2X, p2y_ = kDefaultP2Y;
    }
    // DF, RO and the other recognised commands change nothing here.
  }

  int32_t PenColor() const {
    return pen_ >= 0 && static_cast<size_t>(pen_) < pens_.size() ? pens_[static_cast<size_t>(pen_)] : 0;
  }

  // A new line description of that width (inches) and colour.
  int32_t LineDescription(float width, int32_t color) { return board_.pfAppendLineDescription(width, color); }

  void Put(float x, float y, int32_t penCode, int32_t net) {
    if (UpperBound(lines_) < next_) lines_.resize(static_cast<size_t>(next_) + 500);
    LineRecord& r = lines_[static_cast<size_t>(next_++)];
    r = LineRecord{x, y, penCode, net, 0};
  }

  // A coordinate pair in inches: relative pairs are distances, absolute ones points.
  void Point(double vx, double vy, float& nx, float& ny) const {
    if (relative_) {
      nx = x_ + static_cast<float>(vx) * fx_;
      ny = y_ + static_cast<float>(vy) * fy_;
    } else {
      AbsolutePoint(vx, vy, nx, ny);
    }
  }
  void AbsolutePoint(double vx, double vy, float& nx, float& ny) const {
    nx = ox_ + static_cast<float>(vx) * fx_;
    ny = oy_ + static_cast<float>(vy) * fy_;
  }

  // Pen up: the current point passes through every pair.
  void MoveThrough(const std::vector<double>& v) {
    if (v.size() % 2 != 0) throw BadArgument{};
    for (size_t i = 0; i + 1 < v.size(); i += 2) Point(v[i], v[i + 1], x_, y_);
  }

  void Plot(const std::vector<double>& v) {
    if (v.size() % 2 != 0) throw BadArgument{};
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
      float nx = 0, ny = 0;
      Point(v[i], v[i + 1], nx, ny);
      LineTo(nx, ny, 0);
    }
  }

  // A pen-down step to (nx, ny): a line record, or in polygon mode a line element.
  void LineTo(float nx, float ny, int32_t net) {
    if (polygonMode_) {
      StartPolygonAtCurrentPoint();
      polygons_.back().push_back(PolyElement{2, nx, ny, 0, 0, 1, net});
    } else {
      gsAddLineToLineArray(lines_, x_, y_, nx, ny, shape_, net, next_, lastAperture_);
    }
    x_ = nx;
    y_ = ny;
  }

  // The current polygon goes on from the current point, or a new one starts there.
  void StartPolygonAtCurrentPoint() {
    if (!polygons_.empty() && !polygons_.back().empty()) {
      const PolyElement& last = polygons_.back().back();
      if (last.x == x_ && last.y == y_) return;
    }
    if (polygons_.empty() || !polygons_.back().empty()) polygons_.emplace_back();
    polygons_.back().push_back(PolyElement{1, x_, y_, 0, 0, 1, stroke_});
  }

  void Arc(const std::vector<double>& v) {
    if (v.size() < 3) throw BadArgument{};
    float cx = 0, cy = 0;
    AbsolutePoint(v[0], v[1], cx, cy);
    double sweep = v[2];
    if (sweep > 360) sweep -= 360;
    if (sweep == 0) return;
    float ex = 0, ey = 0;
    gsRotatePointAbout(x_, y_, sweep * kPiExact / 180, ex, ey, cx, cy);
    const int32_t direction = sweep > 0 ? 1 : 2;
    if (polygonMode_) {
      StartPolygonAtCurrentPoint();
      polygons_.back().push_back(PolyElement{3, ex, ey, cx, cy, direction, stroke_});
    } else if (penDown_) {
      gsAddArcToLineArray(lines_, x_, y_, ex, ey, cx, cy, shape_, stroke_, direction, next_, lastAperture_);
    }
    x_ = ex;
    y_ = ey;
  }

  void Circle(const std::vector<double>& v) {
    if (v.empty()) throw BadArgument{};
    // A radius of 0 is a point: KiCad flashes its round pads so.
    // The radius as the single it is kept as (Values checked it); the diameter, in plotter units
    // as every size, and in inches.
    const double radius = std::fabs(static_cast<float>(v[0]));
    float across = 0, diameter = 0;
    if (!platform::TryNarrowToSingle(2 * radius, across) ||
        !platform::TryNarrowToSingle(static_cast<double>(across) * std::fabs(fx_), diameter))
      throw BadArgument{};
    const int32_t code = board_.pfGetBoardShapeCode(qviShapesTypes::qvSTCircle, diameter, diameter, 0, 0);
    gsAddApertureSelect(lines_, next_, lastAperture_, code, 2);
    Put(x_, y_, pen::kPointFlash, 0);
    // The lines after a circle go on with the pen's own shape (selected again by the next line).
  }

  void PolygonMode(const std::string& args) {
    const std::string a(platform::TrimBlanks(args));
    if (a == "0") {
      polygons_.clear();
      savedX_ = x_;
      savedY_ = y_;
      polygonMode_ = true;
      polygons_.emplace_back();
      polygons_.back().push_back(PolyElement{1, x_, y_, 0, 0, 1, stroke_});
    } else if (a == "1") {
      if (polygonMode_ && !polygons_.empty() && !polygons_.back().empty()) polygons_.emplace_back();
    } else if (a == "2") {
      if (!polygonMode_) return;
      polygonMode_ = false;
      x_ = savedX_;
      y_ = savedY_;
    }
  }

  // Every collected polygon as a closed outline.
  void OutputPolygons() {
    for (const auto& polygon : polygons_) {
      if (polygon.size() < 2) continue;
      float px = polygon.front().x, py = polygon.front().y;
      const float sx = px, sy = py;
      for (size_t i = 1; i < polygon.size(); ++i) {
        const PolyElement& e = polygon[i];
        if (e.kind == 3)
          gsAddArcToLineArray(lines_, px, py, e.x, e.y, e.cx, e.cy, shape_, e.net, e.direction, next_,
                              lastAperture_);
        else
          gsAddLineToLineArray(lines_, px, py, e.x, e.y, shape_, e.net, next_, lastAperture_);
        px = e.x;
        py = e.y;
      }
      if (px != sx || py != sy)
        gsAddLineToLineArray(lines_, px, py, sx, sy, shape_, polygon.front().net, next_, lastAperture_);
    }
  }

  // Polyline encoded: base-64 (or base-32 after "7") numbers, "<" pen up for the next point,
  // "=" the next point absolute, ":" a pen number, ">" fractional bits (read and ignored).
  void Encoded(const std::string& args) {
    int base = 64;
    bool move = false, absolute = false, haveX = false;
    double numberX = 0;
    enum class Target { Coordinate, Pen, Fraction } target = Target::Coordinate;
    uint64_t value = 0, weight = 1;
    int digits = 0;
    for (unsigned char c : args) {
      if (c == '<') {
        move = true;
        ++stroke_;
        continue;
      }
      if (c == '=') {
        absolute = true;
        continue;
      }
      if (c == '7') {
        base = 32;
        continue;
      }
      if (c == ':') {
        target = Target::Pen;
        continue;
      }
      if (c == '>') {
        target = Target::Fraction;
        continue;
      }
      int digit = -1;
      bool last = false;
      if (base == 64) {
        if (c >= 63 && c <= 126)
          digit = c - 63;
        else if (c >= 191 && c <= 254) {
          digit = c - 191;
          last = true;
        }
      } else {
        if (c >= 63 && c <= 94)
          digit = c - 63;
        else if (c >= 95 && c <= 126) {
          digit = c - 95;
          last = true;
        }
      }
      if (digit < 0) continue;
      if (++digits > 21 || weight > (uint64_t{1} << 57)) throw BadArgument{};
      value += static_cast<uint64_t>(digit) * weight;
      weight *= static_cast<uint64_t>(base);
      if (!last) continue;
      const double n =
          (value % 2 == 0) ? static_cast<double>(value / 2) : -static_cast<double>((value - 1) / 2);
      value = 0;
      weight = 1;
      digits = 0;
      if (target == Target::Pen) {
        if (n >= 1 && n <= 32767) SelectPen(static_cast<int32_t>(n));
        target = Target::Coordinate;
        continue;
      }
      if (target == Target::Fraction) {
        target = Target::Coordinate;
        continue;
      }
      if (!haveX) {
        numberX = n;
        haveX = true;
        continue;
      }
      haveX = false;
      float nx = x_ + static_cast<float>(numberX) * fx_, ny = y_ + static_cast<float>(n) * fy_;
      if (absolute) AbsolutePoint(numberX, n, nx, ny);
      if (move) {
        x_ = nx;
        y_ = ny;
      } else {
        LineTo(nx, ny, stroke_);
      }
      move = absolute = false;
    }
  }

  void Label(const std::string& text) {
    const std::string key = platform::FormatInt(pen_) + "|" + platform::FormatSingle(charWidthCm_) + "|" +
                            platform::FormatSingle(charHeightCm_);
    auto object = texts_.Item(key);
    if (!object) object = texts_.Add(key, key);
    object->SetFontHeight(charHeightCm_ / 2.54f);
    object->SetFontWidth(charWidthCm_ / 2.54f);
    if (pen_ >= 0 && static_cast<size_t>(pen_) < pens_.size()) object->SetColor(PenColor());
    const int32_t index = object->AddText(text, x_, y_, direction_, labelOrigin_);
    if (cpSpaces_ != 0 || cpLines_ != 0) {
      object->psSetTextCharOffset(index, cpSpaces_);
      object->psSetTextLineOffset(index, cpLines_);
      cpSpaces_ = cpLines_ = 0;
    }
  }

  void SelectPen(int32_t pen) {
    pen_ = pen;
    if (static_cast<size_t>(pen) < pens_.size()) {
      shape_ = board_.pfFindOrAddColor(pens_[static_cast<size_t>(pen)]);
      gsAddApertureSelect(lines_, next_, lastAperture_, shape_, 2);
    }
  }

  // Widths in millimetres (HPGL's unit for pen widths).
  void PenWidth(const std::vector<double>& v) {
    const int32_t color = PenColor();
    if (v.empty()) {
      shape_ = LineDescription(kDefaultPenWidth, color);
      return;
    }
    const float w = static_cast<float>(v[0]);
    int32_t pen = 0;
    if (v.size() > 1 && !platform::TryNarrowToInteger(v[1], pen)) throw BadArgument{};
    if (pen != 0) {
      float width = w;
      if (w == 0)
        width = pen >= 1 && pen <= 8 ? penWidths_[pen] : 0;
      else if (pen >= 1 && pen <= 8)
        penWidths_[pen] = w;
      if (width == 0) return;
      shape_ = LineDescription(width / 25.4f, color);
    } else if (w != 0) {
      shape_ = LineDescription(w / 25.4f, color);
      for (int p = 1; p <= 8; ++p) penWidths_[p] = w;
    } else {
      shape_ = LineDescription(kDefaultPenWidth, color);
    }
  }

  // SC: user units mapped onto P1 and P2 (types 0 and 1), or from P1 by given factors (type 2);
  // no range turns the scaling off.
  void Scale(const std::vector<double>& v) {
    if (v.size() < 4) {
      if (v.size() > 1) throw BadArgument{};  // a range needs all four values
      scale_.clear();
      fx_ = fy_ = kUnit;
      ox_ = oy_ = 0;
      return;
    }
    if (v.size() > 4) {
      int32_t type = 0;
      if (!platform::TryNarrowToInteger(v[4], type) || type < 0 || type > 2) throw BadArgument{};
    }
    const std::vector<double> kept = std::move(scale_);
    scale_ = v;
    try {
      ApplyScale();
    } catch (const BadArgument&) {
      scale_ = kept;
      throw;
    }
  }

  // IP: no values restore P1 and P2, two move P1 and P2 with it, four set both.
  void ScalingPoints(const std::vector<double>& v) {
    if (v.size() != 0 && v.size() != 2 && v.size() != 4) throw BadArgument{};
    const double p1x = p1x_, p1y = p1y_, p2x = p2x_, p2y = p2y_;
    if (v.empty()) {
      p1x_ = kDefaultP1X, p1y_ = kDefaultP1Y, p2x_ = kDefaultP2X, p2y_ = kDefaultP2Y;
    } else if (v.size() == 2) {
      p2x_ = v[0] + (p2x_ - p1x_), p2y_ = v[1] + (p2y_ - p1y_);
      p1x_ = v[0], p1y_ = v[1];
    } else {
      p1x_ = v[0], p1y_ = v[1], p2x_ = v[2], p2y_ = v[3];
    }
    if (scale_.empty()) return;
    try {
      ApplyScale();
    } catch (const BadArgument&) {
      p1x_ = p1x, p1y_ = p1y, p2x_ = p2x, p2y_ = p2y;
      throw;
    }
  }

  // The inch factors and offsets of the user units in force: inches = offset + value * factor.
  void ApplyScale() {
    const std::vector<double>& v = scale_;
    const int type = v.size() > 4 ? static_cast<int>(v[4]) : 0;
    double sx = 0, sy = 0, px = 0, py = 0;  // plotter units per user unit, plotter point of user 0
    if (type == 2) {
      sx = v[1], sy = v[3];
      px = p1x_ - v[0] * sx, py = p1y_ - v[2] * sy;
    } else {
      const double ux = v[1] - v[0], uy = v[3] - v[2];
      if (ux == 0 || uy == 0) throw BadArgument{};
      sx = (p2x_ - p1x_) / ux, sy = (p2y_ - p1y_) / uy;
      double shiftX = 0, shiftY = 0;
      if (type == 1) {
        // One scale for both axes; the spare room goes left and below by the given percentages.
        const double s = std::min(std::fabs(sx), std::fabs(sy));
        const double left = v.size() > 5 ? v[5] : 50, bottom = v.size() > 6 ? v[6] : 50;
        if (left < 0 || left > 100 || bottom < 0 || bottom > 100) throw BadArgument{};
        shiftX = (std::fabs(p2x_ - p1x_) - std::fabs(ux) * s) * left / 100 * (p2x_ < p1x_ ? -1 : 1);
        shiftY = (std::fabs(p2y_ - p1y_) - std::fabs(uy) * s) * bottom / 100 * (p2y_ < p1y_ ? -1 : 1);
        sx = std::copysign(s, sx), sy = std::copysign(s, sy);
      }
      px = p1x_ + shiftX - v[0] * sx, py = p1y_ + shiftY - v[2] * sy;
    }
    float fx = 0, fy = 0, ox = 0, oy = 0;
    if (!platform::TryNarrowToSingle(sx / 1016, fx) || !platform::TryNarrowToSingle(sy / 1016, fy) ||
        !platform::TryNarrowToSingle(px / 1016, ox) || !platform::TryNarrowToSingle(py / 1016, oy) ||
        !std::isfinite(fx) || !std::isfinite(fy) || !std::isfinite(ox) || !std::isfinite(oy))
      throw BadArgument{};
    fx_ = fx, fy_ = fy, ox_ = ox, oy_ = oy;
  }

  LineArray& lines_;
  CircuitBoard& board_;
  TextObjects& texts_;
  const std::vector<int32_t>& pens_;

  std::string command_, args_;
  float x_ = 0, y_ = 0;
  bool penDown_ = false, relative_ = false;
  float fx_ = kUnit, fy_ = kUnit;  // inches per coordinate unit
  float ox_ = 0, oy_ = 0;          // inches at coordinate 0
  double p1x_ = kDefaultP1X, p1y_ = kDefaultP1Y, p2x_ = kDefaultP2X, p2y_ = kDefaultP2Y;
  std::vector<double> scale_;  // the SC values in force; empty while no scaling is on
  unsigned char terminator_ = 3;
  int16_t labelOrigin_ = 1;
  float direction_ = 0;
  float charWidthCm_ = kDefaultCharWidthCm, charHeightCm_ = kDefaultCharHeightCm;
  float cpSpaces_ = 0, cpLines_ = 0;
  float tickPos_ = 0, tickNeg_ = 0;
  int32_t pen_ = 1;
  float penWidths_[9] = {};
  int32_t stroke_ = kFirstStroke;
  bool polygonMode_ = false;
  float savedX_ = 0, savedY_ = 0;
  std::vector<std::vector<PolyElement>> polygons_;
  int32_t shape_ = 0, defaultPen_ = 0;
  int32_t next_ = 0, lastAperture_ = 0;
};

}  // namespace

void gsLoadHPGLText(std::string_view text, LineArray& lines, CircuitBoard& board, TextObjects& texts,
                    const std::vector<int32_t>& pens, const std::function<void(float)>& progress) {
  Reader(lines, board, texts, pens).Run(text, progress);
}

void gsLoadHPGL(const std::string& path, LineArray& lines, CircuitBoard& board, TextObjects& texts,
                const std::vector<int32_t>& pens, const std::function<void(float)>& progress) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    platform::Raise(platform::err::kFileNotFound, "gsLoadHPGL");
  gsLoadHPGLText(platform::ReadWholeFile(path), lines, board, texts, pens, progress);
}

bool gfReadHPGLFile(const std::string& path, LineArray& lines, TextObjects& texts, std::vector<int32_t>& pens,
                    CircuitBoard* board, const std::function<void(float)>& progress) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    platform::Raise(platform::err::kFileNotFound, "gfReadHPGLFile");
  if (!board) return false;
  gsLoadHPGL(path, lines, *board, texts, pens, progress);
  return true;
}

}  // namespace qsb
