// Any bytes as the product's stored state, both ways a host or a user hands it over: as the state
// chunk through the dispatcher (effSetChunk) and as a preset file the load action reads. Either is
// refused with its message or taken; whatever was taken, the effect then runs blocks of finite
// output, shows its parameters and hands its state back, and nothing reads past the bytes given.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmd/ZR_message_box.h"
#include "native/ZR_Dlg_File_Native.h"
#include "plugin/VSTPluginMain.h"
#include "plugin/ZR_Main_Vst.h"

namespace {

VstIntPtr host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  return opcode == 1 ? 2400 : 0;
}

void ignoreBox(const char*, const char*) {}

// The preset file of this process, removed when it ends.
struct PresetFile {
  std::string path = "/tmp/ZR_state_fuzz_" + std::to_string(getpid()) + ".qorm";
  ~PresetFile() { std::remove(path.c_str()); }
} preset;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::freopen("/dev/null", "w", stdout);  // the dispatcher's trace lines
  ZR_set_message_sink(ignoreBox);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AEffect* effect = VSTPluginMain(host);
  if (!effect) std::abort();
  auto* plugin = static_cast<ZR_Main_Vst*>(static_cast<AudioEffect*>(effect->object));
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);

  // The chunk: an exact copy, so a read past its end is caught; as a bank and as a program.
  std::vector<uint8_t> chunk(data, data + size);
  for (VstInt32 isPreset : {0, 1})
    effect->dispatcher(effect, effSetChunk, isPreset, static_cast<VstIntPtr>(size), chunk.data(), 0.0f);

  // The preset file, chosen in the load action's dialog.
  if (FILE* file = std::fopen(preset.path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    ZR_Dlg_File_Native::queueAnswer(preset.path.c_str());
    plugin->application.presetDialog = &plugin->application.fileDialog;
    plugin->application.loadAction.changed(&plugin->application);
    ZR_Dlg_File_Native::clearAnswers();
  }

  float in[256], left[256], right[256];
  for (int i = 0; i < 256; ++i) in[i] = std::sin(0.3f * static_cast<float>(i)) * 0.9f;
  float* inputs[] = {in};
  float* outputs[] = {left, right};
  for (int block = 0; block < 4; ++block) {
    effect->processReplacing(effect, inputs, outputs, 256);
    for (int i = 0; i < 256; ++i)
      if (!std::isfinite(left[i]) || !std::isfinite(right[i])) std::abort();
  }
  char text[kVstMaxParamStrLen + 8];
  for (VstInt32 index = 0; index < effect->numParams; ++index) {
    const float value = effect->getParameter(effect, index);
    if (!(value >= 0.0f && value <= 1.0f)) std::abort();
    std::memset(text, '#', sizeof text);
    effect->dispatcher(effect, effGetParamDisplay, index, 0, text, 0.0f);
    if (std::memcmp(text + kVstMaxParamStrLen, "########", 8) != 0) std::abort();
  }
  void* state = nullptr;
  effect->dispatcher(effect, effGetChunk, 0, 0, &state, 0.0f);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  return 0;
}
