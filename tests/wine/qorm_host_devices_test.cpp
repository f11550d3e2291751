// The host core on the real devices with the product's effect: the test ASIO driver in tape mode,
// registered in this test's prefix, and the wave device on virtual ALSA devices that read and write
// files. Between the device and the host sits a tap that numbers the device's blocks, notes whether
// the effect ran in each and keeps what the device was left to play; the effect's record is wrapped
// to keep its input and output, and to hold the host lock inside a command for as long as a test asks.
// - A command holds the lock for a few blocks: the devices play silence exactly there, the effect's
//   output everywhere else, and never an earlier block again.
// - The driver asks for a reset, a new buffer size and a resync while it streams: the host reopens
//   it on its own thread at the size the driver reports, leaves nothing of the old opening behind,
//   keeps its instance, and the tape shows the effect's output again after each reopening.
//
//   qorm_host_devices_test DIRECTORY [gtest options]
// DIRECTORY (a Unix path) receives the tape and ALSA's files; ALSA_CONFIG_PATH must name
// DIRECTORY/asound.conf after the system's alsa.conf.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeHostWindow.h"
#include "ZR_Test_Alsa.h"
#include "ZR_Test_Asio.h"
#include "host/ZR_Host.h"
#include "plugin/VSTPluginMain.h"
#include "rts/ZR_Rts_Win32.h"
#include "rts/ZR_Rts_format.h"
#include "rts/ZR_Rts_instances.h"
#include "rts/asio/ZR_Rts_Asio.h"

