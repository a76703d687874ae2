#pragma once
// The update check's HTTP client over WinHTTP, so proxy settings,
// certificate checks and TLS are the system's. Each GET runs on a worker
// thread of its own and its outcome is handed to the UI thread. Redirects
// are not followed; a certificate the system does not accept fails the
// request.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/UiThread.h"
#include "tallyra/update/HttpClient.h"

namespace tallyra::update::win32 {

class Win32HttpClient final : public HttpClient {
 public:
  explicit Win32HttpClient(UiThread& uiThread);
  // Waits for cancelled requests, each at most its time-out.
  ~Win32HttpClient() override;

  void Get(const HttpRequest& request, std::function<void(HttpResponse)> done) override;
  void Cancel() override;

 private:
  struct Worker {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };

  UiThread& uiThread_;
  Worker current_;
  // Cancelled, ending by themselves; no join on the UI thread while they
  // may still wait for the server.
  std::vector<Worker> retired_;
};

// The value of the environment variable kTestServerVariable, if set.
std::optional<std::string> TestUpdateServer();

// The GET itself, on the calling thread; `stop` abandons it between reads.
HttpResponse FetchOnce(const HttpRequest& request, std::stop_token stop);

}  // namespace tallyra::update::win32
