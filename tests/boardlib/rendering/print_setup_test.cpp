#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "boardlib/core/library_state.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/printers.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Sets the two preview flags in PrintingState() itself, as the tests expect Preview() to follow
// the view's switch. The vectors keep one entry per call, so order and repetition can be checked
// too.
struct FakeView : PrintableView {
  void psShowPrintPreview(bool show) override {
    PrintingState().printPreviewOn = show;
    PrintingState().printPageOn = show;
    shown.push_back(show);
  }
  bool pfPrintView() override {
    // Read during the call, so the entry is the palette in force while printing and not one set
    // afterwards.
    palettes.push_back(PrintingState().printerPalette);
    return printOk;
  }
  bool pfSaveViewImage(const std::string& path) override {
    if (path.empty()) return false;
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before true is returned.
    std::ofstream(path) << "BM";
    return true;
  }
  std::vector<bool> shown;
  std::vector<int32_t> palettes;
  bool printOk = true;
};

std::string ReadAll(const fs::path& p) {
  // Binary mode keeps "\r\n" as it stands on every platform; the log tests compare those bytes.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class PrinterSetup : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    list_ = std::make_shared<platform::FixedPrinterList>();
    // Sizes are in inches, while Width and Height answer in twips, 1440 to the inch: 8.5 x 11
    // becomes 12240 x 15840.
    office_ = std::make_shared<platform::RecordingPrinter>(8.5, 11, 100);
    office_->SetDeviceName("Office Laser");
    plotter_ = std::make_shared<platform::RecordingPrinter>(24, 36, 100);
    plotter_->SetDeviceName("Plotter");
    list_->Add(office_);
    list_->Add(plotter_);
    platform::Services().printers = list_;
    // A raw pointer: office_ and the list own the printer, so one of them has to outlive its use
    // here.
    RenderingState().printer = office_.get();
    pc_.psAttachView(&view_);
  }
  std::shared_ptr<platform::FixedPrinterList> list_;
  std::shared_ptr<platform::RecordingPrinter> office_, plotter_;
  // Declared before pc_ and so destroyed after it, which keeps the attached view alive as long as
  // the control.
  FakeView view_;
  PrintControl pc_;
};

TEST_F(PrinterSetup, ChoosingAPrinterByNameInAnyCase) {
  pc_.SetSystemPrinter("PLOTTER");
  // The name reads back as it was given, not as the device spells it ("Plotter").
  EXPECT_EQ(pc_.SystemPrinter(), "PLOTTER");
  EXPECT_EQ(RenderingState().printer, plotter_.get());
  EXPECT_EQ(pc_.Width(), 24 * 1440);
  pc_.SetSystemPrinter("Nobody");  // unknown: nothing changes
  EXPECT_EQ(pc_.SystemPrinter(), "PLOTTER");
  // Another print control moves the current printer; the preview selects ours again.
  RenderingState().printer = office_.get();
  pc_.SetPreview(true);
  EXPECT_EQ(RenderingState().printer, plotter_.get());
  // Choosing a printer by name ends the following of the default printer; a control with no chosen
  // name leaves it on.
  EXPECT_FALSE(list_->TrackDefault());
  EXPECT_TRUE(pc_.Preview());
  pc_.SetPreview(false);
  EXPECT_EQ(view_.shown, (std::vector<bool>{true, false}));
  EXPECT_FALSE(pc_.Preview());
}

TEST_F(PrinterSetup, PrinterMembersAndTheirRanges) {
  pc_.SetOrientation(2);
  EXPECT_EQ(pc_.Orientation(), 2);
  // 0 and 3 lie outside the accepted 1 and 2, so both calls are ignored and landscape stays.
  pc_.SetOrientation(0);
  pc_.SetOrientation(3);
  EXPECT_EQ(pc_.Orientation(), 2);
  // Landscape swaps the sides: the width is now the 11 inch one, 11 x 1440 = 15840.
  EXPECT_EQ(pc_.Width(), 15840);  // landscape letter
  pc_.SetWidth(14400.4f);
  EXPECT_EQ(pc_.Width(), 14400);
  pc_.SetHeight(-5);  // refused
  // Still the landscape height, 8.5 x 1440 = 12240: setting the width did not touch it.
  EXPECT_EQ(pc_.Height(), 12240);
  pc_.SetCopies(3);
  EXPECT_EQ(pc_.Copies(), 3);
  pc_.SetPaperSize(9);
  EXPECT_EQ(pc_.PaperSize(), 9);
  pc_.SetPaperBin(4);
  EXPECT_EQ(pc_.PaperBin(), 4);
  EXPECT_EQ(pc_.DriverName(), "");
  EXPECT_EQ(pc_.Port(), "");
  RenderingState().printer = nullptr;  // no printer: getters answer 0 or empty
  EXPECT_EQ(pc_.Orientation(), 0);
  EXPECT_EQ(pc_.Width(), 0);
  // Nothing to compare: the setter just has to return without throwing when there is no printer.
  pc_.SetCopies(2);
}

