#pragma once
// What the test ASIO driver (zrasio.dll) and the tests that drive it share: its identity, its
// channels, the samples it delivers, the messages it can send its host and what it records.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define ZR_TEST_ASIO_CLSID_TEXT "{6D1B2C3A-8E4F-4C21-9A0B-5152524D4153}"
#define ZR_TEST_ASIO_DESCRIPTION "QORM test driver"

namespace zr_test_asio {

// Three inputs and three outputs; the middle one of each has a type the host must skip
// (big-endian 32-bit integer in, DSD out).
constexpr int32_t kChannels = 3;
constexpr int32_t kInputTypes[kChannels] = {18, 2, 18};
constexpr int32_t kOutputTypes[kChannels] = {18, 32, 18};
constexpr int32_t kMinSize = 64, kMaxSize = 1024, kPreferredSize = 128, kGranularity = 64;
constexpr double kRates[] = {48000.0, 44100.0};

/// The 32-bit sample the driver delivers on input channel ch at frame f of block b (counted from
/// start): the block in the high half, so a reader can tell one block from another.
constexpr int32_t sample(int32_t block, int32_t ch, int32_t frame) {
  return static_cast<int32_t>((static_cast<uint32_t>(block & 0x7fff) << 16) |
                              (static_cast<uint32_t>(ch) << 12) | static_cast<uint32_t>(frame));
}
/// What an output block holds before the host writes it.
constexpr int32_t kUnwritten = static_cast<int32_t>(0xDEADBEEFu);

/// Tape mode, for a host that runs as a program of its own: when the environment variable
/// ZR_TEST_ASIO_TAPE names a directory, each start plays the 32-bit samples of kTapeInput there,
/// over and over from its beginning, on every input channel, and records a run into kTapeOutput:
/// a TapeHeader, then per frame one 32-bit sample of every output channel the host created
/// buffers for, in the order it created them, as the host left it. Outputs are not compared then.
/// The recording begins anew with the first start after the driver library loaded or a script
/// was set; later starts (a host that reopens the driver) append their runs.
constexpr char kTapeVariable[] = "ZR_TEST_ASIO_TAPE";
constexpr char kTapeInput[] = "asio_in.raw";
constexpr char kTapeOutput[] = "asio_out.raw";
constexpr int32_t kTapeMagic = 0x5054525A;  // "ZRTP"

/// Where tape mode is on its recording, for a program that places its own events there (the soak
/// notes each command it sends with the driver's place before and after it): the run being
/// recorded, counted from the recording's beginning, in the high half, and the buffer switches
/// recorded in it so far in the low half; zero until the first run begins. The driver keeps it in
/// memory shared under this name and updates it after each recorded block.
constexpr char kTapePlaceName[] = "Local\\zrasio_tape_place";
using TapePlace = std::atomic<int64_t>;
static_assert(TapePlace::is_always_lock_free, "the tape's place is shared between processes");
constexpr int64_t tapePlace(int32_t run, int32_t blocks) {
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(run)) << 32 |
                              static_cast<uint32_t>(blocks));
}
constexpr int32_t tapeRun(int64_t place) { return static_cast<int32_t>(place >> 32); }
constexpr int32_t tapeBlocks(int64_t place) { return static_cast<int32_t>(place & 0xFFFFFFFF); }

/// What begins every run of the recording.
struct TapeHeader {
  int32_t magic;
  int32_t rate;      // Hz
  int32_t size;      // frames per buffer switch
  int32_t channels;  // output channels recorded per frame
  int32_t blocks;    // buffer switches recorded, written at the stop; 0: the run goes to the end
};

/// One run of the recording: its header and its frames, interleaved.
struct TapeRun {
  TapeHeader header;
  std::vector<int32_t> samples;
  int32_t blocks() const {
    return header.size > 0 && header.channels > 0
               ? static_cast<int32_t>(samples.size() / (static_cast<size_t>(header.size) * header.channels))
               : 0;
  }
  /// Sample of channel c at frame f of block b.
  int32_t at(int32_t b, int32_t f, int32_t c) const {
    return samples[(static_cast<size_t>(b) * header.size + f) * header.channels + c];
  }
};

/// Hands each run of a recording to each(const TapeRun&) in turn, so that a long recording never
/// has to fit in memory whole; an unreadable file or header ends the list.
template <typename Each>
void forEachTapeRun(const std::string& path, Each each) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return;
  TapeRun run{};
  while (std::fread(&run.header, sizeof run.header, 1, file) == 1) {
    const TapeHeader& h = run.header;
    if (h.magic != kTapeMagic || h.size <= 0 || h.channels <= 0 || h.blocks < 0) break;
    const size_t words = static_cast<size_t>(h.size) * static_cast<size_t>(h.channels);
    run.samples.clear();
    for (int32_t b = 0; h.blocks == 0 || b < h.blocks; ++b) {  // 0 blocks: the run goes to the end
      const size_t had = run.samples.size();
      run.samples.resize(had + words);
      const size_t got = std::fread(run.samples.data() + had, sizeof(int32_t), words, file);
      run.samples.resize(had + got);
      if (got < words) break;
    }
    each(run);
  }
  std::fclose(file);
}

/// The runs of a recording, all in memory.
inline std::vector<TapeRun> readTape(const std::string& path) {
  std::vector<TapeRun> runs;
  forEachTapeRun(path, [&](const TapeRun& run) { runs.push_back(run); });
  return runs;
}

/// Messages the driver sends its host while it streams, as a user's change in a real driver's
/// panel makes it: "selector[:value]@switches" separated by commas, each sent once, from the block
/// thread, right after that many buffer switches since the script was set. A reset request or a
/// buffer-size change with a value makes that the driver's preferred buffer size first. The script
/// comes from the environment variable ZR_TEST_ASIO_MESSAGES when the library loads, or from
/// ZR_test_asio_script, which also sets the preferred size back and begins the recording anew.
constexpr char kMessagesVariable[] = "ZR_TEST_ASIO_MESSAGES";

/// Counters since the driver was loaded. Output channel c is expected to carry what input channel c
/// delivered in the same block.
struct Stats {
  int32_t switches;          // buffer switches called (plain and with time info)
  int32_t timeInfoSwitches;  // of which with time info
  int32_t outputBlocks;      // output blocks compared after their switch
  int32_t badOutputBlocks;   // of which differ from the expected samples
  int32_t liveObjects;       // driver objects not yet released
  int32_t liveBufferSets;    // createBuffers not yet disposed
  int32_t createsOverLive;   // createBuffers while earlier buffers were not disposed
  int32_t runningThreads;    // block threads started and not yet stopped
  int32_t starts;
  int32_t stops;
  int32_t bufferSize;     // of the last createBuffers
  int32_t bufferCount;    // descriptions of the last createBuffers
  int32_t preferredSize;  // what getBufferSize reports now
  int32_t messages;       // script messages sent
  int32_t messagesTaken;  // of which the host answered with 1
  double rate;            // last sample rate set
};

}  // namespace zr_test_asio

/// Exported by zrasio.dll under these undecorated names.
typedef void (*ZR_test_asio_stats_fn)(zr_test_asio::Stats* stats);
typedef void (*ZR_test_asio_script_fn)(const char* messages);
