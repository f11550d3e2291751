#include "formats/vst3/ZR_Vst3_View.h"

#include <cstring>

#include "formats/vst3/ZR_Vst3_Factory.h"
#include "formats/vst3/ZR_Vst3_Plugin.h"

namespace {

// The kind of parent window the platform's editor embeds in, by VST 3's name, or null.
const char* platformType() {
  switch (ZR_Format_Editor::windowSystem()) {
    case ZR_Window_System::kWin32:
      return vst3::kPlatformTypeHWND;
    case ZR_Window_System::kX11:
      return vst3::kPlatformTypeX11EmbedWindowID;
    default:
      return nullptr;
  }
}

}  // namespace

ZR_Vst3_View::ZR_Vst3_View(ZR_Vst3_Plugin& plugin)
    : plugin_(plugin), editor_(plugin.application(), plugin.params(), *this) {
  plugin_.addRef();
}

ZR_Vst3_View::~ZR_Vst3_View() {
  close();
  setFrame(nullptr);
  plugin_.forget(this);
  plugin_.release();
}

vst3::tresult ZR_Vst3_View::queryInterface(const vst3::TUID iid, void** obj) {
  if (!obj) return refuse(obj);
  if (offer<vst3::IPlugView, vst3::FUnknown>(iid, obj) ||
      offer<vst3::IPlugViewContentScaleSupport>(iid, obj) || offer<vst3::ITimerHandler>(iid, obj) ||
      offer<vst3::IEventHandler>(iid, obj))
    return vst3::kResultOk;
  return refuse(obj);
}

vst3::tresult ZR_Vst3_View::isPlatformTypeSupported(vst3::FIDString type) {
  return type && platformType() && std::strcmp(type, platformType()) == 0 ? vst3::kResultTrue
                                                                          : vst3::kResultFalse;
}

// The run loop is a Linux host's: on Windows the window's own messages drive the editor. Without
// it an X11 editor would have to run on a thread of its own, and VST 3 lets the component handler
// hear of edits on the host's GUI thread only: no view then.
vst3::tresult ZR_Vst3_View::attached(void* parent, vst3::FIDString type) {
  if (!plugin_.built() || !parent || isPlatformTypeSupported(type) != vst3::kResultTrue || editor_.exists())
    return vst3::kResultFalse;
  if (ZR_Format_Editor::windowSystem() == ZR_Window_System::kX11) {
    runLoop_ = findRunLoop();
    if (!runLoop_) return vst3::kResultFalse;
  }
  // An X11 window id travels as an integer in the pointer, an HWND as the pointer.
  if (editor_.create() && editor_.open(reinterpret_cast<uintptr_t>(parent), runLoop_ ? this : nullptr))
    return vst3::kResultOk;
  close();
  return vst3::kResultFalse;
}

vst3::tresult ZR_Vst3_View::removed() {
  if (!editor_.exists()) return vst3::kResultFalse;
  close();
  return vst3::kResultOk;
}

void ZR_Vst3_View::close() {
  editor_.destroy();
  if (runLoop_) runLoop_->release();
  runLoop_ = nullptr;
}

vst3::tresult ZR_Vst3_View::getSize(vst3::ViewRect* size) {
  if (!size) return vst3::kInvalidArgument;
  *size = {0, 0, static_cast<int32_t>(editor_.width()), static_cast<int32_t>(editor_.height())};
  return vst3::kResultOk;
}

// The editor has one size at a scale: the host may tell it that one.
vst3::tresult ZR_Vst3_View::onSize(vst3::ViewRect* newSize) {
  if (!newSize) return vst3::kInvalidArgument;
  const bool ours = newSize->right - newSize->left == static_cast<int32_t>(editor_.width()) &&
                    newSize->bottom - newSize->top == static_cast<int32_t>(editor_.height());
  return ours ? vst3::kResultOk : vst3::kResultFalse;
}

vst3::tresult ZR_Vst3_View::checkSizeConstraint(vst3::ViewRect* rect) {
  if (!rect) return vst3::kInvalidArgument;
  rect->right = rect->left + static_cast<int32_t>(editor_.width());
  rect->bottom = rect->top + static_cast<int32_t>(editor_.height());
  return vst3::kResultOk;
}

vst3::tresult ZR_Vst3_View::setFrame(vst3::IPlugFrame* frame) {
  if (frame) frame->addRef();
  if (frame_) frame_->release();
  frame_ = frame;
  return vst3::kResultOk;
}

vst3::tresult ZR_Vst3_View::setContentScaleFactor(ScaleFactor factor) {
  if (!ZR_Format_Editor::isScale(factor)) return vst3::kResultFalse;
  if (editor_.setScale(factor) && editor_.isOpen() && frame_) {
    vst3::ViewRect size;
    getSize(&size);
    frame_->resizeView(this, &size);
  }
  return vst3::kResultTrue;
}

void ZR_Vst3_View::onFDIsSet(vst3::FileDescriptor descriptor) {
  if (editor_.watches(descriptor)) editor_.serviceTurn();
}

vst3::IRunLoop* ZR_Vst3_View::findRunLoop() const {
  vst3::FUnknown* const places[] = {frame_, plugin_.context(), ZR_Vst3_Factory::instance().hostContext()};
  for (vst3::FUnknown* place : places) {
    void* loop = nullptr;
    if (place && place->queryInterface(vst3::IRunLoop::iid.bytes, &loop) == vst3::kResultOk && loop)
      return static_cast<vst3::IRunLoop*>(loop);
  }
  return nullptr;
}

// The run loop holds the view as its timer and event handler until told otherwise.
bool ZR_Vst3_View::startTimer(uint32_t periodMs) {
  return runLoop_->registerTimer(this, periodMs) == vst3::kResultOk;
}

void ZR_Vst3_View::stopTimer() { runLoop_->unregisterTimer(this); }

bool ZR_Vst3_View::watch(int descriptor) {
  return runLoop_->registerEventHandler(this, descriptor) == vst3::kResultOk;
}

void ZR_Vst3_View::unwatch(int) { runLoop_->unregisterEventHandler(this); }

void ZR_Vst3_View::beginEdit(ZR_Format_Params::Id id) {
  if (vst3::IComponentHandler* handler = plugin_.handler()) handler->beginEdit(id);
}

void ZR_Vst3_View::performEdit(ZR_Format_Params::Id id, double plain) {
  if (vst3::IComponentHandler* handler = plugin_.handler())
    handler->performEdit(id, plugin_.params().toNormalised(id, plain));
}

void ZR_Vst3_View::endEdit(ZR_Format_Params::Id id) {
  if (vst3::IComponentHandler* handler = plugin_.handler()) handler->endEdit(id);
}
