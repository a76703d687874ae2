#pragma once
// An HTTP server of the tests' own on 127.0.0.1 at a port the system
// chose. Each connection gets the answer set at that moment: a whole
// response, or silence until the server ends. Winsock must be started.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tallyra::update::test {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // 0 when no port could be had.
  std::uint16_t Port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string Address() const;

  // Later connections get this status line, headers and body.
  void Answer(int status, std::string body, std::string headers = {});
  // Later connections are accepted and never answered.
  void Silent();
  // Later connections are answered as soon as their first bytes arrive,
  // whatever they are: a client that begins a TLS handshake gets plain HTTP.
  void AnswerAtOnce();
  // The request lines received so far, e.g. "GET /update.txt HTTP/1.1".
  std::vector<std::string> Requests() const;

 private:
  void Serve(std::stop_token stop);
  void Respond(std::uintptr_t client, std::stop_token stop);

  std::uint16_t port_ = 0;  // before listener_, which sets it
  std::uintptr_t listener_;
  mutable std::mutex mutex_;
  bool silent_ = false;
  bool atOnce_ = false;
  std::string response_;
  std::vector<std::string> requests_;
  std::jthread thread_;
};

// A loopback port where nothing listens: connecting is refused.
std::uint16_t RefusingPort();

}  // namespace tallyra::update::test
