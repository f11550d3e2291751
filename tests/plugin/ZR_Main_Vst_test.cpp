/*
 * Drives the ZR_Main_Vst plug-in through its AEffect record as a host would, with a test host that
 * answers version queries with 2400. The tests cover the identity fields, the parameter texts, and
 * how normalized parameter values reach the application's filter graph. They also cover
 * sample-rate propagation, fixed programs, chunk handling and audio processing. Each test builds a
 * fresh effect in SetUp and sends effClose in TearDown, and dispatch captures and discards stdout
 * around each call so the effect's printing stays out of the test output.
 */
#include "plugin/ZR_Main_Vst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../app/ZR_app_test_support.h"
#include "VstTestHost.h"
#include "app/ZR_Product.h"
#include "app/ZR_Version.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Effect.h"
#include "engine/ZR_Soundpipe.h"

namespace {

class MainVst : public testing::Test {
 protected:
  void SetUp() override {
    // Set before the effect is built, so any version query during construction or later gets 2400.
    host.replies[audioMasterVersion] = 2400;
    effect = new ZR_Main_Vst(VstTestHost::callback);
    record = effect->getAeffect();
  }
  void TearDown() override {
    testing::internal::CaptureStdout();
    record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
    testing::internal::GetCapturedStdout();
  }

  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                     float opt = 0.0f) {
    testing::internal::CaptureStdout();
    const VstIntPtr reply = record->dispatcher(record, opcode, index, value, ptr, opt);
    testing::internal::GetCapturedStdout();
    return reply;
  }

  // A parameter text as the host reads it: the 8 bytes the effect wrote.
  std::string paramText(VstInt32 opcode, VstInt32 index) {
    // The buffer runs 8 bytes past the limit, all 'x', so a write beyond kVstMaxParamStrLen would
    // show.
    char text[kVstMaxParamStrLen + 8];
    std::memset(text, 'x', sizeof text);
    dispatch(opcode, index, 0, text);
    EXPECT_EQ(text[kVstMaxParamStrLen - 1], '\0');  // cut texts end in the zero bytes written first
    EXPECT_EQ(text[kVstMaxParamStrLen], 'x');       // and nothing beyond the 8 bytes is touched
    // The std::string stops at the first zero. A cut name such as "Frequen", 7 characters plus the
    // terminator, therefore reveals the 8-byte limit.
    return text;
  }

  VstTestHost host;
  ZR_Main_Vst* effect = nullptr;
  AEffect* record = nullptr;
};

TEST_F(MainVst, AnnouncesTheProductsIdentity) {
  EXPECT_EQ(record->magic, kEffectMagic);
  EXPECT_EQ(record->numPrograms, 1);
  EXPECT_EQ(record->numParams, 2);
  EXPECT_EQ(record->numInputs, 1);
  EXPECT_EQ(record->numOutputs, 2);
  EXPECT_EQ(record->uniqueID, 0x78343465);
  // The editor flag follows the platform's editor (none in the headless build).
  EXPECT_EQ(record->flags & ~effFlagsHasEditor, effFlagsCanReplacing);
  EXPECT_EQ((record->flags & effFlagsHasEditor) != 0, effect->getEditor() != nullptr);
  EXPECT_EQ(dispatch(effGetPlugCategory), 1);
  EXPECT_EQ(dispatch(effGetVendorVersion), ZR_Version::vst2);
  EXPECT_EQ(dispatch(effGetVstVersion), 2400);
  char text[kVstMaxProductStrLen] = {};
  EXPECT_EQ(dispatch(effGetEffectName, 0, 0, text), 1);
  EXPECT_STREQ(text, "3-rd order Butterworth low-pass");
  EXPECT_EQ(dispatch(effGetVendorString, 0, 0, text), 1);
  EXPECT_STREQ(text, ZR_Product::vendor);
  EXPECT_EQ(dispatch(effGetProductString, 0, 0, text), 1);
  EXPECT_EQ(std::string(text), std::string(ZR_Product::vendor) + " 3-rd order Butterworth low-pass");
  EXPECT_EQ(dispatch(effGetProgramNameIndexed, 0, 0, text), 1);
  EXPECT_STREQ(text, "Default program");
  char program[kVstMaxProgNameLen];
  // Pre-filled with 'x' so the test can see the name terminated inside kVstMaxProgNameLen.
  std::memset(program, 'x', sizeof program);
  dispatch(effGetProgramName, 0, 0, program);
  EXPECT_STREQ(program, "Default program");
  EXPECT_EQ(program[kVstMaxProgNameLen - 1], '\0');
}

