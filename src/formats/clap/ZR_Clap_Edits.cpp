/*
 * A single-writer, single-reader ring of editor edits that become CLAP parameter events. push
 * fills a slot and then publishes it through written_. drainTo sends what is published and records
 * its progress in taken_. When the ring overflows, the edit is dropped and a flag is set, and once
 * the ring is empty every parameter's current value is sent instead.
 */
#include "formats/clap/ZR_Clap_Edits.h"

namespace {

// The event is built at time 0, the block's start, and try_push copies it. Note, port, channel and
// key at -1 address the whole plug-in.
bool pushEvent(const clap_output_events_t* out, ZR_Clap_Edits::Kind kind, clap_id param, double value) {
  if (kind == ZR_Clap_Edits::Kind::kValue) {
    clap_event_param_value_t event{};
    event.header = {sizeof event, 0, kClapCoreEventSpace, CLAP_EVENT_PARAM_VALUE, 0};
    event.param_id = param;
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    return out->try_push(out, &event.header);
  }
  clap_event_param_gesture_t event{};
  const uint16_t type =
      kind == ZR_Clap_Edits::Kind::kBegin ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END;
  event.header = {sizeof event, 0, kClapCoreEventSpace, type, 0};
  event.param_id = param;
  return out->try_push(out, &event.header);
}

}  // namespace

void ZR_Clap_Edits::push(Kind kind, clap_id param, double value) {
  const uint32_t written = written_.load(std::memory_order_relaxed);
  // The counters run free and wrap together, so unsigned subtraction still gives the number
  // queued: written 3 and taken 4294967291 gives 8.
  if (written - taken_.load(std::memory_order_acquire) == kCapacity) {
    overflowed_.store(true, std::memory_order_release);
    return;
  }
  // 256 divides 2^32, so the slot stays right across the wrap. The slot is filled before the
  // release store publishes it.
  ring_[written % kCapacity] = {kind, param, value};
  written_.store(written + 1, std::memory_order_release);
}

bool ZR_Clap_Edits::pending() const {
  return written_.load(std::memory_order_acquire) != taken_.load(std::memory_order_acquire) ||
         overflowed_.load(std::memory_order_acquire);
}

void ZR_Clap_Edits::drainTo(const clap_output_events_t* out, const ZR_Format_Params& params) {
  if (!out || !out->try_push) return;
  const uint32_t written = written_.load(std::memory_order_acquire);
  uint32_t taken = taken_.load(std::memory_order_relaxed);
  for (; taken != written; ++taken) {
    const Edit& edit = ring_[taken % kCapacity];
    if (!pushEvent(out, edit.kind, edit.param, edit.value)) break;
  }
  taken_.store(taken, std::memory_order_release);
  // A plain load first: the exchange, a locked operation, is paid only after an overflow.
  if (taken == written && overflowed_.load(std::memory_order_acquire) &&
      overflowed_.exchange(false, std::memory_order_acq_rel)) {
    // Only with the backlog empty are the missed edits replaced by every current value. A value
    // the list refuses sets the flag again, so the next drain sends them all again.
    for (uint32_t id = 0; id < ZR_Format_Params::kCount; ++id)
      if (!pushEvent(out, Kind::kValue, id, params.value(id)))
        overflowed_.store(true, std::memory_order_release);
  }
}
