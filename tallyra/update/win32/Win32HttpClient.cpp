/*
 * Fetches one file over HTTP or HTTPS through WinHTTP and hands the result to the UI thread.
 * FetchOnce opens a session, a connection and a request, all sharing one time-out. It accepts only
 * status 200, then reads the body in 8 KiB chunks, bounded both by a size limit and by a deadline.
 * Failing system codes are sorted into HttpFailureKind values and carry the system's text.
 * Win32HttpClient runs each FetchOnce on a jthread of its own, and a new Get first cancels the
 * running one. Cancelled workers wait in retired_ until their ended flag shows they are done.
 */
#include "tallyra/update/win32/Win32HttpClient.h"

#include <windows.h>

#include <winhttp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

#include "common/win32/Wide.h"

namespace tallyra::update::win32 {
namespace {

using tallyra::win32::ToWide;

// Lets unique_ptr close WinHTTP handles. In FetchOnce the request, the connection and the session
// are declared in that order, so they close in reverse: the request first, the session last.
struct InternetCloser {
  void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using UniqueInternet = std::unique_ptr<void, InternetCloser>;

// Each table lists the codes of one failure kind. SystemFailure tries the tables in order, and a
// code found in none becomes HttpFailureKind::Other.
constexpr std::array kCannotConnect = {DWORD{ERROR_WINHTTP_CANNOT_CONNECT},
                                       DWORD{ERROR_WINHTTP_NAME_NOT_RESOLVED}};
constexpr std::array kCertificate = {
    DWORD{ERROR_WINHTTP_SECURE_FAILURE},          DWORD{ERROR_WINHTTP_SECURE_CERT_DATE_INVALID},
    DWORD{ERROR_WINHTTP_SECURE_CERT_CN_INVALID},  DWORD{ERROR_WINHTTP_SECURE_INVALID_CA},
    DWORD{ERROR_WINHTTP_SECURE_CERT_REV_FAILED},  DWORD{ERROR_WINHTTP_SECURE_CERT_REVOKED},
    DWORD{ERROR_WINHTTP_SECURE_INVALID_CERT},     DWORD{ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE},
    DWORD{ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED},
};

constexpr std::array kSecureChannel = {DWORD{ERROR_WINHTTP_SECURE_CHANNEL_ERROR}};

// Wine reports the socket's own time-out.
constexpr std::array kTimedOut = {DWORD{ERROR_WINHTTP_TIMEOUT}, DWORD{WSAETIMEDOUT},
                                  DWORD{ERROR_TIMEOUT}};

// WinHTTP's texts are in winhttp.dll's message table, the others in the
// system's. Wine's winhttp.dll has no message table: the caller then shows
// the number.
std::string ErrorText(DWORD code) {
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes FormatMessageW allocate the text and store its address
  // through the cast pointer, which is why LocalFree follows. A length of 0 means no text was
  // found, and the result is then empty.
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      GetModuleHandleW(L"winhttp.dll"), code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0) return {};
  std::wstring text(buffer, length);
  LocalFree(buffer);
  // Trailing CR, LF and spaces are trimmed, so a text ending in "\r\n" arrives without them.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
    text.pop_back();
  return tallyra::win32::FromWide(text);
}

// A failure with no system text. The code defaults to 0, and the body is empty.
HttpResponse Failed(HttpFailureKind kind, int code = 0) {
  return {HttpFailure{kind, code, {}}, {}};
}

// Keeps the raw code beside the kind, so the caller can still show the number when ErrorText finds
// nothing.
HttpResponse SystemFailure(DWORD code) {
  HttpFailureKind kind = HttpFailureKind::Other;
  if (std::ranges::find(kCannotConnect, code) != kCannotConnect.end())
    kind = HttpFailureKind::CannotConnect;
  else if (std::ranges::find(kCertificate, code) != kCertificate.end())
    kind = HttpFailureKind::Certificate;
  else if (std::ranges::find(kSecureChannel, code) != kSecureChannel.end())
    kind = HttpFailureKind::SecureChannel;
  else if (std::ranges::find(kTimedOut, code) != kTimedOut.end())
    kind = HttpFailureKind::TimedOut;
  return {HttpFailure{kind, static_cast<int>(code), ErrorText(code)}, {}};
}

// Must be called straight after the failing WinHTTP call, before any other call can overwrite the
// thread's last error.
HttpResponse LastFailure() { return SystemFailure(GetLastError()); }

// FetchOnce passes !address.secure here, so every plain-HTTP request opens a session without a
// proxy. If WinHttpOpen with the automatic proxy returns null, the default proxy is tried next. A
// second null reaches FetchOnce as an empty handle and becomes LastFailure.
UniqueInternet OpenSession(bool loopback) {
  // Loopback never goes through a proxy; elsewhere the system's settings
  // decide, with the older default where automatic proxies are unknown.
  if (loopback)
    return UniqueInternet(WinHttpOpen(L"Tallyra", WINHTTP_ACCESS_TYPE_NO_PROXY,
                                      WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (HINTERNET session = WinHttpOpen(L"Tallyra", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                      WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0))
    return UniqueInternet(session);
  return UniqueInternet(WinHttpOpen(L"Tallyra", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                    WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
}

// Strips the brackets from an IPv6 literal: "[::1]" becomes "::1". The size check leaves "[]" as
// it is.
std::wstring HostName(const std::string& host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    return ToWide(host.substr(1, host.size() - 2));
  return ToWide(host);
}

}  // namespace

// The deadline starts before any setup, and it is only checked between body reads. For example,
// with timeoutMs 5000, the resolve, connect, send and receive steps each get 5000 ms, and the body
// loop fails once 5 s have passed since the start.
HttpResponse FetchOnce(const HttpRequest& request, std::stop_token stop) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeoutMs);
  const HttpAddress& address = request.address;
  UniqueInternet session = OpenSession(!address.secure);
  if (!session) return LastFailure();
  const int timeout = request.timeoutMs;
  if (!WinHttpSetTimeouts(session.get(), timeout, timeout, timeout, timeout)) return LastFailure();
  UniqueInternet connection(
      WinHttpConnect(session.get(), HostName(address.host).c_str(), address.port, 0));
  if (!connection) return LastFailure();
  UniqueInternet get(WinHttpOpenRequest(connection.get(), L"GET", ToWide(address.path).c_str(),
                                        nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                        address.secure ? WINHTTP_FLAG_SECURE : 0));
  if (!get) return LastFailure();
  // With redirects refused, a 3xx answer reaches the status check below and fails as HttpStatus.
  DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
  // The wait for the answer's headers has a time-out of its own.
  DWORD waitForAnswer = static_cast<DWORD>(timeout);
  if (!WinHttpSetOption(get.get(), WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never) ||
      !WinHttpSetOption(get.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &waitForAnswer,
                        sizeof waitForAnswer))
    return LastFailure();
  if (!WinHttpSendRequest(get.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0,
                          0, 0) ||
      !WinHttpReceiveResponse(get.get(), nullptr))
    return LastFailure();
  // The status is asked for as a number. size holds its width in bytes, as
  // WINHTTP_QUERY_FLAG_NUMBER expects.
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!WinHttpQueryHeaders(get.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
    return LastFailure();
  // Only 200 counts as success. A 204 or a 304, for example, fails with its status as the code.
  if (status != HTTP_STATUS_OK)
    return Failed(HttpFailureKind::HttpStatus, static_cast<int>(status));

  HttpResponse response;
  std::array<char, 8192> buffer;
  // Stop is looked at only before each read, so a read that is already waiting ends by itself or
  // by its time-out first.
  while (!stop.stop_requested()) {
    // A server sending a byte now and then must not hold the check longer.
    if (std::chrono::steady_clock::now() > deadline)
      return Failed(HttpFailureKind::TimedOut, ERROR_WINHTTP_TIMEOUT);
    DWORD read = 0;
    if (!WinHttpReadData(get.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read))
      return LastFailure();
    // A read of zero bytes marks the end of the body, and the body gathered so far is returned.
    if (read == 0) return response;
    // The size check runs before appending. With maxBodyBytes 10000, a body of 8192 bytes plus a
    // read of 8192 gives 16384 and fails as TooLarge. A body exactly at the limit passes.
    if (response.body.size() + read > request.maxBodyBytes)
      return Failed(HttpFailureKind::TooLarge);
    response.body.append(buffer.data(), read);
  }
  // The loop is left only when a stop was requested, and that is reported as Other with the
  // cancellation code.
  return Failed(HttpFailureKind::Other, ERROR_WINHTTP_OPERATION_CANCELLED);
}

// GetEnvironmentVariableW returns 0 when the variable is unset or empty. When the value does not
// fit, it returns the size it needs, which is at least 256 here. Both cases count as unset, so a
// value of up to 255 characters is kept.
std::optional<std::string> TestUpdateServer() {
  const std::wstring name = ToWide(kTestServerVariable);
  std::array<wchar_t, 256> value{};
  const DWORD length = GetEnvironmentVariableW(name.c_str(), value.data(), value.size());
  if (length == 0 || length >= value.size()) return std::nullopt;
  return tallyra::win32::FromWide(std::wstring(value.data(), length));
}

Win32HttpClient::Win32HttpClient(UiThread& uiThread) : uiThread_(uiThread) {}

// Cancel moves the running worker into retired_, and each retired worker is asked to stop. The
// members are destroyed after this body, and each jthread's destructor then joins its thread.
Win32HttpClient::~Win32HttpClient() {
  Cancel();
  for (Worker& worker : retired_) worker.thread.request_stop();
}

// Cancel first keeps at most one current request. Workers whose ended flag is set have left their
// body, so destroying them here joins without waiting on the network. The request is captured by
// value, so it outlives the caller's copy. ended is shared, so the flag survives the Worker being
// moved into retired_.
void Win32HttpClient::Get(const HttpRequest& request, std::function<void(HttpResponse)> done) {
  Cancel();
  std::erase_if(retired_, [](const Worker& worker) { return worker.ended->load(); });
  auto ended = std::make_shared<std::atomic<bool>>(false);
  current_.ended = ended;
  current_.thread =
      std::jthread([this, request, done = std::move(done), ended](std::stop_token stop) {
        HttpResponse response = FetchOnce(request, stop);
        // The stop check runs inside the UI-thread callback, so a Cancel already handled on that
        // thread keeps done from being called. The callback refers to response and stop on this
        // worker's stack.
        uiThread_.Invoke(
            [&] {
              // Cancel() on the UI thread may have come first.
              if (!stop.stop_requested()) done(std::move(response));
            },
            stop);
        *ended = true;
      });
}

// Does nothing when no worker is running, because a default Worker's thread is not joinable. The
// worker is moved aside rather than joined, so the UI thread never waits for the server.
void Win32HttpClient::Cancel() {
  if (!current_.thread.joinable()) return;
  current_.thread.request_stop();
  retired_.push_back(std::move(current_));
  current_ = {};
}

}  // namespace tallyra::update::win32
