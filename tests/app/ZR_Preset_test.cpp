/*
 * Tests preset files and the in-memory state. A preset is the product string header, ending in its
 * zero byte, then the state word, then the knob's float, all as raw bytes. load and read refuse a
 * wrong length, a wrong header or a knob that is not finite, and leave the values as they were.
 * The fixture builds the application, hands it a QueuedDialog and gives each test its own temp
 * path named after the test. MessageBoxes records every message box while it lives, so tests check
 * both the returned error text and what a user would see. One list of bad presets drives both the
 * file path and the memory path.
 */
#include "app/ZR_Preset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZR_app_test_support.h"
#include "app/ZR_Application.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void writeAll(const std::string& path, const std::string& bytes) {
  // trunc keeps a shorter write from leaving old bytes behind.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class Presets : public testing::Test {
 protected:
  void SetUp() override {
    app.build();
    // The save and load actions then take their paths from the queued answers instead of a real
    // dialog.
    app.presetDialog = &dialog;
    // The test name in the path keeps tests from sharing a file; removing it first means each test
    // starts with no file.
    path = testing::TempDir() + "qorm_preset_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".qorm";
    std::remove(path.c_str());
  }
  void TearDown() override {
    std::remove(path.c_str());
    testing::internal::CaptureStdout();
    app.destroy();
    testing::internal::GetCapturedStdout();
  }

  // A valid preset with these values.
  std::string preset(int32_t state, float knob) {
    // presetHeaderSize bytes of productString, the last being its zero byte, then the state and
    // the knob in the machine's byte order, 8 bytes in all.
    std::string bytes(ZR_Product::productString, ZR_Product::presetHeaderSize);
    bytes.append(reinterpret_cast<const char*>(&state), 4);
    bytes.append(reinterpret_cast<const char*>(&knob), 4);
    return bytes;
  }

  void setValues(int32_t state, float knob) {
    // Each value is applied with changed after being set, so the graph follows as it would after
    // an edit.
    app.state.setWord(state);
    app.state.changed(&app);
    app.frequency.setReal(knob);
    app.frequency.changed(&app);
  }

  struct Bad {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // What a preset can be short of, and what it is told.
  std::vector<Bad> badPresets() {
    std::string wrongHeader = preset(0, 300.0f);
    // XOR with 0x20 flips one bit of the fourth byte, so the header differs in a single character.
    wrongHeader[3] ^= 0x20;
    std::string unterminatedHeader = preset(0, 300.0f);
    // Overwriting the header's terminating zero with 'x' leaves the text right but the header
    // refused.
    unterminatedHeader[ZR_Product::presetHeaderSize - 1] = 'x';
    return {
        {"one byte too long", preset(0, 300.0f) + "x", "Bad content in preset file."},
        {"truncated", preset(0, 300.0f).substr(0, ZR_Preset::kFileSize - 1), "Bad content in preset file."},
        {"empty", "", "Bad content in preset file."},
        {"wrong header character", wrongHeader, "Wrong header in preset file."},
        {"header without its zero byte", unterminatedHeader, "Wrong header in preset file."},
        {"a knob value that is not a number", preset(0, std::nanf("")), "Bad content in preset file."},
        {"an infinite knob value", preset(0, HUGE_VALF), "Bad content in preset file."},
    };
  }

  ZR_Application app;
  QueuedDialog dialog;
  // boxes lives through the whole test, so any box raised is recorded and tests can check that
  // none was.
  MessageBoxes boxes;
  std::string path;
};

TEST_F(Presets, TheFileIsTheProductStringThenStateThenTheKnobValue) {
  setValues(0, 2515.0f);
  // save returns null on success and an error text otherwise.
  EXPECT_EQ(ZR_Preset::save(app, path.c_str()), nullptr);
  EXPECT_EQ(readAll(path), preset(0, 2515.0f));
  EXPECT_EQ(readAll(path).size(), static_cast<size_t>(ZR_Preset::kFileSize));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Presets, SaveThenLoadRestoresBothValuesExactly) {
  setValues(0, 1234.5678f);
  ASSERT_EQ(ZR_Preset::save(app, path.c_str()), nullptr);
  setValues(1, 20.0f);
  EXPECT_EQ(ZR_Preset::load(app, path.c_str()), nullptr);
  EXPECT_EQ(app.state.word(), 0);
  EXPECT_EQ(app.frequency.real(), 1234.5678f);
  // State 0 turns the low-pass off, so load applies the values to the graph as well as to the
  // parameters.
  EXPECT_EQ(queryInteger(app.graph[ZR_Application::kLowpass], "on"), 0);  // and applied
  EXPECT_EQ(queryReal(app.graph[ZR_Application::kBandpass], "f"), app.frequency.cutoff(1234.5678f));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Presets, LoadTakesAnyStateAndAnyKnobValueAsTheyAre) {
  writeAll(path, preset(7, 12345.0f));
  EXPECT_EQ(ZR_Preset::load(app, path.c_str()), nullptr);
  EXPECT_EQ(app.state.word(), 7);
  // State 7 and knob 12345 are taken unchanged, but their normalised values stop at 1.0.
  EXPECT_EQ(app.state.normalised(), 1.0f);
  EXPECT_EQ(app.frequency.real(), 12345.0f);
  EXPECT_EQ(app.frequency.normalised(), 1.0f);  // a host still reads a value in 0..1
}

