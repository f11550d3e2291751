/*
 * Tests the default behaviour of the AudioEffectX base class through a probe effect that overrides
 * nothing. Dispatcher opcodes are checked for their base replies, key events for the key record
 * they hand the editor, and each host wrapper for the single host call it makes and the reply it
 * returns. The speaker-arrangement helpers are checked for allocation, replacement, copying and
 * clearing. A VstProbeEffect built with a null callback has no host; one built with
 * VstTestHost::callback talks to a VstTestHost whose recorded calls the test then reads back.
 */
#include "plugin/AudioEffectX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "VstProbeEffect.h"
#include "VstTestHost.h"

namespace {

// Every reply here comes from the base class. effCanBeAutomated answers 1 for any index, negative
// and out-of-range ones included, and effSetTotalSampleToProcess hands back the value it was given
// (1234 in, 1234 out).
TEST(AudioEffectX, DefaultRepliesOfAnEffectThatOverridesNothing) {
  VstProbeEffect effect(nullptr);
  EXPECT_EQ(effect.dispatcher(effGetVstVersion, 0, 0, nullptr, 0.0f), 2400);
  for (VstInt32 index : {0, 1, 99, -5})
    EXPECT_EQ(effect.dispatcher(effCanBeAutomated, index, 0, nullptr, 0.0f), 1);
  EXPECT_EQ(effect.dispatcher(effGetCurrentMidiProgram, 0, 0, nullptr, 0.0f), -1);
  EXPECT_EQ(effect.dispatcher(effIdentify, 0, 0, nullptr, 0.0f), 0x4E764566);
  EXPECT_EQ(effect.dispatcher(effGetPlugCategory, 0, 0, nullptr, 0.0f), 0);
  // The canDo text is a char array rather than a literal because the dispatcher takes a non-const
  // void pointer.
  char text[] = "receiveVstMidiEvent";
  EXPECT_EQ(effect.dispatcher(effCanDo, 0, 0, text, 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(effSetTotalSampleToProcess, 0, 1234, nullptr, 0.0f), 1234);
  EXPECT_EQ(effect.dispatcher(effGetTailSize, 0, 0, nullptr, 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(effSetProcessPrecision, 0, 1, nullptr, 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(effStartProcess, 0, 0, nullptr, 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(effStopProcess, 0, 0, nullptr, 0.0f), 0);
  // The buffer is pre-filled so the test can show that the base declines without writing into it.
  char name[64] = "unchanged";
  EXPECT_EQ(effect.dispatcher(effGetEffectName, 0, 0, name, 0.0f), 0);
  EXPECT_STREQ(name, "unchanged");
  // isSynth(true) alone switches the default category reply from 0 to 2.
  effect.isSynth(true);
  EXPECT_EQ(effect.dispatcher(effGetPlugCategory, 0, 0, nullptr, 0.0f), 2);
}

TEST(AudioEffectX, KeyDownHandsTheEditorTheKeyRecord) {
  VstProbeEffect effect(nullptr);
  auto* editor = new VstProbeEditor(&effect);
  effect.setEditor(editor);
  // The key arrives packed: index is the character, the low byte of value is the virtual key, and
  // opt carries the modifier. So 0x1FF keeps only 0xFF, and 2.9 truncates to modifier 2.
  EXPECT_EQ(effect.dispatcher(effEditKeyDown, 65, 0x1FF, nullptr, 2.9f), 1);
  EXPECT_EQ(editor->lastKey.character, 65);
  EXPECT_EQ(editor->lastKey.virt, 0xFF);
  EXPECT_EQ(editor->lastKey.modifier, 2);
  EXPECT_EQ(effect.dispatcher(effEditKeyUp, 65, 0, nullptr, 0.0f), 0);  // the base editor declines
  // The base also answers 0 to a knob-mode change.
  EXPECT_EQ(effect.dispatcher(effSetEditKnobMode, 0, 2, nullptr, 0.0f), 0);
}

// A host may send any real as the modifier bits: it arrives truncated and held to a byte, never
// through a conversion that is undefined for it.
TEST(AudioEffectX, KeyModifierOfAnyRealIsHeldToAByte) {
  VstProbeEffect effect(nullptr);
  auto* editor = new VstProbeEditor(&effect);
  effect.setEditor(editor);
  // Each case pairs an opt value with the modifier byte it must produce. Fractions are cut toward
  // zero (255.5 gives 255), values above 255 and +infinity saturate at 255, and negatives,
  // -infinity and NaN give 0.
  const struct {
    float opt;
    unsigned char modifier;
  } cases[] = {{8.0f, 8},  {255.5f, 255}, {256.0f, 255}, {1e30f, 255}, {INFINITY, 255},
               {-0.5f, 0}, {-3.0f, 0},    {-1e30f, 0},   {NAN, 0},     {-INFINITY, 0}};
  for (const auto& c : cases) {
    // The sentinel is written before each dispatch, and no case expects it, so a dispatch that
    // left the modifier untouched fails instead of passing on the previous case's value.
    editor->lastKey.modifier = 0x5A;
    effect.dispatcher(effEditKeyDown, 65, 0, nullptr, c.opt);
    EXPECT_EQ(editor->lastKey.modifier, c.modifier) << c.opt;
  }
}

// resume asks the host for events only when the effect is a synth or its canDo reply is exactly 1.
TEST(AudioEffectX, ResumeAsksForEventsOnlyForSynthsAndMidiTakers) {
  VstTestHost host;
  VstProbeEffect effect(VstTestHost::callback);
  effect.resume();
  EXPECT_TRUE(host.callsOf(audioMasterWantMidi).empty());
  effect.canDoReply = 2;  // only exactly 1 counts
  effect.resume();
  EXPECT_TRUE(host.callsOf(audioMasterWantMidi).empty());
  effect.canDoReply = 1;
  effect.resume();
  effect.canDoReply = 0;
  effect.isSynth(true);
  effect.resume();
  // One call comes from the canDoReply-1 resume and one from the synth resume. The first carries
  // value 1.
  const std::vector<VstHostCall> calls = host.callsOf(audioMasterWantMidi);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].value, 1);
}

TEST(AudioEffectX, GetSpeakerArrangementClearsWhatTheHostPassed) {
  VstProbeEffect effect(nullptr);
  // Both pointers start at a real object so the test can see the base set them to null.
  VstSpeakerArrangement dummy{};
  VstSpeakerArrangement* input = &dummy;
  VstSpeakerArrangement* output = &dummy;
  EXPECT_EQ(
      effect.dispatcher(effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&input), &output, 0.0f), 0);
  EXPECT_EQ(input, nullptr);
  EXPECT_EQ(output, nullptr);
  EXPECT_EQ(effect.dispatcher(effGetSpeakerArrangement, 0, 0, nullptr, 0.0f), 0);  // and survives none
}

// Each wrapper: the call, the opcode it sends, its index and value, its answer without a host and
// with a host that replies 7.
struct HostWrapperCase {
  const char* name;
  // Turns each wrapper's result into a VstIntPtr. Wrappers returning void use the comma operator
  // to yield 0, and pointer results are reinterpreted.
  std::function<VstIntPtr(AudioEffectX&)> call;
  VstInt32 opcode;
  VstInt32 index;
  VstIntPtr value;
  VstIntPtr withoutHost;
  // Wrappers whose expected value here is 1 rather than 7 turn the host's nonzero reply into true.
  VstIntPtr withHost;
};

TEST(AudioEffectX, HostWrappersSendTheirOpcodesAndReadTheReplies) {
  // Static, so the capture-less lambdas can reach them. token serves only as an address passed as
  // an opaque record pointer.
  static char text[64] = "text";
  static int token;
  // Argument order is not always index-then-value. getTimeInfo(3) sends the mask as value 3,
  // offlineRead(task, 6, true) sends the flag as index 1 and 6 as value, and offlineStart(file, 2,
  // 3) sends 3 as index and 2 as value.
  const HostWrapperCase cases[] = {
      {"beginEdit", [](AudioEffectX& e) { return e.beginEdit(1); }, audioMasterBeginEdit, 1, 0, 0, 1},
      {"endEdit", [](AudioEffectX& e) { return e.endEdit(1); }, audioMasterEndEdit, 1, 0, 0, 1},
      {"ioChanged", [](AudioEffectX& e) { return e.ioChanged(); }, audioMasterIOChanged, 0, 0, 0, 1},
      {"getInputLatency", [](AudioEffectX& e) { return e.getInputLatency(); }, audioMasterGetInputLatency, 0,
       0, 0, 7},
      {"getOutputLatency", [](AudioEffectX& e) { return e.getOutputLatency(); }, audioMasterGetOutputLatency,
       0, 0, 0, 7},
      {"getTimeInfo", [](AudioEffectX& e) { return reinterpret_cast<VstIntPtr>(e.getTimeInfo(3)); },
       audioMasterGetTime, 0, 3, 0, 7},
      {"getCurrentProcessLevel", [](AudioEffectX& e) { return e.getCurrentProcessLevel(); },
       audioMasterGetCurrentProcessLevel, 0, 0, 0, 7},
      {"getAutomationState", [](AudioEffectX& e) { return e.getAutomationState(); },
       audioMasterGetAutomationState, 0, 0, 0, 7},
      {"getHostVendorString", [](AudioEffectX& e) { return e.getHostVendorString(text); },
       audioMasterGetVendorString, 0, 0, 0, 1},
      {"getHostProductString", [](AudioEffectX& e) { return e.getHostProductString(text); },
       audioMasterGetProductString, 0, 0, 0, 1},
      {"getHostVendorVersion", [](AudioEffectX& e) { return e.getHostVendorVersion(); },
       audioMasterGetVendorVersion, 0, 0, 0, 7},
      {"hostVendorSpecific", [](AudioEffectX& e) { return e.hostVendorSpecific(4, 5, nullptr, 0.0f); },
       audioMasterVendorSpecific, 4, 5, 0, 7},
      {"canHostDo", [](AudioEffectX& e) { return e.canHostDo(text); }, audioMasterCanDo, 0, 0, 0, 1},
      {"getHostLanguage", [](AudioEffectX& e) { return e.getHostLanguage(); }, audioMasterGetLanguage, 0, 0,
       0, 7},
      {"getDirectory", [](AudioEffectX& e) { return reinterpret_cast<VstIntPtr>(e.getDirectory()); },
       audioMasterGetDirectory, 0, 0, 0, 7},
      {"updateDisplay", [](AudioEffectX& e) { return e.updateDisplay(); }, audioMasterUpdateDisplay, 0, 0, 0,
       1},
      {"sizeWindow", [](AudioEffectX& e) { return e.sizeWindow(200, 236); }, audioMasterSizeWindow, 200, 236,
       0, 1},
      {"openFileSelector",
       [](AudioEffectX& e) { return e.openFileSelector(reinterpret_cast<VstFileSelect*>(&token)); },
       audioMasterOpenFileSelector, 0, 0, 0, 1},
      {"closeFileSelector",
       [](AudioEffectX& e) { return e.closeFileSelector(reinterpret_cast<VstFileSelect*>(&token)); },
       audioMasterCloseFileSelector, 0, 0, 0, 1},
      {"offlineRead",
       [](AudioEffectX& e) { return e.offlineRead(reinterpret_cast<VstOfflineTask*>(&token), 6, true); },
       audioMasterOfflineRead, 1, 6, 0, 1},
      {"offlineWrite",
       [](AudioEffectX& e) { return e.offlineWrite(reinterpret_cast<VstOfflineTask*>(&token), 6); },
       audioMasterOfflineWrite, 0, 6, 0, 1},
      {"offlineStart",
       [](AudioEffectX& e) { return e.offlineStart(reinterpret_cast<VstAudioFile*>(&token), 2, 3); },
       audioMasterOfflineStart, 3, 2, 0, 1},
      {"offlineGetCurrentPass", [](AudioEffectX& e) { return e.offlineGetCurrentPass(); },
       audioMasterOfflineGetCurrentPass, 0, 0, 0, 1},
      {"offlineGetCurrentMetaPass", [](AudioEffectX& e) { return e.offlineGetCurrentMetaPass(); },
       audioMasterOfflineGetCurrentMetaPass, 0, 0, 0, 1},
      {"wantEvents", [](AudioEffectX& e) { return e.wantEvents(2), VstIntPtr(0); }, audioMasterWantMidi, 0, 2,
       0, 0},
      {"tempoAt", [](AudioEffectX& e) { return e.tempoAt(9); }, audioMasterTempoAt, 0, 9, 0, 7},
      {"getNumAutomatableParameters", [](AudioEffectX& e) { return e.getNumAutomatableParameters(); },
       audioMasterGetNumAutomatableParameters, 0, 0, 0, 7},
      {"getParameterQuantization", [](AudioEffectX& e) { return e.getParameterQuantization(); },
       audioMasterGetParameterQuantization, 0, 0, 0, 7},
      {"needIdle", [](AudioEffectX& e) { return e.needIdle(); }, audioMasterNeedIdle, 0, 0, 0, 1},
      {"getPreviousPlug", [](AudioEffectX& e) { return reinterpret_cast<VstIntPtr>(e.getPreviousPlug()); },
       audioMasterGetPreviousPlug, 0, 0, 0, 7},
      {"getNextPlug", [](AudioEffectX& e) { return reinterpret_cast<VstIntPtr>(e.getNextPlug()); },
       audioMasterGetNextPlug, 0, 0, 0, 7},
      {"willProcessReplacing", [](AudioEffectX& e) { return e.willProcessReplacing(); },
       audioMasterWillReplaceOrAccumulate, 0, 0, 0, 7},
      {"setOutputSamplerate", [](AudioEffectX& e) { return e.setOutputSamplerate(22050.0f), VstIntPtr(0); },
       audioMasterSetOutputSampleRate, 0, 0, 0, 0},
      {"getInputSpeakerArrangement",
       [](AudioEffectX& e) { return reinterpret_cast<VstIntPtr>(e.getInputSpeakerArrangement()); },
       audioMasterGetInputSpeakerArrangement, 0, 0, 0, 7},
      {"getOutputSpeakerArrangement",
       [](AudioEffectX& e) { return reinterpret_cast<VstIntPtr>(e.getOutputSpeakerArrangement()); },
       audioMasterGetOutputSpeakerArrangement, 0, 0, 0, 7},
      {"openWindow", [](AudioEffectX& e) { return reinterpret_cast<VstIntPtr>(e.openWindow(nullptr)); },
       audioMasterOpenWindow, 0, 0, 0, 7},
      {"closeWindow", [](AudioEffectX& e) { return e.closeWindow(nullptr); }, audioMasterCloseWindow, 0, 0, 0,
       1},
      {"getChunkFile", [](AudioEffectX& e) { return e.getChunkFile(&token); }, audioMasterGetChunkFile, 0, 0,
       0, 1},
  };
  // Each case runs twice. First it runs on an effect with no host, which must give withoutHost
  // without calling anything. Then it runs on one whose host replies 7 to every opcode.
  for (const HostWrapperCase& c : cases) {
    {
      VstProbeEffect lonely(nullptr);
      EXPECT_EQ(c.call(lonely), c.withoutHost) << c.name;
    }
    VstTestHost host;
    host.defaultReply = 7;
    VstProbeEffect effect(VstTestHost::callback);
    EXPECT_EQ(c.call(effect), c.withHost) << c.name;
    // Filtering by opcode ignores any other calls the effect makes. Exactly one call of the
    // wrapper's opcode must arrive, carrying the effect's own AEffect record.
    const std::vector<VstHostCall> calls = host.callsOf(c.opcode);
    ASSERT_EQ(calls.size(), 1u) << c.name;
    EXPECT_EQ(calls[0].index, c.index) << c.name;
    EXPECT_EQ(calls[0].value, c.value) << c.name;
    EXPECT_EQ(calls[0].effect, effect.getAeffect()) << c.name;
  }
}

// With a null record these wrappers return false before asking the host, even though the host
// would reply 1. Because host.calls must be wholly empty, building the probe also made no host
// call.
TEST(AudioEffectX, FileSelectorsAskNothingWithoutARecord) {
  VstTestHost host;
  host.defaultReply = 1;
  VstProbeEffect effect(VstTestHost::callback);
  EXPECT_FALSE(effect.openFileSelector(nullptr));
  EXPECT_FALSE(effect.closeFileSelector(nullptr));
  EXPECT_FALSE(effect.getChunkFile(nullptr));
  EXPECT_TRUE(host.calls.empty());
}

// Replies of 0 and -48000 leave the stored 44100 and 1024 in place. Only the positive replies
// 96000 and 64 replace them. setBlockSizeAndSampleRate then stores both values directly.
TEST(AudioEffectX, SampleRateAndBlockSizeUpdatesKeepTheOldValueOnNonPositiveReplies) {
  VstTestHost host;
  VstProbeEffect effect(VstTestHost::callback);
  for (VstIntPtr reply : {0, -48000}) {
    host.replies[audioMasterGetSampleRate] = reply;
    host.replies[audioMasterGetBlockSize] = reply;
    EXPECT_EQ(effect.updateSampleRate(), 44100.0f);
    EXPECT_EQ(effect.updateBlockSize(), 1024);
  }
  host.replies[audioMasterGetSampleRate] = 96000;
  host.replies[audioMasterGetBlockSize] = 64;
  EXPECT_EQ(effect.updateSampleRate(), 96000.0f);
  EXPECT_EQ(effect.updateBlockSize(), 64);
  effect.setBlockSizeAndSampleRate(128, 22050.0f);
  EXPECT_EQ(effect.storedBlockSize(), 128);
  EXPECT_EQ(effect.storedSampleRate(), 22050.0f);
}

// allocateArrangement builds a zeroed arrangement of the given channel count. On an already-set
// pointer it replaces the old arrangement. A negative count fails and leaves the pointer null, and
// deleting a null arrangement still reports success.
TEST(AudioEffectX, AllocateArrangementMakesAClearedBlockOfThatManyChannels) {
  VstProbeEffect effect(nullptr);
  VstSpeakerArrangement* arrangement = nullptr;
  ASSERT_TRUE(effect.allocateArrangement(&arrangement, 2));
  EXPECT_EQ(arrangement->numChannels, 2);
  EXPECT_EQ(arrangement->type, 0);
  EXPECT_EQ(arrangement->speakers[1].name[0], 0);
  ASSERT_TRUE(effect.allocateArrangement(&arrangement, 1));  // replaces (and frees) the first
  EXPECT_EQ(arrangement->numChannels, 1);
  EXPECT_FALSE(effect.allocateArrangement(&arrangement, -1));
  EXPECT_EQ(arrangement, nullptr);
  EXPECT_TRUE(effect.deleteArrangement(&arrangement));
  EXPECT_EQ(arrangement, nullptr);
}

TEST(AudioEffectX, CopySpeakerCutsTheNameAndCopiesTheRest) {
  VstProbeEffect effect(nullptr);
  VstSpeakerProperties from{};
  // The source name fills its whole field with no terminator. The copy stops one byte short of the
  // field and terminates there, giving 63 characters.
  std::memset(from.name, 'n', sizeof from.name);  // no terminator at all
  from.azimuth = 1.0f;
  from.elevation = 2.0f;
  from.radius = 3.0f;
  from.reserved = 4.0f;
  from.type = 5;
  // The last future byte is set to show that the reserved tail is copied whole, not only the named
  // fields.
  from.future[27] = 9;
  VstSpeakerProperties to{};
  ASSERT_TRUE(effect.copySpeaker(&to, &from));
  EXPECT_EQ(std::string(to.name), std::string(63, 'n'));
  EXPECT_EQ(to.azimuth, 1.0f);
  EXPECT_EQ(to.elevation, 2.0f);
  EXPECT_EQ(to.radius, 3.0f);
  EXPECT_EQ(to.reserved, 4.0f);
  EXPECT_EQ(to.type, 5);
  EXPECT_EQ(to.future[27], 9);
  // A null on either side makes copySpeaker return false.
  EXPECT_FALSE(effect.copySpeaker(nullptr, &from));
  EXPECT_FALSE(effect.copySpeaker(&to, nullptr));
}

// matchArrangement allocates the target with the source's channel count, then copies the type and
// every speaker. A null source fails. Both arrangements are deleted at the end.
TEST(AudioEffectX, MatchArrangementCopiesTypeAndSpeakers) {
  VstProbeEffect effect(nullptr);
  VstSpeakerArrangement* from = nullptr;
  ASSERT_TRUE(effect.allocateArrangement(&from, 2));
  from->type = 3;
  std::strcpy(from->speakers[1].name, "R");
  from->speakers[1].type = 2;
  VstSpeakerArrangement* to = nullptr;
  ASSERT_TRUE(effect.matchArrangement(&to, from));
  EXPECT_EQ(to->type, 3);
  EXPECT_EQ(to->numChannels, 2);
  EXPECT_STREQ(to->speakers[1].name, "R");
  EXPECT_EQ(to->speakers[1].type, 2);
  EXPECT_FALSE(effect.matchArrangement(&to, nullptr));
  effect.deleteArrangement(&to);
  effect.deleteArrangement(&from);
}

TEST(AudioEffectX, FxIdleWritesItsLine) {
  VstProbeEffect effect(nullptr);
  // fxIdle returns 0 and prints one fixed line, which the captured stdout must match exactly.
  testing::internal::CaptureStdout();
  EXPECT_EQ(effect.fxIdle(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** fxIdle ***\n");
}

}  // namespace
