#pragma once
#include "FormatPlugin.h"
#include "Vst3Host.h"

/// The product as a VST 3 plug-in: the bypass and the cutoff as its parameters, normalised; changes
/// in the parameter queues of a block, or set on the controller and flushed to the processor
/// outside blocks; the editor through the plug-in's view, driven by the host's run loop where the
/// platform's hosts give one.
class FormatPlugin_Vst3 final : public FormatPlugin {
 public:
  static constexpr vst3::ParamID kBypass = 0;
  static constexpr vst3::ParamID kCutoff = 1;

  explicit FormatPlugin_Vst3(std::unique_ptr<Vst3Instance> instance) : instance_(std::move(instance)) {}

  void start(double rate) override;
  void process(const std::vector<float>& input, std::vector<float>& left, std::vector<float>& right,
               const std::vector<Change>& changes) override;
  void set(Change::What what, double value) override;
  bool on() override;
  double travel() override;
  bool hasEditor() override;
  bool sizesHostWindow() const override { return false; }
  bool openEditor(void* parent) override;
  void closeEditor() override { instance_->closeView(); }
  void editorSize(int32_t& width, int32_t& height) override;
  Scaling scaling() const override { return Scaling::kAnyTime; }
  bool setScale(double scale) override { return instance_->setContentScale(static_cast<float>(scale)); }
  std::vector<std::pair<int32_t, int32_t>> takeResizeRequests() override {
    return instance_->takeResizeRequests();
  }
  void idle() override { instance_->idle(); }
  std::string takeCutoffEdits() override;

  Vst3Instance& instance() { return *instance_; }

 private:
  Vst3Instance::Change change(const Change& change) const;

  std::unique_ptr<Vst3Instance> instance_;
  bool started_ = false;
};

class FormatFile_Vst3 final : public FormatFile {
 public:
  bool load(const std::string& path, std::string& error);
  std::unique_ptr<FormatPlugin> create() override { return create(true); }
  /// An instance whose host offers its views a run loop where its platform's hosts do, or not.
  std::unique_ptr<FormatPlugin_Vst3> create(bool runLoop);
  void* module() const override { return host_.module(); }
  const char* format() const override { return "VST 3"; }

 private:
  Vst3Host host_;
};
