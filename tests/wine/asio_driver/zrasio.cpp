// The test ASIO driver: an in-process COM server that registers itself, offers two rates and three
// channels each way (one of each kind the host must skip), and runs its own thread that calls the
// host's buffer switch at the buffer rate, filling the inputs and checking what the host wrote, or
// in tape mode playing a file into the host and recording what comes out. A script makes it send
// its host messages while it streams, as a user's change in a real driver's panel does.
#include <objbase.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "ZR_Test_Asio.h"
#include "rts/asio/ZR_Asio_Driver.h"

using namespace zr_test_asio;

namespace {

HMODULE module = nullptr;
std::atomic<int32_t> lockCount{0};

// Counters the tests read; written on the host's thread and the block thread.
struct AtomicStats {
  std::atomic<int32_t> switches{0}, timeInfoSwitches{0}, outputBlocks{0}, badOutputBlocks{0}, liveObjects{0},
      liveBufferSets{0}, createsOverLive{0}, runningThreads{0}, starts{0}, stops{0}, bufferSize{0},
      bufferCount{0}, preferredSize{kPreferredSize}, messages{0}, messagesTaken{0};
  std::atomic<double> rate{0};
} stats;

// The script of messages to the host, and the switches counted since it was set. Like the
// preferred size (a panel setting), it outlives the driver objects a host releases and creates.
struct Message {
  int32_t selector, value, after;
  bool sent;
};
std::mutex scriptLock;
std::vector<Message> script;
int32_t scriptSwitches = 0;         // under scriptLock
std::atomic<bool> tapeFresh{true};  // the next run begins the recording anew
int32_t tapeRuns = 0;               // runs the recording holds; on the host's thread

// Tape mode's place on its recording, shared with other processes; made at the first run and kept
// while the library is loaded. Null when the system has no memory for it.
TapePlace* sharedTapePlace() {
  static TapePlace* place = [] {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TapePlace),
                                        kTapePlaceName);
    return mapping ? static_cast<TapePlace*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(TapePlace)))
                   : nullptr;
  }();
  return place;
}

void setScript(const char* text) {
  std::lock_guard<std::mutex> lock(scriptLock);
  script.clear();
  scriptSwitches = 0;
  for (const char* at = text; at && *at;) {
    Message m{0, 0, 0, false};
    int used = 0;
    if (std::sscanf(at, "%d:%d@%d%n", &m.selector, &m.value, &m.after, &used) == 3 ||
        std::sscanf(at, "%d@%d%n", &m.selector, &m.after, &used) == 2) {
      script.push_back(m);
    }
    at = std::strchr(at, ',');
    if (at) ++at;
  }
}

// [block thread] Counts one switch and sends what is due, outside the lock: the host may do
// anything in its answer but stop this thread.
void sendDueMessages(const ASIOCallbacks& host) {
  std::vector<Message> due;
  {
    std::lock_guard<std::mutex> lock(scriptLock);
    ++scriptSwitches;
    for (Message& m : script) {
      if (m.sent || m.after > scriptSwitches) continue;
      m.sent = true;
      due.push_back(m);
    }
  }
  for (const Message& m : due) {
    if (m.value > 0 && (m.selector == kAsioResetRequest || m.selector == kAsioBufferSizeChange))
      stats.preferredSize = m.value;
    ++stats.messages;
    if (host.asioMessage(m.selector, m.value, nullptr, nullptr) == 1) ++stats.messagesTaken;
  }
}

const GUID kClsid = {0x6d1b2c3a, 0x8e4f, 0x4c21, {0x9a, 0x0b, 0x51, 0x52, 0x52, 0x4d, 0x41, 0x53}};

bool sameId(const void* a, const GUID& b) { return std::memcmp(a, &b, sizeof b) == 0; }

// Tape mode's two files: the samples played into the host, and the recording of its runs.
class Tape {
 public:
  ~Tape() { close(); }

