// The template elements of steps, groups and series.
#include "app/probes/placement_template_xml.h"

#include <cmath>
#include <limits>

#include "app/probes/place_probes.h"
#include "app/probes/probe_parameters.h"
#include "app/base/line_xml.h"
#include "app/base/probe_types.h"
#include "app/base/settings_file.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// One line of a template being read: which element it holds and its value.
class TemplateLine {
 public:
  // Keeps a reference to the line, not a copy, so the line must outlive this object. The readers
  // pass an element of their lines vector and drop the object before moving on.
  explicit TemplateLine(const std::string& line) : line_(line), trimmed_(platform::TrimBlanks(line)) {}

  // True when the line begins with "<tag>" (any letter case); the tag is then remembered.
  bool Is(std::string_view tag) {
    // The length test comes first because it makes both index accesses valid. For the tag NET the
    // trimmed line needs at least 5 characters, with the closing bracket at index 4. That bracket
    // test also keeps NET from matching a NETCLASS line, so the order of the tests in the readers
    // does not depend on shared beginnings.
    if (trimmed_.size() < tag.size() + 2 || trimmed_[0] != '<' || trimmed_[tag.size() + 1] != '>')
      return false;
    if (!platform::StartsWithNoCase(trimmed_.substr(1), tag)) return false;
    // Only a view of the caller's text is kept, and Value() and the error reports use it later.
    // The readers pass string literals, which always live long enough.
    tag_ = tag;
    return true;
  }
  // Searches the whole line, not just its start, so an end tag is found even behind other text on
  // the same line.
  bool Holds(std::string_view text) const { return platform::ContainsNoCase(line_, text); }
  // Meaningful only after Is() has returned true, since that is what sets the tag to look for.
  std::string Value() const { return gfXMLGetValue(line_, tag_); }

  bool Bool() const {
    bool v = false;
    // Mismatch() does not return, so a value that is not a Boolean never reaches the caller as
    // false.
    if (!platform::TryParseBool(platform::TrimBlanks(Value()), v)) Mismatch();
    return v;
  }
  // A length; one beyond the single range does not convert and ends the reading.
  void StoreLength(float& field) const {
    double v = 0;
    if (!gfParseFileNumber(platform::TrimBlanks(Value()), v)) Mismatch();
    float narrowed = 0;
    // The field is assigned only after both conversions have succeeded, so a failed reading leaves
    // its old value in place.
    if (!platform::TryNarrowToSingle(v, narrowed)) Overflow();
    field = narrowed;
  }
  // A whole number of the field's type; one outside the type does not convert and ends the
  // reading, the field keeping its value.
  template <typename T>
  void Store(T& field) const {
    double v = 0;
    if (!platform::TryParseDouble(Value(), v)) Mismatch();
    // Under the default rounding mode halves go to the even neighbour: 2.5 is stored as 2 and 3.5
    // as 4.
    const double r = std::nearbyint(v);
    // The range is tested before the cast because converting an out-of-range double to an integer
    // is undefined. Written as a negated "inside the range", the test also refuses NaN, for which
    // both comparisons are false. For a 16-bit field, 32767 passes and 40000 raises an overflow.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
      Overflow();
    field = static_cast<T>(r);
  }
  // A probe type outside the probe type table ends the reading with an index failure.
  [[noreturn]] void OutsideTable(int16_t type) const {
    platform::Raise(platform::err::kSubscriptOutOfRange, std::string(tag_),
                    "probe type " + platform::FormatInt(type) + " is not in the probe type table");
  }

 private:
  [[noreturn]] void Mismatch() const { platform::Raise(platform::err::kTypeMismatch, std::string(tag_)); }
  [[noreturn]] void Overflow() const { platform::Raise(platform::err::kOverflow, std::string(tag_)); }
  const std::string& line_;
  std::string_view trimmed_;
  std::string_view tag_;
};

std::string Len(float v) { return platform::FormatSingle(v); }

