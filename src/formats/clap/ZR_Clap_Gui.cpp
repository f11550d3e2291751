#include "formats/clap/ZR_Clap_Gui.h"

#include <cstring>

#include "formats/clap/ZR_Clap_Extensions.h"
#include "formats/clap/ZR_Clap_Plugin.h"

namespace {

ZR_Clap_Gui& guiOf(const clap_plugin_t* plugin) { return ZR_Clap_Plugin::of(plugin).gui(); }

}  // namespace

const clap_plugin_gui_t ZR_Clap_gui = {
    [](const clap_plugin_t* p, const char* api, bool floating) {
      return guiOf(p).isApiSupported(api, floating);
    },
    [](const clap_plugin_t*, const char** api, bool* floating) {
      if (!api || !floating || !ZR_Clap_Gui::api()) return false;
      *api = ZR_Clap_Gui::api();
      *floating = false;
      return true;
    },
    [](const clap_plugin_t* p, const char* api, bool floating) { return guiOf(p).create(api, floating); },
    [](const clap_plugin_t* p) { guiOf(p).destroy(); },
    // The scale is the system's for now: the editor has one size.
    [](const clap_plugin_t*, double) { return false; },
    [](const clap_plugin_t* p, uint32_t* width, uint32_t* height) { return guiOf(p).size(width, height); },
    [](const clap_plugin_t*) { return false; },
    [](const clap_plugin_t*, clap_gui_resize_hints_t*) { return false; },
    [](const clap_plugin_t*, uint32_t*, uint32_t*) { return false; },
    [](const clap_plugin_t* p, uint32_t width, uint32_t height) { return guiOf(p).setSize(width, height); },
    [](const clap_plugin_t* p, const clap_window_t* window) { return guiOf(p).setParent(window); },
    // Embedded only: no floating window to keep above another, nor to title.
    [](const clap_plugin_t*, const clap_window_t*) { return false; },
    [](const clap_plugin_t*, const char*) {},
    [](const clap_plugin_t* p) { return guiOf(p).show(); },
    [](const clap_plugin_t* p) { return guiOf(p).hide(); },
};

const clap_plugin_timer_support_t ZR_Clap_timerSupport = {
    [](const clap_plugin_t* p, clap_id timer) { guiOf(p).onTimer(timer); },
};

const clap_plugin_posix_fd_support_t ZR_Clap_posixFdSupport = {
    [](const clap_plugin_t* p, int descriptor, uint32_t) { guiOf(p).onDescriptor(descriptor); },
};

ZR_Clap_Gui::~ZR_Clap_Gui() { destroy(); }

void ZR_Clap_Gui::findHost() {
  hostParams_ = static_cast<const clap_host_params_t*>(plugin_.hostExtension(kClapExtParams));
  hostTimers_ = static_cast<const clap_host_timer_support_t*>(plugin_.hostExtension(kClapExtTimerSupport));
  hostDescriptors_ =
      static_cast<const clap_host_posix_fd_support_t*>(plugin_.hostExtension(kClapExtPosixFdSupport));
}

const char* ZR_Clap_Gui::api() {
  switch (ZR_Editor::windowSystem()) {
    case ZR_Window_System::kWin32:
      return kClapWindowApiWin32;
    case ZR_Window_System::kX11:
      return kClapWindowApiX11;
    default:
      return nullptr;
  }
}

bool ZR_Clap_Gui::isApiSupported(const char* api, bool floating) const {
  return !floating && api && ZR_Clap_Gui::api() && std::strcmp(api, ZR_Clap_Gui::api()) == 0;
}

bool ZR_Clap_Gui::create(const char* api, bool floating) {
  if (editor_ || !isApiSupported(api, floating)) return false;
  editor_ = ZR_Editor::create(plugin_.application());
  if (!editor_) return false;
  editor_->setListener(this);
  return true;
}

void ZR_Clap_Gui::destroy() {
  if (!editor_) return;
  stopService();
  editor_.reset();
}

