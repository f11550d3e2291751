/*
 * Loads a CLAP plug-in library, checks and initializes its entry, then fetches the plug-in factory
 * that instances are made from. descriptor and create return null until load succeeds. Every
 * failure after init clears entry_, so the destructor calls deinit only on an entry whose init
 * succeeded.
 */
#include "ClapHost.h"

ClapHost::~ClapHost() {
  if (entry_) entry_->deinit();
}

bool ClapHost::load(const std::string& path) {
  if (!library_.open(path)) {
    error_ = library_.error();
    return false;
  }
  entry_ = static_cast<const clap_plugin_entry_t*>(library_.symbol("clap_entry"));
  if (!entry_) {
    error_ = "no clap_entry in " + path;
    return false;
  }
  // All three entry functions are called later without checks.
  if (entry_->clap_version.major < 1 || !entry_->init || !entry_->deinit || !entry_->get_factory) {
    error_ = "an entry of no released interface";
    entry_ = nullptr;
    return false;
  }
  if (!entry_->init(path.c_str())) {
    error_ = "the entry refused init";
    entry_ = nullptr;
    return false;
  }
  factory_ = static_cast<const clap_plugin_factory_t*>(entry_->get_factory(kClapPluginFactoryId));
  if (!factory_) error_ = "no plug-in factory";
  return factory_ != nullptr;
}

const clap_plugin_descriptor_t* ClapHost::descriptor(uint32_t index) const {
  return factory_ ? factory_->get_plugin_descriptor(factory_, index) : nullptr;
}

std::unique_ptr<ClapInstance> ClapHost::create(ClapInstance::Options options, const char* id) {
  const clap_plugin_descriptor_t* first = descriptor();
  // With no id, the first descriptor's id is used; an empty factory yields null.
  if (!factory_ || (!id && !first)) return nullptr;
  auto instance = std::make_unique<ClapInstance>(options);
  if (!instance->make(*factory_, id ? id : first->id)) return nullptr;
  return instance;
}