TEST_F(Presets, BadFilesAreRefusedWithTheirMessageAndChangeNothing) {
  for (const Bad& c : badPresets()) {
    setValues(1, 1500.0f);
    writeAll(path, c.bytes);
    // Constructing a MessageBoxes clears the shared record, so shown holds only this case's box.
    MessageBoxes captured;
    EXPECT_STREQ(ZR_Preset::load(app, path.c_str()), c.message) << c.name;
    ASSERT_EQ(captured.shown().size(), 1u) << c.name;
    EXPECT_EQ(captured.shown()[0].text, c.message) << c.name;
    EXPECT_EQ(captured.shown()[0].caption, "Error") << c.name;
    EXPECT_EQ(app.state.word(), 1) << c.name;
    EXPECT_EQ(app.frequency.real(), 1500.0f) << c.name;
  }
}

// A plug-in's state is the preset file's bytes, in memory: the same bytes out, the same values
// taken in, the same refusals without a message box.
TEST_F(Presets, TheStateInMemoryIsThePresetFilesBytes) {
  setValues(7, 1234.5678f);
  ASSERT_EQ(ZR_Preset::save(app, path.c_str()), nullptr);
  uint8_t bytes[ZR_Preset::kBytes];
  // write fills kBytes bytes, which must equal the saved file byte for byte.
  ZR_Preset::write(app, bytes);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes), readAll(path));

  setValues(1, 20.0f);
  EXPECT_EQ(ZR_Preset::read(app, bytes, sizeof bytes), nullptr);
  EXPECT_EQ(app.state.word(), 7);
  EXPECT_EQ(app.frequency.real(), 1234.5678f);
  // read also derives the cutoff in hertz from the knob, as a load does.
  EXPECT_EQ(app.frequency.hertz(), app.frequency.cutoff(1234.5678f));
  EXPECT_EQ(queryReal(app.graph[ZR_Application::kBandpass], "f"), app.frequency.cutoff(1234.5678f));

  for (const Bad& c : badPresets()) {
    setValues(1, 1500.0f);
    EXPECT_STREQ(ZR_Preset::read(app, reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
                 c.message)
        << c.name;
    EXPECT_EQ(app.state.word(), 1) << c.name;
    EXPECT_EQ(app.frequency.real(), 1500.0f) << c.name;
  }
  // A null pointer with the right length is refused with the content message.
  EXPECT_STREQ(ZR_Preset::read(app, nullptr, ZR_Preset::kBytes), "Bad content in preset file.");
  // Neither write nor read shows a message box, whether the input is good or bad.
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Presets, AnUnreadablePathSaysSo) {
  // The folder does not exist, so both calls fail to open the file, each with its own text.
  const std::string missing = testing::TempDir() + "qorm_no_such_folder/none.qorm";
  EXPECT_STREQ(ZR_Preset::load(app, missing.c_str()), "Cannot open this file.");
  EXPECT_STREQ(ZR_Preset::save(app, missing.c_str()), "Cannot open preset file.");
  ASSERT_EQ(boxes.shown().size(), 2u);
  // Each failure shows a box; the second is save's.
  EXPECT_EQ(boxes.shown()[1].text, "Cannot open preset file.");
  EXPECT_EQ(boxes.shown()[1].caption, "Error");
}

TEST_F(Presets, TheActionsAskTheDialogAndDoNothingOnCancel) {
  setValues(0, 700.0f);
  // Answers are used in order: save and load each get the path, then the two empty strings cancel
  // the next save and load.
  dialog.answers = {path, path, "", ""};
  app.saveAction.changed(&app);
  setValues(1, 20.0f);
  app.loadAction.changed(&app);
  EXPECT_EQ(app.state.word(), 0);
  EXPECT_EQ(app.frequency.real(), 700.0f);
  app.saveAction.changed(&app);  // cancelled
  app.loadAction.changed(&app);
  // Both cancels still took an answer, so the queue is empty, and a cancel shows no box.
  EXPECT_TRUE(dialog.answers.empty());
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
