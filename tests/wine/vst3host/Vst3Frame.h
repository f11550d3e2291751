#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "formats/vst3/ZR_Vst3_Object.h"

/// The frame a host gives a plug-in's view, and the run loop a Linux host offers through it: the
/// view's timers and the descriptors it reads, served from the host's loop (idle) on the thread
/// that made the frame, the host's GUI thread. A view that asks for another size gets it at once, as
/// a host resizes its window and tells the view. Every call the plug-in makes on another thread is
/// recorded by name.
class Vst3Frame final : public ZR_Vst3_Object<Vst3Frame, vst3::IPlugFrame, vst3::IRunLoop> {
 public:
  /// A frame that answers for the run loop or not.
  explicit Vst3Frame(bool runLoop) : runLoop_(runLoop) {}

  /// The host's loop between events: the timers that are due, the descriptors that are readable.
  void idle();
  size_t timers() const { return timers_.size(); }
  uint64_t timerPeriod() const { return timers_.empty() ? 0 : timers_.begin()->second.period; }
  size_t handlers() const { return handlers_.size(); }
  /// The sizes (width, height) views asked for since the last call, in order.
  std::vector<std::pair<int32_t, int32_t>> takeResizeRequests() { return std::exchange(resizeRequests_, {}); }
  const std::vector<std::string>& misplacedCalls() const { return misplaced_; }

  vst3::tresult ZR_COM_CALL queryInterface(const vst3::TUID iid, void** obj) override;
  vst3::tresult ZR_COM_CALL resizeView(vst3::IPlugView* view, vst3::ViewRect* newSize) override;
  vst3::tresult ZR_COM_CALL registerEventHandler(vst3::IEventHandler* handler,
                                                 vst3::FileDescriptor fd) override;
  vst3::tresult ZR_COM_CALL unregisterEventHandler(vst3::IEventHandler* handler) override;
  vst3::tresult ZR_COM_CALL registerTimer(vst3::ITimerHandler* handler,
                                          vst3::TimerInterval milliseconds) override;
  vst3::tresult ZR_COM_CALL unregisterTimer(vst3::ITimerHandler* handler) override;

 private:
  friend ZR_Vst3_Object;
  ~Vst3Frame();

  struct Timer {
    uint64_t period;
    std::chrono::steady_clock::time_point due;
  };
  void check(const char* name);

  bool runLoop_;
  const std::thread::id gui_ = std::this_thread::get_id();
  std::map<vst3::ITimerHandler*, Timer> timers_;                        // each with a reference of ours
  std::multimap<vst3::IEventHandler*, vst3::FileDescriptor> handlers_;  // each with a reference of ours
  std::vector<std::pair<int32_t, int32_t>> resizeRequests_;
  std::vector<std::string> misplaced_;
};
