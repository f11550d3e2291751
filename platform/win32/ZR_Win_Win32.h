#pragma once
#include <atomic>
#include <cstdint>

#include "cmd/ZR_Chain.h"
#include "gfx/ZR_Win.h"

struct HWND__;

/// A ZR_Win shown in a Win32 child window of someone else's window (a host's editor frame, the
/// standalone host's effect window). Changes made on any thread mark tiles dirty and wake the window
/// with an internal paint request; the window thread composes them on its paint message, or on its
/// own timer where the owner starts one (changes made on an audio thread do not wake it).
class ZR_Win_Win32 : public ZR_Win {
 public:
  /// Creates the paint lock and joins the process-wide window list.
  ZR_Win_Win32(int32_t w, int32_t h, int percent = 100);
  /// Leaves its parent (destroying the child window) and the window list.
  ~ZR_Win_Win32() override;

  /// Attaches to parent: creates the child window and the memory device context. A null parent
  /// detaches. The class "ZRFRAMEx%8.8X" is registered on the first call. [window thread]
  void hwnd(HWND__* parent);

  /// parent is the host's HWND; with Fit::kSizeParent the host's window goes back to its restored
  /// position, on top, with a client area of the window's size.
  bool embed(uintptr_t parent, Fit fit) override;
  void unembed() override { hwnd(nullptr); }
  void setShown(bool shown) override;
  /// Composes the dirty tiles into the child window; nothing without one. [window thread]
  void service() override;
  bool serviceEvery(uint32_t periodMs) override;

  /// A message of the child window (painting, the timer, the mouse, DPI changes). A paint validates
  /// what it was sent for first, so an invalidation made meanwhile brings another one, then services
  /// the window with the painted area marked dirty. [window thread]
  intptr_t onMessage(HWND__* window, unsigned message, uintptr_t wParam, intptr_t lParam);

  HWND__* parent() const { return parent_; }
  HWND__* child() const { return child_.load(std::memory_order_relaxed); }

  /// The name the frame class was registered under, "ZRFRAMEx" and the module handle in hex.
  static const char* className();

 protected:
  /// Asks the system for a paint message without invalidating anything, so the window thread
  /// services the window; false without a child window. [any thread]
  bool wake() override;

 private:
  /// Makes the host's window fit the child window (embed with Fit::kSizeParent).
  void sizeParent(HWND__* parent) const;

  HWND__* parent_ = nullptr;
  uint32_t timerPeriod_ = 0;             // the own timer's period while it runs, 0 otherwise
  std::atomic<HWND__*> child_{nullptr};  // read by painting threads, written by the window thread
  bool leaveTrackingRequested_ = false;
  int32_t wheelTurn_ = 0;  // the wheel's turn not yet taken as whole notches
  ZR_Chain_Item listLink_{this};
};
