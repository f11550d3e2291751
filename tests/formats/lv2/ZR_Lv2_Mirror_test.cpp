// The LV2 UI's application kept in step with the host's control ports: the host's values applied,
// its echoes ignored, and every change made in the UI (an edit, a preset file) written once.
#include "formats/lv2/ZR_Lv2_Mirror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "../../app/ZR_app_test_support.h"
#include "app/ZR_Preset.h"

namespace {

struct Write {
  uint32_t port;
  float value;
  friend bool operator==(const Write&, const Write&) = default;
};

class Lv2Mirror : public BuiltApplication {
 protected:
  static void write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                    const void* buffer) {
    ASSERT_EQ(size, sizeof(float));
    ASSERT_EQ(format, 0u);
    Write w{port, 0.0f};
    std::memcpy(&w.value, buffer, sizeof w.value);
    static_cast<Lv2Mirror*>(const_cast<void*>(controller))->written.push_back(w);
  }
  ZR_Lv2_Mirror& mirror() {
    if (!mirror_) mirror_ = std::make_unique<ZR_Lv2_Mirror>(params, write, this);
    return *mirror_;
  }

  ZR_Format_Params params{app};
  std::vector<Write> written;

 private:
  std::unique_ptr<ZR_Lv2_Mirror> mirror_;
};

TEST_F(Lv2Mirror, TheHostsValuesReachTheApplicationAndAreNotWrittenBack) {
  mirror().fromHost(ZR_Lv2::kCutoff, 1000.0f);
  mirror().fromHost(ZR_Lv2::kEnabled, 0.0f);
  EXPECT_EQ(app.frequency.hertz(), 1000.0f);
  EXPECT_EQ(app.state.word(), 0);
  // A toggle is on above zero; a cutoff beyond the range is kept to it; neither goes back.
  mirror().fromHost(ZR_Lv2::kEnabled, 0.25f);
  mirror().fromHost(ZR_Lv2::kCutoff, 50000.0f);
  EXPECT_EQ(app.state.word(), 1);
  EXPECT_EQ(app.frequency.hertz(), 10000.0f);
  mirror().toHost();
  EXPECT_TRUE(written.empty());
  // Audio ports and values that are no number change nothing.
  mirror().fromHost(ZR_Lv2::kLeft, 5.0f);
  mirror().fromHost(ZR_Lv2::kCount, 5.0f);
  mirror().fromHost(ZR_Lv2::kCutoff, std::nanf(""));
  EXPECT_EQ(app.frequency.hertz(), 10000.0f);
}

TEST_F(Lv2Mirror, ChangesMadeInTheUiAreWrittenOnceEach) {
  mirror();
  app.frequency.setHertz(app, 3000.0f, true);
  mirror().toHost();
  mirror().toHost();
  ASSERT_EQ(written, (std::vector<Write>{{ZR_Lv2::kCutoff, 3000.0f}}));
  // The host's echo of what it was told is no change: a drag is not pulled back by it.
  app.frequency.setHertz(app, 3100.0f, true);
  mirror().fromHost(ZR_Lv2::kCutoff, 3000.0f);
  EXPECT_EQ(app.frequency.hertz(), 3100.0f);
  app.state.set(app, false, true);
  mirror().toHost();
  EXPECT_EQ(written, (std::vector<Write>{
                         {ZR_Lv2::kCutoff, 3000.0f}, {ZR_Lv2::kEnabled, 0.0f}, {ZR_Lv2::kCutoff, 3100.0f}}));
}

// The editor's preset load sets both parameters at once: both reach the host.
TEST_F(Lv2Mirror, APresetFileLoadedInTheUiReachesTheHost) {
  ZR_Application other;
  other.build();
  other.state.set(other, false, true);
  other.frequency.setHertz(other, 777.0f, true);
  const std::string path = (std::filesystem::temp_directory_path() / "qorm_lv2_mirror.qorm").string();
  ASSERT_EQ(ZR_Preset::save(other, path.c_str()), nullptr);
  testing::internal::CaptureStdout();
  other.destroy();
  testing::internal::GetCapturedStdout();

  mirror().fromHost(ZR_Lv2::kCutoff, 500.0f);
  QueuedDialog dialog;
  dialog.answers.push_back(path);
  app.presetDialog = &dialog;
  app.loadAction.changed(&app);
  mirror().toHost();
  const float loaded = app.frequency.hertz();
  EXPECT_NEAR(loaded, 777.0f, 0.01f);
  EXPECT_EQ(written, (std::vector<Write>{{ZR_Lv2::kEnabled, 0.0f}, {ZR_Lv2::kCutoff, loaded}}));
  std::filesystem::remove(path);
}

}  // namespace
