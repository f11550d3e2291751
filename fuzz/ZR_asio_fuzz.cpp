// The ASIO drivers as the registry holds them and as a driver answers, from any bytes: keys with
// any names, class ids and descriptions that may be missing, too long or not texts of the right
// form, servers and files that may not be there; then a driver whose every answer (channel counts,
// buffer sizes, rates, sample types, failures) is the input's, streamed through the device with
// buffer switches and messages it sends at will. The list keeps its entries in bounds, the device
// refuses what it cannot use with its report, and nothing reads or writes outside what it owns.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZR_Asio_fakes.h"
#include "cmd/ZR_message_box.h"
#include "rts/ZR_Rts_format.h"
#include "rts/asio/ZR_Rts_Asio.h"
#include "rts/asio/ZR_asio.h"

namespace {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t word() {
    return static_cast<int32_t>(byte() | byte() << 8 | byte() << 16 | static_cast<uint32_t>(byte()) << 24);
  }
  // A text of up to max bytes, any of them, zero included.
  std::string text(size_t max) {
    std::string s(byte() % (max + 1), '\0');
    for (char& c : s) c = static_cast<char>(byte());
    return s;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The registry and COM, answering from the input.
class FuzzSystem : public ZR_Asio_System {
 public:
  struct Key {
    std::string name, clsid, description, server;
    bool hasClsid, hasDescription, hasServer, fileThere, parses;
  };
  FuzzSystem(Input& in, FakeAsioDriver* driver) : driver_(driver) {
    asioKey_ = in.byte() % 8 != 0;
    for (int n = in.byte() % 6; n > 0; --n) {
      Key k;
      k.name = in.text(140);
      k.clsid = in.text(300);
      k.description = in.text(300);
      k.server = in.text(600);
      const uint8_t flags = in.byte();
      k.hasClsid = flags & 1;
      k.hasDescription = flags & 2;
      k.hasServer = flags & 4;
      k.fileThere = flags & 8;
      k.parses = flags & 16;
      keys_.push_back(k);
    }
    createFailure_ = in.byte() % 4 == 0 ? in.word() | 1 : 0;
  }

  bool driverKeys(std::vector<std::string>* names) override {
    for (const Key& k : keys_) names->push_back(k.name);
    return asioKey_;
  }
  bool driverValue(const std::string& key, const char* value, std::string* text) override {
    for (const Key& k : keys_) {
      if (k.name != key) continue;
      const bool clsid = std::strcmp(value, "clsid") == 0;
      if (clsid ? !k.hasClsid : !k.hasDescription) return false;
      *text = clsid ? k.clsid : k.description;
      return true;
    }
    return false;
  }
  bool serverPath(const std::string& clsidText, std::string* path) override {
    for (const Key& k : keys_)
      if (k.clsid == clsidText && k.hasServer) {
        *path = k.server;
        return true;
      }
    return false;
  }
  bool fileExists(const std::string& path) override {
    for (const Key& k : keys_)
      if (k.server == path) return k.fileThere;
    return false;
  }
  bool parseClsid(const std::string& text, ZR_Clsid* clsid) override {
    for (const Key& k : keys_)
      if (k.clsid == text && k.parses) {
        *clsid = ZR_Clsid{static_cast<uint32_t>(text.size()), 0, 0, {}};
        return true;
      }
    return false;
  }
  void comInit() override {}
  void comDone() override {}
  int32_t createDriver(const ZR_Clsid&, IASIO** driver) override {
    if (createFailure_) return createFailure_;
    driver_->AddRef();
    *driver = driver_;
    return 0;
  }

 private:
  FakeAsioDriver* driver_;
  bool asioKey_ = true;
  std::vector<Key> keys_;
  int32_t createFailure_ = 0;
};

// A driver that answers as the input says; sizes stay at what a test driver can allocate.
void script(Input& in, FakeAsioDriver& d) {
  static const int32_t kSizes[] = {0, -1, 1, 32, 64, 100, 128, 256, 1023, 1024, 4096, 8192, INT32_MIN};
  static const double kRates[] = {44100, 48000, 96000, 192000, 8000, 0, -1};
  d.initResult = in.byte() % 8 != 0 ? 1 : in.word();
  d.name = in.text(40);
  d.errorText = in.text(200);
  d.inputs = static_cast<int8_t>(in.byte());
  d.outputs = static_cast<int8_t>(in.byte());
  d.minSize = kSizes[in.byte() % 13];
  d.maxSize = kSizes[in.byte() % 13];
  d.preferred = kSizes[in.byte() % 13];
  d.granularity = kSizes[in.byte() % 13];
  d.rates.clear();
  for (uint8_t mask = in.byte(), i = 0; i < 7; ++i)
    if (mask >> i & 1) d.rates.insert(kRates[i]);
  for (int n = in.byte() % 8; n > 0; --n) {
    const bool input = in.byte() & 1;
    const int32_t channel = in.byte() % 20;
    if (in.byte() % 4 == 0)
      d.unreadable.insert({input, channel});
    else
      d.types[{input, channel}] = in.byte() % 40;
  }
  d.failing = static_cast<FakeAsioDriver::Call>(in.byte() % (FakeAsioDriver::kDisposeBuffers + 1));
}

// A client that converts every input into its output, as the host does.
void block() {
  ZR_Rts_Asio* device = nullptr;
  ZR_Rts_Asio::asioClass.list.forEach<ZR_Rts_Asio>([&](ZR_Rts_Asio* d) {
    if (d->currentMode()) device = d;
  });
  if (!device) return;
  float work[8192];
  ZR_Rts::Chan floats;
  floats.format = ZR_RTS_FORMAT_FLOAT32;
  floats.buffer = reinterpret_cast<uint8_t*>(work);
  ZR_Chain_Item* out = device->outputs.first();
  for (ZR_Chain_Item* in = device->inputs.first(); in != device->inputs.end(); in = in->next) {
    auto* channel = static_cast<ZR_Rts::Chan*>(in->data);
    if (channel->count > 8192) continue;
    floats.count = channel->count;
    ZR_Rts::copyBuffer(&floats, channel);
    if (out == device->outputs.end()) continue;
    ZR_Rts::copyBuffer(static_cast<ZR_Rts::Chan*>(out->data), &floats);
    out = out->next;
  }
}

void ignoreBox(const char*, const char*) {}
void noReset() {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZR_set_message_sink(ignoreBox);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  FakeAsioDriver driver;
  script(in, driver);
  FuzzSystem system(in, &driver);
  ZR_Asio_System* previous = ZR_asio_use_system(&system);

  {
    AsioDrivers list(system);
    for (int n = in.byte() % 6; n > 0; --n) {
      const int32_t index = static_cast<int8_t>(in.byte());
      static const int32_t kTextSizes[] = {0, 1, 3, 4, 5, 8, 32, 127, 128, 200};
      const int32_t textSize = kTextSizes[in.byte() % 10];
      std::vector<char> text(static_cast<size_t>(textSize > 0 ? textSize : 1));
      list.driverName(index, textSize > 0 ? text.data() : nullptr, textSize);
      IASIO* opened = nullptr;
      switch (in.byte() % 4) {
        case 0:
          list.openDriver(index, &opened);
          break;
        case 1:
          list.closeDriver(index);
          break;
        case 2:
          list.loadDriver(index, &opened);
          break;
        default:
          list.removeCurrentDriver();
          break;
      }
    }
  }

  ZR_Rts_Asio::classInit(&block, &noReset);
  ZR_Rts_Asio* device = nullptr;
  ZR_Rts_Asio::asioClass.list.forEach<ZR_Rts_Asio>([&](ZR_Rts_Asio* d) {
    if (!device) device = d;
  });
  if (device && device->init() == ZR_OK) {
    std::vector<ZR_Rts::Mode*> modes;
    device->modes.forEach<ZR_Rts::Mode>([&](ZR_Rts::Mode* m) { modes.push_back(m); });
    for (int round = in.byte() % 3; round >= 0 && !modes.empty(); --round) {
      device->mode(modes[in.byte() % modes.size()]);
      for (int n = in.byte() % 8; n > 0; --n) {
        const int32_t half = static_cast<int8_t>(in.byte()) % 3;
        switch (in.byte() % 4) {
          case 0:
            if (driver.callbacks.bufferSwitchTimeInfo)
              driver.callbacks.bufferSwitchTimeInfo(nullptr, half, 0);
            break;
          case 1:
            if (driver.callbacks.asioMessage)
              driver.callbacks.asioMessage(in.byte() % 12, in.word(), nullptr, nullptr);
            break;
          case 2:
            if (driver.callbacks.sampleRateDidChange) driver.callbacks.sampleRateDidChange(in.word());
            break;
          default:
            if (driver.callbacks.bufferSwitch) driver.callbacks.bufferSwitch(half, 0);
            break;
        }
      }
      device->free();
    }
  }
  ZR_Rts_Asio::classDone();
  ZR_asio_use_system(previous);
  return 0;
}
