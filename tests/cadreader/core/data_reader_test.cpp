#include "cadreader/core/data_reader.h"

#include <string>
#include <vector>

#include "boardlib/model/product.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/device_reader.h"
#include "cadreader/core/import_context.h"
#include "cadreader/core/probes_reader.h"
#include "tests/cadreader/reader_fixture.h"

namespace qdr::test {
namespace {

using DataReaderTest = ReaderTest;

struct CadRow {
  const char* collectionKey;
  const char* key;
  const char* cadType;
  int32_t files;
  // slot 1 and the last slot: description / extension / title / scan text
  const char* desc1;
  const char* ext1;
  const char* title1;
  const char* scan1;
};

TEST_F(DataReaderTest, RegistryHoldsEveryCadReaderInOrder) {
  const CadRow rows[] = {
      {"mneu", "mneu", "Mentor Neutral", 1, "", "neu", "", ""},
      {"gcad", "gcad", "GenCAD", 1, "", "cad", "", "GenCAD"},
      {"ca", "ca", "Cadence Allegro, Multiple File Extract", 5, "Board", "b", "brd.txt", "A!LAYER_SORT"},
      {"fab", "fab", "Cadence Allegro, Single File Extract", 1, "Allegro Single File Extract",
       ".fab, .cad, .val", "", "A!REFDES!"},
      {"CV3070", "CV3070", "Corvane 3070", 3, "Board", "", "Board", ""},
      {"228X", "228X", "GenRad 228X", 1, "GenRad 228X", "ige", "", ""},
      {"ipc356a", "ipc356a", "IPC356A", 1, "IPC356A", "ipc", "", ""},
      {"PadsPerform", "PadsPerform", "Pads Perform", 1, "Pads Perform V6", "asc", "", "PADS-PERFORM"},
      {"PadsPPCB", "PadsPPCB", "Pads PowerPCB", 1, "Power PCB", "asc", "", "PADS-POWERPCB"},
      {"PCAD", "PCAD", "PCAD", 1, "PCAD", "pdf", "", ""},
      {"ACCEL", "ACCEL", "ACCEL ASCII", 1, "ACCEL ASCII", "pcb", "", "ACCEL_ASCII"},
      {"Integra", "Integra", "Mentor Integra", 1, "Integra", "txf", "", ""},
      {"ODB++", "ODB", "ODB++", 1, "ODB++", "matrix, .tgz, .zip, .tar", "", ""},
      {"Cadif", "Cadif", "Cadif", 1, "Cadif", "paf", "", ""},
  };
  QuorvexDataReader root;
  auto& readers = root.CADReaders();
  ASSERT_EQ(readers.Count(), 14);
  int32_t position = 0;
  for (const CadRow& row : rows) {
    SCOPED_TRACE(row.collectionKey);
    auto r = readers.Item(++position);
    ASSERT_TRUE(r);
    EXPECT_EQ(readers.KeyAt(position), row.collectionKey);
    EXPECT_EQ(r->Key(), row.key);
    EXPECT_EQ(r->CADType(), row.cadType);
    EXPECT_EQ(r->FilesRequired(), row.files);
    EXPECT_EQ(r->FileDescription(1), row.desc1);
    EXPECT_EQ(r->FileExtension(1), row.ext1);
    EXPECT_EQ(r->FileTitle(1), row.title1);
    EXPECT_EQ(r->ScanFile(1), row.scan1);
    EXPECT_TRUE(r->FileRequired(1));
    EXPECT_EQ(r->Version(), std::string(row.key) == "gcad" ? "1.4" : "");
    EXPECT_EQ(r->Filter().empty(), std::string(row.key) != "fab");
    EXPECT_EQ(r->DefaultUnits(), "INCH");
    EXPECT_EQ(r->DefaultGrid(), "1");
  }
  EXPECT_EQ(readers.Item("ODB"), nullptr);
  EXPECT_EQ(readers.Item("fab")->Filter(), "(*.fab, *.cad, *.val)|*.fab;*.cad;*.val|All (*.*)|*.*||");

  auto allegro = readers.Item("ca");
  const char* allegroSlots[][4] = {{"Pad", "p", "pad.txt", "A!PAD_NAME"},
                                   {"Routes", "r", "rte.txt", "A!NET_NAME"},
                                   {"Symbol", "s", "sym.txt", "A!SYM_"},
                                   {"Schematic Ref", "spg", "", ""}};
  for (int32_t i = 2; i <= 5; ++i) {
    EXPECT_EQ(allegro->FileDescription(i), allegroSlots[i - 2][0]);
    EXPECT_EQ(allegro->FileExtension(i), allegroSlots[i - 2][1]);
    EXPECT_EQ(allegro->FileTitle(i), allegroSlots[i - 2][2]);
    EXPECT_EQ(allegro->ScanFile(i), allegroSlots[i - 2][3]);
    EXPECT_EQ(allegro->FileRequired(i), i != 5);
  }
  auto tester = readers.Item("CV3070");
  EXPECT_EQ(tester->FileDescription(2), "BoardXY");
  EXPECT_EQ(tester->FileTitle(2), "Board_XY");
  EXPECT_EQ(tester->FileTitle(3), "Fixture");
  EXPECT_FALSE(tester->FileRequired(3));
  // Out-of-range slots read empty and take no path.
  EXPECT_EQ(tester->FileDescription(4), "");
  EXPECT_FALSE(tester->FileRequired(0));
  tester->SetFilePath(4, "x");
  EXPECT_EQ(tester->FilePath(4), "");
}

TEST_F(DataReaderTest, RegistryHoldsProbeAndDeviceReaders) {
  QuorvexDataReader root;
  const char* probes[][4] = {{"CSWireRun", "CheckSum Wire Run", "rpt", "Wire Run"},
                             {"3070Fixture", "Corvane Fixture File", "", "FIXTURE"},
                             {"GenRadTOP", "GenRad Generic Fixture", "TOP", "FIXTURE"},
                             {"GenRadBOT", "GenRad Generic Fixture", "BOT", "FIXTURE"}};
  ASSERT_EQ(root.ProbesReaders().Count(), 4);
  for (int32_t i = 1; i <= 4; ++i) {
    auto r = root.ProbesReaders().Item(i);
    EXPECT_EQ(root.ProbesReaders().KeyAt(i), probes[i - 1][0]);
    EXPECT_EQ(r->Key(), probes[i - 1][0]);
    EXPECT_EQ(r->FileType(), probes[i - 1][0]);
    EXPECT_EQ(r->FilesRequired(), 1);
    EXPECT_EQ(r->FileDescription(1), probes[i - 1][1]);
    EXPECT_EQ(r->FileExtension(1), probes[i - 1][2]);
    EXPECT_EQ(r->ScanFile(1), probes[i - 1][3]);
  }
  ASSERT_EQ(root.DeviceReaders().Count(), 1);
  auto pdl = root.DeviceReaders().Item("PDL");
  ASSERT_TRUE(pdl);
  EXPECT_EQ(pdl->Key(), "PDL");
  EXPECT_EQ(pdl->FileType(), "PDL");
  EXPECT_EQ(pdl->FileDescription(1), "Part Description Library");
  EXPECT_EQ(pdl->FileExtension(1), "");
  EXPECT_EQ(pdl->ScanFile(1), "");
}

TEST_F(DataReaderTest, ClearKeepsOnlyTheProbeReaders) {
  QuorvexDataReader root;
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  root.Clear();
  EXPECT_EQ(root.CADReaders().Count(), 0);
  EXPECT_EQ(root.DeviceReaders().Count(), 0);
  EXPECT_EQ(root.ProbesReaders().Count(), 4);
  EXPECT_EQ(ImportContext().gDataReader, nullptr);
  EXPECT_EQ(ImportContext().gProduct, nullptr);
}

TEST_F(DataReaderTest, DefaultsAndSettingsLiveInTheContext) {
  ImportContext().glvNoConnectCount = 7;
  ImportContext().gsvNoConnectName = "X";
  QuorvexDataReader root;
  EXPECT_EQ(ImportContext().gDataReader, &root);
  EXPECT_EQ(root.TesterKey(), "");
  EXPECT_EQ(root.NoConnectName(), "NC");
  EXPECT_TRUE(root.SeparateNoConnect());
  EXPECT_FALSE(root.CreateNoConnect());
  EXPECT_FLOAT_EQ(root.PenThickness(), 0.01f);
  EXPECT_EQ(ImportContext().glvNoConnectCount, 0);
  ASSERT_EQ(ImportContext().gProbeDrills.size(), 10u);
  EXPECT_EQ(ImportContext().gProbeDrills[3].Name, "50 Mil");
  EXPECT_FLOAT_EQ(ImportContext().gProbeDrills[3].Size, 0.0385f);
  EXPECT_EQ(ImportContext().gProbeDrills[5].Color, 16711935);
  EXPECT_EQ(ImportContext().gProbeDrills[9].Name, "TestJet");

  // SetProduct with nothing releases the references and keeps datum and settings.
  auto product = std::make_shared<qsb::Product>();
  root.SetProduct(product);
  EXPECT_EQ(ImportContext().gCircuitBoards, &product->CircuitBoards());
  EXPECT_EQ(ImportContext().gHeader, &product->Header());
  root.SetDatumX(2);
  root.SetNoConnectName("NOC");
  root.SetProduct(nullptr);
  EXPECT_EQ(ImportContext().gProduct, nullptr);
  EXPECT_EQ(ImportContext().gCircuitBoards, nullptr);
  EXPECT_FLOAT_EQ(root.DatumX(), 2.0f);
  EXPECT_EQ(root.NoConnectName(), "NOC");

  // SetFixture takes the product without its library collections, and drops those of the
  // product set before, which it may release.
  root.SetProduct(std::make_shared<qsb::Product>());
  root.SetFixture(product);
  EXPECT_EQ(ImportContext().gProduct, product);
  EXPECT_EQ(ImportContext().gHeader, nullptr);
  EXPECT_EQ(ImportContext().gCircuitBoards, nullptr);
}

TEST_F(DataReaderTest, DecimalSeparatorFollowsTheLocale) {
  struct Case {
    char locale;
    const char* separator;
    bool isPoint;
  };
  for (const Case& c : {Case{'.', ".", true}, Case{',', ",", false}, Case{';', ".", true}}) {
    platform::Services().decimalSeparator = c.locale;
    QuorvexDataReader root;
    EXPECT_EQ(ImportContext().gsvDecimalSeparator, c.separator) << c.locale;
    EXPECT_EQ(ImportContext().gbvDecimalIsPoint, c.isPoint) << c.locale;
  }
}

TEST_F(DataReaderTest, OnlyTheCurrentRootObjectStopsTheEvents) {
  auto older = std::make_unique<QuorvexDataReader>();
  QuorvexDataReader newer;
  older.reset();  // must not leave the newer one silenced
  EXPECT_EQ(ImportContext().gDataReader, &newer);
}

}  // namespace
}  // namespace qdr::test
