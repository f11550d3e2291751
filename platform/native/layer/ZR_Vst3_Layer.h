#pragma once
#include <cstdint>

#include "ZR_Com_Layer.h"

// VST 3 away from Windows: one calling convention, interface ids as their sixteen bytes in the
// order they are written, and small result codes of the interface's own.
namespace vst3 {

inline constexpr bool kGuidLayout = false;

enum : int32_t {
  kNoInterface = -1,
  kResultOk = 0,
  kResultTrue = kResultOk,
  kResultFalse = 1,
  kInvalidArgument = 2,
  kNotImplemented = 3,
  kInternalError = 4,
  kNotInitialized = 5,
  kOutOfMemory = 6,
};

}  // namespace vst3
