#pragma once
#include <atomic>

#include "app/ZR_Application.h"
#include "formats/clap/ZR_Clap_Abi.h"
#include "formats/clap/ZR_Clap_Edits.h"
#include "formats/clap/ZR_Clap_Gui.h"
#include "formats/common/ZR_Format_Params.h"

class ZR_Format_Block;

/// The product as a CLAP plug-in: the record a host holds, its lifecycle and its blocks, translated
/// into the application and its format-neutral parameters; the extensions (ZR_Clap_Extensions.h)
/// reach the same instance. Every call runs on the thread CLAP assigns it, as each one says.
class ZR_Clap_Plugin {
 public:
  static const clap_plugin_descriptor_t kDescriptor;

  /// A plug-in for host, not yet initialised: nothing of the host is used until init. [any thread]
  explicit ZR_Clap_Plugin(const clap_host_t* host);
  ZR_Clap_Plugin(const ZR_Clap_Plugin&) = delete;
  ZR_Clap_Plugin& operator=(const ZR_Clap_Plugin&) = delete;

  /// The instance behind a record this class made.
  static ZR_Clap_Plugin& of(const clap_plugin_t* plugin) {
    return *static_cast<ZR_Clap_Plugin*>(plugin->plugin_data);
  }
  const clap_plugin_t* record() const { return &record_; }

  const clap_host_t* host() const { return host_; }
  /// The host's extension by id, or null. [any thread, from init on]
  const void* hostExtension(const char* id) const;
  /// Whether the host has activated the plug-in. [any thread]
  bool active() const { return active_.load(std::memory_order_acquire); }
  /// Takes the parameter events of in, each at its sample of block where there is one (a flush has
  /// none); wake as ZR_Format_Params::setValue (false on the audio thread). [audio while active,
  /// else main] No allocation, no locks.
  void takeEvents(const clap_input_events_t* in, ZR_Format_Block* block, bool wake);

  ZR_Application& application() { return app_; }
  ZR_Format_Params& params() { return params_; }
  ZR_Clap_Edits& edits() { return edits_; }
  ZR_Clap_Gui& gui() { return gui_; }

 private:
  ~ZR_Clap_Plugin();

  static bool init(const clap_plugin_t* plugin);
  static void destroy(const clap_plugin_t* plugin);
  static bool activate(const clap_plugin_t* plugin, double rate, uint32_t minFrames, uint32_t maxFrames);
  static void deactivate(const clap_plugin_t* plugin);
  static bool startProcessing(const clap_plugin_t* plugin);
  static void stopProcessing(const clap_plugin_t* plugin);
  static void reset(const clap_plugin_t* plugin);
  static clap_process_status process(const clap_plugin_t* plugin, const clap_process_t* process);
  static const void* getExtension(const clap_plugin_t* plugin, const char* id);
  static void onMainThread(const clap_plugin_t* plugin);

  /// One block: the audio cut at the parameter events, then the user's edits to the host. [audio]
  clap_process_status run(const clap_process_t& process);

  clap_plugin_t record_;
  const clap_host_t* host_;
  ZR_Application app_;
  ZR_Format_Params params_{app_};
  ZR_Clap_Edits edits_;
  ZR_Clap_Gui gui_{*this};
  bool built_ = false;
  std::atomic<bool> active_{false};
};
