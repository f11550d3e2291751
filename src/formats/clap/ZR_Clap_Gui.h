#pragma once
#include "formats/clap/ZR_Clap_Abi.h"
#include "formats/editor/ZR_Format_Editor.h"

class ZR_Clap_Plugin;

/// The plug-in's GUI as CLAP hosts embed it: the one editor in the host's window, of the
/// application's size at the host's scale, on the platform's window system, driven while shown by
/// the host's timer (and its loop watching the window's descriptor) when the host offers them. The
/// user's edits go to the host as gestures and values, through the next block or a flush it is
/// asked for.
/// [main thread: every call; the edits' on the editor's thread]
class ZR_Clap_Gui final : private ZR_Format_Editor::Loop, private ZR_Format_Editor::Edits {
 public:
  explicit ZR_Clap_Gui(ZR_Clap_Plugin& plugin);
  ZR_Clap_Gui(const ZR_Clap_Gui&) = delete;
  ZR_Clap_Gui& operator=(const ZR_Clap_Gui&) = delete;

  /// Looks up the host's extensions that drive and hear the GUI. [main, in the plug-in's init]
  void findHost();

  /// The platform's window system under CLAP's name ("win32", "x11"), or null without a screen.
  static const char* api();
  bool isApiSupported(const char* api, bool floating) const;
  bool create(const char* api, bool floating);
  /// Closes and frees the editor, stopping whatever drove it; nothing without one.
  void destroy() { editor_.destroy(); }
  bool size(uint32_t* width, uint32_t* height) const;
  /// Only the editor's own size is taken: the user does not resize it.
  bool setSize(uint32_t width, uint32_t height) const;
  /// The size nearest to the one asked for: the editor's own.
  bool adjustSize(uint32_t* width, uint32_t* height) const;
  /// Draws the editor at the host's scale (the nearest factor at or above it, up to 2); an open
  /// editor takes its new size at once and asks the host for it. False for a scale that is none.
  bool setScale(double scale);
  bool setParent(const clap_window_t* window);
  bool show() { return editor_.show(true); }
  bool hide() { return editor_.show(false); }
  /// The host's timer or descriptor. [main]
  void onTimer(clap_id timer);
  void onDescriptor(int descriptor);

 private:
  bool startTimer(uint32_t periodMs) override;
  void stopTimer() override;
  bool watch(int descriptor) override;
  void unwatch(int descriptor) override;

  void beginEdit(ZR_Format_Params::Id id) override;
  void performEdit(ZR_Format_Params::Id id, double plain) override;
  void endEdit(ZR_Format_Params::Id id) override;
  /// Asks the host to take the edits queued: a block it runs anyway, else a flush.
  void tellHost();

  ZR_Clap_Plugin& plugin_;
  ZR_Format_Editor editor_;
  const clap_host_params_t* hostParams_ = nullptr;
  const clap_host_gui_t* hostGui_ = nullptr;
  const clap_host_timer_support_t* hostTimers_ = nullptr;
  const clap_host_posix_fd_support_t* hostDescriptors_ = nullptr;
  bool drivenByHost_ = false;       // the host's timers and descriptors serve the editor
  clap_id timer_ = kClapInvalidId;  // the host's timer while it drives the editor
};
