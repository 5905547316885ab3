// The parts reports of a board: descriptions (name, description, value, tolerance, rating) and
// locations (name, centre, size, side), one line per part in collection order.
#include <algorithm>

#include "app/reports/board_reports.h"
#include "app/reports/reports_form.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/conversions.h"

namespace qx {
namespace {

// Report kinds are numbered from 1 in table order, so kind 1 is row 0 and kind 2 is row 1. The
// word both ends the tree key and identifies the report when the node is selected, so it must
// match the words tested in psSelectPartsReport.
struct PartsReportKind {
  const char* word;
  const char* caption;
  const char* title;
};
constexpr PartsReportKind kPartsReportKinds[] = {{"PartsDescriptions|", "Descriptions", "Parts Description Report"},
                                                 {"PartsLocations|", "Locations", "Parts Location Report"}};

}  // namespace

// Fills page.records with one string per part, in which field names and values alternate between
// "|" signs; the names must match those that psSetPartsReportFields puts in the layout. Null parts
// are skipped, so the returned count can be smaller than the collection.
int32_t BuildPartsRecordset(frmReports& form, qsb::Parts& parts, float originX, float originY,
                            int32_t& longestName) {
  ReportPage& page = form.page;
  page.records.clear();
  longestName = 0;
  const int32_t places = page.decimals;
  // Takes inches. The origin is subtracted from the centre before conversion; width and height are
  // sizes and are not shifted.
  auto shown = [&](float inches) { return platform::FormatSingle(page.pfInchesToDisplayUnits(inches, places)); };
  for (const auto& part : parts) {
    if (!part) continue;
    page.records.push_back("Name|" + part->Name() + "|Description|" + part->Description() + "|Value|" +
                           part->Value() + "|Tolerance|" + part->Tolerance() + "|Rating|" + part->Rating() +
                           "|XCenter|" + shown(part->XCenter() - originX) + "|YCenter|" +
                           shown(part->YCenter() - originY) + "|Width|" + shown(part->Width()) + "|Height|" +
                           shown(part->Height()) + "|Side|" +
                           (part->Side() == qsb::qviSides::qvBottom ? "Bottom" : "Top"));
    // Measured in bytes of the stored name; psSetPartsReportFields uses it to place the second
    // column.
    longestName = std::max(longestName, static_cast<int32_t>(part->Name().size()));
  }
  return static_cast<int32_t>(page.records.size());
}

// Lays out the columns from the longest name. Names of up to 20 characters put the second column
// at 25; from 21 on it moves to the length plus 5. A longest name of 30 gives p = 35, so Value
// stands at 67, Tolerance at 79 and Rating at 91.
void psSetPartsReportFields(int32_t kind, int32_t decimals, int32_t longestName, ReportLayout& layout) {
  layout.clear();
  const int32_t p = longestName >= 21 ? longestName + 5 : 25;
  // Clamped before narrowing, because a very long name could push a column past what int16_t
  // holds.
  auto column = [](int32_t c) { return static_cast<int16_t>(std::min(c, 32767)); };
  const std::string numbers = ReportPage::pfGetNumberFormat(decimals);
  ReportPage::psAddReportField(layout, 1, "Name", "Name", 3, "", "", "", 0, "String");
  if (kind == 1) {
    ReportPage::psAddReportField(layout, 2, "Description", "Description", column(p), "", "", "", 0, "String");
    ReportPage::psAddReportField(layout, 3, "Value", "Value", column(p + 32), "", "", "", 0, "String");
    ReportPage::psAddReportField(layout, 4, "Tolerance", "Tolerance", column(p + 44), "", "", "", 0, "String");
    ReportPage::psAddReportField(layout, 5, "Rating", "Rating", column(p + 56), "", "", "", 0, "String");
  } else {
    ReportPage::psAddReportField(layout, 2, "XCenter", "XCenter", column(p), numbers, "", "", 0, "Single");
    ReportPage::psAddReportField(layout, 3, "YCenter", "YCenter", column(p + 15), numbers, "", "", 0, "Single");
    ReportPage::psAddReportField(layout, 4, "Width", "Width", column(p + 30), numbers, "", "", 0, "Single");
    ReportPage::psAddReportField(layout, 5, "Height", "Height", column(p + 45), numbers, "", "", 0, "Single");
    ReportPage::psAddReportField(layout, 6, "Side", "Side", column(p + 60), "", "", "", 0, "Long");
  }
}

// kind must be 1 or 2, since it indexes the table unchecked. The records are built before the
// layout because the layout needs the longest name.
void PrintPartsReport(frmReports& form, qsb::CircuitBoard& board, int32_t kind, int16_t where) {
  ReportPage& page = form.page;
  float originX = 0, originY = 0;
  const std::string originText = page.GetOrigin(originX, originY);
  auto parts = board.Parts();
  int32_t longest = 0;
  const int32_t count = parts ? BuildPartsRecordset(form, *parts, originX, originY, longest) : 0;
  // BuildPartsRecordset clears the records itself; without a parts collection it is not called,
  // and the records of an earlier report would be printed again.
  if (!parts) page.records.clear();
  ReportLayout layout;
  psSetPartsReportFields(kind, page.decimals, longest, layout);
  page.psClearPreview(where);
  const std::string title = kPartsReportKinds[kind - 1].title;
  if (form.includeTitle) {
    page.psPrintReportDateLine(where);
    page.psPrintBoardLine(&board, where);
    page.PrintLine(where, "! " + title);
    page.psPrintUnitsLine(where);
    page.PrintLine(where, "! Parts Count: " + std::to_string(count));
    // Only the locations report shows positions, so only it names the origin.
    if (kind == 2 && !originText.empty()) page.PrintLine(where, "! " + originText);
    page.PrintLine(where, "");
    page.psPrintFieldHeader(layout, where);
  }
  page.ShowProgress(count);
  for (const std::string& record : page.records) {
    page.psPrintRecordLine(record, layout, where);
    page.IncrementProgress();
  }
  page.SetStatusBarCaptions(form.includeTitle ? title : "", count);
}

void ExpandPartsReports(frmReports& form, qsb::CircuitBoard& board, const std::string& partsKey) {
  for (const PartsReportKind& kind : kPartsReportKinds)
    form.AddNode(partsKey, partsKey + kind.word, kind.caption, kind.word, form.AddObjectToReportArray(board.Parts()));
}

// Returns false when the key has no tag or carries neither word, which leaves the key to the
// caller. appendToolingEnabled is already switched off by then if the tag was there.
bool psSelectPartsReport(const BoardReportCall& call) {
  if (call.form.TagOf(call.key) == 0) return false;
  call.form.appendToolingEnabled = false;
  int32_t kind = 0;
  if (call.form.HasWord(call.key, "PartsDescriptions|")) kind = 1;
  if (call.form.HasWord(call.key, "PartsLocations|")) kind = 2;
  if (kind == 0) return false;
  PrintPartsReport(call.form, call.board, kind, call.where);
  return true;
}

}  // namespace qx
