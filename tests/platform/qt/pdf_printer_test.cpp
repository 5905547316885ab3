/*
 * The tests here drive the PDF printer, the printer list, the system printer and the URL opener
 * through their public calls, with temporary folders for the files. A document is opened by
 * drawing, and its file appears at the printer's path only when EndDoc sends it; KillDoc or
 * destruction drops it. The PDF tests therefore check the disk before and after those calls as
 * well as the printer's own values. The list tests look printers up by name, where an unknown name
 * must leave the current printer as it was.
 */
#include "platform/qt/qt_pdf_printer.h"
#include "platform/qt/qt_print_dialog.h"
#include "platform/qt/qt_system_printer.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>

#include <fstream>
#include <sstream>

#include "platform/core/error.h"
#include "tests/common/temp_folder.h"

namespace platform {
namespace {

// A file that cannot be opened gives an empty string, so the "%PDF" check fails instead of the
// read.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Page objects of a PDF ("/Type /Page" not followed by "s").
size_t PageCount(const std::string& pdf) {
  // The search text is 11 characters long and the comparison takes 12, so the character after
  // "Page" decides. One "/Type /Pages" node and two "/Type /Page" objects give 0 + 1 + 1 = 2.
  size_t n = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    n += pdf.compare(at, 12, "/Type /Pages") != 0;
  return n;
}

TEST(QtPdfPrinter, WritesItsPagesToAPdfFileOnEndDoc) {
  quorvex::test::TempFolder folder("quorvex_pdf");
  const auto path = folder.Path() / "two.pdf";
  {
    QtPdfPrinter printer(path.string());
    // 8.5 inches at 600 dots an inch.
    EXPECT_EQ(printer.PixelWidth(), 5100);
    printer.Scale(0, 11, 8.5, 0);  // inches, Y up
    // Heights are signed in user units: the scale falls from 11 to 0 down the page, so a line of
    // text measures below zero.
    EXPECT_LT(printer.TextHeight("A"), 0);
    EXPECT_GT(printer.TextWidth("AB"), 0);
    printer.SetDrawWidth(3);
    printer.Line(1, 1, 7, 10);
    printer.CurrentX();
    printer.DrawText(1, 10, "Page one");
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing before the document is sent
    printer.NewPage();
    EXPECT_EQ(printer.Page(), 2);
    printer.Circle(4, 5, 2);
    printer.EndDoc();
    // Sending the document puts the page counter back to its start.
    EXPECT_EQ(printer.Page(), 1);
  }
  const std::string pdf = ReadAll(path);
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  EXPECT_EQ(PageCount(pdf), 2u);
  // Nothing else is left beside it.
  size_t files = 0;
  // Matching part of the name also counts a leftover such as a partial file with a suffix added to
  // "two.pdf".
  for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
    files += e.path().filename().string().find("two.pdf") != std::string::npos;
  EXPECT_EQ(files, 1u);
}

TEST(QtPdfPrinter, KillDocAndEmptyDocumentsLeaveNoFile) {
  quorvex::test::TempFolder folder("quorvex_pdf");
  const auto path = folder.Path() / "killed.pdf";
  QtPdfPrinter printer(path.string());
  printer.Line(0, 0, 100, 100);
  printer.KillDoc();
  // After KillDoc there is no document left, so this EndDoc must not create a file.
  printer.EndDoc();
  EXPECT_FALSE(std::filesystem::exists(path));
  {
    QtPdfPrinter abandoned(path.string());
    abandoned.Line(0, 0, 100, 100);
  }  // destroyed with the document open
  EXPECT_FALSE(std::filesystem::exists(path));
  for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
    EXPECT_EQ(e.path().filename().string().find("killed.pdf"), std::string::npos) << e.path();
}

TEST(QtPdfPrinter, UnwritablePathIsAnErrorNamingIt) {
  const std::string bad = "/nonexistent-folder-quorvex/out.pdf";
  try {
    QtPdfPrinter printer(bad);
    // Reached only if the constructor does not throw; the path is checked there, before any
    // drawing.
    ADD_FAILURE() << "accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::kPathFileAccess);
    EXPECT_NE(e.Description().find(bad), std::string::npos);
  }
  quorvex::test::TempFolder folder("quorvex_pdf");
  QtPdfPrinter p((folder.Path() / "members.pdf").string());
  EXPECT_EQ(p.DriverName(), "");
  EXPECT_EQ(p.Port(), "");
  EXPECT_EQ(p.PaperBin(), 0);
  EXPECT_EQ(p.PrintQuality(), 0);
  p.SetOrientation(PrinterOrientation::Landscape);
  // Landscape turns the 11 inch side across: 11 * 600 = 6600.
  EXPECT_EQ(p.PixelWidth(), 6600);
}

}  // namespace
}  // namespace platform

