// The import wizard's comparison reports: two lists item by item (with the search section), the
// parts groups of two BOMs, and board 0 against its BOM, laid out in computed text columns.
#include <array>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/file_prompts.h"
#include "app/base/install_folder.h"
#include "app/base/report_lines.h"
#include "app/base/saved_file.h"
#include "app/reports/bom_compare.h"
#include "app/reports/bom_merge.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/error.h"
#include "platform/core/text_file.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Turns two part lists into one CR LF text and then writes that text to a file the user picks.
// ComparisonReportMenu asks for the path and opens the file, ComparisonReportText gets the
// wizard's lists ready for the chosen index, and BcrWriteComparison pairs and prints them. Column
// positions come from a layout that is used in a fixed order: widen it over the records to be
// shown, place it once, then print header, dashes and rows. The open and write steps at the end
// are free functions, so other code can send a text of its own through them.
constexpr int32_t kBcrCodes = 10;

// Both arrays are indexed by field code, so slot 0 is unused. A width of -1 means no record was
// measured and 0 that every text was empty; a start of 0 means the column is not printed.
struct BcrLayout {
  std::array<int32_t, kBcrCodes + 1> widths{};
  std::array<int32_t, kBcrCodes + 1> starts{};
  int32_t lineWidth = 0;
  BcrLayout() { widths.fill(-1); }
  void Widen(const PartRecord& r) {
    for (int32_t c = 1; c <= kBcrCodes; ++c)
      widths[c] = std::max<int32_t>(widths[c], static_cast<int32_t>(gfGetBOMFieldText(r, c).size()));
  }
  // Each column starts two past the end of the printed one before it. Widths 3, 0 and 5 for codes
  // 1 to 3 give starts 1, 0 and 6 and a line width of 11.
  void Place() {
    starts.fill(0);
    // Column 1 has its place whatever its width, so previous names a placed column from the first
    // pass on.
    starts[1] = 1;
    int32_t previous = 1;
    for (int32_t c = 2; c <= kBcrCodes; ++c) {
      // previous stays where it is for a skipped column, so the next one closes the gap.
      if (widths[c] < 1) continue;
      starts[c] = starts[previous] + widths[previous] + 2;
      lineWidth = starts[c] + widths[c];
      previous = c;
    }
  }
  std::string Header() const {
    std::string line;
    for (int32_t c = 1; c <= kBcrCodes; ++c)
      if (starts[c] > 0) line = gfAddTextAtColumn(line, gfGetBOMColumnName(c), static_cast<int16_t>(starts[c]));
    // Three blanks bring the header over the rows, which BcrNumbered puts at column 4 behind their
    // mark.
    return "   " + line;
  }
  std::string Row(const PartRecord& r) const {
    std::string line;
    for (int32_t c = 1; c <= kBcrCodes; ++c)
      if (starts[c] > 0) line = gfAddTextAtColumn(line, gfGetBOMFieldText(r, c), static_cast<int16_t>(starts[c]));
    return line;
  }
  std::string Dashes() const { return std::string(static_cast<size_t>(std::max(lineWidth, 0)), '-'); }
};

