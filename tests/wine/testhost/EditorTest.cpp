#include "EditorTest.h"

std::string Editor::pluginPath;
std::string Editor::exportName = "VSTPluginMain";

void Editor::SetUp() {
  driver = makeEditorDriver(host);
  if (!driver) GTEST_SKIP() << "no screen to show editors on (under X: run under xvfb-run -a)";
  ASSERT_TRUE(host.load(pluginPath, exportName)) << host.error();
  effect = std::make_unique<TestEffect>(host.create());
  ASSERT_NE(effect->record, nullptr);
}

void Editor::TearDown() {
  if (driver) driver->finish(effect.get());
}

void Editor::open(TestEffect& e, int32_t window) {
  ASSERT_EQ(driver->open(e, window), 1);
  ASSERT_TRUE(driver->hasEditor(window));
}

TestEffect& Editor::anotherEffect() {
  return *others.emplace_back(std::make_unique<TestEffect>(host.create()));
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
  for (int32_t i = 1; i <= kSteps; ++i) driver->move(x + dx * i / kSteps, y + dy * i / kSteps);
  driver->release();
}

Capture Editor::shown(int32_t window) {
  driver->move(2, 2, window);
  driver->service(20);
  return driver->capture(window);
}

void Editor::save(const Capture& capture, const char* suffix) {
  const std::string path = driver->captureName() + suffix + ".png";
  EXPECT_TRUE(writePng(path, capture)) << path;
}
