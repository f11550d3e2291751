/*
 * Finds and calls a VST 3 module for hosts on Windows. A bundle folder resolves to the .vst3 file
 * for this process's pointer width. InitDll and ExitDll take no arguments, so enter drops the
 * module handle. An id's text reads its bytes as a GUID, so the same class gets the same text as
 * on Linux.
 */
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "Vst3Module.h"

const char* const Vst3Module::kEntryName = "InitDll";
const char* const Vst3Module::kExitName = "ExitDll";
const bool Vst3Module::kHostsRunLoop = false;

std::string Vst3Module::modulePath(const std::string& bundle) {
  const DWORD attributes = GetFileAttributesA(bundle.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return bundle;
  std::string folder = bundle;
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  // Either separator counts, so "C:/p/Foo.vst3" and "C:\p\Foo.vst3" give the same name.
  const size_t separator = folder.find_last_of("\\/");
  std::string name = folder.substr(separator == std::string::npos ? 0 : separator + 1);
  name = name.substr(0, name.rfind(".vst3"));
  // With 8-byte pointers, "C:\p\Foo.vst3" gives "C:\p\Foo.vst3\Contents\x86_64-win\Foo.vst3".
  const char* architecture = sizeof(void*) == 8 ? "x86_64-win" : "x86-win";
  return folder + "\\Contents\\" + architecture + "\\" + name + ".vst3";
}

bool Vst3Module::enter(void* address, void*) { return reinterpret_cast<bool (*)()>(address)(); }

bool Vst3Module::leave(void* address) { return reinterpret_cast<bool (*)()>(address)(); }

// The bytes as the GUID Windows reads in them.
std::string Vst3Module::canonicalText(const char (&id)[16]) {
  GUID guid;
  // The bytes are taken in memory order. On little-endian x86, bytes 01 02 03 04 become Data1
  // 0x04030201, written "04030201".
  std::memcpy(&guid, id, sizeof guid);
  char text[33];
  std::snprintf(text, sizeof text, "%08lX%04X%04X", static_cast<unsigned long>(guid.Data1), guid.Data2,
                guid.Data3);
  // Data1, Data2 and Data3 fill 8+4+4 = 16 digits. The eight Data4 bytes follow in order at 16
  // through 31.
  for (int i = 0; i < 8; ++i) std::snprintf(text + 16 + 2 * i, 3, "%02X", guid.Data4[i]);
  return text;
}
