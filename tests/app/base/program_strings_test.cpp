// The program's numbered texts: the job engine's run texts and messages, the 3070 board file's
// and board_xy file's section titles, and their readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/base/program_strings.h"
#include "app/library/device_type_tables.h"
#include "app/testers/board_file_writer.h"
#include "translator/jobs/engine_strings.h"

namespace qx {
namespace {

TEST(ProgramStringsTest, NumberedTextsOfTheEngineAndTheBoardFiles) {
  struct Case {
    int32_t id;
    const char* text;
  };
  const Case cases[] = {
      {2100,
       "Select the layer file(s)to load by double clicking on the layer path.  To resume, press the 'Next' "
       "button."},
      {2107, "Press the 'Next' button to run the next step."},
      {2110, "Start Job"},
      {2118, "Loading Layers"},
      {2131, "Ventrix Message"},
      {4003, "Drill points table contains records!"},
      {5000, "Start Job! When you are ready to start, press the 'Next' button."},
      {5012, "Search And Replace! This step is searching and replacing strings in the source file."},
      {31001, "No DataBase Selected"},
      {31006, "Can't find the EmptyNRVLDatabase file:Fatal"},
      {31022, "Invalid Like expression"},
      {31200, "Capacitor"},
      {31201, "Connections"},
      {31203, "Devices"},
      {31209, "NC"},
      {31210, "Pin Library"},
      {31216, "Zener"},
      {31250, "Devices"},
      {31253, "Other"},
      {31255, "Tooling"},
      // Numbers the description leaves without a text.
      {2108, ""},
      {2130, ""},
      {5003, ""},
      {31013, ""},
      {31217, ""},
      {31256, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfGetResString(c.id), c.text) << c.id;
    EXPECT_EQ(ProgramStrings().Has(c.id), *c.text != '\0') << c.id;
  }
  // Every engine text of the ranges is the program's too, word for word.
  for (auto [first, last] : {std::pair{2100, 2131}, {4003, 4003}, {5000, 5012}, {31001, 31022}})
    for (int32_t id = first; id <= last; ++id)
      EXPECT_EQ(gfGetResString(id), ventrix::EngineStrings().Get(id)) << id;
}

// The 3070 window's section lists and the part type names read the table.
TEST(ProgramStringsTest, SectionListsAndPartTypeNamesReadTheTable) {
  const std::vector<std::string> board = {"Capacitor", "Connections", "Connector",  "Devices",   "Diode",
                                          "FET",       "Fuse",        "Inductor",   "Jumper",    "NC",
                                          "Pin Library", "Potentiometer", "Resistor", "Switch", "Transistor",
                                          "Undefined", "Zener"};
  EXPECT_EQ(gfBoardSectionTitles(), board);
  EXPECT_EQ(gfBoardXYSectionTitles(),
            (std::vector<std::string>{"Devices", "Keepouts", "Node", "Other", "Outline", "Tooling"}));
  std::vector<std::string> names;
  gsGetPartTypeNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Capacitor", "Connector", "Diode", "FET", "Fuse", "Inductor",
                                             "Jumper", "Pin Library", "Potentiometer", "Resistor", "Switch",
                                             "Transistor", "Undefined", "Zener", "Crystal"}));
  // A text changed in the table is the name the readers give.
  const platform::StringTable kept = ProgramStrings();
  ProgramStrings().Set(31213, "Switches");
  gsGetPartTypeNames(names);
  EXPECT_EQ(names[10], "Switches");
  ProgramStrings() = kept;
}

}  // namespace
}  // namespace qx
