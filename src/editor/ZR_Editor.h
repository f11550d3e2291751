#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/ZR_Application.h"
#include "gfx/ZR_Win.h"
#include "gfx/ZR_Win_embedded.h"

/// The product's editor as every plug-in format shows it: the application's panel on the platform's
/// window (ZR_Win_embedded), made a child of the window the host gives, at the application's size
/// times the scale factor the host or the system asks for.
///
/// The host drives it on its window thread. Windows delivers the window's messages by itself, so
/// nothing more is needed there; on X11 the host calls `idle` regularly (a VST 2.4 host's idle, a
/// timer), or whenever `eventDescriptor` turns readable. A host that does neither lets the editor
/// service itself (`serviceEvery`): on the window's own timer where the platform has one, else on a
/// thread of the editor's own. Changes made on other threads show at the next of these turns; the
/// user's edits in the panel reach the listener as gestures. [the host's window thread: every call;
/// each takes the editor's lock, which its own thread holds while it services the window]
class ZR_Editor {
 public:
  /// Makes the editor's window of w x h logical units at a scale factor in percent. [window thread]
  using WindowMaker = std::function<std::unique_ptr<ZR_Win>(int32_t w, int32_t h, int percent)>;

  /// The editor on the platform's window at percent (one of ZR_Scale::kPercents), or null where
  /// the build has no screen (headless). Allocates.
  static std::unique_ptr<ZR_Editor> create(ZR_Application& app, int percent = 100);
  /// The window system the platform's editors live in: the kind of parent window `open` takes.
  static ZR_Window_System windowSystem();

  /// An editor of app on the windows makeWindow gives (headless ones in tests), the first at
  /// percent; nothing is shown until `open`.
  ZR_Editor(ZR_Application& app, WindowMaker makeWindow, int percent = 100);
  /// Closes the editor if it is open and takes back a listener it gave the application. The
  /// application may be gone already (the VST 2.4 plug-in's is, when its base deletes the editor)
  /// as long as the editor was closed and given no listener; an open editor must be destroyed or
  /// closed before the application destroys its widgets.
  ~ZR_Editor();
  ZR_Editor(const ZR_Editor&) = delete;
  ZR_Editor& operator=(const ZR_Editor&) = delete;

  /// The size the host makes room for, in pixels: the application's at the scale factor.
  int32_t width() const { return window_->width; }
  int32_t height() const { return window_->height; }
  /// The scale factor the editor draws at, in percent.
  int percent() const { return window_->percent; }
  /// Draws the editor at another factor from now on: a new window of that factor, which takes the
  /// old one's place in the host's window when the editor is open (the host makes room for the new
  /// `width` and `height`). False where the factor is the one drawn at already (beyond
  /// ZR_Scale::kPercents, the nearest end), or where reopening failed (the editor is closed then).
  bool setPercent(int percent);
  /// Takes the factor the system asked the open window for since the last call (ZR_Win::
  /// takeAskedPercent), as `setPercent` does: whether the editor's size changed. Formats whose hosts
  /// name the factor themselves never call it. Not to be called from inside the window's own event
  /// handling (its window procedure), which this may end with the window.
  bool followSystemScale();

  /// Shows the panel inside the host's window parent (an HWND, or an X11 window id, as an
  /// integer): embeds the window, attaches the widgets and puts the whole panel on the screen. An
  /// open editor is closed first. False, with nothing shown, where parent is no window.
  bool open(uintptr_t parent, ZR_Win::Fit fit = ZR_Win::Fit::kLeaveParent);
  /// Ends a gesture still held, takes the widgets off the window and the window out of the host's.
  void close();
  /// Shows or hides the open editor inside the host's window; what is hidden keeps its state.
  void show(bool shown);
  bool isOpen();
  /// The window thread's turn: the window's events where the platform needs to be asked for them,
  /// then what changed since the last turn. Does nothing while closed.
  void idle();
  /// The descriptor whose readability means the window has events for `idle`, -1 where the
  /// platform delivers them itself or while closed.
  int eventDescriptor();
  /// The platform's window the open editor shows in, as its window system names it (an X11 window
  /// id), for hosts that embed it themselves; 0 while closed or where hosts never ask for it.
  uintptr_t nativeWindow();
  /// Services the editor every periodMs without the host: by the window's own timer where the
  /// platform has one, else by a thread of the editor's own, which then runs the window's events,
  /// the widgets and the user's edits (the listener hears of them on that thread); 0 stops either.
  void serviceEvery(uint32_t periodMs);
  /// Who hears of the user's edits, or null.
  void setListener(ZR_Application::Listener* listener);

  ZR_Win& window() { return *window_; }

 private:
  void stopServiceThread();

  ZR_Application& app_;
  WindowMaker makeWindow_;
  std::unique_ptr<ZR_Win> window_;
  bool open_ = false;
  bool shown_ = true;     // as the host last asked, while open
  uintptr_t parent_ = 0;  // the host's window, while open
  ZR_Win::Fit fit_ = ZR_Win::Fit::kLeaveParent;
  uint32_t windowTimerMs_ = 0;  // the period of the window's own timer, 0 while it has none
  bool listening_ = false;      // a listener was given to the application
  std::mutex lock_;
  std::condition_variable wakeServiceThread_;
  bool stopServiceThread_ = false;  // under lock_
  std::thread serviceThread_;
};