TEST_F(MainVst, AsksTheHostToSizeTheEditorWindow) {
  const std::vector<VstHostCall> calls = host.callsOf(audioMasterSizeWindow);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].index, 200);
  EXPECT_EQ(calls[0].value, 236);
}

TEST_F(MainVst, ParameterNamesLabelsAndDisplays) {
  EXPECT_EQ(paramText(effGetParamName, 0), "State");
  EXPECT_EQ(paramText(effGetParamName, 1), "Frequen");
  EXPECT_EQ(paramText(effGetParamLabel, 0), "On/Off");
  EXPECT_EQ(paramText(effGetParamLabel, 1), "Hz");
  EXPECT_EQ(paramText(effGetParamDisplay, 0), "On");
  EXPECT_EQ(paramText(effGetParamDisplay, 1), "239.479");  // the cutoff of knob 1500
  record->setParameter(record, 0, 0.0f);
  EXPECT_EQ(paramText(effGetParamDisplay, 0), "Off");
  record->setParameter(record, 1, 0.0f);
  // The frequency parameter's ends map to displays of 20 Hz at 0 and 10000 Hz at 1.
  EXPECT_EQ(paramText(effGetParamDisplay, 1), "20.0000");
  record->setParameter(record, 1, 1.0f);
  EXPECT_EQ(paramText(effGetParamDisplay, 1), "10000.0");
}

// Indices outside 0 and 1, negative ones included, read empty texts. setParameter ignores them,
// and getParameter reads 0.
TEST_F(MainVst, IndicesBeyondTheTwoParametersReadEmpty) {
  for (VstInt32 index : {2, 3, -1, 1000}) {
    EXPECT_EQ(paramText(effGetParamName, index), "") << index;
    EXPECT_EQ(paramText(effGetParamDisplay, index), "") << index;
    record->setParameter(record, index, 1.0f);
    EXPECT_EQ(record->getParameter(record, index), 0.0f) << index;
  }
}

TEST_F(MainVst, SampleRateReachesEveryNodeInWholeHertz) {
  // 44100.7 is truncated to 44100 in each of the four graph nodes and in the application.
  dispatch(effSetSampleRate, 0, 0, nullptr, 44100.7f);
  int nodes = 0;
  effect->application.soundpipe()->effects.forEach<ZR_Effect>([&](ZR_Effect* node) {
    EXPECT_EQ(queryInteger(node, "clock"), 44100);
    ++nodes;
  });
  EXPECT_EQ(nodes, 4);
  EXPECT_EQ(effect->application.sampleRate, 44100);
  EXPECT_EQ(effect->getSampleRate(), 44100.0f);  // the base's field keeps its own value
  // 96000 does reach the nodes, as the low-pass clock read after the ignored -1 shows, while the
  // base field still reads 44100.
  dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
  EXPECT_EQ(effect->getSampleRate(), 44100.0f);
  dispatch(effSetSampleRate, 0, 0, nullptr, -1.0f);  // no rate: the nodes keep theirs
  EXPECT_EQ(queryInteger(effect->application.graph[ZR_Application::kLowpass], "clock"), 96000);
}

