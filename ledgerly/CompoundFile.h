#pragma once
// A compound file (the OLE2 container of .xls files) holding one stream.

#include <string>
#include <string_view>

namespace tallyra::ledgerly {

// `name` is ASCII; a stream shorter than 4096 bytes is padded with zeros to
// stay out of the mini stream.
std::string CompoundFileWithStream(std::string_view name, std::string stream);

}  // namespace tallyra::ledgerly
