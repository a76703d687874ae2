#pragma once

#include <stdexcept>
#include <string>

namespace tallyra::recstash {

// Any failure of the records store; the text says what went wrong.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The data folder is neither there nor could it be made.
class DataFolderError : public StoreError {
 public:
  using StoreError::StoreError;
};

}  // namespace tallyra::recstash
