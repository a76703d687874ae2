#pragma once
// Names shared by the deliverables: titles, files, registry keys, messages.

#include <cstdint>
#include <string_view>

namespace tallyra::names {

inline constexpr std::string_view kTitle = "TallyraXP-Horalis";
inline constexpr std::string_view kMutex = "OnlyOneTallyra";
inline constexpr std::string_view kMainWindowClass = "TiForm";

inline constexpr std::string_view kTallyraExe = "Tallyra.exe";
inline constexpr std::string_view kRecstashDll = "Recstash.dll";
inline constexpr std::string_view kLedgerlyExe = "Ledgerly.exe";
inline constexpr std::string_view kPagewardenDll = "Pagewarden.dll";
// The favourites plug-in: not ours, looked for beside the program.
inline constexpr std::string_view kFavkeeperDll = "Favkeeper.dll";
inline constexpr std::string_view kFavkeeperEntry = "_CreatForm";
inline constexpr std::string_view kFavouritesWindowClass = "TUrlForm";
inline constexpr std::string_view kFavouritesCaption = "收藏夹管理";

inline constexpr std::string_view kIniFile = "Tallyra.ini";
inline constexpr std::string_view kUrlFile = "url.txt";
inline constexpr std::string_view kTimeServerFile = "timeserv.txt";
inline constexpr std::string_view kDataFolder = "data";
inline constexpr std::string_view kDatabaseFile = "conn.dat";
// Session records not yet stored, beside the database (Tallyra's own).
inline constexpr std::string_view kPendingRecordsFile = "conn.pending";

// HKEY_LOCAL_MACHINE key shared by Tallyra and Pagewarden.
inline constexpr std::string_view kProgramKey = "SOFTWARE\\Quorvex\\Tallyra";
inline constexpr std::string_view kInstallDirValue = "InstallDir";
inline constexpr std::string_view kBlockUrlValue = "BlockUrl";
inline constexpr std::string_view kBlockAdValue = "BlockAd";
inline constexpr std::string_view kAdvBlockAdValue = "AdvBlockAd";
inline constexpr std::string_view kPlaySoundValue = "PlaySound";

inline constexpr std::string_view kRunKey = "software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The Run entry's value name is the title.
inline constexpr std::string_view kRunValue = kTitle;
// HKEY_LOCAL_MACHINE, read only: the folder of an installed dial client.
inline constexpr std::string_view kDialClientKey =
    "\\software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\EnterNet.exe";
inline constexpr std::string_view kDialClientPathValue = "Path";
// HKEY_CURRENT_USER: the browser toolbar's background picture, both values alike.
inline constexpr std::string_view kToolbarKey = "Software\\Microsoft\\Internet Explorer\\Toolbar";
inline constexpr std::string_view kToolbarBackBitmapShellValue = "BackBitmapShell";
inline constexpr std::string_view kToolbarBackBitmapValue = "BackBitmap";
// HKEY_CURRENT_USER: the registry editing lock.
inline constexpr std::string_view kSystemPoliciesKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
inline constexpr std::string_view kDisableRegistryToolsValue = "DisableRegistryTools";
inline constexpr std::string_view kGuardClsid = "{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}";
inline constexpr std::string_view kBrowserHelperObjectKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper "
    "Objects\\{6B1E39A4-27C5-4F0D-B83E-5D90C2A7E614}";
// HKEY_LOCAL_MACHINE: the class registrations of every user of the machine.
inline constexpr std::string_view kMachineClassesKey = "SOFTWARE\\Classes";
// REG_SZ in the guard's class key there, written last when the class was
// registered for every user (Pagewarden.dll's DllInstall "machine"): the
// library's full path. The main program leaves such a registration alone.
inline constexpr std::string_view kGuardForAllUsersValue = "InstalledForAllUsers";

// Guard notice: WM_COPYDATA from the browser add-in to the main window.
// Its texts are written and read in common/GuardNotice.
inline constexpr std::uintptr_t kGuardNoticeTag = 12;  // COPYDATASTRUCT::dwData

}  // namespace tallyra::names
