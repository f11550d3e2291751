/*
 * Drives ZR_Rts_Asio devices against a fake ASIO registry and fake drivers, checking how the
 * device class lists drivers, opens them with init, starts streams with mode, stops them with free
 * and releases them with done. The fixture installs the fake system and a message sink that
 * collects error boxes. TearDown calls classDone before restoring both, so devices release their
 * drivers through the fakes. Tests call init before reading modes, and mode before counting
 * outputs. bufferSwitch and asioMessage are invoked through the callbacks the fake driver
 * captured, as the driver's own thread would call them.
 */
#include "rts/asio/ZR_Rts_Asio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ZR_Asio_fakes.h"
#include "cmd/ZR_message_box.h"
#include "rts/asio/ZR_asio.h"

namespace {

// Collects every report the message sink receives; it is a function-local static so the
// capture-free sink lambda can reach it.
std::vector<std::string>& boxes() {
  static std::vector<std::string> texts;
  return texts;
}
// Counts the blocks the device hands to the client; device() passes countBlock to classInit as the
// block callback.
int callbacks = 0;
void countBlock() { ++callbacks; }

// Registers the drivers of a fake registry as devices; reports go to boxes(), not the screen.
class AsioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes().clear();
    callbacks = 0;
    // The lambda captures nothing so it converts to ZR_message_sink; the sink it replaces is kept
    // for TearDown.
    previousSink = ZR_set_message_sink([](const char* text, const char*) { boxes().push_back(text); });
    // From here on the device class reads its drivers from the fake registry.
    previousSystem = ZR_asio_use_system(&system);
  }
  void TearDown() override {
    // Runs while the fake system is still installed, so devices and loaded drivers are released
    // through the fakes; it also empties the class list, which makes the next device() list the
    // drivers again.
    ZR_Rts_Asio::classDone();
    ZR_asio_use_system(previousSystem);
    ZR_set_message_sink(previousSink);
  }
  /// Lists the drivers; the device of driver index i.
  ZR_Rts_Asio* device(int i = 0) {
    // Lists drivers only when the class list is empty, so a test that already called classInit
    // with its own callbacks keeps them.
    if (ZR_Rts_Asio::asioClass.list.count == 0) {
      EXPECT_EQ(ZR_Rts_Asio::classInit(&countBlock), ZR_OK);
    }
    ZR_Chain_Item* item = ZR_Rts_Asio::asioClass.list.first();
    // Walks i links from the first item; i must be below the list count.
    for (; i > 0; --i) item = item->next;
    return static_cast<ZR_Rts_Asio*>(item->data);
  }
  // Needs init to have filled the modes list; the first mode is the top of the menu order.
  ZR_Rts::Mode* firstMode(ZR_Rts_Asio* d) { return static_cast<ZR_Rts::Mode*>(d->modes.first()->data); }
  // Copies a channel chain into a vector, downcasting each entry so index, format, name and buffer
  // can be read.
  static std::vector<ZR_Rts_Asio::Chan*> channels(const ZR_Chain& list) {
    std::vector<ZR_Rts_Asio::Chan*> out;
    list.forEach<ZR_Rts::Chan>([&](ZR_Rts::Chan* c) { out.push_back(static_cast<ZR_Rts_Asio::Chan*>(c)); });
    return out;
  }

  // The default fake driver; tests set its fields before init to script channels, rates and
  // failures.
  FakeAsioDriver driver;
  FakeAsioSystem system;
  ZR_message_sink previousSink = nullptr;
  // Saved in SetUp and restored in TearDown so later tests get back the system they had.
  ZR_Asio_System* previousSystem = nullptr;
};