// Free texts (net pattern, circuit, name prefix, parts pattern) keep the line and its tags
// whole: "&", "<", ">" and line breaks are written as entities; reading takes both forms.
std::string Text(const std::string& v) {
  std::string out;
  out.reserve(v.size());
  // Goes through the original text once and builds a separate result, so the ampersands that begin
  // the inserted entities are not escaped a second time.
  for (char c : v) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      case '\n': out += "&#10;"; break;
      default: out += c;
    }
  }
  return out;
}
std::string TextOf(const std::string& v) { return UnescapeNetPattern(v); }
std::string Int(int64_t v) { return platform::FormatInt(v); }

}  // namespace

// Reads and writes steps, groups and series through their fields rather than their setters, so
// loading a template does not run side effects such as resetting the last probe number. The nested
// readers share one line index: each stops on the line with its own end tag, and the enclosing
// loop then steps past it.
struct PlacementTemplateXml {
  static void WriteStep(clsPlaceProbes& s, platform::TextWriter& f, std::string_view in) {
    // Writing is not a read-only act: it takes a new snapshot of the step and clears
    // ParametersChanged, so a later restore returns to the values written here.
    s.SaveParameters();
    auto el = [&](std::string_view tag, const std::string& value) { gsXMLWriteElement(f, tag, value, in); };
    auto b = [](bool v) { return std::string(platform::BoolText(v)); };
    // Placing and access steps share one set of elements and differ only in the StepType word. A
    // type other than 0, 1 or 2 writes nothing at all.
    if (s.StepType == 0 || s.StepType == 2) {
      el("StepType", s.StepType == 2 ? "SetAccess" : "PlaceProbes");
      el("PlaceOnPads", b(s.placeOnPads_));
      el("PlaceOnVias", b(s.placeOnVias_));
      el("PlaceOnTHLegs", b(s.placeOnTHLegs_));
      el("PlaceOnSMPins", b(s.placeOnSMPins_));
      el("PlaceOnTHPins", b(s.placeOnTHPins_));
      el("DrillOnly", b(s.drillOnly_));
      el("PlaceOnFingers", b(s.placeOnFingers_));
      el("PlaceOnBeads", b(s.placeOnBeads_));
      el("PlaceOnBeadedVias", b(s.placeOnBeadedVias_));
      el("PlaceOnBeadedPads", b(s.placeOnBeadedPads_));
      el("PadMatch", Int(s.padSizeMatch_));
      el("PadShape", Int(s.padShape_));
      el("PadWidth", Len(s.padWidth_[0]));
      el("Annulus", Len(s.padAnnulus_));
      el("PadHeight", Len(s.padHeight_[0]));
      el("PadMaxWidth", Len(s.padWidth_[1]));
      el("PadMaxHeight", Len(s.padHeight_[1]));
      el("MaxDrillDiam", Len(s.maxDrill_));
      el("IgnoreDrill", b(s.ignoreDrill_));
      el("IgnoreAnnulus", b(s.ignoreAnnulus_));
      el("Nudge", Int(s.nudge_));
      el("AutoMove", b(s.autoMove_));
      el("Relief", Len(s.relief_));
      el("ReliefType", Int(s.reliefType_));
      el("PadAccess", Int(s.padAccessSet_));
      el("AccessPermission", Int(s.mlvAccessPermission));
      el("LockProbes", b(s.lockProbes_));
    } else if (s.StepType == 1) {
      el("StepType", "Wiring");
      el("StartAt", Int(s.startAt_));
      el("SkipFrom", Int(s.skipFrom_));
      el("SkipTo", Int(s.skipTo_));
      // The number source is written as a word. Any value other than 0 and 1 goes out as LastUsed,
      // which ReadStep turns into 2.
      el("NumberFrom", s.numberFrom_ == 0 ? "None" : s.numberFrom_ == 1 ? "FirstAvailable" : "LastUsed");
      el("SortOrder", Int(s.numberSortOrder_));
      el("Increment", b(s.incrementNetNumbers_));
      el("IncrementSameNet", b(s.incSameNetProbes_));
      el("NumberUnplaced", b(s.numberUnplaced_));
      el("NumberSideOnly", b(s.numberSideOnly_));
      el("UnlockZero", b(s.unlockZero_));
      el("SetName", b(s.setName_));
      el("NamePrefix", Text(s.namePrefix_));
    }
  }

