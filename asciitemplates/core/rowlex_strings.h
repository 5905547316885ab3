#pragma once
// The translator's numbered texts (30000 to 32766) and the numbers the compiler, the runner and
// the field conversions report.
#include <cstdint>

#include "platform/core/string_table.h"

namespace rowlex {

namespace errors {
inline constexpr int32_t kInvalidTemplateName = 30000;
inline constexpr int32_t kNoSourceFile = 31000;
inline constexpr int32_t kSourceNotAscii = 31003;
inline constexpr int32_t kTemplateCancelled = 31004;
// The template tree has no node for the template line a debugger pause names.
inline constexpr int32_t kTreeNodeNotFound = 35601;
inline constexpr int32_t kTemplateEnd = 32000;  // the verb "End": a normal end of the run
inline constexpr int32_t kStringTruncation = 32700;
inline constexpr int32_t kDataConversion = 32701;
inline constexpr int32_t kLongConversion = 32702;
inline constexpr int32_t kSingleConversion = 32703;
inline constexpr int32_t kBooleanConversion = 32704;
inline constexpr int32_t kInvalidVariableType = 32759;
inline constexpr int32_t kOddQuotes = 32760;
inline constexpr int32_t kMatchSyntax = 32761;
inline constexpr int32_t kColumnValue = 32763;
inline constexpr int32_t kNoSave = 32764;
inline constexpr int32_t kUnrecognisedItem = 32766;
}  // namespace errors

const platform::StringTable& TranslatorStrings();

}  // namespace rowlex
