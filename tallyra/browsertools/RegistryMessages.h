#pragma once

#include <string>
#include <string_view>

#include "tallyra/core/MessageView.h"

namespace tallyra::browsertools {

// A value the registry refused, told by its name.
inline void ReportUnwritten(core::MessageView& messages, std::string_view value) {
  messages.ShowMessage(core::MessageType::Error, core::MessageButtons::Ok,
                       "注册表值写入失败：" + std::string(value));
}

}  // namespace tallyra::browsertools
