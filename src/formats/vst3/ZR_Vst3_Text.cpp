/*
 * Copies ASCII text into UTF-16 fields and back, refusing anything beyond ASCII when reading.
 */
#include "formats/vst3/ZR_Vst3_Text.h"

void ZR_Vst3_Text::put(const char* text, vst3::char16* field, size_t size) {
  if (size == 0) return;
  size_t i = 0;
  // Stops before the last slot, so the ending zero fits; a null text gives an empty field.
  for (; text && text[i] && i + 1 < size; ++i) field[i] = static_cast<unsigned char>(text[i]);
  field[i] = 0;
}

bool ZR_Vst3_Text::take(const vst3::char16* text, char* out, size_t size) {
  if (!text || size == 0) return false;
  for (size_t i = 0; i < size; ++i) {
    if (text[i] > 0x7F) return false;
    out[i] = static_cast<char>(text[i]);
    if (text[i] == 0) return true;
  }
  return false;
}
