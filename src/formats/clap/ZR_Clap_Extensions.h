#pragma once
#include "formats/clap/ZR_Clap_Abi.h"

// The extensions the plug-in offers, each a table of functions over ZR_Clap_Plugin::of(plugin).

/// One mono input, one stereo output, both main, no in-place pairing.
extern const clap_plugin_audio_ports_t ZR_Clap_audioPorts;
/// The format-neutral parameters: the bypass and the cutoff in hertz.
extern const clap_plugin_params_t ZR_Clap_params;
/// The state: the preset file's bytes.
extern const clap_plugin_state_t ZR_Clap_state;
/// No latency: the filter's output belongs to the sample it comes from.
extern const clap_plugin_latency_t ZR_Clap_latency;
/// The embedded editor, and the host's timer and descriptor that drive it.
extern const clap_plugin_gui_t ZR_Clap_gui;
extern const clap_plugin_timer_support_t ZR_Clap_timerSupport;
extern const clap_plugin_posix_fd_support_t ZR_Clap_posixFdSupport;
