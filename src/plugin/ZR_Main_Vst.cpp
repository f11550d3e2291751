#include "plugin/ZR_Main_Vst.h"

#include <cstdio>
#include <cstring>

#include "app/ZR_Product.h"
#include "plugin/ZR_Main_Vst_Editor.h"

namespace {

// Clears size bytes, then writes at most size - 1 characters: a text that fills them is ended by
// the zero bytes written first.
void writeCleared(char* text, size_t size, const char* value) {
  std::memset(text, 0, size);
  std::snprintf(text, size, "%s", value);
}

}  // namespace

// Where the platform has no editor window (the headless build) hosts are told of none. A host that
// takes the editor's size this early gets it at the system's scale where there is an editor.
ZR_Main_Vst::ZR_Main_Vst(audioMasterCallback audioMaster) : AudioEffectX(audioMaster, kPrograms, kParams) {
  application.build();
  if (application.hasChunk()) programsAreChunks(true);
  setNumInputs(application.inputs);
  setNumOutputs(kOutputs);
  setUniqueID(kUniqueId);
  setEditor(ZR_Main_Vst_editor(*this));
  ERect* rect = nullptr;
  if (editor && editor->getRect(&rect))
    sizeWindow(rect->right - rect->left, rect->bottom - rect->top);
  else
    sizeWindow(application.width, application.height);
}

// An editor the host left open closes while the widgets it shows still exist.
ZR_Main_Vst::~ZR_Main_Vst() {
  if (AEffEditor* open = getEditor()) open->close();
  application.destroy();
}

void ZR_Main_Vst::open() { application.clear(); }

void ZR_Main_Vst::setSampleRate(float rate) { application.setSampleRate(rate); }

void ZR_Main_Vst::processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) {
  application.processBlock(inputs, outputs, sampleFrames);
}

ZR_Application::Param* ZR_Main_Vst::hostParam(VstInt32 index) {
  return index >= 0 && index < kParams ? application.param(index) : nullptr;
}

// The widgets' "dat" is the application, so every change applies with the application.
void ZR_Main_Vst::setParameter(VstInt32 index, float value) {
  if (ZR_Application::Param* param = hostParam(index)) {
    param->setNormalised(value);
    param->changed(&application);
  }
}

float ZR_Main_Vst::getParameter(VstInt32 index) {
  ZR_Application::Param* param = hostParam(index);
  return param ? param->normalised() : 0.0f;
}

// The value is already applied: setParameterAutomated would set it again from its normalised
// form, which need not give the same value back.
void ZR_Main_Vst::automate(VstInt32 index) {
  callHost(audioMasterAutomate, index, 0, nullptr, getParameter(index));
}

void ZR_Main_Vst::getProgramName(char* name) { writeCleared(name, kVstMaxProgNameLen, kProgramName); }

void ZR_Main_Vst::getParamLabel(VstInt32 index, char* label) {
  std::memset(label, 0, kVstMaxParamStrLen);
  if (ZR_Application::Param* param = hostParam(index)) param->unitText(label, kVstMaxParamStrLen);
}

void ZR_Main_Vst::getParamDisplay(VstInt32 index, char* text) {
  std::memset(text, 0, kVstMaxParamStrLen);
  if (ZR_Application::Param* param = hostParam(index)) param->displayText(text, kVstMaxParamStrLen);
}

void ZR_Main_Vst::getParamName(VstInt32 index, char* text) {
  std::memset(text, 0, kVstMaxParamStrLen);
  if (ZR_Application::Param* param = hostParam(index)) param->nameText(text, kVstMaxParamStrLen);
}

VstInt32 ZR_Main_Vst::getChunk(void** data, bool) {
  const ZR_value chunk = application.getChunk();
  *data = chunk.value.p;
  return chunk.length;
}

VstInt32 ZR_Main_Vst::setChunk(void* data, VstInt32 byteSize, bool) {
  ZR_value chunk;
  chunk.value.p = data;
  chunk.length = byteSize;
  application.setChunk(chunk);
  return byteSize;
}

bool ZR_Main_Vst::getProgramNameIndexed(VstInt32, VstInt32, char* text) {
  std::snprintf(text, kVstMaxProgNameLen, "%s", kProgramName);
  return true;
}

bool ZR_Main_Vst::getEffectName(char* name) {
  std::snprintf(name, kVstMaxEffectNameLen, "%s", ZR_Product::effectName);
  return true;
}

bool ZR_Main_Vst::getVendorString(char* text) {
  std::snprintf(text, kVstMaxVendorStrLen, "%s", ZR_Product::vendor);
  return true;
}

bool ZR_Main_Vst::getProductString(char* text) {
  std::snprintf(text, kVstMaxProductStrLen, "%s", ZR_Product::productString);
  return true;
}