TEST_F(AsioDevice, OneDevicePerDriverKeepingItsIndex) {
  FakeAsioDriver twin;
  // Two drivers share a display name, so each device must be tied to its registry index rather
  // than found by name.
  system.addDriver("a", "Same name", &driver);
  system.addDriver("b", "Same name", &twin);
  system.addDriver("c", "A driver name of forty characters long!!", &driver);
  // Every device also joins the global ZR_Rts_instances chain, so its count is compared with the
  // count found before listing.
  int32_t before = ZR_Rts_instances.count;
  ZR_Rts_Asio* second = device(1);
  EXPECT_EQ(ZR_Rts_Asio::asioClass.list.count, 3);
  EXPECT_EQ(ZR_Rts_instances.count, before + 3);
  EXPECT_STREQ(second->name(), "Same name");
  // The 40-character name is cut to 28 characters plus an ellipsis, 31 in all.
  EXPECT_STREQ(device(2)->name(), "A driver name of forty chara...");
  ASSERT_EQ(second->init(), ZR_OK);
  EXPECT_EQ(twin.inits, 1);  // the second driver, though the first has the same name
  EXPECT_EQ(driver.inits, 0);
  EXPECT_EQ(second->done(), ZR_OK);
  EXPECT_EQ(twin.refs, 0);  // unloaded
  ZR_Rts_Asio::classDone();
  EXPECT_EQ(ZR_Rts_Asio::asioClass.list.count, 0);
  EXPECT_EQ(ZR_Rts_instances.count, before);
  // classDone also deletes the global driver list.
  EXPECT_EQ(asioDrivers, nullptr);
}

TEST_F(AsioDevice, InitLetsTheDeviceHoldingADriverGoFirst) {
  FakeAsioDriver other;
  system.addDriver("a", "First", &driver);
  system.addDriver("b", "Second", &other);
  ZR_Rts_Asio* first = device(0);
  ASSERT_EQ(first->init(), ZR_OK);
  ASSERT_EQ(first->mode(firstMode(first)), ZR_OK);
  ASSERT_EQ(first->init(), ZR_OK);  // again: its lists are not doubled
  // Init listed two modes and two inputs from the fake's defaults; the repeated init stopped the
  // running stream once instead of appending to the lists.
  EXPECT_EQ(first->modes.count, 2);
  EXPECT_EQ(first->inputs.count, 2);
  EXPECT_EQ(driver.stops, 1);
  // The second driver cannot be created: the first one, stopped and released, is not initialised
  // in its place.
  system.drivers.erase(system.keys[1].values["clsid"]);
  ZR_Rts_Asio* second = device(1);
  EXPECT_EQ(second->init(), ZR_ERROR_AUDIO);
  // Both inits of the first driver came from the first device; handing the driver over for the
  // second device dropped its references to zero and emptied the first device's modes.
  EXPECT_EQ(driver.inits, 2);
  EXPECT_EQ(driver.refs, 0);
  EXPECT_EQ(first->modes.count, 0);
  // Exactly one error box, headed by the failing call.
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].substr(0, 16), "Error: ASIOInit\n");
}

TEST_F(AsioDevice, ChannelCountsAreHeldTo0Through16) {
  struct Case {
    int32_t driverInputs, driverOutputs, inputs, outputs;
  } cases[] = {{24, 24, 16, 16}, {16, 3, 16, 3}, {-3, 2, 0, 2}, {0, 0, 0, 0}};
  system.addDriver("a", "Fake", &driver);
  // Every pass reuses the one listed device, and done at the end of the pass lets the next init
  // start fresh; 24 driver channels are held to 16, and a negative count to 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driverInputs);
    driver.inputs = c.driverInputs;
    driver.outputs = c.driverOutputs;
    ZR_Rts_Asio* d = device();
    ASSERT_EQ(d->init(), ZR_OK);
    EXPECT_EQ(d->inputs.count, c.inputs);
    ASSERT_EQ(d->mode(firstMode(d)), ZR_OK);
    EXPECT_EQ(d->outputs.count, c.outputs);
    // One buffer is created per offered channel, e.g. 16 + 3 = 19 in the second case.
    EXPECT_EQ(driver.created.size(), static_cast<size_t>(c.inputs + c.outputs));
    EXPECT_EQ(d->done(), ZR_OK);
  }
}

