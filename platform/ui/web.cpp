/*
 * Checks addresses and holds one shared downloader and opener for the process, each made on first
 * use with its headless default; callers replace one by assigning through the returned reference.
 */
#include "platform/ui/web.h"

#include "platform/core/text_compare.h"

namespace platform {

bool IsHttpsUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (!StartsWithNoCase(url, kScheme)) return false;
  const std::string_view rest = url.substr(kScheme.size());
  if (rest.empty() || rest.front() == '/') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 32) return false;  // no blanks or control characters
  return true;
}

bool NoTransportDownloader::DownloadToFile(const std::string& url, const std::string&, const DownloadLimits&,
                                           std::string& error) {
  // The transfer fails either way; the text tells a refused address from a missing transport.
  error = IsHttpsUrl(url) ? "no download transport" : "not an https address";
  return false;
}

std::shared_ptr<HttpDownloader>& Downloader() {
  static std::shared_ptr<HttpDownloader> downloader = std::make_shared<NoTransportDownloader>();
  return downloader;
}

std::shared_ptr<UrlOpener>& Opener() {
  static std::shared_ptr<UrlOpener> opener = std::make_shared<RecordingUrlOpener>();
  return opener;
}

void ResetWebServices() {
  Downloader() = std::make_shared<NoTransportDownloader>();
  Opener() = std::make_shared<RecordingUrlOpener>();
}

}  // namespace platform
