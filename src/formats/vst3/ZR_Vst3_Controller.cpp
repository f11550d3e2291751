// The plug-in as its own edit controller: the format-neutral parameters in VST 3's terms (values
// normalised as the knob travels, texts in UTF-16), the host's component handler and the editor's
// view.
#include <cstring>
#include <new>

#include "formats/vst3/ZR_Vst3_Plugin.h"
#include "formats/vst3/ZR_Vst3_Text.h"
#include "formats/vst3/ZR_Vst3_View.h"

// The component's state is the whole state, whichever of the two a host hands to which.
vst3::tresult ZR_Vst3_Plugin::setComponentState(vst3::IBStream* state) { return setState(state); }

int32_t ZR_Vst3_Plugin::getParameterCount() { return ZR_Format_Params::kCount; }

// Both can be automated; the bypass is a switch, and the host's bypass.
vst3::tresult ZR_Vst3_Plugin::getParameterInfo(int32_t paramIndex, vst3::ParameterInfo& info) {
  ZR_Format_Params::Info about{};
  if (paramIndex < 0 || !params_.info(static_cast<uint32_t>(paramIndex), about))
    return vst3::kInvalidArgument;
  std::memset(&info, 0, sizeof info);
  info.id = about.id;
  ZR_Vst3_Text::put(about.name, info.title);
  ZR_Vst3_Text::put(about.name, info.shortTitle);
  ZR_Vst3_Text::put(about.unit, info.units);
  info.stepCount =
      (about.flags & ZR_Format_Params::kStepped) ? static_cast<int32_t>(about.maximum - about.minimum) : 0;
  info.defaultNormalizedValue = params_.toNormalised(about.id, about.defaultValue);
  info.flags = vst3::ParameterInfo::kCanAutomate;
  if (about.flags & ZR_Format_Params::kIsBypass) info.flags |= vst3::ParameterInfo::kIsBypass;
  return vst3::kResultOk;
}

vst3::tresult ZR_Vst3_Plugin::getParamStringByValue(vst3::ParamID id, vst3::ParamValue valueNormalized,
                                                    vst3::String128 string) {
  char text[128];
  if (!string ||
      !ZR_Format_Params::toText(id, params_.fromNormalised(id, valueNormalized), text, sizeof text))
    return vst3::kInvalidArgument;
  ZR_Vst3_Text::put(text, string, 128);
  return vst3::kResultOk;
}

vst3::tresult ZR_Vst3_Plugin::getParamValueByString(vst3::ParamID id, vst3::TChar* string,
                                                    vst3::ParamValue& valueNormalized) {
  char text[128];
  double plain = 0.0;
  if (!ZR_Vst3_Text::take(string, text, sizeof text) || !params_.fromText(id, text, &plain))
    return vst3::kResultFalse;
  valueNormalized = params_.toNormalised(id, plain);
  return vst3::kResultOk;
}

vst3::ParamValue ZR_Vst3_Plugin::normalizedParamToPlain(vst3::ParamID id, vst3::ParamValue valueNormalized) {
  return params_.fromNormalised(id, valueNormalized);
}

vst3::ParamValue ZR_Vst3_Plugin::plainParamToNormalized(vst3::ParamID id, vst3::ParamValue plainValue) {
  return params_.toNormalised(id, plainValue);
}

vst3::ParamValue ZR_Vst3_Plugin::getParamNormalized(vst3::ParamID id) {
  return params_.toNormalised(id, params_.value(id));
}

// The host's value is the one the product runs at; the editor shows it at its next turn.
vst3::tresult ZR_Vst3_Plugin::setParamNormalized(vst3::ParamID id, vst3::ParamValue value) {
  if (!built_) return vst3::kNotInitialized;
  return params_.setValue(id, params_.fromNormalised(id, value), true) ? vst3::kResultOk
                                                                       : vst3::kInvalidArgument;
}

vst3::tresult ZR_Vst3_Plugin::setComponentHandler(vst3::IComponentHandler* handler) {
  if (handler) handler->addRef();
  if (handler_) handler_->release();
  handler_ = handler;
  return vst3::kResultOk;
}

// No view where the build has no screen.
vst3::IPlugView* ZR_Vst3_Plugin::createView(vst3::FIDString name) {
  if (!built_ || view_ || ZR_Format_Editor::windowSystem() == ZR_Window_System::kNone || !name ||
      std::strcmp(name, vst3::kEditorView) != 0)
    return nullptr;
  view_ = new (std::nothrow) ZR_Vst3_View(*this);
  return view_;
}
