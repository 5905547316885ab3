#pragma once
// Web access behind our own interfaces: downloading an address to a file, and opening an address
// in the user's browser. Only "https" addresses are accepted, for the request and for every
// redirect; other schemes are refused before any connection. A transfer has a time-out and a size
// limit and returns when it has ended (no polling by the caller). Headless defaults: a downloader
// that has no transport (every download fails) and an opener that records what it was asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DownloadLimits {
  int32_t timeoutMs = 10000;
  int64_t maxBytes = 1 << 20;
  // Asked while the transfer waits (after the window's events had their turn): true ends it as
  // timed out. None: only the time-out ends a slow transfer.
  std::function<bool()> stop;
};

class HttpDownloader {
 public:
  virtual ~HttpDownloader() = default;
  // Writes the body of the address to the path; true when the transfer succeeded. A failed
  // transfer leaves no file at the path. Implementations follow only https redirects and check
  // certificates.
  virtual bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                              std::string& error) = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool OpenUrl(const std::string& url) = 0;
};

// True when the address starts with "https://" (in any letter case) and names a host.
bool IsHttpsUrl(std::string_view url);

// Refuses every download: the program has no transport installed.
class NoTransportDownloader final : public HttpDownloader {
 public:
  bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                      std::string& error) override;
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// The process's downloader and opener; ResetWebServices() puts the headless defaults back.
std::shared_ptr<HttpDownloader>& Downloader();
std::shared_ptr<UrlOpener>& Opener();
void ResetWebServices();

}  // namespace platform
