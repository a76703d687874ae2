/*
 * Supplies two test doubles. MainWindowDouble registers a window class and creates a window whose
 * procedure appends each WM_COPYDATA to the notices of the instance held in the file-wide receiver
 * pointer. That pointer names the latest constructed instance, and any destructor clears it.
 * ProgramKeyDouble reads the program key's install directory and switch values when it is built;
 * Set overwrites them, and the destructor writes back what was read and deletes what was absent.
 */
#include "tests/win32/pagewarden/HostDesktop.h"

#include <map>
#include <stdexcept>
#include <variant>

#include "common/Names.h"
#include "common/win32/Win32Registry.h"

namespace tallyra::pagewarden::testing {
namespace {

MainWindowDouble* receiver = nullptr;

const std::string kProgramKey(names::kProgramKey);
const std::vector<std::string> kSwitchNames{
    std::string(names::kBlockUrlValue), std::string(names::kBlockAdValue),
    std::string(names::kAdvBlockAdValue), std::string(names::kPlaySoundValue)};

}  // namespace

MainWindowDouble::MainWindowDouble() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &MainWindowDouble::Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = "TiForm";
  // The result is not checked: a second instance finds the class already registered, and
  // CreateWindowA uses it.
  RegisterClassA(&windowClass);
  // Set before the window exists, so the procedure has a receiver from the first message on.
  receiver = this;
  window_.reset(CreateWindowA("TiForm", std::string(names::kTitle).c_str(), WS_OVERLAPPEDWINDOW, 0,
                              0, 200, 100, nullptr, nullptr, windowClass.hInstance, nullptr));
  if (!window_) throw std::runtime_error("the main window double could not be created");
}

MainWindowDouble::~MainWindowDouble() {
  window_.reset();
  receiver = nullptr;
}

std::vector<std::string> MainWindowDouble::TakeTexts() {
  std::vector<std::string> texts;
  // c_str stops at the first NUL, so stored bytes "abc\0" give the text "abc".
  for (const auto& notice : notices) texts.emplace_back(notice.bytes.c_str());
  notices.clear();
  return texts;
}

LRESULT CALLBACK MainWindowDouble::Procedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_COPYDATA && receiver) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // lpData is only valid during the message, so its cbData bytes are copied at once.
    receiver->notices.push_back(
        {data->dwData, std::string(static_cast<const char*>(data->lpData), data->cbData)});
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct ProgramKeyDouble::Saved {
  bool existed = false;
  std::optional<std::string> installDir;
  std::map<std::string, std::optional<bool>> switches;
};

ProgramKeyDouble::ProgramKeyDouble() : saved_(std::make_unique<Saved>()) {
  tallyra::win32::Win32Registry registry;
  auto key = registry.OpenKey(RegistryRoot::LocalMachine, kProgramKey, false);
  // A missing key is remembered so that the destructor removes the whole key again, rather than
  // leaving the settings written by Set.
  saved_->existed = key != nullptr;
  if (!key) return;
  if (key->ValueExists(names::kInstallDirValue))
    saved_->installDir = key->ReadString(names::kInstallDirValue);
  for (const auto& name : kSwitchNames) saved_->switches[name] = key->ReadBool(name);
}

ProgramKeyDouble::~ProgramKeyDouble() {
  tallyra::win32::Win32Registry registry;
  if (!saved_->existed) {
    (void)registry.DeleteKeyTree(RegistryRoot::LocalMachine, kProgramKey);
    return;
  }
  auto key = registry.OpenKey(RegistryRoot::LocalMachine, kProgramKey, false);
  if (!key) return;
  if (saved_->installDir)
    (void)key->WriteString(names::kInstallDirValue, *saved_->installDir);
  else
    (void)key->DeleteValue(names::kInstallDirValue);
  // A switch saved as empty is deleted; results are ignored because the destructor cannot report
  // them.
  for (const auto& [name, value] : saved_->switches)
    (void)(value ? key->WriteBool(name, *value) : key->DeleteValue(name));
}

void ProgramKeyDouble::Set(const std::string& installDir, unsigned switches) {
  tallyra::win32::Win32Registry registry;
  auto key = registry.OpenKey(RegistryRoot::LocalMachine, kProgramKey, true);
  if (!key) throw std::runtime_error("the program key could not be created");
  // The && chain stops at the first failed write; for example, switches = kBlockAd | kPlaySound =
  // 10 writes false, true, false, true to the four values in this order.
  bool written = key->WriteString(names::kInstallDirValue, installDir) &&
                 key->WriteBool(names::kBlockUrlValue, switches & kBlockUrl) &&
                 key->WriteBool(names::kBlockAdValue, switches & kBlockAd) &&
                 key->WriteBool(names::kAdvBlockAdValue, switches & kAdvBlockAd) &&
                 key->WriteBool(names::kPlaySoundValue, switches & kPlaySound);
  if (!written) throw std::runtime_error("the guard's settings could not be written");
}

}  // namespace tallyra::pagewarden::testing
