#pragma once
// The virtual ALSA devices the wave device's tests play through: the default PCM writes playback
// into DIRECTORY/out.raw over the null device and captures DIRECTORY/in.raw through a copy stage
// (without it Wine asks for more frames in one read than the file plugin holds), keeping what it
// read in DIRECTORY/copy.raw. ALSA_CONFIG_PATH names the file this text is written to.
#include <string>

inline std::string ZR_test_alsa_config(const std::string& directory) {
  const std::string& d = directory;
  return "pcm.!default { type asym; playback.pcm \"qorm_out\"; capture.pcm \"qorm_in\" }\n"
         "pcm.qorm_out { type file; slave.pcm \"null\"; file \"" +
         d + "/out.raw\"; format \"raw\" }\n" +
         "pcm.qorm_in { type copy; slave.pcm \"qorm_in_file\" }\n"
         "pcm.qorm_in_file { type file; slave.pcm \"null\"; file \"" +
         d + "/copy.raw\"; infile \"" + d + "/in.raw\"; format \"raw\" }\n";
}
