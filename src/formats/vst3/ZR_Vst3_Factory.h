#pragma once
#include <cstdint>

#include "formats/vst3/ZR_Vst3_Abi.h"

/// The module's one factory: who makes the product, and its one class, the product as a VST 3 audio
/// effect, whose instances it makes. One static object for the module's life, which the hosts'
/// reference counts do not end. [the host's main thread]
class ZR_Vst3_Factory final : public vst3::IPluginFactory3 {
 public:
  /// The product's class id, chosen once and never to change: hosts keep it in their projects, and
  /// a project saved on one platform finds the plug-in on another by it.
  static constexpr vst3::Uid kClassId = vst3::uid(0x550E5425, 0xA4064B2C, 0xAAE382F1, 0x9D16EA60);

  static ZR_Vst3_Factory& instance();

  /// The module as its host opens and closes it (ModuleEntry and ModuleExit, InitDll and
  /// ExitDll), in nested pairs: the last close lets go of what the host gave the factory.
  static bool openModule();
  static bool closeModule();

  /// The host's context given to the factory, or null.
  vst3::FUnknown* hostContext() const { return context_; }

  vst3::tresult ZR_COM_CALL queryInterface(const vst3::TUID iid, void** obj) override;
  uint32_t ZR_COM_CALL addRef() override { return 1; }
  uint32_t ZR_COM_CALL release() override { return 1; }

  vst3::tresult ZR_COM_CALL getFactoryInfo(vst3::PFactoryInfo* info) override;
  int32_t ZR_COM_CALL countClasses() override { return 1; }
  vst3::tresult ZR_COM_CALL getClassInfo(int32_t index, vst3::PClassInfo* info) override;
  /// Makes an instance of the class, answering for the interface iid.
  vst3::tresult ZR_COM_CALL createInstance(vst3::FIDString cid, vst3::FIDString iid, void** obj) override;
  vst3::tresult ZR_COM_CALL getClassInfo2(int32_t index, vst3::PClassInfo2* info) override;
  vst3::tresult ZR_COM_CALL getClassInfoUnicode(int32_t index, vst3::PClassInfoW* info) override;
  vst3::tresult ZR_COM_CALL setHostContext(vst3::FUnknown* context) override;

 private:
  ZR_Vst3_Factory() = default;

  vst3::FUnknown* context_ = nullptr;  // with a reference of ours
  int32_t opened_ = 0;
};
