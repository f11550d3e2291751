/*
 * Gives a plug-in a stream over a byte vector. Tests read the result back through bytes(). The
 * destructor is private and only ZR_Vst3_Object is a friend, so no caller can delete the stream
 * directly.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/vst3/ZR_Vst3_Object.h"

/// A host's stream over bytes in memory, moving at most chunk bytes a call, as streams may.
class Vst3Stream final : public ZR_Vst3_Object<Vst3Stream, vst3::IBStream> {
 public:
  // The default SIZE_MAX leaves calls unlimited. A chunk of 1 makes each read or write move one
  // byte.
  explicit Vst3Stream(std::vector<uint8_t> bytes = {}, size_t chunk = SIZE_MAX)
      : bytes_(std::move(bytes)), chunk_(chunk) {}
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  vst3::tresult ZR_COM_CALL queryInterface(const vst3::TUID iid, void** obj) override;
  vst3::tresult ZR_COM_CALL read(void* buffer, int32_t numBytes, int32_t* numBytesRead) override;
  vst3::tresult ZR_COM_CALL write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) override;
  vst3::tresult ZR_COM_CALL seek(int64_t pos, int32_t mode, int64_t* result) override;
  vst3::tresult ZR_COM_CALL tell(int64_t* pos) override;

 private:
  friend ZR_Vst3_Object;
  ~Vst3Stream() = default;

  std::vector<uint8_t> bytes_;
  size_t chunk_;
  // Starts at 0, so the first read sees the first byte.
  size_t at_ = 0;
};
