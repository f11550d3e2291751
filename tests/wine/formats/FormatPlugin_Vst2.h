/*
 * Declares the VST 2.4 wrapper and its file. The plug-in holds a TestEffect over its record and a
 * reference to the TestHost of the file that created it, so that file must outlive it. Unlike the
 * CLAP, LV2 and VST 3 wrappers, it reports that it sizes the host window.
 */
#pragma once
#include "FormatPlugin.h"
#include "TestEffect.h"
#include "TestHost.h"

/// The product as a VST 2.4 effect, through its record only.
class FormatPlugin_Vst2 final : public FormatPlugin {
 public:
  FormatPlugin_Vst2(AEffect* record, TestHost& host);

  void start(double rate) override;
  void process(const std::vector<float>& input, std::vector<float>& left, std::vector<float>& right,
               const std::vector<Change>& changes) override;
  void set(Change::What what, double value) override;
  bool on() override;
  double travel() override;
  bool hasEditor() override;
  bool sizesHostWindow() const override { return true; }
  bool openEditor(void* parent) override;
  void closeEditor() override;
  void editorSize(int32_t& width, int32_t& height) override;
  void idle() override;
  std::string takeCutoffEdits() override;

  TestEffect& effect() { return effect_; }
  TestHost& host() { return host_; }

 private:
  TestEffect effect_;
  TestHost& host_;
  // Parameter 1 as the effect reported it at construction, used for kDefaultCutoff.
  float defaultTravel_;
};

class FormatFile_Vst2 final : public FormatFile {
 public:
  bool load(const std::string& path, const std::string& exportName, std::string& error);
  std::unique_ptr<FormatPlugin> create() override;
  void* module() const override { return host_.module(); }
  const char* format() const override { return "VST 2.4"; }

 private:
  TestHost host_;
};