  /// Loads the input and begins a run of the recording in the directory the environment names;
  /// the tape stays off when it names none or a file cannot be had.
  void open(int32_t rate, int32_t size, int32_t channels) {
    close();
    char directory[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(kTapeVariable, directory, sizeof directory);
    if (length == 0 || length >= sizeof directory) return;
    const std::string base = std::string(directory) + "\\";
    if (FILE* in = std::fopen((base + kTapeInput).c_str(), "rb")) {
      int32_t sample;
      while (std::fread(&sample, sizeof sample, 1, in) == 1) input_.push_back(sample);
      std::fclose(in);
    }
    const std::string path = base + kTapeOutput;
    if (!input_.empty() && !tapeFresh.exchange(false)) output_ = std::fopen(path.c_str(), "r+b");
    if (!output_) tapeRuns = 0;
    if (!input_.empty() && !output_) output_ = std::fopen(path.c_str(), "w+b");
    if (!output_) return close();
    std::fseek(output_, 0, SEEK_END);
    header_ = {kTapeMagic, rate, size, channels, 0};
    headerAt_ = std::ftell(output_);
    std::fwrite(&header_, sizeof header_, 1, output_);
    run_ = tapeRuns++;
    publish();
  }
  /// Ends the run: its header gets the number of blocks recorded.
  void close() {
    if (output_) {
      std::fseek(output_, headerAt_, SEEK_SET);
      std::fwrite(&header_, sizeof header_, 1, output_);
      std::fclose(output_);
    }
    output_ = nullptr;
    input_.clear();
  }
  bool on() const { return output_ != nullptr; }

  /// The input sample at a frame counted from the start of the run.
  int32_t play(int64_t frame) const {
    return input_[static_cast<size_t>(frame % static_cast<int64_t>(input_.size()))];
  }
  /// Appends one block of frames frames of the given channels, interleaved.
  void record(const std::vector<const int32_t*>& channels, int32_t frames) {
    frame_.resize(channels.size());
    for (int32_t f = 0; f < frames; ++f) {
      for (size_t c = 0; c < channels.size(); ++c) frame_[c] = channels[c][f];
      std::fwrite(frame_.data(), sizeof(int32_t), frame_.size(), output_);
    }
    ++header_.blocks;
    publish();
  }

 private:
  void publish() const {
    if (TapePlace* place = sharedTapePlace()) place->store(tapePlace(run_, header_.blocks));
  }

  std::vector<int32_t> input_;
  std::vector<int32_t> frame_;
  FILE* output_ = nullptr;
  TapeHeader header_{};
  long headerAt_ = 0;
  int32_t run_ = 0;  // this run's number on the recording
};

class Driver final : public IASIO {
 public:
  Driver() { ++stats.liveObjects; }
  ~Driver() {
    stop();
    disposeBuffers();
    --stats.liveObjects;
  }

