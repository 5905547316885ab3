#pragma once
// The desktop's download transport over libcurl: https only, for the request and for every
// redirect (any other scheme is refused before a connection is made); the peer's certificate and
// host name are always checked; the time-out covers the whole transfer; the size limit is enforced
// while the body arrives, whatever length the server announces. The body goes to a temporary file
// beside the target that is renamed onto it on success, so a failed transfer leaves no file. The
// transfer runs through curl's multi interface between platform::DoEvents calls, so windows keep
// painting while it waits.
#include <string>
#include <utility>

#include "platform/ui/web.h"

namespace platform {

class CurlDownloader final : public HttpDownloader {
 public:
  // Trusts the system's certificate store.
  CurlDownloader() = default;
  // Trusts only the certificates of the file (PEM); tests use it for a server of their own.
  explicit CurlDownloader(std::string certificateAuthorityFile)
      : caFile_(std::move(certificateAuthorityFile)) {}
  bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                      std::string& error) override;

 private:
  std::string caFile_;
};

}  // namespace platform