class BcrText {
 public:
  void Line(const std::string& text = {}) { text_ += text + "\r\n"; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

std::string BcrNumbered(const char* mark, const std::string& row) { return gfAddTextAtColumn(mark, row, 4); }

// The totals are printed before the lists, so a first pass over both lists finds partners, counts
// and widths, and the later loops only print. Partners are looked up separately in each direction
// and may be shared: with R1 twice in a and once in b, both rows of a show the same row of b and
// nothing counts as missing.
void BcrWriteComparison(BcrText& out, const std::string& n1, const std::string& n2, const std::vector<PartRecord>& a,
                        const std::vector<PartRecord>& b) {
  const BomNameIndex inB(b, gfBomPartNameRules()), inA(a, gfBomPartNameRules());
  BcrLayout layout;
  // Items without a name keep -1 too, so the loops below test the name as well; otherwise such
  // items would be listed as missing.
  std::vector<int32_t> partnerOfA(a.size(), -1), partnerOfB(b.size(), -1);
  int32_t totalA = 0, totalB = 0, missingB = 0, missingA = 0, changes = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Part.empty()) continue;
    ++totalA;
    partnerOfA[i] = inB.Find(a[i].Part);
    layout.Widen(a[i]);
    // The value test runs from a to b only, and an item of a with an empty value counts as no
    // change whatever b holds.
    if (partnerOfA[i] < 0)
      ++missingB;
    else if (pfValueChanged(a[i].Value, b[static_cast<size_t>(partnerOfA[i])].Value))
      ++changes;
  }
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i].Part.empty()) continue;
    ++totalB;
    partnerOfB[i] = inA.Find(b[i].Part);
    layout.Widen(b[i]);
    if (partnerOfB[i] < 0) ++missingA;
  }
  // Placing has to wait for both loops, because rows of a and b share the same columns.
  layout.Place();
  const std::string notInB = n1 + " Parts Not In " + n2 + ": " + std::to_string(missingB);
  const std::string notInA = n2 + " Parts Not In " + n1 + ": " + std::to_string(missingA);
  out.Line("Total " + n1 + " Parts: " + std::to_string(totalA));
  out.Line("Total " + n2 + " Parts: " + std::to_string(totalB));
  out.Line(notInB);
  out.Line(notInA);
  out.Line("Value Change: " + std::to_string(changes));
  out.Line();
  out.Line("Combined List " + n1 + " " + n2);
  out.Line();
  out.Line(layout.Header());
  out.Line(layout.Dashes());
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Part.empty()) continue;
    out.Line(BcrNumbered("1:", layout.Row(a[i])));
    out.Line(partnerOfA[i] < 0 ? std::string("2: None")
                               : BcrNumbered("2:", layout.Row(b[static_cast<size_t>(partnerOfA[i])])));
    out.Line();
  }
  out.Line();
  out.Line(notInB);
  out.Line();
  out.Line(layout.Header());
  out.Line(layout.Dashes());
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i].Part.empty() && partnerOfA[i] < 0) out.Line(BcrNumbered("1:", layout.Row(a[i])));
  out.Line();
  out.Line(notInA);
  out.Line();
  out.Line(layout.Header());
  out.Line(layout.Dashes());
  for (size_t i = 0; i < b.size(); ++i)
    if (!b[i].Part.empty() && partnerOfB[i] < 0) out.Line(BcrNumbered("2:", layout.Row(b[i])));
  out.Line();
  out.Line("Value Changes: " + std::to_string(changes));
  out.Line();
  out.Line(layout.Header());
  out.Line(layout.Dashes());
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Part.empty() || partnerOfA[i] < 0) continue;
    const PartRecord& partner = b[static_cast<size_t>(partnerOfA[i])];
    // The same test as in the counting pass, so the pairs listed here agree with the number in the
    // heading.
    if (!pfValueChanged(a[i].Value, partner.Value)) continue;
    out.Line(BcrNumbered("1:", layout.Row(a[i])));
    out.Line(BcrNumbered("2:", layout.Row(partner)));
    out.Line();
  }
}

// Line n (0 or 1) of a two-line cell; a single line serves both unless strict.
std::string BcrCellLine(const std::string& text, int n, bool strict) {
  const size_t cut = text.find("\r\n");
  if (cut == std::string::npos) return n == 0 || !strict ? text : std::string();
  return n == 0 ? text.substr(0, cut) : text.substr(cut + 2);
}

}  // namespace