  int32_t __stdcall QueryInterface(const ZR_Clsid& iid, void** object) override {
    if (!object) return E_POINTER;
    // ASIO hosts ask for the class id itself as the interface.
    if (sameId(&iid, IID_IUnknown) || sameId(&iid, kClsid)) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t __stdcall AddRef() override { return static_cast<uint32_t>(++refs_); }
  uint32_t __stdcall Release() override {
    int32_t left = --refs_;
    if (left == 0) delete this;
    return static_cast<uint32_t>(left);
  }

  ASIOBool init(void*) override { return 1; }
  void getDriverName(char* name) override { std::strcpy(name, "QORM Test"); }
  int32_t getDriverVersion() override { return 1; }
  void getErrorMessage(char* text) override { std::strcpy(text, "no error"); }

  ASIOError start() override {
    if (size_ == 0 || thread_) return -997;  // ASE_InvalidMode: no buffers yet
    ++stats.starts;
    // A host that answers that it supports time info gets the time-info switch only.
    timeInfo_ =
        callbacks_.asioMessage(kAsioSelectorSupported, kAsioSupportsTimeInfo, nullptr, nullptr) == 1 &&
        callbacks_.asioMessage(kAsioSupportsTimeInfo, 0, nullptr, nullptr) == 1;
    int32_t outputs = 0;
    for (const Channel& c : buffers_) outputs += c.input ? 0 : 1;
    tape_.open(static_cast<int32_t>(rate_), size_, outputs);
    stopEvent_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &Driver::run, this, 0, nullptr);
    ++stats.runningThreads;
    return 0;
  }
  ASIOError stop() override {
    if (!thread_) return 0;
    ++stats.stops;
    SetEvent(stopEvent_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(stopEvent_);
    thread_ = stopEvent_ = nullptr;
    tape_.close();
    --stats.runningThreads;
    return 0;
  }
  ASIOError getChannels(int32_t* inputs, int32_t* outputs) override {
    *inputs = *outputs = kChannels;
    return 0;
  }
  ASIOError getLatencies(int32_t* in, int32_t* out) override {
    *in = *out = size_;
    return 0;
  }
  ASIOError getBufferSize(int32_t* mn, int32_t* mx, int32_t* pref, int32_t* gran) override {
    *mn = kMinSize;
    *mx = kMaxSize;
    *pref = stats.preferredSize;
    *gran = kGranularity;
    return 0;
  }
  ASIOError canSampleRate(ASIOSampleRate rate) override {
    for (double r : kRates) {
      if (r == rate) return 0;
    }
    return -995;  // ASE_NoClock
  }
  ASIOError getSampleRate(ASIOSampleRate* rate) override {
    *rate = rate_;
    return 0;
  }
  ASIOError setSampleRate(ASIOSampleRate rate) override {
    if (canSampleRate(rate) != 0) return -995;
    rate_ = rate;
    stats.rate = rate;
    return 0;
  }
  ASIOError getClockSources(ASIOClockSource*, int32_t* count) override {
    *count = 0;
    return 0;
  }
  ASIOError setClockSource(int32_t) override { return -998; }
  ASIOError getSamplePosition(ASIOSamples*, ASIOTimeStamp*) override { return -996; }
  ASIOError getChannelInfo(ASIOChannelInfo* info) override {
    if (info->channel < 0 || info->channel >= kChannels) return -998;  // ASE_InvalidParameter
    info->type = info->isInput ? kInputTypes[info->channel] : kOutputTypes[info->channel];
    info->isActive = 0;
    info->channelGroup = 0;
    std::snprintf(info->name, sizeof info->name, "Test %s %d", info->isInput ? "in" : "out",
                  static_cast<int>(info->channel) + 1);
    return 0;
  }
  ASIOError createBuffers(ASIOBufferInfo* infos, int32_t count, int32_t size,
                          ASIOCallbacks* callbacks) override {
    if (thread_ || size < kMinSize || size > kMaxSize || count < 0 || !callbacks) return -997;
    if (!buffers_.empty()) ++stats.createsOverLive;
    disposeBuffers();
    for (int32_t i = 0; i < count; ++i) {
      if (infos[i].channelNum < 0 || infos[i].channelNum >= kChannels) return -998;
    }
    size_ = size;
    callbacks_ = *callbacks;
    for (int32_t i = 0; i < count; ++i) {
      Channel channel{infos[i].isInput != 0, infos[i].channelNum, {}};
      for (int half = 0; half < 2; ++half) {
        channel.halves[half].assign(static_cast<size_t>(size), 0);
        infos[i].buffers[half] = channel.halves[half].data();
      }
      buffers_.push_back(std::move(channel));
    }
    ++stats.liveBufferSets;
    stats.bufferSize = size;
    stats.bufferCount = count;
    return 0;
  }
  ASIOError disposeBuffers() override {
    if (thread_) return -997;
    if (!buffers_.empty() || size_) {
      buffers_.clear();
      size_ = 0;
      --stats.liveBufferSets;
    }
    return 0;
  }
  ASIOError controlPanel() override { return 0; }
  ASIOError future(int32_t, void*) override { return -998; }
  ASIOError outputReady() override { return -998; }

 private:
  struct Channel {
    bool input;
    int32_t number;
    std::vector<int32_t> halves[2];
  };

  static DWORD WINAPI run(void* self) {
    static_cast<Driver*>(self)->blocks();
    return 0;
  }

  // One block per period of the buffer rate, timed against the performance counter.
  void blocks() {
    LARGE_INTEGER frequency, now, next;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&next);
    const LONGLONG period = frequency.QuadPart * size_ / static_cast<LONGLONG>(rate_);
    alignas(8) unsigned char timeRecord[256] = {};
    std::vector<const int32_t*> recorded;
    for (int32_t block = 0;; ++block) {
      next.QuadPart += period;
      QueryPerformanceCounter(&now);
      DWORD wait = now.QuadPart < next.QuadPart
                       ? static_cast<DWORD>((next.QuadPart - now.QuadPart) * 1000 / frequency.QuadPart)
                       : 0;
      if (WaitForSingleObject(stopEvent_, wait) == WAIT_OBJECT_0) return;
      const int half = block & 1;
      const int64_t played = static_cast<int64_t>(block) * size_;
      for (Channel& c : buffers_) {
        std::vector<int32_t>& samples = c.halves[half];
        for (int32_t f = 0; f < size_; ++f) {
          samples[static_cast<size_t>(f)] = !c.input     ? kUnwritten
                                            : tape_.on() ? tape_.play(played + f)
                                                         : sample(block, c.number, f);
        }
      }
      if (timeInfo_) {
        callbacks_.bufferSwitchTimeInfo(reinterpret_cast<ASIOTime*>(timeRecord), half, 0);
        ++stats.timeInfoSwitches;
      } else {
        callbacks_.bufferSwitch(half, 0);
      }
      ++stats.switches;
      if (tape_.on()) {
        recorded.clear();
        for (const Channel& c : buffers_)
          if (!c.input) recorded.push_back(c.halves[half].data());
        tape_.record(recorded, size_);
      }
      sendDueMessages(callbacks_);
      if (tape_.on()) continue;
      for (Channel& c : buffers_) {
        if (c.input) continue;
        const std::vector<int32_t>& samples = c.halves[half];
        bool same = true;
        for (int32_t f = 0; f < size_; ++f)
          same = same && samples[static_cast<size_t>(f)] == sample(block, c.number, f);
        ++stats.outputBlocks;
        if (!same) ++stats.badOutputBlocks;
      }
    }
  }