TEST_F(AsioDevice, LeavesOutChannelsWithoutAFormatWord) {
  system.addDriver("a", "Fake", &driver);
  driver.inputs = 6;
  // big-endian 32, Int32LSB, DSD, Int16LSB, unknown, Int32LSB24; channel 6 cannot be read
  const int32_t types[] = {2, 18, 33, 16, 99, 27};
  // Inputs 0 to 5 get the listed sample types; the count is then raised to 7 so channel 6 exists
  // but reading its info fails.
  for (int32_t i = 0; i < 6; ++i) driver.types[{true, i}] = types[i];
  driver.inputs = 7;
  driver.unreadable.insert({true, 6});
  ZR_Rts_Asio* d = device();
  ASSERT_EQ(d->init(), ZR_OK);
  struct Expected {
    int32_t index;
    uint32_t format;
    const char* name;
  } expected[] = {{1, 0x00002004, "In 1"}, {3, 0x00001002, "In 3"}, {5, 0x00081804, "In 5"}};
  // Only driver channels 1, 3 and 5 are offered; each keeps the driver's index in index and name,
  // and count is the fake's preferred buffer size of 256.
  std::vector<ZR_Rts_Asio::Chan*> in = channels(d->inputs);
  ASSERT_EQ(in.size(), 3u);
  for (size_t k = 0; k < in.size(); ++k) {
    EXPECT_EQ(in[k]->index, expected[k].index);
    EXPECT_EQ(in[k]->format, expected[k].format);
    EXPECT_STREQ(in[k]->name, expected[k].name);
    EXPECT_EQ(in[k]->count, 256);
  }
  EXPECT_EQ(d->inputCount(), 3);
  // The modes name the channels offered, not the driver's seven.
  EXPECT_STREQ(firstMode(d)->text, " 48.0 kHz, 32 bit, trio");
}

TEST_F(AsioDevice, AllBigEndianGivesNoChannelsAndEmptyBuffers) {
  system.addDriver("a", "Fake", &driver);
  // Gives every one of the fake's two inputs and two outputs sample type 0, for which the device
  // offers no channel.
  for (int32_t i = 0; i < 2; ++i) driver.types[{true, i}] = driver.types[{false, i}] = 0;
  ZR_Rts_Asio* d = device();
  ASSERT_EQ(d->init(), ZR_OK);
  ASSERT_EQ(d->mode(firstMode(d)), ZR_OK);
  EXPECT_EQ(d->inputs.count + d->outputs.count, 0);
  // mode still calls the driver's buffer creation once, with nothing to create.
  EXPECT_EQ(driver.creates, 1);
  EXPECT_TRUE(driver.created.empty());
}

TEST_F(AsioDevice, ListsTheRatesTheDriverTakesInMenuOrder) {
  system.addDriver("a", "Fake", &driver);
  struct Case {
    std::set<double> rates;
    std::vector<std::string> texts;
  } cases[] = {
      {{44100}, {" 44.1 kHz, 32 bit, stereo"}},
      {{44100, 48000, 96000, 192000, 88200},
       {" 48.0 kHz, 32 bit, stereo", " 96.0 kHz, 32 bit, stereo", "192.0 kHz, 32 bit, stereo",
        " 44.1 kHz, 32 bit, stereo"}},
      {{}, {}},
  };
  // The rates come from a std::set, so the driver holds them in ascending order; the menu instead
  // lists 48, 96, 192 and then 44.1 kHz, and 88.2 kHz gets no mode although the driver takes it.
  for (const Case& c : cases) {
    driver.rates = c.rates;
    ZR_Rts_Asio* d = device();
    ASSERT_EQ(d->init(), ZR_OK);
    std::vector<std::string> texts;
    d->modes.forEach<ZR_Rts::Mode>([&](ZR_Rts::Mode* m) {
      texts.push_back(m->text);
      // Every mode's block size is the preferred buffer size.
      EXPECT_EQ(m->blockSize, 256);
    });
    EXPECT_EQ(texts, c.texts);
    // Released so that the next pass lists modes from a fresh init.
    d->done();
  }
}

