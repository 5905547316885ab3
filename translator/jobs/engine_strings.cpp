/*
 * Keeps the engine's user-visible texts in one table looked up by number, and cuts off the marker
 * that some entries carry after a colon.
 */
#include "translator/jobs/engine_strings.h"

namespace ventrix {

// In the step error texts a colon is a marker, not punctuation. gfStepErrorText shows what stands
// before it and treats the error as fatal when "Fatal" follows, so 31008 ends the job while 31009,
// without a colon, does not. A colon added to the wording of such an entry would cut its message
// short. A step keeps its error number in an int16_t, so numbers for new errors must stay at or
// below 32767.
const platform::StringTable& EngineStrings() {
  // Built once, on the first call, and shared by every caller through the returned reference. The
  // entries need not be in numeric order, but each number should appear once.
  static const platform::StringTable table{
      {4003, "Drill points table contains records!"},
      {2100,
       "Select the layer file(s)to load by double clicking on the layer path.  To resume, press the 'Next' "
       "button."},
      {2101,
       "Select the drill file(s) by double clicking on the drill path.  To resume, press the 'Next' button."},
      {2102, "Use the browse button to select the Norvel project file.  To resume, press the 'Next' button."},
      {2103, "Use the browse button to select the file.  To resume, press the 'Next' button."},
      {2104, "Select from the list and press 'Next' to resume."},
      {2105, "Select the layer data type and append mode.  Press 'Next' to load layers."},
      {2106, "Set the packing style, format and units.  Press 'Next' to load layers."},
      {2107, "Press the 'Next' button to run the next step."},
      {2110, "Start Job"},
      {2111, "Parsing Data"},
      {2115, "Prompt For File"},
      {2116, "Select Data Format"},
      {2117, "Select Job"},
      {2118, "Loading Layers"},
      {2119, "Search And Replace String"},
      {2120, "Search For String In File"},
      {2121, "Save Template To Database"},
      {2122, "Move Data In Database"},
      {2124, "Printing Report"},
      {2125, "Rename Database Records"},
      {2131, "Ventrix Message"},
      {31001, "No DataBase Selected"},
      {31002, "Step Skipped"},
      {31003, "Step Cancelled"},
      {31004, "No Table Name"},
      {31005, "Source Template Name Not Found"},
      {31006, "Can't find the EmptyNRVLDatabase file:Fatal"},
      {31007, "Can't find the Source File"},
      {31008, "No select layers step prior to load:Fatal"},
      {31009, "No layers selected"},
      {31010, "No source file selected"},
      {31011, "Selected file is not a Norvel database file"},
      {31012, "Selected file is not an Access Database"},
      {31020, "No report fields selected"},
      {31021, "No matching fields found in report source"},
      {31022, "Invalid Like expression"},
      {5000, "Start Job! When you are ready to start, press the 'Next' button."},
      {5001, "Prompt For File! Select a file using the browse button.  When you are finished, press 'Next'."},
      {5002,
       "Select A Job! Select a job by matching the listed examples to the file.  Click anywhere in the "
       "example "
       "listing to select the job.  When you are ready, press the 'Next' button."},
      {5005, "Running Template! This step is extracting data from the selected source file."},
      {5007,
       "Set Format! Select the format from the options.  You can use the format test box to check that a "
       "typical "
       "number is within the appropriate range.  To test, type the number into the test box."},
      {5008, "Loading Files! This step is loading the selected files into the database."},
      {5009, "Moving Data! This step is moving data within the database."},
      {5010, "Print Report! This step is printing a report."},
      {5011, "Saving Data! This step is saving data from a template to the selected database."},
      {5012, "Search And Replace! This step is searching and replacing strings in the source file."},
  };
  return table;
}

// Gives only the words meant for display; a caller that must know whether an error is fatal needs
// gfStepErrorText, since the marker is dropped here.
std::string gfGetResStringHead(int32_t number) {
  const std::string& text = EngineStrings().Get(number);
  // Without a colon, find returns npos and substr then takes the whole text, so no separate case
  // is needed. For 31006 the colon is at index 37, which leaves "Can't find the EmptyNRVLDatabase
  // file"; 31007 comes back unchanged.
  return text.substr(0, text.find(':'));
}

}  // namespace ventrix
