/*
 * Translates the VST 2.x extended host-to-plug-in opcodes into virtual calls and supplies the
 * defaults a plain effect answers with. The dispatcher traces every call first, then routes each
 * opcode it knows to its virtual method; any other opcode goes on to AudioEffect::dispatcher. The
 * default answers are false, 0 or -1, so a subclass overrides only what it supports. The
 * plug-in-to-host helpers wrap callHost with the matching audioMaster opcode, and askHost turns
 * the host's reply into a bool. The speaker-arrangement helpers own variable-length blocks made
 * with calloc and released with free.
 */
#include "plugin/AudioEffectX.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "cmd/ZR_word.h"
#include "plugin/AEffEditor.h"
#include "plugin/VstDispatchTrace.h"

namespace {

// Names for the opcodes this dispatcher handles itself, passed with their count to
// vstTraceDispatch so each traced call can show a readable opcode.
const VstOpcodeName kOpcodeNames[] = {
    {effProcessEvents, "effProcessEvents"},
    {effCanBeAutomated, "effCanBeAutomated"},
    {effString2Parameter, "effString2Parameter"},
    {effGetProgramNameIndexed, "effGetProgramNameIndexed"},
    {effGetInputProperties, "effGetInputProperties"},
    {effGetOutputProperties, "effGetOutputProperties"},
    {effGetPlugCategory, "effGetPlugCategory"},
    {effOfflineNotify, "effOfflineNotify"},
    {effOfflinePrepare, "effOfflinePrepare"},
    {effOfflineRun, "effOfflineRun"},
    {effProcessVarIo, "effProcessVarIo"},
    {effSetSpeakerArrangement, "effSetSpeakerArrangement"},
    {effSetBypass, "effSetBypass"},
    {effGetEffectName, "effGetEffectName"},
    {effGetVendorString, "effGetVendorString"},
    {effGetProductString, "effGetProductString"},
    {effGetVendorVersion, "effGetVendorVersion"},
    {effVendorSpecific, "effVendorSpecific"},
    {effCanDo, "effCanDo"},
    {effGetTailSize, "effGetTailSize"},
    {effGetParameterProperties, "effGetParameterProperties"},
    {effGetVstVersion, "effGetVstVersion"},
    {effEditKeyDown, "effEditKeyDown"},
    {effEditKeyUp, "effEditKeyUp"},
    {effSetEditKnobMode, "effSetEditKnobMode"},
    {effGetMidiProgramName, "effGetMidiProgramName"},
    {effGetCurrentMidiProgram, "effGetCurrentMidiProgram"},
    {effGetMidiProgramCategory, "effGetMidiProgramCategory"},
    {effHasMidiProgramsChanged, "effHasMidiProgramsChanged"},
    {effGetMidiKeyName, "effGetMidiKeyName"},
    {effBeginSetProgram, "effBeginSetProgram"},
    {effEndSetProgram, "effEndSetProgram"},
    {effGetSpeakerArrangement, "effGetSpeakerArrangement"},
    {effShellGetNextPlugin, "effShellGetNextPlugin"},
    {effStartProcess, "effStartProcess"},
    {effStopProcess, "effStopProcess"},
    {effSetTotalSampleToProcess, "effSetTotalSampleToProcess"},
    {effSetPanLaw, "effSetPanLaw"},
    {effBeginLoadBank, "effBeginLoadBank"},
    {effBeginLoadProgram, "effBeginLoadProgram"},
    {effSetProcessPrecision, "effSetProcessPrecision"},
    {effGetNumMidiInputChannels, "effGetNumMidiInputChannels"},
    {effGetNumMidiOutputChannels, "effGetNumMidiOutputChannels"},
};

// The key record of the editor's key opcodes: character, virtual key, modifier. The modifier bits
// come as a real, which a host may send as anything: it is truncated and held to the byte's range.
VstKeyCode keyCode(VstInt32 index, VstIntPtr value, float opt) {
  // Value-initialised, so any field not set below stays zero. The casts keep only the low byte of
  // value: 0x1A5 becomes 0xA5. The modifier is clamped: an opt of 300 gives 255 and -2 gives 0.
  VstKeyCode key{};
  key.character = index;
  key.virt = static_cast<unsigned char>(value);
  key.modifier = static_cast<unsigned char>(std::clamp(ZR_word_truncated(opt), 0, 0xFF));
  return key;
}

// The two VstInt32 fields ahead of the speakers array. For 2 channels a block is 2 *
// sizeof(VstSpeakerProperties) plus these bytes.
constexpr size_t kSpeakerArrangementHeader = 2 * sizeof(VstInt32);

}  // namespace

