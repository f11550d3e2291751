/*
 * Maps the tests' changes onto a VST 3 instance's two parameters and passes them on. process turns
 * each change into a normalised value at a sample offset for the block's queues. set writes the
 * value to the controller and, once start has succeeded, flushes it to the processor. The editor,
 * its size and the recorded edits go through Vst3Instance.
 */
#include "FormatPlugin_Vst3.h"

// The button as the host's bypass (1 = bypassed); the cutoff the VST 2.4 parameter gives, in hertz,
// normalised by the plug-in, or the default it declares.
Vst3Instance::Change FormatPlugin_Vst3::change(const Change& change) const {
  // The change's frame offset becomes the sample offset of its queue point.
  const auto offset = static_cast<int32_t>(change.offset);
  vst3::IEditController& controller = instance_->controller();
  switch (change.what) {
    case Change::kOn:
      // The switch becomes bypass inverted: 0.5 or more (on) gives 0, anything less gives 1.
      return {offset, kBypass, change.value >= 0.5 ? 0.0 : 1.0};
    case Change::kTravel:
      // The travel is converted to hertz and then normalised by the controller, so the mapping is
      // the plug-in's own.
      return {offset, kCutoff, controller.plainParamToNormalized(kCutoff, cutoffOfTravel(change.value))};
    case Change::kDefaultCutoff:
      break;
  }
  // kDefaultCutoff leaves the switch to take the default the controller declares, already
  // normalised.
  vst3::ParameterInfo info{};
  controller.getParameterInfo(kCutoff, info);
  return {offset, kCutoff, info.defaultNormalizedValue};
}

// started_ remembers whether start succeeded, so set flushes only to a running processor.
void FormatPlugin_Vst3::start(double rate) { started_ = instance_->start(rate); }

void FormatPlugin_Vst3::process(const std::vector<float>& input, std::vector<float>& left,
                                std::vector<float>& right, const std::vector<Change>& changes) {
  std::vector<Vst3Instance::Change> queued;
  for (const Change& c : changes) queued.push_back(change(c));
  instance_->process(input, left, right, queued);
}

// A host's change outside a block: on the controller, and to the processor as a flush once it runs.
void FormatPlugin_Vst3::set(Change::What what, double value) {
  // Offset 0, since this change lies outside any block.
  const Vst3Instance::Change c = change({0, what, value});
  instance_->controller().setParamNormalized(c.id, c.normalised);
  if (started_) instance_->flush({c});
}

// On only when bypass is exactly 0.
bool FormatPlugin_Vst3::on() { return instance_->normalised(kBypass) == 0.0; }

double FormatPlugin_Vst3::travel() { return travelOfCutoff(instance_->plain(kCutoff)); }

bool FormatPlugin_Vst3::hasEditor() {
  // A view is created only to learn whether the plug-in offers one.
  Vst3Ptr<vst3::IPlugView> view(instance_->controller().createView(vst3::kEditorView));
  return static_cast<bool>(view);
}

bool FormatPlugin_Vst3::openEditor(void* parent) {
  return instance_->openView(reinterpret_cast<uintptr_t>(parent));
}

void FormatPlugin_Vst3::editorSize(int32_t& width, int32_t& height) {
  vst3::ViewRect rect{};
  // With no view open the rect stays zero, giving 0 by 0.
  if (instance_->view()) instance_->view()->getSize(&rect);
  width = rect.right - rect.left;
  height = rect.bottom - rect.top;
}

bool FormatFile_Vst3::load(const std::string& path, std::string& error) {
  if (host_.load(path)) return true;
  error = host_.error();
  return false;
}

std::unique_ptr<FormatPlugin_Vst3> FormatFile_Vst3::create(bool runLoop) {
  std::unique_ptr<Vst3Instance> instance = host_.create(runLoop);
  return instance ? std::make_unique<FormatPlugin_Vst3>(std::move(instance)) : nullptr;
}

std::string FormatPlugin_Vst3::takeCutoffEdits() {
  static constexpr char kLetter[] = {'b', 'p', 'e'};  // by Vst3Instance::Edit::Kind
  std::string edits;
  // Only the cutoff's edits count, and each edit's kind picks 'b', 'p' or 'e'.
  for (const Vst3Instance::Edit& edit : instance_->takeEdits())
    if (edit.id == kCutoff) edits += kLetter[edit.kind];
  return edits;
}
