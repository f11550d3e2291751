#pragma once
#include <cmath>
#include <cstdint>
#include <memory>

#include "app/ZR_Application.h"
#include "editor/ZR_Editor.h"
#include "formats/common/ZR_Format_Params.h"

/// The one editor as the newer plug-in formats show it in a host's window: made on the host's
/// asking, embedded in the window it gives, shown or hidden, and driven while shown by the host's
/// loop (its timer, and its watch on the window's descriptor where the platform has one) when the
/// host offers one, else by the editor's own means. The user's edits reach the format as gestures
/// on its parameters, with plain values. [the host's GUI thread: every call; Edits too, except
/// where the editor drives itself on a thread of its own]
class ZR_Format_Editor final : private ZR_Application::Listener {
 public:
  /// How often the editor shows what other threads changed: 60 times a second.
  static constexpr uint32_t kServicePeriodMs = 16;

  /// What a host offers to drive the editor: a timer, and a watch on a descriptor, each calling
  /// serviceTurn on the GUI thread. A start that fails leaves nothing started.
  class Loop {
   public:
    virtual bool startTimer(uint32_t periodMs) = 0;
    virtual void stopTimer() = 0;
    virtual bool watch(int descriptor) = 0;
    virtual void unwatch(int descriptor) = 0;

   protected:
    ~Loop() = default;
  };
  /// Who hears of the user's edits: a gesture's begin, each value it went through (already
  /// applied), its end.
  class Edits {
   public:
    virtual void beginEdit(ZR_Format_Params::Id id) = 0;
    virtual void performEdit(ZR_Format_Params::Id id, double plain) = 0;
    virtual void endEdit(ZR_Format_Params::Id id) = 0;

   protected:
    ~Edits() = default;
  };

  ZR_Format_Editor(ZR_Application& app, ZR_Format_Params& params, Edits& edits)
      : app_(app), params_(params), edits_(edits) {}
  ~ZR_Format_Editor() { destroy(); }
  ZR_Format_Editor(const ZR_Format_Editor&) = delete;
  ZR_Format_Editor& operator=(const ZR_Format_Editor&) = delete;

  /// The window system the editor embeds in (the kind of parent window open takes).
  static ZR_Window_System windowSystem() { return ZR_Editor::windowSystem(); }

  /// Makes the editor; false where the build has no screen, or it exists already. Allocates.
  bool create();
  /// Closes and frees the editor, stopping whatever drove it; nothing without one.
  void destroy();
  bool exists() const { return editor_ != nullptr; }
  bool isOpen() const { return editor_ && editor_->isOpen(); }
  /// The editor's size in pixels: the application's at the scale factor.
  uint32_t width() const;
  uint32_t height() const;

  /// Embeds the editor made in parent (an HWND, or an X11 window id) and drives it with loop, or
  /// by its own means where loop is null or refuses; false where parent is no window.
  bool open(uintptr_t parent, Loop* loop);
  /// Shown, the editor is driven; hidden, nothing drives it, and what changes meanwhile shows
  /// when it is shown again. False without an open editor.
  bool show(bool shown);
  /// The host's timer, or the descriptor it watches, has fired.
  void serviceTurn();
  /// Whether descriptor is the one the host watches for the editor.
  bool watches(int descriptor) const { return descriptor >= 0 && descriptor == watched_; }

  /// Whether a host's scale is one at all: a positive finite number. One above the largest factor
  /// gives the largest, one below 1 the smallest; anything else is refused and changes nothing.
  static bool isScale(double scale) { return std::isfinite(scale) && scale > 0.0; }
  /// Draws the editor at the factor for the scale the host asks for (one isScale takes; 1: as
  /// designed; ZR_Scale::pick) from now on: one made already takes it at once, an open one in its
  /// place in the host's window, driven as before and hidden if it was. Whether the factor, and so
  /// the size, changed.
  bool setScale(double scale);

 private:
  void beginEdit(ZR_Application::ParamIndex index) override;
  void performEdit(ZR_Application::ParamIndex index) override;
  void endEdit(ZR_Application::ParamIndex index) override;

  void startService();
  void stopService();

  ZR_Application& app_;
  ZR_Format_Params& params_;
  Edits& edits_;
  std::unique_ptr<ZR_Editor> editor_;
  Loop* loop_ = nullptr;          // the host's, while the editor is open
  bool timer_ = false;            // the host's timer drives the editor
  int watched_ = -1;              // the descriptor the host watches for the editor
  bool servicingItself_ = false;  // the editor's own means drive it
  int percent_ = 100;
};
