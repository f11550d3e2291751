/*
 * Wraps a VST 2.4 effect for the format tests. FormatFile_Vst2 loads the library through TestHost
 * and makes records from it. FormatPlugin_Vst2 drives each record through TestEffect, with
 * parameter 0 as the switch and parameter 1 as the cutoff travel. Blocks are cut at each change
 * and run with processReplacing, and the cutoff's edit gestures are read back from the calls the
 * host recorded.
 */
#include "FormatPlugin_Vst2.h"

// A VST 2.4 host's default of a parameter is the value the plug-in started with.
FormatPlugin_Vst2::FormatPlugin_Vst2(AEffect* record, TestHost& host)
    : effect_(record), host_(host), defaultTravel_(effect_.getParameter(1)) {}

void FormatPlugin_Vst2::start(double rate) {
  // The rate is set before effMainsChanged with 1 switches the effect on.
  effect_.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
  effect_.dispatch(effMainsChanged, 0, 1);
}

// VST 2.4 takes parameter changes between blocks only.
void FormatPlugin_Vst2::process(const std::vector<float>& input, std::vector<float>& left,
                                std::vector<float>& right, const std::vector<Change>& changes) {
  processCut(input, left, right, changes, [this](const float* in, float* l, float* r, uint32_t frames) {
    // One input channel and two outputs, the layout processReplacing is given.
    float* inputs[] = {const_cast<float*>(in)};
    float* outputs[] = {l, r};
    effect_.record->processReplacing(effect_.record, inputs, outputs, static_cast<VstInt32>(frames));
  });
}

void FormatPlugin_Vst2::set(Change::What what, double value) {
  // Parameter 0 takes the value as given; kTravel and kDefaultCutoff both set parameter 1, the
  // latter to the value read at construction.
  if (what == Change::kOn)
    effect_.setParameter(0, static_cast<float>(value));
  else
    effect_.setParameter(1, what == Change::kTravel ? static_cast<float>(value) : defaultTravel_);
}

// Any value of at least 0.5 reads as on.
bool FormatPlugin_Vst2::on() { return effect_.getParameter(0) >= 0.5f; }

double FormatPlugin_Vst2::travel() { return effect_.getParameter(1); }

bool FormatPlugin_Vst2::hasEditor() { return effect_.record->flags & effFlagsHasEditor; }

bool FormatPlugin_Vst2::openEditor(void* parent) { return effect_.dispatch(effEditOpen, 0, 0, parent) == 1; }

void FormatPlugin_Vst2::closeEditor() { effect_.dispatch(effEditClose); }

void FormatPlugin_Vst2::editorSize(int32_t& width, int32_t& height) {
  ERect* rect = nullptr;
  width = height = 0;
  // Without a rectangle from the effect, the size stays 0 by 0.
  if (effect_.dispatch(effEditGetRect, 0, 0, &rect) != 1 || !rect) return;
  width = rect->right - rect->left;
  height = rect->bottom - rect->top;
}

void FormatPlugin_Vst2::idle() { effect_.dispatch(effEditIdle); }

std::string FormatPlugin_Vst2::takeCutoffEdits() {
  std::string edits;
  for (const HostCall& call : host_.takeCalls()) {
    // Calls about other parameters are skipped; begin, automate and end become 'b', 'p' and 'e'.
    if (call.index != 1) continue;
    if (call.opcode == audioMasterBeginEdit) edits += 'b';
    if (call.opcode == audioMasterAutomate) edits += 'p';
    if (call.opcode == audioMasterEndEdit) edits += 'e';
  }
  return edits;
}

bool FormatFile_Vst2::load(const std::string& path, const std::string& exportName, std::string& error) {
  if (host_.load(path, exportName)) return true;
  error = host_.error();
  return false;
}

std::unique_ptr<FormatPlugin> FormatFile_Vst2::create() {
  AEffect* record = host_.create();
  // A null record gives a null plug-in.
  return record ? std::make_unique<FormatPlugin_Vst2>(record, host_) : nullptr;
}