namespace {

std::string unixDirectory;

std::string windowsPath(const std::string& name) { return "Z:" + unixDirectory + "/" + name; }

bool writeFile(const std::string& name, const void* data, size_t size) {
  FILE* f = std::fopen(windowsPath(name).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> readFile(const std::string& name) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(windowsPath(name).c_str(), "rb")) {
    uint8_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

// Noise that never repeats within a run, so that no block of the effect's output equals another.
std::vector<float> noise(size_t count) {
  std::vector<float> out(count);
  uint32_t state = 12345;
  for (float& x : out) {
    state = state * 1664525u + 1013904223u;
    x = static_cast<float>(static_cast<int32_t>(state) >> 8) * 0x1p-23f * 0.4f;
  }
  return out;
}

// --- the tap between the devices and the host ---

constexpr int32_t kMaxBlocks = 4000;
constexpr int32_t kMaxFrames = 512;
constexpr int32_t kOutputs = 2;  // what the host writes

// One device block as the tap saw it.
struct Block {
  int32_t run;     // the driver's start it belongs to; 0 for the wave device
  int32_t index;   // within its run
  bool effectRan;  // the instance processed this block
  int32_t frames;
  float input[kMaxFrames];
  float output[kOutputs][kMaxFrames];
  // What the device was left to play, per output channel, in its sample format packed
  // (one container after the other).
  uint8_t played[kOutputs][kMaxFrames * 4];
  uint32_t playedFormat;
};

// A device calls its client from one thread at a time, so blocks are numbered in the order they
// try the host lock, and at most one is between its number and its end.
struct Tap {
  std::unique_ptr<Block[]> blocks{new Block[kMaxBlocks]};
  std::atomic<int32_t> next{0};          // numbers given
  std::atomic<int32_t> count{0};         // blocks finished
  std::atomic<Block*> current{nullptr};  // the block being processed, for the effect's wrapper
  std::atomic<ZR_Rts*> device{nullptr};
  int32_t (*run)() = nullptr;
  int32_t lastRun = -1, index = 0;  // [device thread]
  // The host lock held by the effect's wrapper: the numbers given when the hold began and ended.
  std::atomic<int32_t> holdMs{0}, holdFrom{-1}, holdTo{-1};

  /// Begins anew for device, whose runs run() tells apart. [before the device streams]
  void reset(ZR_Rts* d, int32_t (*r)()) {
    next = 0;
    count = 0;
    device = d;
    run = r;
    lastRun = -1;
    index = 0;
    holdMs = 0;
    holdFrom = holdTo = -1;
  }
};
Tap tap;

// A format word of the same samples packed: one container after the other.
uint32_t packed(uint32_t word) {
  ZR_Rts_Format f{};
  if (!ZR_Rts_format_decode(word, &f)) return 0;
  return ZR_Rts_format_word(static_cast<uint32_t>(f.containerBytes), static_cast<uint32_t>(f.significant),
                            static_cast<uint32_t>(f.containerBytes * 8 - f.significant), f.floating);
}

// Copies between a channel of format into the given buffer, taking it as count samples of that format.
void copyBlock(uint8_t* to, uint32_t toFormat, const uint8_t* from, uint32_t fromFormat, int32_t count) {
  ZR_Rts::Chan destination, source;
  destination.buffer = to;
  destination.format = toFormat;
  destination.count = count;
  source.buffer = const_cast<uint8_t*>(from);
  source.format = fromFormat;
  source.count = count;
  ASSERT_EQ(ZR_Rts::copyBuffer(&destination, &source), ZR_OK);
}

// [device thread] The client callback the device classes get: the host's, between notes.
void tapBlock() {
  const int32_t n = tap.next.fetch_add(1);
  if (n >= kMaxBlocks) return ZR_Host::audioCallback();
  Block& b = tap.blocks[n];
  b.run = tap.run();
  b.index = b.run == tap.lastRun ? ++tap.index : (tap.index = 0);
  tap.lastRun = b.run;
  b.effectRan = false;
  b.frames = 0;
  tap.current = &b;
  ZR_Host::audioCallback();
  tap.current = nullptr;
  ZR_Rts* device = tap.device.load();
  int32_t k = 0;
  for (ZR_Chain_Item* it = device->outputs.first(); it != device->outputs.end() && k < kOutputs;
       it = it->next, ++k) {
    const auto* chan = static_cast<ZR_Rts::Chan*>(it->data);
    if (chan->count > kMaxFrames) break;  // a mode no test here looks at
    b.playedFormat = packed(chan->format);
    b.frames = chan->count;
    copyBlock(b.played[k], b.playedFormat, chan->buffer, chan->format, chan->count);
  }
  tap.count.store(n + 1);
}

// --- the effect, wrapped ---

AEffect* wrapped = nullptr;
AEffectDispatcherProc effectDispatcher = nullptr;
AEffectProcessProc effectProcess = nullptr;

// The editor is not shown here (the window the host names is a model's); opening it holds the host
// lock for as long as the test asks, since the host sends it inside a command.
VstIntPtr wrapperDispatcher(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                            float opt) {
  if (opcode == effEditOpen || opcode == effEditClose) {
    if (opcode == effEditOpen && tap.holdMs.load() > 0) {
      tap.holdFrom = tap.next.load();
      Sleep(static_cast<DWORD>(tap.holdMs.exchange(0)));
      tap.holdTo = tap.next.load();
    }
    return 0;
  }
  return effectDispatcher(e, opcode, index, value, ptr, opt);
}

void wrapperProcess(AEffect* e, float** inputs, float** outputs, VstInt32 frames) {
  effectProcess(e, inputs, outputs, frames);
  Block* b = tap.current.load();
  if (!b || frames > kMaxFrames) return;
  b->effectRan = true;
  std::copy(inputs[0], inputs[0] + frames, b->input);
  for (int k = 0; k < kOutputs; ++k) std::copy(outputs[k], outputs[k] + frames, b->output[k]);
}

AEffect* wrappedEntry(audioMasterCallback master) {
  wrapped = VSTPluginMain(master);
  if (!wrapped) return nullptr;
  effectDispatcher = wrapped->dispatcher;
  effectProcess = wrapped->processReplacing;
  wrapped->dispatcher = wrapperDispatcher;
  wrapped->processReplacing = wrapperProcess;
  return wrapped;
}

// --- the checks ---

// What the device must have been left to play for block b: the effect's output in its format, or
// silence where the effect did not run.
bool playedWhatItShould(const Block& b) {
  for (int k = 0; k < kOutputs; ++k) {
    uint8_t expected[kMaxFrames * 4] = {};
    if (b.effectRan) {
      copyBlock(expected, b.playedFormat, reinterpret_cast<const uint8_t*>(b.output[k]),
                ZR_RTS_FORMAT_FLOAT32, b.frames);
    }
    if (std::memcmp(expected, b.played[k], static_cast<size_t>(b.frames) * (b.playedFormat & 0xFF)) != 0)
      return false;
  }
  return true;
}

bool silent(const Block& b) {
  const size_t bytes = static_cast<size_t>(b.frames) * (b.playedFormat & 0xFF);
  for (int k = 0; k < kOutputs; ++k)
    if (std::any_of(b.played[k], b.played[k] + bytes, [](uint8_t v) { return v != 0; })) return false;
  return true;
}

// Holds the lock inside a command (selecting the current instance opens its editor again) for
// holdMs while the device streams, and checks the blocks of that stretch: the effect did not run
// exactly while the command held the lock, and every block left the device its own output.
void holdTheLockWhileStreaming(ZR_Host& host, int32_t holdMs, int32_t blocksAround, int32_t* from,
                               int32_t* to) {
  const auto waitFor = [](int32_t blocks) {
    const int32_t target = tap.count.load() + blocks;
    for (int i = 0; i < 3000 && tap.count.load() < target; ++i) Sleep(5);
    return tap.count.load() >= target;
  };
  ASSERT_TRUE(waitFor(blocksAround)) << "the device streams";
  *from = tap.count.load();
  tap.holdMs = holdMs;
  const int32_t commandFrom = tap.next.load();
  ASSERT_EQ(host.command(ZR_Host::kSelectInstance), ZR_OK);
  const int32_t commandTo = tap.next.load();
  ASSERT_TRUE(waitFor(blocksAround)) << "the device streams on";
  *to = tap.count.load();

  const int32_t holdFrom = tap.holdFrom.load(), holdTo = tap.holdTo.load();
  ASSERT_GE(holdFrom, commandFrom);
  int32_t skipped = 0;
  for (int32_t i = *from; i < *to; ++i) {
    const Block& b = tap.blocks[i];
    ASSERT_TRUE(playedWhatItShould(b)) << "block " << i;
    if (b.effectRan) {
      // Every block numbered while the hold lasted met the lock held, but the last of them, which
      // may have come to it just after the command let go.
      EXPECT_FALSE(i >= holdFrom && i + 1 < holdTo) << "block " << i << " ran inside the hold";
      continue;
    }
    ++skipped;
    EXPECT_TRUE(silent(b)) << "block " << i;
    // Only while the command held the lock: the block numbered just before it began may have come
    // to the lock once it was taken.
    EXPECT_TRUE(i >= commandFrom - 1 && i < commandTo) << "block " << i << " skipped outside the command";
  }
  std::printf("blocks %d to %d: lock held by the command from %d to %d (the hold %d to %d), %d skipped\n",
              *from, *to, commandFrom, commandTo, holdFrom, holdTo, skipped);
  EXPECT_GE(skipped, 3) << "the hold covers a few blocks";
}

// --- the test ASIO driver ---

// Loads the registered driver's library into this process for good, so that its script can be set
// before a host opens it and its counters outlive every release.
bool loadDriverLibrary() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\" ZR_TEST_ASIO_CLSID_TEXT "\\InprocServer32", 0, KEY_READ,
                    &key) != ERROR_SUCCESS)
    return false;
  char path[MAX_PATH] = {};
  DWORD size = sizeof path - 1;
  const bool read =
      RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return read && LoadLibraryA(path) != nullptr;
}

