#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "formats/clap/ZR_Clap_Abi.h"

/// One CLAP plug-in as a host drives it, with the host record it was made with. Calls that CLAP
/// assigns to the audio thread run on a thread of the host's own, marked as the audio thread while
/// it runs; everything else runs on the thread that made the instance, the main thread. The host's
/// extensions (parameters, state, GUI, timers, descriptors, thread check) record what the plug-in
/// asks of them, and every call the plug-in makes on a thread CLAP does not allow for it.
class ClapInstance {
 public:
  /// The host extensions offered: hosts differ in these.
  struct Options {
    bool timers = true;
    bool descriptors = true;
  };
  /// A parameter change at a sample offset of a block, or of a flush (offset 0).
  struct Change {
    uint32_t offset;
    clap_id param;
    double value;
  };
  /// An event the plug-in sent: a value, or a gesture's begin or end (value 0).
  struct Sent {
    uint16_t type;
    clap_id param;
    double value;
    friend bool operator==(const Sent&, const Sent&) = default;
  };

  explicit ClapInstance(Options options);
  /// Destroys the GUI and the plug-in, deactivating it first.
  ~ClapInstance();
  ClapInstance(const ClapInstance&) = delete;
  ClapInstance& operator=(const ClapInstance&) = delete;

  /// Asks factory for a plug-in of id and initialises it; false when either refuses.
  bool make(const clap_plugin_factory_t& factory, const char* id);
  const clap_plugin_t* plugin() const { return plugin_; }
  /// The plug-in's extension by id, or null.
  template <class T>
  const T* extension(const char* id) const {
    return static_cast<const T*>(plugin_->get_extension(plugin_, id));
  }

  bool activate(double sampleRate = 44100.0, uint32_t maxFrames = 4096);
  /// Stops processing on the audio thread, then deactivates.
  void deactivate();
  /// Runs f on the host's audio thread, starting processing there first.
  void onAudioThread(const std::function<void()>& f);
  /// One block on the audio thread: mono in, stereo out (sized to the input), the changes as value
  /// events at their offsets; what the plug-in sends is kept in sent.
  clap_process_status process(const std::vector<float>& input, std::vector<float>& left,
                              std::vector<float>& right, const std::vector<Change>& changes = {});
  /// The parameters' flush, on the audio thread while active and on the main thread otherwise.
  void flush(const std::vector<Change>& changes = {});

  double value(clap_id param) const;
  std::string text(clap_id param, double value) const;

  /// The state, written through a stream that takes at most chunk bytes a call; empty on failure.
  std::vector<uint8_t> save(size_t chunk = SIZE_MAX);
  /// Loads state through a stream that gives at most chunk bytes a call.
  bool load(const std::vector<uint8_t>& state, size_t chunk = SIZE_MAX);

  /// The GUI: created for the plug-in's preferred API (and given the scale set, if one was, as
  /// CLAP orders it: after create, before the size is asked), embedded in parent (an HWND, or an X11
  /// window id), shown, hidden, destroyed. Each answers as the plug-in does.
  bool createGui();
  /// The GUI's scale, as a host sets it when its screen's scale changes: for the GUIs made from
  /// now on, and at once for the one made; the plug-in's answer then, else true.
  bool setScale(double scale);
  bool setParent(uintptr_t parent);
  bool showGui();
  bool hideGui();
  void destroyGui();
  /// The host's loop between events: the timers that are due, the descriptors that are readable,
  /// a main-thread callback the plug-in asked for, and a flush it asked for while inactive.
  void idle();
  const std::string& api() const { return api_; }

  /// What the plug-in asked of the host and sent it.
  std::vector<Sent> takeSent();
  int flushRequests() const { return flushRequests_.load(); }
  int valueRescans() const { return valueRescans_; }
  size_t timers() const { return timers_.size(); }
  uint32_t timerPeriod() const { return timers_.empty() ? 0 : timers_.begin()->second.period; }
  size_t descriptors() const { return descriptors_.size(); }
  /// The sizes (width, height) the GUI asked the host for since the last call, in order.
  std::vector<std::pair<uint32_t, uint32_t>> takeResizeRequests();
  /// Every host call made on a thread CLAP does not allow for it, by name.
  std::vector<std::string> misplacedCalls() const;

 private:
  struct Timer {
    uint32_t period;
    std::chrono::steady_clock::time_point due;
  };

  static ClapInstance& of(const clap_host_t* host) { return *static_cast<ClapInstance*>(host->host_data); }
  static const void* hostExtension(const clap_host_t* host, const char* id);
  bool onMainThread() const { return std::this_thread::get_id() == main_; }
  bool onAudioThread() const { return std::this_thread::get_id() == audio_.load(); }
  /// Notes name as misplaced unless allowed holds.
  void check(bool allowed, const char* name);
  static bool push(const clap_output_events_t* list, const clap_event_header_t* event);

  Options options_;
  const std::thread::id main_ = std::this_thread::get_id();
  std::atomic<std::thread::id> audio_{};
  clap_host_t host_;
  const clap_plugin_t* plugin_ = nullptr;
  bool active_ = false;
  bool processing_ = false;
  bool gui_ = false;
  std::string api_;
  std::optional<double> scale_;  // the GUI's scale set, if one was

  mutable std::mutex lock_;  // the recordings below may come from any thread
  std::vector<Sent> sent_;
  std::vector<std::pair<uint32_t, uint32_t>> resizeRequests_;
  std::vector<std::string> misplaced_;
  std::atomic<int> flushRequests_{0};
  int flushesServed_ = 0;
  std::atomic<bool> callbackRequested_{false};
  int valueRescans_ = 0;
  std::map<clap_id, Timer> timers_;
  clap_id nextTimer_ = 1;
  std::set<int> descriptors_;
};