  std::atomic<int32_t> refs_{1};
  double rate_ = kRates[0];
  int32_t size_ = 0;
  ASIOCallbacks callbacks_{};
  std::vector<Channel> buffers_;
  bool timeInfo_ = false;
  HANDLE thread_ = nullptr;
  HANDLE stopEvent_ = nullptr;
  Tape tape_;
};

class Factory final : public IClassFactory {
 public:
  HRESULT __stdcall QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG __stdcall AddRef() override { return 2; }  // a static object
  ULONG __stdcall Release() override { return 1; }
  HRESULT __stdcall CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    Driver* driver = new Driver;
    HRESULT result = driver->QueryInterface(*reinterpret_cast<const ZR_Clsid*>(&iid), object);
    driver->Release();
    return result;
  }
  HRESULT __stdcall LockServer(BOOL lock) override {
    lockCount += lock ? 1 : -1;
    return S_OK;
  }
} factory;

LONG setText(HKEY root, const char* path, const char* name, const char* text) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return result;
  result = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1));
  RegCloseKey(key);
  return result;
}

const char kAsioKey[] = "Software\\ASIO\\" ZR_TEST_ASIO_DESCRIPTION;
const char kClassKey[] = "CLSID\\" ZR_TEST_ASIO_CLSID_TEXT;
const char kServerKey[] = "CLSID\\" ZR_TEST_ASIO_CLSID_TEXT "\\InprocServer32";

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    module = instance;
    char messages[1024];
    const DWORD length = GetEnvironmentVariableA(kMessagesVariable, messages, sizeof messages);
    if (length > 0 && length < sizeof messages) setScript(messages);
  }
  return TRUE;
}

extern "C" HRESULT __stdcall DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!IsEqualCLSID(clsid, kClsid)) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(iid, object);
}

extern "C" HRESULT __stdcall DllCanUnloadNow() {
  return stats.liveObjects == 0 && lockCount == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT __stdcall DllRegisterServer() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return E_FAIL;
  LONG failed = setText(HKEY_LOCAL_MACHINE, kAsioKey, "CLSID", ZR_TEST_ASIO_CLSID_TEXT) |
                setText(HKEY_LOCAL_MACHINE, kAsioKey, "Description", ZR_TEST_ASIO_DESCRIPTION) |
                setText(HKEY_CLASSES_ROOT, kClassKey, nullptr, ZR_TEST_ASIO_DESCRIPTION) |
                setText(HKEY_CLASSES_ROOT, kServerKey, nullptr, path) |
                setText(HKEY_CLASSES_ROOT, kServerKey, "ThreadingModel", "Apartment");
  return failed ? E_FAIL : S_OK;
}

extern "C" HRESULT __stdcall DllUnregisterServer() {
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kAsioKey);
  RegDeleteKeyA(HKEY_CLASSES_ROOT, kServerKey);
  RegDeleteKeyA(HKEY_CLASSES_ROOT, kClassKey);
  return S_OK;
}

extern "C" void ZR_test_asio_stats(Stats* out) {
  *out = Stats{stats.switches,        stats.timeInfoSwitches,
               stats.outputBlocks,    stats.badOutputBlocks,
               stats.liveObjects,     stats.liveBufferSets,
               stats.createsOverLive, stats.runningThreads,
               stats.starts,          stats.stops,
               stats.bufferSize,      stats.bufferCount,
               stats.preferredSize,   stats.messages,
               stats.messagesTaken,   stats.rate};
}

extern "C" void ZR_test_asio_script(const char* messages) {
  setScript(messages);
  stats.preferredSize = kPreferredSize;
  tapeFresh = true;
}