// Every call is traced before it is handled, including those passed on to the base class. The bool
// answers reach the host as 0 or 1.
VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  vstTraceDispatch("AudioEffectX", kOpcodeNames, std::size(kOpcodeNames), opcode, index, value, ptr, opt);
  // The same ptr seen as a character buffer, used only by the text opcodes.
  char* text = static_cast<char*>(ptr);
  switch (opcode) {
    case effProcessEvents:
      return processEvents(static_cast<VstEvents*>(ptr));
    case effCanBeAutomated:
      return canParameterBeAutomated(index);
    case effString2Parameter:
      return string2parameter(index, text);
    // Text opcodes write into the host's buffer: a host that passes none gets nothing.
    case effGetProgramNameIndexed:
      // The host sends the category in value and the program index in index, so the two swap
      // places in the call. With no buffer the answer is 0 and the method is not reached.
      return text && getProgramNameIndexed(static_cast<VstInt32>(value), index, text);
    case effGetInputProperties:
      return getInputProperties(index, static_cast<VstPinProperties*>(ptr));
    case effGetOutputProperties:
      return getOutputProperties(index, static_cast<VstPinProperties*>(ptr));
    case effGetPlugCategory:
      return getPlugCategory();
    case effOfflineNotify:
      // A nonzero index is passed on as the start flag.
      return offlineNotify(static_cast<VstAudioFile*>(ptr), static_cast<VstInt32>(value), index != 0);
    case effOfflinePrepare:
      return offlinePrepare(static_cast<VstOfflineTask*>(ptr), static_cast<VstInt32>(value));
    case effOfflineRun:
      return offlineRun(static_cast<VstOfflineTask*>(ptr), static_cast<VstInt32>(value));
    case effProcessVarIo:
      return processVarIo(static_cast<VstVariableIo*>(ptr));
    case effSetSpeakerArrangement:
      // The input arrangement arrives as a pointer packed into value, the output arrangement in
      // ptr.
      return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                   static_cast<VstSpeakerArrangement*>(ptr));
    case effSetBypass:
      return setBypass(value != 0);
    case effGetEffectName:
      return text && getEffectName(text);
    case effGetVendorString:
      return text && getVendorString(text);
    case effGetProductString:
      return text && getProductString(text);
    case effGetVendorVersion:
      return getVendorVersion();
    case effVendorSpecific:
      return vendorSpecific(index, value, ptr, opt);
    case effCanDo:
      return canDo(text);
    case effGetTailSize:
      return getTailSize();
    case effGetParameterProperties:
      return getParameterProperties(index, static_cast<VstParameterProperties*>(ptr));
    case effGetVstVersion:
      return getVstVersion();
    case effEditKeyDown:
      // With no editor a key opcode answers 0. The braces give key its own scope inside the case.
      if (!editor) return 0;
      {
        VstKeyCode key = keyCode(index, value, opt);
        return editor->onKeyDown(key);
      }
    case effEditKeyUp:
      if (!editor) return 0;
      {
        VstKeyCode key = keyCode(index, value, opt);
        return editor->onKeyUp(key);
      }
    case effSetEditKnobMode:
      // Without an editor the answer is 0 rather than a null dereference.
      return editor && editor->setKnobMode(static_cast<VstInt32>(value));
    case effGetMidiProgramName:
      return getMidiProgramName(index, static_cast<MidiProgramName*>(ptr));
    case effGetCurrentMidiProgram:
      return getCurrentMidiProgram(index, static_cast<MidiProgramName*>(ptr));
    case effGetMidiProgramCategory:
      return getMidiProgramCategory(index, static_cast<MidiProgramCategory*>(ptr));
    case effHasMidiProgramsChanged:
      return hasMidiProgramsChanged(index);
    case effGetMidiKeyName:
      return getMidiKeyName(index, static_cast<MidiKeyName*>(ptr));
    case effBeginSetProgram:
      return beginSetProgram();
    case effEndSetProgram:
      return endSetProgram();
    case effGetSpeakerArrangement:
      // Here both arguments are pointers to pointers, so the method can hand back arrangements
      // through them.
      return getSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                                   static_cast<VstSpeakerArrangement**>(ptr));
    case effShellGetNextPlugin:
      return shellGetNextPlugin(text);
    case effStartProcess:
      return startProcess();
    case effStopProcess:
      return stopProcess();
    case effSetTotalSampleToProcess:
      return setTotalSampleToProcess(static_cast<VstInt32>(value));
    case effSetPanLaw:
      return setPanLaw(static_cast<VstInt32>(value), opt);
    case effBeginLoadBank:
      return beginLoadBank(static_cast<VstPatchChunkInfo*>(ptr));
    case effBeginLoadProgram:
      return beginLoadProgram(static_cast<VstPatchChunkInfo*>(ptr));
    case effSetProcessPrecision:
      return setProcessPrecision(static_cast<VstInt32>(value));
    case effGetNumMidiInputChannels:
      return getNumMidiInputChannels();
    case effGetNumMidiOutputChannels:
      return getNumMidiOutputChannels();
    default:
      // Opcodes of the base set, and any this switch does not list, are handled by AudioEffect.
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

