// A layer's regions ("PolyGon" elements under "<Regions>") in system, product and board files:
// hand-made files and files our writer saved load them, and save back byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "boardlib/fileformat/file_options.h"
#include "boardlib/fileformat/load_errors.h"
#include "boardlib/fileformat/read_context.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/error.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/text_file.h"
#include "tests/boardlib/library_fixture.h"
#include "tests/common/temp_folder.h"

namespace qsb {
namespace {

namespace fs = std::filesystem;

// Two regions: a keyed square with an arc corner, and one without a key.
void AddRegions(Layer& layer) {
  auto regions = layer.Regions();
  auto keyed = std::make_shared<GCPolyGon>();
  keyed->SetKey("R1");
  keyed->VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, 0, 0);
  keyed->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 1.5f, 0);
  keyed->VertexAdd(0, qviPolyGonElementType::qvPGDCIRCARCTO, 2.5f, 1, 1.5f, 1, 0, 0,
                   qviRotateDirection::qvDCCLKW);
  keyed->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 0, 0);
  regions->Add(keyed, "R1");
  auto plain = std::make_shared<GCPolyGon>();
  plain->VertexAdd(0, qviPolyGonElementType::qvPGDStartAt, 3, 3);
  plain->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 4, 3);
  plain->VertexAdd(0, qviPolyGonElementType::qvPGDLINETO, 4, 4);
  regions->Add(plain);
}

void FillBoard(CircuitBoard& board) {
  board.SetName("B1");
  auto layer = board.Layers()->Add("Top copper", qviLayerTypes::qvLTConductor, "Top");
  ASSERT_NE(layer, nullptr);
  AddRegions(*layer);
}

// The regions AddRegions made, as a loaded layer holds them.
void ExpectRegions(const std::shared_ptr<Layer>& layer) {
  ASSERT_NE(layer, nullptr);
  auto regions = layer->Regions();
  ASSERT_EQ(regions->Count(), 2);
  auto keyed = regions->Item("R1");
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(regions->Item(1), keyed);
  EXPECT_TRUE(keyed->Visible());
  ASSERT_EQ(keyed->Vertices().size(), 5u);  // slot 0 and four vertices
  EXPECT_EQ(keyed->Vertices()[3].VertexType, qviPolyGonElementType::qvPGDCIRCARCTO);
  EXPECT_FLOAT_EQ(keyed->Vertices()[3].EndX, 2.5f);
  EXPECT_FLOAT_EQ(keyed->Vertices()[3].CenterX, 1.5f);
  EXPECT_EQ(keyed->Vertices()[3].Dir, qviRotateDirection::qvDCCLKW);
  auto plain = regions->Item(2);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Key(), "");
  EXPECT_TRUE(plain->Visible());
  EXPECT_EQ(plain->Vertices().size(), 4u);
}

class LayerRegionsTest : public test::LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_FALSE(folder_.Path().empty());
    dir_ = folder_.Path().string();
  }
  void TearDown() override {
    system_.reset();
    product_.reset();
    board_.reset();
    LibraryTest::TearDown();
  }
  std::string PathOf(const std::string& name) const { return (fs::path(dir_) / name).string(); }
  // Each file is read into a library with no model and no load behind it.
  void Fresh() {
    system_.reset();
    product_.reset();
    board_.reset();
    ResetLibraryState();
  }

  // One kind of file: how to load it (asserting success), save it and find its layer.
  struct Form {
    std::string name;
    std::function<void(LayerRegionsTest&, const std::string&)> load;
    std::function<void(LayerRegionsTest&, const std::string&)> save;
    std::function<std::shared_ptr<Layer>(LayerRegionsTest&)> layer;
  };
  static std::vector<Form> Forms() {
    return {
        {"system",
         [](LayerRegionsTest& t, const std::string& p) {
           t.system_ = System::Create();
           ASSERT_NO_THROW(t.system_->Load(p)) << p;
           ASSERT_EQ(t.system_->FileOptions().Status(), qviFileStatus::qvFSDone) << p;
           ASSERT_EQ(LoadErrorCount(qviFileErrorClass::qvFECAll), 0) << LoadErrorText(1);
         },
         [](LayerRegionsTest& t, const std::string& p) { t.system_->Save(p); },
         [](LayerRegionsTest& t) {
           return t.system_->Products().Item(1)->CircuitBoards().Item(1)->Layers()->Item("1");
         }},
        {"product",
         [](LayerRegionsTest& t, const std::string& p) {
           t.product_ = std::make_shared<Product>();
           ASSERT_TRUE(t.product_->Load(p)) << p;
         },
         [](LayerRegionsTest& t, const std::string& p) { ASSERT_TRUE(t.product_->Save(p)) << p; },
         [](LayerRegionsTest& t) { return t.product_->CircuitBoards().Item(1)->Layers()->Item("1"); }},
        {"board",
         [](LayerRegionsTest& t, const std::string& p) {
           t.board_ = std::make_shared<CircuitBoard>();
           ASSERT_EQ(t.board_->pfLoadCircuitBoardFile(p), 0) << p;
         },
         [](LayerRegionsTest& t, const std::string& p) { t.board_->Save(p); },
         [](LayerRegionsTest& t) { return t.board_->Layers()->Item("1"); }},
    };
  }

  // Loads the file, checks its regions, saves it and expects the saved bytes to be `expected`.
  void LoadCheckSave(const Form& form, const std::string& path, const std::string& expected) {
    Fresh();
    form.load(*this, path);
    if (HasFatalFailure()) return;
    ExpectRegions(form.layer(*this));
    const std::string saved = PathOf(form.name + ".saved");
    form.save(*this, saved);
    EXPECT_EQ(platform::ReadWholeFile(saved), expected);
  }

  quorvex::test::TempFolder folder_{"qx-regions"};
  std::string dir_;
  std::shared_ptr<System> system_;
  std::shared_ptr<Product> product_;
  std::shared_ptr<CircuitBoard> board_;
};

