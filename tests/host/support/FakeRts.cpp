/*
 * Fake sound device that logs each overridden operation in calls, does the base ZR_Rts work, then
 * returns the scripted result. init builds modes from modeInfos and the named input channels. mode
 * sizes one zeroed float block per channel to the mode's blockSize, sets the channels' count and
 * format, and adds output channels. deliver points the channels at those blocks and calls the
 * callback. mode, free and deliver all take stream_, while the duringMode and duringFree hooks run
 * before it is taken.
 */
#include "FakeRts.h"

#include <cstdio>

#include "rts/ZR_Rts_format.h"

FakeRts::FakeRts(const char* name, int32_t inputs, int32_t outputs, std::vector<ModeInfo> modes)
    : ZR_Rts(name), modeInfos(std::move(modes)), inputCount_(inputs), outputCount_(outputs) {}

FakeRts::~FakeRts() {
  // Frees only when a mode is open, through the base directly, so no "free" is logged and
  // duringFree does not run.
  if (currentMode()) ZR_Rts::free();
}

ZR_error FakeRts::init() {
  calls.push_back("init");
  ZR_Rts::init();
  for (const ModeInfo& s : modeInfos) modes.insert(new Mode(s.rate, s.bits, s.blockSize, s.channels));
  for (int32_t i = 0; i < inputCount_; ++i) {
    auto* channel = new Chan;
    std::snprintf(channel->name, sizeof channel->name, "In %d", static_cast<int>(i + 1));
    inputs.insert(channel);
  }
  return initResult;
}

ZR_error FakeRts::done() {
  calls.push_back("done");
  ZR_Rts::done();
  return doneResult;
}

ZR_error FakeRts::mode(Mode* m) {
  int32_t index = 0;
  // The logged index is m's place in the modes list: the third mode logs "mode 2".
  for (ZR_Chain_Item* it = modes.first(); it != modes.end() && it->data != m; it = it->next) ++index;
  calls.push_back("mode " + std::to_string(index));
  // Runs before stream_ is locked, because a deliver from the hook takes that non-recursive mutex
  // itself.
  if (duringMode) duringMode();
  std::lock_guard<std::mutex> lock(stream_);
  ZR_Rts::mode(m);
  const auto n = static_cast<size_t>(m->blockSize);
  // Every mode change replaces the blocks with zeros of the new size.
  inputBlocks_.assign(static_cast<size_t>(inputCount_), std::vector<float>(n, 0.0f));
  outputBlocks_.assign(static_cast<size_t>(outputCount_), std::vector<float>(n, 0.0f));
  inputs.forEach<Chan>([&](Chan* channel) {
    channel->count = m->blockSize;
    channel->format = ZR_RTS_FORMAT_FLOAT32;
  });
  for (int32_t i = 0; i < outputCount_; ++i) {
    auto* channel = new Chan;
    std::snprintf(channel->name, sizeof channel->name, "Out %d", static_cast<int>(i + 1));
    channel->count = m->blockSize;
    channel->format = ZR_RTS_FORMAT_FLOAT32;
    outputs.insert(channel);
  }
  return modeResult;
}

ZR_error FakeRts::free() {
  calls.push_back("free");
  if (duringFree) duringFree();
  std::lock_guard<std::mutex> lock(stream_);
  ZR_Rts::free();
  return freeResult;
}

ZR_error FakeRts::start() {
  calls.push_back("start");
  return ZR_Rts::start();
}

ZR_error FakeRts::stop() {
  calls.push_back("stop");
  return ZR_Rts::stop();
}

bool FakeRts::deliver(ZR_Rts_callback callback) {
  std::lock_guard<std::mutex> lock(stream_);
  // No open mode means no blocks, so the callback is skipped and false is returned.
  if (!currentMode()) return false;
  size_t k = 0;
  // Channels are paired with blocks by their order in each list.
  inputs.forEach<Chan>(
      [&](Chan* channel) { channel->buffer = reinterpret_cast<uint8_t*>(inputBlocks_[k++].data()); });
  k = 0;
  outputs.forEach<Chan>(
      [&](Chan* channel) { channel->buffer = reinterpret_cast<uint8_t*>(outputBlocks_[k++].data()); });
  callback();
  return true;
}