// Asks the host for MIDI when the synth flag is set or canDo answers exactly 1. The default canDo
// answers 0, so a plain effect asks only if it sets the flag. The const_cast is there because
// canDo takes a non-const char*.
void AudioEffectX::resume() {
  if ((cEffect.flags & effFlagsIsSynth) || canDo(const_cast<char*>("receiveVstMidiEvent")) == 1)
    wantEvents(1);
}

// Any nonzero reply from the host counts as yes, so a host that does not know the opcode and
// answers 0 reads as false.
bool AudioEffectX::askHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return callHost(opcode, index, value, ptr, opt) != 0;
}

bool AudioEffectX::canParameterBeAutomated(VstInt32) { return true; }
bool AudioEffectX::string2parameter(VstInt32, char*) { return false; }
bool AudioEffectX::getParameterProperties(VstInt32, VstParameterProperties*) { return false; }
bool AudioEffectX::beginEdit(VstInt32 index) { return askHost(audioMasterBeginEdit, index); }
bool AudioEffectX::endEdit(VstInt32 index) { return askHost(audioMasterEndEdit, index); }
bool AudioEffectX::getProgramNameIndexed(VstInt32, VstInt32, char*) { return false; }
VstInt32 AudioEffectX::beginLoadBank(VstPatchChunkInfo*) { return 0; }
VstInt32 AudioEffectX::beginLoadProgram(VstPatchChunkInfo*) { return 0; }
bool AudioEffectX::ioChanged() { return askHost(audioMasterIOChanged); }

// A reply of 0 or below keeps the rate already held: a reply of 48000 sets 48000.0f, while a reply
// of 0 leaves sampleRate as it was.
float AudioEffectX::updateSampleRate() {
  VstIntPtr rate = callHost(audioMasterGetSampleRate);
  if (rate > 0) sampleRate = static_cast<float>(rate);
  return sampleRate;
}

// Same rule as the sample rate: only a positive reply replaces blockSize.
VstInt32 AudioEffectX::updateBlockSize() {
  VstIntPtr size = callHost(audioMasterGetBlockSize);
  if (size > 0) blockSize = static_cast<VstInt32>(size);
  return blockSize;
}

VstInt32 AudioEffectX::getInputLatency() {
  return static_cast<VstInt32>(callHost(audioMasterGetInputLatency));
}
VstInt32 AudioEffectX::getOutputLatency() {
  return static_cast<VstInt32>(callHost(audioMasterGetOutputLatency));
}
bool AudioEffectX::getInputProperties(VstInt32, VstPinProperties*) { return false; }
bool AudioEffectX::getOutputProperties(VstInt32, VstPinProperties*) { return false; }
bool AudioEffectX::setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*) { return false; }

// Only the pointers the host passed are cleared: a host may ask with either one missing.
bool AudioEffectX::getSpeakerArrangement(VstSpeakerArrangement** input, VstSpeakerArrangement** output) {
  if (input) *input = nullptr;
  if (output) *output = nullptr;
  return false;
}

bool AudioEffectX::setBypass(bool) { return false; }
bool AudioEffectX::setPanLaw(VstInt32, float) { return false; }
bool AudioEffectX::setProcessPrecision(VstInt32) { return false; }