TEST_F(AsioDevice, BufferSwitchPointsEveryChannelAtTheDueHalf) {
  system.addDriver("a", "Fake", &driver);
  driver.outputs = 3;
  driver.types[{false, 1}] = 1;  // skipped: output channel 2 of the driver is the second output
  ZR_Rts_Asio* d = device();
  ASSERT_EQ(d->init(), ZR_OK);
  ASSERT_EQ(d->mode(firstMode(d)), ZR_OK);
  // Two inputs plus the two readable outputs.
  ASSERT_EQ(driver.created.size(), 4u);
  // Buffers are created inputs first, then outputs, each given as {isInput, driver channel};
  // output channel 1 is missing.
  const int32_t expected[4][2] = {{1, 0}, {1, 1}, {0, 0}, {0, 2}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(driver.created[k].isInput, expected[k][0]);
    EXPECT_EQ(driver.created[k].channelNum, expected[k][1]);
  }
  // Buffers are made at the preferred 256 samples and at the first mode's rate of 48000.
  EXPECT_EQ(driver.createdSize, 256);
  EXPECT_EQ(driver.rate, 48000);
  std::vector<ZR_Rts_Asio::Chan*> all = channels(d->inputs);
  // all lines up with driver.created, inputs then outputs, so all[k] and created[k] name the same
  // channel.
  for (ZR_Rts_Asio::Chan* c : channels(d->outputs)) all.push_back(c);
  // Every half holds what was played there before; the client (countBlock) writes nothing.
  for (std::vector<char>& m : driver.memory) std::fill(m.begin(), m.end(), '\x5A');
  // A half counts as silent when all 256 samples of 4 bytes each are zero.
  const auto silent = [&](int k, int half) {
    const char* samples = static_cast<const char*>(driver.created[k].buffers[half]);
    return std::all_of(samples, samples + 256 * 4, [](char b) { return b == 0; });
  };
  // Halves 1, 0, 1 exercise both callbacks and a return to a half already used.
  for (int half : {1, 0, 1}) {
    // The driver may call either switch; both handle the block.
    if (half == 0) {
      EXPECT_EQ(driver.callbacks.bufferSwitchTimeInfo(nullptr, half, 1), nullptr);
    } else {
      driver.callbacks.bufferSwitch(half, 0);
    }
    // After each switch every channel's buffer points at the half just switched to.
    for (size_t k = 0; k < all.size(); ++k) EXPECT_EQ(all[k]->buffer, driver.created[k].buffers[half]);
    // The due output halves go out silent, not as the block played two switches ago; the inputs
    // are the driver's and stay as they are.
    EXPECT_TRUE(silent(2, half) && silent(3, half));
    EXPECT_FALSE(silent(0, half) || silent(1, half));
    // The half the driver plays meanwhile is left alone.
    if (callbacks == 1) {
      // Only after the first switch has half 0 not been switched to yet, so its outputs still hold
      // the fill.
      EXPECT_FALSE(silent(2, 0) || silent(3, 0));
    }
  }
  // One block for each of the three valid switches.
  EXPECT_EQ(callbacks, 3);
  driver.callbacks.bufferSwitch(2, 0);  // no such half
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(d->free(), ZR_OK);
  driver.callbacks.bufferSwitch(0, 0);  // a late switch after free touches nothing
  EXPECT_EQ(callbacks, 3);
}

