// Writes the LV2 bundle's Turtle files from the product itself (ZR_Lv2_Description):
//
//   zr_lv2_ttl BUNDLE-FOLDER DSP-BINARY UI-BINARY
#include <cstdio>
#include <fstream>
#include <string>

#include "app/ZR_Application.h"
#include "formats/lv2/ZR_Lv2_Description.h"

namespace {

// The stream's state is checked after close, so a failure while writing or flushing is reported.
bool write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (file) return true;
  std::fprintf(stderr, "zr_lv2_ttl: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 for wrong usage, 1 for any other failure.
  if (argc != 4) {
    std::fprintf(stderr, "usage: zr_lv2_ttl BUNDLE-FOLDER DSP-BINARY UI-BINARY\n");
    return 2;
  }
  ZR_Application app;
  // Parameter ranges and defaults are read from the built application.
  if (app.build() != ZR_OK) {
    std::fprintf(stderr, "zr_lv2_ttl: the application does not build\n");
    return 1;
  }
  const ZR_Format_Params params(app);
  const ZR_Lv2_Description description(params, argv[2], argv[3]);
  const std::string folder = std::string(argv[1]) + "/";
  // && stops at the first file that fails; the files after it are not written.
  const bool written = write(folder + "manifest.ttl", description.manifest()) &&
                       write(folder + ZR_Lv2_Description::kPluginFile, description.plugin()) &&
                       write(folder + ZR_Lv2_Description::kPresetsFile, description.presets());
  // The application is destroyed whether or not every file was written.
  app.destroy();
  return written ? 0 : 1;
}