  // Starts on the line that opened the step, which matches none of the names below and is passed
  // over. If the step opens at index 10 and its end tag is at 40, this returns with index at 40
  // and the loop in ReadGroup goes on at 41. Unknown elements are ignored, and fields without an
  // element keep the values the step already had.
  static void ReadStep(clsPlaceProbes& s, const std::vector<std::string>& lines, size_t& index,
                       std::string_view endTag, std::vector<std::string>* /*problems*/) {
    for (; index < lines.size(); ++index) {
      TemplateLine l(lines[index]);
      // The end tag is tested before the elements, so nothing else on that line is read.
      if (l.Holds(endTag)) return;
      if (l.Is("STEPTYPE")) {
        const std::string v = l.Value();
        // An unknown word leaves StepType as the step was created with.
        if (platform::EqualsNoCase(v, "PlaceProbes"))
          s.StepType = 0;
        else if (platform::EqualsNoCase(v, "SetAccess"))
          s.StepType = 2;
        else if (platform::EqualsNoCase(v, "Wiring"))
          s.StepType = 1;
      } else if (l.Is("PLACEONPADS")) {
        s.placeOnPads_ = l.Bool();
      } else if (l.Is("PLACEONVIAS")) {
        s.placeOnVias_ = l.Bool();
      } else if (l.Is("PLACEONTHLEGS")) {
        s.placeOnTHLegs_ = l.Bool();
      } else if (l.Is("PLACEONSMPINS")) {
        s.placeOnSMPins_ = l.Bool();
      } else if (l.Is("PLACEONTHPINS")) {
        s.placeOnTHPins_ = l.Bool();
      } else if (l.Is("PLACEONFINGERS")) {
        s.placeOnFingers_ = l.Bool();
      } else if (l.Is("PLACEONBEADS")) {
        s.placeOnBeads_ = l.Bool();
      } else if (l.Is("PLACEONBEADEDVIAS")) {
        s.placeOnBeadedVias_ = l.Bool();
      } else if (l.Is("PLACEONBEADEDPADS")) {
        s.placeOnBeadedPads_ = l.Bool();
      } else if (l.Is("PADMATCH")) {
        l.Store(s.padSizeMatch_);
      } else if (l.Is("PADSHAPE")) {
        // Reading through a 16-bit local applies the same limits as SetPadShape. A number beyond
        // them raises an error before padShape_ changes.
        int16_t shape = static_cast<int16_t>(s.padShape_);
        l.Store(shape);
        s.padShape_ = shape;
      } else if (l.Is("PADWIDTH")) {
        l.StoreLength(s.padWidth_[0]);
      } else if (l.Is("ANNULUS")) {
        l.StoreLength(s.padAnnulus_);
      } else if (l.Is("PADMAXWIDTH")) {
        l.StoreLength(s.padWidth_[1]);
      } else if (l.Is("PADHEIGHT")) {
        l.StoreLength(s.padHeight_[0]);
      } else if (l.Is("PADMAXHEIGHT")) {
        l.StoreLength(s.padHeight_[1]);
      } else if (l.Is("RELIEF")) {
        l.StoreLength(s.relief_);
      } else if (l.Is("RELIEFTYPE")) {
        l.Store(s.reliefType_);
      } else if (l.Is("MAXDRILLDIAM")) {
        l.StoreLength(s.maxDrill_);
        // A largest drill of 0 stands for no limit on the drill, so it switches the drill test
        // off. WriteStep puts IgnoreDrill after MaxDrillDiam, so in a file it wrote the explicit
        // value is read later and wins.
        if (s.maxDrill_ == 0.0f) s.ignoreDrill_ = true;
      } else if (l.Is("IGNOREDRILL")) {
        s.ignoreDrill_ = l.Bool();
      } else if (l.Is("IGNOREANNULUS")) {
        s.ignoreAnnulus_ = l.Bool();
      } else if (l.Is("NUDGE")) {
        l.Store(s.nudge_);
      } else if (l.Is("DRILLONLY")) {
        s.drillOnly_ = l.Bool();
      } else if (l.Is("AUTOMOVE")) {
        s.autoMove_ = l.Bool();
      } else if (l.Is("STARTAT")) {
        l.Store(s.startAt_);
      } else if (l.Is("SKIPFROM")) {
        l.Store(s.skipFrom_);
      } else if (l.Is("SKIPTO")) {
        l.Store(s.skipTo_);
      } else if (l.Is("INCREMENT")) {
        s.incrementNetNumbers_ = l.Bool();
      } else if (l.Is("NUMBERUNPLACED")) {
        s.numberUnplaced_ = l.Bool();
      } else if (l.Is("NUMBERSIDEONLY")) {
        s.numberSideOnly_ = l.Bool();
      } else if (l.Is("UNLOCKZERO")) {
        s.unlockZero_ = l.Bool();
      } else if (l.Is("INCREMENTSAMENET")) {
        s.incSameNetProbes_ = l.Bool();
      } else if (l.Is("SORTORDER")) {
        l.Store(s.numberSortOrder_);
      } else if (l.Is("NUMBERFROM")) {
        const std::string v = l.Value();
        // The words are looked for anywhere in the value and in any letter case, which also
        // accepts blanks around them. An unknown word leaves the number source unchanged.
        if (platform::ContainsNoCase(v, "NONE"))
          s.numberFrom_ = 0;
        else if (platform::ContainsNoCase(v, "FIRSTAVAILABLE"))
          s.numberFrom_ = 1;
        else if (platform::ContainsNoCase(v, "LASTUSED"))
          s.numberFrom_ = 2;
      } else if (l.Is("PADACCESS")) {
        l.Store(s.padAccessSet_);
      } else if (l.Is("ACCESSPERMISSION")) {
        l.Store(s.mlvAccessPermission);
      } else if (l.Is("LOCKPROBES")) {
        s.lockProbes_ = l.Bool();
      } else if (l.Is("SETNAME")) {
        s.setName_ = l.Bool();
      } else if (l.Is("NAMEPREFIX")) {
        s.namePrefix_ = TextOf(l.Value());
      }
    }
    // Reached only when the end tag was not found. Index stays on the last line, so the increment
    // in the enclosing loop ends that loop too. The empty case is left out because size() - 1
    // would wrap around to the largest size_t.
    if (!lines.empty()) index = lines.size() - 1;
  }

