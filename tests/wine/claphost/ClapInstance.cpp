/*
 * Drives one CLAP plug-in through a host record whose host_data points back at the instance, so
 * every host callback recovers it through of(). Calls that CLAP assigns to the audio thread run on
 * a short-lived thread that is marked in audio_ only while it runs and is joined before returning,
 * so the caller sees their results at once. The host extension tables are static and shared by
 * every instance, and each callback checks its thread and records what the plug-in asked, under
 * lock_ where another thread may write. Parameter changes go in as value events through
 * InputEvents, events the plug-in sends come back through push into sent_, and idle serves timers,
 * descriptors, callbacks and pending flushes from the main thread.
 */
#include "ClapInstance.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Descriptor.h"

namespace {

// Host extensions the plug-in does not ask for itself, declared here for the host's side.
constexpr char kThreadCheck[] = "clap.thread-check";
// Two function pointers, returned for the thread-check id; each answers by comparing the calling
// thread with main_ or audio_.
struct HostThreadCheck {
  bool (*is_main_thread)(const clap_host_t* host);
  bool (*is_audio_thread)(const clap_host_t* host);
};
// A single function pointer, mark_dirty, returned for the state extension id.
struct HostState {
  void (*mark_dirty)(const clap_host_t* host);
};

// The input events of a block: value events over a vector.
struct InputEvents {
  // get hands out pointers into this vector, so an InputEvents must outlive the process or flush
  // call it is given to.
  std::vector<clap_event_param_value_t> events;
  // Holds this as ctx, so a copy of an InputEvents would still point at the original; every caller
  // builds it in place.
  clap_input_events_t list{this, size, get};

  // Makes one parameter value event per change, keeping the changes' order; the offset becomes the
  // event's time, so a change at offset 64 lands at sample 64 of the block.
  explicit InputEvents(const std::vector<ClapInstance::Change>& changes) {
    for (const ClapInstance::Change& c : changes) {
      clap_event_param_value_t e{};
      // Header fields in order: size, time, core event space, type, and no flags.
      e.header = {sizeof e, c.offset, kClapCoreEventSpace, CLAP_EVENT_PARAM_VALUE, 0};
      e.param_id = c.param;
      // -1 in note_id, port, channel and key makes the value global rather than tied to a note.
      e.note_id = -1;
      e.port_index = e.channel = e.key = -1;
      e.value = c.value;
      events.push_back(e);
    }
  }
  static uint32_t size(const clap_input_events_t* list) {
    return static_cast<uint32_t>(static_cast<InputEvents*>(list->ctx)->events.size());
  }
  // An index past the end gives null instead of reading outside the vector.
  static const clap_event_header_t* get(const clap_input_events_t* list, uint32_t index) {
    auto& events = static_cast<InputEvents*>(list->ctx)->events;
    return index < events.size() ? &events[index].header : nullptr;
  }
};

// Backing store for the state streams: at advances only on reads, and chunk caps how many bytes
// one read or write call moves, so the plug-in has to cope with short transfers.
struct Bytes {
  std::vector<uint8_t> data;
  size_t at = 0;
  size_t chunk;
};

}  // namespace

// host_ carries this as host_data, so the object must stay put while the plug-in holds &host_,
// which is why copying is deleted. Of the three trailing callbacks, request_restart and
// request_process do nothing, and request_callback sets a flag that idle serves.
ClapInstance::ClapInstance(Options options) : options_(options) {
  host_ = {kClapVersion,
           this,
           "QORM test host",
           "QORM",
           "https://qorm.example.org",
           "1.0",
           hostExtension,
           [](const clap_host_t*) {},
           [](const clap_host_t*) {},
           [](const clap_host_t* host) { of(host).callbackRequested_ = true; }};
}

// Nothing to tear down when make failed or was never called. The GUI goes first, then deactivate
// (which also stops processing), then destroy.
ClapInstance::~ClapInstance() {
  if (!plugin_) return;
  destroyGui();
  deactivate();
  plugin_->destroy(plugin_);
}

