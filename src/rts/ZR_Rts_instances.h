#pragma once
#include "cmd/ZR_Chain.h"
#include "rts/ZR_Rts.h"

/// Every device instance of every class, in the order of registration (data = the ZR_Rts).
/// [client thread]
extern ZR_Chain ZR_Rts_instances;

/// What each device class keeps: its own list of instances and the client callback that its
/// classInit received.
class ZR_Rts_Class {
 public:
  constexpr ZR_Rts_Class() = default;
  ZR_Rts_Class(const ZR_Rts_Class&) = delete;
  ZR_Rts_Class& operator=(const ZR_Rts_Class&) = delete;

  /// Appends device to this class's list and to ZR_Rts_instances. [client thread]
  void add(ZR_Rts* device);
  /// classDone: takes each instance off both lists and deletes it, first to last. [client thread]
  void clear();
  /// Marks device for reopening (ZR_Rts::requestReset) and tells the client through its reset
  /// callback. [any thread, a driver's own included] No allocation, no locks, never waits.
  void requestReset(ZR_Rts& device);

  /// The client callback; read by the device's handler thread.
  std::atomic<ZR_Rts_callback> callback{nullptr};
  /// The client's function for a device of this class that asks to be reopened; it must only take
  /// note and return. Null: nobody listens, the request waits for the client's next init.
  std::atomic<ZR_Rts_callback> resetCallback{nullptr};
  ZR_Chain list;
};
