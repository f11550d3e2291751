/*
 * Drives one ClapInstance in the product's terms: each setting becomes a CLAP parameter value
 * event, sent inside a block through process or outside one through flush, and the settings are
 * read back through the params extension. Opening and closing the editor map onto the instance's
 * GUI calls, and the cutoff edits are rebuilt from the events the plug-in sent.
 */
#include "FormatPlugin_Clap.h"

// The cutoff the VST 2.4 parameter gives, in hertz, or the one the plug-in declares its default; the
// button as the host's bypass (1 = bypassed).
ClapInstance::Change FormatPlugin_Clap::event(const Change& change) const {
  switch (change.what) {
    case Change::kOn:
      // Bypass is the inverse of on, split at 0.5: on 1 gives bypass 0, and on 0.3 gives bypass 1.
      // Travel follows the VST 2.4 curve, so 0.5 sends 2515 Hz.
      return {change.offset, kBypass, change.value >= 0.5 ? 0.0 : 1.0};
    case Change::kTravel:
      return {change.offset, kCutoff, cutoffOfTravel(change.value)};
    case Change::kDefaultCutoff:
      break;
  }
  // The default is read from the plug-in's declared info at each call, and the change's own value
  // is ignored.
  clap_param_info_t info{};
  instance_->extension<clap_plugin_params_t>(kClapExtParams)->get_info(instance_->plugin(), kCutoff, &info);
  return {change.offset, kCutoff, info.default_value};
}

void FormatPlugin_Clap::start(double rate) { instance_->activate(rate); }

void FormatPlugin_Clap::process(const std::vector<float>& input, std::vector<float>& left,
                                std::vector<float>& right, const std::vector<Change>& changes) {
  std::vector<ClapInstance::Change> events;
  for (const Change& change : changes) events.push_back(event(change));
  instance_->process(input, left, right, events);
}

// A setting outside a block becomes a flush with one event at offset 0.
void FormatPlugin_Clap::set(Change::What what, double value) { instance_->flush({event({0, what, value})}); }

// Only a bypass of exactly 0 counts as on.
bool FormatPlugin_Clap::on() { return instance_->value(kBypass) == 0.0; }

double FormatPlugin_Clap::travel() { return travelOfCutoff(instance_->value(kCutoff)); }

bool FormatPlugin_Clap::hasEditor() {
  return instance_->extension<clap_plugin_gui_t>(kClapExtGui) != nullptr;
}

// A CLAP host makes the GUI, embeds it and shows it; closing destroys it.
bool FormatPlugin_Clap::openEditor(void* parent) {
  // A GUI that is made but fails to embed or show is destroyed, so a failed open leaves none
  // behind.
  if (!instance_->createGui()) return false;
  if (instance_->setParent(reinterpret_cast<uintptr_t>(parent)) && instance_->showGui()) return true;
  instance_->destroyGui();
  return false;
}

void FormatPlugin_Clap::closeEditor() { instance_->destroyGui(); }

void FormatPlugin_Clap::editorSize(int32_t& width, int32_t& height) {
  // Stays 0 by 0 when the plug-in writes no size.
  uint32_t w = 0, h = 0;
  instance_->extension<clap_plugin_gui_t>(kClapExtGui)->get_size(instance_->plugin(), &w, &h);
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
}

std::vector<std::pair<int32_t, int32_t>> FormatPlugin_Clap::takeResizeRequests() {
  std::vector<std::pair<int32_t, int32_t>> sizes;
  for (const auto& [width, height] : instance_->takeResizeRequests())
    sizes.emplace_back(static_cast<int32_t>(width), static_cast<int32_t>(height));
  return sizes;
}

void FormatPlugin_Clap::idle() { instance_->idle(); }

std::string FormatPlugin_Clap::takeCutoffEdits() {
  std::string edits;
  for (const ClapInstance::Sent& sent : instance_->takeSent()) {
    // Events for other parameters are dropped, and the letters keep the order in which the plug-in
    // sent them.
    if (sent.param != kCutoff) continue;
    if (sent.type == CLAP_EVENT_PARAM_GESTURE_BEGIN) edits += 'b';
    if (sent.type == CLAP_EVENT_PARAM_VALUE) edits += 'p';
    if (sent.type == CLAP_EVENT_PARAM_GESTURE_END) edits += 'e';
  }
  return edits;
}

bool FormatFile_Clap::load(const std::string& path, std::string& error) {
  if (host_.load(path)) return true;
  error = host_.error();
  return false;
}

std::unique_ptr<FormatPlugin_Clap> FormatFile_Clap::create(ClapInstance::Options options) {
  std::unique_ptr<ClapInstance> instance = host_.create(options);
  // Null when the factory or the plug-in's init refuses.
  return instance ? std::make_unique<FormatPlugin_Clap>(std::move(instance)) : nullptr;
}