bool ClapInstance::make(const clap_plugin_factory_t& factory, const char* id) {
  plugin_ = factory.create_plugin(&factory, &host_, id);
  if (!plugin_) return false;
  // A refused init destroys the plug-in and resets plugin_, so the destructor skips it.
  if (plugin_->init(plugin_)) return true;
  plugin_->destroy(plugin_);
  plugin_ = nullptr;
  return false;
}

void ClapInstance::check(bool allowed, const char* name) {
  if (allowed) return;
  std::lock_guard<std::mutex> hold(lock_);
  misplaced_.push_back(name);
}

std::vector<std::string> ClapInstance::misplacedCalls() const {
  std::lock_guard<std::mutex> hold(lock_);
  return misplaced_;
}

// Hands over and empties the recorded events under the lock, so a second call made straight after
// returns nothing.
std::vector<ClapInstance::Sent> ClapInstance::takeSent() {
  std::lock_guard<std::mutex> hold(lock_);
  return std::exchange(sent_, {});
}

// Output event callback: it keeps core-space value events and gesture begins and ends, and refuses
// every other event with false. The size checks stop a header that declares a smaller event from
// being read as the full struct. Gestures keep value 0.
bool ClapInstance::push(const clap_output_events_t* list, const clap_event_header_t* event) {
  ClapInstance& self = *static_cast<ClapInstance*>(list->ctx);
  if (!event || event->space_id != kClapCoreEventSpace) return false;
  Sent sent{event->type, kClapInvalidId, 0.0};
  if (event->type == CLAP_EVENT_PARAM_VALUE && event->size >= sizeof(clap_event_param_value_t)) {
    const auto* e = reinterpret_cast<const clap_event_param_value_t*>(event);
    sent.param = e->param_id;
    sent.value = e->value;
  } else if ((event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || event->type == CLAP_EVENT_PARAM_GESTURE_END) &&
             event->size >= sizeof(clap_event_param_gesture_t)) {
    sent.param = reinterpret_cast<const clap_event_param_gesture_t*>(event)->param_id;
  } else {
    return false;
  }
  // push can run on the audio thread while the main thread calls takeSent, hence the lock.
  std::lock_guard<std::mutex> hold(self.lock_);
  self.sent_.push_back(sent);
  return true;
}

