#pragma once
#include <string>

/// What differs between platforms in how a host finds and opens a VST 3 module, and in how it
/// reads an id: the module of a bundle for this host's processor and system, the functions it
/// calls after opening and before closing the module, and the id's canonical text.
namespace Vst3Module {

/// The module in the bundle folder bundle (Contents/<architecture>/<name>.<suffix>); a path that
/// is no folder is taken as the module itself.
std::string modulePath(const std::string& bundle);
/// The exports called after loading the module (with the module's handle on Linux) and before
/// unloading it.
extern const char* const kEntryName;
extern const char* const kExitName;
/// Calls the module's entry or exit function at address; its answer.
bool enter(void* address, void* module);
bool leave(void* address);
/// The 32 hexadecimal digits a host writes for the 16 bytes of an id, as this platform's hosts
/// read its bytes (a GUID on Windows): the same class has the same text on every platform.
std::string canonicalText(const char (&id)[16]);
/// Whether this platform's hosts give plug-in views a run loop (Linux hosts do).
extern const bool kHostsRunLoop;

}  // namespace Vst3Module