// The filter mask travels in value. The host's integer reply is read back as the pointer to its
// time record.
VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter) {
  return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

VstInt32 AudioEffectX::getCurrentProcessLevel() {
  return static_cast<VstInt32>(callHost(audioMasterGetCurrentProcessLevel));
}
VstInt32 AudioEffectX::getAutomationState() {
  return static_cast<VstInt32>(callHost(audioMasterGetAutomationState));
}
VstInt32 AudioEffectX::processEvents(VstEvents*) { return 0; }
bool AudioEffectX::processVarIo(VstVariableIo*) { return false; }
bool AudioEffectX::getHostVendorString(char* text) { return askHost(audioMasterGetVendorString, 0, 0, text); }
bool AudioEffectX::getHostProductString(char* text) {
  return askHost(audioMasterGetProductString, 0, 0, text);
}
VstInt32 AudioEffectX::getHostVendorVersion() {
  return static_cast<VstInt32>(callHost(audioMasterGetVendorVersion));
}
VstIntPtr AudioEffectX::hostVendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) {
  return callHost(audioMasterVendorSpecific, index, value, ptr, opt);
}
bool AudioEffectX::canHostDo(char* text) { return askHost(audioMasterCanDo, 0, 0, text); }
VstInt32 AudioEffectX::getHostLanguage() { return static_cast<VstInt32>(callHost(audioMasterGetLanguage)); }
void* AudioEffectX::getDirectory() { return reinterpret_cast<void*>(callHost(audioMasterGetDirectory)); }
bool AudioEffectX::getEffectName(char*) { return false; }
bool AudioEffectX::getVendorString(char*) { return false; }
bool AudioEffectX::getProductString(char*) { return false; }
VstIntPtr AudioEffectX::vendorSpecific(VstInt32, VstIntPtr, void*, float) { return 0; }
VstInt32 AudioEffectX::canDo(char*) { return 0; }
// Effects flagged as synths report the synth category; all others report 0.
VstInt32 AudioEffectX::getPlugCategory() { return (cEffect.flags & effFlagsIsSynth) ? kPlugCategSynth : 0; }
VstInt32 AudioEffectX::getMidiProgramName(VstInt32, MidiProgramName*) { return 0; }
VstInt32 AudioEffectX::getCurrentMidiProgram(VstInt32, MidiProgramName*) { return -1; }
VstInt32 AudioEffectX::getMidiProgramCategory(VstInt32, MidiProgramCategory*) { return 0; }
bool AudioEffectX::hasMidiProgramsChanged(VstInt32) { return false; }
bool AudioEffectX::getMidiKeyName(VstInt32, MidiKeyName*) { return false; }
bool AudioEffectX::updateDisplay() { return askHost(audioMasterUpdateDisplay); }
bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) {
  return askHost(audioMasterSizeWindow, width, height);
}
bool AudioEffectX::openFileSelector(VstFileSelect* select) {
  // A null select answers false without calling the host.
  return select && askHost(audioMasterOpenFileSelector, 0, 0, select);
}
bool AudioEffectX::closeFileSelector(VstFileSelect* select) {
  return select && askHost(audioMasterCloseFileSelector, 0, 0, select);
}
VstInt32 AudioEffectX::shellGetNextPlugin(char*) { return 0; }

// Frees whatever *arrangement holds first, so it must be null or a block from the malloc family.
// On every failure after that, *arrangement is left null.
bool AudioEffectX::allocateArrangement(VstSpeakerArrangement** arrangement, VstInt32 channels) {
  if (!arrangement) return false;
  std::free(*arrangement);
  *arrangement = nullptr;  // never leave the caller a freed block
  // Negative counts are refused before the size is computed, so the cast to size_t below cannot
  // wrap a negative value.
  if (channels < 0) return false;
  const size_t size =
      static_cast<size_t>(channels) * sizeof(VstSpeakerProperties) + kSpeakerArrangementHeader;
  // calloc zeroes the block, so type and every speaker start as zero, and numChannels is then set
  // to channels.
  void* block = std::calloc(1, size);
  if (!block) return false;
  *arrangement = static_cast<VstSpeakerArrangement*>(block);
  (*arrangement)->numChannels = channels;
  return true;
}

// Answers true even when *arrangement was already null, since freeing null does nothing.
bool AudioEffectX::deleteArrangement(VstSpeakerArrangement** arrangement) {
  if (!arrangement) return false;
  std::free(*arrangement);
  *arrangement = nullptr;
  return true;
}

// The name is copied up to one byte less than the buffer and always terminated, so a source name
// without a terminator still gives a bounded string. The other fields are copied one by one.
bool AudioEffectX::copySpeaker(VstSpeakerProperties* to, VstSpeakerProperties* from) {
  if (!to || !from) return false;
  const size_t nameLength = strnlen(from->name, sizeof to->name - 1);
  std::memcpy(to->name, from->name, nameLength);
  to->name[nameLength] = '\0';
  to->type = from->type;
  to->azimuth = from->azimuth;
  to->elevation = from->elevation;
  to->radius = from->radius;
  to->reserved = from->reserved;
  std::memcpy(to->future, from->future, sizeof to->future);
  return true;
}

// The block *to held before is freed and replaced by a fresh one with from's channel count. A
// negative count fails inside allocateArrangement and leaves *to null.
bool AudioEffectX::matchArrangement(VstSpeakerArrangement** to, VstSpeakerArrangement* from) {
  if (!from) return false;
  if (!allocateArrangement(to, from->numChannels)) return false;
  (*to)->type = from->type;
  for (VstInt32 i = 0; i < from->numChannels; ++i)
    if (!copySpeaker(&(*to)->speakers[i], &from->speakers[i])) return false;
  return true;
}

