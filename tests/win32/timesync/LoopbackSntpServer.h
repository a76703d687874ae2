#pragma once
// An SNTP server of the tests' own on 127.0.0.1, answering each request in
// the way the test chose. Its time is the PC's UTC plus `ahead` seconds.

#include <atomic>
#include <cstdint>
#include <thread>

namespace tallyra::timesync::test {

enum class ServerManner {
  Correct,
  Late,  // answers after 6 s, past the first timeout
  Never,
  FromOtherPort,
  WrongOriginate,
  KissOfDeath,
  Leap3,
  Mode3,
  Short47,
  ZeroTransmit,
};

class LoopbackSntpServer {
 public:
  // On `port` of 127.0.0.1, or one the system chooses; Port() is 0 when the
  // port could not be had.
  explicit LoopbackSntpServer(ServerManner manner, double ahead = 0, std::uint16_t port = 0);
  ~LoopbackSntpServer();
  std::uint16_t Port() const { return port_; }
  int Requests() const { return requests_; }

 private:
  void Serve(std::stop_token stop);
  void Answer(const std::uint8_t* request, const void* client, int clientLength);

  ServerManner manner_;
  double ahead_;
  std::uintptr_t socket_;
  std::uintptr_t otherSocket_;
  std::uint16_t port_ = 0;
  std::atomic<int> requests_{0};
  std::jthread thread_;
};

}  // namespace tallyra::timesync::test
