#pragma once
// The HTTP client port of the update check: one GET at a time, its outcome
// handed to the user-interface thread.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "tallyra/update/UpdateServer.h"

namespace tallyra::update {

enum class HttpFailureKind {
  CannotConnect,  // the name did not resolve or the server refused the connection
  TimedOut,
  HttpStatus,   // the server answered with a status other than 200
  TooLarge,     // the body was longer than the request allows
  Certificate,  // the server's certificate was not accepted
  // The secure connection could not be set up; Wine reports a refused
  // certificate (one for another host name, say) this way.
  SecureChannel,
  Other,
};

struct HttpFailure {
  HttpFailureKind kind = HttpFailureKind::Other;
  int code = 0;            // the HTTP status or the system's error code
  std::string systemText;  // the system's own description, if any
};

struct HttpRequest {
  HttpAddress address;
  int timeoutMs = 5000;
  std::size_t maxBodyBytes = 64 * 1024;
};

struct HttpResponse {
  std::optional<HttpFailure> failure;
  std::string body;  // as the server sent it; empty on failure
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET; `done` runs later on the UI thread, once, unless Cancel()
  // came first. A new Get() cancels the request before it.
  virtual void Get(const HttpRequest& request, std::function<void(HttpResponse)> done) = 0;
  // On the UI thread: the running request's `done` will not run.
  virtual void Cancel() = 0;
};

}  // namespace tallyra::update