template <typename F>
F driverExport(const char* name) {
  return reinterpret_cast<F>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("zrasio.dll"), name)));
}

zr_test_asio::Stats driverStats() {
  zr_test_asio::Stats stats{};
  auto read = driverExport<ZR_test_asio_stats_fn>("ZR_test_asio_stats");
  EXPECT_NE(read, nullptr) << "the test driver is not loaded";
  if (read) read(&stats);
  return stats;
}

// The host over the ASIO device of the test driver, in tape mode, with one instance of the effect
// on the first input; the tape plays noise.
class AsioHost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loadDriverLibrary()) << "the test driver is registered";
    const std::vector<float> input = noise(44100 * 2);
    std::vector<int32_t> samples(input.size());
    for (size_t i = 0; i < input.size(); ++i) samples[i] = static_cast<int32_t>(input[i] * 2147483647.0f);
    tapeInput = samples;
    ASSERT_TRUE(writeFile(zr_test_asio::kTapeInput, samples.data(), samples.size() * sizeof(int32_t)));
    SetEnvironmentVariableA(zr_test_asio::kTapeVariable, windowsPath("").c_str());

    ASSERT_EQ(ZR_Rts_Asio::classInit(&tapBlock, &ZR_Host::resetCallback), ZR_OK);
    ZR_Rts_Asio* driver = nullptr;
    ZR_Rts_Asio::asioClass.list.forEach<ZR_Rts_Asio>([&](ZR_Rts_Asio* d) {
      if (std::strcmp(d->name(), ZR_TEST_ASIO_DESCRIPTION) == 0) driver = d;
    });
    ASSERT_NE(driver, nullptr) << "the registered test driver is not listed";
    tap.reset(driver, [] { return driverStats().starts; });
    devices.insert(&driverLink);
    driverLink.data = driver;
    host = std::make_unique<ZR_Host>(window, &wrappedEntry);
    ASSERT_NE(driverExport<ZR_test_asio_script_fn>("ZR_test_asio_script"), nullptr) << "the driver is loaded";
  }
  void TearDown() override {
    if (host) host->shutdown();
    host.reset();
    devices.remove(&driverLink);
    ZR_Rts_Asio::classDone();
    SetEnvironmentVariableA(zr_test_asio::kTapeVariable, nullptr);
  }
  // Opens the driver in its first mode, 48 kHz, with the instance; the recording begins anew.
  void start(const char* messages) {
    driverExport<ZR_test_asio_script_fn>("ZR_test_asio_script")(messages);
    startsBefore = driverStats().starts;
    host->listDevices(devices);
    ASSERT_EQ(host->command(ZR_Host::kAddInstance), ZR_OK);
    ASSERT_EQ(host->currentMode(), 0);
  }
  // Every block of every run of the tape is what the tap saw the device left to play.
  void expectTheTapeIsWhatWasPlayed(size_t runs) {
    const std::vector<zr_test_asio::TapeRun> tape =
        zr_test_asio::readTape(windowsPath(zr_test_asio::kTapeOutput));
    ASSERT_EQ(tape.size(), runs);
    std::map<std::pair<int32_t, int32_t>, const Block*> byPlace;
    for (int32_t i = 0; i < tap.count.load(); ++i)
      byPlace[{tap.blocks[i].run, tap.blocks[i].index}] = &tap.blocks[i];
    for (size_t r = 0; r < tape.size(); ++r) {
      const zr_test_asio::TapeRun& run = tape[r];
      ASSERT_EQ(run.header.channels, kOutputs);
      int32_t effectBlocks = 0;
      for (int32_t j = 0; j < run.blocks(); ++j) {
        const auto found = byPlace.find({startsBefore + static_cast<int32_t>(r) + 1, j});
        ASSERT_NE(found, byPlace.end()) << "run " << r << " block " << j << " was played without the tap";
        const Block& b = *found->second;
        ASSERT_EQ(b.frames, run.header.size);
        for (int k = 0; k < kOutputs; ++k)
          for (int32_t f = 0; f < b.frames; ++f) {
            int32_t played;
            std::memcpy(&played, b.played[k] + 4 * f, 4);
            ASSERT_EQ(run.at(j, f, k), played) << "run " << r << " block " << j << " frame " << f;
          }
        if (!b.effectRan) continue;
        ++effectBlocks;
        // The effect's input was the tape's block, from the start of the run.
        for (int32_t f = 0; f < b.frames; ++f) {
          const int32_t expected = tapeInput[(static_cast<size_t>(j) * b.frames + f) % tapeInput.size()];
          float converted;
          copyBlock(reinterpret_cast<uint8_t*>(&converted), ZR_RTS_FORMAT_FLOAT32,
                    reinterpret_cast<const uint8_t*>(&expected), ZR_Rts_format_asio(18), 1);
          ASSERT_EQ(b.input[f], converted) << "run " << r << " block " << j << " frame " << f;
        }
      }
      std::printf("run %zu: %d Hz, %d frames a block, %d blocks, %d from the effect\n", r, run.header.rate,
                  run.header.size, run.blocks(), effectBlocks);
      EXPECT_GT(effectBlocks, 20) << "run " << r << " plays the effect's output";
    }
  }

  FakeHostWindow window;
  ZR_Chain devices;
  ZR_Chain_Item driverLink{nullptr};
  std::unique_ptr<ZR_Host> host;
  std::vector<int32_t> tapeInput;
  int32_t startsBefore = 0;
};