// readSource is sent as index 1 or 0, and the option travels in value.
bool AudioEffectX::offlineRead(VstOfflineTask* offline, VstInt32 option, bool readSource) {
  return askHost(audioMasterOfflineRead, readSource ? 1 : 0, option, offline);
}
bool AudioEffectX::offlineWrite(VstOfflineTask* offline, VstInt32 option) {
  return askHost(audioMasterOfflineWrite, 0, option, offline);
}
// The host receives the new-file count in index and the file count in value, the reverse of the
// parameter order.
bool AudioEffectX::offlineStart(VstAudioFile* audioFiles, VstInt32 numAudioFiles, VstInt32 numNewAudioFiles) {
  return askHost(audioMasterOfflineStart, numNewAudioFiles, numAudioFiles, audioFiles);
}
bool AudioEffectX::offlineGetCurrentPass() { return askHost(audioMasterOfflineGetCurrentPass); }
bool AudioEffectX::offlineGetCurrentMetaPass() { return askHost(audioMasterOfflineGetCurrentMetaPass); }
bool AudioEffectX::offlineNotify(VstAudioFile*, VstInt32, bool) { return false; }
bool AudioEffectX::offlinePrepare(VstOfflineTask*, VstInt32) { return false; }
bool AudioEffectX::offlineRun(VstOfflineTask*, VstInt32) { return false; }

// The filter travels in value and the host's reply is ignored.
void AudioEffectX::wantEvents(VstInt32 filter) { callHost(audioMasterWantMidi, 0, filter); }
VstInt32 AudioEffectX::tempoAt(VstInt32 pos) {
  return static_cast<VstInt32>(callHost(audioMasterTempoAt, 0, pos));
}
VstInt32 AudioEffectX::getNumAutomatableParameters() {
  return static_cast<VstInt32>(callHost(audioMasterGetNumAutomatableParameters));
}
VstInt32 AudioEffectX::getParameterQuantization() {
  return static_cast<VstInt32>(callHost(audioMasterGetParameterQuantization));
}
bool AudioEffectX::copyProgram(VstInt32) { return false; }
bool AudioEffectX::needIdle() { return askHost(audioMasterNeedIdle); }
AEffect* AudioEffectX::getPreviousPlug() {
  return reinterpret_cast<AEffect*>(callHost(audioMasterGetPreviousPlug));
}
AEffect* AudioEffectX::getNextPlug() { return reinterpret_cast<AEffect*>(callHost(audioMasterGetNextPlug)); }
void AudioEffectX::inputConnected(VstInt32, bool) {}
void AudioEffectX::outputConnected(VstInt32, bool) {}
VstInt32 AudioEffectX::willProcessReplacing() {
  return static_cast<VstInt32>(callHost(audioMasterWillReplaceOrAccumulate));
}
void AudioEffectX::setOutputSamplerate(float rate) {
  callHost(audioMasterSetOutputSampleRate, 0, 0, nullptr, rate);
}
VstSpeakerArrangement* AudioEffectX::getInputSpeakerArrangement() {
  return reinterpret_cast<VstSpeakerArrangement*>(callHost(audioMasterGetInputSpeakerArrangement));
}
VstSpeakerArrangement* AudioEffectX::getOutputSpeakerArrangement() {
  return reinterpret_cast<VstSpeakerArrangement*>(callHost(audioMasterGetOutputSpeakerArrangement));
}
void* AudioEffectX::openWindow(VstWindow* window) {
  return reinterpret_cast<void*>(callHost(audioMasterOpenWindow, 0, 0, window));
}
bool AudioEffectX::closeWindow(VstWindow* window) { return askHost(audioMasterCloseWindow, 0, 0, window); }
// Only stores the two values; the host is not asked.
void AudioEffectX::setBlockSizeAndSampleRate(VstInt32 size, float rate) {
  blockSize = size;
  sampleRate = rate;
}
bool AudioEffectX::getErrorText(char*) { return false; }
bool AudioEffectX::setViewPosition(VstInt32, VstInt32) { return false; }

// Prints a marker line to standard output and answers 0.
VstInt32 AudioEffectX::fxIdle() {
  std::printf("*** fxIdle ***\n");
  return 0;
}

// A null path answers false without calling the host.
bool AudioEffectX::getChunkFile(void* nativePath) {
  return nativePath && askHost(audioMasterGetChunkFile, 0, 0, nativePath);
}
