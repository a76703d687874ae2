#pragma once
// What the update dialog and its command show.

#include <string_view>

namespace tallyra::update {

inline constexpr std::string_view kDialogCaption = "LiveUpdate";
inline constexpr std::string_view kNextButton = "下一步(&N)";
inline constexpr std::string_view kDownloadButton = "下载新版本";
inline constexpr std::string_view kCloseButton = "关闭(&C)";

inline constexpr std::string_view kWelcomeHeading = "TallyraXP 更新";
inline constexpr std::string_view kWelcomeBody = "LiveUpdate 确保您拥有最新版本的TallyraXP";
inline constexpr std::string_view kSearchingHeading = "正在进行";
inline constexpr std::string_view kSearchingBody = "LiveUpdate 正在查找新版本";
inline constexpr std::string_view kNewerHeading = "LiveUpdate 发现新版本";
inline constexpr std::string_view kNewerBody = "请根据您的情况选择是否下载安装。";
inline constexpr std::string_view kUpToDateHeading = "已经是最新版本";
inline constexpr std::string_view kUpToDateBody = "现在没有可用的升级。";
inline constexpr std::string_view kServerFaultHeading = "服务器故障";
inline constexpr std::string_view kServerFaultBody = "请稍后再试。";

inline constexpr std::string_view kOfflineMessage = "升级失败，当前没有可用的Internet连接。";

// Status line texts of the failures.
inline constexpr std::string_view kCannotConnect = "连接失败...";
inline constexpr std::string_view kTimedOut = "连接超时：服务器5秒内没有回答。";
inline constexpr std::string_view kServerError = "服务器返回错误 ";  // + the HTTP status
inline constexpr std::string_view kTooLarge = "服务器的回答超过64 KB。";
inline constexpr std::string_view kCertificate = "服务器证书无效，已中止连接。";
inline constexpr std::string_view kSecureChannel =
    "无法与服务器建立安全连接：服务器证书未被接受，或加密方式不被支持。";
// + the system's text, or "错误 " and the number where the system has none.
inline constexpr std::string_view kRequestFailed = "请求失败：";
inline constexpr std::string_view kBadBuildNumber = "更新文件无效：版本号不是整数。";
inline constexpr std::string_view kCannotOpen = "无法打开";  // + the address

}  // namespace tallyra::update
