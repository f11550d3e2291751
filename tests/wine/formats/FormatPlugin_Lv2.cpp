/*
 * Hosts the product's LV2 bundle through lilv, as LV2 hosts do. FormatFile_Lv2 loads the bundle
 * into a world of its own and picks the plug-in whose bundle URI matches. Each FormatPlugin_Lv2 it
 * creates looks up its ports by symbol and instantiates the DSP. start makes a new instance only
 * when the rate differs, then activates it. The control ports stay connected to controls_ for the
 * whole life of an instance, while the audio ports are connected again before every run. The X11
 * UI writes controls_ through write and reports its size, gestures and URIs through the feature
 * callbacks, whose records hold this object as their handle.
 */
#include "FormatPlugin_Lv2.h"

#include <lv2/atom/atom.h>
#include <lv2/options/options.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Port symbols indexed by Control, so kSymbols[kCutoff] names the cutoff port; the array size is
// tied to kControls.
constexpr const char* kSymbols[FormatPlugin_Lv2::kControls] = {"enabled", "cutoff"};

std::string pathOf(const LilvNode* fileUri) {
  // lilv allocates the parsed path, so it is copied and then freed with lilv_free; a URI lilv
  // cannot parse gives an empty string.
  char* path = lilv_file_uri_parse(lilv_node_as_uri(fileUri), nullptr);
  std::string text = path ? path : "";
  lilv_free(path);
  return text;
}

// The one UI of the plug-in's that is an X11 UI, or null.
const LilvUI* x11Ui(LilvWorld* world, LilvUIs* uis) {
  LilvNode* x11 = lilv_new_uri(world, LV2_UI__X11UI);
  const LilvUI* found = nullptr;
  LILV_FOREACH(uis, i, uis) {
    // found is overwritten on each match, so with several X11 UIs the last one listed is returned.
    if (lilv_ui_is_a(lilv_uis_get(uis, i), x11)) found = lilv_uis_get(uis, i);
  }
  // The class node is owned here and freed; the returned UI belongs to uis and is only usable
  // until the caller frees uis.
  lilv_node_free(x11);
  return found;
}

}  // namespace

// The features the UI is given live as long as the plug-in: a UI keeps them.
FormatPlugin_Lv2::FormatPlugin_Lv2(const LilvPlugin* plugin, LilvWorld* world)
    : plugin_(plugin),
      world_(world),
      resize_{this,
              [](LV2UI_Feature_Handle handle, int width, int height) {
                // Keeps the size for editorSize and queues the request for takeResizeRequests;
                // returning 0 tells the UI the resize succeeded.
                auto& self = *static_cast<FormatPlugin_Lv2*>(handle);
                self.uiWidth_ = width;
                self.uiHeight_ = height;
                self.resizeRequests_.emplace_back(width, height);
                return 0;
              }},
      map_{this,
           [](LV2_URID_Map_Handle handle, const char* uri) -> LV2_URID {
             // URIDs count from 1, since 0 is no URID in LV2. The first URI mapped gets 1 and a
             // second distinct one gets 2. Mapping the first again finds index 0 and returns 1
             // once more. The search is linear over uris_.
             std::vector<std::string>& uris = static_cast<FormatPlugin_Lv2*>(handle)->uris_;
             const size_t index =
                 static_cast<size_t>(std::find(uris.begin(), uris.end(), uri) - uris.begin());
             if (index == uris.size()) uris.emplace_back(uri);
             return static_cast<LV2_URID>(index + 1);
           }},
      touch_{this, [](LV2UI_Feature_Handle handle, uint32_t port, bool grabbed) {
               auto& self = *static_cast<FormatPlugin_Lv2*>(handle);
               self.touches_.push_back({port, grabbed});
               // Every port's gesture goes to touches_; only the cutoff's add 'b' on grab and 'e'
               // on release to the string that write extends with 'p'.
               if (port == self.controlPort_[kCutoff]) self.cutoffEdits_ += grabbed ? 'b' : 'e';
             }} {
  // A port the description lacks gets UINT32_MAX as its index.
  input_ = portIndex("in");
  left_ = portIndex("out_left");
  right_ = portIndex("out_right");
  for (int c = 0; c < kControls; ++c) {
    controlPort_[c] = portIndex(kSymbols[c]);
    // Controls start at the description's defaults, so a fresh instance reads them on its first
    // run.
    controls_[c] = defaultValue(static_cast<Control>(c));
  }
  // The instance is made at 44100 Hz; start makes a new one for any other rate.
  instantiate(44100.0);
}