TEST_F(AsioDevice, FreeStopsThenDisposesAndEveryModeRescansTheOutputs) {
  system.addDriver("a", "Fake", &driver);
  driver.outputs = 3;
  // Output 0 cannot be read, so the first mode offers two outputs.
  driver.unreadable.insert({false, 0});
  ZR_Rts_Asio* d = device();
  ASSERT_EQ(d->init(), ZR_OK);
  ASSERT_EQ(d->mode(firstMode(d)), ZR_OK);
  EXPECT_EQ(d->outputCount(), 2);
  EXPECT_EQ(d->free(), ZR_OK);
  EXPECT_EQ(d->currentMode(), nullptr);
  EXPECT_EQ(d->outputs.count, 0);
  driver.unreadable.clear();  // all three can be read now: none is lost to the last count
  ASSERT_EQ(d->mode(firstMode(d)), ZR_OK);
  EXPECT_EQ(d->outputCount(), 3);
  EXPECT_EQ(d->currentMode(), firstMode(d));
  // A mode over an open one closes it first.
  ASSERT_EQ(d->mode(firstMode(d)), ZR_OK);
  EXPECT_EQ(d->done(), ZR_OK);
  // Three create/start/stop/dispose cycles: mode then free, mode then the second mode closing it,
  // and that last mode then done.
  const std::vector<std::string> log = {"create", "start",   "stop",   "dispose", "create", "start",
                                        "stop",   "dispose", "create", "start",   "stop",   "dispose"};
  EXPECT_EQ(driver.log, log);
}

TEST_F(AsioDevice, ReportsTheFailingCallWithItsProcedureAndLine) {
  struct Case {
    const char* name;
    void (*script)(FakeAsioDriver&);
    bool inMode;  // the failure is in mode rather than init
    bool inFree;  // or in free
    const char* call;
    const char* proc;
    int line;
  } cases[] = {
      {"init refused", [](FakeAsioDriver& d) { d.initResult = 0; }, false, false, "ASIOInit",
       "ZR_Rts_Asio::init", 185},
      {"channels", [](FakeAsioDriver& d) { d.failing = FakeAsioDriver::kGetChannels; }, false, false,
       "ASIOGetChannels", "ZR_Rts_Asio::init", 190},
      {"buffer size", [](FakeAsioDriver& d) { d.failing = FakeAsioDriver::kGetBufferSize; }, false, false,
       "ASIOGetBufferSize", "ZR_Rts_Asio::init", 197},
      {"preferred above maximum", [](FakeAsioDriver& d) { d.preferred = 2048; }, false, false,
       "ASIOGetBufferSize", "ZR_Rts_Asio::init", 197},
      {"preferred below minimum", [](FakeAsioDriver& d) { d.preferred = 32; }, false, false,
       "ASIOGetBufferSize", "ZR_Rts_Asio::init", 197},
      {"preferred zero", [](FakeAsioDriver& d) { d.preferred = d.minSize = 0; }, false, false,
       "ASIOGetBufferSize", "ZR_Rts_Asio::init", 197},
      {"rate", [](FakeAsioDriver& d) { d.failing = FakeAsioDriver::kSetSampleRate; }, true, false,
       "ASIOSetSampleRate", "ZR_Rts_Asio::mode", 242},
      {"buffers", [](FakeAsioDriver& d) { d.failing = FakeAsioDriver::kCreateBuffers; }, true, false,
       "ASIOCreateBuffers", "ZR_Rts_Asio::mode", 291},
      {"start", [](FakeAsioDriver& d) { d.failing = FakeAsioDriver::kStart; }, true, false, "ASIOStart",
       "ZR_Rts_Asio::mode", 296},
      {"stop", [](FakeAsioDriver& d) { d.failing = FakeAsioDriver::kStop; }, false, true, "ASIOStop",
       "ZR_Rts_Asio::free", 309},
  };
  // Each case gets its own fake and registry so a scripted failure cannot carry into the next
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeAsioDriver fake;
    FakeAsioSystem registry;
    registry.addDriver("a", "Fake", &fake);
    // Replaces the fixture's system for this case only; TearDown still restores the one saved in
    // SetUp.
    ZR_asio_use_system(&registry);
    // In the three preferred-size cases, a preferred size above the maximum, below the minimum or
    // at zero makes an otherwise successful size read count as a failed ASIOGetBufferSize.
    c.script(fake);
    boxes().clear();
    // Lists from this case's registry, because classDone at the end of the previous case emptied
    // the class list.
    ZR_Rts_Asio* d = device();
    ZR_error result = d->init();
    // A failure scripted for mode needs init to succeed first; one scripted for free also needs
    // mode to succeed.
    if (c.inMode || c.inFree) {
      ASSERT_EQ(result, ZR_OK);
      result = d->mode(firstMode(d));
    }
    if (c.inFree) {
      ASSERT_EQ(result, ZR_OK);
      result = d->free();
    }
    EXPECT_EQ(result, ZR_ERROR_AUDIO);
    ASSERT_EQ(boxes().size(), 1u);
    // The head names the call, the source file, its line and the procedure, each on its own line.
    const std::string head = std::string("Error: ") + c.call +
                             "\nFile: ../../../projects/ZR/ZR/Rts/Asio\nLine: " + std::to_string(c.line) +
                             "\nProc: " + c.proc + "\n";
    EXPECT_EQ(boxes()[0].substr(0, head.size()), head);
    // Empties the class list for the next case; refs at zero shows the driver was released even
    // after the failure.
    ZR_Rts_Asio::classDone();
    EXPECT_EQ(fake.refs, 0);
  }
}

