/*
 * Builds the table from error number to message text on the first call and hands out the same one
 * afterwards.
 */
#include "asciitemplates/core/rowlex_strings.h"

namespace rowlex {

const platform::StringTable& TranslatorStrings() {
  // kTemplateEnd and kTreeNodeNotFound have no row; ErrorMessage tests for an empty text and then
  // shows the bare number. The texts carry no line number because ErrorMessage adds it to codes
  // above 32000.
  static const platform::StringTable table{
      {errors::kInvalidTemplateName, "Invalid Template Name!"},
      {errors::kNoSourceFile, "No Source File Found!"},
      {errors::kSourceNotAscii, "Source File Is Not ASCII"},
      {errors::kTemplateCancelled, "Template Cancelled"},
      {errors::kStringTruncation, "String truncation error!"},
      {errors::kDataConversion, "Data conversion error!"},
      {errors::kLongConversion, "Long integer conversion error!"},
      {errors::kSingleConversion, "Single conversion error!"},
      {errors::kBooleanConversion, "Boolean conversion error!"},
      {errors::kInvalidVariableType, "Invalid Variable Type"},
      {errors::kOddQuotes, "Odd Number of quote marks in the template line"},
      {errors::kMatchSyntax, "Error in string matching syntax!"},
      {errors::kColumnValue, "Value between column delimiter brackets ([]) must be integer between 1 - 255!"},
      {errors::kNoSave, "Template does not include 'Save'!"},
      {errors::kUnrecognisedItem, "Can't recognise item!"},
  };
  return table;
}

}  // namespace rowlex