// The switch turns on only strictly above one half: 0.5 reads back 0 and turns the low-pass off,
// while 0.51 reads 1 and turns the band-pass on.
TEST_F(MainVst, StateSwitchesAtOneHalf) {
  record->setParameter(record, 0, 0.5f);
  EXPECT_EQ(record->getParameter(record, 0), 0.0f);
  EXPECT_EQ(queryInteger(effect->application.graph[ZR_Application::kLowpass], "on"), 0);
  record->setParameter(record, 0, 0.51f);
  EXPECT_EQ(record->getParameter(record, 0), 1.0f);
  EXPECT_EQ(queryInteger(effect->application.graph[ZR_Application::kBandpass], "on"), 1);
}

// A normalized 0.25 is kept as given and sets the knob to 2515, which shows as a 643.75 Hz cutoff.
// The band-pass takes that as the real 643.75, and the low-pass takes it as the integer 643,
// truncated.
TEST_F(MainVst, FrequencyAtOneQuarterGivesKnob2515AndCutoff643_75) {
  record->setParameter(record, 1, 0.25f);
  EXPECT_EQ(record->getParameter(record, 1), 0.25f);
  EXPECT_EQ(effect->application.frequency.real(), 2515.0f);
  EXPECT_EQ(paramText(effGetParamDisplay, 1), "643.750");
  EXPECT_EQ(queryReal(effect->application.graph[ZR_Application::kBandpass], "f"), 643.75f);
  EXPECT_EQ(queryInteger(effect->application.graph[ZR_Application::kLowpass], "f"), 643);
}

// There is only program 0: setProgram with 0 or -1 leaves it current, and renaming is ignored.
TEST_F(MainVst, ProgramsAreFixed) {
  dispatch(effSetProgram, 0, 0);
  dispatch(effSetProgram, 0, -1);
  EXPECT_EQ(dispatch(effGetProgram), 0);
  char name[] = "renamed";
  dispatch(effSetProgramName, 0, 0, name);
  char program[kVstMaxProgNameLen];
  dispatch(effGetProgramName, 0, 0, program);
  EXPECT_STREQ(program, "Default program");
}

// effGetChunk writes null through the pointer and replies -1. effSetChunk replies with the byte
// count it was handed, 16 here.
TEST_F(MainVst, ChunksAreNotKept) {
  void* data = &host;
  EXPECT_EQ(dispatch(effGetChunk, 0, 0, &data), -1);
  EXPECT_EQ(data, nullptr);
  char block[16] = {};
  EXPECT_EQ(dispatch(effSetChunk, 0, sizeof block, block), 16);
}

TEST_F(MainVst, OpenSilencesTheGraph) {
  dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  // 600 samples of steady input leave the filter buffer holding nonzero data, so the effOpen that
  // follows must visibly clear it.
  std::vector<float> input(600, 0.8f), left(600), right(600);
  float* in[] = {input.data()};
  float* out[] = {left.data(), right.data()};
  record->processReplacing(record, in, out, 600);
  ASSERT_NE(left[599], 0.0f);
  dispatch(effOpen);
  const auto* filter = static_cast<ZR_Buffer*>(effect->application.graph[ZR_Application::kFilterBuffer]);
  for (int32_t i = 0; i < filter->count; ++i) ASSERT_EQ(filter->main[i], 0) << i;
}

TEST_F(MainVst, ProcessReplacingFiltersIntoBothOutputs) {
  dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
  // Outputs start at 9.0 so any sample left unwritten would break the comparisons. 4410 samples is
  // a tenth of a second at 44100.
  std::vector<float> input(4410, 0.5f), left(4410, 9.0f), right(4410, 9.0f);
  float* in[] = {input.data()};
  float* out[] = {left.data(), right.data()};
  record->processReplacing(record, in, out, 4410);
  EXPECT_EQ(left, right);
  EXPECT_LT(std::abs(left[0]), 0.05f);    // a step rises slowly through a 239 Hz low-pass
  EXPECT_NEAR(left[4409], 0.5f, 0.005f);  // and settles at unity gain
}

}  // namespace
