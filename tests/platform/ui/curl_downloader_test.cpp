// The libcurl transport against a TLS server of the test's own on 127.0.0.1 (a self-signed
// certificate made at run time, trusted through the transport's certificate file): the body
// arrives byte-equal; an untrusted certificate, a plain http address, a redirect to http, a body
// over the size limit (announced or not) and a stalled server fail and leave no file behind.
#include "platform/ui/curl_downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/ui/event_pump.h"
#include "tests/common/temp_folder.h"
#include "tests/common/tls_test_server.h"

namespace platform {
namespace {

using quorvex::test::TlsIdentity;
using quorvex::test::TlsReply;
using quorvex::test::TlsTestServer;

// Every byte value, and more than one read's worth.
std::string SampleBody() {
  std::string body;
  for (int i = 0; i < 20000; ++i) body += static_cast<char>((i * 7 + i / 256) & 0xFF);
  return body;
}

class CurlDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.Path().empty());
    dir = folder_.Path();
    ASSERT_TRUE(server.Ok());
    caFile = (dir / "ca" / "server.pem").string();
    std::filesystem::create_directories(dir / "ca");
    ASSERT_TRUE(server.Identity().WriteCertificate(caFile));
    std::filesystem::create_directories(dir / "out");
    target = (dir / "out" / "version.txt").string();
  }
  static TlsReply Answer(const std::string& path, int port) {
    TlsReply r;
    const std::string origin = "127.0.0.1:" + std::to_string(port);
    if (path == "/file") {
      r.body = SampleBody();
    } else if (path == "/file-unsized") {
      r.body = SampleBody();
      r.sendLength = false;
    } else if (path == "/to-https") {
      r.status = "302 Found";
      r.headers = {"Location: https://" + origin + "/file"};
    } else if (path == "/to-http") {
      r.status = "302 Found";
      r.headers = {"Location: http://" + origin + "/file"};
    } else if (path == "/missing") {
      r.status = "404 Not Found";
      r.body = "not here";
    } else if (path == "/stall") {
      r.body = std::string(100, 'x');
      r.stallAfter = 10;
      r.stallMs = 20000;
    } else if (path == "/stall-unsized") {
      r.body = std::string(100, 'x');
      r.sendLength = false;
      r.stallAfter = 0;
      r.stallMs = 20000;
    } else {
      r.status = "500 Unknown";
    }
    return r;
  }
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Nothing at the target and no temporary file beside it.
  void ExpectNothingLeft() const {
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "out")) << "a temporary file was left";
  }

  quorvex::test::TempFolder folder_{"quorvex_curl"};
  std::filesystem::path dir;
  TlsTestServer server{[this](const std::string& path) { return Answer(path, server.Port()); }};
  std::string caFile, target;
};

TEST_F(CurlDownloaderTest, DownloadsTheBodyByteEqualAndFollowsHttpsRedirects) {
  CurlDownloader transport(caFile);
  const struct {
    const char* path;
    int connections;
  } cases[] = {{"/file", 1}, {"/file-unsized", 1}, {"/to-https", 2}};
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_TRUE(transport.DownloadToFile(server.Https(c.path), target, DownloadLimits{}, error)) << error;
    EXPECT_EQ(Read(target), SampleBody());
    made += c.connections;
    EXPECT_EQ(server.Connections(), made);
    // Only the target is in its folder: the temporary file was renamed onto it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "out"), {}), 1);
    std::filesystem::remove(target);
  }
  EXPECT_EQ(server.Requests().back(), "/file");
}

TEST_F(CurlDownloaderTest, AReplacedTargetTakesTheNewBody) {
  std::ofstream(target, std::ios::binary) << "old";
  CurlDownloader transport(caFile);
  std::string error;
  ASSERT_TRUE(transport.DownloadToFile(server.Https("/file"), target, DownloadLimits{}, error)) << error;
  EXPECT_EQ(Read(target), SampleBody());
}

