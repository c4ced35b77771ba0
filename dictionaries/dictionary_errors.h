// The errors of decoding a built-in dictionary, each with its exact message.
#pragma once

#include "errors.h"

namespace slovomol {

class ResourceError : public SlovomolError {
 public:
  using SlovomolError::SlovomolError;
};

class ListError : public SlovomolError {
 public:
  using SlovomolError::SlovomolError;
};

class ConvertError : public SlovomolError {
 public:
  using SlovomolError::SlovomolError;
};

class AesError : public SlovomolError {
 public:
  using SlovomolError::SlovomolError;
};

}  // namespace slovomol
