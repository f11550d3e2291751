/*
 * Plays the host's side of a plug-in view. resizeView resizes the view at once and logs the size
 * asked for. The run-loop part holds a reference on each registered timer and event handler until
 * it is unregistered or the frame is destroyed. idle, called from the host's loop, fires due
 * timers and readable descriptors. Every entry point compares the calling thread with the one that
 * built the frame and logs the call's name when they differ.
 */
#include "Vst3Frame.h"

#include "Descriptor.h"

Vst3Frame::~Vst3Frame() {
  for (auto& [handler, timer] : timers_) handler->release();
  // A handler registered for several descriptors has one entry, and one reference, per descriptor,
  // so each entry is released.
  for (auto& [handler, descriptor] : handlers_) handler->release();
}

void Vst3Frame::check(const char* name) {
  if (std::this_thread::get_id() != gui_) misplaced_.push_back(name);
}

vst3::tresult Vst3Frame::queryInterface(const vst3::TUID iid, void** obj) {
  if (obj &&
      (offer<vst3::IPlugFrame, vst3::FUnknown>(iid, obj) || (runLoop_ && offer<vst3::IRunLoop>(iid, obj))))
    return vst3::kResultOk;
  return refuse(obj);
}

vst3::tresult Vst3Frame::resizeView(vst3::IPlugView* view, vst3::ViewRect* newSize) {
  check("IPlugFrame::resizeView");
  if (!view || !newSize) return vst3::kInvalidArgument;
  // Width and height come from the rectangle's edges: left 10 and right 410 give a width of 400.
  resizeRequests_.emplace_back(newSize->right - newSize->left, newSize->bottom - newSize->top);
  return view->onSize(newSize) == vst3::kResultOk ? vst3::kResultTrue : vst3::kResultFalse;
}

vst3::tresult Vst3Frame::registerEventHandler(vst3::IEventHandler* handler, vst3::FileDescriptor fd) {
  check("IRunLoop::registerEventHandler");
  if (!handler || fd < 0) return vst3::kInvalidArgument;
  handler->addRef();
  handlers_.emplace(handler, fd);
  return vst3::kResultOk;
}

vst3::tresult Vst3Frame::unregisterEventHandler(vst3::IEventHandler* handler) {
  check("IRunLoop::unregisterEventHandler");
  const auto [first, last] = handlers_.equal_range(handler);
  if (first == last) return vst3::kInvalidArgument;
  // One release per matching entry, balancing the addRef each registration took.
  for (auto at = first; at != last; ++at) handler->release();
  handlers_.erase(first, last);
  return vst3::kResultOk;
}

vst3::tresult Vst3Frame::registerTimer(vst3::ITimerHandler* handler, vst3::TimerInterval milliseconds) {
  check("IRunLoop::registerTimer");
  if (!handler || milliseconds == 0 || timers_.count(handler)) return vst3::kInvalidArgument;
  handler->addRef();
  timers_[handler] = {milliseconds,
                      std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)};
  return vst3::kResultOk;
}

vst3::tresult Vst3Frame::unregisterTimer(vst3::ITimerHandler* handler) {
  check("IRunLoop::unregisterTimer");
  const auto found = timers_.find(handler);
  if (found == timers_.end()) return vst3::kInvalidArgument;
  timers_.erase(found);
  handler->release();
  return vst3::kResultOk;
}

// What a handler unregisters while it is called is not called after.
void Vst3Frame::idle() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<vst3::ITimerHandler*> due;
  for (auto& [handler, timer] : timers_) {
    if (timer.due > now) continue;
    // The next due time counts from now, not from the old due time, so a late idle fires each
    // timer once instead of in a burst.
    timer.due = now + std::chrono::milliseconds(timer.period);
    due.push_back(handler);
  }
  for (vst3::ITimerHandler* handler : due)
    if (timers_.count(handler)) handler->onTimer();
  // The loop runs over a copy because onFDIsSet may unregister handlers. The count check skips
  // those already removed.
  const std::multimap<vst3::IEventHandler*, vst3::FileDescriptor> watched = handlers_;
  for (const auto& [handler, descriptor] : watched)
    if (handlers_.count(handler) && descriptorReadable(descriptor)) handler->onFDIsSet(descriptor);
}