FormatPlugin_Lv2::~FormatPlugin_Lv2() {
  // The UI is cleaned up before the instance, and an active instance is deactivated before it is
  // freed.
  closeEditor();
  if (instance_) {
    if (active_) lilv_instance_deactivate(instance_);
    lilv_instance_free(instance_);
  }
}

uint32_t FormatPlugin_Lv2::portIndex(const char* symbol) const {
  LilvNode* name = lilv_new_string(world_, symbol);
  const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin_, name);
  lilv_node_free(name);
  return port ? lilv_port_get_index(plugin_, port) : UINT32_MAX;
}

float FormatPlugin_Lv2::defaultValue(Control c) const {
  // lilv fills one default per port, so the vector is sized to the port count; a control whose
  // port was not found (UINT32_MAX) falls past the end and gets 0.
  std::vector<float> defaults(lilv_plugin_get_num_ports(plugin_));
  lilv_plugin_get_port_ranges_float(plugin_, nullptr, nullptr, defaults.data());
  return controlPort_[c] < defaults.size() ? defaults[controlPort_[c]] : 0.0f;
}

void FormatPlugin_Lv2::instantiate(double rate) {
  // The old instance is deactivated if active and then freed, so at most one instance exists.
  if (instance_) {
    if (active_) lilv_instance_deactivate(instance_);
    lilv_instance_free(instance_);
  }
  active_ = false;
  instance_ = lilv_plugin_instantiate(plugin_, rate, nullptr);
  rate_ = rate;
  // On failure instance_ stays null; instantiated() reports it and start does nothing.
  if (!instance_) return;
  // The control ports point at controls_ once per instance, so a later write to controls_ by set
  // or by the UI reaches the DSP on its next run without reconnecting.
  for (int c = 0; c < kControls; ++c) lilv_instance_connect_port(instance_, controlPort_[c], &controls_[c]);
}

void FormatPlugin_Lv2::start(double rate) {
  // controls_ keeps its values across a new instance. A first start at 48000 makes a second
  // instance at 48000; starting again at 48000 only deactivates and reactivates it.
  if (rate != rate_) instantiate(rate);
  if (!instance_) return;
  if (active_) lilv_instance_deactivate(instance_);
  lilv_instance_activate(instance_);
  active_ = true;
}

void FormatPlugin_Lv2::run(const float* input, float* left, float* right, uint32_t frames) {
  // The audio buffers differ from call to call, so they are connected before each run; the input
  // loses const because the connection takes a plain pointer.
  lilv_instance_connect_port(instance_, input_, const_cast<float*>(input));
  lilv_instance_connect_port(instance_, left_, left);
  lilv_instance_connect_port(instance_, right_, right);
  lilv_instance_run(instance_, frames);
}

// LV2 hands the control ports over per run call: a change inside a block starts a run of its own.
void FormatPlugin_Lv2::process(const std::vector<float>& input, std::vector<float>& left,
                               std::vector<float>& right, const std::vector<Change>& changes) {
  processCut(input, left, right, changes,
             [this](const float* in, float* l, float* r, uint32_t frames) { run(in, l, r, frames); });
}

void FormatPlugin_Lv2::set(Change::What what, double value) {
  switch (what) {
    case Change::kOn:
      // The enabled port holds 1 or 0, with the switch at 0.5: 0.49 turns it off and 0.5 turns it
      // on.
      setControl(kEnabled, value >= 0.5 ? 1.0f : 0.0f);
      break;
    case Change::kTravel:
      // The port holds the cutoff in hertz, so travel is converted here, and travel() converts it
      // back.
      setControl(kCutoff, static_cast<float>(cutoffOfTravel(value)));
      break;
    case Change::kDefaultCutoff:
      // Reads the description again, so the default is the one the plug-in declares.
      setControl(kCutoff, defaultValue(kCutoff));
      break;
  }
}

