/*
 * Implements ZR_Buffer's storage and option handlers. Storage is one new[] of 2*n samples split
 * into main and shadow; setLength is where it is allocated and release where it is freed. A buffer
 * links into the current soundpipe's buffer list when it is built, and into a pipe's followers
 * while it follows that pipe. Both links are through ZR_Chain_Items that the destructor removes.
 * The table maps "l", "t", "limit" and "delete" to handlers and then falls through to ZR_Object's
 * table.
 */
#include "engine/ZR_Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "cmd/ZR_error.h"
#include "cmd/ZR_value_read.h"
#include "engine/ZR_Soundpipe.h"

namespace {
// The cast is unchecked, so the object must be a ZR_Buffer.
ZR_Buffer* of(ZR_Object* object) { return static_cast<ZR_Buffer*>(object); }
}  // namespace

ZR_Buffer::ZR_Buffer() {
  if (ZR_Soundpipe* pipe = ZR_Soundpipe::current) pipe->buffers.insert(&link);
  // Without a current soundpipe this leaves lengthSetting 0 and no storage.
  setLength(-1);
}

ZR_Buffer::~ZR_Buffer() {
  // Leaving the list lets the soundpipe run on safely after one of its buffers is gone.
  if (link.chain) link.chain->remove(&link);
  // Unlinks from the followed pipe's followers.
  follow(nullptr);
  release();
}

void ZR_Buffer::follow(ZR_Soundpipe* pipe) {
  if (followLink.chain) followLink.chain->remove(&followLink);
  followed = pipe;
  if (pipe) pipe->followers.insert(&followLink);
}

void ZR_Buffer::release() {
  delete[] main;
  main = nullptr;
  shadow = nullptr;
  count = 0;
}

bool ZR_Buffer::setLength(int32_t setting) {
  // The check comes before release, so a refused setting such as -2 keeps the old storage.
  if (setting < -1) return false;
  release();
  lengthSetting = setting;
  // Example: -1 with a current pipe of blockLength 64 allocates 128 samples, main the first 64 and
  // shadow the rest. With no current pipe it returns true with no storage.
  follow(setting == -1 ? ZR_Soundpipe::current : nullptr);
  int32_t n = setting;
  if (setting == -1) {
    if (!followed) lengthSetting = 0;
    n = followed ? followed->blockLength : 0;
  }
  if (n <= 0) return true;
  // Both halves must be addressable; beyond that the allocator decides.
  const bool addressable =
      static_cast<uint64_t>(n) * 2 * sizeof(int32_t) <= static_cast<uint64_t>(PTRDIFF_MAX);
  int32_t* samples = addressable ? new (std::nothrow) int32_t[2 * static_cast<size_t>(n)] : nullptr;
  if (!samples) {
    // A failed allocation leaves the buffer with no storage and following no pipe.
    lengthSetting = 0;
    follow(nullptr);
    ZR_ERROR_HERE("ZR_Buffer::setLength", ZR_ERROR_MEMORY_CANNOT_ALLOCATE);
    return false;
  }
  main = samples;
  shadow = samples + n;
  count = n;
  // Keeps the ring index inside the new length; for example, 100 with n = 64 becomes 36. Only main
  // is cleared below, not shadow.
  position %= n;
  std::memset(main, 0, static_cast<size_t>(n) * sizeof(int32_t));
  return true;
}

bool ZR_Buffer::setLengthLike(const ZR_Buffer& model) {
  // A fixed model, including 0, is copied as its setting.
  if (!model.followed) return setLength(model.lengthSetting);
  // Storage is sized to what the model holds, then the buffer switches to following the model's
  // pipe.
  if (!setLength(model.count)) return false;
  lengthSetting = -1;
  follow(model.followed);
  return true;
}

// Example: following a pipe of 128 with count 64 gives length 128, while blockLength gives 64.
int32_t ZR_Buffer::length() const { return followed ? followed->blockLength : lengthSetting; }

int32_t ZR_Buffer::blockLength() const {
  const int32_t n = length();
  if (n < 0) return 0;
  return n < count ? n : count;
}

ZR_Object* ZR_Buffer::create() { return new ZR_Buffer; }

ZR_value ZR_Buffer::m_l(ZR_Object* object, ZR_value value) {
  // Values of other kinds only read the length.
  if (value.kind == ZR_KIND_INTEGER) of(object)->setLength(value.value.i);
  return ZR_value::integer(of(object)->length());
}

// A text handed over as "%o" is the caller's and stays a reference; a word of the command lives
// only as long as the command, so the buffer keeps a copy of it.
ZR_value ZR_Buffer::m_t(ZR_Object* object, ZR_value value) {
  ZR_Buffer* buffer = of(object);
  void* handed = nullptr;
  if (value.kind == ZR_KIND_TEXT && value.value.s) {
    buffer->taggedWord = value.value.s;
    buffer->tag = buffer->taggedWord.c_str();
  } else if (value.kind == ZR_KIND_OBJECT && ZR_pointer_of(value, &handed)) {
    buffer->tag = static_cast<const char*>(handed);
  }
  return ZR_value::text(buffer->tag);
}

ZR_value ZR_Buffer::m_limit(ZR_Object* object, ZR_value value) {
  int32_t limit;
  // A value that is unset or not a number leaves limit unchanged; reals are truncated, so 3.9 sets
  // 3.
  if (value.isSet() && ZR_number_truncated(value, &limit)) of(object)->limit = limit;
  return ZR_value::integer(of(object)->limit);
}

const ZR_Option ZR_Buffer::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_Buffer::create),
    ZR_OPTION("l", m_l),
    ZR_OPTION("t", m_t),
    ZR_OPTION("limit", m_limit),
    ZR_OPTION("delete", ZR_Object::m_delete),
    ZR_OPTION_NEXT(ZR_Object::table),
};
