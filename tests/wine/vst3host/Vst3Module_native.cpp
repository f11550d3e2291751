/*
 * Finds and calls a VST 3 module for hosts on Linux. A bundle folder resolves to its x86_64-linux
 * shared object. ModuleEntry gets the module's handle and ModuleExit gets nothing. An id's text is
 * its 16 bytes in order.
 */
#include <sys/stat.h>

#include <cstdio>

#include "Vst3Module.h"

const char* const Vst3Module::kEntryName = "ModuleEntry";
const char* const Vst3Module::kExitName = "ModuleExit";
const bool Vst3Module::kHostsRunLoop = true;

std::string Vst3Module::modulePath(const std::string& bundle) {
  struct stat about {};
  // A path that stat cannot read, or that is no folder, comes back unchanged.
  if (stat(bundle.c_str(), &about) != 0 || !S_ISDIR(about.st_mode)) return bundle;
  std::string folder = bundle;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const size_t slash = folder.find_last_of('/');
  // Trailing slashes are dropped first, except for a lone "/", so "/p/Foo.vst3/" yields the name
  // "Foo.vst3".
  std::string name = folder.substr(slash == std::string::npos ? 0 : slash + 1);
  // Without ".vst3", rfind gives npos and the whole name stays. So "/p/Foo.vst3" gives
  // "/p/Foo.vst3/Contents/x86_64-linux/Foo.so".
  name = name.substr(0, name.rfind(".vst3"));
  return folder + "/Contents/x86_64-linux/" + name + ".so";
}

bool Vst3Module::enter(void* address, void* module) {
  return reinterpret_cast<bool (*)(void*)>(address)(module);
}

bool Vst3Module::leave(void* address) { return reinterpret_cast<bool (*)()>(address)(); }

// The bytes in order.
std::string Vst3Module::canonicalText(const char (&id)[16]) {
  char text[33];
  // A size of 3 fits two digits and a terminator, so byte 0x0A becomes "0A". The last call ends
  // the text at index 32.
  for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02X", static_cast<unsigned char>(id[i]));
  return text;
}