TEST_F(AsioDevice, InitWithoutALoadableDriverReportsAsioInit) {
  system.addDriver("a", "Fake", &driver);
  // The registry fails to create the driver object, so no driver is loaded and init reports
  // ASIOInit.
  system.createFailure = static_cast<int32_t>(0x80040154);
  ZR_Rts_Asio* d = device();
  EXPECT_EQ(d->init(), ZR_ERROR_AUDIO);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].substr(0, 16), "Error: ASIOInit\n");
}

TEST(AsioDeviceMessage, AnswersOnlyWhatTheHostDoes) {
  struct Case {
    int32_t selector, value, reply;
  } cases[] = {
      {kAsioSelectorSupported, kAsioEngineVersion, 1},
      {kAsioSelectorSupported, kAsioResetRequest, 1},
      {kAsioSelectorSupported, kAsioBufferSizeChange, 1},
      {kAsioSelectorSupported, kAsioResyncRequest, 1},
      {kAsioSelectorSupported, kAsioLatenciesChanged, 1},
      {kAsioSelectorSupported, kAsioSupportsTimeInfo, 1},
      {kAsioSelectorSupported, kAsioSupportsTimeCode, 0},
      {kAsioSelectorSupported, kAsioSupportsInputMonitor, 0},
      {kAsioEngineVersion, 0, 2},
      {kAsioResetRequest, 0, 1},
      {kAsioBufferSizeChange, 512, 1},
      {kAsioResyncRequest, 0, 1},
      {kAsioLatenciesChanged, 0, 1},
      {kAsioSupportsTimeInfo, 0, 1},
      {kAsioSupportsTimeCode, 0, 0},
      {99, 0, 0},
  };
  // asioMessage is static and needs no device: only the first six selectors asked about are
  // reported supported, the engine version is 2, and an unknown selector gets 0.
  for (const Case& c : cases) {
    EXPECT_EQ(ZR_Rts_Asio::asioMessage(c.selector, c.value, nullptr, nullptr), c.reply)
        << c.selector << "/" << c.value;
  }
}

// Counts reset requests passed to the client through classInit's second callback.
int resets = 0;
void countReset() { ++resets; }

