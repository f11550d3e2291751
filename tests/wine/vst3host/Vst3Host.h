#pragma once
#include <memory>
#include <string>

#include "PluginLibrary.h"
#include "Vst3Instance.h"

/// A small VST 3 host of our own: loads a bundle (or a module file itself), calls the module's
/// entry, takes its factory and makes plug-ins of its classes with it (Vst3Instance). The factory
/// is released and the module's exit called before it is unloaded with the host. [the host's main
/// thread]
class Vst3Host {
 public:
  Vst3Host() = default;
  ~Vst3Host();
  Vst3Host(const Vst3Host&) = delete;
  Vst3Host& operator=(const Vst3Host&) = delete;

  /// Loads the module of path, enters it and takes its factory; false with error() telling why.
  bool load(const std::string& path);
  const std::string& error() const { return error_; }
  void* module() const { return library_.handle(); }
  vst3::IPluginFactory& factory() const { return *factory_.get(); }
  /// The factory's newer forms, or null.
  vst3::IPluginFactory2* factory2() const { return factory2_.get(); }
  vst3::IPluginFactory3* factory3() const { return factory3_.get(); }

  /// A plug-in of the factory's first audio effect class, made and set up; null, with error()
  /// telling why, when it is refused.
  std::unique_ptr<Vst3Instance> create(bool runLoop = true);

 private:
  PluginLibrary library_;
  void* exit_ = nullptr;  // the module's exit, once entered
  Vst3Ptr<vst3::IPluginFactory> factory_;
  Vst3Ptr<vst3::IPluginFactory2> factory2_;
  Vst3Ptr<vst3::IPluginFactory3> factory3_;
  std::string error_;
};
