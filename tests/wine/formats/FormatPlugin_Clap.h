#pragma once
#include "ClapHost.h"
#include "FormatPlugin.h"

/// The product as a CLAP plug-in: the bypass and the cutoff in hertz as its parameters, changes as
/// events inside a block, the editor through the GUI extension, driven by the host's timers.
class FormatPlugin_Clap final : public FormatPlugin {
 public:
  static constexpr clap_id kBypass = 0;
  static constexpr clap_id kCutoff = 1;

  explicit FormatPlugin_Clap(std::unique_ptr<ClapInstance> instance) : instance_(std::move(instance)) {}

  void start(double rate) override;
  void process(const std::vector<float>& input, std::vector<float>& left, std::vector<float>& right,
               const std::vector<Change>& changes) override;
  void set(Change::What what, double value) override;
  bool on() override;
  double travel() override;
  bool hasEditor() override;
  bool sizesHostWindow() const override { return false; }
  bool openEditor(void* parent) override;
  void closeEditor() override;
  void editorSize(int32_t& width, int32_t& height) override;
  Scaling scaling() const override { return Scaling::kAnyTime; }
  bool setScale(double scale) override { return instance_->setScale(scale); }
  std::vector<std::pair<int32_t, int32_t>> takeResizeRequests() override;
  void idle() override;
  std::string takeCutoffEdits() override;

  ClapInstance& instance() { return *instance_; }

 private:
  ClapInstance::Change event(const Change& change) const;

  std::unique_ptr<ClapInstance> instance_;
};

class FormatFile_Clap final : public FormatFile {
 public:
  bool load(const std::string& path, std::string& error);
  std::unique_ptr<FormatPlugin> create() override { return create({}); }
  /// An instance whose host offers the extensions options names.
  std::unique_ptr<FormatPlugin_Clap> create(ClapInstance::Options options);
  void* module() const override { return host_.module(); }
  const char* format() const override { return "CLAP"; }

 private:
  ClapHost host_;
};