// The tables are function-local statics, built once and shared by every instance; each callback
// finds its own instance through the host pointer it is passed.
const void* ClapInstance::hostExtension(const clap_host_t* host, const char* id) {
  static const HostThreadCheck threadCheck = {
      [](const clap_host_t* h) { return of(h).onMainThread(); },
      [](const clap_host_t* h) { return of(h).onAudioThread(); },
  };
  static const clap_host_params_t params = {
      [](const clap_host_t* h, uint32_t flags) {
        // rescan must come from the main thread, and only a rescan carrying the values flag counts
        // toward valueRescans.
        of(h).check(of(h).onMainThread(), "params.rescan");
        if (flags & CLAP_PARAM_RESCAN_VALUES) ++of(h).valueRescans_;
      },
      [](const clap_host_t* h, clap_id, uint32_t) { of(h).check(of(h).onMainThread(), "params.clear"); },
      [](const clap_host_t* h) {
        // request_flush may come from any thread except the audio thread; each request is counted,
        // and idle serves it later while inactive.
        of(h).check(!of(h).onAudioThread(), "params.request_flush");
        ++of(h).flushRequests_;
      },
  };
  static const HostState state = {
      [](const clap_host_t* h) { of(h).check(of(h).onMainThread(), "state.mark_dirty"); }};
  static const clap_host_gui_t gui = {
      [](const clap_host_t*) {},
      [](const clap_host_t* h, uint32_t width, uint32_t height) {
        // request_resize may come from any thread, so it is recorded under lock_; the host accepts
        // every request. request_show and request_hide are refused, and resize_hints_changed and
        // closed are ignored.
        std::lock_guard<std::mutex> hold(of(h).lock_);
        of(h).resizeRequests_.emplace_back(width, height);
        return true;
      },
      [](const clap_host_t*) { return false; },
      [](const clap_host_t*) { return false; },
      [](const clap_host_t*, bool) {},
  };
  static const clap_host_timer_support_t timers = {
      [](const clap_host_t* h, uint32_t period, clap_id* id) {
        ClapInstance& self = of(h);
        self.check(self.onMainThread(), "timer-support.register_timer");
        // A null out-pointer is refused. Ids count up from 1 and are never reused, and the first
        // deadline is one period away: a 30 ms timer registered at t fires at the first idle at or
        // after t + 30 ms.
        if (!id) return false;
        *id = self.nextTimer_++;
        self.timers_[*id] = {period, std::chrono::steady_clock::now() + std::chrono::milliseconds(period)};
        return true;
      },
      [](const clap_host_t* h, clap_id id) {
        ClapInstance& self = of(h);
        self.check(self.onMainThread(), "timer-support.unregister_timer");
        // True only for an id that is registered now.
        return self.timers_.erase(id) == 1;
      },
  };
  static const clap_host_posix_fd_support_t descriptors = {
      [](const clap_host_t* h, int fd, uint32_t) {
        of(h).check(of(h).onMainThread(), "posix-fd-support.register_fd");
        // An fd that is already registered is refused, since the set holds each one once.
        return of(h).descriptors_.insert(fd).second;
      },
      [](const clap_host_t* h, int fd, uint32_t) {
        of(h).check(of(h).onMainThread(), "posix-fd-support.modify_fd");
        // Only checks that the fd is registered; the new flags are not stored.
        return of(h).descriptors_.count(fd) == 1;
      },
      [](const clap_host_t* h, int fd) {
        of(h).check(of(h).onMainThread(), "posix-fd-support.unregister_fd");
        return of(h).descriptors_.erase(fd) == 1;
      },
  };
  const ClapInstance& self = of(host);
  // A null id finds nothing.
  if (!id) return nullptr;
  if (std::strcmp(id, kThreadCheck) == 0) return &threadCheck;
  if (std::strcmp(id, kClapExtParams) == 0) return &params;
  if (std::strcmp(id, kClapExtState) == 0) return &state;
  if (std::strcmp(id, kClapExtGui) == 0) return &gui;
  // Timers and descriptors are offered only as Options say, so the plug-in can be run against a
  // host that lacks them; the other four extensions are always offered.
  if (std::strcmp(id, kClapExtTimerSupport) == 0) return self.options_.timers ? &timers : nullptr;
  if (std::strcmp(id, kClapExtPosixFdSupport) == 0) return self.options_.descriptors ? &descriptors : nullptr;
  return nullptr;
}

bool ClapInstance::activate(double sampleRate, uint32_t maxFrames) {
  // One input and one output port are not asked for; 1 is the minimum frame count. active_ keeps
  // the result so that deactivate knows whether there is anything to undo.
  active_ = plugin_->activate(plugin_, sampleRate, 1, maxFrames);
  return active_;
}

void ClapInstance::deactivate() {
  if (!active_) return;
  // stop_processing is an audio-thread call, so it runs on a thread marked as audio for its
  // length, and only when a start succeeded.
  if (processing_) {
    std::thread([&] {
      audio_ = std::this_thread::get_id();
      plugin_->stop_processing(plugin_);
      audio_ = std::thread::id{};
    }).join();
    processing_ = false;
  }
  plugin_->deactivate(plugin_);
  active_ = false;
}

// Starts processing on the first audio call after activation; if start_processing refuses, the
// flag stays false and the next call tries again, while f runs either way. join makes the call
// synchronous, so the captures by reference stay valid.
void ClapInstance::onAudioThread(const std::function<void()>& f) {
  std::thread([&] {
    audio_ = std::this_thread::get_id();
    if (!processing_) processing_ = plugin_->start_processing(plugin_);
    f();
    audio_ = std::thread::id{};
  }).join();
}