TEST_F(LayerRegionsTest, HandMadeFilesLoadAndSaveBackUnchanged) {
  const std::string files[] = {"regions/system.qxp", "regions/product.qxr", "regions/board.qxb"};
  const auto forms = Forms();
  for (size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(forms[i].name);
    const std::string path = std::string(QUORVEX_TEST_DATA) + "/" + files[i];
    ASSERT_TRUE(fs::exists(path)) << path;
    LoadCheckSave(forms[i], path, platform::ReadWholeFile(path));
  }
}

// Saved from a model built here, then loaded and saved twice (a loaded board gains an outline
// layer, keyed on the next load): from then on a load and save repeats the file.
TEST_F(LayerRegionsTest, FilesOurWriterSavedLoadAndSaveBackUnchanged) {
  const auto forms = Forms();
  const std::string written[] = {PathOf("written.qxp"), PathOf("written.qxr"), PathOf("written.qxb")};
  system_ = System::Create();
  auto product = system_->Products().Add("P1");
  FillBoard(*product->CircuitBoards().Add("B1"));
  system_->Save(written[0]);
  ASSERT_TRUE(product->Save(written[1]));
  CircuitBoard board;
  FillBoard(board);
  board.Save(written[2]);
  for (size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(forms[i].name);
    std::string from = written[i];
    for (int round = 1; round <= 2; ++round) {
      Fresh();
      forms[i].load(*this, from);
      if (HasFatalFailure()) return;
      from = PathOf("round" + std::to_string(round) + "." + forms[i].name);
      forms[i].save(*this, from);
    }
    LoadCheckSave(forms[i], from, platform::ReadWholeFile(from));
  }
}

// The regions block read straight from a layer element.
TEST_F(LayerRegionsTest, ReadingARegionsBlock) {
  CurrentReadContext().SetVersion(fileversion::kCurrent);
  const std::string head =
      "<Layer>\r\n<ID>1</ID>\r\n<Key>L1</Key>\r\n<Stack>Top</Stack>\r\n<Type>CONDUCTOR</Type>\r\n";
  const std::string square =
      "<PolyGon>\r\n<Key>DUP</Key>\r\n<Vertex>1|0|0|0|0|0|0|0</Vertex>\r\n"
      "<Vertex>2|0|1|0|0|0|0|0</Vertex>\r\n</PolyGon>\r\n";
  const std::string triangle =
      "<PolyGon>\r\n<Key>dup</Key>\r\n<Vertex>1|0|5|5|0|0|0|0</Vertex>\r\n"
      "<Vertex>2|0|6|5|0|0|0|0</Vertex>\r\n<Vertex>2|0|6|6|0|0|0|0</Vertex>\r\n</PolyGon>\r\n";
  {
    // A key already present (compared without regard to case) keeps the first polygon; the end
    // tag is found without regard to case.
    CircuitBoard board;
    Layer layer;
    platform::MemoryTextReader in(head + "<Regions>\r\n" + square + triangle + "</REGIONS>\r\n</Layer>\r\n");
    std::string first;
    in.ReadLine(first);
    layer.psReadLayerXML(in, "", &board);
    auto regions = layer.Regions();
    ASSERT_EQ(regions->Count(), 1);
    EXPECT_EQ(regions->Item(1)->VertexCount(), 2);
  }
  {
    // A block cut short by the end of the file fails the layer with an error, not a hang.
    CircuitBoard board;
    Layer layer;
    platform::MemoryTextReader in(head + "<Regions>\r\n" + square);
    std::string first;
    in.ReadLine(first);
    EXPECT_THROW(layer.psReadLayerXML(in, "", &board), platform::Error);
  }
}

}  // namespace
}  // namespace qsb