TEST_F(AsioHost, ASkippedBlockIsSilentOnTheTape) {
  start("");
  int32_t from = 0, to = 0;
  holdTheLockWhileStreaming(*host, 40, 200, &from, &to);
  ASSERT_TRUE(host->shutdown());
  expectTheTapeIsWhatWasPlayed(1);
}

// The driver asks for a reset, then a buffer size of 256 frames, then a resync, each a few hundred
// switches after the last; the test is the window thread and runs what the host posted to itself.
TEST_F(AsioHost, ResetsReopenTheDriverAtTheSizeItReports) {
  start("3@150,4:256@500,5@850");
  const AEffect* effect = host->instance(0).effect;
  const zr_test_asio::Stats first = driverStats();
  for (int i = 0; i < 3000 && driverStats().messages < 3; ++i) {
    for (ZR_error result : window.runPosted(*host)) EXPECT_EQ(result, ZR_OK);
    Sleep(5);
  }
  for (int i = 0; i < 40; ++i) {
    for (ZR_error result : window.runPosted(*host)) EXPECT_EQ(result, ZR_OK);
    Sleep(5);
  }
  int32_t from = 0, to = 0;
  holdTheLockWhileStreaming(*host, 20, 200, &from, &to);  // the reopened device plays the effect

  const zr_test_asio::Stats now = driverStats();
  EXPECT_EQ(now.messages, 3);
  EXPECT_EQ(now.messagesTaken, 3) << "the host takes each of them";
  EXPECT_EQ(now.starts - first.starts, 3) << "one reopening each";
  EXPECT_EQ(now.bufferSize, 256);
  EXPECT_EQ(host->currentMode(), 0);
  // One driver object, one buffer set, one thread: nothing of the earlier openings is left.
  EXPECT_EQ(now.liveObjects, 1);
  EXPECT_EQ(now.liveBufferSets, 1);
  EXPECT_EQ(now.runningThreads, 1);
  EXPECT_EQ(now.createsOverLive, 0);
  // The instance lives on through every reopening.
  EXPECT_EQ(host->instanceCount(), 1);
  EXPECT_EQ(host->instance(0).effect, effect);

  ASSERT_TRUE(host->shutdown());
  const zr_test_asio::Stats after = driverStats();  // released; the library stays while COM does
  EXPECT_EQ(after.liveObjects, 0);
  EXPECT_EQ(after.liveBufferSets, 0);
  EXPECT_EQ(after.runningThreads, 0);
  expectTheTapeIsWhatWasPlayed(4);
  const std::vector<zr_test_asio::TapeRun> tape =
      zr_test_asio::readTape(windowsPath(zr_test_asio::kTapeOutput));
  ASSERT_EQ(tape.size(), 4u);
  const int32_t sizes[] = {128, 128, 256, 256};  // the buffer size changes before the third opening
  for (size_t r = 0; r < 4; ++r) EXPECT_EQ(tape[r].header.size, sizes[r]) << "run " << r;
}

