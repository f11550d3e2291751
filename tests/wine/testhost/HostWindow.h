#pragma once
#include <cstdint>
#include <string>

#include "Capture.h"

struct HWND__;

/// The window a host opens a plug-in's editor in: a real top-level window with a caption, which
/// the host hands to effEditOpen. It drives the editor as a user would, with mouse messages sent
/// to the editor's window, and reads back what the screen shows. [the thread that made it]
class HostWindow {
 public:
  /// Creates and shows the window at (left, top) with a small client area, and moves the real
  /// pointer far away from it: leave tracking must not see it, nor must its moves reach the editor.
  HostWindow(int32_t left, int32_t top);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND__* handle() const { return window_; }
  /// The plug-in's window inside this one (the first child), or null.
  HWND__* editor() const;
  /// The class name of a window ("" for none).
  static std::string className(HWND__* window);
  /// The size of this window's client area.
  void clientSize(int32_t& width, int32_t& height) const;
  /// Makes the client area width x height, as a host whose plug-in format leaves that to it.
  void fitClient(int32_t width, int32_t height) const;

  /// Handles every message waiting for this thread, for at least milliseconds.
  void pump(int milliseconds = 0) const;

  /// Mouse messages to the editor at (x, y) in its client coordinates, as the system sends them: a
  /// move made while the left button is down says so, and each says whether Shift is held.
  void mouseMove(int32_t x, int32_t y, bool buttonDown = false) const;
  void mouseDown(int32_t x, int32_t y) const;
  void mouseUp(int32_t x, int32_t y) const;
  /// Two presses and releases at (x, y) as the system sends a double-click: the second press as a
  /// double-click message where the editor's window class asks for those.
  void doubleClick(int32_t x, int32_t y) const;
  /// A message of one notch of the wheel for each of notches (positive: up) at (x, y).
  void wheel(int32_t x, int32_t y, int32_t notches) const;
  /// Holds Shift (or lets it go) for the messages that follow.
  void holdShift(bool held);

  /// What the screen shows of the editor's window, copied from its device context. (PrintWindow
  /// would not draw child windows under Wine.)
  Capture capture() const;

 private:
  HWND__* window_;
  uintptr_t keys_ = 0;  // the keys the mouse messages say are held
};

/// What the screen shows of a window's client area, copied from its device context; empty for none.
Capture captureWindow(HWND__* window);

/// How many windows of this process (top-level or any child) have this class name.
int32_t windowsOfClass(const std::string& className);
/// True when some window of this process has this class name.
bool windowOfClassExists(const std::string& className);
