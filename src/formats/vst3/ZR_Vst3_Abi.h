#pragma once
// The part of the VST 3 interface this product uses: the base interface and interface ids, the
// plug-in factory with its class and factory information, the component, the audio processor, the
// edit controller and the host's component handler, parameter changes and their value queues,
// streams, the plug-in view with its frame and the content-scale reply, and the run loop that a
// Linux host gives plug-in views for timers and file descriptors. Our own declarations of the
// published C++ interfaces, with their names; what differs between platforms (the calling
// convention, how an id lies in memory, the result codes) comes from the platform's layer.
//
// Interfaces are classes of pure virtual methods only, no destructor among them, so that the
// compilers lay out their tables as the interface prescribes; structures keep their natural
// alignment, which is what the interface asks for on every target built here.
#include <cstdint>
#include <cstring>

#include "ZR_Vst3_Layer.h"

namespace vst3 {

typedef int32_t tresult;
typedef uint8_t TBool;
typedef char char8;
typedef char16_t char16;
typedef char16 TChar;
typedef const char8* FIDString;
typedef char TUID[16];
typedef TChar String128[128];
typedef uint32_t ParamID;
typedef double ParamValue;
typedef double SampleRate;
typedef float Sample32;
typedef double Sample64;
typedef uint64_t SpeakerArrangement;
typedef int32_t MediaType;
typedef int32_t BusDirection;
typedef int32_t BusType;
typedef int32_t IoMode;
typedef int32_t UnitID;

/// An interface or class id: written as four 32-bit words, laid out in memory as the platform's
/// hosts read it (as a GUID on Windows, in written order elsewhere), so the same four words name
/// the same class on every platform.
struct Uid {
  char bytes[16];
  bool operator==(const char* other) const { return other && std::memcmp(bytes, other, sizeof bytes) == 0; }
};

constexpr Uid uid(uint32_t l1, uint32_t l2, uint32_t l3, uint32_t l4) {
  Uid id{};
  const uint32_t words[4] = {l1, l2, l3, l4};
  for (int i = 0; i < 16; ++i) id.bytes[i] = static_cast<char>(words[i / 4] >> (24 - 8 * (i % 4)));
  if (kGuidLayout) {
    // The GUID's first field is a 32-bit and its next two are 16-bit little-endian numbers.
    const char b[8] = {id.bytes[0], id.bytes[1], id.bytes[2], id.bytes[3],
                       id.bytes[4], id.bytes[5], id.bytes[6], id.bytes[7]};
    const int order[8] = {3, 2, 1, 0, 5, 4, 7, 6};
    for (int i = 0; i < 8; ++i) id.bytes[i] = b[order[i]];
  }
  return id;
}

// The base interface. Every object counts its references; queryInterface adds one to what it
// answers.

class FUnknown {
 public:
  virtual tresult ZR_COM_CALL queryInterface(const TUID iid, void** obj) = 0;
  virtual uint32_t ZR_COM_CALL addRef() = 0;
  virtual uint32_t ZR_COM_CALL release() = 0;
  static constexpr Uid iid = uid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};

class IPluginBase : public FUnknown {
 public:
  /// The host's context, whose interfaces the plug-in may ask for; allocate here, not before.
  virtual tresult ZR_COM_CALL initialize(FUnknown* context) = 0;
  virtual tresult ZR_COM_CALL terminate() = 0;
  static constexpr Uid iid = uid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

// The factory and what it tells of itself and its classes.

struct PFactoryInfo {
  enum : int32_t { kNoFlags = 0, kUnicode = 1 << 4 };  // kUnicode: the classes' texts are UTF-16
  char8 vendor[64];
  char8 url[256];
  char8 email[128];
  int32_t flags;
};

struct PClassInfo {
  enum : int32_t { kManyInstances = 0x7FFFFFFF };
  TUID cid;
  int32_t cardinality;
  char8 category[32];
  char8 name[64];
};

struct PClassInfo2 {
  TUID cid;
  int32_t cardinality;
  char8 category[32];
  char8 name[64];
  uint32_t classFlags;
  char8 subCategories[128];  // '|' between them
  char8 vendor[64];
  char8 version[64];
  char8 sdkVersion[64];
};

struct PClassInfoW {
  TUID cid;
  int32_t cardinality;
  char8 category[32];
  char16 name[64];
  uint32_t classFlags;
  char8 subCategories[128];
  char16 vendor[64];
  char16 version[64];
  char16 sdkVersion[64];
};

class IPluginFactory : public FUnknown {
 public:
  virtual tresult ZR_COM_CALL getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32_t ZR_COM_CALL countClasses() = 0;
  virtual tresult ZR_COM_CALL getClassInfo(int32_t index, PClassInfo* info) = 0;
  virtual tresult ZR_COM_CALL createInstance(FIDString cid, FIDString iid, void** obj) = 0;
  static constexpr Uid iid = uid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
};

class IPluginFactory2 : public IPluginFactory {
 public:
  virtual tresult ZR_COM_CALL getClassInfo2(int32_t index, PClassInfo2* info) = 0;
  static constexpr Uid iid = uid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
};

class IPluginFactory3 : public IPluginFactory2 {
 public:
  virtual tresult ZR_COM_CALL getClassInfoUnicode(int32_t index, PClassInfoW* info) = 0;
  virtual tresult ZR_COM_CALL setHostContext(FUnknown* context) = 0;
  static constexpr Uid iid = uid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
};

/// What a module exports under the name "GetPluginFactory"; the host releases what it gets.
typedef IPluginFactory*(ZR_COM_CALL* GetFactoryProc)();

/// The category of an audio effect's or instrument's class.
inline constexpr char kVstAudioEffectClass[] = "Audio Module Class";

// Streams: reads and writes may move fewer bytes than asked.

class IBStream : public FUnknown {
 public:
  enum : int32_t { kIBSeekSet = 0, kIBSeekCur = 1, kIBSeekEnd = 2 };
  virtual tresult ZR_COM_CALL read(void* buffer, int32_t numBytes, int32_t* numBytesRead) = 0;
  virtual tresult ZR_COM_CALL write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) = 0;
  virtual tresult ZR_COM_CALL seek(int64_t pos, int32_t mode, int64_t* result) = 0;
  virtual tresult ZR_COM_CALL tell(int64_t* pos) = 0;
  static constexpr Uid iid = uid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
};

// The component: buses, activation, state.

enum MediaTypes : MediaType { kAudio = 0, kEvent = 1 };
enum BusDirections : BusDirection { kInput = 0, kOutput = 1 };
enum BusTypes : BusType { kMain = 0, kAux = 1 };

struct BusInfo {
  enum : uint32_t { kDefaultActive = 1 << 0 };
  MediaType mediaType;
  BusDirection direction;
  int32_t channelCount;
  String128 name;
  BusType busType;
  uint32_t flags;
};

struct RoutingInfo {
  MediaType mediaType;
  int32_t busIndex;
  int32_t channel;
};

class IComponent : public IPluginBase {
 public:
  /// The class of a separate edit controller; an object that is its own controller has none.
  virtual tresult ZR_COM_CALL getControllerClassId(TUID classId) = 0;
  virtual tresult ZR_COM_CALL setIoMode(IoMode mode) = 0;
  virtual int32_t ZR_COM_CALL getBusCount(MediaType type, BusDirection dir) = 0;
  virtual tresult ZR_COM_CALL getBusInfo(MediaType type, BusDirection dir, int32_t index, BusInfo& bus) = 0;
  virtual tresult ZR_COM_CALL getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult ZR_COM_CALL activateBus(MediaType type, BusDirection dir, int32_t index, TBool state) = 0;
  virtual tresult ZR_COM_CALL setActive(TBool state) = 0;
  virtual tresult ZR_COM_CALL setState(IBStream* state) = 0;
  virtual tresult ZR_COM_CALL getState(IBStream* state) = 0;
  static constexpr Uid iid = uid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
};

// Parameter changes: per parameter a queue of values at sample offsets, in order of offset.

class IParamValueQueue : public FUnknown {
 public:
  virtual ParamID ZR_COM_CALL getParameterId() = 0;
  virtual int32_t ZR_COM_CALL getPointCount() = 0;
  virtual tresult ZR_COM_CALL getPoint(int32_t index, int32_t& sampleOffset, ParamValue& value) = 0;
  virtual tresult ZR_COM_CALL addPoint(int32_t sampleOffset, ParamValue value, int32_t& index) = 0;
  static constexpr Uid iid = uid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
};

class IParameterChanges : public FUnknown {
 public:
  virtual int32_t ZR_COM_CALL getParameterCount() = 0;
  virtual IParamValueQueue* ZR_COM_CALL getParameterData(int32_t index) = 0;
  virtual IParamValueQueue* ZR_COM_CALL addParameterData(const ParamID& id, int32_t& index) = 0;
  static constexpr Uid iid = uid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
};

// The audio processor.

enum SymbolicSampleSizes : int32_t { kSample32 = 0, kSample64 = 1 };
enum ProcessModes : int32_t { kRealtime = 0, kPrefetch = 1, kOffline = 2 };
/// The classFlags of a class whose component may run apart from its controller.
enum ComponentFlags : uint32_t { kDistributable = 1 << 0, kSimpleModeSupported = 1 << 1 };

/// Speakers as bits of an arrangement.
inline constexpr SpeakerArrangement kSpeakerL = 1 << 0;
inline constexpr SpeakerArrangement kSpeakerR = 1 << 1;
inline constexpr SpeakerArrangement kSpeakerM = 1 << 19;
inline constexpr SpeakerArrangement kMono = kSpeakerM;
inline constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;

struct ProcessSetup {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t maxSamplesPerBlock;
  SampleRate sampleRate;
};

struct AudioBusBuffers {
  int32_t numChannels;
  uint64_t silenceFlags;  // a bit per channel whose samples are all 0
  union {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};

class IEventList;
struct ProcessContext;

/// One block. A block of no samples only brings parameter changes (a flush).
struct ProcessData {
  int32_t processMode;
  int32_t symbolicSampleSize;
  int32_t numSamples;
  int32_t numInputs;
  int32_t numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};

class IAudioProcessor : public FUnknown {
 public:
  /// kResultTrue when the arrangements are taken; kResultFalse when not, the plug-in keeping (or
  /// adapting) its own, which the host then asks for.
  virtual tresult ZR_COM_CALL setBusArrangements(SpeakerArrangement* inputs, int32_t numIns,
                                                 SpeakerArrangement* outputs, int32_t numOuts) = 0;
  virtual tresult ZR_COM_CALL getBusArrangement(BusDirection dir, int32_t index, SpeakerArrangement& arr) = 0;
  virtual tresult ZR_COM_CALL canProcessSampleSize(int32_t symbolicSampleSize) = 0;
  virtual uint32_t ZR_COM_CALL getLatencySamples() = 0;
  virtual tresult ZR_COM_CALL setupProcessing(ProcessSetup& setup) = 0;
  virtual tresult ZR_COM_CALL setProcessing(TBool state) = 0;
  virtual tresult ZR_COM_CALL process(ProcessData& data) = 0;
  virtual uint32_t ZR_COM_CALL getTailSamples() = 0;
  static constexpr Uid iid = uid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};

// The edit controller and the host's handler of its edits.

struct ParameterInfo {
  enum : int32_t {
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsWrapAround = 1 << 2,
    kIsList = 1 << 3,
    kIsHidden = 1 << 4,
    kIsProgramChange = 1 << 15,
    kIsBypass = 1 << 16,  // the host's bypass switch; one parameter at most
  };
  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  int32_t stepCount;  // 0: continuous; 1: a switch
  ParamValue defaultNormalizedValue;
  UnitID unitId;  // 0: the root unit
  int32_t flags;
};

enum RestartFlags : int32_t { kParamValuesChanged = 1 << 2 };

class IComponentHandler : public FUnknown {
 public:
  virtual tresult ZR_COM_CALL beginEdit(ParamID id) = 0;
  virtual tresult ZR_COM_CALL performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult ZR_COM_CALL endEdit(ParamID id) = 0;
  virtual tresult ZR_COM_CALL restartComponent(int32_t flags) = 0;
  static constexpr Uid iid = uid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
};

class IPlugView;

/// The view a controller makes for its editor.
inline constexpr char kEditorView[] = "editor";

class IEditController : public IPluginBase {
 public:
  /// The component's state, as its getState wrote it.
  virtual tresult ZR_COM_CALL setComponentState(IBStream* state) = 0;
  virtual tresult ZR_COM_CALL setState(IBStream* state) = 0;
  virtual tresult ZR_COM_CALL getState(IBStream* state) = 0;
  virtual int32_t ZR_COM_CALL getParameterCount() = 0;
  virtual tresult ZR_COM_CALL getParameterInfo(int32_t paramIndex, ParameterInfo& info) = 0;
  virtual tresult ZR_COM_CALL getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                    String128 string) = 0;
  virtual tresult ZR_COM_CALL getParamValueByString(ParamID id, TChar* string,
                                                    ParamValue& valueNormalized) = 0;
  virtual ParamValue ZR_COM_CALL normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue ZR_COM_CALL plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue ZR_COM_CALL getParamNormalized(ParamID id) = 0;
  /// The host's value, which the controller shows and never hands back to the host.
  virtual tresult ZR_COM_CALL setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult ZR_COM_CALL setComponentHandler(IComponentHandler* handler) = 0;
  virtual IPlugView* ZR_COM_CALL createView(FIDString name) = 0;
  static constexpr Uid iid = uid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
};

// The plug-in's view in a window of the host's.

struct ViewRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

/// The kinds of parent window attached gives: an HWND, an X11 window id.
inline constexpr char kPlatformTypeHWND[] = "HWND";
inline constexpr char kPlatformTypeX11EmbedWindowID[] = "X11EmbedWindowID";

class IPlugFrame;

class IPlugView : public FUnknown {
 public:
  virtual tresult ZR_COM_CALL isPlatformTypeSupported(FIDString type) = 0;
  virtual tresult ZR_COM_CALL attached(void* parent, FIDString type) = 0;
  virtual tresult ZR_COM_CALL removed() = 0;
  virtual tresult ZR_COM_CALL onWheel(float distance) = 0;
  virtual tresult ZR_COM_CALL onKeyDown(char16 key, int16_t keyCode, int16_t modifiers) = 0;
  virtual tresult ZR_COM_CALL onKeyUp(char16 key, int16_t keyCode, int16_t modifiers) = 0;
  virtual tresult ZR_COM_CALL getSize(ViewRect* size) = 0;
  virtual tresult ZR_COM_CALL onSize(ViewRect* newSize) = 0;
  virtual tresult ZR_COM_CALL onFocus(TBool state) = 0;
  virtual tresult ZR_COM_CALL setFrame(IPlugFrame* frame) = 0;
  virtual tresult ZR_COM_CALL canResize() = 0;
  virtual tresult ZR_COM_CALL checkSizeConstraint(ViewRect* rect) = 0;
  static constexpr Uid iid = uid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
};

class IPlugFrame : public FUnknown {
 public:
  virtual tresult ZR_COM_CALL resizeView(IPlugView* view, ViewRect* newSize) = 0;
  static constexpr Uid iid = uid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
};

/// The host's scale of the view's content (1 = unscaled), which a view that handles it answers
/// with kResultTrue, then resizing itself.
class IPlugViewContentScaleSupport : public FUnknown {
 public:
  typedef float ScaleFactor;
  virtual tresult ZR_COM_CALL setContentScaleFactor(ScaleFactor factor) = 0;
  static constexpr Uid iid = uid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);
};

// A Linux host's run loop, which its frame (or its context) answers for: the plug-in's timers and
// the descriptors it reads, served on the host's GUI thread.

typedef int FileDescriptor;
typedef uint64_t TimerInterval;

class IEventHandler : public FUnknown {
 public:
  virtual void ZR_COM_CALL onFDIsSet(FileDescriptor fd) = 0;
  static constexpr Uid iid = uid(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);
};

class ITimerHandler : public FUnknown {
 public:
  virtual void ZR_COM_CALL onTimer() = 0;
  static constexpr Uid iid = uid(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);
};

class IRunLoop : public FUnknown {
 public:
  virtual tresult ZR_COM_CALL registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
  virtual tresult ZR_COM_CALL unregisterEventHandler(IEventHandler* handler) = 0;
  virtual tresult ZR_COM_CALL registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
  virtual tresult ZR_COM_CALL unregisterTimer(ITimerHandler* handler) = 0;
  static constexpr Uid iid = uid(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);
};

}  // namespace vst3