#include "platform/qt/qt_system_printer.h"

namespace platform {
namespace {

TEST(QtPrinterList, ThePdfPrinterIsAlwaysInstalled) {
  quorvex::test::TempFolder folder("quorvex_pdf");
  const auto path = folder.Path() / "list.pdf";
  QtPrinterList list(path.string());
  const auto names = list.Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "PDF");
  ASSERT_NE(list.Current(), nullptr);
  EXPECT_EQ(list.Current()->DeviceName(), "PDF");
  EXPECT_FALSE(list.Select("No Such Printer 4711"));
  EXPECT_EQ(list.Current()->DeviceName(), "PDF");
  EXPECT_TRUE(list.Select("PDF"));
  // A4 by its paper code, as the Windows drivers number it.
  list.Current()->SetPaperSize(9);
  // A4 is 210 mm wide, and 210 / 25.4 = 8.268, inside the tolerance.
  EXPECT_NEAR(list.Current()->PageWidthInches(), 8.27, 0.01);
  EXPECT_EQ(list.Current()->PaperSize(), 9);
}

TEST(QtPrinterList, PageWidthsAreReadWithoutSelectingThePrinter) {
  quorvex::test::TempFolder folder("quorvex_pdf");
  QtPrinterList list((folder.Path() / "widths.pdf").string());
  double inches = 0;
  // The width comes back through the second argument; the return value tells whether the printer
  // was found.
  ASSERT_TRUE(list.PageWidthInches("PDF", inches));
  EXPECT_NEAR(inches, 8.5, 1e-9);
  EXPECT_FALSE(list.PageWidthInches("No Such Printer 4711", inches));
  EXPECT_EQ(list.Current()->DeviceName(), "PDF");
}

// The system's default printer is one of the list (the PDF printer when the system names none),
// and following the default makes it current.
TEST(QtPrinterList, FollowingTheDefaultMakesItCurrent) {
  quorvex::test::TempFolder folder("quorvex_pdf");
  QtPrinterList list((folder.Path() / "default.pdf").string());
  const std::string name = list.DefaultName();
  const auto names = list.Names();
  ASSERT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // Switching off first makes the next call a real change, whatever state the list starts in.
  list.SetTrackDefault(false);
  list.SetTrackDefault(true);
  ASSERT_NE(list.Current(), nullptr);
  EXPECT_EQ(list.Current()->DeviceName(), name);
}

// The paper bin is the printer's paper source, by the Windows bin codes; a code that names no
// source is refused.
TEST(QtSystemPrinter, PaperBinIsThePaperSource) {
  QtSystemPrinter printer("No Such Printer 4711");
  EXPECT_EQ(printer.PaperBin(), 7);  // automatic
  // The rows run in order on one printer, and a refused code keeps the bin set before it: 12 still
  // reads 4 from the first row, and 0 still reads 15. Moving a row can change what the next one
  // must read.
  struct Case {
    int32_t set, read;
  } cases[] = {{4, 4}, {12, 4}, {1, 1}, {14, 14}, {15, 15}, {0, 15}, {11, 11}};
  for (const Case& c : cases) {
    printer.SetPaperBin(c.set);
    EXPECT_EQ(printer.PaperBin(), c.read) << c.set;
  }
}

TEST(QtUrlOpener, OpensNothingButHttpsAddresses) {
  QtUrlOpener opener;
  for (const char* address :
       {"http://www.example.com", "file:///etc/passwd", "https://", "mailto:a@b.c", "calc.exe", ""})
    EXPECT_FALSE(opener.OpenUrl(address)) << address;
}

}  // namespace
}  // namespace platform