// Index 0 compares the two lists, 1 the parts groups, and any other value board 0 with its BOM.
// The result is empty when that last case has no board.
std::string BomWizard::ComparisonReportText(int32_t index, const std::string& date) {
  BcrText out;
  const std::string n1 = gfGetFileTitleBeforeDot(msSourceFile[0]);
  const std::string n2 = gfGetFileTitleBeforeDot(msSourceFile[1]);
  if (index == 0) {
    out.Line("Quorvex BOM To BOM Comparison Report");
    out.Line("BOM 1: " + n1 + ", BOM 2: " + n2);
    out.Line(date);
    if (!searchText_.empty()) {
      EnsureSearched();
      if (!mCombinedSearch.Built)
        psMergeSearchResults(mCombinedSearch, mSearchItems[0].Items, mSearchItems[1].Items, searchText_);
      out.Line();
      out.Line("String Search: " + searchText_);
      // Widths are taken from the two hit lists, since a combined cell holds both texts around a
      // CR LF and would measure as one long text.
      BcrLayout layout;
      for (size_t k = 0; k < 2; ++k)
        for (const PartRecord& r : mSearchItems[k].Items) layout.Widen(r);
      layout.Place();
      out.Line(layout.Header());
      out.Line(layout.Dashes());
      for (const PartRecord& r : mCombinedSearch.Items) {
        std::string line1, line2;
        for (int32_t c = 1; c <= kBcrCodes; ++c) {
          const std::string text = gfGetBOMFieldText(r, c);
          if (text.empty() || layout.starts[c] < 1) continue;
          line1 = gfAddTextAtColumn(line1, BcrCellLine(text, 0, true), static_cast<int16_t>(layout.starts[c]));
          line2 = gfAddTextAtColumn(line2, BcrCellLine(text, 1, true), static_cast<int16_t>(layout.starts[c]));
        }
        out.Line(gfAddTextAtColumn("1:", line1, 4));
        out.Line(gfAddTextAtColumn("2:", line2, 4));
        out.Line(layout.Dashes());
      }
      out.Line();
    }
    // The search section is already text here, so a parse run, which resets the search lists, can
    // no longer empty it.
    EnsureParsed();
    BcrWriteComparison(out, n1, n2, mBOMItems[0].Items, mBOMItems[1].Items);
  } else if (index == 1) {
    out.Line("Quorvex BOM To BOM Part Number Comparison Report");
    out.Line("BOM 1: " + n1 + ", BOM 2: " + n2);
    out.Line(date);
    EnsureParsed();
    EnsurePartsGroups();
    // Indexed by kind, which starts at 1; the null only fills slot 0.
    const char* titles[] = {nullptr, "Merged Part Numbers Parts Group Changes: ", "No Matching Part Numbers 1 To 2: ",
                            "No Matching Part Numbers 2 To 1: "};
    for (int32_t kind = 1; kind <= 3; ++kind) {
      // The rows of one kind are printed from mGroupRows before the next kind is compared. A kind
      // without rows loses its heading too.
      const int32_t n = ComparePartsGroups(kind);
      if (n < 1) continue;
      out.Line();
      out.Line(titles[kind] + std::to_string(n));
      out.Line();
      for (const GroupRow& row : mGroupRows) {
        if (kind == 1) {
          for (int k = 0; k < 2; ++k) {
            std::string line = gfAddTextAtColumn(k == 0 ? "1:" : "2:", BcrCellLine(row.Keys, k, false), 4);
            line = gfAddTextAtColumn(line, BcrCellLine(row.Counts, k, false), 24);
            line = gfAddTextAtColumn(line, BcrCellLine(row.Parts, k, true), 28);
            out.Line(line);
          }
        } else {
          std::string line = gfAddTextAtColumn("", row.Keys, 4);
          line = gfAddTextAtColumn(line, row.Counts, 24);
          line = gfAddTextAtColumn(line, row.Parts, 28);
          out.Line(line);
        }
        out.Line();
      }
    }
  } else {
    if (!mCB[0]) return {};
    out.Line("Quorvex CB To BOM Comparison Report");
    if (!mbParsed[0]) {
      // RunParse reads the parse mode and the source grid, which carry no source index, so source
      // 0 must be the selected one while it runs. Parse errors are caught inside RunParse, so the
      // earlier selection comes back after those too.
      const int32_t shown = miSource;
      if (shown != 0) SelectSource(0);
      RunParse(0, true);
      if (shown != 0) SelectSource(shown);
    }
    BcrWriteComparison(out, mCB[0]->Name(), n1, mCBParts[0].Items, mBOMItems[0].Items);
  }
  return out.Text();
}

bool BomWizard::ComparisonReportMenu(int32_t index) {
  if (index == 2 && !mCB[0]) return false;
  CommonDialog dialog;
  std::string title;
  const std::string path =
      gfShowFileDialog(dialog, "Print Comparison Report", "rpt", title, "", "", true, false);
  if (path.empty() || !gfConfirmOverwrite(path)) return false;
  // The file is opened before anything is parsed or searched: a file that does not open ends
  // the command with the sources as they were.
  std::unique_ptr<platform::FileTextWriter> file;
  if (!gfOpenBomReportFile(path, file)) return false;
  return gfWriteBomReport(*file, path, ComparisonReportText(index, gfBomReportDate()));
}

bool gfOpenBomReportFile(const std::string& path, std::unique_ptr<platform::FileTextWriter>& file) {
  const std::string target = gfWritablePath(path);
  if (target != path) {
    std::error_code ec;
    // The error code is not looked at: a folder that could not be made shows up as a file that
    // does not open.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
  }
  return qsb::gfOpenOutputFile(target, file) && file;
}

bool gfWriteBomReport(platform::FileTextWriter& file, const std::string& path, const std::string& text) {
  try {
    file.Write(text);  // its lines already end with CR LF
    // Commit stays inside the try so that an error from it also counts as a failed write.
    file.Commit();
  } catch (const platform::Error& e) {
    platform::MsgBox("Error writing file: " + gfWritablePath(path) + "\r\n" + e.Description(),
                     platform::MsgBoxStyle::Exclamation);
    return false;
  }
  return true;
}

bool gfWriteBomReportFile(const std::string& path, const std::string& text) {
  std::unique_ptr<platform::FileTextWriter> file;
  return gfOpenBomReportFile(path, file) && gfWriteBomReport(*file, path, text);
}

}  // namespace qx
