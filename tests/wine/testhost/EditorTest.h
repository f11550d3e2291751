#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Capture.h"
#include "EditorDriver.h"
#include "FormatPlugin.h"

/// The editor tests' fixture on every platform and in every format: the plug-in file loaded as its
/// format's hosts load it, one instance made, and the platform's EditorDriver; the gestures and
/// looks the tests are made of, written once over the driver. The test program sets the plug-in
/// before it runs the tests.
class Editor : public testing::Test {
 public:
  static std::string pluginPath;
  static std::string exportName;

 protected:
  void SetUp() override;
  void TearDown() override;

  /// Opens the plug-in's editor in the window (fatal when it does not open).
  void open(FormatPlugin& p, int32_t window = 0);
  void open() { open(*plugin); }
  /// Another instance of the plug-in, closed after the test at the latest.
  FormatPlugin& anotherPlugin();
  /// Closes one made by anotherPlugin, its editor first.
  void closeAnother(FormatPlugin& p);

  /// Moves onto (x, y), presses, releases.
  void click(int32_t x, int32_t y);
  /// Moves onto (x, y), presses, moves by (dx, dy) in steps of a few pixels, releases.
  void drag(int32_t x, int32_t y, int32_t dx, int32_t dy);
  /// What the window's editor shows with the mouse on no control.
  Capture shown(int32_t window = 0);
  /// Keeps a capture as a PNG file in the working directory.
  void save(const Capture& capture, const char* suffix);

  /// The platform's own driver, for the tests only that platform has.
  template <class Platform>
  Platform& platform() {
    return static_cast<Platform&>(*driver);
  }

  // The driver outlives the file: whatever the plug-in shows while its file unloads still meets the
  // platform's watch for message boxes.
  std::unique_ptr<EditorDriver> driver;
  std::unique_ptr<FormatFile> file;
  std::unique_ptr<FormatPlugin> plugin;
  std::vector<std::unique_ptr<FormatPlugin>> others;
};
