/*
 * Keeps an in-memory byte stream with one position, at_. Read and write each move at most chunk_
 * bytes from there. Write and seek grow the vector when at_ passes its end. So at_ never exceeds
 * bytes_.size(), and the remaining count in read cannot wrap.
 */
#include "Vst3Stream.h"

#include <algorithm>
#include <cstring>

vst3::tresult Vst3Stream::queryInterface(const vst3::TUID iid, void** obj) {
  // Only IBStream and FUnknown are given out. A null obj or any other id is refused.
  if (obj && offer<vst3::IBStream, vst3::FUnknown>(iid, obj)) return vst3::kResultOk;
  return refuse(obj);
}

vst3::tresult Vst3Stream::read(void* buffer, int32_t numBytes, int32_t* numBytesRead) {
  if (!buffer || numBytes < 0) return vst3::kInvalidArgument;
  // Takes the smallest of request, chunk and bytes left. With 10 bytes, at_ 8, request 5 and chunk
  // 4, n is 2. At the end, n is 0 and the result is still ok.
  const size_t n = std::min({static_cast<size_t>(numBytes), chunk_, bytes_.size() - at_});
  if (n > 0) std::memcpy(buffer, bytes_.data() + at_, n);  // an empty stream has no data at all
  at_ += n;
  if (numBytesRead) *numBytesRead = static_cast<int32_t>(n);
  return vst3::kResultOk;
}

vst3::tresult Vst3Stream::write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
  if (!buffer || numBytes < 0) return vst3::kInvalidArgument;
  const size_t n = std::min(static_cast<size_t>(numBytes), chunk_);
  const auto* from = static_cast<const uint8_t*>(buffer);
  // Writing past the end extends the stream instead of truncating the write.
  if (at_ + n > bytes_.size()) bytes_.resize(at_ + n);
  if (n > 0) std::memcpy(bytes_.data() + at_, from, n);
  at_ += n;
  if (numBytesWritten) *numBytesWritten = static_cast<int32_t>(n);
  return vst3::kResultOk;
}

vst3::tresult Vst3Stream::seek(int64_t pos, int32_t mode, int64_t* result) {
  // base is chosen before mode is checked. An unknown mode takes the end branch but is rejected
  // next.
  const int64_t base = mode == kIBSeekSet   ? 0
                       : mode == kIBSeekCur ? static_cast<int64_t>(at_)
                                            : static_cast<int64_t>(bytes_.size());
  if (mode < kIBSeekSet || mode > kIBSeekEnd || base + pos < 0) return vst3::kInvalidArgument;
  at_ = static_cast<size_t>(base + pos);
  // Seeking past the end grows the stream with zero bytes, so later reads and writes stay in
  // range.
  if (at_ > bytes_.size()) bytes_.resize(at_);
  if (result) *result = static_cast<int64_t>(at_);
  return vst3::kResultOk;
}

vst3::tresult Vst3Stream::tell(int64_t* pos) {
  if (!pos) return vst3::kInvalidArgument;
  *pos = static_cast<int64_t>(at_);
  return vst3::kResultOk;
}
