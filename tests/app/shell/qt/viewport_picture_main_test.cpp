// The main view's picture saved from the real main window, offscreen: File > Print > "ViewPort
// To File" and the Print button's "Print ViewPort Bitmap To File" write a bitmap under exactly
// the name typed, whatever it ends with.
#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/base/toolbar_indexes.h"
#include "app/shell/main_commands.h"
#include "app/views/main_views.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/surface.h"
#include "tests/app/shell/qt/shown_main_window.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

using ViewPortPictureMainTest = ShownMainWindowTest;

std::string FirstTwoBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string s(2, '\0');
  in.read(s.data(), 2);
  s.resize(static_cast<size_t>(in.gcount()));
  return s;
}

TEST_F(ViewPortPictureMainTest, ThePictureIsABitmapUnderTheNameTyped) {
  struct Case {
    const char* name;
    const char* button;  // the Print button's entry; none: the File > Print menu row
  };
  const std::vector<Case> cases = {{"board.pic", nullptr}, {"board.png", "PVP"}, {"board", nullptr},
                                   {"grey.png", "PVPGS"}};
  const fs::path out = dir / "pictures";
  fs::create_directories(out);
  const platform::DrawingSurface& picture = window->Views().Quorvex1().Picture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = out / c.name;
    messages->ClearShown();
    messages->QueueText(path.string());
    if (c.button)
      window->MainMenuCommands().tbToolBar_ButtonMenuClick(kMainToolbar, "Print", c.button);
    else
      window->MainMenuCommands().MenuClick("mnuPrint", 6);
    ASSERT_TRUE(fs::exists(path)) << "nothing written under the name typed";
    EXPECT_EQ(FirstTwoBytes(path), "BM");
    QImage saved;
    ASSERT_TRUE(saved.load(QString::fromStdString(path.string()), "BMP"));
    EXPECT_EQ(saved.width(), picture.PixelWidth()) << "the main view's picture";
    EXPECT_EQ(saved.height(), picture.PixelHeight());
    for (const auto& shown : messages->Shown())
      EXPECT_EQ(shown.kind, platform::PromptKind::SaveFile) << shown.text;
  }
  // One file a name: no extension added beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()),
            static_cast<std::ptrdiff_t>(cases.size()));
}

}  // namespace
}  // namespace qx::test
