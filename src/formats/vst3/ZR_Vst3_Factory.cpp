/*
 * Holds the module's single static factory, which describes one audio-effect class in plain,
 * extended and UTF-16 forms and makes its instances. openModule and closeModule count nested
 * opens, and the last close drops the host context that setHostContext holds a reference to.
 * Reference counting on the factory itself is fixed at one.
 */
#include "formats/vst3/ZR_Vst3_Factory.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "app/ZR_Product.h"
#include "app/ZR_Version.h"
#include "formats/vst3/ZR_Vst3_Plugin.h"
#include "formats/vst3/ZR_Vst3_Text.h"

namespace {

// The effect's kind as hosts sort their plug-ins.
constexpr char kSubCategories[] = "Fx|Filter";
// The interface version the product's declarations follow.
constexpr char kInterfaceVersion[] = "VST 3.7";

template <size_t N>
void copy(char (&field)[N], const char* text) {
  // snprintf cuts text longer than the field and always ends it with a terminator, so text of N or
  // more characters arrives as its first N-1.
  std::snprintf(field, N, "%s", text);
}

// What every form of the class's information begins with.
template <class Info>
void describe(Info& info) {
  // Zeroing first leaves every field the callers do not fill empty and terminated.
  std::memset(&info, 0, sizeof info);
  std::memcpy(info.cid, ZR_Vst3_Factory::kClassId.bytes, sizeof info.cid);
  info.cardinality = vst3::PClassInfo::kManyInstances;
  copy(info.category, vst3::kVstAudioEffectClass);
}

}  // namespace

ZR_Vst3_Factory& ZR_Vst3_Factory::instance() {
  static ZR_Vst3_Factory factory;
  return factory;
}

bool ZR_Vst3_Factory::openModule() {
  ++instance().opened_;
  return true;
}

bool ZR_Vst3_Factory::closeModule() {
  ZR_Vst3_Factory& self = instance();
  // A close without a matching open is refused, so opened_ never goes negative.
  if (self.opened_ == 0) return false;
  // Two opens and then two closes take the count 2, 1, 0, and only the last close releases the
  // context.
  if (--self.opened_ == 0) self.setHostContext(nullptr);
  return true;
}

vst3::tresult ZR_Vst3_Factory::queryInterface(const vst3::TUID iid, void** obj) {
  if (!obj) return vst3::kInvalidArgument;
  // Every factory interface is answered with the same pointer, since IPluginFactory3 extends the
  // others; no reference is added because addRef does no counting here.
  if (vst3::FUnknown::iid == iid || vst3::IPluginFactory::iid == iid || vst3::IPluginFactory2::iid == iid ||
      vst3::IPluginFactory3::iid == iid) {
    *obj = static_cast<vst3::IPluginFactory3*>(this);
    return vst3::kResultOk;
  }
  *obj = nullptr;
  return vst3::kNoInterface;
}

vst3::tresult ZR_Vst3_Factory::getFactoryInfo(vst3::PFactoryInfo* info) {
  if (!info) return vst3::kInvalidArgument;
  std::memset(info, 0, sizeof *info);
  copy(info->vendor, ZR_Product::vendor);
  copy(info->url, ZR_Product::vendor);
  info->flags = vst3::PFactoryInfo::kUnicode;
  return vst3::kResultOk;
}

vst3::tresult ZR_Vst3_Factory::getClassInfo(int32_t index, vst3::PClassInfo* info) {
  if (index != 0 || !info) return vst3::kInvalidArgument;
  describe(*info);
  copy(info->name, ZR_Product::effectName);
  return vst3::kResultOk;
}

// The component is its own controller, so it runs in one place: not distributable.
vst3::tresult ZR_Vst3_Factory::getClassInfo2(int32_t index, vst3::PClassInfo2* info) {
  if (index != 0 || !info) return vst3::kInvalidArgument;
  describe(*info);
  copy(info->name, ZR_Product::effectName);
  copy(info->subCategories, kSubCategories);
  copy(info->vendor, ZR_Product::vendor);
  copy(info->version, ZR_Version::text);
  copy(info->sdkVersion, kInterfaceVersion);
  return vst3::kResultOk;
}

vst3::tresult ZR_Vst3_Factory::getClassInfoUnicode(int32_t index, vst3::PClassInfoW* info) {
  if (index != 0 || !info) return vst3::kInvalidArgument;
  describe(*info);
  ZR_Vst3_Text::put(ZR_Product::effectName, info->name);
  copy(info->subCategories, kSubCategories);
  ZR_Vst3_Text::put(ZR_Product::vendor, info->vendor);
  ZR_Vst3_Text::put(ZR_Version::text, info->version);
  ZR_Vst3_Text::put(kInterfaceVersion, info->sdkVersion);
  return vst3::kResultOk;
}

vst3::tresult ZR_Vst3_Factory::createInstance(vst3::FIDString cid, vst3::FIDString iid, void** obj) {
  if (!obj) return vst3::kInvalidArgument;
  *obj = nullptr;
  if (!cid || !iid || !(kClassId == cid)) return vst3::kInvalidArgument;
  ZR_Vst3_Plugin* plugin = new (std::nothrow) ZR_Vst3_Plugin;
  if (!plugin) return vst3::kOutOfMemory;
  // The answer holds the host's reference; without one the plug-in goes with the maker's.
  const vst3::tresult answer = plugin->queryInterface(iid, obj);
  plugin->release();
  return answer;
}

vst3::tresult ZR_Vst3_Factory::setHostContext(vst3::FUnknown* context) {
  // Adding before releasing keeps a context passed in again from reaching zero in between.
  if (context) context->addRef();
  if (context_) context_->release();
  context_ = context;
  return vst3::kResultOk;
}
