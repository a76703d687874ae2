#include "tallyra/core/MainForm.h"

#include "common/Names.h"

namespace tallyra::core {

MainForm::MainForm(MainFormPorts ports, MainFormViews views, SessionPorts sessionPorts,
                   PlannedParts parts, ProcessExit& processExit)
    : ports_(std::move(ports)),
      view_(views.view),
      window_(views.window),
      parts_(parts),
      processExit_(processExit),
      sessionPorts_(sessionPorts),
      sessionView_(views.session) {}

std::string MainForm::FolderOf(const std::string& programPath) {
  auto slash = programPath.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : programPath.substr(0, slash + 1);
}

std::string MainForm::ProgramFolder() const { return FolderOf(ports_.programPath); }

std::string MainForm::IniPath() const {
  const std::string folder = ProgramFolder();
  std::string name = ports_.programPath.substr(folder.size());
  auto dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return folder + name + ".ini";
}

IniFile MainForm::OpenSettingsFile() const {
  return IniFile(IniPorts{ports_.files, ports_.locks, ports_.codec}, IniPath());
}

}  // namespace tallyra::core
