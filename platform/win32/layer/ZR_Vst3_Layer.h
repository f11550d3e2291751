#pragma once
#include <cstdint>

#include "ZR_Com_Layer.h"

// VST 3 on Windows is COM: its methods take COM's calling convention (ZR_COM_CALL), an interface id
// lies in memory as a GUID does (its first three fields in the processor's little-endian order) and
// results are COM's codes.
namespace vst3 {

inline constexpr bool kGuidLayout = true;

enum : int32_t {
  kNoInterface = static_cast<int32_t>(0x80004002u),  // E_NOINTERFACE
  kResultOk = 0,                                     // S_OK
  kResultTrue = kResultOk,
  kResultFalse = 1,                                      // S_FALSE
  kInvalidArgument = static_cast<int32_t>(0x80070057u),  // E_INVALIDARG
  kNotImplemented = static_cast<int32_t>(0x80004001u),   // E_NOTIMPL
  kInternalError = static_cast<int32_t>(0x80004005u),    // E_FAIL
  kNotInitialized = static_cast<int32_t>(0x8000FFFFu),   // E_UNEXPECTED
  kOutOfMemory = static_cast<int32_t>(0x8007000Eu),      // E_OUTOFMEMORY
};

}  // namespace vst3
