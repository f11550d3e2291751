#pragma once
#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/ZR_Application.h"
#include "editor/ZR_Editor.h"
#include "formats/common/ZR_Format_Params.h"
#include "formats/lv2/ZR_Lv2_Mirror.h"

/// The product's editor as an LV2 X11 UI: an application of its own, shown by the one editor in
/// the host's window (ui:parent) and driven by the host's idle calls (ui:idleInterface). It speaks to
/// the DSP only through the host: the ports it writes and the port events it is given
/// (ZR_Lv2_Mirror). It opens at the scale the host gives as the option ui:scaleFactor (the nearest
/// factor at or above it, up to 2; 1 without it). The user's gestures reach a host that offers
/// ui:touch; a host that offers ui:resize is told the editor's size, the scaled one. [the host's UI
/// thread: every call]
class ZR_Lv2_Ui final : public ZR_Application::Listener {
 public:
  /// What the host gives a UI: its port writes, and the features this UI uses.
  struct Host {
    LV2UI_Write_Function write = nullptr;
    LV2UI_Controller controller = nullptr;
    uintptr_t parent = 0;  // the X11 window to show the editor in
    const LV2UI_Resize* resize = nullptr;
    const LV2UI_Touch* touch = nullptr;
    double scale = 1.0;  // ui:scaleFactor, where the host gives it as a float

    /// The features of a host's null-ended list this UI uses: the ones above, and the options it
    /// reads with the host's URID map.
    void take(const LV2_Feature* const* features);
  };

  explicit ZR_Lv2_Ui(const Host& host);
  ~ZR_Lv2_Ui();
  ZR_Lv2_Ui(const ZR_Lv2_Ui&) = delete;
  ZR_Lv2_Ui& operator=(const ZR_Lv2_Ui&) = delete;

  /// Builds the application and shows the editor in the host's window; false when there is no
  /// window to show it in or the application cannot be built. Allocates.
  bool open();
  /// The editor's X11 window, which the host embeds (LV2's widget).
  uintptr_t widget() { return editor_ ? editor_->nativeWindow() : 0; }

  // The calls below come only after a successful open.

  /// The host's value of a port: a float for a control port (format 0), anything else ignored.
  void portEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer);
  /// The host's regular turn: the editor's events and drawing, then what changed in it for the
  /// host. Always 0: the editor lives in the host's window, which the host closes.
  int idle();

  void beginEdit(ZR_Application::ParamIndex index) override;
  void performEdit(ZR_Application::ParamIndex index) override;
  void endEdit(ZR_Application::ParamIndex index) override;

 private:
  void touch(ZR_Application::ParamIndex index, bool grabbed);

  Host host_;
  ZR_Application app_;
  ZR_Format_Params params_{app_};
  std::optional<ZR_Lv2_Mirror> mirror_;  // from the application built on
  std::unique_ptr<ZR_Editor> editor_;
  bool built_ = false;
};