  static void WriteGroup(clsGroups& g, platform::TextWriter& f, std::string_view parentIndent) {
    // The group's own tags and its elements share this indent, two blanks deeper than the
    // parent's; the steps go two deeper again.
    const std::string in = std::string(parentIndent) + "  ";
    g.SaveParameters();
    gsXMLWriteTag(f, "Group", true, in);
    auto el = [&](std::string_view tag, const std::string& value) { gsXMLWriteElement(f, tag, value, in); };
    el("PlaceOnNets", Int(g.placeOnNets_));
    el("Net", Text(g.net_));
    el("NetClass", Int(g.netClass_));
    el("ProbesPerNetSelect", Int(g.probesPerNetSelect_));
    el("ProbesPerNet", Int(g.probesPerNet_[0]));
    el("MaxProbesPerNet", Int(g.probesPerNet_[1]));
    el("CountPerSide", platform::BoolText(g.countPerSide_));
    el("PlaceOnPartTypes", Int(g.placeOnPartTypes_));
    // Any non-zero value is written as -1, so a perNets_ of 1 comes back as -1 after a round trip.
    // Code that reads the field should test for non-zero rather than for one particular number.
    el("PerNets", Int(g.perNets_ != 0 ? -1 : 0));
    el("NetScan", Int(g.netScan_));
    el("Circuit", Text(g.circuit_));
    // An empty pattern writes no element, and ReadGroup then leaves partsLike_ at what the group
    // already held.
    if (!g.partsLike_.empty()) el("PartsLike", Text(g.partsLike_));
    if (g.steps_) psWriteStepsXML(*g.steps_, f, in);
    gsXMLWriteTag(f, "Group", false, in);
  }

