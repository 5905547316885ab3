/*
 * Turns a flat list of GenCAM statements into packages. psReadGCPackagesSection walks the list,
 * adds a package for each PACKAGE statement and hands the shared index to pfReadGCPackageBlock,
 * which consumes the statements belonging to it and passes runs of PIN or BODY to their own
 * readers. Each reader leaves the index on the last statement it dealt with, so that the caller's
 * next step lands on an unread one.
 */
#include "boardlib/packages/gc_package_gencam.h"

#include "boardlib/core/library_state.h"
#include "boardlib/core/library_strings.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

constexpr int16_t kGroupCode = 'G';
constexpr int16_t kPackageCode = 'P';
constexpr int16_t kExtraCode = 'T';
constexpr int16_t kBodyCode = 'B';

// The texts stand in the order of the pin type values: text 11550 + i belongs to value i + 1, so
// 11552 gives 3.
constexpr int32_t kFirstPinTypeText = 11550;
constexpr int32_t kPinTypeCount = 13;

void ParseError(std::string_view object, const GCStatement& record, int32_t number) {
  gsAddParseError(object, record.Keyword, record.Params, number);
}

}  // namespace

qviPinType gfGetGCPinType(std::string_view text) {
  if (text.empty()) return qviPinType::qvPTNotSet;
  for (int32_t i = 0; i < kPinTypeCount; ++i)
    if (LibraryStrings().Get(kFirstPinTypeText + i) == text) return static_cast<qviPinType>(i + 1);
  return qviPinType::qvPTNotSet;
}

void psReadGCPackagesSection(GCPackages& packages, const std::vector<GCStatement>& records) {
  std::string group;
  // Kept apart from the group's text, so that a group with an empty name still puts a "." before
  // the package name.
  bool grouped = false;
  for (size_t i = 0; i < records.size(); ++i) {
    const GCStatement& record = records[i];
    if (record.Code == kGroupCode) {
      group = record.Params;
      State().gencam.currentGroup = group;
      grouped = true;
      continue;
    }
    if (record.Code != kPackageCode || !platform::EqualsNoCase(record.Keyword, "PACKAGE")) {
      ParseError("Packages", record, loaderr::kInvalidKeyword);
      continue;
    }
    const std::vector<std::string> params = gfSplitGCParams(record.Params);
    // The conditional yields a temporary string in both cases; binding it to the reference keeps
    // it alive to the end of the loop pass.
    const std::string& name = params.empty() ? std::string() : params[0];
    const std::string key = grouped ? group + "." + name : name;
    auto package = packages.Add(key, key);
    // When no package is added its block is not read: the PIN, BODY and T statements come back to
    // this loop and are each reported as invalid keywords.
    if (!package) {
      ParseError("Packages", record, loaderr::kGenCamParsing);
      continue;
    }
    // Bad parameters do not drop the package; what was set stays and its block is still read.
    if (!psSetGCPackageParams(*package, params)) ParseError("Packages", record, loaderr::kGenCamParsing);
    pfReadGCPackageBlock(*package, records, i);
  }
}

bool psSetGCPackageParams(GCPackage& package, const std::vector<std::string>& params) {
  const size_t n = params.size();
  package.SetName(n > 0 ? params[0] : std::string());
  if (n > 1) package.SetPackageType(params[1]);
  if (n > 2) package.SetPackageHeight(gfConvGCDimToSng(platform::TrimBlanks(params[2])));
  if (n > 3) package.SetPackageStandOff(gfConvGCDimToSng(platform::TrimBlanks(params[3])));
  // An empty centroid field counts as not given. One that does not parse returns false with the
  // name, type, height and stand-off already set.
  if (n > 4 && !params[4].empty()) {
    int32_t point = 0;
    if (!gfParseGCPointIndex(params[4], point)) return false;
    const GCPoint p = State().gencam.Point(point);
    package.psSetCentroidGC(p.X, p.Y);
  }
  return true;
}

// Looks one statement ahead and steps on only when that statement belongs to the package. With
// PACKAGE at 4, PIN at 5 and 6 and the next PACKAGE at 7, index ends at 6 and the section's loop
// moves to 7. The result is true on each path, since problems are reported here.
bool pfReadGCPackageBlock(GCPackage& package, const std::vector<GCStatement>& records, size_t& index) {
  while (index + 1 < records.size()) {
    const GCStatement& next = records[index + 1];
    if (next.Code == kPackageCode) {
      if (next.Keyword == "PIN") {
        ++index;
        // A failed run leaves index on the statement at fault; the loop goes on behind it, so
        // further PIN statements start a new run.
        if (!pfReadGCPinLines(package, records, index))
          ParseError("Package", records[index], loaderr::kGenCamParsing);
      } else if (next.Keyword == "PINONE") {
        ++index;
        package.SetPinOne(next.Params);
      } else {
        return true;  // PACKAGE starts the next package; any other P keyword goes back to the section
      }
    } else if (next.Code == kExtraCode) {
      ++index;
      if (!pfReadGCExtraLine(package, next.Params)) ParseError("Package", next, loaderr::kGenCamParsing);
    } else if (next.Code == kBodyCode && next.Keyword == "BODY") {
      ++index;
      if (!pfReadGCBodyLines(package, records, index))
        ParseError("Package", records[index], loaderr::kGenCamParsing);
    } else {
      return true;
    }
  }
  return true;
}

bool pfReadGCPinLines(GCPackage& package, const std::vector<GCStatement>& records, size_t& index) {
  for (; index < records.size() && records[index].Keyword == "PIN"; ++index) {
    package.psAnnouncePin();
    const GCStatement& record = records[index];
    if (record.Params.empty()) return false;  // the pin number is used up
    if (!package.psAddPinRecord(gfSplitGCParams(record.Params))) return false;
  }
  // The loop stops one past the run, so step back. Index must be on a PIN at entry: otherwise the
  // loop does not advance and this would move before the start, wrapping round at 0.
  --index;
  return true;
}

bool pfReadGCBodyLines(GCPackage& package, const std::vector<GCStatement>& records, size_t& index) {
  for (; index < records.size() && records[index].Keyword == "BODY"; ++index) {
    package.psAnnounceBody();
    const std::vector<std::string> params = gfSplitGCParams(records[index].Params);
    package.psAddBodyRecord(params);
    // Tested after the record is handed over, so a BODY with fewer than two fields still reaches
    // the package before the run ends with false.
    if (params.size() < 2) return false;
  }
  --index;
  return true;
}

bool pfReadGCExtraLine(GCPackage& package, std::string_view value) {
  const std::vector<std::string> params = gfSplitGCParams(value);
  // Works on a copy of the present values, so fields the statement leaves out keep what they had.
  GCPackageExtra extra = package.pfExtra();
  const size_t n = params.size();
  bool whole = true;
  if (n > 0) extra.Text1 = params[0];
  if (n > 1) extra.Text2 = params[1];
  if (n > 2) extra.Text3 = params[2];
  if (n > 3) whole = platform::TryParseInt32(platform::TrimBlanks(params[3]), extra.Number);
  // Skipped when the fourth field is no whole number: fields A, B, C, x, 2 store the three texts,
  // leave Value alone and return false.
  if (whole && n > 4) extra.Value = gfConvGCStrToSng(params[4]);
  package.psSetExtra(extra);
  return whole;
}

}  // namespace qsb
