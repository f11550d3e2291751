/*
 * Loads a VST 3 module, calls its entry through Vst3Module and takes its plug-in factory, along
 * with the newer factory interfaces when the factory answers for them. create picks the factory's
 * first audio effect class and hands it to Vst3Instance to set up. The destructor calls the
 * module's exit only after the factory references are released.
 */
#include "Vst3Host.h"

#include <cstring>

#include "Vst3Module.h"

Vst3Host::~Vst3Host() {
  // All factory references are dropped before exit, so no factory object outlives the module's
  // exit.
  factory3_.reset();
  factory2_.reset();
  factory_.reset();
  if (exit_) Vst3Module::leave(exit_);
}

bool Vst3Host::load(const std::string& path) {
  const std::string module = Vst3Module::modulePath(path);
  if (!library_.open(module)) {
    error_ = module + ": " + library_.error();
    return false;
  }
  void* entry = library_.symbol(Vst3Module::kEntryName);
  void* exit = library_.symbol(Vst3Module::kExitName);
  auto* getFactory = reinterpret_cast<vst3::GetFactoryProc>(library_.symbol("GetPluginFactory"));
  if (!entry || !exit || !getFactory) {
    error_ =
        module + " lacks " + Vst3Module::kEntryName + ", " + Vst3Module::kExitName + " or GetPluginFactory";
    return false;
  }
  if (!Vst3Module::enter(entry, library_.handle())) {
    error_ = std::string("the module's ") + Vst3Module::kEntryName + " failed";
    return false;
  }
  // Stored only after a successful entry, so the destructor calls exit only for a module that was
  // entered.
  exit_ = exit;
  factory_ = Vst3Ptr<vst3::IPluginFactory>(getFactory());
  if (!factory_) {
    error_ = "no factory";
    return false;
  }
  factory2_ = vst3Query<vst3::IPluginFactory2>(factory_.get());
  factory3_ = vst3Query<vst3::IPluginFactory3>(factory_.get());
  return true;
}

std::unique_ptr<Vst3Instance> Vst3Host::create(bool runLoop) {
  // The factory_ test leaves create returning "no audio effect class" when load never produced a
  // factory.
  for (int32_t i = 0; factory_ && i < factory_->countClasses(); ++i) {
    vst3::PClassInfo info{};
    // Classes that fail getClassInfo or have another category are skipped. The first audio effect
    // class found is final, even when making it fails.
    if (factory_->getClassInfo(i, &info) != vst3::kResultOk ||
        std::strcmp(info.category, vst3::kVstAudioEffectClass) != 0)
      continue;
    auto instance = std::make_unique<Vst3Instance>(runLoop);
    if (instance->make(*factory_.get(), info.cid)) return instance;
    error_ = instance->error();
    return nullptr;
  }
  error_ = "no audio effect class";
  return nullptr;
}
