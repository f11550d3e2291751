#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

#include "cmd/ZR_Chain.h"
#include "cmd/ZR_Mutex.h"
#include "gfx/ZR_Pic.h"
#include "gfx/ZR_Pix_A32.h"
#include "gfx/ZR_Rect.h"
#include "gfx/ZR_Scale.h"
#include "gfx/ZR_Win_Element.h"

/// A surface that widgets live on, cut into 64 x 64 tiles. It composes its elements with alpha
/// blending, highlights the one under the mouse, greys out disabled ones and routes the mouse.
///
/// One invalidate model for every platform: a change, made on any thread, only marks the tiles it
/// touches dirty (or asks for the client's refresh) and wakes the window; the window thread composes
/// the dirty tiles when it next services the window (`serviceInto`), so no other thread ever draws.
/// Attaching, hit testing, the mouse, rendering and composing belong to the window thread.
///
/// A platform window is also what an editor embeds in a host's window (`embed`); the base has no
/// screen and refuses every parent.
///
/// A window shows its elements at a scale factor, the one place where logical units meet pixels:
/// elements are placed and sized in logical units, and the window places them at their rectangle
/// times the factor (`placed`), composes, invalidates and hit-tests there, and hands presses and
/// drags to them in logical units of their own. Window coordinates (mouse, invalidation, painting)
/// are pixels.
class ZR_Win {
 public:
  static constexpr int32_t kTileSize = 64;
  static constexpr unsigned kPaintTimeoutMs = 1000;
  static constexpr double kHoverFactor = 1.5;     // a hovered element gets brighter
  static constexpr double kDisabledFactor = 0.4;  // a disabled element gets faint

  /// Receives each composed tile: copy the tile buffer's part at (sourceX, sourceY) to area
  /// (window coordinates). Called under the paint lock.
  class Target {
   public:
    virtual void copy(const ZR_Rect& area, int32_t sourceX, int32_t sourceY) = 0;

   protected:
    ~Target() = default;
  };

  /// The phases of the user's gesture on an element: the press, each change while it is held, the
  /// release (or the mouse leaving, or the window closing while it is held).
  enum class Gesture { kBegin, kPerform, kEnd };

  /// Whoever owns the widgets: brings them up to date with values that other threads changed, and
  /// hears of the user's gestures on them.
  class Client {
   public:
    /// [window thread] May render, compose and issue commands.
    virtual void refresh() = 0;
    /// The user pressed element (kBegin, then kPerform with what the press changed), dragged it
    /// (kPerform) or let it go (kEnd). [window thread]
    virtual void gesture(ZR_Win_Element* element, Gesture phase) { (void)element, (void)phase; }

   protected:
    ~Client() = default;
  };

  /// How an embedded window treats the host's window: leaves its size to the host, or makes its
  /// client area the editor's size (what VST 2.4 hosts on Windows expect of an editor).
  enum class Fit { kLeaveParent, kSizeParent };

  /// A window of w x h logical units shown at percent (one of ZR_Scale::kPercents; beyond them, the
  /// nearest end): its pixel size is that size scaled. A size of 0 still gives one tile. Allocates
  /// the tiles, the dirty marks and both 64 x 64 buffers.
  ZR_Win(int32_t w, int32_t h, int percent = 100);
  /// Detaches every element that is still attached.
  virtual ~ZR_Win();
  ZR_Win(const ZR_Win&) = delete;
  ZR_Win& operator=(const ZR_Win&) = delete;

  /// Marks the tiles rect (window coordinates) overlaps dirty and wakes the window thread, which
  /// composes them when it next services the window. [any thread] No allocation, no locks, no drawing.
  virtual void invalidate(const ZR_Rect& rect);

  /// The client whose refresh runs on requests, or null. [window thread]
  void setClient(Client* client) { client_ = client; }
  /// Asks the window thread to run the client's refresh when it next services the window; asks
  /// made before that are one. With wake, the window thread is woken too: a change made on a host's
  /// audio thread leaves that to the window's regular service. [any thread] No allocation, no locks,
  /// no drawing; waking may call the window system on the screen windows.
  void requestRefresh(bool wake = true);
  /// Runs the client's refresh if one was asked for since the last run. [window thread]
  void refreshIfRequested();

  /// Shows the window inside the host's window parent (an HWND, or an X11 window id, as an integer),
  /// at its origin, with the window's size; a window embedded elsewhere leaves that first. False, with
  /// nothing made, where parent is no window this platform can show it in. Every tile is dirty
  /// afterwards. [window thread] Allocates.
  virtual bool embed(uintptr_t parent, Fit fit) {
    (void)parent, (void)fit;
    return false;
  }
  /// Leaves the host's window, taking the platform's window away; a gesture still held ends.
  /// [window thread]
  virtual void unembed() {}
  /// Shows or hides the embedded window inside the host's (it is shown when embedded); what is
  /// hidden keeps its state. [window thread]
  virtual void setShown(bool shown) { (void)shown; }
  /// The window thread's regular turn: handles the window system's events where the platform
  /// delivers them only when asked (X11), runs a requested refresh and puts the dirty tiles on the
  /// screen. Hosts that idle their editors call it; the others deliver the window's messages.
  /// [window thread]
  virtual void service() {}
  /// The descriptor a host's loop may watch for the window's events, so it calls `service` when it
  /// is readable; -1 where the platform delivers events by itself. [window thread]
  virtual int eventDescriptor() const { return -1; }
  /// Services the window every periodMs by a timer of the window system's own, or stops that timer
  /// (0); false where the platform has none (hosts idle such windows). [window thread]
  virtual bool serviceEvery(uint32_t periodMs) {
    (void)periodMs;
    return false;
  }
  /// The embedded window as its window system names it (an X11 window id), for a host that embeds
  /// that window itself; 0 while not embedded, and where no host asks for it. [window thread]
  virtual uintptr_t nativeWindow() const { return 0; }
  /// Whether a change is waiting for the window thread: dirty tiles or a refresh asked for. [any thread]
  bool hasPendingWork() const;
  /// The factor the system last asked this window to be drawn at (a move to a monitor of another
  /// DPI, a changed Xft.dpi), 0 when it asked for none since the last call. The window's size is
  /// fixed, so its owner answers with a new window, outside the window's own event handling.
  /// [window thread]
  int takeAskedPercent() { return std::exchange(askedPercent_, 0); }

