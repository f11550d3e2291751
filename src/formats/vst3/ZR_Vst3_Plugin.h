#pragma once
#include "app/ZR_Application.h"
#include "formats/common/ZR_Format_Params.h"
#include "formats/vst3/ZR_Vst3_Object.h"

class ZR_Vst3_View;

/// The product as a VST 3 plug-in: one object that is the component, its audio processor and its
/// own edit controller, over one application, as every format drives it. One object needs no
/// connection between a component and a controller, and its editor, its blocks and its state work
/// on the one application, as in the other formats; its class is therefore not distributable.
///
/// Component and controller calls come on the host's main thread, process on its audio thread
/// (setProcessing on either); the editor's edits reach the host's component handler on the GUI
/// thread, the main thread.
class ZR_Vst3_Plugin final
    : public ZR_Vst3_Object<ZR_Vst3_Plugin, vst3::IComponent, vst3::IAudioProcessor, vst3::IEditController> {
 public:
  ZR_Vst3_Plugin() = default;
  ZR_Vst3_Plugin(const ZR_Vst3_Plugin&) = delete;
  ZR_Vst3_Plugin& operator=(const ZR_Vst3_Plugin&) = delete;

  ZR_Application& application() { return app_; }
  ZR_Format_Params& params() { return params_; }
  /// Whether the application is built: from initialize to terminate. [main]
  bool built() const { return built_; }
  /// The host's handler of the controller's edits, or null. [main]
  vst3::IComponentHandler* handler() const { return handler_; }
  /// The host's context given at initialize, or null. [main]
  vst3::FUnknown* context() const { return context_; }
  /// The view that ends, before it goes. [main]
  void forget(ZR_Vst3_View* view);

  vst3::tresult ZR_COM_CALL queryInterface(const vst3::TUID iid, void** obj) override;

  // IPluginBase: the application is built at initialize and destroyed at terminate.
  vst3::tresult ZR_COM_CALL initialize(vst3::FUnknown* context) override;
  vst3::tresult ZR_COM_CALL terminate() override;

  // IComponent (ZR_Vst3_Plugin.cpp): one mono audio input, one stereo audio output, the state.
  vst3::tresult ZR_COM_CALL getControllerClassId(vst3::TUID classId) override;
  vst3::tresult ZR_COM_CALL setIoMode(vst3::IoMode mode) override;
  int32_t ZR_COM_CALL getBusCount(vst3::MediaType type, vst3::BusDirection dir) override;
  vst3::tresult ZR_COM_CALL getBusInfo(vst3::MediaType type, vst3::BusDirection dir, int32_t index,
                                       vst3::BusInfo& bus) override;
  vst3::tresult ZR_COM_CALL getRoutingInfo(vst3::RoutingInfo& inInfo, vst3::RoutingInfo& outInfo) override;
  vst3::tresult ZR_COM_CALL activateBus(vst3::MediaType type, vst3::BusDirection dir, int32_t index,
                                        vst3::TBool state) override;
  vst3::tresult ZR_COM_CALL setActive(vst3::TBool state) override;
  /// The state in and out: the preset file's bytes. The controller's setState and getState are
  /// these too (the same names), so its state is the same bytes, as is setComponentState's.
  vst3::tresult ZR_COM_CALL setState(vst3::IBStream* state) override;
  vst3::tresult ZR_COM_CALL getState(vst3::IBStream* state) override;

  // IAudioProcessor (ZR_Vst3_Processor.cpp).
  vst3::tresult ZR_COM_CALL setBusArrangements(vst3::SpeakerArrangement* inputs, int32_t numIns,
                                               vst3::SpeakerArrangement* outputs, int32_t numOuts) override;
  vst3::tresult ZR_COM_CALL getBusArrangement(vst3::BusDirection dir, int32_t index,
                                              vst3::SpeakerArrangement& arr) override;
  vst3::tresult ZR_COM_CALL canProcessSampleSize(int32_t symbolicSampleSize) override;
  uint32_t ZR_COM_CALL getLatencySamples() override { return 0; }
  vst3::tresult ZR_COM_CALL setupProcessing(vst3::ProcessSetup& setup) override;
  vst3::tresult ZR_COM_CALL setProcessing(vst3::TBool state) override;
  /// One block, cut at the parameter changes. [audio] No allocation, no locks.
  vst3::tresult ZR_COM_CALL process(vst3::ProcessData& data) override;
  uint32_t ZR_COM_CALL getTailSamples() override { return 0; }

  // IEditController (ZR_Vst3_Controller.cpp): the format-neutral parameters, normalised as the knob
  // travels.
  vst3::tresult ZR_COM_CALL setComponentState(vst3::IBStream* state) override;
  int32_t ZR_COM_CALL getParameterCount() override;
  vst3::tresult ZR_COM_CALL getParameterInfo(int32_t paramIndex, vst3::ParameterInfo& info) override;
  vst3::tresult ZR_COM_CALL getParamStringByValue(vst3::ParamID id, vst3::ParamValue valueNormalized,
                                                  vst3::String128 string) override;
  vst3::tresult ZR_COM_CALL getParamValueByString(vst3::ParamID id, vst3::TChar* string,
                                                  vst3::ParamValue& valueNormalized) override;
  vst3::ParamValue ZR_COM_CALL normalizedParamToPlain(vst3::ParamID id,
                                                      vst3::ParamValue valueNormalized) override;
  vst3::ParamValue ZR_COM_CALL plainParamToNormalized(vst3::ParamID id, vst3::ParamValue plainValue) override;
  vst3::ParamValue ZR_COM_CALL getParamNormalized(vst3::ParamID id) override;
  vst3::tresult ZR_COM_CALL setParamNormalized(vst3::ParamID id, vst3::ParamValue value) override;
  vst3::tresult ZR_COM_CALL setComponentHandler(vst3::IComponentHandler* handler) override;
  /// The editor's view; one at a time.
  vst3::IPlugView* ZR_COM_CALL createView(vst3::FIDString name) override;

 private:
  friend ZR_Vst3_Object;
  ~ZR_Vst3_Plugin();

  ZR_Application app_;
  ZR_Format_Params params_{app_};
  bool built_ = false;
  vst3::FUnknown* context_ = nullptr;           // with a reference of ours
  vst3::IComponentHandler* handler_ = nullptr;  // with a reference of ours
  ZR_Vst3_View* view_ = nullptr;                // the editor's view while it lives
};
