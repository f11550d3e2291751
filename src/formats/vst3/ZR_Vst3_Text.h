#pragma once
#include <cstddef>

#include "formats/vst3/ZR_Vst3_Abi.h"

/// The product's texts in the interface's UTF-16 fields, and a host's UTF-16 text as the product
/// reads it. The product's own texts are ASCII.
namespace ZR_Vst3_Text {

/// Copies text into a field of size characters, cut to fit and always ended.
void put(const char* text, vst3::char16* field, size_t size);
template <size_t N>
void put(const char* text, vst3::char16 (&field)[N]) {
  put(text, field, N);
}
/// The ended UTF-16 text as ASCII into out of size bytes; false when it holds another character
/// or does not fit (nothing the parameters read is beyond ASCII).
bool take(const vst3::char16* text, char* out, size_t size);

}  // namespace ZR_Vst3_Text