clap_process_status ClapInstance::process(const std::vector<float>& input, std::vector<float>& left,
                                          std::vector<float>& right, const std::vector<Change>& changes) {
  // The outputs are sized to the input and zeroed first, so a plug-in that writes nothing leaves
  // silence.
  left.assign(input.size(), 0.0f);
  right.assign(input.size(), 0.0f);
  // The buffer takes non-const pointers, hence the cast on the input.
  float* in[] = {const_cast<float*>(input.data())};
  float* out[] = {left.data(), right.data()};
  const clap_audio_buffer_t inputs = {in, nullptr, 1, 0, 0};
  clap_audio_buffer_t outputs = {out, nullptr, 2, 0, 0};
  InputEvents events(changes);
  const clap_output_events_t sent{this, push};
  // steady_time -1 (unknown), no transport, one input port of one channel and one output port of
  // two.
  const clap_process_t block = {
      -1, static_cast<uint32_t>(input.size()), nullptr, &inputs, &outputs, 1, 1, &events.list, &sent};
  clap_process_status status = CLAP_PROCESS_ERROR;
  // status is written inside the joined thread, so it is set by the time onAudioThread returns.
  onAudioThread([&] { status = plugin_->process(plugin_, &block); });
  return status;
}

// The flush runs on the audio thread while active and on the main thread otherwise; the events
// outlive the call in both cases.
void ClapInstance::flush(const std::vector<Change>& changes) {
  const auto* params = extension<clap_plugin_params_t>(kClapExtParams);
  InputEvents events(changes);
  const clap_output_events_t sent{this, push};
  if (active_)
    onAudioThread([&] { params->flush(plugin_, &events.list, &sent); });
  else
    params->flush(plugin_, &events.list, &sent);
}

double ClapInstance::value(clap_id param) const {
  // The plug-in's boolean answer is not checked, so an id it refuses reads as -1 unless it wrote
  // something.
  double v = -1.0;
  extension<clap_plugin_params_t>(kClapExtParams)->get_value(plugin_, param, &v);
  return v;
}

std::string ClapInstance::text(clap_id param, double v) const {
  // out starts empty and holds 256 bytes; a refusal and an empty text both give "".
  char out[256] = "";
  if (!extension<clap_plugin_params_t>(kClapExtParams)->value_to_text(plugin_, param, v, out, sizeof out))
    return "";
  return out;
}

// The write callback takes at most chunk bytes per call and reports how many it took: with chunk
// 4, a 10-byte write stores 4, and the plug-in has to call again for the other 6.
std::vector<uint8_t> ClapInstance::save(size_t chunk) {
  Bytes bytes{{}, 0, chunk};
  const clap_ostream_t stream = {&bytes, [](const clap_ostream_t* s, const void* buffer, uint64_t size) {
                                   auto& b = *static_cast<Bytes*>(s->ctx);
                                   const size_t n = static_cast<size_t>(std::min<uint64_t>(size, b.chunk));
                                   const auto* from = static_cast<const uint8_t*>(buffer);
                                   b.data.insert(b.data.end(), from, from + n);
                                   return static_cast<int64_t>(n);
                                 }};
  // A refused save returns empty even when bytes were written.
  if (!extension<clap_plugin_state_t>(kClapExtState)->save(plugin_, &stream)) return {};
  return bytes.data;
}

bool ClapInstance::load(const std::vector<uint8_t>& state, size_t chunk) {
  Bytes bytes{state, 0, chunk};
  const clap_istream_t stream = {
      &bytes, [](const clap_istream_t* s, void* buffer, uint64_t size) {
        auto& b = *static_cast<Bytes*>(s->ctx);
        // Each read gives the smallest of the request, chunk and what remains; with 10 bytes and
        // chunk 4 the reads give 4, 4, 2, then 0, which marks the end.
        const size_t n = std::min({static_cast<size_t>(size), b.chunk, b.data.size() - b.at});
        // The copy is skipped when nothing is left, where data() of an empty state may be null.
        if (n > 0) std::memcpy(buffer, b.data.data() + b.at, n);
        b.at += n;
        return static_cast<int64_t>(n);
      }};
  return extension<clap_plugin_state_t>(kClapExtState)->load(plugin_, &stream);
}