  // Expects index on the group's opening line or the one after it and leaves it on the end tag.
  // Steps are added to those the group already has; nothing is cleared first.
  static void ReadGroup(clsGroups& g, const std::vector<std::string>& lines, size_t& index,
                        std::vector<std::string>* problems) {
    for (; index < lines.size(); ++index) {
      TemplateLine l(lines[index]);
      if (l.Holds("</GROUP>")) return;
      if (l.Is("PLACEONNETS")) {
        l.Store(g.placeOnNets_);
      } else if (l.Is("CIRCUIT")) {
        g.circuit_ = TextOf(l.Value());
      } else if (l.Is("NET")) {
        g.net_ = TextOf(l.Value());
      } else if (l.Is("PARTSLIKE")) {
        g.partsLike_ = TextOf(l.Value());
      } else if (l.Is("NETCLASS")) {
        int16_t v = static_cast<int16_t>(g.netClass_);
        // The 16-bit local limits the range and also supplies the type that Store checks against;
        // netClass_ changes only if the number fits.
        l.Store(v);
        g.netClass_ = v;
      } else if (l.Is("PROBESPERNETSELECT")) {
        l.Store(g.probesPerNetSelect_);
      } else if (l.Is("PERNETS")) {
        l.Store(g.perNets_);
      } else if (l.Is("PROBESPERNET")) {
        l.Store(g.probesPerNet_[0]);
      } else if (l.Is("MAXPROBESPERNET")) {
        l.Store(g.probesPerNet_[1]);
      } else if (l.Is("COUNTPERSIDE")) {
        g.countPerSide_ = l.Bool();
      } else if (l.Is("PLACESTEP")) {
        // shared_from_this() needs the group to be owned by a shared_ptr already; for a group on
        // the stack it throws. The step joins the group before its elements are read, so a failing
        // element leaves a partly read step in the group.
        auto step = g.PlaceProbes().AddPlaceProbesStep(g.shared_from_this());
        ReadStep(*step, lines, index, "</PLACESTEP>", problems);
      } else if (l.Is("WIRINGSTEP")) {
        // The opening tag decides how the step is created, and the StepType element inside can
        // still change its type afterwards.
        auto step = g.PlaceProbes().AddWiringStep(g.shared_from_this());
        ReadStep(*step, lines, index, "</WIRINGSTEP>", problems);
      } else if (l.Is("NETSCAN")) {
        l.Store(g.netScan_);
      } else if (l.Is("PLACEONPARTTYPES")) {
        int16_t v = static_cast<int16_t>(g.placeOnPartTypes_);
        l.Store(v);
        // Type 8 is taken over as 6, so a file holding 8 is written back with 6. The other numbers
        // pass unchanged.
        g.placeOnPartTypes_ = v == 8 ? 6 : v;
      }
    }
    if (!lines.empty()) index = lines.size() - 1;
  }

  static void WriteSeries(clsProbeSeries& s, platform::TextWriter& f, std::string_view parentIndent) {
    const std::string in = std::string(parentIndent) + "  ";
    // As with steps and groups, writing first renews the series' snapshot.
    s.SaveParameters();
    gsXMLWriteTag(f, "Probe", true, in);
    gsXMLWriteElement(f, "Side", Int(s.side_), in);
    gsXMLWriteElement(f, "ProbeSize", Int(s.probeSize_), in);
    gsXMLWriteElement(f, "OKToResize", platform::BoolText(s.okToResize_), in);
    gsXMLWriteElement(f, "AutoMove", platform::BoolText(s.tearUpAndMove_), in);
    gsXMLWriteElement(f, "LockProbes", platform::BoolText(s.lockProbes_), in);
    gsXMLWriteElement(f, "DrilledAlternate", platform::BoolText(s.drilledAlternate_), in);
    gsXMLWriteTag(f, "Groups", true, in);
    // A series whose group collection was never made still writes the opening and closing Groups
    // tags, with nothing between them.
    if (s.mvarcolGroups)
      for (const auto& g : *s.mvarcolGroups) WriteGroup(*g, f, in);
    gsXMLWriteTag(f, "Groups", false, in);
    gsXMLWriteTag(f, "Probe", false, in);
  }