// --- the wave device ---

TEST(WaveHost, ASkippedBlockIsSilentInThePlayedFile) {
  const std::string config = ZR_test_alsa_config(unixDirectory);
  ASSERT_TRUE(writeFile("asound.conf", config.data(), config.size()));
  const std::vector<float> input = noise(2 * 44100 * 60);
  std::vector<int16_t> samples(input.size());
  for (size_t i = 0; i < input.size(); ++i) samples[i] = static_cast<int16_t>(input[i] * 32767.0f);
  ASSERT_TRUE(writeFile("in.raw", samples.data(), samples.size() * sizeof(int16_t)));

  ASSERT_EQ(ZR_Rts_Win32::classInit(&tapBlock), ZR_OK);
  tap.reset(static_cast<ZR_Rts*>(ZR_Rts_Win32::deviceClass().list.first()->data), [] { return 0; });
  FakeHostWindow window;
  {
    ZR_Host host(window, &wrappedEntry);
    host.listDevices(ZR_Rts_instances);
    ASSERT_EQ(host.command(ZR_Host::kAddInstance), ZR_OK);
    ASSERT_GE(host.modeCount(), 24);
    // The 44.1 kHz 16-bit stereo mode is the virtual devices' last.
    ASSERT_EQ(host.command(ZR_Host::kSelectMode + 23), ZR_OK);
    int32_t from = 0, to = 0;
    holdTheLockWhileStreaming(host, 40, 200, &from, &to);
    ASSERT_TRUE(host.shutdown());

    // The file holds what Wine played, with silent gaps of its own: every sounding block in it is a
    // block the effect made, in the order the device had them and each once; the skipped ones
    // went out silent (above), not as an earlier block again.
    const std::vector<uint8_t> out = readFile("out.raw");
    const size_t blockBytes = 441 * 4;
    std::map<std::string, int32_t> made;  // the bytes of a block the effect made, as played
    for (int32_t i = 0; i < tap.count.load(); ++i) {
      const Block& b = tap.blocks[i];
      if (!b.effectRan || b.frames != 441) continue;
      std::string interleaved(blockBytes, '\0');
      for (int32_t f = 0; f < 441; ++f)
        for (int k = 0; k < kOutputs; ++k) std::memcpy(&interleaved[4 * f + 2 * k], b.played[k] + 2 * f, 2);
      made[interleaved] = i;
    }
    int32_t last = -1, found = 0, cut = 0, foreign = 0;
    for (size_t p = 0; p + 4 <= out.size();) {
      if (out[p] == 0 && out[p + 1] == 0 && out[p + 2] == 0 && out[p + 3] == 0) {
        p += 4;
        continue;
      }
      const auto block =
          p + blockBytes <= out.size()
              ? made.find(std::string(reinterpret_cast<const char*>(out.data() + p), blockBytes))
              : made.end();
      if (block != made.end()) {
        EXPECT_GT(block->second, last)
            << "the block of callback " << block->second << " again or out of order";
        last = block->second;
        ++found;
        p += blockBytes;
      } else if (p + blockBytes > out.size()) {
        ++cut;  // the reset of the output cut the last one short
        break;
      } else {
        if (foreign++ < 5) ADD_FAILURE() << "out.raw byte " << p << " starts no block the effect made";
        p += 4;
      }
    }
    std::printf("out.raw: %zu frames, %d blocks of the effect, %d cut, %d frames of none\n", out.size() / 4,
                found, cut, foreign);
    EXPECT_GE(found, 20);
    EXPECT_EQ(foreign, 0);
  }
  ZR_Rts_Win32::classDone();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: qorm_host_devices_test DIRECTORY [gtest options]\n");
    return 2;
  }
  unixDirectory = argv[1];
  return RUN_ALL_TESTS();
}
