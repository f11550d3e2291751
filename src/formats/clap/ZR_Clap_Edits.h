#pragma once
#include <atomic>
#include <cstdint>

#include "formats/clap/ZR_Clap_Abi.h"
#include "formats/common/ZR_Format_Params.h"

/// The user's edits in the editor on their way to the host, which hears of them only as events in a
/// block or a flush: each gesture's begin, the values it went through, its end, in order. The
/// editor's thread pushes; the thread that processes or flushes takes them, never two at once.
/// Where more edits come than fit before the host takes them, the host is given every parameter's
/// value instead of the values it missed.
class ZR_Clap_Edits {
 public:
  enum class Kind : uint8_t { kBegin, kValue, kEnd };

  /// Queues an edit; value is the plain value after a kValue. [the editor's thread] No allocation,
  /// no locks.
  void push(Kind kind, clap_id param, double value);
  /// Pushes every edit queued so far onto out as events at the block's start, in order; what out
  /// cannot take stays queued. [audio thread, or main while inactive] No allocation, no locks.
  void drainTo(const clap_output_events_t* out, const ZR_Format_Params& params);
  /// Whether edits wait for the host.
  bool pending() const;

 private:
  struct Edit {
    Kind kind;
    clap_id param;
    double value;
  };
  static constexpr uint32_t kCapacity = 256;

  Edit ring_[kCapacity] = {};
  std::atomic<uint32_t> written_{0};  // edits pushed, counted from the start
  std::atomic<uint32_t> taken_{0};    // edits the host has been given
  std::atomic<bool> overflowed_{false};
};