  static void ReadSeries(clsProbeSeries& s, const std::vector<std::string>& lines, size_t& index,
                         std::vector<std::string>* problems) {
    // The Groups line needs no case of its own: Is() wants the closing bracket right after GROUP,
    // so that line matches nothing and the loop moves on to the single groups.
    for (; index < lines.size(); ++index) {
      TemplateLine l(lines[index]);
      if (l.Holds("</PROBE>")) return;
      if (l.Is("SIDE")) {
        int16_t v = static_cast<int16_t>(s.side_);
        l.Store(v);
        s.side_ = v;
      } else if (l.Is("PROBESIZE")) {
        int16_t v = s.probeSize_;
        l.Store(v);
        // The number is checked against the probe type table while still in the local, so an
        // unknown type ends the reading with probeSize_ unchanged.
        if (!gfIsProbeType(v)) l.OutsideTable(v);
        s.probeSize_ = v;
      } else if (l.Is("OKTORESIZE")) {
        s.okToResize_ = l.Bool();
      } else if (l.Is("AUTOMOVE")) {
        s.tearUpAndMove_ = l.Bool();
      } else if (l.Is("LOCKPROBES")) {
        s.lockProbes_ = l.Bool();
      } else if (l.Is("DRILLEDALTERNATE")) {
        s.drilledAlternate_ = l.Bool();
      } else if (l.Is("GROUP")) {
        auto g = s.Groups().Add();
        // Steps find their probe size and resize settings through their group's series, so the
        // group is linked before its steps are read.
        g->SetProbeSeries(&s);
        ReadGroup(*g, lines, index, problems);
      }
    }
    if (!lines.empty()) index = lines.size() - 1;
  }
};

void psWriteStepXML(clsPlaceProbes& step, platform::TextWriter& file, std::string_view indent) {
  PlacementTemplateXml::WriteStep(step, file, indent);
}

void psReadStepXML(clsPlaceProbes& step, const std::vector<std::string>& lines, size_t& index,
                   std::string_view endTag, std::vector<std::string>* problems) {
  PlacementTemplateXml::ReadStep(step, lines, index, endTag, problems);
}

void psWriteStepsXML(const colPlaceProbes& steps, platform::TextWriter& file, std::string_view indent) {
  const std::string in = std::string(indent) + "  ";
  for (const auto& step : steps) {
    // Access steps, type 2, share the PlaceStep tag with placing steps; the StepType element
    // inside tells them apart. ReadGroup chooses between its two ways of adding a step by this
    // tag.
    const char* name = step->StepType == 1 ? "WiringStep" : "PlaceStep";
    gsXMLWriteTag(file, name, true, in);
    psWriteStepXML(*step, file, in);
    gsXMLWriteTag(file, name, false, in);
  }
}

void psWriteGroupXML(clsGroups& group, platform::TextWriter& file, std::string_view parentIndent) {
  PlacementTemplateXml::WriteGroup(group, file, parentIndent);
}

// The group must be owned by a shared_ptr, because each step read here is given a shared pointer
// to it.
void psReadGroupXML(clsGroups& group, const std::vector<std::string>& lines, size_t& index,
                    std::vector<std::string>* problems) {
  PlacementTemplateXml::ReadGroup(group, lines, index, problems);
}

// Appends to the groups already in the collection and stops at the end tag of the Groups element.
// Unlike the series reader it sets no series on the groups, so a caller that needs that link has
// to set it.
void psReadGroupsXML(colGroups& groups, const std::vector<std::string>& lines, size_t& index,
                     std::vector<std::string>* problems) {
  for (; index < lines.size(); ++index) {
    TemplateLine l(lines[index]);
    if (l.Holds("</GROUPS>")) return;
    if (l.Is("GROUP")) {
      auto g = groups.Add();
      PlacementTemplateXml::ReadGroup(*g, lines, index, problems);
    }
  }
  if (!lines.empty()) index = lines.size() - 1;
}

void psWriteProbeSeriesXML(clsProbeSeries& series, platform::TextWriter& file,
                           std::string_view parentIndent) {
  PlacementTemplateXml::WriteSeries(series, file, parentIndent);
}

// Groups found are added to those the series already has. A value that does not convert raises an
// error out of this call, and what was read up to then stays in the series, so a caller that needs
// all or nothing should read into a fresh series.
void psReadProbeSeriesXML(clsProbeSeries& series, const std::vector<std::string>& lines, size_t& index,
                          std::vector<std::string>* problems) {
  PlacementTemplateXml::ReadSeries(series, lines, index, problems);
}

}  // namespace qx
