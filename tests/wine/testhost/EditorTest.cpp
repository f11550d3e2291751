/*
 * Sets up and tears down the editor fixture and builds the tests' gestures and captures from short
 * sequences of EditorDriver calls, in the editor's client coordinates.
 */
#include "EditorTest.h"

#include <algorithm>

std::string Editor::pluginPath;
std::string Editor::exportName = "VSTPluginMain";

// The driver comes first so that a machine without a screen skips the test before any plug-in file
// is loaded.
void Editor::SetUp() {
  driver = makeEditorDriver(file);
  if (!driver) GTEST_SKIP() << "no screen to show editors on (under X: run under xvfb-run -a)";
  std::string error;
  file = FormatFile::open(pluginPath, exportName, error);
  ASSERT_NE(file, nullptr) << error;
  plugin = file->create();
  ASSERT_NE(plugin, nullptr);
}

void Editor::TearDown() {
  if (driver) driver->finish(std::move(plugin));
}

void Editor::open(FormatPlugin& p, int32_t window) {
  ASSERT_TRUE(driver->open(p, window));
  ASSERT_TRUE(driver->hasEditor(window));
}

FormatPlugin& Editor::anotherPlugin() { return *others.emplace_back(file->create()); }

void Editor::closeAnother(FormatPlugin& p) {
  driver->close(p);
  std::erase_if(others, [&](const std::unique_ptr<FormatPlugin>& other) { return other.get() == &p; });
}

void Editor::click(int32_t x, int32_t y) {
  driver->move(x, y);
  driver->press();
  driver->release();
}

void Editor::drag(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  driver->move(x, y);
  driver->press();
  constexpr int32_t kSteps = 10;
  // Ten steps by integer division: dx 30 moves to x+3, x+6, ... x+30, so the last step lands
  // exactly on x+dx.
  for (int32_t i = 1; i <= kSteps; ++i) driver->move(x + dx * i / kSteps, y + dy * i / kSteps);
  driver->release();
}

Capture Editor::shown(int32_t window) {
  // Parking the pointer at (2, 2) keeps it off every control, and 20 ms of servicing lets the
  // editor repaint before the capture.
  driver->move(2, 2, window);
  driver->service(20);
  return driver->capture(window);
}

void Editor::save(const Capture& capture, const char* suffix) {
  const std::string path = driver->captureName() + suffix + ".png";
  EXPECT_TRUE(writePng(path, capture)) << path;
}
