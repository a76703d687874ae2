#pragma once
// The maker's web addresses, under a domain reserved for examples, so
// that no real site is ever reached, and the about box's texts.

#include <array>
#include <string_view>

namespace tallyra::core {

inline constexpr std::string_view kHomePage = "https://www.horalis.example/";
inline constexpr std::string_view kHelpPage = "https://www.horalis.example/faq.htm";
inline constexpr std::string_view kProductSite = "https://tallyra.horalis.example/";
inline constexpr std::string_view kSupportMail = "mailto:support@horalis.example";

struct AboutLink {
  std::string_view text;
  std::string_view target;
};

inline constexpr std::string_view kAboutCaption = "关于Tallyra";
inline constexpr std::string_view kAboutProduct = "TallyraXP-Horalis";
inline constexpr std::string_view kAboutVersion = "Version 2.1.1";
inline constexpr std::string_view kAboutPlatform = " Windows98/Me/2000/XP";
inline constexpr std::string_view kAboutOk = "确定(&O)";
inline constexpr std::array kAboutLinks = {
    AboutLink{"www.horalis.example", kHomePage},
    AboutLink{"tallyra.horalis.example", kProductSite},
    AboutLink{"support@horalis.example", kSupportMail},
};

}  // namespace tallyra::core