// A driver whose settings changed asks through its message callback, on its own thread; the device
// only takes note and tells the client, which reopens it later on its own thread.
TEST_F(AsioDevice, ResetBufferSizeAndResyncRequestsAskTheClientToReopen) {
  system.addDriver("a", "Fake", &driver);
  resets = 0;
  // Called before device(), so device() finds the list filled and keeps these callbacks.
  ASSERT_EQ(ZR_Rts_Asio::classInit(&countBlock, &countReset), ZR_OK);
  ZR_Rts_Asio* d = device();
  ASSERT_EQ(d->init(), ZR_OK);
  ASSERT_EQ(d->mode(firstMode(d)), ZR_OK);
  const int32_t requests[][2] = {
      {kAsioResetRequest, 0}, {kAsioBufferSizeChange, 512}, {kAsioResyncRequest, 0}};
  int expected = 0;
  for (const auto& r : requests) {
    driver.log.clear();
    // Each of reset, buffer-size change and resync is answered with 1 and reaches the client once.
    EXPECT_EQ(driver.callbacks.asioMessage(r[0], r[1], nullptr, nullptr), 1) << r[0];
    EXPECT_EQ(resets, ++expected) << r[0];
    EXPECT_TRUE(driver.log.empty()) << "the driver is not stopped inside its own call";
    EXPECT_TRUE(d->takeResetRequest()) << r[0];
    EXPECT_FALSE(d->takeResetRequest()) << "taken once";
  }
  EXPECT_EQ(driver.callbacks.asioMessage(kAsioLatenciesChanged, 0, nullptr, nullptr), 1);
  EXPECT_FALSE(d->takeResetRequest()) << "new latencies need no reopening";

  // A request while the driver is being opened is answered by that opening: asking again at every
  // start would otherwise reopen it for ever.
  ASSERT_EQ(d->free(), ZR_OK);
  driver.onStart = [&] { driver.callbacks.asioMessage(kAsioResetRequest, 0, nullptr, nullptr); };
  ASSERT_EQ(d->mode(firstMode(d)), ZR_OK);
  EXPECT_FALSE(d->takeResetRequest());
  // And one left from before is answered by a fresh init.
  driver.onStart = nullptr;
  driver.callbacks.asioMessage(kAsioResyncRequest, 0, nullptr, nullptr);
  ASSERT_EQ(d->done(), ZR_OK);
  ASSERT_EQ(d->init(), ZR_OK);
  EXPECT_FALSE(d->takeResetRequest());
}

// The driver's thread switches blocks while the client's thread changes modes: run under TSan.
std::atomic<ZR_Rts_Asio*> streaming{nullptr};
// Incremented once per block by copyThrough, on the driver's thread.
std::atomic<int32_t> copied{0};
// Block callback: copies each input buffer into the output at the same position in its list, count
// samples of 4 bytes each, stopping at the end of the shorter list.
void copyThrough() {
  // Reads the device through the atomic, since this runs on the fake's thread.
  ZR_Rts_Asio* d = streaming.load();
  ZR_Chain_Item* out = d->outputs.first();
  for (ZR_Chain_Item* in = d->inputs.first(); in != d->inputs.end() && out != d->outputs.end();
       in = in->next) {
    auto* from = static_cast<ZR_Rts::Chan*>(in->data);
    auto* to = static_cast<ZR_Rts::Chan*>(out->data);
    std::memcpy(to->buffer, from->buffer, static_cast<size_t>(to->count) * 4);
    out = out->next;
  }
  copied.fetch_add(1);
}

TEST_F(AsioDevice, ModesChangeWhileTheDriverThreadSwitches) {
  system.addDriver("a", "Fake", &driver);
  // The fake runs its buffer switches on a thread of its own.
  driver.threaded = true;
  driver.rates = {44100, 48000};
  ASSERT_EQ(ZR_Rts_Asio::classInit(&copyThrough), ZR_OK);
  ZR_Rts_Asio* d = device();
  streaming = d;
  ASSERT_EQ(d->init(), ZR_OK);
  for (int i = 0; i < 50; ++i) {
    // Even passes take the first mode, odd passes the second, so each pass changes the rate.
    ZR_Rts::Mode* m = static_cast<ZR_Rts::Mode*>((i % 2 ? d->modes.first()->next : d->modes.first())->data);
    ASSERT_EQ(d->mode(m), ZR_OK);
    // Waits for at least three switches under each mode before freeing it.
    int32_t before = driver.switches.load();
    while (driver.switches.load() < before + 3) std::this_thread::yield();
    ASSERT_EQ(d->free(), ZR_OK);
  }
  EXPECT_EQ(d->done(), ZR_OK);
  // 50 passes of at least three blocks each make at least 150 copies.
  EXPECT_GE(copied.load(), 150);
  EXPECT_EQ(driver.starts, 50);
  EXPECT_EQ(driver.stops, 50);
}

}  // namespace
