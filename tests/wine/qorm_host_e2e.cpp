// End to end: qorm.exe started as a program plays a 100 Hz and a 5 kHz tone, both whole periods in a
// 441-frame block, from a device input through its effect to the device's outputs, at 44.1 kHz
// selected by posted commands. The recorded output must show the 100 Hz tone passing and the 5 kHz
// tone attenuated as the product's own response at its default cutoff says (qorm.dll run on the same
// signal in this process), on both channels. Every 441-frame block of the recording is measured on its
// own: a device may drop or skip blocks.
// - Wine's wave device, whose ALSA configuration (the test's own) records from in.raw and plays into
//   out.raw; Wine does not pace these files in real time and drops blocks.
// - The test ASIO driver in tape mode, registered in the prefix, which plays asio_in.raw and records
//   asio_out.raw; the host skips a block while a command holds its lock.
//
//   qorm_host_e2e QORM_EXE QORM_DLL DATA_DIR     (DATA_DIR: the Unix directory of the data files)
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "TestHost.h"
#include "asio_driver/ZR_Test_Asio.h"
#include "host/ZR_Host.h"
#include "rts/asio/ZR_Rts_Asio.h"

namespace {

std::string exePath, dllPath, dataDir;

constexpr int kRate = 44100;
constexpr int kBlock = 441;  // one 100 Hz period, fifty 5 kHz periods
constexpr double kAmplitude = 0.25;
constexpr double kPi = 3.14159265358979323846;

// A Unix path as Wine's drive Z: names it.
std::string windowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

double tone(int n) {
  return kAmplitude * std::sin(2.0 * kPi * 100.0 * n / kRate) +
         kAmplitude * std::sin(2.0 * kPi * 5000.0 * n / kRate);
}

// Amplitude of the component with k periods per block, from one block of samples.
double amplitude(const std::vector<double>& block, int k) {
  double re = 0.0, im = 0.0;
  for (size_t n = 0; n < block.size(); ++n) {
    re += block[n] * std::cos(2.0 * kPi * k * static_cast<double>(n) / kBlock);
    im -= block[n] * std::sin(2.0 * kPi * k * static_cast<double>(n) / kBlock);
  }
  return 2.0 * std::hypot(re, im) / kBlock;
}

double dB(double gain) { return 20.0 * std::log10(gain); }

struct Response {
  double low, high;  // gains at 100 Hz and 5 kHz, in dB
};

// What the product does to the two tones: qorm.dll in this process, settled over half a second.
Response expectedResponse() {
  TestHost host;
  EXPECT_TRUE(host.load(dllPath)) << host.error();
  AEffect* effect = host.create();
  if (!effect) return {0.0, 0.0};
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
  std::vector<float> in(kBlock), left(kBlock), right(kBlock);
  float* inputs[] = {in.data()};
  float* outputs[] = {left.data(), right.data()};
  for (int b = 0; b < 50; ++b) {
    for (int n = 0; n < kBlock; ++n) in[static_cast<size_t>(n)] = static_cast<float>(tone(n));
    effect->processReplacing(effect, inputs, outputs, kBlock);
  }
  const std::vector<double> block(left.begin(), left.end());
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  return {dB(amplitude(block, 1) / kAmplitude), dB(amplitude(block, 50) / kAmplitude)};
}

// The index of the 44.1 kHz 16-bit stereo mode in the wave device's list, found the way the device
// probes: widths 32, 24, 16; rates 48, 96, 192, 44.1 kHz; four output channels before two.
int waveModeIndex() {
  int index = 0;
  for (int bits : {32, 24, 16}) {
    for (int rate : {48000, 96000, 192000, 44100}) {
      WAVEFORMATEX format{};
      format.wFormatTag = WAVE_FORMAT_PCM;
      format.nChannels = 2;
      format.nSamplesPerSec = static_cast<DWORD>(rate);
      format.wBitsPerSample = static_cast<WORD>(bits);
      format.nBlockAlign = static_cast<WORD>(2 * bits / 8);
      format.nAvgBytesPerSec = static_cast<DWORD>(rate) * format.nBlockAlign;
      HWAVEIN in = nullptr;
      if (waveInOpen(&in, 0, &format, 0, 0, WAVE_MAPPED | WAVE_FORMAT_DIRECT) != MMSYSERR_NOERROR) continue;
      waveInClose(in);
      for (int channels : {4, 2}) {
        format.nChannels = static_cast<WORD>(channels);
        format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
        format.nAvgBytesPerSec = static_cast<DWORD>(rate) * format.nBlockAlign;
        HWAVEOUT out = nullptr;
        if (waveOutOpen(&out, 0, &format, 0, 0, WAVE_MAPPED | WAVE_FORMAT_DIRECT) != MMSYSERR_NOERROR)
          continue;
        waveOutClose(out);
        if (bits == 16 && rate == 44100 && channels == 2) return index;
        ++index;
      }
    }
  }
  return -1;
}

// The wave device's place in the host's Audio menu: after every ASIO driver of the prefix (another
// test may have registered its own), listed the way the host lists them.
int waveDeviceIndex() {
  if (ZR_Rts_Asio::classInit([] {}) != ZR_OK) return -1;
  int drivers = 0;
  ZR_Rts_Asio::asioClass.list.forEach<ZR_Rts_Asio>([&](ZR_Rts_Asio*) { ++drivers; });
  ZR_Rts_Asio::classDone();
  return drivers;
}

// The window of this class that the given process shows: another test of the same Wine prefix
// may show one of the same class at the same time.
HWND waitForWindow(DWORD processId, const char* className, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    for (HWND window = FindWindowExA(nullptr, nullptr, className, nullptr); window;
         window = FindWindowExA(nullptr, window, className, nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == processId) return window;
    }
    Sleep(50);
  }
  return nullptr;
}

