// The UI file's one export: the descriptor of the product's one UI.
#include <lv2/ui/ui.h>

#include <new>
#include <string_view>

#include "formats/lv2/ZR_Lv2_Ui.h"

namespace {

// The handle is the ZR_Lv2_Ui that instantiate() returned.
ZR_Lv2_Ui& of(LV2UI_Handle ui) { return *static_cast<ZR_Lv2_Ui*>(ui); }

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features) {
  // The UI must hand back its window, so without a place to put it no instance is made.
  if (!widget) return nullptr;
  ZR_Lv2_Ui::Host host;
  host.write = write;
  host.controller = controller;
  // Features are read before construction, since the UI copies the Host it is given.
  host.take(features);
  auto* ui = new (std::nothrow) ZR_Lv2_Ui(host);
  // An instance whose open() fails is deleted at once; deleting a null pointer does nothing.
  if (!ui || !ui->open()) {
    delete ui;
    return nullptr;
  }
  *widget = reinterpret_cast<LV2UI_Widget>(ui->widget());
  return ui;
}

// The host's idle calls reach the UI through this interface; its return is the UI's idle() result.
const LV2UI_Idle_Interface kIdle = {[](LV2UI_Handle ui) { return of(ui).idle(); }};

const LV2UI_Descriptor kDescriptor = {
    ZR_Lv2::kUiUri,
    instantiate,
    [](LV2UI_Handle ui) { delete &of(ui); },
    [](LV2UI_Handle ui, uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
      of(ui).portEvent(port, size, format, buffer);
    },
    [](const char* uri) -> const void* {
      // Only the idle interface is offered; a null URI gets null.
      return uri && std::string_view(uri) == LV2_UI__idleInterface ? &kIdle : nullptr;
    },
};

}  // namespace

// Exported under its C name by the version script (qorm_lv2_ui.map).
LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
  // The bundle holds one UI, at index 0.
  return index == 0 ? &kDescriptor : nullptr;
}
