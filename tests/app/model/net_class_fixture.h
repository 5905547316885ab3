#pragma once
// A fresh program with the settings subsystem, and a product of two boards for the net class
// commands: nets of every kind of name and a part U1 of six pins, two of them boundary-scan.
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/model/my_fixture.h"
#include "app/model/net_name_lists.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/settings_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/common/gencad_import.h"
#include "tests/common/shared_data.h"

namespace qx::test {

class NetClassTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ProgramSubsystems();
    qdr::ResetImportContext();
  }
  void TearDown() override {
    qdr::ResetImportContext();
    ShellTest::TearDown();
  }
  SettingsData& SettingsFile() { return *ProgramSettingsData(); }

  // A board with the nets named and a part "U1" whose pin i (from 1) is on net i - 1.
  std::shared_ptr<qsb::CircuitBoard> AddBoard(const std::string& name,
                                              const std::vector<std::string>& netNames) {
    auto b = product->CircuitBoards().Add(name);
    auto u1 = b->Parts()->Add("U1", qsb::qviSides::qvTop, 0, 0, 0, 0);
    for (size_t i = 0; i < netNames.size(); ++i) {
      auto net = b->Nets()->Add(netNames[i]);
      u1->PinAdd1(std::to_string(i + 1), static_cast<float>(i), 0, qsb::qviSides::qvTop, net->ID(), {}, {});
    }
    return b;
  }
  void MakeCurrent() {
    CurrentSession().SetCurrentProduct(product);
    CurrentMyFixture().SetProduct(product);
  }
  qsb::qviGCNetClass ClassOf(const std::shared_ptr<qsb::CircuitBoard>& b, const std::string& net) {
    return b->Nets()->LookUp(net)->Class();
  }
  // Reads the shared video.cad into the product and returns its board.
  std::shared_ptr<qsb::CircuitBoard> ReadVideo() {
    const auto video = quorvex::test::ImportSharedGenCad("video.cad", dir);
    product = video.product;
    return video.Board();
  }

  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
};

}  // namespace qx::test
