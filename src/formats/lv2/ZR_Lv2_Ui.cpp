/*
 * Runs the editor as an LV2 UI over an application of its own. Host::take gathers the host's
 * features, reading the scale factor through the URID map. open() builds the application, then the
 * mirror seeded from it, then the editor at the picked scale, which then reports gestures to this
 * object as its listener. The gestures become touch calls and immediate port writes. idle() lets
 * the editor handle events first, then writes what changed.
 */
#include "formats/lv2/ZR_Lv2_Ui.h"

#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstring>

#include "gfx/ZR_Scale.h"

namespace {

// The scale factor among a host's options: a float under ui:scaleFactor; 1 where there is none, or
// where the host's map or option is unfit to read.
double scaleFactor(const LV2_Options_Option* options, const LV2_URID_Map* map) {
  // Without options, or without a usable map, no option can be matched.
  if (!options || !map || !map->map) return 1.0;
  // Option keys and types are URIDs, so both URIs are mapped with the host's map to compare them.
  const LV2_URID key = map->map(map->handle, LV2_UI__scaleFactor);
  const LV2_URID type = map->map(map->handle, LV2_ATOM__Float);
  // The options array ends at an entry whose key is 0.
  for (; options->key != 0; ++options) {
    if (options->key == key && options->type == type && options->size == sizeof(float) && options->value) {
      float scale;
      // Copied rather than read through a cast, so the value's alignment does not matter.
      std::memcpy(&scale, options->value, sizeof scale);
      return scale;
    }
  }
  return 1.0;
}

}  // namespace

void ZR_Lv2_Ui::Host::take(const LV2_Feature* const* features) {
  const LV2_Options_Option* options = nullptr;
  const LV2_URID_Map* map = nullptr;
  // A null list is taken as empty; a list ends at a null entry.
  for (; features && *features; ++features) {
    const LV2_Feature& feature = **features;
    if (!feature.URI) continue;
    if (std::strcmp(feature.URI, LV2_UI__parent) == 0)
      parent = reinterpret_cast<uintptr_t>(feature.data);
    else if (std::strcmp(feature.URI, LV2_UI__resize) == 0)
      resize = static_cast<const LV2UI_Resize*>(feature.data);
    else if (std::strcmp(feature.URI, LV2_UI__touch) == 0)
      touch = static_cast<const LV2UI_Touch*>(feature.data);
    else if (std::strcmp(feature.URI, LV2_OPTIONS__options) == 0)
      options = static_cast<const LV2_Options_Option*>(feature.data);
    else if (std::strcmp(feature.URI, LV2_URID__map) == 0)
      map = static_cast<const LV2_URID_Map*>(feature.data);
  }
  // Computed after the loop, since options and map may come in either order.
  scale = scaleFactor(options, map);
}

ZR_Lv2_Ui::ZR_Lv2_Ui(const Host& host) : host_(host) {}

// The editor goes before the application it shows.
ZR_Lv2_Ui::~ZR_Lv2_Ui() {
  editor_.reset();
  if (built_) app_.destroy();
}

bool ZR_Lv2_Ui::open() {
  // Refused before anything is built: a UI that cannot write ports or has no window to show in is
  // of no use.
  if (!host_.write || host_.parent == 0) return false;
  built_ = app_.build() == ZR_OK;
  if (!built_) return false;
  // Created after the build, so the mirror takes the built application's values as the host's.
  mirror_.emplace(params_, host_.write, host_.controller);
  editor_ = ZR_Editor::create(app_, ZR_Scale::pick(host_.scale));
  if (!editor_) return false;
  // Set before the editor opens, so no gesture goes unreported.
  editor_->setListener(this);
  if (!editor_->open(host_.parent)) return false;
  // The host learns the size only once the editor has its window.
  if (host_.resize && host_.resize->ui_resize)
    host_.resize->ui_resize(host_.resize->handle, editor_->width(), editor_->height());
  return true;
}

void ZR_Lv2_Ui::portEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
  // Only a 4-byte float in format 0 is a control port value; anything else is dropped.
  if (format != 0 || size != sizeof(float) || !buffer) return;
  float value;
  std::memcpy(&value, buffer, sizeof value);
  mirror_->fromHost(port, value);
}

int ZR_Lv2_Ui::idle() {
  editor_->idle();
  // After the editor's turn, so edits handled in it reach the host in the same call.
  mirror_->toHost();
  return 0;
}

void ZR_Lv2_Ui::touch(ZR_Application::ParamIndex index, bool grabbed) {
  if (host_.touch && host_.touch->touch)
    host_.touch->touch(host_.touch->handle, ZR_Lv2::portOf(ZR_Format_Params::idOf(index)), grabbed);
}

void ZR_Lv2_Ui::beginEdit(ZR_Application::ParamIndex index) { touch(index, true); }

// The value goes at once, between the gesture's touches, as hosts record it.
void ZR_Lv2_Ui::performEdit(ZR_Application::ParamIndex) { mirror_->toHost(); }

void ZR_Lv2_Ui::endEdit(ZR_Application::ParamIndex index) { touch(index, false); }