  /// Composes rect tile by tile (bottom row first) and hands each tile to target. Gives up and
  /// returns false when the paint lock is not obtained within 1000 ms. [any thread] No allocation.
  bool paint(const ZR_Rect& rect, Target& target);

  /// Attaches element to window, or only detaches it for a null window. An attached element is
  /// always detached first, so attaching again re-registers it in the tiles of its current rectangle
  /// (and puts it on top). Detaching clears the window's hovered and captured references to it.
  static void attach(ZR_Win* window, ZR_Win_Element* element);

  /// Where element shows on this window: its rectangle with every edge scaled, in pixels.
  ZR_Rect placed(const ZR_Win_Element& element) const;
  /// Repaints where element shows. [any thread] As `invalidate`.
  void invalidateElement(const ZR_Win_Element& element) { invalidate(placed(element)); }

  /// The topmost visible element whose placed rectangle holds the point (pixels) and whose hit
  /// accepts it, or null.
  ZR_Win_Element* hitTest(int32_t x, int32_t y) const;

  // Mouse routing (window coordinates); the platform window calls these from its messages, with
  // fine set while Shift or Ctrl is held. The client hears of each gesture on the captured element;
  // a wheel's turn and a double-click's reset of an adjustable element are whole gestures of their
  // own (begin, perform, end).
  void onMouseMove(int32_t x, int32_t y, bool fine = false);
  /// doubleClick: the second press of a double-click, which resets an adjustable element and is
  /// an ordinary press on the others.
  void onButtonDown(int32_t x, int32_t y, bool fine = false, bool doubleClick = false);
  void onButtonUp();
  /// The wheel turned by notches (positive: away from the user) with the mouse at (x, y). Whether an
  /// element took it: an enabled adjustable one there, while no press is held.
  bool onWheel(int32_t x, int32_t y, int32_t notches, bool fine = false);
  void onMouseLeave() { onButtonUp(); }

  /// The chain of tile (column, row): the elements registered there, in stacking order.
  const ZR_Chain& tile(int32_t column, int32_t row) const { return tiles[row * columns + column]; }

  const int percent;    // the scale factor
  const int32_t width;  // pixels
  const int32_t height;
  const int32_t columns;
  const int32_t rows;
  ZR_Chain widgets;                    // every attached element, in order of attachment
  ZR_Win_Element* captured = nullptr;  // took the left button; owners may clear it
  ZR_Win_Element* hovered = nullptr;   // knob or button under the mouse; owners may clear it
  std::unique_ptr<ZR_Chain[]> tiles;   // row by row from the top
  ZR_Pic<ZR_Pix_A32> tileBuffer;       // where one tile is composed
  ZR_Pic<ZR_Pix_A32> scratchBuffer;    // where a hovered or disabled element is drawn first

 protected:
  /// Makes the window thread service the window soon (the Windows window through its paint
  /// message); true when a wake-up is on its way. The base, the headless and the X11 windows wait
  /// until they are next serviced (false). Called once for every batch of changes between two
  /// services. [any thread]
  virtual bool wake() { return false; }
  /// Marks the tiles rect overlaps dirty without waking the window: exposures the window thread
  /// is handling at that moment. [any thread]
  void markDirty(const ZR_Rect& rect);
  /// The window thread's composition: runs a requested refresh, then composes every dirty tile into
  /// target. A tile the paint lock kept from composing stays dirty. Returns the rectangle around
  /// what was composed (empty when nothing was). [window thread]
  ZR_Rect serviceInto(Target& target);

  /// Starts every tile from transparent pixels instead of what the last tile left there, so holes
  /// show and the result does not depend on what was painted before. Every platform's window sets it:
  /// dirty tiles are composed whole.
  bool clearEachTile_ = false;
  ZR_Mutex paintLock_;
  /// What the system asks for now, kept for `takeAskedPercent`; the platform's window sets it as it
  /// handles its events. [window thread]
  int askedPercent_ = 0;

 private:
  static constexpr int32_t kDirtyBits = 64;

  /// Wakes the window unless a wake-up is already on its way since the last service.
  void wakeUp();
  void tellClient(ZR_Win_Element* element, Gesture phase) {
    if (client_) client_->gesture(element, phase);
  }
  /// A change that is a whole gesture: begin, the change, perform, end.
  template <class Change>
  void wholeGesture(ZR_Win_Element* element, Change change) {
    tellClient(element, Gesture::kBegin);
    change();
    tellClient(element, Gesture::kPerform);
    tellClient(element, Gesture::kEnd);
  }

  std::atomic<bool> refreshRequested_{false};
  std::atomic<bool> wakePending_{false};  // a wake-up sent and not yet answered by a service
  const int32_t dirtyWords_;
  std::unique_ptr<std::atomic<uint64_t>[]> dirty_;  // one bit per tile, row by row
  Client* client_ = nullptr;

  void composeTile(int32_t column, int32_t row, const ZR_Rect& rect, Target& target);
  void drawTransformed(ZR_Win_Element& element, const ZR_Rect& part, int32_t dx, int32_t dy);
};
