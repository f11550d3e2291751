#include "app/ZR_Preset.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/ZR_Application.h"
#include "cmd/ZR_message_box.h"

namespace {

constexpr ZR_Application::ParamIndex kStored[] = {ZR_Application::kState, ZR_Application::kFrequency};
constexpr size_t kWordBytes = 4;
static_assert(ZR_Preset::kBytes == ZR_Product::presetHeaderSize + std::size(kStored) * kWordBytes);

const char* report(const char* message) {
  if (message) ZR_message_box(message, "Error");
  return message;
}

// Little-endian whatever the processor: the files travel between machines.
int32_t wordAt(const uint8_t* bytes) {
  return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                              uint32_t{bytes[3]} << 24);
}

void putWord(uint8_t* bytes, int32_t word) {
  const auto u = static_cast<uint32_t>(word);
  for (size_t i = 0; i < kWordBytes; ++i) bytes[i] = static_cast<uint8_t>(u >> (8 * i));
}

const char* readFrom(std::FILE* file, uint8_t (&bytes)[ZR_Preset::kBytes]) {
  if (std::fseek(file, 0, SEEK_END) != 0 || std::ftell(file) != ZR_Preset::kFileSize)
    return "Bad content in preset file.";
  if (std::fseek(file, 0, SEEK_SET) != 0 ||
      std::fread(bytes, 1, ZR_Product::presetHeaderSize, file) != ZR_Product::presetHeaderSize)
    return "Cannot read header in preset file.";
  const size_t values = ZR_Preset::kBytes - ZR_Product::presetHeaderSize;
  if (std::fread(bytes + ZR_Product::presetHeaderSize, 1, values, file) != values)
    return "Cannot read params from preset file.";
  return nullptr;
}

}  // namespace

void ZR_Preset::write(const ZR_Application& app, uint8_t (&bytes)[kBytes]) {
  std::memcpy(bytes, ZR_Product::productString, ZR_Product::presetHeaderSize);
  uint8_t* value = bytes + ZR_Product::presetHeaderSize;
  for (ZR_Application::ParamIndex index : kStored) {
    putWord(value, app.param(index)->word());
    value += kWordBytes;
  }
}

// The header compares as a string: bytes after a missing zero byte must not count. Any State and any
// knob number are taken, but not a knob value that is no number at all: it would reach the host as
// a NaN parameter while the filter kept its old cutoff.
const char* ZR_Preset::read(ZR_Application& app, const uint8_t* bytes, size_t size) {
  if (!bytes || size != kBytes) return "Bad content in preset file.";
  if (std::strncmp(reinterpret_cast<const char*>(bytes), ZR_Product::productString,
                   ZR_Product::presetHeaderSize) != 0)
    return "Wrong header in preset file.";
  int32_t words[std::size(kStored)];
  for (size_t i = 0; i < std::size(kStored); ++i)
    words[i] = wordAt(bytes + ZR_Product::presetHeaderSize + i * kWordBytes);
  float knob;
  std::memcpy(&knob, &words[1], sizeof knob);
  if (!std::isfinite(knob)) return "Bad content in preset file.";
  for (size_t i = 0; i < std::size(kStored); ++i) {
    ZR_Application::Param& param = *app.param(kStored[i]);
    param.setWord(words[i]);
    param.changed(&app);
  }
  return nullptr;
}

const char* ZR_Preset::load(ZR_Application& app, const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return report("Cannot open this file.");
  uint8_t bytes[kBytes];
  const char* message = readFrom(file, bytes);
  std::fclose(file);
  return report(message ? message : read(app, bytes, kBytes));
}

// Unbuffered, so a write that fails (a full disk, a size limit) fails at its own step.
const char* ZR_Preset::save(ZR_Application& app, const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return report("Cannot open preset file.");
  std::setvbuf(file, nullptr, _IONBF, 0);
  uint8_t bytes[kBytes];
  write(app, bytes);
  const char* message = nullptr;
  if (std::fwrite(bytes, 1, ZR_Product::presetHeaderSize, file) != ZR_Product::presetHeaderSize)
    message = "Cannot write header to preset file.";
  else if (std::fwrite(bytes + ZR_Product::presetHeaderSize, 1, kBytes - ZR_Product::presetHeaderSize,
                       file) != kBytes - ZR_Product::presetHeaderSize)
    message = "Cannot write params to preset file.";
  if (std::fclose(file) != 0 && !message) message = "Cannot write params to preset file.";
  return report(message);
}
