// The LV2 bundle in Debian's LV2 tools and hosts, each run as a user runs it, with LV2_PATH naming
// a folder that holds the bundle (then the system's folder, for the LV2 specifications): the validator,
// lilv's listing, information and file filter, jalv on a JACK server of the test's own (the dummy backend, no
// sound card) and Ardour's Lua session tool. The filter's output is held against the VST 2.4 plug-in's for
// the same input.
//
//   qorm_lv2_hosts_test BUNDLE-FOLDER VST2-FILE [gtest options]
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "FormatPlugin.h"
#include "Signal.h"

namespace {

constexpr char kUri[] = "https://qorm.example.org/lowpass";
std::string bundle;
std::string vst2;

struct Ran {
  int status;
  std::string output;  // standard output and error
};

// command through the shell, its output gathered.
Ran shell(const std::string& command) {
  Ran ran{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) ran.output.append(chunk, n);
  const int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Mono or stereo 32-bit float WAV files, as lv2apply reads and writes them through libsndfile.
bool writeWav(const std::string& path, const std::vector<float>& samples, uint32_t rate) {
  std::ofstream file(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(samples.size() * sizeof(float));
  file.write("RIFF", 4);
  u32(36 + bytes);
  file.write("WAVEfmt ", 8);
  u32(16);
  u16(3);  // IEEE float
  u16(1);
  u32(rate);
  u32(rate * 4);
  u16(4);
  u16(32);
  file.write("data", 4);
  u32(bytes);
  file.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return static_cast<bool>(file);
}

// The channels of a float WAV file, walking its chunks; empty when it is none.
std::vector<std::vector<float>> readWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  uint16_t channels = 0, format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= data.size();) {
    uint32_t size = 0;
    std::memcpy(&size, &data[at + 4], 4);
    const std::string id(&data[at], 4);
    if (id == "fmt " && size >= 16) {
      std::memcpy(&format, &data[at + 8], 2);
      std::memcpy(&channels, &data[at + 10], 2);
      std::memcpy(&bits, &data[at + 22], 2);
    } else if (id == "data" && channels > 0 && bits == 32 && (format == 3 || format == 0xFFFE)) {
      const size_t frames = std::min<size_t>(size, data.size() - at - 8) / (4u * channels);
      std::vector<std::vector<float>> out(channels, std::vector<float>(frames));
      for (size_t i = 0; i < frames; ++i)
        for (uint16_t c = 0; c < channels; ++c)
          std::memcpy(&out[c][i], &data[at + 8 + (i * channels + c) * 4], 4);
      return out;
    }
    at += 8 + size + (size & 1);
  }
  return {};
}

TEST(Lv2Hosts, TheValidatorFindsNoError) {
  const Ran ran = shell("lv2_validate " + bundle + "/*.ttl");
  EXPECT_EQ(ran.status, 0) << ran.output;
  EXPECT_TRUE(has(ran.output, "Found 0 errors")) << ran.output;
}

TEST(Lv2Hosts, LilvListsThePluginWithItsPorts) {
  const Ran listed = shell("lv2ls");
  EXPECT_TRUE(has(listed.output, kUri)) << listed.output;
  const Ran info = shell(std::string("lv2info ") + kUri);
  ASSERT_EQ(info.status, 0) << info.output;
  for (const char* part :
       {"3-rd order Butterworth low-pass", "Lowpass", "http://lv2plug.in/ns/extensions/ui#X11UI",
        "Symbol:      in", "Symbol:      out_left", "Symbol:      out_right", "Symbol:      enabled",
        "Symbol:      cutoff", "http://lv2plug.in/ns/lv2core#enabled", "Minimum:     20.000000",
        "Maximum:     10000.000000", "Default:     239.478973",
        "http://lv2plug.in/ns/ext/port-props#logarithmic", "http://lv2plug.in/ns/lv2core#toggled",
        "Presets:", "Default"})
    EXPECT_TRUE(has(info.output, part)) << part << "\n" << info.output;
}

// lv2apply filters a file at the defaults and at a cutoff it is given: the very samples the VST 2.4
// plug-in gives for the same input at the same settings; 100 Hz passes, 5 kHz is far down (about
// 36 dB, as the VST 2.4 plug-in has it).
TEST(Lv2Hosts, Lv2applyFiltersAFileAsTheVst24PluginDoes) {
  constexpr uint32_t kRate = 48000;
  std::vector<float> input = sine(100.0, 0.4, kRate, kRate);
  const std::vector<float> high = sine(5000.0, 0.4, kRate, kRate);
  input.insert(input.end(), high.begin(), high.end());
  const std::string in = "lv2apply_in.wav";
  ASSERT_TRUE(writeWav(in, input, kRate));
  std::string error;
  std::unique_ptr<FormatFile> reference = FormatFile::open(vst2, "VSTPluginMain", error);
  ASSERT_NE(reference, nullptr) << error;

  for (const double travel : {-1.0, 0.3}) {  // the default, then a cutoff from the command line
    const std::string out = travel < 0 ? "lv2apply_default.wav" : "lv2apply_cutoff.wav";
    std::unique_ptr<FormatPlugin> vst = reference->create();
    std::string command = "lv2apply -i " + in + " -o " + out;
    if (travel >= 0) {
      vst->set(FormatPlugin::Change::kTravel, travel);
      char value[64];
      std::snprintf(value, sizeof value, "%.9g", cutoffOfTravel(travel));
      command += std::string(" -c cutoff ") + value;
    }
    const Ran ran = shell(command + " " + kUri);
    ASSERT_EQ(ran.status, 0) << command << "\n" << ran.output;
    const std::vector<std::vector<float>> channels = readWav(out);
    ASSERT_EQ(channels.size(), 2u) << out;
    vst->start(kRate);
    std::vector<float> left, right;
    vst->process(input, left, right, {});
    EXPECT_TRUE(channels[0] == left) << command;
    EXPECT_TRUE(channels[1] == right) << command;
    if (travel < 0) {
      const auto level = [&](size_t from) {
        const std::vector<float> out(channels[0].begin() + from + kRate / 2,
                                     channels[0].begin() + from + kRate);
        const std::vector<float> src(input.begin() + from + kRate / 2, input.begin() + from + kRate);
        return 20.0 * std::log10(rms(out) / rms(src));
      };
      EXPECT_NEAR(level(0), 0.0, 0.1);  // 100 Hz
      EXPECT_LT(level(kRate), -30.0);   // 5 kHz
    }
  }
}

// A JACK server of the test's own name on the dummy backend; jalv takes a cutoff on its console and
// prints the controls back.
TEST(Lv2Hosts, JalvRunsItOnJackAndTakesACutoffFromItsConsole) {
  const std::string server = "qorm_lv2_" + std::to_string(getpid());
  setenv("JACK_DEFAULT_SERVER", server.c_str(), 1);
  setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
  const pid_t jack = fork();
  ASSERT_GE(jack, 0);
  if (jack == 0) {
    execlp("jackd", "jackd", "--no-realtime", "-n", server.c_str(), "-d", "dummy", "-r", "48000", "-p", "256",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  bool up = false;
  for (int i = 0; i < 100 && !up; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    up = shell("jack_lsp").status == 0;
  }
  if (up) {
    const Ran ran = shell(std::string("printf 'cutoff = 1000\\ncontrols\\n' | timeout 20 jalv ") + kUri);
    EXPECT_TRUE(has(ran.output, "cutoff = 1000.000000")) << ran.output;
  }
  kill(jack, SIGTERM);
  waitpid(jack, nullptr, 0);
  EXPECT_TRUE(up) << "jackd did not start";
}

// An Ardour session (on its dummy backend) lists the plug-in among its LV2 ones and makes one.
// Ardour does not come up with a sanitizer's runtime loaded into it; the plain build runs it.
TEST(Lv2Hosts, AnArdourSessionSeesIt) {
  if (std::getenv("QORM_HOSTS_SANITIZED")) GTEST_SKIP() << "Ardour does not run with a sanitizer's runtime";
  std::filesystem::remove_all("ardour_session");
  std::ofstream("ardour_session.lua")
      << "AudioEngine:set_backend(\"None (Dummy)\", \"\", \"\")\n"
         "local session = create_session(\"ardour_session\", \"qorm\", 48000)\n"
         "for p in ARDOUR.LuaAPI.list_plugins():iter() do\n"
         "  if p.type == ARDOUR.PluginType.LV2 then print(\"listed \" .. p.unique_id) end\n"
         "end\n"
         "local made = ARDOUR.LuaAPI.new_plugin(session, \""
      << kUri
      << "\", ARDOUR.PluginType.LV2, \"\")\n"
         "if not made:isnil() then print(\"made \" .. made:name()) end\n"
         "close_session()\n";
  const Ran ran = shell("timeout 120 ardour7-lua ardour_session.lua");
  EXPECT_TRUE(has(ran.output, std::string("listed ") + kUri)) << ran.output;
  EXPECT_TRUE(has(ran.output, "made 3-rd order Butterworth low-pass")) << ran.output;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: qorm_lv2_hosts_test BUNDLE-FOLDER VST2-FILE [gtest options]\n");
    return 2;
  }
  bundle = argv[1];
  vst2 = argv[2];
  // A folder of the test's own that holds the bundle alone, as a user's ~/.lv2 would.
  const std::filesystem::path folder = std::filesystem::absolute("lv2_path");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  std::filesystem::create_directory_symlink(std::filesystem::absolute(bundle), folder / "qorm.lv2");
  setenv("LV2_PATH", (folder.string() + ":/usr/lib/lv2").c_str(), 1);
  return RUN_ALL_TESTS();
}
