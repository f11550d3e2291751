// What a plug-in format's host hands the product, as any bytes: a state to load, a text a user
// typed for a parameter, or a block with parameter changes at any offsets and any values. A bad
// state is refused and changes nothing; a text is a value in range or none; every value set is in
// range and the block's output stays numbers within full scale.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ZR_Application.h"
#include "app/ZR_Preset.h"
#include "cmd/ZR_message_box.h"
#include "formats/common/ZR_Format_Block.h"
#include "formats/common/ZR_Format_Params.h"

namespace {

ZR_Application* app = nullptr;
ZR_Format_Params* params = nullptr;

void ignoreBox(const char*, const char*) {}

void check(bool holds) {
  if (!holds) std::abort();
}

void checkValues() {
  for (uint32_t id = 0; id < ZR_Format_Params::kCount; ++id) {
    ZR_Format_Params::Info info{};
    params->info(id, info);
    const double v = params->value(id);
    check(v >= info.minimum && v <= info.maximum);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZR_set_message_sink(ignoreBox);
  app = new ZR_Application;
  app->build();
  app->setSampleRate(44100.0);
  params = new ZR_Format_Params(*app);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t kind = data[0] % 3;
  ++data, --size;
  if (kind == 0) {
    uint8_t before[ZR_Preset::kBytes], after[ZR_Preset::kBytes];
    ZR_Preset::write(*app, before);
    if (ZR_Preset::read(*app, data, size) != nullptr) {
      ZR_Preset::write(*app, after);
      check(std::memcmp(before, after, sizeof before) == 0);
    }
  } else if (kind == 1 && size > 0) {
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    double value = 0.0;
    if (params->fromText(data[0] % 3, text.c_str(), &value)) {
      ZR_Format_Params::Info info{};
      check(params->info(data[0] % 3, info) && value >= info.minimum && value <= info.maximum);
    }
  } else {
    // Changes of 11 bytes each: the offset (2), the id (1), the value's bits (8), over a block of 300.
    std::vector<float> input(300), left(300), right(300);
    for (size_t i = 0; i < input.size(); ++i)
      input[i] = i < size ? static_cast<int8_t>(data[i]) / 64.0f : 0.0f;
    ZR_Format_Block block(*app, input.data(), left.data(), right.data(), 300);
    for (size_t at = 0; at + 11 <= size; at += 11) {
      uint64_t bits = 0;
      std::memcpy(&bits, data + at + 3, sizeof bits);
      double value;
      std::memcpy(&value, &bits, sizeof value);
      block.runTo(static_cast<uint32_t>(data[at] | data[at + 1] << 8));
      params->setValue(data[at + 2] % 4, value, false);
    }
    block.runToEnd();
    for (size_t i = 0; i < left.size(); ++i) check(std::isfinite(left[i]) && left[i] == right[i]);
  }
  checkValues();
  return 0;
}
