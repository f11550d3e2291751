/*
 * On Linux, claims paths that are LV2 bundles; a bundle that fails to load is still claimed,
 * leaving file null and error set.
 */
#include "FormatPlugin.h"
#include "FormatPlugin_Lv2.h"

// Linux has LV2.
bool FormatFile::openPlatformFormat(const std::string& path, std::unique_ptr<FormatFile>& file,
                                    std::string& error) {
  if (!FormatFile_Lv2::isBundle(path)) return false;
  auto bundle = std::make_unique<FormatFile_Lv2>();
  if (bundle->load(path, error)) file = std::move(bundle);
  return true;
}