bool ZR_Clap_Gui::size(uint32_t* width, uint32_t* height) const {
  if (!editor_ || !width || !height) return false;
  *width = static_cast<uint32_t>(editor_->width());
  *height = static_cast<uint32_t>(editor_->height());
  return true;
}

bool ZR_Clap_Gui::setSize(uint32_t width, uint32_t height) const {
  uint32_t w = 0, h = 0;
  return size(&w, &h) && width == w && height == h;
}

// An X11 window id travels as an integer, an HWND as a pointer.
bool ZR_Clap_Gui::setParent(const clap_window_t* window) {
  if (!editor_ || !window || !window->api || !isApiSupported(window->api, false)) return false;
  const uintptr_t parent = ZR_Editor::windowSystem() == ZR_Window_System::kX11
                               ? static_cast<uintptr_t>(window->x11)
                               : reinterpret_cast<uintptr_t>(window->win32);
  if (!editor_->open(parent)) return false;
  startService();
  return true;
}

bool ZR_Clap_Gui::show() {
  if (!editor_ || !editor_->isOpen()) return false;
  editor_->show(true);
  startService();
  return true;
}

// Hidden, the editor is driven by nothing; what changes meanwhile shows when it is shown again.
bool ZR_Clap_Gui::hide() {
  if (!editor_ || !editor_->isOpen()) return false;
  stopService();
  editor_->show(false);
  return true;
}

void ZR_Clap_Gui::onTimer(clap_id timer) {
  if (editor_ && timer == timer_) editor_->idle();
}

void ZR_Clap_Gui::onDescriptor(int descriptor) {
  if (editor_ && descriptor == descriptor_) editor_->idle();
}

// The host's timer where it has one, with its loop watching the window's descriptor so the mouse is
// followed at once; otherwise the editor's own means.
void ZR_Clap_Gui::startService() {
  if (timer_ != kClapInvalidId || servicingItself_) return;
  const clap_host_t* host = plugin_.host();
  if (hostTimers_ && hostTimers_->register_timer &&
      hostTimers_->register_timer(host, kServicePeriodMs, &timer_)) {
    const int descriptor = editor_->eventDescriptor();
    if (descriptor >= 0 && hostDescriptors_ && hostDescriptors_->register_fd &&
        hostDescriptors_->register_fd(host, descriptor, CLAP_POSIX_FD_READ))
      descriptor_ = descriptor;
    return;
  }
  timer_ = kClapInvalidId;
  editor_->serviceEvery(kServicePeriodMs);
  servicingItself_ = true;
}

void ZR_Clap_Gui::stopService() {
  const clap_host_t* host = plugin_.host();
  if (descriptor_ >= 0 && hostDescriptors_->unregister_fd) hostDescriptors_->unregister_fd(host, descriptor_);
  descriptor_ = -1;
  if (timer_ != kClapInvalidId && hostTimers_->unregister_timer) hostTimers_->unregister_timer(host, timer_);
  timer_ = kClapInvalidId;
  if (servicingItself_) editor_->serviceEvery(0);
  servicingItself_ = false;
}

void ZR_Clap_Gui::tellHost() {
  if (hostParams_ && hostParams_->request_flush) hostParams_->request_flush(plugin_.host());
}

void ZR_Clap_Gui::beginEdit(ZR_Application::ParamIndex index) {
  plugin_.edits().push(ZR_Clap_Edits::Kind::kBegin, ZR_Format_Params::idOf(index), 0.0);
  tellHost();
}

void ZR_Clap_Gui::performEdit(ZR_Application::ParamIndex index) {
  const ZR_Format_Params::Id id = ZR_Format_Params::idOf(index);
  plugin_.edits().push(ZR_Clap_Edits::Kind::kValue, id, plugin_.params().value(id));
  tellHost();
}

void ZR_Clap_Gui::endEdit(ZR_Application::ParamIndex index) {
  plugin_.edits().push(ZR_Clap_Edits::Kind::kEnd, ZR_Format_Params::idOf(index), 0.0);
  tellHost();
}
