// The probe tip list of a test head drawing object and the probe part numbers report of a
// product.
#include <cstdlib>
#include <stdexcept>

#include "app/base/code_names.h"
#include "app/base/probe_types.h"
#include "app/base/tree_helpers.h"
#include "app/reports/reports_form.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"

namespace qx {
namespace {

// The field after the tag's last "PS" (or "PT") field, else the characters after its first "PS"
// up to the next "|".
std::string ProbeTipTagField(const std::string& tag, const std::string& name) {
  // The name is looked up as a whole field first, with its closing "|"; the search by position
  // below runs only when that lookup comes back empty. For the tag "A|PS12|PT3" and the name "PS"
  // that search finds at = 2, begin = 4 and the next "|" at 6, so it returns the two characters
  // "12".
  std::string value = gfGetKeyPart(name + "|", tag, false);
  if (!value.empty()) return value;
  const size_t at = tag.find(name);
  if (at == std::string::npos) return {};
  const size_t begin = at + name.size();
  // Without a later "|" the length is npos and the rest of the tag is taken: "PT3" at the end of a
  // tag gives "3".
  return tag.substr(
      begin, tag.find('|', begin) == std::string::npos ? std::string::npos : tag.find('|', begin) - begin);
}

// True only when strtol uses up the whole text: "12" passes, while "", "12a" and "12 " fail. A
// sign is accepted, so "-1" passes and the caller has to check the range. The value is written on
// failure too, so the result must be tested before the value is used.
bool ProbeTipNumber(const std::string& text, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && end != text.c_str() && *end == '\0';
}

}  // namespace

// An element without numeric "|PS" and "|PT" fields, or with a "|PS" code outside the probe type
// table, ends the list with a failure.
int32_t frmReports::pfBuildProbeTipRecordset(const qsb::DrawingObject& object, float originX, float originY) {
  // The records live in the shared page and are rebuilt from nothing on each call. If an element
  // throws, the records of the elements before it stay in the page.
  page.records.clear();
  const auto& table = ProbeTypeTable();
  for (int32_t i = 1; i <= object.ElementCount(); ++i) {
    const std::string tag = object.ElementTag(i);
    // An element with a negative ID or an empty tag is passed over without a failure, so the
    // returned count can be lower than ElementCount().
    if (object.ElementID(i) < 0 || tag.empty()) continue;
    long probe = 0, pad = 0;
    if (!ProbeTipNumber(ProbeTipTagField(tag, "PS"), probe) ||
        !ProbeTipNumber(ProbeTipTagField(tag, "PT"), pad))
      throw std::runtime_error("Element " + std::to_string(i) + " of " + object.Key() + " has no probe tag");
    // The code comes from text and may be negative or too large, so it is checked here, before it
    // indexes the table and is narrowed to 16 bits below.
    if (probe < 0 || probe >= static_cast<long>(table.size()))
      throw std::runtime_error("Element " + std::to_string(i) + " of " + object.Key() + " has the unknown probe type " +
                               std::to_string(probe));
    const float size = table[static_cast<size_t>(probe)].Size;
    // A record is one string of alternating names and values, and the names are those that
    // psSetProbeTipReportFields gives as FieldName. The origin is subtracted in inches before the
    // conversion to display units: X 2.5 with an origin of 1.0 converts 1.5.
    page.records.push_back(
        "Probe|" + gfLookupProbeTypeName(static_cast<int16_t>(probe)) +
        "|PadType|" + gfGetPadTypeName(static_cast<int32_t>(pad)) + "|Diameter|" +
        platform::FormatSingle(page.pfInchesToDisplayUnits(size, 0)) + "|X|" +
        platform::FormatSingle(page.pfInchesToDisplayUnits(object.XStart(i) - originX, 0)) + "|Y|" +
        platform::FormatSingle(page.pfInchesToDisplayUnits(object.YStart(i) - originY, 0)) + "|THP|0");
  }
  return static_cast<int32_t>(page.records.size());
}

// Only form 1 has columns. For another form the layout stays as it was passed, and
// psPrintProbeTipList then prints the total and the origin but no records.
void frmReports::psSetProbeTipReportFields(int32_t form, ReportLayout& layout) {
  if (form != 1) return;
  auto field = [](const char* name, const char* caption, int16_t column, const char* type,
                  const char* format) {
    ReportField f;
    f.FieldName = name;
    f.Caption = caption;
    f.Column = column;
    f.DataType = type;
    f.NumberFormat = format;
    f.Visible = true;
    return f;
  };
  layout = {field("Probe", "Probe", 1, "Long", ""),
            field("PadType", "Pad", 12, "String", ""),
            field("PartNumber", "Part Number", 20, "String", ""),
            field("Diameter", "Diam", 40, "Single", "##.####"),
            field("X", "X", 50, "Single", "##.####"),
            field("Y", "Y", 65, "Single", "##.####")};
}

void frmReports::psPrintProbeTipList(const qsb::DrawingObject& object, int32_t form, int16_t where) {
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  ReportLayout layout;
  psSetProbeTipReportFields(form, layout);
  page.psClearPreview(where);
  // This call can throw on a bad tag. It runs before the first PrintLine, so a failed list prints
  // no title and no total.
  const int32_t count = pfBuildProbeTipRecordset(object, originX, originY);
  const std::string title = form == 1 ? "Probe Tip List" : "";
  if (where == ReportPage::kPreview) page.PrintLine(where, object.Key() + " " + title);
  // An empty list still sets the status bar, with a count of 0, but the message line goes to the
  // preview only.
  if (count == 0) {
    if (where == ReportPage::kPreview) page.PrintLine(where, "No Records To Print");
    page.SetStatusBarCaptions(title, 0);
    return;
  }
  page.PrintLine(where, "! Total Test Heads: " + std::to_string(count));
  page.ShowProgress(count);
  page.PrintLine(where, "! " + originText);
  if (form == 1) {
    page.PrintLine(where, "");
    page.psPrintFieldHeader(layout, where);
    for (const std::string& record : page.records) {
      page.psPrintRecordLine(record, layout, where);
      page.IncrementProgress();
    }
  }
  page.SetStatusBarCaptions(title, count);
}

// Counts the test points of all boards of the product by part number. The number alone decides the
// group, and the family shown is that of the first test point that had it. Groups print in the
// order they were first met: P1, P2, P1 gives P1 with 2, then P2 with 1.
void frmReports::psPrintProbePartNumbersReport(qsb::Product* product, int16_t where) {
  static const char* kTitle = "Standard Probe Part Numbers Report";
  page.psClearPreview(where);
  page.PrintLine(where, std::string("! ") + kTitle);
  page.psPrintReportDateLine(where);
  page.psPrintUnitsLine(where);
  page.PrintLine(where, "");
  const std::string header =
      ReportPage::pfAppendAtColumn(ReportPage::pfAppendAtColumn("! Family", "Part Number", 20), "Count", 40);
  page.PrintLine(where, header);
  page.psPrintRuleLine(header.size(), where);
  struct Group {
    int32_t family;
    std::string number;
    int32_t count;
  };
  std::vector<Group> groups;
  // The product is tested in the loop condition, so a null product prints the headings without
  // rows and reports 0 groups. Boards count from 1.
  for (int32_t b = 1; product && b <= product->CircuitBoards().Count(); ++b) {
    auto board = product->CircuitBoards().Item(b);
    auto set = board ? pfGetBoardTestPointSet(*board) : nullptr;
    // A missing board or a board without a test point set adds nothing to the groups.
    if (!set) continue;
    page.ShowProgress(set->TPCount());
    for (int32_t i = 1; i <= set->TPCount(); ++i) {
      const std::string number = set->TPPartNumber(i);
      bool found = false;
      for (Group& g : groups)
        if (g.number == number) {
          ++g.count;
          found = true;
          break;
        }
      if (!found) groups.push_back(Group{set->TPFamily(i), number, 1});
      page.IncrementProgress();
    }
  }
  for (const Group& g : groups) {
    std::string line =
        ReportPage::pfAppendAtColumn("", gfGetProbeTypeName(static_cast<int16_t>(g.family)), 3);
    line = ReportPage::pfAppendAtColumn(line, g.number, 20);
    page.PrintLine(where, ReportPage::pfAppendAtColumn(line, std::to_string(g.count), 40));
  }
  page.SetStatusBarCaptions(kTitle, static_cast<int64_t>(groups.size()));
}

}  // namespace qx