// Only embedded GUIs are made: a floating preference, a missing API or a refused query returns
// false without creating one. The API name is kept for setParent, which picks the window field by
// it.
bool ClapInstance::createGui() {
  const auto* gui = extension<clap_plugin_gui_t>(kClapExtGui);
  const char* api = nullptr;
  bool floating = true;
  if (!gui || !gui->get_preferred_api(plugin_, &api, &floating) || !api || floating) return false;
  api_ = api;
  gui_ = gui->is_api_supported(plugin_, api, false) && gui->create(plugin_, api, false);
  if (gui_ && scale_) gui->set_scale(plugin_, *scale_);  // a GUI that refuses it keeps its own size
  return gui_;
}

// Without a GUI the scale is only stored, for createGui to apply, and the answer is true.
bool ClapInstance::setScale(double scale) {
  scale_ = scale;
  return !gui_ || extension<clap_plugin_gui_t>(kClapExtGui)->set_scale(plugin_, scale);
}

std::vector<std::pair<uint32_t, uint32_t>> ClapInstance::takeResizeRequests() {
  std::lock_guard<std::mutex> hold(lock_);
  return std::exchange(resizeRequests_, {});
}

bool ClapInstance::setParent(uintptr_t parent) {
  clap_window_t window{};
  window.api = api_.c_str();
  // Any API other than X11 receives the value as a Win32 handle.
  if (api_ == kClapWindowApiX11)
    window.x11 = static_cast<unsigned long>(parent);
  else
    window.win32 = reinterpret_cast<void*>(parent);
  return extension<clap_plugin_gui_t>(kClapExtGui)->set_parent(plugin_, &window);
}

bool ClapInstance::showGui() { return extension<clap_plugin_gui_t>(kClapExtGui)->show(plugin_); }

bool ClapInstance::hideGui() { return extension<clap_plugin_gui_t>(kClapExtGui)->hide(plugin_); }

// Does nothing without a GUI, so the destructor and closeEditor can both call it.
void ClapInstance::destroyGui() {
  if (!gui_) return;
  extension<clap_plugin_gui_t>(kClapExtGui)->destroy(plugin_);
  gui_ = false;
}

// Collects the due timers first and calls them afterwards, because on_timer may register or
// unregister timers while the map is being walked; an id that an earlier callback in the same pass
// unregistered is skipped. A due timer is rescheduled one period from now, not from its old
// deadline.
void ClapInstance::idle() {
  const auto now = std::chrono::steady_clock::now();
  const auto* timerSupport = extension<clap_plugin_timer_support_t>(kClapExtTimerSupport);
  std::vector<clap_id> due;
  for (auto& [id, timer] : timers_) {
    if (timer.due > now) continue;
    timer.due = now + std::chrono::milliseconds(timer.period);
    due.push_back(id);
  }
  for (clap_id id : due)
    if (timers_.count(id)) timerSupport->on_timer(plugin_, id);
  const auto* fdSupport = extension<clap_plugin_posix_fd_support_t>(kClapExtPosixFdSupport);
  // The descriptors are walked on a copy for the same reason, and each is checked again before
  // on_fd.
  const std::set<int> watched = descriptors_;
  for (int fd : watched)
    if (descriptors_.count(fd) && descriptorReadable(fd)) fdSupport->on_fd(plugin_, fd, CLAP_POSIX_FD_READ);
  // exchange clears the request before the callback, so a request made during on_main_thread is
  // served at the next idle.
  if (callbackRequested_.exchange(false)) plugin_->on_main_thread(plugin_);
  // A flush asked for while no block runs comes from here, as a host's loop schedules it.
  const int requested = flushRequests_.load();
  // Serves at most one flush per idle however many requests came in, and none while active: after
  // three requests, flushesServed_ goes from 0 to 3 and one flush runs.
  if (!active_ && requested != flushesServed_) {
    flushesServed_ = requested;
    flush();
  }
}
