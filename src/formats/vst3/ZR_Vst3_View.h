#pragma once
#include "formats/editor/ZR_Format_Editor.h"
#include "formats/vst3/ZR_Vst3_Object.h"

class ZR_Vst3_Plugin;

/// The plug-in's editor as a VST 3 host shows it: the one editor, of the application's size at the
/// host's content scale, embedded in the host's window (an HWND, or an X11 window id) when the view
/// is attached and gone when it is removed. On Linux the host's run loop drives it, found through
/// the host's frame (or the contexts the host gave the plug-in): a timer, and the watch on the
/// editor's X connection, which call the view as its timer and event handler. On Windows the
/// window's messages drive it. The user's edits go to the host's component handler as they happen.
/// [the host's GUI thread]
class ZR_Vst3_View final
    : public ZR_Vst3_Object<ZR_Vst3_View, vst3::IPlugView, vst3::IPlugViewContentScaleSupport,
                            vst3::ITimerHandler, vst3::IEventHandler>,
      private ZR_Format_Editor::Loop,
      private ZR_Format_Editor::Edits {
 public:
  /// A view of plugin, which it holds a reference to while it lives.
  explicit ZR_Vst3_View(ZR_Vst3_Plugin& plugin);
  ZR_Vst3_View(const ZR_Vst3_View&) = delete;
  ZR_Vst3_View& operator=(const ZR_Vst3_View&) = delete;

  /// Takes the editor out of the host's window, as removed does.
  void close();

  vst3::tresult ZR_COM_CALL queryInterface(const vst3::TUID iid, void** obj) override;

  vst3::tresult ZR_COM_CALL isPlatformTypeSupported(vst3::FIDString type) override;
  vst3::tresult ZR_COM_CALL attached(void* parent, vst3::FIDString type) override;
  vst3::tresult ZR_COM_CALL removed() override;
  vst3::tresult ZR_COM_CALL onWheel(float) override { return vst3::kResultFalse; }
  vst3::tresult ZR_COM_CALL onKeyDown(vst3::char16, int16_t, int16_t) override { return vst3::kResultFalse; }
  vst3::tresult ZR_COM_CALL onKeyUp(vst3::char16, int16_t, int16_t) override { return vst3::kResultFalse; }
  vst3::tresult ZR_COM_CALL getSize(vst3::ViewRect* size) override;
  vst3::tresult ZR_COM_CALL onSize(vst3::ViewRect* newSize) override;
  vst3::tresult ZR_COM_CALL onFocus(vst3::TBool) override { return vst3::kResultOk; }
  vst3::tresult ZR_COM_CALL setFrame(vst3::IPlugFrame* frame) override;
  vst3::tresult ZR_COM_CALL canResize() override { return vst3::kResultFalse; }
  vst3::tresult ZR_COM_CALL checkSizeConstraint(vst3::ViewRect* rect) override;

  /// Draws the editor at the host's scale (the nearest factor at or above it, up to 2); an attached
  /// view takes its new size at once and asks the frame for it. kResultFalse for a scale that is none.
  vst3::tresult ZR_COM_CALL setContentScaleFactor(ScaleFactor factor) override;

  void ZR_COM_CALL onTimer() override { editor_.serviceTurn(); }
  void ZR_COM_CALL onFDIsSet(vst3::FileDescriptor descriptor) override;

 private:
  friend ZR_Vst3_Object;
  ~ZR_Vst3_View();

  /// The host's run loop: asked of its frame, then of the plug-in's and the factory's contexts.
  vst3::IRunLoop* findRunLoop() const;

  bool startTimer(uint32_t periodMs) override;
  void stopTimer() override;
  bool watch(int descriptor) override;
  void unwatch(int descriptor) override;

  void beginEdit(ZR_Format_Params::Id id) override;
  void performEdit(ZR_Format_Params::Id id, double plain) override;
  void endEdit(ZR_Format_Params::Id id) override;

  ZR_Vst3_Plugin& plugin_;
  ZR_Format_Editor editor_;
  vst3::IPlugFrame* frame_ = nullptr;  // with a reference of ours
  vst3::IRunLoop* runLoop_ = nullptr;  // while attached, with a reference of ours
};
