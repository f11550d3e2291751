// The soak (scripts/soak runs it; no test runs it): qorm.exe as a program for a given number of
// minutes, with menu commands fired at random into its window (devices, modes, instances added,
// deleted and selected, inputs), while the test ASIO driver plays and records its tape and Wine's
// wave device reads and writes files through the virtual ALSA devices of the soak's configuration.
// It samples the program's memory and handles, then checks what the devices played.
//
// Both devices play the same kind of input: a signal of a period that whole blocks hold (64 frames
// of the driver's 32-bit samples; 12 bytes of the wave device's file, in whatever format a mode
// reads it), so that skipped and dropped blocks leave every instance's input unbroken and each
// instance settles on the effect's periodic output for it. A block the host processed is then k
// times that output (k the instances connected when it ran), within the engine's rounding; a block
// it skipped is silent; a block within 20 ms of processing after a disturbance (an instance added,
// an input connected, a device or mode opened) may still be settling. Anything else is a fault, and
// so is a block the driver finds unwritten. Each command is noted with the driver's place on its
// tape before and after it ran (DIRECTORY/commands.txt), so that the tape's blocks are judged by the
// commands that really came before them, however closely they followed each other.
//
//   qorm_soak --device asio|wave --minutes M [--pause MS] QORM_EXE QORM_DLL DIRECTORY
// DIRECTORY (a Unix path) holds the tape and ALSA's files; ZR_TEST_ASIO_TAPE must name it and
// ALSA_CONFIG_PATH must name DIRECTORY/asound.conf after the system's alsa.conf (the script sets
// both). A command goes every MS / 8 to MS milliseconds (800 unless given). "--device prepare"
// writes the configuration and the inputs there, "--device check" checks the recordings a run left.
#include <windows.h>
// winternl.h needs windows.h before it.
#include <winternl.h>

#include <io.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "TestHost.h"
#include "ZR_Test_Asio.h"
#include "rts/ZR_Rts.h"
#include "rts/ZR_Rts_format.h"

