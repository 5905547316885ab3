/*
 * Keeps one shared option record in the program state and fills it from text lines. Loading hands
 * each product parameter to the line parser, which picks a row of its key table and writes the
 * fields that belong to that row. Nothing is reset on the way, so a caller that wants start-up
 * values under the new lines must reset before it loads. The getters hand out the live record, so
 * a reference taken earlier shows later changes.
 */
#include "app/model/tester_options.h"

#include <cmath>

#include "app/base/program_state.h"
#include "boardlib/model/product.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {
namespace {

enum class OptionKind { Number, Switch, Text };

// Strips spaces and tabs from both ends and keeps those inside. Text made of blanks alone gives an
// empty string, because the second loop stops where the first one ended.
std::string TrimOptionText(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

}  // namespace

TesterOptionValues& TesterOptions() {
  ProgramState& p = Program();
  // The record is created on first use, so callers need no set-up step.
  if (!p.testerOptions) p.testerOptions = std::make_shared<TesterOptionValues>();
  return *p.testerOptions;
}

void gsSetDefaultTesterOptions() {
  TesterOptionValues& o = TesterOptions();
  const int32_t size = o.FixtureSize;
  // Assigns into the existing record instead of replacing the shared pointer, so references
  // already handed out stay valid.
  o = TesterOptionValues{};
  o.FixtureSize = size;
}

void gsApplyTesterOptionLine(TesterOptionValues& o, const std::string& line) {
  // A key's position here is its case number in the switch below, so a key that is added or moved
  // needs its case changed too. The order also decides which key wins when a line holds two of
  // them.
  static constexpr const char* kKeys[] = {"Tolerance Multiplier",
                                          "Remote Sensing",
                                          "Fixture Size",
                                          "Fuse Threshold",
                                          "Diode Current",
                                          "Zener Current",
                                          "Adjust",
                                          "Fixture Type",
                                          "Heavy Probe Force",
                                          "Light Probe Force",
                                          "Mechanical Density Threshold",
                                          "Vacuum Density Threshold",
                                          "Test Strategy",
                                          "WireWrapping",
                                          "Metric Units",
                                          "Common Lead Resistance",
                                          "Common Lead Inductance",
                                          "Capacitance Compensation",
                                          "IPG Digital Resistance Threshold",
                                          "Preconditioning Levels",
                                          "Boundary Scan Overdrive"};
  int row = -1;
  for (int i = 0; i < static_cast<int>(std::size(kKeys)); ++i) {
    if (platform::ContainsNoCase(line, kKeys[i])) {
      row = i;
      break;
    }
  }
  if (row < 0) return;
  // The value is cut by the key's length from the start of the line, not from where the key was
  // found, so the key must open the line with one separator after it. "Fuse Threshold 10" skips 14
  // + 1 characters and leaves "10".
  const size_t skip = std::char_traits<char>::length(kKeys[row]) + 1;
  const std::string rest = line.size() > skip ? line.substr(skip) : std::string();
  const float number = platform::LeadingSingle(rest);
  // Text without "ON", an empty rest included, reads as off.
  const bool on = platform::ContainsNoCase(rest, "ON");
  switch (row) {
    case 0: o.ToleranceMultiplier = number; break;
    case 1: o.RemoteSensing = on; break;
    case 2: {
      o.FixtureSizeText = TrimOptionText(rest);
      // Starts on the last letter of the key, which does not disturb the search. "Fixture Size
      // Bank2" sets the text to "Bank2" and the number to 2; a size with none of the three words
      // changes the text and keeps the number.
      const std::string tail = line.size() > 11 ? line.substr(11) : std::string();
      if (platform::ContainsNoCase(tail, "FULL"))
        o.FixtureSize = 0;
      else if (platform::ContainsNoCase(tail, "Bank1"))
        o.FixtureSize = 1;
      else if (platform::ContainsNoCase(tail, "Bank2"))
        o.FixtureSize = 2;
      break;
    }
    case 3: o.FuseThreshold = number; break;
    case 4: o.DiodeCurrent = number; break;
    case 5: o.ZenerCurrent = number; break;
    case 6: o.AdjustOption = platform::ContainsNoCase(line, "Fast") ? 1 : 2; break;
    case 7: o.FixtureType = TrimOptionText(rest); break;
    case 8: o.HeavyProbeForce = number; break;
    case 9: o.LightProbeForce = number; break;
    case 10: o.MechanicalDensityThreshold = number; break;
    case 11: o.VacuumDensityThreshold = number; break;
    case 12: o.TestStrategy = TrimOptionText(rest); break;
    case 13: o.WireWrapping = TrimOptionText(rest); break;
    // This search is case-sensitive, unlike that of the other switches.
    case 14: o.MetricUnits = rest.find("ON") != std::string::npos; break;
    case 15: o.CommonLeadResistance = number; break;
    case 16: o.CommonLeadInductance = number; break;
    case 17: o.CapacitanceCompensation = on; break;
    case 18: o.IPGDigitalResistanceThreshold = number; break;
    case 19: {
      // A level beyond the 16-bit range leaves the field as it was.
      const double levels = platform::RoundHalfEven(platform::LeadingNumber(rest));
      // The range is tested before the cast because converting a floating value that does not fit
      // the integer type is undefined.
      if (levels >= -32768.0 && levels <= 32767.0) o.PreconditioningLevels = static_cast<int16_t>(levels);
      break;
    }
    case 20: o.BoundaryScanOverdrive = on; break;
    default: break;
  }
}

void gsLoadTesterOptions(const qsb::Product& product) {
  TesterOptionValues& o = TesterOptions();
  // When two lines hold the same key, the later one wins.
  for (int32_t i = 1; i <= product.ParameterCount(); ++i) gsApplyTesterOptionLine(o, product.Parameters(i));
}

const TesterOptionValues& gfGetTesterSetupValues() { return TesterOptions(); }

}  // namespace qx
