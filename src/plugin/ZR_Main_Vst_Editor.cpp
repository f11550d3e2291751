#include "plugin/ZR_Main_Vst_Editor.h"

#include "editor/ZR_Editor.h"
#include "plugin/ZR_Main_Vst.h"

// VST 2.4 has no word for the scale: the editor takes the system's, which the host's window
// (unknown until open) may still change.
AEffEditor* ZR_Main_Vst_editor(ZR_Main_Vst& plugin) {
  std::unique_ptr<ZR_Editor> editor = ZR_Editor::create(plugin.application, ZR_Win_embedded_percent(0));
  return editor ? new ZR_Main_Vst_Editor(plugin, std::move(editor)) : nullptr;
}

ZR_Main_Vst_Editor::ZR_Main_Vst_Editor(ZR_Main_Vst& plugin, std::unique_ptr<ZR_Editor> editor)
    : AEffEditor(&plugin), plugin_(plugin), editor_(std::move(editor)) {}

ZR_Main_Vst_Editor::~ZR_Main_Vst_Editor() = default;

bool ZR_Main_Vst_Editor::getRect(ERect** rect) {
  static ERect editorRect;
  editorRect = {0, 0, static_cast<int16_t>(editor_->height()), static_cast<int16_t>(editor_->width())};
  if (rect) *rect = &editorRect;
  return true;
}

// Windows hosts leave sizing their window to the editor; Linux hosts make it the size getRect
// reports (the plug-in's constructor also asked the host for it), so theirs is left as it is,
// unless the factor of the host's window differs from the one getRect reported: then the host is
// asked for the new size. The listener is the application's only while open: the plug-in's base
// deletes the editor after the application is gone.
bool ZR_Main_Vst_Editor::open(void* parentWindow) {
  const auto parent = reinterpret_cast<uintptr_t>(parentWindow);
  const bool resized = editor_->setPercent(ZR_Win_embedded_percent(parent));
  if (!editor_->open(parent, ZR_Win::Fit::kSizeParent)) return false;
  editor_->setListener(this);
  if (resized) askHostForSize();
  return true;
}

void ZR_Main_Vst_Editor::close() {
  editor_->close();
  editor_->setListener(nullptr);
}

// The host's turn, outside the window's own event handling: where the system asked the window for
// another factor meanwhile (a move to a monitor of another DPI, a changed Xft.dpi), the editor
// takes it here, in a new window, and asks the host to make room.
void ZR_Main_Vst_Editor::idle() {
  editor_->idle();
  if (editor_->followSystemScale()) askHostForSize();
}

void ZR_Main_Vst_Editor::askHostForSize() { plugin_.sizeWindow(editor_->width(), editor_->height()); }

void ZR_Main_Vst_Editor::beginEdit(ZR_Application::ParamIndex index) { plugin_.beginEdit(index); }

void ZR_Main_Vst_Editor::performEdit(ZR_Application::ParamIndex index) { plugin_.automate(index); }

void ZR_Main_Vst_Editor::endEdit(ZR_Application::ParamIndex index) { plugin_.endEdit(index); }