TEST_F(CurlDownloaderTest, RefusesOtherSchemesBeforeConnecting) {
  CurlDownloader transport(caFile);
  const std::string addresses[] = {server.Url("http", "/file"), server.Url("ftp", "/file"),
                                   "file://" + caFile, server.Url("gopher", "/file"),
                                   server.Https("/to-http")};
  for (const std::string& url : addresses) {
    SCOPED_TRACE(url);
    std::string error;
    EXPECT_FALSE(transport.DownloadToFile(url, target, DownloadLimits{}, error));
    EXPECT_FALSE(error.empty());
    ExpectNothingLeft();
  }
  // The only connection was the https request that answered with the redirect to http.
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/to-http"});
}

TEST_F(CurlDownloaderTest, AnUntrustedCertificateFails) {
  TlsIdentity other("Quorvex other authority");
  ASSERT_TRUE(other.Ok());
  const std::string otherCa = (dir / "ca" / "other.pem").string();
  ASSERT_TRUE(other.WriteCertificate(otherCa));
  CurlDownloader transport(otherCa);
  std::string error;
  EXPECT_FALSE(transport.DownloadToFile(server.Https("/file"), target, DownloadLimits{}, error));
  EXPECT_FALSE(error.empty());
  ExpectNothingLeft();
  EXPECT_TRUE(server.Requests().empty()) << "the request was sent over an unverified connection";
}

TEST_F(CurlDownloaderTest, AHostNameTheCertificateDoesNotNameFails) {
  // The certificate names the address 127.0.0.1 only; "localhost" reaches the same server.
  CurlDownloader transport(caFile);
  std::string error;
  EXPECT_FALSE(transport.DownloadToFile("https://localhost:" + std::to_string(server.Port()) + "/file",
                                        target, DownloadLimits{}, error));
  ExpectNothingLeft();
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CurlDownloaderTest, EnforcesTheSizeLimitWhileReceiving) {
  CurlDownloader transport(caFile);
  const int64_t size = static_cast<int64_t>(SampleBody().size());
  const struct {
    const char* path;
    int64_t maxBytes;
    bool ok;
  } cases[] = {{"/file", size, true},         {"/file-unsized", size, true},
               {"/file", size - 1, false},    {"/file-unsized", size - 1, false},
               {"/file", 0, false},           {"/file-unsized", 1000, false},
               {"/to-https", size - 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.maxBytes));
    DownloadLimits limits;
    limits.maxBytes = c.maxBytes;
    std::string error;
    EXPECT_EQ(transport.DownloadToFile(server.Https(c.path), target, limits, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(Read(target), SampleBody());
      std::filesystem::remove(target);
    } else {
      EXPECT_FALSE(error.empty());
      ExpectNothingLeft();
    }
  }
}

TEST_F(CurlDownloaderTest, AnErrorStatusFails) {
  CurlDownloader transport(caFile);
  std::string error;
  EXPECT_FALSE(transport.DownloadToFile(server.Https("/missing"), target, DownloadLimits{}, error));
  EXPECT_FALSE(error.empty());
  ExpectNothingLeft();
}

TEST_F(CurlDownloaderTest, AStalledServerFailsWithinTheTimeOutAndEventsRunMeanwhile) {
  CurlDownloader transport(caFile);
  for (const char* path : {"/stall", "/stall-unsized"}) {
    SCOPED_TRACE(path);
    auto pump = std::make_shared<ScriptedEventPump>(0, nullptr);
    SetEventPump(pump);
    DownloadLimits limits;
    limits.timeoutMs = 1000;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(transport.DownloadToFile(server.Https(path), target, limits, error));
    const auto took = std::chrono::steady_clock::now() - start;
    SetEventPump(nullptr);
    EXPECT_LT(took, std::chrono::milliseconds(limits.timeoutMs + 1000));
    EXPECT_GT(pump->Calls(), 5) << "the window would not paint while the transfer waits";
    EXPECT_FALSE(error.empty());
    ExpectNothingLeft();
  }
}

}  // namespace
}  // namespace platform
