// The start takes the time-of-day form of the user's locale for the outputs' headers: a 12-hour
// locale gives hours, minutes, seconds and AM/PM, a 24-hour one the 24-hour clock; the time zone
// of the long form is not written. The TRI test data listing's header then shows that form.
#include <QLocale>

#include <regex>

#include "app/shell/qt/startup.h"
#include "app/testers/tri_listings.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/services.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

using StartupTimeFormatTest = ShellTest;

TEST_F(StartupTimeFormatTest, TheLocalesTimeFormReachesTheListingHeader) {
  const QLocale before;
  struct Case {
    QLocale locale;
    const char* pattern;
    const char* header;
  };
  const Case cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "%I:%M:%S %p",
       "!Board Name: TB  Time: [01][0-9]:[0-5][0-9]:[0-5][0-9] (AM|PM)"},
      {QLocale(QLocale::German, QLocale::Germany), "%H:%M:%S",
       "!Board Name: TB  Time: [0-2][0-9]:[0-5][0-9]:[0-5][0-9]"},
  };
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("TB");
  board->SetName("TB");
  for (const Case& c : cases) {
    QLocale::setDefault(c.locale);
    platform::Services().timeFormat = "%X";
    DetectTimeFormat();
    EXPECT_EQ(platform::Services().timeFormat, c.pattern) << c.locale.name().toStdString();
    TRIListings listings;
    listings.SetCB(board);
    TRILines out;
    ASSERT_TRUE(listings.psPrintDATListing("TB", out));
    ASSERT_GT(out.lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(out.lines[1], std::regex(c.header))) << out.lines[1];
  }
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace qx::test
