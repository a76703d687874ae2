#pragma once
// What the details dialog shows. The window forwards what the user types
// and clicks to DetailsDialog; nothing is read back from it.

#include <string_view>

#include "tallyra/core/MessageView.h"

namespace tallyra::dialpanel {

// The value labels, each after its caption ("状　态：", "用户名：" ...).
enum class DetailsField { Status, UserName, Password, PhoneNumber, DeviceName, DeviceType, Error };

class DetailsDialogView : public core::MessageView {
 public:
  virtual void SetCaption(std::string_view text) = 0;
  virtual void SetHeader(std::string_view head, std::string_view body) = 0;
  virtual void SetField(DetailsField field, std::string_view text) = 0;
  // The user name and password edits and the save-password check box.
  virtual void SetCredentials(std::string_view userName, std::string_view password,
                              bool savePassword) = 0;
  virtual void SetConnectEnabled(bool enabled) = 0;
  virtual void Close() = 0;
};

}  // namespace tallyra::dialpanel
