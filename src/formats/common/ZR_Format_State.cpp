#include "formats/common/ZR_Format_State.h"

#include "app/ZR_Preset.h"

bool ZR_Format_State::save(const ZR_Application& app, Move write, void* stream) {
  uint8_t bytes[ZR_Preset::kBytes];
  ZR_Preset::write(app, bytes);
  for (size_t done = 0; done < sizeof bytes;) {
    const int64_t written = write(stream, bytes + done, sizeof bytes - done);
    if (written <= 0 || static_cast<uint64_t>(written) > sizeof bytes - done) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// One byte more than a state holds is read, so a longer stream is refused as a longer file is.
bool ZR_Format_State::load(ZR_Application& app, Move read, void* stream) {
  uint8_t bytes[ZR_Preset::kBytes + 1];
  size_t done = 0;
  while (done < sizeof bytes) {
    const int64_t got = read(stream, bytes + done, sizeof bytes - done);
    if (got < 0 || static_cast<uint64_t>(got) > sizeof bytes - done) return false;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return ZR_Preset::read(app, bytes, done) == nullptr;
}
