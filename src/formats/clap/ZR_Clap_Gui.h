#pragma once
#include <memory>

#include "app/ZR_Application.h"
#include "editor/ZR_Editor.h"
#include "formats/clap/ZR_Clap_Abi.h"

class ZR_Clap_Plugin;

/// The plug-in's GUI as CLAP hosts embed it: the one editor in the host's window, of the
/// application's fixed size, on the platform's window system. While shown it is driven by the host's
/// timer (and its loop watching the window's descriptor, where the platform has one) when the host
/// offers them, else by the editor's own means. The user's edits go to the host as gestures and
/// values, through the next block or a flush it is asked for. [main thread: every call; the
/// listener's on the editor's thread]
class ZR_Clap_Gui final : public ZR_Application::Listener {
 public:
  /// How often the editor shows what other threads changed: 60 times a second.
  static constexpr uint32_t kServicePeriodMs = 16;

  explicit ZR_Clap_Gui(ZR_Clap_Plugin& plugin) : plugin_(plugin) {}
  ~ZR_Clap_Gui();
  ZR_Clap_Gui(const ZR_Clap_Gui&) = delete;
  ZR_Clap_Gui& operator=(const ZR_Clap_Gui&) = delete;

  /// Looks up the host's extensions that drive and hear the GUI. [main, in the plug-in's init]
  void findHost();

  /// The platform's window system under CLAP's name ("win32", "x11"), or null without a screen.
  static const char* api();
  bool isApiSupported(const char* api, bool floating) const;
  bool create(const char* api, bool floating);
  /// Closes and frees the editor, stopping whatever drove it; nothing without one.
  void destroy();
  bool size(uint32_t* width, uint32_t* height) const;
  /// Only the editor's own size is taken.
  bool setSize(uint32_t width, uint32_t height) const;
  bool setParent(const clap_window_t* window);
  bool show();
  bool hide();
  /// The host's timer or descriptor. [main]
  void onTimer(clap_id timer);
  void onDescriptor(int descriptor);

  void beginEdit(ZR_Application::ParamIndex index) override;
  void performEdit(ZR_Application::ParamIndex index) override;
  void endEdit(ZR_Application::ParamIndex index) override;

 private:
  void startService();
  void stopService();
  /// Asks the host to take the edits queued: a block it runs anyway, else a flush.
  void tellHost();

  ZR_Clap_Plugin& plugin_;
  std::unique_ptr<ZR_Editor> editor_;
  const clap_host_params_t* hostParams_ = nullptr;
  const clap_host_timer_support_t* hostTimers_ = nullptr;
  const clap_host_posix_fd_support_t* hostDescriptors_ = nullptr;
  clap_id timer_ = kClapInvalidId;  // the host's timer while it drives the editor
  int descriptor_ = -1;             // the descriptor the host watches for the editor
  bool servicingItself_ = false;    // the editor's own means drive it
};
