#pragma once
#include <cstdint>

#include "gfx/ZR_Pic.h"
#include "gfx/ZR_Pix_A32.h"
#include "gfx/ZR_Win.h"

/// The headless window: composes into an in-memory surface that tests read back, and takes the
/// mouse from calls instead of messages. The surface starts transparent, and so does every tile,
/// so a pixel that no element covers reads as alpha 0. It embeds in any parent that is not 0, a
/// host window that tests pretend to have.
class ZR_Win_Native : public ZR_Win {
 public:
  ZR_Win_Native(int32_t w, int32_t h, int percent = 100);

  bool embed(uintptr_t parent, Fit fit) override;
  void unembed() override;
  /// What a screen window's message loop does between messages: runs a requested refresh and
  /// composes the dirty tiles into the surface. The thread that calls it is the window thread.
  void service() override { serviceInto(surfaceTarget_); }
  /// Composes the whole window at once. [window thread]
  void invalidateAll() {
    invalidate({0, 0, width, height});
    service();
  }
  /// The pretend host window, 0 while not embedded.
  uintptr_t parent() const { return parent_; }

  // The mouse as the screen window gets it: moves, the left button, leaving the window.
  void mouseMove(int32_t x, int32_t y) { onMouseMove(x, y); }
  void mouseDown(int32_t x, int32_t y);
  void mouseUp();
  void mouseLeave();
  /// Whether the window holds the mouse capture (between a button press and its release).
  bool mouseCaptured() const { return mouseCaptured_; }

  const ZR_Pic<ZR_Pix_A32>& surface() const { return surface_; }
  ZR_Pix_A32 pixel(int32_t x, int32_t y) const { return surface_.at(x, y); }

 private:
  // Copies each composed tile into the surface, as the screen window blits it to the screen.
  class SurfaceTarget final : public Target {
   public:
    explicit SurfaceTarget(ZR_Win_Native& window) : window_(window) {}
    void copy(const ZR_Rect& area, int32_t sourceX, int32_t sourceY) override;

   private:
    ZR_Win_Native& window_;
  };

  ZR_Pic<ZR_Pix_A32> surface_;
  SurfaceTarget surfaceTarget_{*this};
  uintptr_t parent_ = 0;
  bool mouseCaptured_ = false;
};
