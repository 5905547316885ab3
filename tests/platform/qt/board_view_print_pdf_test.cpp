// A board view on a raster picture printed to PDF through its print control, and its picture
// saved as a bitmap.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/views/quorvex.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_pdf_printer.h"
#include "platform/qt/qt_raster_surface.h"
#include "platform/services.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

std::string FirstBytes(const fs::path& p, size_t n) {
  std::ifstream in(p, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  s.resize(static_cast<size_t>(in.gcount()));
  return s;
}

TEST(BoardViewPrintPdf, APagePrintedToPdfAndThePictureSavedAsBitmap) {
  platform::EnsureGuiApplication();
  ResetLibraryState();
  platform::ResetServices();
  quorvex::test::TempFolder folder("quorvex_view");
  const fs::path pdf = folder.Path() / "quorvex_view.pdf";
  const fs::path bmp = folder.Path() / "quorvex_view.bmp";
  {
    auto view = Quorvex::Create(std::make_shared<platform::QtRasterSurface>(400, 300));
    view->Resize(6000, 4500);
    auto board = view->System().Products().Add("P")->CircuitBoards().Add("B");
    auto top = board->Layers()->Add("Top", qviLayerTypes::qvLTTrace, "Top");
    top->SetViewTop(true);
    top->AddTrace(1, 1, 5, 4, 0.02f, 0);
    board->psSetExtents(0, 0, 6, 5);
    view->FitObjectInView(board.get(), 90);

    platform::QtPdfPrinter printer(pdf.string());
    RenderingState().printer = &printer;
    PrintControl& pc = view->PrintControl();
    pc.SetPreview(true);
    EXPECT_EQ(view->lblPrintPreview.Caption, "Paper Size: 8.5 X 11.0");
    EXPECT_TRUE(pc.PrintSystem());
    pc.SetPreview(false);
    EXPECT_EQ(pc.SaveViewPort(bmp.string()), 0);
    RenderingState().printer = nullptr;
  }
  ResetLibraryState();
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(FirstBytes(pdf, 5), "%PDF-");
  ASSERT_TRUE(fs::exists(bmp));
  EXPECT_EQ(FirstBytes(bmp, 2), "BM");
}

}  // namespace
}  // namespace qsb
