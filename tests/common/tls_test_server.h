#pragma once
// A TLS server on 127.0.0.1 for the download transport's tests: a free port, a self-signed
// certificate made when it starts (subject alternative name IP 127.0.0.1), one connection at a
// time, each answered by the test's handler from the request's path and then closed. It counts
// the connections it accepts, so a test can show that a refused address made none.
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quorvex::test {

// The answer to one request. The body goes after the headers; with stallMs the server sends the
// first stallAfter bytes of it and then waits (until it stops) before the rest.
struct TlsReply {
  std::string status = "200 OK";
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  bool sendLength = true;  // a Content-Length header; without it the body ends when the server closes
  int stallMs = 0;
  size_t stallAfter = 0;
};

// A key and a self-signed certificate for it, usable as its own certificate authority.
class TlsIdentity {
 public:
  explicit TlsIdentity(const char* commonName) {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    if (!key_ || !cert_) return;
    X509_set_version(cert_, 2);
    static std::atomic<long> serial{1};
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 86400);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509_set_issuer_name(cert_, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
    const struct {
      int nid;
      const char* value;
    } extensions[] = {{NID_basic_constraints, "critical,CA:TRUE"},
                      {NID_subject_alt_name, "IP:127.0.0.1"},
                      {NID_subject_key_identifier, "hash"}};
    for (const auto& e : extensions) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, e.nid, e.value);
      if (!ext) return;
      X509_add_ext(cert_, ext, -1);
      X509_EXTENSION_free(ext);
    }
    ok_ = X509_sign(cert_, key_, EVP_sha256()) > 0;
  }
  TlsIdentity(const TlsIdentity&) = delete;
  TlsIdentity& operator=(const TlsIdentity&) = delete;
  ~TlsIdentity() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  bool Ok() const { return ok_; }
  X509* Certificate() const { return cert_; }
  EVP_PKEY* Key() const { return key_; }
  // Writes the certificate (PEM) to the file, for the transport to trust.
  bool WriteCertificate(const std::string& path) const {
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio) return false;
    bool written = PEM_write_bio_X509(bio, cert_) == 1;
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    if (written) {
      std::ofstream out(path, std::ios::binary);
      out.write(data, size);
      written = static_cast<bool>(out);
    }
    BIO_free(bio);
    return written;
  }

 private:
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
  bool ok_ = false;
};

class TlsTestServer {
 public:
  using Handler = std::function<TlsReply(const std::string& path)>;
  explicit TlsTestServer(Handler handler, const char* commonName = "Quorvex test server")
      : identity_(commonName), handler_(std::move(handler)) {
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the test program
    if (!identity_.Ok()) return;
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_ || SSL_CTX_use_certificate(ctx_, identity_.Certificate()) != 1 ||
        SSL_CTX_use_PrivateKey(ctx_, identity_.Key()) != 1)
      return;
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listen_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // a free port
    socklen_t length = sizeof address;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listen_, 8) != 0 || getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  TlsTestServer(const TlsTestServer&) = delete;
  TlsTestServer& operator=(const TlsTestServer&) = delete;
  ~TlsTestServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listen_ >= 0) close(listen_);
    SSL_CTX_free(ctx_);
  }
  bool Ok() const { return port_ != 0; }
  int Port() const { return port_; }
  std::string Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::string Https(const std::string& path) const { return Url("https", path); }
  const TlsIdentity& Identity() const { return identity_; }
  int Connections() const { return connections_; }
  // The paths asked for, in order (read once the transfers have ended).
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  void Run() {
    while (!stop_) {
      pollfd waiting{listen_, POLLIN, 0};
      if (poll(&waiting, 1, 20) <= 0) continue;
      const int client = accept(listen_, nullptr, nullptr);
      if (client < 0) continue;
      ++connections_;
      Serve(client);
      close(client);
    }
  }
  void Serve(int client) {
    timeval limit{3, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(ctx_);
    if (!ssl) return;
    SSL_set_fd(ssl, client);
    if (SSL_accept(ssl) == 1) {
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      const size_t first = request.find(' ');
      const size_t second = first == std::string::npos ? first : request.find(' ', first + 1);
      if (second != std::string::npos) {
        const std::string path = request.substr(first + 1, second - first - 1);
        {
          std::lock_guard<std::mutex> lock(mutex_);
          requests_.push_back(path);
        }
        Answer(ssl, handler_(path));
      }
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
  }
  void Answer(SSL* ssl, const TlsReply& reply) {
    std::string head = "HTTP/1.1 " + reply.status + "\r\n";
    for (const std::string& h : reply.headers) head += h + "\r\n";
    if (reply.sendLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!Send(ssl, head)) return;
    if (reply.stallMs <= 0) {
      Send(ssl, reply.body);
      return;
    }
    if (!Send(ssl, reply.body.substr(0, reply.stallAfter))) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.stallMs);
    while (!stop_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!stop_) Send(ssl, reply.body.substr(reply.stallAfter));
  }
  static bool Send(SSL* ssl, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      const int n = SSL_write(ssl, data.data() + sent, static_cast<int>(data.size() - sent));
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  TlsIdentity identity_;
  Handler handler_;
  SSL_CTX* ctx_ = nullptr;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace quorvex::test
