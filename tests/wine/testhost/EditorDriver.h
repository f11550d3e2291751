#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Capture.h"
#include "FormatPlugin.h"

/// What the editor scenarios (EditorScenarios.cpp) need of a platform: host windows to open a
/// plug-in's editor in, the mouse moved and its left button pressed as the platform delivers them,
/// the host's servicing of its editors, and what the screen shows. Each editor test program
/// implements it once for its platform: window messages on Windows (qorm_editor_test), the real
/// pointer through XTest under X (qorm_editor_x11_test); either serves every plug-in format. Window
/// 0 is made with the driver; addWindow makes window 1 beside it. Coordinates are the editor's own
/// pixels. [the test's thread]
class EditorDriver {
 public:
  virtual ~EditorDriver() = default;

  /// Makes window 1, a second host window beside the first.
  virtual void addWindow() = 0;
  /// Opens the plug-in's editor in the window (made the editor's size where the format leaves that
  /// to the host) and, when it opened, lets it settle as the platform's hosts do; whether it opened.
  virtual bool open(FormatPlugin& plugin, int32_t window) = 0;
  /// Makes the window's inside width x height, as a host does when the editor asks it to.
  virtual void fitWindow(int32_t width, int32_t height, int32_t window = 0) = 0;
  virtual void close(FormatPlugin& plugin) = 0;
  /// Whether the window holds an editor window.
  virtual bool hasEditor(int32_t window = 0) const = 0;
  /// Whether the window's editor window is shown (mapped, visible).
  virtual bool editorShown(int32_t window = 0) const = 0;
  /// How many windows of the plug-in's editor class the whole screen holds, any depth.
  virtual int32_t editorWindows() const = 0;

  /// Moves the mouse onto (x, y) of the window's editor, with the button held if it is pressed.
  virtual void move(int32_t x, int32_t y, int32_t window = 0) = 0;
  /// Presses or releases the left button where the mouse was moved last.
  virtual void press() = 0;
  virtual void release() = 0;
  /// Holds Shift down, or lets it go, for what the mouse does next.
  virtual void holdShift(bool held) = 0;
  /// Turns the wheel by notches (positive: up, away from the user) where the mouse was moved last.
  virtual void wheel(int32_t notches) = 0;
  /// Clicks twice, quickly, where the mouse was moved last: a user's double-click.
  virtual void doubleClick() = 0;
  /// What the host does while it waits, for at least milliseconds: handles its messages (Windows)
  /// and gives every open editor its idle turn.
  virtual void service(int32_t milliseconds) = 0;
  /// What the screen shows of the window's editor now.
  virtual Capture capture(int32_t window = 0) const = 0;
  /// The system asks for the scale factor percent, as a user's desktop does: a DPI change message to
  /// the window's editor window as Windows sends it on a move to a monitor of that DPI; the resource
  /// Xft.dpi on the X screen, as xrdb sets it (put back as it was when the driver finishes). The
  /// editor takes it at the host's next service.
  virtual void askSystemScale(int32_t percent, int32_t window = 0) = 0;

  /// The start of the names of the PNG files the captures are kept in.
  virtual std::string captureName() const = 0;
  /// Whether a host's parameter change waits for the host's idle call to reach the screen.
  virtual bool drawsAtIdle() const = 0;

  /// Ends a test as the platform's hosts do: closes the plug-in (null when none was made) and
  /// whatever editors and windows the platform closes with it, and checks that nothing is left
  /// behind. The driver is destroyed after the plug-in's file, which unloads in between.
  virtual void finish(std::unique_ptr<FormatPlugin> plugin) = 0;

 protected:
  /// Makes the window the open editor's size where the format leaves that to the host.
  void fitToEditor(FormatPlugin& plugin, int32_t window) {
    if (plugin.sizesHostWindow()) return;
    int32_t width = 0, height = 0;
    plugin.editorSize(width, height);
    if (width > 0 && height > 0) fitWindow(width, height, window);
  }
};

/// The driver of the platform the test program is built for, over the plug-in file the test loads
/// (set once loaded); null when the program has no screen to show editors on. Each editor test
/// program defines it.
std::unique_ptr<EditorDriver> makeEditorDriver(const std::unique_ptr<FormatFile>& file);
