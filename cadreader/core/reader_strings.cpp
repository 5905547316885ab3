/*
 * Builds the reader library's message table once, on the first call, and hands out that same table
 * afterwards, so ReaderString can return references into it.
 */
#include "cadreader/core/reader_strings.h"

namespace qdr {

const platform::StringTable& ReaderStrings() {
  static const platform::StringTable table{
      {kStrReaderNotAvailable, "No reader is available for "},
      {kStrNotAvailableName, "Not Available"},
      {kStrErrorLoadingFile, "Error Loading File: "},
      {kStrMayNotBeValid, " may not be a valid "},
      {kStrIsNotValid, " is not a valid "},
      {kStrFileContinue, " file! Continue?"},
  };
  return table;
}

}  // namespace qdr
