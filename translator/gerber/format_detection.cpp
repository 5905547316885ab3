/*
 * Finds a file's number format by reading its coordinates under several candidate formats at once.
 * Both detectors stream the file, hand coordinate texts to `psUpdateFormatCandidates`, which
 * widens each candidate's extent or drops it, and then hold the survivors against the caller's
 * bounds. The result goes to the engine state's detected format, packing and units, which stay
 * untouched when detection fails. For drill files `gfReadExcellonHeader` can run first, as the
 * format it makes narrows the candidates. The detectors choose differently: Gerber takes the
 * narrowest survivor, drill the last one in list order.
 */
#include "translator/gerber/format_detection.h"

#include <cstdio>

#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "translator/files/in_file.h"
#include "translator/files/text_helpers.h"
#include "translator/jobs/engine_state.h"
#include "translator/steps/format_step.h"

namespace ventrix {
namespace {

// Compared after counting up, so pair 1001 is still tried and then ends the reading.
constexpr int kMaxPairsTried = 1000;

FormatCandidate Candidate(const char* format, int32_t units, int32_t maxLength, int32_t packing) {
  FormatCandidate c;
  c.FormatString = format;
  c.Units = units;
  c.MaxLength = maxLength;
  c.PackingStyle = packing;
  return c;
}

void WriteDetected(const FormatCandidate& c) {
  State().gDetectedFormat = c.FormatString;
  State().gDetectedPacking = c.PackingStyle;
  State().gDetectedUnits = c.Units;
}

// One coordinate text on one candidate: false when it is longer than the candidate allows.
bool TryText(const std::string& text, clsFormat& work, float& maxV, float& minV, int32_t maxLength) {
  // An absent coordinate neither widens the extent nor counts against the candidate.
  if (text.empty()) return true;
  // The size counts every character, a sign included.
  if (static_cast<int32_t>(text.size()) > maxLength) return false;
  float value = 0;
  work.ConvertToSingle(text, value);
  if (value > maxV) maxV = value;
  if (value < minV) minV = value;
  return true;
}

}  // namespace

std::vector<FormatCandidate> psBuildGerberCandidates() {
  // Each length limit is the sum of the two format digits plus one, which leaves room for a sign:
  // "23" allows 6 characters. List order settles ties, as the detector keeps the earlier of two
  // equally wide candidates.
  return {Candidate("23", 0, 6, 2), Candidate("24", 0, 7, 2), Candidate("25", 0, 8, 2),
          Candidate("35", 0, 9, 2), Candidate("44", 0, 9, 2), Candidate("33", 3, 7, 2),
          Candidate("53", 3, 9, 2)};
}

std::vector<FormatCandidate> psBuildDrillCandidates(int32_t units, int32_t packing) {
  std::vector<FormatCandidate> out;
  // Each test only excludes the other unit, so an unknown value such as -1 passes both and gives
  // all four. The order is a preference: `gfDetectDrillFormat` lets later survivors overwrite
  // earlier ones.
  if (units != 3) out.push_back(Candidate("24", 0, 7, packing));
  if (units != 0) {
    out.push_back(Candidate("32", 3, 6, packing));
    out.push_back(Candidate("42", 3, 7, packing));
    out.push_back(Candidate("33", 3, 7, packing));
  }
  return out;
}

void psUpdateFormatCandidates(std::vector<FormatCandidate>& candidates, const std::string& xText,
                              const std::string& yText, clsFormat& work) {
  for (FormatCandidate& c : candidates) {
    if (!c.Live) continue;
    // `work` is shared by all candidates and still holds the previous one's settings, so all three
    // are set before any text is converted.
    work.SetUnits(c.Units);
    work.FormatString = c.FormatString;
    work.PackingStyle = c.PackingStyle;
    // A dropped candidate never comes back. The 7 characters "0123456" drop "23" (limit 6) but not
    // "24" (limit 7).
    if (!TryText(xText, work, c.MaxX, c.MinX, c.MaxLength) ||
        !TryText(yText, work, c.MaxY, c.MinY, c.MaxLength))
      c.Live = false;
  }
}

int32_t pfZeroSuppression(const std::string& text, int32_t defaultPacking) {
  // In Excellon "LZ" says that leading zeros are kept, hence the opposite style to the 2 with
  // which the Gerber candidates suppress them.
  if (platform::ContainsNoCase(text, "LZ")) return 3;
  if (platform::ContainsNoCase(text, "TZ")) return 2;
  return defaultPacking;
}

bool gfDetectGerberFormat(const std::string& path, float minWidth, float minHeight, float maxWidth,
                          float maxHeight) {
  std::vector<FormatCandidate> candidates = psBuildGerberCandidates();
  clsFormat work;
  {
    InFile file(path);
    if (!file.f) return false;
    enum class Field { None, X, Y, D, G, I, J } open = Field::None;
    std::string x, y, d, g, i, j;
    int pairs = 0;
    bool stop = false;
    while (!stop && !file.AtEnd()) {
      int32_t count = 0;
      const std::string block(platform::TrimBlanks(gfReadGerberBlock(file.f, count)));
      // Parameter blocks are skipped whole, since their X and Y letters are not coordinates.
      if (block.empty() || block[0] == '%') continue;
      for (char ch : block) {
        std::string* text = nullptr;
        Field field = Field::None;
        switch (ch) {
          case 'X':
            field = Field::X;
            text = &x;
            break;
          case 'Y':
            field = Field::Y;
            text = &y;
            break;
          case 'D':
            field = Field::D;
            text = &d;
            break;
          case 'G':
            field = Field::G;
            text = &g;
            break;
          // Arc offsets get fields of their own so that their digits do not run on into the X or Y
          // text before them.
          case 'I':
            field = Field::I;
            text = &i;
            break;
          case 'J':
            field = Field::J;
            text = &j;
            break;
          default: break;
        }
        if (text) {
          text->clear();
          open = field;
          continue;
        }
        if (ch == '*' || ch == ' ' || ch == '$') {
          int32_t code = 0;
          // Only draw, move and flash codes try a pair; an aperture selection such as D10 does
          // not, nor does a block without its own D word.
          if (!d.empty() && platform::TryParseInt32(d, code) && code >= 1 && code <= 3) {
            psUpdateFormatCandidates(candidates, x, y, work);
            if (++pairs > kMaxPairsTried) {
              stop = true;
              break;
            }
          }
          // Coordinates do not carry over: a following block with only Y widens only the Y extent.
          x.clear();
          y.clear();
          d.clear();
          g.clear();
          open = Field::None;
          continue;
        }
        switch (open) {
          case Field::X: x += ch; break;
          case Field::Y: y += ch; break;
          case Field::D: d += ch; break;
          case Field::G: g += ch; break;
          case Field::I: i += ch; break;
          case Field::J: j += ch; break;
          case Field::None: break;
        }
      }
    }
  }
  const FormatCandidate* chosen = nullptr;
  for (FormatCandidate& c : candidates) {
    if (!c.Live) continue;
    const float w = c.MaxX - c.MinX, h = c.MaxY - c.MinY;
    // A candidate that read no X still has its starting extremes, a width of -2000000, and so
    // falls below any minimum of 0 or more.
    if (w < minWidth || w > maxWidth || h < minHeight || h > maxHeight) {
      c.Live = false;
      continue;
    }
    // Only width decides among those that fit. With bounds of 1 to 50, widths of 12, 1.2 and 0.12
    // leave the first two, and 1.2 is chosen.
    if (!chosen || w < chosen->MaxX - chosen->MinX) chosen = &c;
  }
  if (!chosen) return false;
  WriteDetected(*chosen);
  return true;
}

bool gfReadExcellonHeader(const std::string& path, std::shared_ptr<clsFormat>& format) {
  bool found = false;
  InFile file(path);
  if (!file.f) return false;
  bool inHeader = false;
  // Makes a fresh object each time, so a later header line replaces all that an earlier one set,
  // and a format the caller passed in is not altered.
  auto make = [&](int32_t units, int32_t packing) {
    format = std::make_shared<clsFormat>();
    format->SetUnits(units);
    format->PackingStyle = packing;
  };
  while (!file.AtEnd()) {
    const std::string line(platform::TrimBlanks(gfReadFileLine(file.f)));
    if (line.empty()) continue;
    if (!inHeader) {
      // Lines before M48 are passed over; the M48 line itself is still searched for the words
      // below. Without M48 the file is read to its end and `format` stays as it was.
      if (line.find("M48") == std::string::npos) continue;
      inHeader = true;
    }
    if (platform::ContainsNoCase(line, "INCH")) {
      make(0, pfZeroSuppression(line, 3));
      // Only "INCH" sets the digits; the METRIC, M71 and M72 branches leave those a new
      // `clsFormat` starts with.
      format->FormatString = "24";
      found = true;
    } else if (platform::ContainsNoCase(line, "METRIC") || platform::ContainsNoCase(line, "M71")) {
      make(3, pfZeroSuppression(line, 3));
      found = true;
    } else if (platform::ContainsNoCase(line, "M72")) {
      make(0, pfZeroSuppression(line, 3));
      found = true;
    } else if (platform::ContainsNoCase(line, "LZ")) {
      // Reached only when the line names no units. Millimetres are assumed, but `found` is not
      // set.
      make(3, 3);
    } else if (line[0] == '%') {
      break;
    }
  }
  return found;
}

bool gfDetectDrillFormat(const std::string& path, const std::shared_ptr<clsFormat>& format, float minX,
                         float minY, float maxX, float maxY) {
  std::vector<FormatCandidate> candidates =
      format ? psBuildDrillCandidates(format->Units(), format->PackingStyle) : psBuildDrillCandidates(-1, 3);
  clsFormat work;
  {
    InFile file(path);
    if (!file.f) return false;
    // The Excellon reader's character rules, keeping only the coordinates: a line end or a
    // forced break tries the pair read so far.
    enum class Field { None, X, Y, Tool, Other } open = Field::None;
    std::string x, y;
    int pairs = 0;
    bool stop = false;
    auto endOfLine = [&] {
      // The texts are not cleared afterwards, as drill coordinates are modal: after "X01Y02" the
      // line "X03" tries 03 with 02. A line without coordinates tries the old pair again, which
      // leaves the extents alone but counts towards the limit.
      if (!x.empty() && !y.empty()) {
        psUpdateFormatCandidates(candidates, x, y, work);
        if (++pairs > kMaxPairsTried) stop = true;
      }
      open = Field::None;
    };
    while (!stop && !file.AtEnd()) {
      const std::string line(platform::TrimBlanks(gfReadFileLine(file.f)));
      if (line.empty()) continue;
      const bool last = file.OnLastLine();
      open = Field::None;
      bool forcedBreak = false, comment = false;
      for (char ch : line) {
        // The character after the one that forced the break is used up here and not interpreted.
        if (forcedBreak) {
          endOfLine();
          forcedBreak = false;
          if (stop) break;
          continue;
        }
        if (ch == 'X' || ch == 'Y') {
          (ch == 'X' ? x : y).clear();
          open = ch == 'X' ? Field::X : Field::Y;
        } else if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.') {
          if (open == Field::X)
            x += ch;
          else if (open == Field::Y)
            y += ch;
        } else if (ch == 'T') {
          // Digits are collected only while X or Y is open, so opening another field keeps tool
          // numbers and sizes out of the coordinates.
          open = Field::Tool;
        } else if (ch == 'R' || ch == 'G' || ch == 'C') {
          open = Field::Other;
        } else if (ch == 'M') {
          open = Field::Other;
          // An M word on the last line ends the reading at once, without trying the pair again.
          if (last) {
            stop = true;
            break;
          }
        } else if (ch == '*') {
          open = open == Field::Tool ? Field::Other : Field::None;
        } else if (ch == ';' || ch == '/') {
          comment = true;
          break;
        } else if (ch == 'O') {
          if (open != Field::Tool) forcedBreak = true;
        } else if (ch == 'F' || ch == 'S') {
          open = Field::None;
        } else {
          // An unknown character breaks the line only inside an open field; at the start of a line
          // it is ignored, unless this is the last line, where it ends the reading.
          if (open != Field::None) forcedBreak = true;
          if (last) {
            stop = true;
            break;
          }
        }
      }
      if (!stop && !comment) endOfLine();
    }
  }
  bool any = false;
  for (FormatCandidate& c : candidates) {
    if (!c.Live) continue;
    // These bounds are positions, not sizes, so a pattern of plausible size that lies off the
    // board is rejected too.
    if (c.MaxX > maxX || c.MinX < minX || c.MaxY > maxY || c.MinY < minY) {
      c.Live = false;
      continue;
    }
    // Each survivor overwrites the one before: when "24" in inches and "33" in millimetres both
    // fit, "33" remains.
    WriteDetected(c);
    any = true;
  }
  return any;
}

}  // namespace ventrix
