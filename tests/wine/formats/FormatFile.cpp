/*
 * Opens a plug-in file as CLAP or VST 3 when its name says so, otherwise lets the platform claim
 * it, and falls back to VST 2.4. It also maps the VST 2.4 knob travel to a cutoff in hertz and
 * back.
 */
#include <cmath>

#include "FormatPlugin.h"
#include "FormatPlugin_Clap.h"
#include "FormatPlugin_Vst2.h"
#include "FormatPlugin_Vst3.h"

namespace {

// A suffix longer than the text never matches, which keeps compare from starting before the text.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Null when the format's load fails, which fills error; the arguments go before error to match
// each load.
template <class File, typename... Args>
std::unique_ptr<FormatFile> loaded(std::string& error, Args&&... args) {
  auto file = std::make_unique<File>();
  if (!file->load(std::forward<Args>(args)..., error)) return nullptr;
  return file;
}

}  // namespace

std::unique_ptr<FormatFile> FormatFile::open(const std::string& path, const std::string& exportName,
                                             std::string& error) {
  if (endsWith(path, ".clap")) return loaded<FormatFile_Clap>(error, path);
  if (endsWith(path, ".vst3")) return loaded<FormatFile_Vst3>(error, path);
  // A platform format that fails to load still claims the path and returns null with error, rather
  // than falling through to VST 2.4.
  if (std::unique_ptr<FormatFile> file; openPlatformFormat(path, file, error)) return file;
  return loaded<FormatFile_Vst2>(error, path, exportName);
}

// Computed in float, in the product's steps: travel 0.5 gives knob 5010, p 0.25, cutoff 2515 Hz.
double cutoffOfTravel(double travel) {
  const float knob = 20.0f + static_cast<float>(travel) * 9980.0f;
  float p = (knob - 20.0f) / 9980.0f;
  p = p * p;
  return 9980.0f * p + 20.0f;
}

// The inverse in double: 2515 Hz gives sqrt(2495 / 9980) = 0.5.
double travelOfCutoff(double hertz) { return std::sqrt((hertz - 20.0) / 9980.0); }
