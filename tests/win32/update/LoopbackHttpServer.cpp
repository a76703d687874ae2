#include "tests/win32/update/LoopbackHttpServer.h"

#include <winsock2.h>

#include <array>
#include <chrono>

namespace tallyra::update::test {
namespace {

// sin_port stays zero, so bind picks a free port and getsockname reads it back; on any failure the
// port is reported as 0.
SOCKET LoopbackListener(std::uint16_t* port) {
  SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  if (s == INVALID_SOCKET || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(s, 8) != 0 || getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    *port = 0;
    return s;
  }
  *port = ntohs(address.sin_port);
  return s;
}

bool Readable(SOCKET s, long microseconds) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(s, &readable);
  // Winsock ignores select's first argument; a timeout of 50'000 waits 50 ms.
  timeval poll{0, microseconds};
  return select(0, &readable, nullptr, nullptr, &poll) > 0;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : listener_(LoopbackListener(&port_)) {
  // Until told otherwise, every request gets 200 with an empty body and Content-Length: 0.
  Answer(200, "");
  // Without a bound port there is nothing to serve, so no thread starts.
  if (port_ != 0) thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

// Serve notices the stop within one 50 ms poll; its client threads are stopped and joined as their
// vector is destroyed, and only then is the listener closed.
LoopbackHttpServer::~LoopbackHttpServer() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  closesocket(listener_);
}

std::string LoopbackHttpServer::Address() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackHttpServer::Answer(int status, std::string body, std::string headers) {
  std::lock_guard lock(mutex_);
  silent_ = false;
  response_ = "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Type: text/plain\r\n" +
              headers + "Content-Length: " + std::to_string(body.size()) +
              "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackHttpServer::Silent() {
  std::lock_guard lock(mutex_);
  silent_ = true;
}

void LoopbackHttpServer::AnswerAtOnce() {
  std::lock_guard lock(mutex_);
  atOnce_ = true;
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Serve(std::stop_token stop) {
  // Finished client threads are kept until Serve returns.
  std::vector<std::jthread> clients;
  while (!stop.stop_requested()) {
    if (!Readable(listener_, 50'000)) continue;
    SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) continue;
    clients.emplace_back([this, client](std::stop_token clientStop) {
      Respond(client, clientStop);
      closesocket(client);
    });
  }
}

void LoopbackHttpServer::Respond(std::uintptr_t client, std::stop_token stop) {
  std::string request;
  std::array<char, 4096> buffer;
  // Read once, so a change made during this connection does not affect it.
  const bool atOnce = [this] {
    std::lock_guard lock(mutex_);
    return atOnce_;
  }();
  // Stops at the blank line ending the headers, after the first received bytes in at-once mode, or
  // on stop; a request body is not waited for.
  while (request.find("\r\n\r\n") == std::string::npos && !(atOnce && !request.empty()) &&
         !stop.stop_requested()) {
    if (!Readable(client, 50'000)) continue;
    const int received = recv(client, buffer.data(), static_cast<int>(buffer.size()), 0);
    // A closed or failed connection is dropped without being recorded.
    if (received <= 0) return;
    request.append(buffer.data(), static_cast<std::size_t>(received));
  }
  std::string response;
  bool silent = false;
  {
    std::lock_guard lock(mutex_);
    // Only the request line is kept, for example GET /x HTTP/1.1; without a CRLF the whole text is
    // kept.
    requests_.push_back(request.substr(0, request.find("\r\n")));
    silent = silent_;
    response = response_;
  }
  if (silent) {
    while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return;
  }
  // send can accept less than asked, so the rest is sent in a loop.
  for (std::size_t sent = 0; sent < response.size();) {
    const int n = send(client, response.data() + sent, static_cast<int>(response.size() - sent), 0);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
  // Half-closes to mark the end of the response; the socket itself is closed after Respond
  // returns.
  shutdown(client, SD_SEND);
}

std::uint16_t RefusingPort() {
  std::uint16_t port = 0;
  // The port's listener is closed right away, so connections to it find nothing listening unless
  // another socket takes the port.
  closesocket(LoopbackListener(&port));
  return port;
}

}  // namespace tallyra::update::test