// A host tells an open UI of every change of a control, wherever it came from.
void FormatPlugin_Lv2::setControl(Control c, float value) {
  controls_[c] = value;
  // Sent only while a UI instance exists, as a float with format 0 that points at controls_
  // itself.
  if (uiHandle_) ui_->port_event(uiHandle_, controlPort_[c], sizeof value, 0, &controls_[c]);
}

bool FormatPlugin_Lv2::hasEditor() {
  LilvUIs* uis = lilv_plugin_get_uis(plugin_);
  const bool has = x11Ui(world_, uis) != nullptr;
  lilv_uis_free(uis);
  return has;
}

// As hosts do: the UI's binary loaded, the UI made in the host's window with the features it asks
// for, then every control's value sent to it.
bool FormatPlugin_Lv2::openEditor(void* parent) {
  // Any open UI is closed first, so opening twice leaves a single UI.
  closeEditor();
  LilvUIs* uis = lilv_plugin_get_uis(plugin_);
  const LilvUI* ui = x11Ui(world_, uis);
  // The binary path and URI are copied into strings before uis is freed, because the nodes belong
  // to it.
  const std::string binary = ui ? pathOf(lilv_ui_get_binary_uri(ui)) : "";
  const std::string uri = ui ? lilv_node_as_uri(lilv_ui_get_uri(ui)) : "";
  lilv_uis_free(uis);
  // Without an X11 UI the binary is empty, and false is returned before any library is loaded.
  if (binary.empty() || !uiLibrary_.open(binary)) return false;
  const auto descriptors = reinterpret_cast<LV2UI_DescriptorFunction>(uiLibrary_.symbol("lv2ui_descriptor"));
  // Descriptors are asked for by index until one carries the UI's URI or the function returns
  // null.
  for (uint32_t i = 0; descriptors && !ui_; ++i) {
    const LV2UI_Descriptor* d = descriptors(i);
    if (!d) break;
    if (d->URI && uri == d->URI) ui_ = d;
  }
  // A library with no matching descriptor is closed again by closeEditor.
  if (!ui_) {
    closeEditor();
    return false;
  }
  const LV2_Feature parentFeature = {LV2_UI__parent, parent};
  const LV2_Feature resizeFeature = {LV2_UI__resize, &resize_};
  const LV2_Feature touchFeature = {LV2_UI__touch, &touch_};
  // The idle feature carries no data; it only announces that the host will call the UI's idle.
  const LV2_Feature idleFeature = {LV2_UI__idleInterface, nullptr};
  const LV2_Feature mapFeature = {LV2_URID__map, &map_};
  // Both URIs are mapped either way. The options are the scale factor plus the terminator only
  // when a scale was set, and otherwise just the terminator, so a scale reaches the UI only at the
  // next open.
  LV2_Options_Option options[] = {
      {LV2_OPTIONS_INSTANCE, 0, map_.map(this, LV2_UI__scaleFactor), sizeof(float),
       map_.map(this, LV2_ATOM__Float), scale_ ? &*scale_ : nullptr},
      {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
  const LV2_Feature optionsFeature = {LV2_OPTIONS__options, scale_ ? &options[0] : &options[1]};
  const LV2_Feature* features[] = {&parentFeature, &resizeFeature,  &touchFeature, &idleFeature,
                                   &mapFeature,    &optionsFeature, nullptr};
  const std::string bundle = pathOf(lilv_plugin_get_bundle_uri(plugin_));
  LV2UI_Widget widget = nullptr;
  // write is the controller function and this is the controller, which write casts back.
  uiHandle_ = ui_->instantiate(ui_, lilv_node_as_uri(lilv_plugin_get_uri(plugin_)), bundle.c_str(), write,
                               this, &widget, features);
  if (!uiHandle_) {
    closeEditor();
    return false;
  }
  // The UI's window, kept as an integer for widget().
  widget_ = reinterpret_cast<uintptr_t>(widget);
  // The idle interface is optional: without extension_data, or without the interface, idle() does
  // nothing.
  uiIdle_ = ui_->extension_data
                ? static_cast<const LV2UI_Idle_Interface*>(ui_->extension_data(LV2_UI__idleInterface))
                : nullptr;
  // Each control's current value is sent once, so the UI starts from the host's state.
  for (int c = 0; c < kControls; ++c)
    ui_->port_event(uiHandle_, controlPort_[c], sizeof(float), 0, &controls_[c]);
  return true;
}

void FormatPlugin_Lv2::closeEditor() {
  // cleanup runs only for a UI that was made; everything else is reset even when nothing was open,
  // which lets openEditor's failure paths call this.
  if (uiHandle_) ui_->cleanup(uiHandle_);
  uiHandle_ = nullptr;
  ui_ = nullptr;
  uiIdle_ = nullptr;
  widget_ = 0;
  uiLibrary_.close();
}

void FormatPlugin_Lv2::editorSize(int32_t& width, int32_t& height) {
  // The last size the UI asked for through resize, or 0 by 0 before any request.
  width = uiWidth_;
  height = uiHeight_;
}

bool FormatPlugin_Lv2::setScale(double scale) {
  // Kept for the next openEditor; an open UI is not told, and the result is always true.
  scale_ = static_cast<float>(scale);
  return true;
}

std::vector<std::pair<int32_t, int32_t>> FormatPlugin_Lv2::takeResizeRequests() {
  // Hands over the queued requests and leaves the queue empty, so each request is taken once.
  return std::exchange(resizeRequests_, {});
}

void FormatPlugin_Lv2::idle() {
  if (uiHandle_ && uiIdle_) uiIdle_->idle(uiHandle_);
}

std::string FormatPlugin_Lv2::takeCutoffEdits() { return std::exchange(cutoffEdits_, {}); }

void FormatPlugin_Lv2::write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                             const void* buffer) {
  // The controller is this object, as openEditor passed it.
  auto& self = *static_cast<FormatPlugin_Lv2*>(const_cast<void*>(controller));
  for (int c = 0; c < kControls; ++c) {
    // Only float writes (format 0, four bytes) to a control port are taken; an atom write or a
    // write to any other port counts as stray.
    if (port == self.controlPort_[c] && format == 0 && size == sizeof(float)) {
      std::memcpy(&self.controls_[c], buffer, sizeof(float));
      // A UI write to the cutoff adds 'p', so a drag between touches reads as 'b', some 'p's, then
      // 'e'.
      if (c == kCutoff) self.cutoffEdits_ += 'p';
      return;
    }
  }
  ++self.strayWrites_;
}

std::string FormatFile_Lv2::withoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool FormatFile_Lv2::isBundle(const std::string& path) {
  const std::string folder = withoutSlash(path);
  // Only the name is tested, not the folder: "a.lv2/" counts as a bundle, while ".lv2" does not,
  // since the name must be longer than four characters.
  return folder.size() > 4 && folder.compare(folder.size() - 4, 4, ".lv2") == 0;
}

FormatFile_Lv2::~FormatFile_Lv2() {
  if (world_) lilv_world_free(world_);
}

bool FormatFile_Lv2::load(const std::string& path, std::string& error) {
  // The world is freed in the destructor, so it must outlive every plug-in created from it, since
  // those keep pointers into it.
  world_ = lilv_world_new();
  const std::string folder = withoutSlash(path) + "/";  // a bundle's URI ends in one
  LilvNode* bundle = lilv_new_file_uri(world_, nullptr, folder.c_str());
  lilv_world_load_bundle(world_, bundle);
  const LilvPlugins* plugins = lilv_world_get_all_plugins(world_);
  LILV_FOREACH(plugins, i, plugins) {
    const LilvPlugin* plugin = lilv_plugins_get(plugins, i);
    // Only a plug-in from this bundle is taken, and among several the last one listed wins.
    if (lilv_node_equals(lilv_plugin_get_bundle_uri(plugin), bundle)) plugin_ = plugin;
  }
  lilv_node_free(bundle);
  if (!plugin_) error = "no LV2 plug-in in " + folder;
  return plugin_ != nullptr;
}

std::unique_ptr<FormatPlugin> FormatFile_Lv2::create() {
  auto plugin = std::make_unique<FormatPlugin_Lv2>(plugin_, world_);
  // A plug-in whose DSP did not instantiate is dropped and create returns null.
  return plugin->instantiated() ? std::move(plugin) : nullptr;
}
