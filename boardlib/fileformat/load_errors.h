#pragma once
// The process-wide load error list: parse, compile and file errors recorded by every loader of
// the model, and the load status rules shared by the loads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardlib/enums/files.h"

namespace qsb {

// Message numbers of the load errors (texts in the library's string table). 1009 is the text of
// a cancelled load (the cancel itself travels as platform::Cancelled); 1017 is recorded by the
// GenCAM compile and has no text.
namespace loaderr {
inline constexpr int32_t kNotQuorvexXml = 1000;
inline constexpr int32_t kNotGenCam = 1001;
inline constexpr int32_t kInvalidObject = 1002;
inline constexpr int32_t kErrorLoadingBoard = 1003;
inline constexpr int32_t kErrorSavingBoard = 1004;
inline constexpr int32_t kBoardFileNotFound = 1005;
inline constexpr int32_t kLayerFileNotFound = 1006;
inline constexpr int32_t kErrorLoadingLayer = 1007;
inline constexpr int32_t kErrorParsingXml = 1008;
inline constexpr int32_t kCancelLoad = 1009;
inline constexpr int32_t kTypeConversion = 1010;
inline constexpr int32_t kGenCamParsing = 1011;
inline constexpr int32_t kDuplicateReference = 1012;
inline constexpr int32_t kInvalidKeyword = 1013;
inline constexpr int32_t kReferenceNotFound = 1014;
inline constexpr int32_t kNotQuorvexProduct = 1015;
inline constexpr int32_t kNoLayerSwapReference = 1016;
inline constexpr int32_t kCompileNoText = 1017;
}  // namespace loaderr

struct LoadErrorRecord {
  qviFileErrorClass kind = qviFileErrorClass::qvFECAll;  // qvFECAll marks an empty slot
  std::string section;                                   // GenCAM section or kind of object (parse, compile)
  std::string keyword;                                   // parse
  std::string value;                                     // parse
  std::string name;                                      // compile
  std::string extraText;                                 // compile: further detail; file: the error text
  int32_t number = 0;  // message number (parse, compile) or error number (file)
  std::string group;   // parse, compile: the GenCAM group in force
};

// Records live in slots 1 .. UpperBound(); slot 0 is never used. The slot array grows in steps
// of ten; slots above the record count are empty.
struct LoadErrorList {
  std::vector<LoadErrorRecord> slots = std::vector<LoadErrorRecord>(1);
  int32_t count = 0;

  int32_t UpperBound() const { return static_cast<int32_t>(slots.size()) - 1; }
};

// Recording. Parse and file errors set the file status qvFSWorkingWithErrors unless the cancel
// flag is set; a compile error sets it in every case.
// A parse error takes the keyword and value texts of the parsed GenCAM parameter.
void gsAddParseError(std::string_view section, std::string_view keyword, std::string_view value,
                     int32_t number);
void gsAddCompileError(std::string_view object, std::string_view name, std::string_view extraText,
                       int32_t number);
void gsAddFileError(std::string_view text, int32_t number);

// Reading (index counted from 1; out of range gives "" or qvFECAll).
int32_t LoadErrorCount(qviFileErrorClass errClass);
std::string LoadErrorText(int32_t index);
qviFileErrorClass LoadErrorClass(int32_t index);
// qvFECAll empties the list; any other class does nothing.
void ClearLoadErrors(qviFileErrorClass errClass);

// Load status rules shared by the loads.
// A load that may start: status qvFSWorking, cancel flag cleared; the error list is emptied
// when asked (System.Load and the GenCAM compile).
void BeginLoadStatus(bool emptyErrors);
// The start of a library file load (device, device library): refused (false) while another load
// works or a cancel is pending, a pending cancel being cleared when no load runs; else the load
// starts (working, running, cancel flag cleared).
bool pfBeginLibraryFileLoad();
// A load that reports 100 percent: unless cancelled, qvFSDoneErrors with records, else qvFSDone.
void CompleteLoadStatus();

}  // namespace qsb
