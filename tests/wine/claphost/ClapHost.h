#pragma once
#include <memory>
#include <string>

#include "ClapInstance.h"
#include "PluginLibrary.h"
#include "formats/clap/ZR_Clap_Abi.h"

/// A small CLAP host of our own: loads a plug-in file, initialises its entry, finds the plug-in
/// factory and makes plug-ins with it, each with a host record of its own (ClapInstance). The file
/// is deinitialised and unloaded with the host. [the host's main thread]
class ClapHost {
 public:
  ClapHost() = default;
  ~ClapHost();
  ClapHost(const ClapHost&) = delete;
  ClapHost& operator=(const ClapHost&) = delete;

  /// Loads path, checks the entry's version, initialises it and finds the factory; false with
  /// error() telling why.
  bool load(const std::string& path);
  const std::string& error() const { return error_; }
  void* module() const { return library_.handle(); }
  const clap_plugin_entry_t* entry() const { return entry_; }
  const clap_plugin_factory_t* factory() const { return factory_; }
  /// The descriptor of the factory's plug-in at index, or null.
  const clap_plugin_descriptor_t* descriptor(uint32_t index = 0) const;

  /// A plug-in of id (the first descriptor's by default), made and initialised, with the host's
  /// extensions chosen by options; null when the factory or init refuse it.
  std::unique_ptr<ClapInstance> create(ClapInstance::Options options = {}, const char* id = nullptr);

 private:
  PluginLibrary library_;
  const clap_plugin_entry_t* entry_ = nullptr;
  const clap_plugin_factory_t* factory_ = nullptr;
  std::string error_;
};
