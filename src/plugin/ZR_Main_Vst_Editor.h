#pragma once
#include <memory>

#include "app/ZR_Application.h"
#include "plugin/AEffEditor.h"

class ZR_Editor;
class ZR_Main_Vst;

/// The plug-in's editor: the one editor (ZR_Editor) as VST 2.4 hosts drive it, through the editor
/// opcodes. The user's edits reach the host while it is open, each as beginEdit, automate for every
/// value it goes through, endEdit. Every operation runs on the host's window thread.
class ZR_Main_Vst_Editor final : public AEffEditor, private ZR_Application::Listener {
 public:
  ZR_Main_Vst_Editor(ZR_Main_Vst& plugin, std::unique_ptr<ZR_Editor> editor);
  /// Closes the editor if the host did not.
  ~ZR_Main_Vst_Editor() override;

  /// The editor's size at its factor: one rectangle, the same object at every call.
  bool getRect(ERect** rect) override;
  /// parentWindow is the host's window (an HWND, or an X11 window id). Places the editor in it at
  /// the factor the system asks for there, the host's window sized to it on Windows, and shows the
  /// whole panel; false, with nothing made, when it is no window.
  bool open(void* parentWindow) override;
  void close() override;
  /// What changed since the last call reaches the screen (Linux hosts idle their editors; there
  /// the window's events are handled here too), and a factor the system asked for since is taken,
  /// the host asked for the new size (audioMasterSizeWindow).
  void idle() override;

 private:
  void askHostForSize();
  void beginEdit(ZR_Application::ParamIndex index) override;
  void performEdit(ZR_Application::ParamIndex index) override;
  void endEdit(ZR_Application::ParamIndex index) override;

  ZR_Main_Vst& plugin_;
  std::unique_ptr<ZR_Editor> editor_;
};

/// The editor the platform shows the plug-in's widgets in, or null where the build has no screen
/// window for it (the headless build): the plug-in then announces no editor. [the host thread that
/// creates the plug-in] Allocates.
AEffEditor* ZR_Main_Vst_editor(ZR_Main_Vst& plugin);
