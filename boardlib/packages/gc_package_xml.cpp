// The "Package" and "Packages" elements, and the package file (Load, Save).
#include "boardlib/packages/gc_package_xml.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/shapes/outline.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/core/text_file.h"

namespace qsb {

namespace {

using platform::ContainsNoCase;

// The fields of a pin line. The tenth (the drill) is written only for a drilled pin, so that the
// lines of undrilled pins stay as they always were.
constexpr size_t kPinFields = 9;

// Joins two numbers with a bar into one value. Centroid and BodySize are written this way and read
// back through gfGetXMLXY.
std::string PairText(float x, float y) { return gfConvSngToXMLStr(x) + "|" + gfConvSngToXMLStr(y); }

// Blanks around the number are trimmed before parsing, so " 12 " converts to 12.
bool WholeNumber(std::string_view text, int32_t& value) {
  return platform::TryParseInt32(platform::TrimBlanks(text), value);
}

// A 16-bit whole number; false (the field kept) when it does not convert or does not fit.
bool WholeNumber16(std::string_view text, int32_t& value) {
  int32_t v = 0;
  // The text is parsed at 32 bits first and then held to the 16-bit range: 40000 parses, but is
  // over 32767, so the caller's value stays untouched.
  if (!WholeNumber(text, v) || v < std::numeric_limits<int16_t>::min() ||
      v > std::numeric_limits<int16_t>::max())
    return false;
  value = v;
  return true;
}

// Builds the bar-separated value of one "Pin" element. ReadPinLine takes the fields by position,
// so both must keep the same order: name, exit, shadow reference, type, X, Y, rotation, top code,
// bottom code and, if present, drill. The index is 1-based and must name an existing pin, since
// the result of pfPin is dereferenced at once.
std::string PinLine(GCPackage& p, int32_t index) {
  const GCPackagePin pin = *p.pfPin(index);
  // The type is asked of the package rather than taken from the copied pin. On reading, this field
  // goes into the pin's own PinType.
  const int32_t type = static_cast<int32_t>(p.PinType(index));
  std::string value = gfEncodeXMLChars(pin.Name);
  value += '|';
  platform::AppendInt(value, pin.PinExit);
  value += '|';
  value += gfEncodeXMLChars(pin.ShadowRef);
  value += '|';
  platform::AppendInt(value, type);
  for (float f : {pin.X, pin.Y, pin.Rotation}) {
    value += '|';
    gsAppendSngToXMLStr(value, f);
  }
  value += '|';
  platform::AppendInt(value, pin.TopCode);
  value += '|';
  platform::AppendInt(value, pin.BottomCode);
  // The reader knows a drilled pin by its field count alone: nine fields leave the drill at its
  // default, a tenth sets it.
  if (pin.Drill != 0) {
    value += '|';
    gsAppendSngToXMLStr(value, pin.Drill);
  }
  return value;
}

// Takes one "Pin" line apart and appends the pin to the package. Pins are numbered by the order of
// their lines, as nothing in the line gives an index.
void ReadPinLine(GCPackage& p, const std::string& line) {
  // 5 is the length of "<Pin>", so the line has to start with the tag.
  const std::string value = gfGetXMLValueAt(line, 5);
  // Splitting comes before decoding, so a bar that only appears when a name is decoded cannot
  // shift the later fields. The pieces are views into the local string above, which must outlive
  // them.
  const std::vector<std::string_view> f = gfSplitFields(value, "|");
  // A line with fewer than nine fields adds no pin at all, and the pins after it move up by one.
  if (f.size() < kPinFields) return;
  GCPackagePin pin;
  pin.Name = gfDecodeXMLChars(f[0]);
  // A number that does not convert or fit leaves the default of the new pin, and the rest of the
  // line is still used.
  WholeNumber16(f[1], pin.PinExit);
  pin.ShadowRef = gfDecodeXMLChars(f[2]);
  WholeNumber16(f[3], pin.PinType);
  pin.X = gfConvXMLStrToSng(f[4]);
  pin.Y = gfConvXMLStrToSng(f[5]);
  pin.Rotation = gfConvXMLStrToSng(f[6]);
  WholeNumber(f[7], pin.TopCode);
  WholeNumber(f[8], pin.BottomCode);
  if (f.size() > kPinFields) pin.Drill = gfConvXMLStrToSng(f[9]);
  p.psAppendPin(pin);
}

// The value of a one-line element: the text after the opening tag with the closing tag cut off.
std::string Value(const std::string& line, std::string_view openTag) {
  // The tag's length serves as the offset of the text, 6 for "<Name>", so callers pass a trimmed
  // line that begins with the tag.
  return gfGetXMLValueAt(line, static_cast<int32_t>(openTag.size()));
}

}  // namespace

// The tag names here have to match those psReadPackageXML looks for. Apart from the blocks that
// other readers consume, each element is one line, because that reader decides line by line.
void psWritePackageXML(GCPackage& p, platform::TextWriter& file, std::string_view indent) {
  gsWriteXMLTag(file, "Package", true, indent);
  gsWriteXMLElement(file, "Key", gfEncodeXMLChars(p.Key()), indent);
  gsWriteXMLElement(file, "Name", gfEncodeXMLChars(p.Name()), indent);
  gsWriteXMLElement(file, "ID", platform::FormatInt(p.ID()), indent);
  // Written for information: psReadPackageXML has no branch for it and gets its pins from the
  // "Pin" lines.
  gsWriteXMLElement(file, "PinCount", platform::FormatInt(p.PinCount()), indent);
  gsWriteXMLTag(file, "Aliases", true, indent);
  for (int32_t i = 1; i <= p.AliasCount(); ++i) gsWriteXMLElementIfSet(file, "Alias", p.Alias(i), indent);
  gsWriteXMLTag(file, "Aliases", false, indent);
  if (!p.Tag().empty()) gsWriteXMLElement(file, "Tag", gfEncodeXMLChars(p.Tag()), indent);
  gsWriteXMLElementIfSet(file, "Type", p.pfStoredPackageType(), indent);
  const float cx = p.pfCentroidGC(qviAxes::qvXAxis), cy = p.pfCentroidGC(qviAxes::qvYAxis);
  // Zero for both coordinates counts as not set and writes nothing. If just one is zero, as with 0
  // and 2.5, the pair is written whole.
  if (cx != 0 || cy != 0) gsWriteXMLElement(file, "Centroid", PairText(cx, cy), indent);
  const float bx = p.pfStoredBodySize(qviAxes::qvXAxis), by = p.pfStoredBodySize(qviAxes::qvYAxis);
  if (bx != 0 || by != 0) gsWriteXMLElement(file, "BodySize", PairText(bx, by), indent);
  gsWriteXMLSingleIfSet(file, "StandOff", p.PackageStandOff(), indent);
  gsWriteXMLSingleIfSet(file, "Height", p.PackageHeight(), indent);
  gsWriteXMLSingleIfSet(file, "Pitch", p.pfStoredPitch(), indent);
  gsWriteXMLElement(file, "Technology", platform::FormatInt(static_cast<int32_t>(p.Technology())), indent);
  gsWriteXMLElementIfSet(file, "PinOne", p.PinOne(), indent);
  gsWriteXMLElement(file, "Process", platform::FormatInt(static_cast<int32_t>(p.pfStoredSolderProcess())),
                    indent);
  gsWriteXMLElement(file, "Load", platform::FormatInt(p.LoadType()), indent);
  gsWriteXMLElement(file, "PkgPinType", platform::FormatInt(static_cast<int32_t>(p.PkgPinType())), indent);
  const ShapeTables& t = p.pfShapeTables();
  // The shared table writer also takes barrels and colours, which a package does not pass on. One
  // default entry stands in for each, built on the first call and reused afterwards.
  static const std::vector<BarrelDefinition> kNoBarrels(1);
  static const std::vector<int32_t> kNoColors(1);
  gsWriteShapeTablesXML(file, indent, t.Primitives1, t.Primitives2, t.Primitives3, t.PolyDefs, kNoBarrels,
                        kNoColors, t.ComplexPrimitives);
  // The "Pins" lines are only a frame: the reader ignores them and acts on each "Pin" line by
  // itself.
  if (p.PinCount() > 0) {
    gsWriteXMLTag(file, "Pins", true, indent);
    for (int32_t i = 1; i <= p.PinCount(); ++i) gsWriteXMLElement(file, "Pin", PinLine(p, i), indent);
    gsWriteXMLTag(file, "Pins", false, indent);
  }
  if (const auto& outline = p.pfBodyOutlineIfAny()) outline->psWriteOutlineXML("BodyOutline", file, indent);
  gsWriteXMLTag(file, "Package", false, indent);
}

// Each pass reads one line and the first matching branch takes it. Branches for blocks hand the
// same reader on, so the loop resumes where the block's reader stopped. Lines that match nothing,
// such as "<Pins>" or "<Aliases>", are ignored, which lets a file hold elements this code does not
// know.
void psReadPackageXML(GCPackage& p, platform::TextReader& file) {
  // Counts the "Alias" lines, so the first one fills alias 1, the second alias 2 and so on.
  int32_t alias = 0;
  std::string raw;
  while (file.ReadLine(raw)) {
    const std::string line(platform::TrimBlanks(raw));
    if (line == "</Package>") return;
    // The try block sits inside the loop so that an invalid-argument error costs one line and
    // reading goes on with the next.
    try {
      // Both are set to zero again for each line, so no value is carried over from an earlier
      // element.
      int32_t whole = 0;
      float single = 0;
      if (ContainsNoCase(line, "<Barrels>")) {
        // No barrel table is kept here: the block is passed over whole, so that a barrel's
        // "<Type>" and "<Material>" lines are not taken for the package's own.
        gsSkipXMLBlock(file, "</Barrels>");
      } else if (ContainsNoCase(line, "<Name>")) {
        p.SetName(gfDecodeXMLChars(Value(line, "<Name>")));
      } else if (ContainsNoCase(line, "<ID>")) {
        // An ID is taken only while the package has none: with ID 7 already set, a line giving 12
        // changes nothing.
        if (p.ID() == 0 && WholeNumber(Value(line, "<ID>"), whole)) p.SetID(whole);
      } else if (ContainsNoCase(line, "<Key>")) {
        p.SetKey(gfDecodeXMLChars(Value(line, "<Key>")));
      } else if (ContainsNoCase(line, "<Type>")) {
        p.SetPackageType(Value(line, "<Type>"));
      } else if (ContainsNoCase(line, "<Tag>")) {
        p.SetTag(gfDecodeXMLChars(Value(line, "<Tag>")));
      } else if (gfGetXMLSingle(line, "<StandOff>", single)) {
        // gfGetXMLSingle finds the tag and converts the number in one call, so the setter runs
        // only when it reports success.
        p.SetPackageStandOff(single);
      } else if (gfGetXMLSingle(line, "<Height>", single)) {
        p.SetPackageHeight(single);
      } else if (gfGetXMLSingle(line, "<Pitch>", single)) {
        p.SetPitch(single);
      } else if (ContainsNoCase(line, "<Technology>")) {
        if (WholeNumber(Value(line, "<Technology>"), whole))
          p.SetTechnology(static_cast<qviPackageTechnology>(whole));
      } else if (ContainsNoCase(line, "<PinOne>")) {
        p.SetPinOne(Value(line, "<PinOne>"));
      } else if (ContainsNoCase(line, "<PkgPinType>")) {
        if (WholeNumber(Value(line, "<PkgPinType>"), whole)) p.SetPkgPinType(static_cast<qviPinType>(whole));
      } else if (ContainsNoCase(line, "<PRIMITIVES1>")) {
        gsReadPrimitives1XML(file, p.pfShapeTables().Primitives1);
      } else if (ContainsNoCase(line, "<PRIMITIVES2>")) {
        gsReadPrimitives2XML(file, p.pfShapeTables().Primitives2);
      } else if (ContainsNoCase(line, "<PRIMITIVES3>")) {
        gsReadPrimitives3XML(file, p.pfShapeTables().Primitives3);
      } else if (ContainsNoCase(line, "<POLYDEFS>")) {
        gsReadPolyDefsXML(file, p.pfShapeTables().PolyDefs);
      } else if (ContainsNoCase(line, "<COMPLEXPRIMITIVES>")) {
        gsReadComplexPrimitivesXML(file, p.pfShapeTables().ComplexPrimitives);
      } else if (ContainsNoCase(line, "<Pin>")) {
        ReadPinLine(p, line);
      } else if (ContainsNoCase(line, "<Process>")) {
        // The 16-bit check applies here and to Load: a value such as 40000 is ignored and the
        // package keeps what it had.
        if (WholeNumber16(Value(line, "<Process>"), whole))
          p.SetSolderProcess(static_cast<qviSolderProcessType>(whole));
      } else if (ContainsNoCase(line, "<Load>")) {
        if (WholeNumber16(Value(line, "<Load>"), whole)) p.SetLoadType(whole);
      } else if (ContainsNoCase(line, "<Centroid>")) {
        float x = 0, y = 0;
        gfGetXMLXY(line, "<Centroid>", x, y);
        p.psSetCentroidGC(x, y);
      } else if (ContainsNoCase(line, "<BodySize>")) {
        float x = 0, y = 0;
        gfGetXMLXY(line, "<BodySize>", x, y);
        p.psSetBodySize(x, y);
      } else if (ContainsNoCase(line, "<BodyOutline>")) {
        // The outline is filled before the package gets it, so an error while reading it leaves
        // the package's present outline in place.
        auto outline = std::make_shared<Outline>();
        outline->psReadOutlineXML(file, "BodyOutline");
        p.psSetBodyOutline(std::move(outline));
      } else if (ContainsNoCase(line, "<Alias>")) {
        p.psSetAliasAt(++alias, Value(line, "<Alias>"));
      }
    } catch (const platform::Error& e) {
      // A line too short for its tags is passed over; a damaged shape table fails the read.
      if (e.Number() != platform::err::kInvalidArgument) throw;
    }
  }
}

void psWritePackagesXML(const GCPackages& packages, platform::TextWriter& file, std::string_view indent,
                        bool usedOnly) {
  // An empty collection writes no frame. With usedOnly and no marked package, the two "Packages"
  // lines are still written with nothing between them.
  if (packages.Count() == 0) return;
  gsWriteXMLTag(file, "Packages", true, indent);
  for (const auto& package : packages)
    if (!usedOnly || package->pfGetUsedMark()) psWritePackageXML(*package, file, indent);
  gsWriteXMLTag(file, "Packages", false, indent);
}

void psReadPackagesXML(GCPackages& packages, platform::TextReader& file) {
  std::string raw;
  while (file.ReadLine(raw)) {
    // The view points into raw and is valid only until the next ReadLine into it. psReadPackageXML
    // reads into a buffer of its own.
    const std::string_view line = platform::TrimBlanks(raw);
    if (ContainsNoCase(line, "</Packages>")) return;
    // The closing bracket in the tag matters: "<Packages>" does not contain "<Package>".
    if (!ContainsNoCase(line, "<Package>")) continue;
    auto package = std::make_shared<GCPackage>();
    psReadPackageXML(*package, file);
    // Filing waits until the element is read, since the Key and Name that decide the storage key
    // come from its lines. A package that is turned down is released at the end of this pass.
    packages.psAddRead(package);
  }
}

// ---- The package file ----

int16_t GCPackage::Save(const std::string& FileName) {
  // Returns 0 or an error number instead of letting a standard exception out.
  try {
    gsCheckLocaleDecimal();
    platform::FileTextWriter file(NativePath(FileName));
    gsWriteVersionXML(file, "");
    psWritePackageXML(*this, file, "");
    file.Commit();
    // Reached only after Commit has returned, so a failed save leaves the package marked as
    // changed.
    changed_ = false;
    return 0;
  } catch (const platform::Error& e) {
    return static_cast<int16_t>(e.Number());
  } catch (const std::exception&) {
    return static_cast<int16_t>(platform::err::kPathFileAccess);
  }
}

int16_t GCPackage::Load(const std::string& FilePath) {
  LibraryState& st = State();
  FileReadScope fileContext;  // a package file is read at the current version: fields split at "|"
  fileContext.Context().SetVersion(fileversion::kCurrent);
  gsCheckLocaleDecimal();
  // When the load cannot begin, the result is also 0, and the package and its file name stay as
  // they were.
  if (!pfBeginLibraryFileLoad()) return 0;
  int16_t result = 0;
  try {
    platform::FileTextReader file(NativePath(FilePath));
    // The reader is constructed first, so an error from opening the file comes before the package
    // is reset.
    psInitPackage();
    std::string line;
    // Lines before the element, such as the version Save writes, are skipped.
    while (file.ReadLine(line))
      if (ContainsNoCase(platform::TrimBlanks(line), "<Package>")) psReadPackageXML(*this, file);
    st.fileStatus = qviFileStatus::qvFSDone;
    if (bodyOutline_) bodyOutline_->SetDesignSource(3);
    // Set only when the whole read went through without an error.
    file_ = FilePath;
  } catch (const platform::Error& e) {
    st.fileStatus = qviFileStatus::qvFSDoneErrors;
    // Running past the end of the file still returns 0. Only the status in the library state tells
    // the caller that the load had errors.
    if (e.Number() != platform::err::kInputPastEndOfFile) result = static_cast<int16_t>(e.Number());
  } catch (const std::exception&) {
    st.fileStatus = qviFileStatus::qvFSDoneErrors;
    result = static_cast<int16_t>(platform::err::kDeviceIO);
  }
  // Both handlers fall through to here, so the running flag is cleared after a failed load too.
  st.loadRunning = false;
  return result;
}

}  // namespace qsb