// Starts qorm.exe as a program, posts the menu commands a second after its window shows, lets it
// play for four seconds and closes it: it must end by itself, with 0.
void runHost(std::initializer_list<WPARAM> commands) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string command = "\"";
  command += windowsPath(exePath);
  command += '"';
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  HWND window = waitForWindow(process.dwProcessId, "ZRWINDOW", 60);
  EXPECT_NE(window, nullptr);
  if (window) {
    Sleep(1000);
    for (WPARAM id : commands) PostMessageA(window, WM_COMMAND, id, 0);
    Sleep(4000);
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  if (exitCode == STILL_ACTIVE) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// The Windows path of a file in the data directory.
std::string dataFile(const char* name) {
  std::string path = dataDir;
  path += '/';
  path += name;
  return windowsPath(path);
}

void writeFile(const char* name, const void* data, size_t bytes) {
  std::ofstream file(dataFile(name), std::ios::binary);
  ASSERT_TRUE(file);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
}

std::vector<char> readFile(const char* name) {
  std::ifstream file(dataFile(name), std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A recorded stereo output: the samples of both channels as fractions of full scale, and per frame
// whether the host wrote it.
struct Recording {
  std::vector<double> channels[2];
  std::vector<bool> written;
};

// Interleaved stereo frames of little-endian integers of type T; unwritten marks a sample the host
// did not write.
template <typename T>
Recording recording(const std::vector<char>& bytes, T unwritten) {
  Recording r;
  for (size_t f = 0; f + 2 * sizeof(T) <= bytes.size(); f += 2 * sizeof(T)) {
    bool written = true;
    for (int c = 0; c < 2; ++c) {
      T v;
      std::memcpy(&v, bytes.data() + f + static_cast<size_t>(c) * sizeof(T), sizeof(T));
      written = written && v != unwritten;
      r.channels[c].push_back(std::ldexp(static_cast<double>(v), 1 - 8 * static_cast<int>(sizeof(T))));
    }
    r.written.push_back(written);
  }
  return r;
}

// Measures every 441-frame block the host wrote in full and that is not silent (a gap the device
// left), and compares the medians with what qorm.dll does to the same tones.
void expectFilteredTones(const Recording& r) {
  const Response expected = expectedResponse();
  const size_t frames = r.written.size();
  std::vector<double> lows[2], highs[2];
  for (size_t start = 0; start + kBlock <= frames; start += kBlock) {
    const auto from = static_cast<std::ptrdiff_t>(start), to = from + kBlock;
    if (!std::all_of(r.written.begin() + from, r.written.begin() + to, [](bool w) { return w; })) continue;
    const std::vector<double> block[2] = {{r.channels[0].begin() + from, r.channels[0].begin() + to},
                                          {r.channels[1].begin() + from, r.channels[1].begin() + to}};
    const auto silent = [](const std::vector<double>& c) {
      return std::all_of(c.begin(), c.end(), [](double v) { return v == 0.0; });
    };
    if (silent(block[0]) && silent(block[1])) continue;
    for (int c = 0; c < 2; ++c) {
      lows[c].push_back(dB(amplitude(block[c], 1) / kAmplitude));
      highs[c].push_back(dB(amplitude(block[c], 50) / kAmplitude));
    }
  }
  ASSERT_GT(lows[0].size(), 20u) << "blocks recorded: " << frames / kBlock;
  for (int c = 0; c < 2; ++c) {
    // Blocks next to a gap or a dropped input block measure low; the median is the steady tone.
    std::sort(lows[c].begin(), lows[c].end());
    std::sort(highs[c].begin(), highs[c].end());
    const double low = lows[c][lows[c].size() / 2], high = highs[c][highs[c].size() / 2];
    std::printf("channel %d: 100 Hz %+.2f dB (expected %+.2f), 5 kHz %+.2f dB (expected %+.2f), %zu blocks\n",
                c, low, expected.low, high, expected.high, lows[c].size());
    EXPECT_NEAR(low, expected.low, 0.5);
    EXPECT_NEAR(high, expected.high, 1.0);
    EXPECT_LT(high, low - 20.0);
  }
}

TEST(HostEndToEnd, TheWaveDevicePlaysTheFilteredInput) {
  // Sixty seconds of input: Wine records several times faster than real time.
  std::vector<int16_t> block(2 * kBlock);
  for (int n = 0; n < kBlock; ++n)
    block[static_cast<size_t>(2 * n)] = block[static_cast<size_t>(2 * n + 1)] =
        static_cast<int16_t>(std::lround(tone(n) * 32767.0));
  std::vector<int16_t> input;
  for (int b = 0; b < 60 * 100; ++b) input.insert(input.end(), block.begin(), block.end());
  writeFile("in.raw", input.data(), input.size() * sizeof(int16_t));
  DeleteFileA(dataFile("out.raw").c_str());
  const int mode = waveModeIndex();
  ASSERT_GE(mode, 0) << "the virtual device offers 44.1 kHz, 16 bit, stereo";
  const int device = waveDeviceIndex();
  ASSERT_GE(device, 0);

  runHost({ZR_Host::kSelectDevice + static_cast<WPARAM>(device),
           ZR_Host::kSelectMode + static_cast<WPARAM>(mode)});

  // 16-bit stereo, the file begun anew when the mode was opened; Wine's gaps are silent.
  expectFilteredTones(recording<int16_t>(readFile("out.raw"), 0));
}

TEST(HostEndToEnd, TheAsioDriverPlaysTheFilteredInput) {
  // One block of the tone, which the driver plays over and over, as 32-bit samples.
  std::vector<int32_t> input(kBlock);
  for (int n = 0; n < kBlock; ++n)
    input[static_cast<size_t>(n)] = static_cast<int32_t>(std::lround(tone(n) * 2147483647.0));
  writeFile(zr_test_asio::kTapeInput, input.data(), input.size() * sizeof(int32_t));
  DeleteFileA(dataFile(zr_test_asio::kTapeOutput).c_str());
  // The driver, the only one in this prefix, is the device opened at start; it offers 48 and
  // 44.1 kHz, which the device lists in that order.
  constexpr WPARAM k44100Mode = 1;
  SetEnvironmentVariableA(zr_test_asio::kTapeVariable, windowsPath(dataDir).c_str());
  runHost({ZR_Host::kSelectMode + k44100Mode});
  SetEnvironmentVariableA(zr_test_asio::kTapeVariable, nullptr);

  // The host's two outputs are the driver's first and third (the second is of a kind it skips), as
  // the last run recorded them: the 44.1 kHz one.
  const std::vector<zr_test_asio::TapeRun> tape = zr_test_asio::readTape(dataFile(zr_test_asio::kTapeOutput));
  ASSERT_FALSE(tape.empty());
  ASSERT_EQ(tape.back().header.rate, kRate);
  std::vector<char> bytes(tape.back().samples.size() * sizeof(int32_t));
  std::memcpy(bytes.data(), tape.back().samples.data(), bytes.size());
  expectFilteredTones(recording<int32_t>(bytes, zr_test_asio::kUnwritten));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: qorm_host_e2e QORM_EXE QORM_DLL DATA_DIR\n");
    return 2;
  }
  exePath = argv[1];
  dllPath = argv[2];
  dataDir = argv[3];
  return RUN_ALL_TESTS();
}
