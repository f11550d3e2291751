#pragma once
// The part of the CLAP plug-in interface this product uses, as data: the entry and the plug-in
// factory, the plug-in and the host, processing with its buffers and event lists, the streams, and
// the extensions for audio ports, parameters, state, the embedded GUI, host timers and descriptors,
// and latency. Our own declarations of the published C interface (CLAP 1.x), with its names.
//
// Every function is a C function with the platform's C calling convention (cdecl on 32-bit Windows,
// which is what the compilers use for these pointers anyway); bool is the one-byte C bool.
#include <cstdint>

extern "C" {

struct clap_version_t {
  uint32_t major;  // 1 for every release of the stable interface
  uint32_t minor;
  uint32_t revision;
};

/// The interface version this product declares.
inline constexpr clap_version_t kClapVersion = {1, 2, 0};

typedef uint32_t clap_id;
inline constexpr clap_id kClapInvalidId = UINT32_MAX;

inline constexpr uint32_t kClapNameSize = 256;   // names shown to users, terminator included
inline constexpr uint32_t kClapPathSize = 1024;  // module paths of parameters

// Events.

struct clap_event_header_t {
  uint32_t size;      // of the whole event
  uint32_t time;      // sample offset in the block
  uint16_t space_id;  // kClapCoreEventSpace for the events below
  uint16_t type;
  uint32_t flags;
};

inline constexpr uint16_t kClapCoreEventSpace = 0;

enum : uint16_t {
  CLAP_EVENT_PARAM_VALUE = 5,
  CLAP_EVENT_PARAM_MOD = 6,
  CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
  CLAP_EVENT_PARAM_GESTURE_END = 8,
};

enum : uint32_t {
  CLAP_EVENT_IS_LIVE = 1 << 0,  // a user's action rather than automation
  CLAP_EVENT_DONT_RECORD = 1 << 1,
};

struct clap_event_param_value_t {
  clap_event_header_t header;
  clap_id param_id;
  void* cookie;
  int32_t note_id;  // -1 for the whole plug-in, as are the three below
  int16_t port_index;
  int16_t channel;
  int16_t key;
  double value;
};

struct clap_event_param_gesture_t {
  clap_event_header_t header;
  clap_id param_id;
};

struct clap_input_events_t {
  void* ctx;
  uint32_t (*size)(const clap_input_events_t* list);
  const clap_event_header_t* (*get)(const clap_input_events_t* list, uint32_t index);
};

struct clap_output_events_t {
  void* ctx;
  /// Copies the event; false when the list is full.
  bool (*try_push)(const clap_output_events_t* list, const clap_event_header_t* event);
};

// Processing.

struct clap_audio_buffer_t {
  float** data32;
  double** data64;
  uint32_t channel_count;
  uint32_t latency;
  uint64_t constant_mask;  // a hint: the buffer holds its samples all the same
};

struct clap_event_transport_t;

struct clap_process_t {
  int64_t steady_time;
  uint32_t frames_count;
  const clap_event_transport_t* transport;
  const clap_audio_buffer_t* audio_inputs;
  clap_audio_buffer_t* audio_outputs;
  uint32_t audio_inputs_count;
  uint32_t audio_outputs_count;
  const clap_input_events_t* in_events;    // sorted by time
  const clap_output_events_t* out_events;  // to be filled sorted by time
};

typedef int32_t clap_process_status;
enum : clap_process_status {
  CLAP_PROCESS_ERROR = 0,
  CLAP_PROCESS_CONTINUE = 1,
  CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2,
  CLAP_PROCESS_TAIL = 3,
  CLAP_PROCESS_SLEEP = 4,
};

// The host, the plug-in, the factory and the entry.

struct clap_host_t {
  clap_version_t clap_version;
  void* host_data;
  const char* name;
  const char* vendor;
  const char* url;
  const char* version;
  const void* (*get_extension)(const clap_host_t* host, const char* extension_id);  // [thread-safe]
  void (*request_restart)(const clap_host_t* host);                                 // [thread-safe]
  void (*request_process)(const clap_host_t* host);                                 // [thread-safe]
  void (*request_callback)(const clap_host_t* host);                                // [thread-safe]
};

struct clap_plugin_descriptor_t {
  clap_version_t clap_version;
  const char* id;  // reverse-domain, never changed
  const char* name;
  const char* vendor;
  const char* url;
  const char* manual_url;
  const char* support_url;
  const char* version;
  const char* description;
  const char* const* features;  // ended by a null pointer
};

struct clap_plugin_t {
  const clap_plugin_descriptor_t* desc;
  void* plugin_data;
  bool (*init)(const clap_plugin_t* plugin);     // [main]
  void (*destroy)(const clap_plugin_t* plugin);  // [main, inactive]
  bool (*activate)(const clap_plugin_t* plugin, double sample_rate, uint32_t min_frames_count,
                   uint32_t max_frames_count);            // [main, inactive]
  void (*deactivate)(const clap_plugin_t* plugin);        // [main, active]
  bool (*start_processing)(const clap_plugin_t* plugin);  // [audio, active]
  void (*stop_processing)(const clap_plugin_t* plugin);   // [audio, active]
  void (*reset)(const clap_plugin_t* plugin);             // [audio, active]
  clap_process_status (*process)(const clap_plugin_t* plugin, const clap_process_t* process);  // [audio]
  const void* (*get_extension)(const clap_plugin_t* plugin, const char* id);  // [thread-safe]
  void (*on_main_thread)(const clap_plugin_t* plugin);                        // [main]
};

inline constexpr char kClapPluginFactoryId[] = "clap.plugin-factory";

struct clap_plugin_factory_t {  // every function [thread-safe]
  uint32_t (*get_plugin_count)(const clap_plugin_factory_t* factory);
  const clap_plugin_descriptor_t* (*get_plugin_descriptor)(const clap_plugin_factory_t* factory,
                                                           uint32_t index);
  /// The host's record must outlive the plug-in; the plug-in may not call the host before init.
  const clap_plugin_t* (*create_plugin)(const clap_plugin_factory_t* factory, const clap_host_t* host,
                                        const char* plugin_id);
};

/// The one symbol a CLAP file exports, under the name "clap_entry".
struct clap_plugin_entry_t {
  clap_version_t clap_version;
  bool (*init)(const char* plugin_path);  // first, and once per deinit
  void (*deinit)();
  const void* (*get_factory)(const char* factory_id);  // [thread-safe]
};

// Streams: reads and writes may move fewer bytes than asked.

struct clap_istream_t {
  void* ctx;
  /// Bytes read; 0 at the end, -1 on an error.
  int64_t (*read)(const clap_istream_t* stream, void* buffer, uint64_t size);
};

struct clap_ostream_t {
  void* ctx;
  /// Bytes written; -1 on an error.
  int64_t (*write)(const clap_ostream_t* stream, const void* buffer, uint64_t size);
};

// Audio ports.

inline constexpr char kClapExtAudioPorts[] = "clap.audio-ports";
inline constexpr char kClapPortMono[] = "mono";
inline constexpr char kClapPortStereo[] = "stereo";
enum : uint32_t { CLAP_AUDIO_PORT_IS_MAIN = 1 << 0 };

struct clap_audio_port_info_t {
  clap_id id;
  char name[kClapNameSize];
  uint32_t flags;
  uint32_t channel_count;
  const char* port_type;
  clap_id in_place_pair;  // kClapInvalidId: no in-place processing
};

struct clap_plugin_audio_ports_t {  // [main]
  uint32_t (*count)(const clap_plugin_t* plugin, bool is_input);
  bool (*get)(const clap_plugin_t* plugin, uint32_t index, bool is_input, clap_audio_port_info_t* info);
};

// Parameters.

inline constexpr char kClapExtParams[] = "clap.params";

enum : uint32_t {
  CLAP_PARAM_IS_STEPPED = 1 << 0,
  CLAP_PARAM_IS_BYPASS = 1 << 4,  // 0: not bypassed, 1: bypassed
  CLAP_PARAM_IS_AUTOMATABLE = 1 << 5,
};

enum : uint32_t { CLAP_PARAM_RESCAN_VALUES = 1 << 0 };

struct clap_param_info_t {
  clap_id id;
  uint32_t flags;
  void* cookie;
  char name[kClapNameSize];
  char module[kClapPathSize];
  double min_value;
  double max_value;
  double default_value;
};

struct clap_plugin_params_t {
  uint32_t (*count)(const clap_plugin_t* plugin);                                                // [main]
  bool (*get_info)(const clap_plugin_t* plugin, uint32_t param_index, clap_param_info_t* info);  // [main]
  bool (*get_value)(const clap_plugin_t* plugin, clap_id param_id, double* value);               // [main]
  bool (*value_to_text)(const clap_plugin_t* plugin, clap_id param_id, double value, char* text,
                        uint32_t capacity);  // [main]
  bool (*text_to_value)(const clap_plugin_t* plugin, clap_id param_id, const char* text,
                        double* value);  // [main]
  /// Parameter changes without audio. [audio while active, else main; never during process]
  void (*flush)(const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out);
};

struct clap_host_params_t {
  void (*rescan)(const clap_host_t* host, uint32_t flags);                   // [main]
  void (*clear)(const clap_host_t* host, clap_id param_id, uint32_t flags);  // [main]
  void (*request_flush)(const clap_host_t* host);                            // [thread-safe, not audio]
};

// State.

inline constexpr char kClapExtState[] = "clap.state";

struct clap_plugin_state_t {  // [main]
  bool (*save)(const clap_plugin_t* plugin, const clap_ostream_t* stream);
  bool (*load)(const clap_plugin_t* plugin, const clap_istream_t* stream);
};

// The embedded GUI.

inline constexpr char kClapExtGui[] = "clap.gui";
inline constexpr char kClapWindowApiWin32[] = "win32";
inline constexpr char kClapWindowApiX11[] = "x11";

struct clap_window_t {
  const char* api;
  union {
    void* cocoa;
    unsigned long x11;
    void* win32;
    void* ptr;
  };
};

struct clap_gui_resize_hints_t {
  bool can_resize_horizontally;
  bool can_resize_vertically;
  bool preserve_aspect_ratio;
  uint32_t aspect_ratio_width;
  uint32_t aspect_ratio_height;
};

struct clap_plugin_gui_t {  // [main]
  bool (*is_api_supported)(const clap_plugin_t* plugin, const char* api, bool is_floating);
  bool (*get_preferred_api)(const clap_plugin_t* plugin, const char** api, bool* is_floating);
  bool (*create)(const clap_plugin_t* plugin, const char* api, bool is_floating);
  void (*destroy)(const clap_plugin_t* plugin);
  bool (*set_scale)(const clap_plugin_t* plugin, double scale);
  bool (*get_size)(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
  bool (*can_resize)(const clap_plugin_t* plugin);
  bool (*get_resize_hints)(const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints);
  bool (*adjust_size)(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
  bool (*set_size)(const clap_plugin_t* plugin, uint32_t width, uint32_t height);
  bool (*set_parent)(const clap_plugin_t* plugin, const clap_window_t* window);
  bool (*set_transient)(const clap_plugin_t* plugin, const clap_window_t* window);
  void (*suggest_title)(const clap_plugin_t* plugin, const char* title);
  bool (*show)(const clap_plugin_t* plugin);
  bool (*hide)(const clap_plugin_t* plugin);
};

struct clap_host_gui_t {  // [thread-safe]
  void (*resize_hints_changed)(const clap_host_t* host);
  bool (*request_resize)(const clap_host_t* host, uint32_t width, uint32_t height);
  bool (*request_show)(const clap_host_t* host);
  bool (*request_hide)(const clap_host_t* host);
  void (*closed)(const clap_host_t* host, bool was_destroyed);
};

// The host's timers and descriptors, which drive a GUI on the main thread.

inline constexpr char kClapExtTimerSupport[] = "clap.timer-support";

struct clap_plugin_timer_support_t {
  void (*on_timer)(const clap_plugin_t* plugin, clap_id timer_id);  // [main]
};

struct clap_host_timer_support_t {  // [main]
  bool (*register_timer)(const clap_host_t* host, uint32_t period_ms, clap_id* timer_id);
  bool (*unregister_timer)(const clap_host_t* host, clap_id timer_id);
};

inline constexpr char kClapExtPosixFdSupport[] = "clap.posix-fd-support";
enum : uint32_t { CLAP_POSIX_FD_READ = 1 << 0, CLAP_POSIX_FD_WRITE = 1 << 1, CLAP_POSIX_FD_ERROR = 1 << 2 };

struct clap_plugin_posix_fd_support_t {
  void (*on_fd)(const clap_plugin_t* plugin, int fd, uint32_t flags);  // [main]
};

struct clap_host_posix_fd_support_t {  // [main]
  bool (*register_fd)(const clap_host_t* host, int fd, uint32_t flags);
  bool (*modify_fd)(const clap_host_t* host, int fd, uint32_t flags);
  bool (*unregister_fd)(const clap_host_t* host, int fd);
};

// Latency.

inline constexpr char kClapExtLatency[] = "clap.latency";

struct clap_plugin_latency_t {
  uint32_t (*get)(const clap_plugin_t* plugin);  // [main, while active or activating]
};

}  // extern "C"

static_assert(sizeof(clap_event_header_t) == 16, "the published event header");
static_assert(sizeof(clap_event_param_value_t) == (sizeof(void*) == 4 ? 48 : 56), "the published event");
static_assert(sizeof(clap_param_info_t) == 1320, "the published record");
