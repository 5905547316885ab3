/*
 * Turns the rows a template extracted into typed records and applies them to the open board. The
 * step block and the mapping grid fill one shared mapping list, which ties a template field to a
 * destination field; SaveType decides which record array and which field names are in use. A run
 * empties the arrays, builds them row by row through the mapping, and then hands them to the
 * board, where pads become aperture shapes and drill sizes become tool data. Texts that had to be
 * cut are gathered on the way and reported in the step's result lines. Rename mode shares the
 * build but fills name pairs and skips the board.
 */
#include "translator/steps/save_step.h"

#include <cmath>

#include "boardlib/gencam/primitives.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "platform/core/checked_integer.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "translator/editor/window_model.h"
#include "translator/files/file_helpers.h"
#include "translator/gerber/aperture_shapes.h"
#include "translator/gerber/cls_layer.h"
#include "translator/jobs/cls_step.h"
#include "translator/jobs/engine_state.h"
#include "translator/jobs/run_control.h"
#include "translator/steps/col_save_layer.h"
#include "translator/steps/format_text.h"

namespace ventrix {
namespace {

// The length check comes first because substr throws when the offset lies past the end. A line
// holding just its keyword therefore reads as an empty value.
std::string SaveAfter(std::string_view text, size_t n) {
  return n >= text.size() ? std::string() : std::string(platform::TrimBlanks(text.substr(n)));
}

// Text that does not parse leaves out untouched, so a caller that ignores the result keeps the
// record's earlier value.
bool ConvToSingle(const std::string& value, float& out) {
  double v = 0;
  return platform::TryParseDouble(value, v) && platform::TryNarrowToSingle(v, out);
}

// Reads through a double, so decimal text is accepted and rounded: "2.5" becomes 2 and "3.5"
// becomes 4. On failure out keeps its value.
bool ConvToLong(const std::string& value, int32_t& out) {
  double v = 0;
  if (!platform::TryParseDouble(value, v)) return false;
  v = platform::RoundHalfEven(v);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused before
  // the cast.
  if (!(v >= INT32_MIN && v <= INT32_MAX)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// The return value says whether the text was understood; the answer itself goes into out. The
// words are searched for anywhere in the text and in this order, so "None" reads as false because
// it contains "No". Other text must be a number, where anything but zero is true.
bool ConvToBoolean(const std::string& value, bool& out) {
  if (platform::ContainsNoCase(value, "True")) return out = true, true;
  if (platform::ContainsNoCase(value, "False")) return out = false, true;
  if (platform::ContainsNoCase(value, "Yes")) return out = true, true;
  if (platform::ContainsNoCase(value, "No")) return out = false, true;
  double v = 0;
  if (!platform::TryParseDouble(value, v)) return false;
  out = v != 0;
  return true;
}

// A size as its shortest single text reads (60.5 stays 60.5), read with "." whatever the locale.
double SingleTextNumber(float value) {
  // Widening the float directly would carry its binary remainder into the size text: 0.1f would
  // become 0.10000000149 instead of 0.1.
  double v = 0;
  return platform::TryParseDouble(platform::FormatSingle(value), v) ? v : 0.0;
}

// Folds 180 onto 0 and 270 onto 90; other angles, 360 and negative ones included, pass unchanged.
// The comparison is exact, so 180.5 is not folded.
float AngleOf(float angle) {
  if (angle == 180) return 0;
  if (angle == 270) return 90;
  return angle;
}

}  // namespace

// These names go into the mapping as its DBField, and Store compares them letter for letter, case
// included. A changed spelling must change in both places, and blocks already saved still carry
// the old one. A type without a case here gives an empty list.
std::vector<std::string> clsSaveToDB::DestinationFields(int32_t saveType) {
  switch (saveType) {
    case 0:
      return {"Part Name", "Description", "Package",  "BOM Reference", "Rating",  "Tolerance", "Value",
              "Device",    "Rename",      "Rotation", "XCenter",       "YCenter", "Side"};
    case 1:
    case 8: return {"Net Name", "Part Name", "Pin", "X", "Y", "Side", "PadRef", "PadAngle"};
    case 2:
      return {"Fixture",   "PinName",  "PinNumber",  "NetName",  "X",      "Y",     "Side",
              "ProbeName", "Diameter", "PartNumber", "Location", "Wiring", "Block", "Spring"};
    case 3:
      return {"LayerName", "Net",    "Code",     "PadRef",  "Shape",
              "Width",     "Height", "Rotation", "XOffset", "YOffset"};
    case 4: return {"Tool", "Diameter", "Plated", "Count"};
    case 6:
      return {"Layer", "Net", "Type", "PadRef", "PadAngle", "Side",  "X",     "Y",
              "SX",    "SY",  "EX",   "EY",     "Shape",    "Width", "Height"};
    case 7: return {"Net", "X", "Y", "PadRef", "PadAngle"};
    default: return {};
  }
}

// ---- the block ----

bool clsSaveToDB::Load(const std::vector<std::string>& lines, size_t& pos, const std::string& description,
                       int16_t&) {
  // Lets the first Mapping line replace the list and the later ones add to it. A block without
  // Mapping lines leaves the present mapping alone.
  bool firstMapping = true;
  for (; pos < lines.size(); ++pos) {
    std::string_view t = platform::TrimBlanks(lines[pos]);
    if (t.empty()) continue;
    // pos stays on the end line here; it is not moved past it.
    if (IsStepBlockEnd(t, description) || platform::StartsWithNoCase(t, "End SaveToDatabase") ||
        platform::StartsWithNoCase(t, "End RenameRecords"))
      return true;
    // Keywords are recognised by their beginning, without regard to case, and the offset given to
    // SaveAfter must equal the keyword's length or also cover the blank after it. Lines that match
    // nothing, such as "Start Specific", are skipped.
    if (platform::StartsWithNoCase(t, "TemplateName")) {
      SourceName = SaveAfter(t, 12);
    } else if (platform::StartsWithNoCase(t, "SaveType")) {
      SaveType = platform::LeadingInteger<int32_t>(SaveAfter(t, 9));
    } else if (platform::StartsWithNoCase(t, "Overwrite Warning")) {
      OverwriteWarning = platform::LeadingInteger<int32_t>(SaveAfter(t, 17));
    } else if (platform::StartsWithNoCase(t, "RenameRecords")) {
      RenameRecords = platform::ContainsNoCase(SaveAfter(t, 13), "True");
    } else if (platform::StartsWithNoCase(t, "GroupName")) {
      GroupName = SaveAfter(t, 9);
    } else if (platform::StartsWithNoCase(t, "FixtureName")) {
      FixtureName = SaveAfter(t, 11);
    } else if (platform::StartsWithNoCase(t, "Mapping")) {
      const std::string rest = SaveAfter(t, 7);
      SaveFieldMap entry;
      // Splits at the first " To ", with blanks on both sides and this exact case: "Mapping Ref
      // Des To Part Name" gives the template field "Ref Des" and the destination "Part Name".
      // Without it the whole rest is the template field.
      size_t to = rest.find(" To ");
      entry.TemplateField = std::string(platform::TrimBlanks(rest.substr(0, to)));
      if (to != std::string::npos) {
        entry.DBField = std::string(platform::TrimBlanks(std::string_view(rest).substr(to + 4)));
        // Save writes "None" for a field without a destination, so it is turned back into an empty
        // one here.
        if (entry.DBField == "None") entry.DBField.clear();
      }
      if (firstMapping) mapping_.clear();
      firstMapping = false;
      mapping_.push_back(std::move(entry));
    }
  }
  // The lines ran out before an end line was met.
  return false;
}

// Writes the block that Load reads, so keywords and spacing around " To " must stay in step with
// it.
void clsSaveToDB::Save(platform::TextWriter& out) {
  out.WriteLine("   Start Specific");
  out.WriteLine("     TemplateName " + SourceName);
  out.WriteLine("     SaveType " + std::to_string(SaveType));
  out.WriteLine("     Overwrite Warning " + std::to_string(OverwriteWarning));
  out.WriteLine(std::string("     RenameRecords ") + (RenameRecords ? "True" : "False"));
  // The two names are written for test points and for rename types above 1; other blocks carry
  // neither line.
  if ((RenameRecords && SaveType > 1) || SaveType == 2) {
    out.WriteLine("     GroupName " + GroupName);
    out.WriteLine("     FixtureName " + FixtureName);
  }
  for (const SaveFieldMap& entry : mapping_) {
    // An entry without a template field (a new step's empty list) is not written: its line would
    // read back as a field named "To None".
    if (platform::TrimBlanks(entry.TemplateField).empty()) continue;
    std::string line = "     Mapping " + entry.TemplateField;
    if (!platform::TrimBlanks(entry.DBField).empty()) {
      line += " To " + entry.DBField;
    } else if (!RenameRecords) {
      // Rename mode leaves the target off, since Store goes by column number there and does not
      // look at DBField. Load reads both forms back as an empty destination.
      line += " To None";
    }
    out.WriteLine(line);
  }
}

void clsSaveToDB::FillDestinationCmb() {
  // The position in the list is the SaveType, because Show sets the combo's Value to it: without
  // rename mode, "Pads" is 3 and "Vias" is 7. Inserting or reordering entries would change what
  // saved steps mean.
  State().window["cmbSaveToDBDestination"].Items =
      RenameRecords
          ? std::vector<std::string>{"Parts List", "Net List", "New Parts Revision", "New Net Group"}
          : std::vector<std::string>{"Parts List",  "Net List", "Test Points", "Pads",
                                     "Drill Sizes", "Drill",    "Layers",      "Vias"};
}

void clsSaveToDB::FillFieldList(WindowControl& list) {
  list.Items.clear();
  if (!RenameRecords) {
    list.Items = DestinationFields(SaveType);
    return;
  }
  // Rename mode: the template's own result fields.
  rowlex::Rowlex& r = gTranslator();
  // An unknown template leaves the list empty, as it was cleared above.
  if (!r.GetTemplate(SourceName)) return;
  r.SetSelectedTemplate(SourceName);
  // The template is selected and compiled before its result fields are counted and named.
  r.CompileTemplate(SourceName);
  const int16_t f = r.ResultsFieldsCount(SourceName);
  // Result columns count from 1.
  for (int16_t c = 1; c <= f; ++c)
    list.Items.emplace_back(platform::TrimBlanks(r.ResultsFieldName(c, SourceName)));
}

// Adds to the combo without clearing it, so Show empties the list first; a second call on its own
// would double the names.
void clsSaveToDB::FillSourceCombo() {
  if (SourceType != 0) return;
  WindowControl& combo = State().window["cmbSaveToDB"];
  for (int32_t i = 1; i <= gTranslator().TemplatesCount(); ++i)
    combo.Items.push_back(gTranslator().TemplateName(i));
}

// Does nothing unless StepRunMode is 1. The lists are filled before the texts of the source and
// group boxes are set from the step's fields.
void clsSaveToDB::Show(clsStep& step) {
  if (step.StepRunMode != 1) return;
  WindowModel& w = State().window;
  FillDestinationCmb();
  FillFieldList(w["lstSaveToDB"]);
  w["lstSaveToDB"].Visible = false;  // until a press on the mapping grid opens it
  // Exactly one of the four options is on when OverwriteWarning lies in 0 to 3; another value
  // leaves them all off.
  for (int32_t i = 0; i < 4; ++i)
    w["optOverwrite(" + std::to_string(i) + ")"].Value = i == OverwriteWarning ? 1 : 0;
  w["cmbSaveToDB"].Items.clear();
  w["cmbSaveToDBDestination"].Value = SaveType;
  FillSourceCombo();
  w["cmbSaveToDB"].Text = SourceName;
  // The mapping grid's column captions.
  w["dbgSaveToDB"].Items = RenameRecords ? std::vector<std::string>{"Name", "Rename"}
                                         : std::vector<std::string>{"Source", "Destination"};
  WindowControl& group = w["framRenameRecords"];
  WindowControl& fixture = w["framFixtureName"];
  for (int32_t i = 0; i < 4; ++i) w["optOverwrite(" + std::to_string(i) + ")"].Visible = !RenameRecords;
  // The same SaveType number means different things in the two modes: 2 asks for a revision name
  // when renaming, but for a nets group and a fixture when saving test points.
  if (RenameRecords) {
    group.Visible = SaveType == 2 || SaveType == 3;
    if (SaveType == 2) group.Caption = "Revision Name";
    if (SaveType == 3) group.Caption = "Nets Group Name";
    w["cmbGroupName"].Text = GroupName;
  } else if (SaveType == 2) {
    group.Visible = fixture.Visible = true;
    group.Caption = "Nets Group Name";
    w["cmbGroupName"].Text = GroupName;
    w["cmbFixtureNames"].Text = FixtureName;
  } else if (SaveType == 1) {
    group.Visible = true;
    fixture.Visible = false;
    w["cmbGroupName"].Text = GroupName;
  } else {
    group.Visible = fixture.Visible = false;
  }
}

// ---- mapping ----

void clsSaveToDB::FillMappingTable() {
  // The old mapping is gone from this point on. A source that is not a template, or a template
  // without result fields, leaves this one blank row, which FieldsCount reports as 0.
  mapping_.assign(1, SaveFieldMap{});
  if (SourceType != 0) return;
  rowlex::Rowlex& r = gTranslator();
  r.SetSelectedTemplate(SourceName);
  r.CompileTemplate(SourceName);
  const int16_t f = r.ResultsFieldsCount(SourceName);
  if (f <= 0) return;
  mapping_.clear();
  for (int16_t c = 1; c <= f; ++c)
    mapping_.push_back(SaveFieldMap{{}, r.ResultsFieldName(c, SourceName), {}});
}

// A lone row without a template field is the placeholder for an empty mapping and is not counted.
int32_t clsSaveToDB::FieldsCount() const {
  if (mapping_.size() == 1 && mapping_[0].TemplateField.empty()) return 0;
  return static_cast<int32_t>(mapping_.size());
}

// Rows count from 1, as in the grid; a row outside the mapping reads as empty text, and the
// setters below ignore it.
std::string clsSaveToDB::TemplateField(int32_t row) const {
  return row >= 1 && row <= static_cast<int32_t>(mapping_.size())
             ? mapping_[static_cast<size_t>(row - 1)].TemplateField
             : std::string();
}

std::string clsSaveToDB::DBField(int32_t row) const {
  return row >= 1 && row <= static_cast<int32_t>(mapping_.size())
             ? mapping_[static_cast<size_t>(row - 1)].DBField
             : std::string();
}

void clsSaveToDB::SetDBField(int32_t row, const std::string& field) {
  if (row >= 1 && row <= static_cast<int32_t>(mapping_.size()))
    mapping_[static_cast<size_t>(row - 1)].DBField = field;
}

std::string clsSaveToDB::FieldTranslation(int32_t row) const {
  return row >= 1 && row <= static_cast<int32_t>(mapping_.size())
             ? mapping_[static_cast<size_t>(row - 1)].FieldTranslation
             : std::string();
}

void clsSaveToDB::SetFieldTranslation(int32_t row, const std::string& text) {
  if (row >= 1 && row <= static_cast<int32_t>(mapping_.size()))
    mapping_[static_cast<size_t>(row - 1)].FieldTranslation = text;
}

// Created at the first request, so the reference can be used without a null check.
colLayers& clsSaveToDB::Layers() {
  if (!layers_) layers_ = std::make_shared<colLayers>();
  return *layers_;
}

// Made on demand in the same way as Layers.
colSaveLayer& clsSaveToDB::SaveLayers() {
  if (!saveLayers_) saveLayers_ = std::make_shared<colSaveLayer>();
  return *saveLayers_;
}

// ---- building the records ----

void clsSaveToDB::DimArrays() {
  // Leaves one blank record in each array rather than none, so code that counts records sees 1
  // until a build resizes the array. Renames and Errors are not reset here.
  Parts.assign(1, {});
  Nets.assign(1, {});
  Pads.assign(1, {});
  DrillSizes.assign(1, {});
  TestPoints.assign(1, {});
  Traces.assign(1, {});
  Vias.assign(1, {});
  TraceLayers.assign(1, {});
}

std::string clsSaveToDB::StringResult(size_t length, int32_t& errorCount, const std::string& templateField,
                                      const SaveFieldMap& entry, const std::string& value, int32_t row) {
  // The length counts bytes. Longer text is cut and stored, while the error keeps the full value:
  // a 20-character "Rating" keeps its first 16 and adds one error.
  if (value.size() <= length) return value;
  Errors.push_back(SaveTranslationError{templateField, entry.DBField, row, "Truncated: " + value, "String"});
  ++errorCount;
  return value.substr(0, length);
}

void clsSaveToDB::Store(const SaveFieldMap& entry, const std::string& tf, const std::string& value,
                        int32_t row, int32_t column, int32_t& errors) {
  // The record must exist already: row counts from 1 and indexes the array directly, so
  // BuildSaveArrayWithTemplate sizes it first. A destination name without a branch below stores
  // nothing.
  const std::string& f = entry.DBField;
  const size_t i = static_cast<size_t>(row - 1);
  if (RenameRecords) {
    // Column 1 of the template is the present name and every other mapped column the new one. With
    // several such columns the last wins, since they arrive in ascending order.
    if (column == 1) {
      Renames[i].Name = value;
    } else {
      Renames[i].NewName = value;
    }
    return;
  }
  // Cuts the value and records the error when called, so it must run just for the field being
  // stored.
  auto text = [&](size_t length) { return StringResult(length, errors, tf, entry, value, row); };
  switch (SaveType) {
    case 0: {
      SavePartRecord& p = Parts[i];
      if (f == "Part Name")
        p.PartName = text(32);
      else if (f == "Description")
        p.Description = text(32);
      else if (f == "Package")
        p.Package = text(32);
      else if (f == "BOM Reference")
        p.BOMReference = text(32);
      else if (f == "Rating")
        p.Rating = text(16);
      else if (f == "Tolerance")
        p.Tolerance = text(16);
      else if (f == "Value")
        p.Value = text(16);
      else if (f == "Device")
        p.Device = text(32);
      else if (f == "Rename")
        p.Rename = value;
      else if (f == "Rotation") {
        // A rotation that does not convert raises and ends the build, while a centre coordinate
        // that does not convert leaves the record's value as it was.
        if (!ConvToSingle(value, p.Rotation)) platform::Raise(platform::err::kTypeMismatch, "clsSaveToDB");
      } else if (f == "XCenter")
        ConvToSingle(value, p.XCenter);
      else if (f == "YCenter")
        ConvToSingle(value, p.YCenter);
      else if (f == "Side")
        p.Side = gfSideFromTextOrNumber(value);
      break;
    }
    case 1: {
      // PadAngle is stored here as given; traces and vias fold theirs through AngleOf.
      SaveNetRecord& n = Nets[i];
      if (f == "Net Name")
        n.NetName = text(32);
      else if (f == "Part Name")
        n.PartName = text(32);
      else if (f == "Pin")
        n.Pin = text(16);
      else if (f == "X")
        ConvToSingle(value, n.X);
      else if (f == "Y")
        ConvToSingle(value, n.Y);
      else if (f == "Side")
        n.Side = gfSideFromTextOrNumber(value);
      else if (f == "PadRef")
        n.PadRef = text(32);
      else if (f == "PadAngle")
        ConvToSingle(value, n.PadAngle);
      break;
    }
    case 2: {
      // Texts are stored at full length here, without the cut that parts and nets get. A mapped
      // but empty Diameter reads as 100.
      SaveTestPointRecord& t = TestPoints[i];
      if (f == "PinName")
        t.PinName = value;
      else if (f == "PinNumber") {
        // An empty pin number takes the row number, so the third row becomes pin 3. This needs
        // PinNumber to be mapped; otherwise the record's own value stands.
        if (value.empty())
          t.PinNumber = row;
        else
          ConvToLong(value, t.PinNumber);
      } else if (f == "NetName")
        t.NetName = value;
      else if (f == "X")
        ConvToSingle(value, t.X);
      else if (f == "Y")
        ConvToSingle(value, t.Y);
      else if (f == "Side") {
        t.Side = gfSideFromTextOrNumber(value);
        // A side of 0 is stored as 2, so such test points are found when side 2 is searched.
        if (t.Side == 0) t.Side = 2;
      } else if (f == "ProbeName" || f == "TestHeadName")
        t.ProbeName = value;
      else if (f == "Diameter")
        ConvToSingle(value.empty() ? "100" : value, t.Diameter);
      else if (f == "PartNumber")
        t.PartNumber = value;
      else if (f == "Location")
        t.Location = value;
      else if (f == "Wiring")
        t.Wiring = value;
      else if (f == "Block")
        t.Block = value;
      else if (f == "Spring")
        t.Spring = value;
      break;
    }
    case 3: {
      SavePadRecord& p = Pads[i];
      if (f == "LayerName")
        p.LayerName = value;
      else if (f == "Code")
        ConvToLong(value, p.Code);
      else if (f == "PadRef")
        p.PadRef = value;
      else if (f == "Shape")
        p.Shape = value;
      else if (f == "Width" || f == "Height") {
        // Sizes are held in thousandths: 0.06 is taken as a whole unit and becomes 60, while 60
        // stays 60. SavePadsToLayer multiplies by 0.001 on the way out and relies on this.
        float v = 0;
        if (ConvToSingle(value, v)) (f == "Width" ? p.Width : p.Height) = v < 1 ? v * 1000 : v;
      } else if (f == "Rotation")
        ConvToSingle(value, p.Rotation);
      else if (f == "XOffset")
        ConvToSingle(value, p.XOffset);
      else if (f == "YOffset")
        ConvToSingle(value, p.YOffset);
      else if (f == "LayerID") {
        int32_t id = 0;
        if (ConvToLong(value, id)) {
          // The record holds the ID in 16 bits, so a larger number such as 40000 raises instead of
          // wrapping to a negative ID.
          if (id < INT16_MIN || id > INT16_MAX) platform::Raise(platform::err::kOverflow, "clsSaveToDB");
          p.LayerID = static_cast<int16_t>(id);
        }
      }
      break;
    }
    case 4: {
      // A Plated text that ConvToBoolean does not understand leaves the record's value.
      SaveDrillSizeRecord& d = DrillSizes[i];
      if (f == "Tool")
        ConvToLong(value, d.Tool);
      else if (f == "Diameter")
        ConvToSingle(value, d.Diameter);
      else if (f == "Plated")
        ConvToBoolean(value, d.Plated);
      break;
    }
    case 6: {
      // X and SX fill the same member, as do Y and SY, so if both are mapped the later column
      // wins. Side becomes "Top" for text with a 1 or "Top" in it, and "Bottom" for everything
      // else, empty text included.
      SaveTraceRecord& t = Traces[i];
      if (f == "Layer")
        t.Layer = value;
      else if (f == "Net")
        t.Net = value;
      else if (f == "PadRef")
        t.PadRef = value;
      else if (f == "PadAngle") {
        // Folds the angle just after a successful conversion; text that fails leaves the record's
        // angle alone.
        if (ConvToSingle(value, t.PadAngle)) t.PadAngle = AngleOf(t.PadAngle);
      } else if (f == "Side")
        t.Side =
            value.find('1') != std::string::npos || platform::ContainsNoCase(value, "Top") ? "Top" : "Bottom";
      else if (f == "X" || f == "SX")
        ConvToSingle(value, t.SX);
      else if (f == "Y" || f == "SY")
        ConvToSingle(value, t.SY);
      else if (f == "Width")
        ConvToSingle(value, t.Width);
      break;
    }
    case 7: {
      // As for traces, the pad angle is folded so that 270 is stored as 90.
      SaveViaRecord& v = Vias[i];
      if (f == "Net")
        v.Net = value;
      else if (f == "X")
        ConvToSingle(value, v.X);
      else if (f == "Y")
        ConvToSingle(value, v.Y);
      else if (f == "PadRef")
        v.PadRef = value;
      else if (f == "PadAngle") {
        if (ConvToSingle(value, v.PadAngle)) v.PadAngle = AngleOf(v.PadAngle);
      }
      break;
    }
    default: break;
  }
}

// Returns the number of template rows, not of stored values; Run takes 0 to mean that there is
// nothing to save. Fields are matched by name once per cell, and Store does the conversion.
int32_t clsSaveToDB::BuildSaveArrayWithTemplate(clsStep& /*step*/, int32_t& errorCount) {
  rowlex::Rowlex& r = gTranslator();
  // The calls below that name no template depend on this selection.
  r.SetSelectedTemplate(SourceName);
  const int32_t n = r.ResultsCount();
  // Leaves before errorCount is written and Errors is cleared, so the caller must start its count
  // at 0.
  if (n <= 0) return 0;
  const int16_t f = r.ResultsFieldsCount();
  const size_t size = static_cast<size_t>(n);
  if (RenameRecords) {
    Renames.assign(size, {});
  } else {
    switch (SaveType) {
      case 0: Parts.assign(size, {}); break;
      case 1: Nets.assign(size, {}); break;
      case 2: TestPoints.assign(size, {}); break;
      case 3: Pads.assign(size, {}); break;
      case 4: DrillSizes.assign(size, {}); break;
      case 6: Traces.assign(size, {}); break;
      case 7: Vias.assign(size, {}); break;
      default: break;
    }
  }
  // Keeps Store away from types whose array was not sized above, such as 5. The row count is still
  // returned for them, so Run carries on to the board step.
  const bool stores = RenameRecords || (SaveType >= 0 && SaveType <= 7 && SaveType != 5);
  Errors.clear();
  int32_t errors = 0;
  std::vector<std::string> names;
  // Names are read once, since they are the same for every row. They sit from index 0 while
  // columns count from 1, hence the c - 1 below.
  for (int16_t c = 1; c <= f; ++c) names.push_back(r.ResultsFieldName(c));
  for (int32_t row = 1; row <= n && stores; ++row) {
    for (int16_t c = 1; c <= f; ++c) {
      const std::string& name = names[static_cast<size_t>(c - 1)];
      const SaveFieldMap* match = nullptr;
      // The first entry with the name wins, so mapping one template field twice has no effect
      // beyond the first. The mapping side is trimmed, and case must agree.
      for (const SaveFieldMap& entry : mapping_)
        if (platform::TrimBlanks(entry.TemplateField) == name) {
          match = &entry;
          break;
        }
      // Only a column absent from the mapping is skipped. One mapped to nothing still reaches
      // Store, which rename mode needs because its entries may have no destination.
      if (!match) continue;
      Store(*match, name, r.Result(c, row), row, c, errors);
    }
  }
  errorCount = errors;
  return n;
}

// ---- writing into the board ----

int32_t clsSaveToDB::SavePadsToLayer(int32_t layerID) {
  VentrixState& st = State();
  WindowControl& bar = st.window["pbStepProgress"];
  bar.Value = 5;
  // Kept per call, so when the pads go to several layers the question can come up once for each.
  bool asked = false;
  // The codes redefined: the layer's flashes and draws of them take the new shapes at the end.
  std::vector<int32_t> redefined;
  // Shared by both ways out of the loop, so codes defined before a "No" still reach the layer's
  // flashes and draws.
  auto applyShapes = [&]() {
    if (st.gProduct && st.gCircuitBoard && !redefined.empty())
      gfApplyApertureShapes(*st.gCircuitBoard, layerID, redefined, st.gProduct->Primitives());
  };
  // An empty array gives -1: the loop does not run and the result is 0.
  const int32_t last = static_cast<int32_t>(Pads.size()) - 1;
  for (int32_t i = 0; i <= last; ++i) {
    const SavePadRecord& pad = Pads[static_cast<size_t>(i)];
    if (pad.Code != 0) {
      // The shapes go into the product's library: without a product the step fails, it does
      // not report pads it never defined.
      if (!st.gProduct) platform::Raise(platform::err::kObjectNotSet, "clsSaveToDB");
      redefined.push_back(pad.Code);
      // The layer ID is part of the name, so code 10 on layers 1 and 2 gives "1:10" and "2:10" and
      // the two do not overwrite each other.
      const std::string name = std::to_string(layerID) + ":" + std::to_string(pad.Code);
      // Back from thousandths: a width of 60 is written as 0.06.
      const std::string width = platform::FormatDouble(SingleTextNumber(pad.Width) * 0.001);
      const std::string height = platform::FormatDouble(SingleTextNumber(pad.Height) * 0.001);
      qsb::Primitives& primitives = st.gProduct->Primitives();
      const std::string& shape = pad.Shape;
      // The first matching word decides, so "Round Rect" becomes a circle. A shape that matches
      // none of the words defines nothing, yet its code stays in the redefined list and the pad is
      // counted.
      if (platform::ContainsNoCase(shape, "Circle") || platform::ContainsNoCase(shape, "Rnd") ||
          platform::ContainsNoCase(shape, "Round")) {
        primitives.CircleDef(name, width);
      } else if (platform::ContainsNoCase(shape, "Rect") || platform::ContainsNoCase(shape, "Square") ||
                 platform::ContainsNoCase(shape, "Sqr")) {
        primitives.RectCenterDef(name, width, height);
      } else if (platform::ContainsNoCase(shape, "Oblong")) {
        primitives.OvalDef(name, width, height);
      } else if (platform::ContainsNoCase(shape, "Line")) {
        primitives.LineDesc(name, width);
      }
    } else if (pad.PadRef.empty() && !asked) {
      // Set before asking, so further pads with neither code nor PadRef pass silently after a
      // "Yes".
      asked = true;
      if (platform::MsgBox("Code and PadRef are zero! Continue?", platform::MsgBoxStyle::YesNo) ==
          platform::MsgBoxResult::No) {
        // The shapes defined so far remain even though 0 pads are reported.
        applyShapes();
        return 0;
      }
    }
    // Updates the bar at every eleventh pad; a single pad is left out because last would then be
    // 0.
    if (last > 0 && (i + 1) % 11 == 0) gsSetProgressPercent(bar, i, last);
  }
  applyShapes();
  // Counts every record, pads without a code included.
  return last + 1;
}

void clsSaveToDB::ShiftNetList(float difX, float difY) {
  for (SaveNetRecord& n : Nets) {
    // Records with a side of 0 or below stay where they are.
    if (n.Side <= 0) continue;
    n.X += difX;
    n.Y += difY;
  }
  // Set even when no record was moved.
  cbvShiftedNetlist = true;
}

void clsSaveToDB::SaveArrayToQuorvex(clsStep& step) {
  VentrixState& st = State();
  WindowControl& status = st.window["sbStepStatus"];
  switch (SaveType) {
    case 0:
      status.Text = "Saving Parts List to Database";
      Parts.clear();
      step.SetResult(1, "  Saved 0 Parts to the Database.");
      step.SetResult(2, "Updated 0 Parts.");
      st.partsChanged = true;
      break;
    case 1:
      status.Text = "Saving NetList to the Database";
      if (st.gNetShiftX != 0 || st.gNetShiftY != 0) ShiftNetList(st.gNetShiftX, st.gNetShiftY);
      Nets.clear();
      step.SetResult(1, "  Saved 0 Part/Pins to the Database.");
      st.netsChanged = true;
      break;
    case 2:
      status.Text = "Saving Test Points to Database";
      TestPoints.clear();
      step.SetResult(1, "");
      step.SetResult(2, "  Saved 0 Test Points to the Database.");
      st.testPointsChanged = true;
      break;
    case 3: {
      status.Text = "Saving Pads to Database";
      int32_t n = 0;
      // A layer ID beyond the whole numbers names no layer, as a text with no number does.
      const double current = platform::LeadingNumber(st.gCurrentLayerID);
      int32_t layerID = 0;
      // A positive current layer takes the pads alone. Otherwise they go to every layer of the
      // board and the counts add up: 5 pads on 3 layers report 15.
      if (current > 0 && platform::TryNarrowToInteger(current, layerID)) {
        n = SavePadsToLayer(layerID);
      } else if (st.gCircuitBoard) {
        // Holding the pointer in this scope keeps the layer list alive while the loop runs.
        if (std::shared_ptr<qsb::Layers> layers = st.gCircuitBoard->Layers())
          for (const auto& layer : *layers) n += SavePadsToLayer(layer->ID());
      }
      Pads.clear();
      step.SetResult(1, "  Saved " + std::to_string(n) + " Pads to the Database.");
      st.layersChanged = true;
      break;
    }
    case 4: {
      status.Text = "Saving Drill Sizes to Database";
      int32_t n = 0;
      // Without a main drill nothing is set and the count stays 0.
      std::shared_ptr<qsb::Drill> drill =
          st.gCircuitBoard ? st.gCircuitBoard->DrillCollection()->MainDrill() : nullptr;
      if (drill) {
        for (const SaveDrillSizeRecord& d : DrillSizes) {
          // A diameter above 1 is taken as thousandths, so 35 becomes 0.035, while 0.035 and
          // exactly 1 are kept.
          const float diameter = d.Diameter > 1 ? d.Diameter * 0.001f : d.Diameter;
          drill->SetToolDiam(d.Tool, diameter);
          drill->SetToolPlated(d.Tool, d.Plated);
          ++n;
        }
      }
      DrillSizes.clear();
      step.SetResult(1, "  Saved " + std::to_string(n) + " Drill Sizes to the Database.");
      st.drillChanged = true;
      break;
    }
    case 6:
      status.Text = "Saving Layers to Database";
      step.SetResult(1, "  Saved 0 Layers to the Database.");
      st.layersChanged = true;
      break;
    case 7:
      status.Text = "Saving Vias To Layers";
      step.SetResult(1, "  Saved 0 Layers to the Database.");
      st.layersChanged = true;
      break;
    case 8:
      status.Text = "Saving No Connect Nets to the Database";
      Nets.clear();
      step.SetResult(1, "  Saved 0 Part/Pins to the Database.");
      st.netsChanged = true;
      break;
    default: break;
  }
}

// Failed preconditions raise, so a return means the step went through. That result is true even
// with no rows or with translation errors, which show up just in the result lines.
bool clsSaveToDB::Run(clsStep& step) {
  VentrixState& st = State();
  if (!st.gCircuitBoard) platform::Raise(31001, "clsSaveToDB");
  if (SourceName.empty()) platform::Raise(31004, "clsSaveToDB");
  gsShowStepProgress(1, 100);
  // Drops the records of an earlier run, since an empty template would not resize the arrays.
  DimArrays();
  int32_t errors = 0;
  if (SourceType == 0) {
    // The call gets a copy, so SourceName cannot be changed by it.
    std::string name = SourceName;
    if (!gTranslator().TemplateLoaded(name)) platform::Raise(31005, "clsSaveToDB");
    const int32_t n = BuildSaveArrayWithTemplate(step, errors);
    if (n == 0) {
      step.SetResult(0, "No records in template " + SourceName);
    } else if (!RenameRecords) {
      const std::string before = step.Result(0);
      SaveArrayToQuorvex(step);
      step.SetResult(0, "Saved Template " + SourceName + ". " + before);
    }
  }
  if (errors > 0) {
    step.SetResult(1, "  Translation Errors: " + std::to_string(errors));
    for (size_t i = 0; i < Errors.size() && i < 6; ++i) {
      const SaveTranslationError& e = Errors[i];
      step.SetResult(static_cast<int32_t>(i) + 2,
                     "   Mapping " + e.TemplateField + " To " + e.DBField + ",  Value: " + e.Value +
                         ", Field Type: " + e.FieldType + ", Row: " + std::to_string(e.Row));
    }
  }
  return true;
}

}  // namespace ventrix