// The palette is the process's: printing uses the one written last, through any print control.
TEST_F(PrinterSetup, PrintingUsesTheProcessPaletteAndNeedsAView) {
  pc_.SetPalette(qviPrinterPalette::qvColor);
  PrintControl other;
  // Written through a control that has no view, yet the view attached to pc_ sees this value, 1,
  // when it prints.
  other.SetPalette(qviPrinterPalette::qvBlackAndWhite);
  EXPECT_TRUE(pc_.PrintSystem());
  EXPECT_EQ(view_.palettes, (std::vector<int32_t>{1}));
  EXPECT_TRUE(list_->TrackDefault());  // no system printer chosen
  view_.printOk = false;
  EXPECT_FALSE(pc_.PrintSystem());
  // psAttachView was never called on this one, so both calls that need a view throw instead of
  // reporting failure by their result.
  PrintControl detached;
  EXPECT_THROW(detached.PrintSystem(), platform::Error);
  EXPECT_THROW(detached.SaveViewPort("x.bmp"), platform::Error);
}

TEST_F(PrinterSetup, SaveViewPortTellsWhetherAFileWasWritten) {
  quorvex::test::TempFolder folder("quorvex_view");
  const fs::path path = folder.Path() / "view.bmp";
  // The result is an error number, the reverse of the view's bool: true from pfSaveViewImage gives
  // 0, false gives something else.
  EXPECT_EQ(pc_.SaveViewPort(path.string()), 0);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_NE(pc_.SaveViewPort(""), 0);
}

TEST_F(PrinterSetup, LogFileFirstLineAndClosing) {
  quorvex::test::TempFolder folder("quorvex_log");
  const fs::path dir = folder.Path();
  // With an empty folder path the logs below would land in the working directory.
  ASSERT_FALSE(dir.empty());
  pc_.SetLogFile("");  // nothing open: only logging off
  EXPECT_FALSE(State().logEnabled);
  pc_.SetLogFile((dir / "one.log").string());
  EXPECT_TRUE(State().logEnabled);
  gsWriteLog("Units: INCH");
  // A second log closes the first, which keeps its lines.
  pc_.SetLogFile((dir / "two.log").string());
  // Each line ends in "\r\n" whatever the platform, and the locale line is written on opening,
  // before any gsWriteLog.
  EXPECT_EQ(ReadAll(dir / "one.log"), "Locale: Standard\r\nUnits: INCH\r\n");
  // The lines are at the path while the log is open, and stay there when it is never closed.
  gsWriteLog("GridVal: 1");
  EXPECT_EQ(ReadAll(dir / "two.log"), "Locale: Standard\r\nGridVal: 1\r\n");
  // Drops the log without going through SetLogFile, as happens when the program ends with it open.
  State().logFile.reset();
  EXPECT_EQ(ReadAll(dir / "two.log"), "Locale: Standard\r\nGridVal: 1\r\n");
  pc_.SetLogFile((dir / "two.log").string());  // opening again replaces the earlier content
  pc_.SetLogFile("");
  EXPECT_FALSE(State().logEnabled);
  // Turning logging off with an empty path keeps the last path readable.
  EXPECT_EQ(pc_.LogFile(), (dir / "two.log").string());
  EXPECT_EQ(ReadAll(dir / "two.log"), "Locale: Standard\r\n");
  // A path that cannot be opened leaves logging off.
  pc_.SetLogFile((dir / "missing" / "x.log").string());
  EXPECT_FALSE(State().logEnabled);
}

}  // namespace
}  // namespace qsb
