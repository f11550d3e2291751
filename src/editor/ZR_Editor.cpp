/*
 * Implements ZR_Editor by keeping one window made by makeWindow_, embedding it in the host's
 * parent on open, taking it out on close, and replacing it whole when the scale factor changes.
 * Most entry points take lock_, which guards open_, shown_ and window_. A service thread started
 * by serviceEvery holds the same lock while it services the window and waits on wakeServiceThread_
 * between turns. That thread must be stopped before the editor's members go away.
 */
#include "editor/ZR_Editor.h"

#include <chrono>

#include "gfx/ZR_Scale.h"

std::unique_ptr<ZR_Editor> ZR_Editor::create(ZR_Application& app, int percent) {
  if (ZR_Win_embedded_system() == ZR_Window_System::kNone) return nullptr;
  return std::make_unique<ZR_Editor>(app, ZR_Win_embedded, percent);
}

ZR_Window_System ZR_Editor::windowSystem() { return ZR_Win_embedded_system(); }

ZR_Editor::ZR_Editor(ZR_Application& app, WindowMaker makeWindow, int percent)
    : app_(app), makeWindow_(std::move(makeWindow)), window_(makeWindow_(app.width, app.height, percent)) {}

ZR_Editor::~ZR_Editor() {
  // Joining first keeps the service thread, which captures this, from touching the window while it
  // is being closed and destroyed.
  stopServiceThread();
  close();
  if (listening_) setListener(nullptr);
}

bool ZR_Editor::open(uintptr_t parent, ZR_Win::Fit fit) {
  // close takes lock_ itself, so it runs before the lock is held here; std::mutex is not
  // recursive.
  close();
  std::lock_guard<std::mutex> hold(lock_);
  if (!window_->embed(parent, fit)) return false;
  window_->takeAskedPercent();  // asked of a window not shown: its owner chose the factor to open at
  open_ = true;
  shown_ = true;
  parent_ = parent;
  fit_ = fit;
  app_.attach(window_.get());
  // Invalidating the whole window and servicing it at once puts the full panel on screen without
  // waiting for the next turn.
  window_->invalidate({0, 0, window_->width, window_->height});
  window_->service();
  return true;
}

// The gesture ends while the widgets are still attached, so the listener hears of it.
void ZR_Editor::close() {
  std::lock_guard<std::mutex> hold(lock_);
  if (!open_) return;
  open_ = false;
  window_->onButtonUp();
  app_.detach();
  window_->unembed();
}

// The window's size is fixed for its life (its tiles are cut once), so a new factor is a new window,
// put where the old one was and driven as it was.
bool ZR_Editor::setPercent(int percent) {
  // The factor is clamped by ZR_Scale::inRange before comparing, so asking beyond the range while
  // already at its nearest end is refused.
  if (ZR_Scale::inRange(percent) == window_->percent) return false;
  std::unique_ptr<ZR_Win> window = makeWindow_(app_.width, app_.height, percent);
  const bool wasOpen = isOpen();
  const bool wasShown = shown_;
  close();
  // The window timer belongs to the window, so it is stopped on the old one and started again on
  // the new one with the same period.
  const uint32_t timerMs = windowTimerMs_;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (timerMs != 0) window_->serviceEvery(0);
    window_ = std::move(window);
  }
  // A closed editor has nothing to reopen and counts as done; an open one is embedded again with
  // the same parent and fit.
  const bool reopened = !wasOpen || open(parent_, fit_);
  // open always leaves the window shown, so an editor the host had hidden is hidden again.
  if (reopened && wasOpen && !wasShown) show(false);
  if (timerMs != 0) {
    std::lock_guard<std::mutex> hold(lock_);
    window_->serviceEvery(timerMs);
  }
  return reopened;
}

bool ZR_Editor::followSystemScale() {
  int asked = 0;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (open_) asked = window_->takeAskedPercent();
  }
  // 0 means nothing was asked. The lock is released first because setPercent locks through close
  // and open.
  return asked != 0 && setPercent(asked);
}

void ZR_Editor::show(bool shown) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!open_) return;
  window_->setShown(shown);
  shown_ = shown;
}

bool ZR_Editor::isOpen() {
  std::lock_guard<std::mutex> hold(lock_);
  return open_;
}

void ZR_Editor::idle() {
  std::lock_guard<std::mutex> hold(lock_);
  if (open_) window_->service();
}

int ZR_Editor::eventDescriptor() {
  std::lock_guard<std::mutex> hold(lock_);
  return window_->eventDescriptor();
}

uintptr_t ZR_Editor::nativeWindow() {
  std::lock_guard<std::mutex> hold(lock_);
  return open_ ? window_->nativeWindow() : 0;
}

void ZR_Editor::setListener(ZR_Application::Listener* listener) {
  std::lock_guard<std::mutex> hold(lock_);
  app_.setListener(listener);
  listening_ = listener != nullptr;
}

void ZR_Editor::serviceEvery(uint32_t periodMs) {
  stopServiceThread();
  {
    std::lock_guard<std::mutex> hold(lock_);
    const bool windowTimer = window_->serviceEvery(periodMs);
    windowTimerMs_ = windowTimer ? periodMs : 0;
    // With a window timer, or with period 0, no thread is started. The stop flag is reset because
    // an earlier stop left it true.
    if (windowTimer || periodMs == 0) return;
    stopServiceThread_ = false;
  }
  // wait_for releases lock_ while waiting and returns true only once the stop flag is set, which
  // ends the loop. Each timeout services the window under the lock.
  serviceThread_ = std::thread([this, periodMs] {
    std::unique_lock<std::mutex> hold(lock_);
    while (!wakeServiceThread_.wait_for(hold, std::chrono::milliseconds(periodMs),
                                        [this] { return stopServiceThread_; })) {
      if (open_) window_->service();
    }
  });
}

void ZR_Editor::stopServiceThread() {
  if (!serviceThread_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Setting the flag under the lock keeps the waiting thread from missing it between its
    // predicate check and its wait.
    stopServiceThread_ = true;
  }
  wakeServiceThread_.notify_one();
  serviceThread_.join();
}
