#include "engine/ZR_Effect.h"

#include <cstring>

#include "cmd/ZR_value_read.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Soundpipe.h"
#include "engine/ZR_node_options.h"
#include "engine/kernels/ZR_kern_fade.h"

const char* const ZR_mode_names[ZR_MODE_COUNT] = {"set", "add", "sub", "stn", "adn", "sbn"};

ZR_Effect::ZR_Effect() {
  ZR_Soundpipe* pipe = ZR_Soundpipe::current;
  if (!pipe) return;
  soundpipe = pipe;
  pipe->effects.insert(&link, pipe->insertionPoint ? &pipe->insertionPoint->link : nullptr);
}

ZR_Effect::~ZR_Effect() {
  if (!soundpipe) return;
  soundpipe->effects.remove(&link);
  if (soundpipe->insertionPoint == this) soundpipe->insertionPoint = nullptr;
}

bool ZR_Effect::latchOn() {
  onInBlock = on.load(std::memory_order_relaxed);
  return onInBlock;
}

// A node that changes state works on a copy of main in the shadow array, so main keeps the signal
// without the node. The next node with another transition state resolves the pair with a crossfade
// over the whole block: from the switched node's output to the signal without it (switching off),
// or the other way round (switching on).
int32_t* ZR_Effect::samples(ZR_Buffer* buffer) {
  const int32_t t = onInBlock == wasOn ? 0 : (onInBlock ? 1 : -1);
  if (t != buffer->transition) {
    const int32_t n = buffer->blockLength();
    if (n > 0) {
      if (buffer->transition == -1) ZR_kern_fade_a(buffer->main, buffer->shadow, n);
      if (buffer->transition == 1) ZR_kern_fade_b(buffer->shadow, buffer->main, n);
      if (t != 0) std::memcpy(buffer->shadow, buffer->main, static_cast<size_t>(n) * sizeof(int32_t));
    }
    buffer->transition = t;
  }
  return t ? buffer->shadow : buffer->main;
}

bool ZR_Effect::moveBefore(ZR_Effect* other) {
  ZR_Soundpipe* pipe = ZR_Soundpipe::current;
  if (!pipe || !other || other == this) return false;
  if (link.chain != &pipe->effects || other->link.chain != &pipe->effects) return false;
  pipe->effects.remove(&link);
  pipe->effects.insert(&link, &other->link);
  return true;
}

ZR_value ZR_Effect::bufferOption(ZR_Buffer** slot, ZR_value value) {
  if (value.isSet()) ZR_object_of(value, slot);
  return ZR_value::object(*slot);
}

ZR_value ZR_Effect::beforeOption(ZR_value value) {
  ZR_Effect* other;
  if (value.isSet() && ZR_object_of(value, &other)) moveBefore(other);
  const bool last = !link.chain || link.next == link.chain->end();
  return ZR_value::object(last ? nullptr : link.next->data);
}

const ZR_Option ZR_Effect::table[] = {
    ZR_OPTION_CONSTRUCTOR(nullptr),
    ZR_OPTION("before", ZR_method_option<&ZR_Effect::beforeOption>),
    ZR_OPTION("mode", ZR_choice_option<&ZR_Effect::mode, ZR_mode_names>),
    ZR_OPTION("clock", ZR_number_option<&ZR_Effect::clock, nullptr, ZR_then::recompute>),
    ZR_OPTION("on", ZR_number_option<&ZR_Effect::on>),
    ZR_OPTION("debug", ZR_number_option<&ZR_Effect::debug>),
    ZR_OPTION("delete", ZR_Object::m_delete),
    ZR_OPTION_NEXT(ZR_Object::table),
};
