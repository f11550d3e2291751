/*
 * Picks a picture's scaled resource when one exists, falling back to the unscaled name.
 */
#include "gfx/ZR_Scale.h"

#include "cmd/ZR_resource.h"

std::string ZR_Scale::pictureAt(const std::string& name, int percent) {
  const std::string scaled = resourceName(name, percent);
  return percent != 100 && ZR_resource_exists(scaled.c_str()) ? scaled : name;
}