namespace {

std::string directory;  // Unix path

std::string windowsPath(const std::string& name) {
  std::string path = "Z:" + directory + "/" + name;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::vector<uint8_t> readFile(const std::string& name) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(windowsPath(name).c_str(), "rb")) {
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

bool writeFile(const std::string& name, const void* data, size_t size) {
  FILE* f = std::fopen(windowsPath(name).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// --- the inputs ---

constexpr int32_t kTapePeriod = 64;       // frames of the driver's input
constexpr int32_t kWavePeriodBytes = 12;  // bytes of the wave input file: three 16-bit stereo frames

// The driver plays this on every input: two partials of a 64-frame period, 32-bit.
std::vector<int32_t> tapeInput() {
  std::vector<int32_t> samples(kTapePeriod * 16);
  for (size_t n = 0; n < samples.size(); ++n) {
    const double t = 2.0 * 3.14159265358979323846 * static_cast<double>(n % kTapePeriod) / kTapePeriod;
    samples[n] =
        static_cast<int32_t>(std::lround((0.3 * std::cos(t) + 0.2 * std::sin(3 * t)) * 2147483647.0));
  }
  return samples;
}

// The wave input: 12 bytes over and over, a level and a ripple as three 16-bit stereo frames. Read
// as 24 or 32 bits they are another periodic signal, of 2 or 3 frames.
std::vector<uint8_t> waveInput(size_t bytes) {
  const int16_t frames[6] = {12000, 12000, 6000, 6000, 9000, 9000};
  std::vector<uint8_t> out(bytes);
  for (size_t i = 0; i < bytes; ++i) out[i] = reinterpret_cast<const uint8_t*>(frames)[i % kWavePeriodBytes];
  return out;
}

bool prepare() {
  const std::string d = directory;
  const std::string config =
      "pcm.!default { type asym; playback.pcm \"soak_out\"; capture.pcm \"soak_in\" }\n"
      "pcm.soak_out { type file; slave.pcm \"null\"; file \"" +
      d +
      "/out_%r_%c_%b.raw\"; format \"raw\"; "
      "truncate false }\n"
      "pcm.soak_in { type copy; slave.pcm \"soak_in_file\" }\n"
      "pcm.soak_in_file { type file; slave.pcm \"null\"; file \"" +
      d + "/copy.raw\"; infile \"" + d + "/in.raw\"; format \"raw\" }\n";
  const std::vector<int32_t> tape = tapeInput();
  if (!writeFile("asound.conf", config.data(), config.size()) ||
      !writeFile(zr_test_asio::kTapeInput, tape.data(), tape.size() * sizeof(int32_t)))
    return false;
  // Every opening reads from the start, several times faster than real time: 128 MB last the
  // longest stretch between two mode changes; past its end the device records silence.
  FILE* f = std::fopen(windowsPath("in.raw").c_str(), "wb");
  if (!f) return false;
  const std::vector<uint8_t> chunk = waveInput(static_cast<size_t>(kWavePeriodBytes) << 16);
  bool ok = true;
  for (int i = 0; i < 128 * 1024 * 1024 / static_cast<int>(chunk.size()) && ok; ++i)
    ok = std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
  return std::fclose(f) == 0 && ok;
}

// --- the program under soak ---

struct Sample {
  double minute;
  SIZE_T privateBytes, workingSet;
  ULONG handles;
};

// The program's committed private memory, working set and handles, as the system lists processes
// (Wine answers these for another process there, not through the per-process calls).
Sample sample(DWORD processId, double minute) {
  Sample out{minute, 0, 0, 0};
  std::vector<uint8_t> buffer(1 << 20);
  ULONG needed = 0;
  if (NtQuerySystemInformation(SystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                               &needed) != 0)
    return out;
  for (size_t at = 0;;) {
    const auto* p = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
    if (reinterpret_cast<uintptr_t>(p->UniqueProcessId) == processId) {
      out.privateBytes = p->VirtualMemoryCounters.PagefileUsage;
      out.workingSet = p->VirtualMemoryCounters.WorkingSetSize;
      out.handles = p->HandleCount;
      return out;
    }
    if (p->NextEntryOffset == 0) return out;
    at += p->NextEntryOffset;
  }
}

// --- the command record ---

// The test driver's place on its tape as it shares it, read by this process.
class TapeClock {
 public:
  TapeClock()
      : mapping_(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    sizeof(zr_test_asio::TapePlace), zr_test_asio::kTapePlaceName)),
        place_(mapping_ ? static_cast<const zr_test_asio::TapePlace*>(
                              MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, sizeof(zr_test_asio::TapePlace)))
                        : nullptr) {}
  ~TapeClock() {
    if (place_) UnmapViewOfFile(place_);
    if (mapping_) CloseHandle(mapping_);
  }
  TapeClock(const TapeClock&) = delete;
  TapeClock& operator=(const TapeClock&) = delete;
  int64_t now() const { return place_ ? place_->load() : 0; }

 private:
  HANDLE mapping_;
  const zr_test_asio::TapePlace* place_;
};

// One command as it ran: the driver's place on its tape when it was sent and when the program's
// window had carried it out.
struct Record {
  int64_t before, after;
  uint16_t id;
};
constexpr char kRecordFile[] = "commands.txt";

std::vector<Record> readRecord() {
  std::vector<Record> out;
  if (FILE* f = std::fopen(windowsPath(kRecordFile).c_str(), "r")) {
    int runs[2], blocks[2];
    unsigned id;
    while (std::fscanf(f, "%d %d %d %d %x", &runs[0], &blocks[0], &runs[1], &blocks[1], &id) == 5)
      out.push_back({zr_test_asio::tapePlace(runs[0], blocks[0]), zr_test_asio::tapePlace(runs[1], blocks[1]),
                     static_cast<uint16_t>(id)});
    std::fclose(f);
  }
  return out;
}

struct Soak {
  std::vector<Sample> samples;
  int commands[9] = {};  // by the command's high four bits
  DWORD exitCode = STILL_ACTIVE;
};

// Fires commands at random for minutes; the program's own device comes first in its menu, ASIO
// drivers before the wave device "Windows" (the test driver is the only one in the soak's prefix).
Soak soak(const std::string& exe, bool asioHome, double minutes, int pauseMs) {
  Soak result;
  const TapeClock clock;  // before the program starts, so that its driver finds the memory made
  // The program's trace lines (one per dispatcher call) are no part of the report.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = nul;
  PROCESS_INFORMATION process{};
  std::string command = "\"Z:" + exe + "\"";
  std::replace(command.begin(), command.end(), '/', '\\');
  const bool started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  CloseHandle(nul);
  if (!started) return result;
  HWND window = nullptr;
  for (int i = 0; i < 1200 && !window; ++i) {
    window = FindWindowA("ZRWINDOW", nullptr);
    Sleep(50);
  }
  if (window) {
    std::mt19937 random(19);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const uint16_t wave16BitModes = 16;  // the 16-bit modes of the virtual devices: 16 to 23
    bool onAsio = true;
    int instances = 1;
    // Each command is sent and waited for, so that the record holds where on the tape it ran; the
    // window carries it out just as a posted one.
    FILE* record = std::fopen(windowsPath(kRecordFile).c_str(), "w");
    auto send = [&](uint16_t id) {
      const int64_t before = clock.now();
      DWORD_PTR answer = 0;
      SendMessageTimeoutA(window, WM_COMMAND, id, 0, SMTO_NORMAL, 60000, &answer);
      const int64_t after = clock.now();
      ++result.commands[id >> 12];
      if (record)
        std::fprintf(record, "%d %d %d %d %04x\n", zr_test_asio::tapeRun(before),
                     zr_test_asio::tapeBlocks(before), zr_test_asio::tapeRun(after),
                     zr_test_asio::tapeBlocks(after), id);
    };
    // Every kind of command once within the first minute, so that what the program sets up on first
    // use (the other device's driver, six instances' editors) is in place before memory is judged.
    const uint16_t home = asioHome ? 0x1000 : 0x1001, away = asioHome ? 0x1001 : 0x1000;
    const uint16_t warmUp[] = {away,   0x2001, home,   0x2001, 0x2000, 0x3000, 0x3000, 0x3000, 0x3000, 0x3000,
                               0x5002, 0x6001, 0x5004, 0x6000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000};
    for (uint16_t id : warmUp) {
      send(id);
      Sleep(1500);
    }
    onAsio = asioHome;
    if (!asioHome) send(static_cast<uint16_t>(0x2000 + wave16BitModes));
    const DWORD start = GetTickCount();
    double nextSample = 0.0;
    for (;;) {
      const double minute = (GetTickCount() - start) / 60000.0;
      if (minute >= nextSample) {
        result.samples.push_back(sample(process.dwProcessId, minute));
        nextSample += 0.25;
      }
      if (minute >= minutes || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
      const int what = pick(100);
      if (what < 4) {  // a device: mostly the one this soak is about
        onAsio = pick(4) != 0 ? asioHome : !asioHome;
        send(static_cast<uint16_t>(0x1000 + (onAsio ? 0 : 1)));
      } else if (what < 14) {  // a mode: the driver's two, or the wave device's 16-bit ones
        send(static_cast<uint16_t>(0x2000 + (onAsio ? pick(2) : wave16BitModes + pick(8))));
      } else if (what < 34) {
        if (instances < 6) {
          send(0x3000);
          ++instances;
        }
      } else if (what < 50) {
        if (instances > 1) {
          send(0x4000);
          --instances;
        }
      } else if (what < 75) {
        send(static_cast<uint16_t>(0x5000 + pick(instances)));
      } else {
        send(static_cast<uint16_t>(0x6000 + pick(2)));
      }
      Sleep(static_cast<DWORD>(pauseMs / 8 + pick(pauseMs - pauseMs / 8)));
    }
    if (record) std::fclose(record);
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  WaitForSingleObject(process.hProcess, 120000);
  GetExitCodeProcess(process.hProcess, &result.exitCode);
  if (result.exitCode == STILL_ACTIVE) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

// --- what the effect makes of the inputs ---

constexpr int32_t kMaxInstances = 6;

// The plug-in's trace lines, kept out of the report while it runs here.
class Quiet {
 public:
  Quiet() : saved_(_dup(_fileno(stdout))) {
    std::fflush(stdout);
    std::freopen("NUL", "w", stdout);
  }
  ~Quiet() {
    std::fflush(stdout);
    _dup2(saved_, _fileno(stdout));
    _close(saved_);
  }

 private:
  int saved_;
};

// The effect's settled output for an input that repeats every period frames, as floats: one effect
// of the program's own plug-in, run for two seconds of it at rate.
std::vector<float> settledOutput(const std::string& dll, const std::vector<float>& period, int32_t rate) {
  Quiet quiet;
  TestHost host;
  if (!host.load(dll)) return {};
  AEffect* effect = host.create();
  if (!effect) return {};
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
  const auto n = static_cast<int32_t>(period.size());
  std::vector<float> in(period), left(period.size()), right(period.size());
  float* inputs[] = {in.data()};
  float* outputs[] = {left.data(), right.data()};
  for (int32_t done = 0; done < 2 * rate; done += n) effect->processReplacing(effect, inputs, outputs, n);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  return left;
}

// The settled outputs of onLeft instances on the left input and onRight on the right one as the
// host mixes them (float sums, instance by instance), in the device's format word as packed samples.
std::vector<uint8_t> expected(const std::vector<float>& left, int onLeft, const std::vector<float>& right,
                              int onRight, uint32_t format) {
  std::vector<float> mix(left.size(), 0.0f);
  for (int i = 0; i < onLeft + onRight; ++i) {
    const std::vector<float>& one = i < onLeft ? left : right;
    for (size_t n = 0; n < mix.size(); ++n) mix[n] = i == 0 ? one[n] : mix[n] + one[n];
  }
  ZR_Rts_Format f{};
  ZR_Rts_format_decode(format, &f);
  std::vector<uint8_t> out(mix.size() * static_cast<size_t>(f.containerBytes));
  ZR_Rts::Chan to, from;
  to.format =
      ZR_Rts_format_word(static_cast<uint32_t>(f.containerBytes), static_cast<uint32_t>(f.significant),
                         static_cast<uint32_t>(f.containerBytes * 8 - f.significant), f.floating);
  to.buffer = out.data();
  from.format = ZR_RTS_FORMAT_FLOAT32;
  from.buffer = reinterpret_cast<uint8_t*>(mix.data());
  to.count = from.count = static_cast<int32_t>(mix.size());
  ZR_Rts::copyBuffer(&to, &from);
  return out;
}

// The device's input samples as the host's floats.
std::vector<float> asFloats(const uint8_t* samples, uint32_t format, int32_t count) {
  std::vector<float> out(static_cast<size_t>(count));
  ZR_Rts::Chan to, from;
  to.format = ZR_RTS_FORMAT_FLOAT32;
  to.buffer = reinterpret_cast<uint8_t*>(out.data());
  from.format = format;
  from.buffer = const_cast<uint8_t*>(samples);
  to.count = from.count = count;
  ZR_Rts::copyBuffer(&to, &from);
  return out;
}

int32_t readSample(const uint8_t* p, int32_t bytes) {
  uint32_t v = 0;
  for (int32_t b = 0; b < bytes; ++b) v |= static_cast<uint32_t>(p[b]) << (8 * b);
  const int shift = 32 - 8 * bytes;
  return static_cast<int32_t>(v << shift) >> shift;
}

// --- the checks ---

struct Tally {
  long blocks = 0, processed = 0, silent = 0, settling = 0, cutOff = 0, unwritten = 0, wrong = 0,
       backWritten = 0;
  long byInstances[kMaxInstances + 1] = {};
  // Of the tape's blocks that match nothing: those a look ahead alone finds no settled block for
  // within 20 ms after them (a chain of disturbances, or the run ended); and the most sounding
  // blocks a settling one came after its disturbance.
  long chained = 0;
  int longest = 0;
};

// What a processed block may hold: the settled output of each input (left, right) times the
// instances on it, mixed as the host mixes, in the device's samples.
struct Candidate {
  int instances;
  std::vector<uint8_t> samples;  // one period, packed
};

std::vector<Candidate> candidates(const std::vector<float>& left, const std::vector<float>& right,
                                  uint32_t format) {
  std::vector<Candidate> out;
  for (int onLeft = 0; onLeft <= kMaxInstances; ++onLeft)
    for (int onRight = 0; onLeft + onRight <= kMaxInstances; ++onRight)
      if (onLeft + onRight > 0)
        out.push_back({onLeft + onRight, expected(left, onLeft, right, onRight, format)});
  return out;
}

// Verdicts of one block: silent, unwritten, no match, or the instances of the candidate it matches.
enum : int { kSilent = -1, kUnwrittenBlock = -2, kNoMatch = 0 };

// Frames of a recording, interleaved, of channels channels of sampleBytes each; the candidates
// repeat every period frames. Appends a verdict per block of block frames: silent, unwritten, or
// the instances of a candidate it equals at one of its phases within the engine's rounding.
void check(const uint8_t* frames, size_t count, int32_t channels, int32_t sampleBytes, int32_t block,
           const std::vector<Candidate>& want, int32_t period, bool asioMarker, std::vector<int>* verdicts,
           Tally* t) {
  const auto at = [&](size_t frame, int32_t c) {
    return readSample(frames + (frame * channels + c) * sampleBytes, sampleBytes);
  };
  const double tolerance = std::ldexp(1.0, 8 * sampleBytes - 15);  // 2^-14 of full scale
  for (size_t start = 0; start + static_cast<size_t>(block) <= count; start += static_cast<size_t>(block)) {
    bool silent = true, unwritten = false;
    for (int32_t f = 0; f < block; ++f) {
      for (int32_t c = 0; c < channels; ++c) {
        const int32_t v = at(start + f, c);
        silent = silent && v == 0;
        unwritten = unwritten || (asioMarker && v == zr_test_asio::kUnwritten);
        if (c >= 2 && v != 0) ++t->backWritten;
      }
    }
    if (unwritten || silent) {
      verdicts->push_back(unwritten ? kUnwrittenBlock : kSilent);
      continue;
    }
    int matched = kNoMatch;
    for (size_t k = 0; k < want.size() && matched == kNoMatch; ++k) {
      for (int32_t phase = 0; phase < period && matched == kNoMatch; ++phase) {
        bool same = true;
        for (int32_t f = 0; f < block && same; ++f) {
          const size_t i = static_cast<size_t>((f + phase) % period) * static_cast<size_t>(sampleBytes);
          const int32_t v = readSample(&want[k].samples[i], sampleBytes);
          same = std::fabs(static_cast<double>(at(start + f, 0)) - v) <= tolerance &&
                 std::fabs(static_cast<double>(at(start + f, 1)) - v) <= tolerance;
        }
        if (same) matched = want[k].instances;
      }
    }
    verdicts->push_back(matched);
  }
}

// The blocks of block frames at rate that 20 ms of processing spans: an instance comes from a
// disturbance (just added, given an input, or fed another rate or signal) to its settled output in
// them.
int settlingBlocks(int32_t rate, int32_t block) { return rate / 50 / block + 1; }

// Adds a verdict up; a block that matches nothing is the caller's to judge.
void tally(int v, Tally* t) {
  ++t->blocks;
  if (v == kUnwrittenBlock) {
    ++t->unwritten;
  } else if (v == kSilent) {
    ++t->silent;
  } else if (v > 0) {
    ++t->processed;
    ++t->byInstances[v];
  }
}

// Commands that disturb an instance's settled state: a device or a mode (another signal or rate),
// an instance added (it starts from silence), an input connected (an instance that had none
// resumes from where it stopped).
bool disturbs(uint16_t id) {
  const int kind = id >> 12;
  return kind == 1 || kind == 2 || kind == 3 || kind == 6;
}

// Adds one run of the tape up, with the commands recorded. A block that matches nothing is settling
// when fewer than 20 ms of sounding blocks ran since the latest disturbance: the run's start (the
// program started, or a device or mode command opened the driver) or a disturbing command. The
// record places a command between the blocks recorded when it was sent and when it was done (the
// window may finish drawing first), so a block in between may be its first, and the 20 ms count
// from its end. Any other block that matches nothing is wrong, and printed with the commands before.
void classifyRun(const std::vector<int>& verdicts, const zr_test_asio::TapeHeader& h, int32_t run,
                 const std::vector<Record>& record, Tally* t) {
  const int within = settlingBlocks(h.rate, h.size);
  auto next = std::lower_bound(record.begin(), record.end(), zr_test_asio::tapePlace(run, 0),
                               [](const Record& c, int64_t place) { return c.before < place; });
  const auto first = next;
  int since = 0;           // sounding blocks since the latest disturbance
  int64_t disturbing = 0;  // where the latest disturbing command was done
  for (size_t i = 0; i < verdicts.size(); ++i) {
    const auto b = static_cast<int32_t>(i);
    const int64_t place = zr_test_asio::tapePlace(run, b);
    for (; next != record.end() && next->before <= place; ++next) {
      if (!disturbs(next->id)) continue;
      disturbing = std::max(disturbing, next->after);
      since = 0;
    }
    if (place < disturbing) since = 0;
    const int v = verdicts[i];
    tally(v, t);
    if (v == kSilent || v == kUnwrittenBlock) continue;
    if (v == kNoMatch && since < within) {
      ++t->settling;
      t->longest = std::max(t->longest, since + 1);
    } else if (v == kNoMatch) {
      ++t->wrong;
      std::printf("wrong block %d of run %d (%d Hz, %d frames), verdicts from block %d:", b, run, h.rate,
                  h.size, std::max(0, b - 10));
      for (int32_t j = std::max(0, b - 10); j < std::min(b + 11, static_cast<int32_t>(verdicts.size())); ++j)
        std::printf(j == b ? " [%d]" : " %d", verdicts[j]);
      std::printf(
          "\n  commands sent in this run in the 64 blocks up to it (command: blocks recorded before, "
          "after):");
      for (auto c = first; c != next; ++c)
        if (c->before >= zr_test_asio::tapePlace(run, std::max(0, b - 64)))
          std::printf(" %04x: %d, %d", c->id, zr_test_asio::tapeBlocks(c->before),
                      zr_test_asio::tapeRun(c->after) == run ? zr_test_asio::tapeBlocks(c->after) : -1);
      std::printf("\n");
    }
    ++since;
  }
}

// Adds up a recording that has no record of commands (the wave device's files). A block that
// matches nothing is settling when a sounding block within the next 20 ms of blocks matches; cut
// off when the recording ends before that many sounding blocks follow it (a device or mode change
// closed it); else wrong.
void classifyUnplaced(const std::vector<int>& verdicts, int32_t rate, int32_t block, Tally* t) {
  const int within = settlingBlocks(rate, block);
  for (size_t i = 0; i < verdicts.size(); ++i) {
    tally(verdicts[i], t);
    if (verdicts[i] != kNoMatch) continue;
    bool settles = false;
    int sounding = 0;
    for (size_t j = i + 1; j < verdicts.size() && sounding < within && !settles; ++j) {
      if (verdicts[j] == kSilent) continue;
      ++sounding;
      settles = verdicts[j] > 0;
    }
    ++(settles ? t->settling : sounding < within ? t->cutOff : t->wrong);
  }
}

void print(const char* what, const Tally& t) {
  std::printf("%s: %ld blocks: %ld the effect's output (", what, t.blocks, t.processed);
  for (int k = 1; k <= kMaxInstances; ++k) std::printf("%s%d: %ld", k > 1 ? ", " : "", k, t.byInstances[k]);
  std::printf(
      " instances), %ld silent, %ld settling, %ld settling cut off by the recording's end, %ld unwritten, "
      "%ld wrong; %ld samples beyond the first two outputs not silent\n",
      t.silent, t.settling, t.cutOff, t.unwritten, t.wrong, t.backWritten);
  if (t.longest > 0)
    std::printf(
        "  settling: the longest came %d sounding blocks after its disturbance (20 ms: 7 at 44.1 kHz, 8 at "
        "48 kHz); %ld blocks that match nothing come to no settled block within 20 ms after them (a chain "
        "of disturbances, or the run ended)\n",
        t.longest, t.chained);
}

// The tape: per run, 32-bit samples on the host's two outputs, blocks of the run's size. The driver
// plays the same samples on every input.
Tally checkTape(const std::string& dll) {
  Tally t;
  const std::vector<int32_t> input = tapeInput();
  const std::vector<float> period =
      asFloats(reinterpret_cast<const uint8_t*>(input.data()), ZR_Rts_format_asio(18), kTapePeriod);
  const std::vector<Record> record = readRecord();
  int32_t runNumber = 0;
  // Half an hour of tape does not fit in a 32-bit process: one run at a time.
  zr_test_asio::forEachTapeRun(windowsPath(zr_test_asio::kTapeOutput), [&](const zr_test_asio::TapeRun& run) {
    const int32_t r = runNumber++;
    const std::vector<float> settled = settledOutput(dll, period, run.header.rate);
    std::vector<int> verdicts;
    check(reinterpret_cast<const uint8_t*>(run.samples.data()), run.samples.size() / run.header.channels,
          run.header.channels, 4, run.header.size, candidates(settled, settled, ZR_Rts_format_asio(18)),
          kTapePeriod, true, &verdicts, &t);
    classifyRun(verdicts, run.header, r, record, &t);
    Tally ahead;  // the same blocks judged by what follows them alone
    classifyUnplaced(verdicts, run.header.rate, run.header.size, &ahead);
    t.chained += ahead.wrong + ahead.cutOff;
  });
  return t;
}

// The wave device's recordings: a file per opening, named by rate, channels and bits. Wine leaves
// gaps of silence of its own, so blocks are found where sound starts after silence.
Tally checkWave(const std::string& dll) {
  Tally t;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(windowsPath("out_*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return t;
  do {
    int rate = 0, channels = 0, bits = 0;
    if (std::sscanf(found.cFileName, "out_%d_%d_%d", &rate, &channels, &bits) != 3) continue;
    const std::vector<uint8_t> out = readFile(found.cFileName);
    if (out.empty()) continue;
    const int32_t bytes = bits / 8, frameBytes = bytes * channels;
    // The input file read in this format: a stereo pair repeats every lcm(12, pair) bytes, and its
    // two channels (the host's two inputs) differ once a sample spans several 16-bit ones.
    const int32_t pairBytes = 2 * bytes;
    int32_t periodBytes = kWavePeriodBytes;
    while (periodBytes % pairBytes != 0) periodBytes += kWavePeriodBytes;
    const int32_t period = periodBytes / pairBytes;
    const std::vector<uint8_t> input = waveInput(static_cast<size_t>(periodBytes));
    std::vector<float> sides[2];
    for (int side = 0; side < 2; ++side) {
      const std::vector<float> samples =
          asFloats(input.data() + side * bytes, ZR_Rts_format_interleaved(bits, 2), period);
      sides[side] = settledOutput(dll, samples, rate);
    }
    const std::vector<Candidate> want = candidates(sides[0], sides[1], ZR_Rts_format_interleaved(bits, 1));
    const size_t frames = out.size() / static_cast<size_t>(frameBytes);
    const int32_t block = rate / 100;
    std::vector<int> verdicts;
    // Sounding stretches, each checked from its start as blocks.
    const auto silentFrame = [&](size_t f) {
      for (int32_t b = 0; b < frameBytes; ++b)
        if (out[f * static_cast<size_t>(frameBytes) + static_cast<size_t>(b)] != 0) return false;
      return true;
    };
    for (size_t at = 0; at < frames;) {
      while (at < frames && silentFrame(at)) ++at;
      size_t end = at;
      while (end < frames && !silentFrame(end)) ++end;
      check(out.data() + at * static_cast<size_t>(frameBytes), end - at, channels, bytes, block, want, period,
            false, &verdicts, &t);
      at = end;
    }
    classifyUnplaced(verdicts, rate, block, &t);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::string device = "asio";
  double minutes = 1.0;
  int pauseMs = 800;  // commands come every pauseMs / 8 to pauseMs milliseconds
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--device" && i + 1 < argc)
      device = argv[++i];
    else if (a == "--minutes" && i + 1 < argc)
      minutes = std::atof(argv[++i]);
    else if (a == "--pause" && i + 1 < argc)
      pauseMs = std::max(8, std::atoi(argv[++i]));
    else
      positional.push_back(a);
  }
  if (positional.size() != 3 ||
      (device != "asio" && device != "wave" && device != "prepare" && device != "check")) {
    std::fprintf(
        stderr,
        "usage: qorm_soak --device asio|wave|prepare|check --minutes M [--pause MS] QORM_EXE QORM_DLL "
        "DIRECTORY\n");
    return 2;
  }
  directory = positional[2];
  if (device == "prepare") return prepare() ? 0 : 1;
  if (device == "check") {  // the recordings an earlier run left
    print("ASIO tape", checkTape(positional[1]));
    print("wave files", checkWave(positional[1]));
    return 0;
  }

  const Soak s = soak(positional[0], device == "asio", minutes, pauseMs);
  std::printf("commands fired: %d device, %d mode, %d add, %d delete, %d select, %d input\n", s.commands[1],
              s.commands[2], s.commands[3], s.commands[4], s.commands[5], s.commands[6]);
  std::printf("minute  private bytes  working set  handles\n");
  for (const Sample& m : s.samples)
    if (std::getenv("QORM_SOAK_EVERY_SAMPLE") || std::fmod(m.minute + 1e-9, 1.0) < 0.25 ||
        &m == &s.samples.back())
      std::printf("%6.2f  %13zu  %11zu  %7lu\n", m.minute, static_cast<size_t>(m.privateBytes),
                  static_cast<size_t>(m.workingSet), static_cast<unsigned long>(m.handles));
  // Flat after the first minute: the modes differ in their buffers, so the heap swings by a few
  // megabytes as they change; growth is the second half of the rest of the run going higher than
  // its first half did, by more than a megabyte or a handful of handles.
  const double middle = 1.0 + (s.samples.empty() ? 0.0 : (s.samples.back().minute - 1.0) / 2.0);
  SIZE_T memory[2] = {};
  ULONG handles[2] = {};
  for (const Sample& m : s.samples) {
    if (m.minute < 1.0) continue;
    const int half = m.minute < middle ? 0 : 1;
    memory[half] = std::max(memory[half], m.privateBytes);
    handles[half] = std::max(handles[half], m.handles);
  }
  const bool flat = memory[1] <= memory[0] + (1u << 20) && handles[1] <= handles[0] + 8;
  std::printf(
      "after the first minute, peaks of its first and second half: private bytes %zu, %zu; handles %lu, "
      "%lu: %s\n",
      static_cast<size_t>(memory[0]), static_cast<size_t>(memory[1]), static_cast<unsigned long>(handles[0]),
      static_cast<unsigned long>(handles[1]), flat ? "flat" : "GROWING");
  std::printf("qorm.exe ended with %lu\n", static_cast<unsigned long>(s.exitCode));

  const Tally tape = checkTape(positional[1]);
  const Tally wave = checkWave(positional[1]);
  print("ASIO tape", tape);
  print("wave files", wave);
  const bool good = flat && s.exitCode == 0 && tape.wrong == 0 && tape.unwritten == 0 && wave.wrong == 0 &&
                    tape.backWritten == 0 && wave.backWritten == 0 &&
                    (device == "asio" ? tape.processed : wave.processed) > 0;
  std::printf("soak %s\n", good ? "passed" : "FAILED");
  return good ? 0 : 1;
}
