#include "tests/win32/ui/TallyraProcess.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace tallyra::e2e {
namespace {

constexpr DWORD kPatienceMs = 60000;
constexpr DWORD kPollMs = 100;

struct Search {
  DWORD process;
  const wchar_t* className;
  const std::function<bool(HWND)>& accept;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (owner == search->process && lstrcmpW(className, search->className) == 0 &&
      search->accept(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectText(HWND child, LPARAM param) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  if (lstrcmpiW(className, L"Static") == 0) {
    wchar_t text[512] = {};
    GetWindowTextW(child, text, 512);
    *reinterpret_cast<std::wstring*>(param) += text;
  }
  return TRUE;
}

BOOL CALLBACK CollectListBox(HWND child, LPARAM param) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  if (lstrcmpiW(className, L"ListBox") == 0)
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
  return TRUE;
}

// LB_GETTEXT takes no buffer size: it copies the row as it is when the
// message arrives, whole. A row measured by LB_GETTEXTLEN can have grown by
// then (a line inserted above moves every row down one), and a buffer of the
// measured size would be overrun (Wine copies the reply into it as it
// came), so rows are read into room for far more than the programs' longest
// line.
constexpr size_t kRowRoom = 64 * 1024;

// The rows of every box, once; nothing when a row was gone by the time it
// was asked for.
std::optional<std::vector<std::wstring>> ReadListBoxes(const std::vector<HWND>& boxes,
                                                       std::wstring& buffer) {
  std::vector<std::wstring> lines;
  for (HWND box : boxes) {
    const LRESULT count = SendMessageW(box, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const LRESULT length = SendMessageW(box, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
      if (length == LB_ERR) return std::nullopt;
      buffer.resize(std::max(static_cast<size_t>(length), kRowRoom) + 1);
      const LRESULT copied = SendMessageW(box, LB_GETTEXT, static_cast<WPARAM>(i),
                                          reinterpret_cast<LPARAM>(buffer.data()));
      if (copied == LB_ERR) return std::nullopt;
      lines.push_back(buffer.substr(0, static_cast<size_t>(copied)));
    }
  }
  return lines;
}

}  // namespace

// The build hands over Unix paths; Wine sees them on Z:.
std::wstring BuiltFile(const char* unixPath) {
  std::wstring path = L"Z:";
  for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

bool WaitUntil(const std::function<bool()>& condition) {
  for (DWORD waited = 0; waited < kPatienceMs; waited += kPollMs) {
    if (condition()) return true;
    Sleep(kPollMs);
  }
  return false;
}

HWND FindTopWindow(DWORD process, const wchar_t* className,
                   const std::function<bool(HWND)>& accept) {
  Search search{process, className, accept, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForTopWindow(DWORD process, const wchar_t* className,
                      const std::function<bool(HWND)>& accept) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindTopWindow(process, className, accept)) != nullptr; });
  return found;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool ShowByHotKey(HWND window) {
  // Posted, so it is handled by the message loop, after the window's creation.
  PostMessageW(window, WM_HOTKEY, 0, MAKELPARAM(MOD_ALT, VK_F1));
  return WaitUntil([window] { return IsWindowVisible(window) != FALSE; });
}

std::wstring FreshProgramFolder(ProgramNetwork network) {
  static int serial = 0;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"tallyra-e2e-" +
                        std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial);
  // Wine reuses process ids: a folder of an earlier run may be there still.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  CreateDirectoryW(folder.c_str(), nullptr);
  CopyFileW(BuiltFile(TALLYRA_EXE).c_str(), (folder + L"\\Tallyra.exe").c_str(), FALSE);
  CopyFileW(BuiltFile(RECSTASH_DLL).c_str(), (folder + L"\\Recstash.dll").c_str(), FALSE);
  // A test never reaches a real time server: no sync at connect, and the
  // server list names only loopback (a test with its own server replaces it).
  WritePrivateProfileStringW(L"Options", L"AutoSyncTime", L"0",
                             (folder + L"\\Tallyra.ini").c_str());
  if (HANDLE list = CreateFileW((folder + L"\\timeserv.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      list != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(list, "127.0.0.1\r\n", 11, &written, nullptr);
    CloseHandle(list);
  }
  // Wine has no dial-up entries, so dial-up mode stays offline.
  if (network == ProgramNetwork::Offline)
    WritePrivateProfileStringW(L"Options", L"Mode", L"1", (folder + L"\\Tallyra.ini").c_str());
  return folder;
}

StartedProgram StartProgram(const std::wstring& exe, const std::wstring& arguments,
                            const std::wstring& folder) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &info))
    return {};
  CloseHandle(info.hThread);
  return {tallyra::win32::UniqueHandle(info.hProcess), info.dwProcessId};
}

TallyraProcess::TallyraProcess(const std::wstring& folder) {
  StartedProgram started = StartProgram(folder + L"\\Tallyra.exe", L"", folder);
  process_ = std::move(started.process);
  id_ = started.id;
}

TallyraProcess::~TallyraProcess() {
  if (Running()) Kill();
}

bool TallyraProcess::Running() const {
  DWORD code = 0;
  return process_ && GetExitCodeProcess(process_.get(), &code) && code == STILL_ACTIVE;
}

DWORD TallyraProcess::WaitForExit() const {
  if (WaitForSingleObject(process_.get(), kPatienceMs) != WAIT_OBJECT_0) return ~0u;
  DWORD code = 0;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

void TallyraProcess::Kill() {
  TerminateProcess(process_.get(), 1);
  WaitForSingleObject(process_.get(), kPatienceMs);
}

HWND TallyraProcess::MainWindow() const {
  return WaitForTopWindow(id_, L"TiForm", [](HWND) { return true; });
}

HWND TallyraProcess::MessageBoxWindow() const {
  // A message box is made first and shown once its texts are in place: a
  // box found before that reads as empty.
  return WaitForTopWindow(id_, L"#32770", [](HWND box) { return IsWindowVisible(box) != FALSE; });
}

std::wstring ValueBeside(HWND window, const wchar_t* caption) {
  struct Search {
    const wchar_t* caption;
    HWND found = nullptr;
  } search{caption};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) {
        auto& s = *reinterpret_cast<Search*>(data);
        if (WindowText(child) != s.caption) return TRUE;
        s.found = GetWindow(child, GW_HWNDNEXT);
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found ? WindowText(search.found) : L"(no label)";
}

std::wstring DialogText(HWND dialog) {
  std::wstring text;
  EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&text));
  return text;
}

std::wstring AnswerWithOk(HWND box) {
  std::wstring text;
  WaitUntil([&] { return !(text = DialogText(box)).empty(); });
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  WaitUntil([&] { return !IsWindow(box); });
  return text;
}

std::vector<std::wstring> ListBoxLines(HWND window) {
  std::vector<HWND> boxes;
  EnumChildWindows(window, CollectListBox, reinterpret_cast<LPARAM>(&boxes));
  // The boxes belong to another process that may change them meanwhile, so
  // a read is taken once two passes in a row agree.
  std::wstring buffer;
  std::optional<std::vector<std::wstring>> last;
  const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
  do {
    auto pass = ReadListBoxes(boxes, buffer);
    if (pass && pass == last) return *pass;
    if (!pass) Sleep(kPollMs);
    last = std::move(pass);
  } while (GetTickCount64() < deadline);
  std::fprintf(stderr, "the list boxes did not hold still for %lu ms\n", kPatienceMs);
  return last.value_or(std::vector<std::wstring>{});
}

}  // namespace tallyra::e2e
