#pragma once
#include <lilv/lilv.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormatPlugin.h"
#include "PluginLibrary.h"

/// The product as an LV2 plug-in, loaded through lilv as LV2 hosts load it: the control ports are
/// the host's values, which the DSP reads at the start of each run (so a block is cut at each change)
/// and the UI hears of as port events; the UI is the bundle's X11 UI in the host's window, writing
/// the host's values, driven by its idle interface, made at the scale set as the option
/// ui:scaleFactor (with the host's URID map). A new rate makes a new instance, as LV2 has no
/// other way to tell it.
class FormatPlugin_Lv2 final : public FormatPlugin {
 public:
  /// A gesture the UI told through ui:touch.
  struct Touch {
    uint32_t port;
    bool grabbed;
    friend bool operator==(const Touch&, const Touch&) = default;
  };

  FormatPlugin_Lv2(const LilvPlugin* plugin, LilvWorld* world);
  /// The UI first, then the instance, as hosts end them.
  ~FormatPlugin_Lv2() override;

  /// Whether the DSP instantiated.
  bool instantiated() const { return instance_ != nullptr; }

  void start(double rate) override;
  void process(const std::vector<float>& input, std::vector<float>& left, std::vector<float>& right,
               const std::vector<Change>& changes) override;
  void set(Change::What what, double value) override;
  bool on() override { return control(kEnabled) > 0.0f; }
  double travel() override { return travelOfCutoff(control(kCutoff)); }
  bool hasEditor() override;
  bool sizesHostWindow() const override { return false; }
  bool openEditor(void* parent) override;
  void closeEditor() override;
  void editorSize(int32_t& width, int32_t& height) override;
  Scaling scaling() const override { return Scaling::kAtOpen; }
  bool setScale(double scale) override;
  std::vector<std::pair<int32_t, int32_t>> takeResizeRequests() override;
  void idle() override;
  std::string takeCutoffEdits() override;

  /// The host's value of a control port by symbol, and a host's change of it (told the UI).
  enum Control { kEnabled, kCutoff, kControls };
  float control(Control c) const { return controls_[c]; }
  void setControl(Control c, float value);
  /// The index of a port by its symbol, or UINT32_MAX.
  uint32_t portIndex(const char* symbol) const;
  /// The value the description gives control c by default.
  float defaultValue(Control c) const;
  /// What the UI gave and asked of the host: the window it embeds, its gestures, the writes of values
  /// that are no control's.
  uintptr_t widget() const { return widget_; }
  const std::vector<Touch>& touches() const { return touches_; }
  int32_t strayWrites() const { return strayWrites_; }

 private:
  void instantiate(double rate);
  void run(const float* input, float* left, float* right, uint32_t frames);
  static void write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                    const void* buffer);

  const LilvPlugin* plugin_;
  LilvWorld* world_;
  LilvInstance* instance_ = nullptr;
  double rate_ = 0.0;
  bool active_ = false;
  uint32_t controlPort_[kControls] = {};
  float controls_[kControls] = {};
  uint32_t input_ = 0, left_ = 0, right_ = 0;

  LV2UI_Resize resize_;
  std::vector<std::string> uris_;  // the URID map's: URID n is uris_[n - 1]
  LV2_URID_Map map_;
  std::optional<float> scale_;  // ui:scaleFactor, if one was set
  std::vector<std::pair<int32_t, int32_t>> resizeRequests_;
  LV2UI_Touch touch_;
  PluginLibrary uiLibrary_;
  const LV2UI_Descriptor* ui_ = nullptr;
  LV2UI_Handle uiHandle_ = nullptr;
  const LV2UI_Idle_Interface* uiIdle_ = nullptr;
  uintptr_t widget_ = 0;
  int32_t uiWidth_ = 0, uiHeight_ = 0;
  std::vector<Touch> touches_;
  std::string cutoffEdits_;  // the touches and writes of the cutoff, as takeCutoffEdits gives them
  int32_t strayWrites_ = 0;
};

class FormatFile_Lv2 final : public FormatFile {
 public:
  /// Whether path names a bundle: a folder whose name ends in ".lv2".
  static bool isBundle(const std::string& path);

  ~FormatFile_Lv2() override;
  /// Loads the bundle folder path into a world of its own and finds the one plug-in it holds.
  bool load(const std::string& path, std::string& error);
  std::unique_ptr<FormatPlugin> create() override;
  void* module() const override { return nullptr; }
  const char* format() const override { return "LV2"; }

  const LilvPlugin* plugin() const { return plugin_; }
  LilvWorld* world() const { return world_; }

 private:
  static std::string withoutSlash(std::string path);

  LilvWorld* world_ = nullptr;
  const LilvPlugin* plugin_ = nullptr;
};
