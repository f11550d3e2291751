/*
 * Connects the format-neutral editor to CLAP's GUI, timer and descriptor extensions, and routes
 * its edits to the host. The C tables forward each host call through the plug-in record to its
 * ZR_Clap_Gui, whose host extensions findHost fills during init. setParent opens the editor with
 * this object as its loop only when the host's timer calls exist. The host's timer and descriptor
 * callbacks then each run one service turn. Edits are queued in the plug-in's ring, and the host
 * is asked for a flush.
 */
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
      // Only the embedded window of the platform's system is preferred; a machine whose window
      // system has no CLAP name offers none.
      if (!api || !floating || !ZR_Clap_Gui::api()) return false;
      *api = ZR_Clap_Gui::api();
      *floating = false;
      return true;
    },
    [](const clap_plugin_t* p, const char* api, bool floating) { return guiOf(p).create(api, floating); },
    [](const clap_plugin_t* p) { guiOf(p).destroy(); },
    [](const clap_plugin_t* p, double scale) { return guiOf(p).setScale(scale); },
    [](const clap_plugin_t* p, uint32_t* width, uint32_t* height) { return guiOf(p).size(width, height); },
    [](const clap_plugin_t*) { return false; },
    [](const clap_plugin_t*, clap_gui_resize_hints_t*) { return false; },
    [](const clap_plugin_t* p, uint32_t* width, uint32_t* height) {
      return guiOf(p).adjustSize(width, height);
    },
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

ZR_Clap_Gui::ZR_Clap_Gui(ZR_Clap_Plugin& plugin)
    : plugin_(plugin), editor_(plugin.application(), plugin.params(), *this) {}

void ZR_Clap_Gui::findHost() {
  hostParams_ = static_cast<const clap_host_params_t*>(plugin_.hostExtension(kClapExtParams));
  hostGui_ = static_cast<const clap_host_gui_t*>(plugin_.hostExtension(kClapExtGui));
  hostTimers_ = static_cast<const clap_host_timer_support_t*>(plugin_.hostExtension(kClapExtTimerSupport));
  hostDescriptors_ =
      static_cast<const clap_host_posix_fd_support_t*>(plugin_.hostExtension(kClapExtPosixFdSupport));
  // This object serves as the editor's loop only when both timer calls exist, because startTimer
  // and stopTimer call them without checks.
  drivenByHost_ = hostTimers_ && hostTimers_->register_timer && hostTimers_->unregister_timer;
}

const char* ZR_Clap_Gui::api() {
  switch (ZR_Format_Editor::windowSystem()) {
    case ZR_Window_System::kWin32:
      return kClapWindowApiWin32;
    case ZR_Window_System::kX11:
      return kClapWindowApiX11;
    default:
      return nullptr;
  }
}

bool ZR_Clap_Gui::isApiSupported(const char* api, bool floating) const {
  // Floating windows are refused, as is any API on a window system with no CLAP name.
  return !floating && api && ZR_Clap_Gui::api() && std::strcmp(api, ZR_Clap_Gui::api()) == 0;
}

bool ZR_Clap_Gui::create(const char* api, bool floating) {
  return isApiSupported(api, floating) && editor_.create();
}

bool ZR_Clap_Gui::size(uint32_t* width, uint32_t* height) const {
  if (!editor_.exists() || !width || !height) return false;
  *width = editor_.width();
  *height = editor_.height();
  return true;
}

bool ZR_Clap_Gui::setSize(uint32_t width, uint32_t height) const {
  uint32_t w = 0, h = 0;
  // The host can only confirm the current size: asking 800 by 600 of an 800 by 600 editor
  // succeeds, and any other size fails.
  return size(&w, &h) && width == w && height == h;
}

bool ZR_Clap_Gui::adjustSize(uint32_t* width, uint32_t* height) const { return size(width, height); }

// Win32 and X11 windows are sized in physical pixels, so CLAP has the host pass the screen's scale
// for both (only the windowing APIs of logical sizes leave it out, and the editor embeds in none).
bool ZR_Clap_Gui::setScale(double scale) {
  if (!ZR_Format_Editor::isScale(scale)) return false;
  // Any valid scale returns true. The host is asked to resize only when it offers request_resize,
  // the editor is open, and the editor's setScale returns true.
  if (editor_.setScale(scale) && editor_.isOpen() && hostGui_ && hostGui_->request_resize)
    hostGui_->request_resize(plugin_.host(), editor_.width(), editor_.height());
  return true;
}

// An X11 window id travels as an integer, an HWND as a pointer.
bool ZR_Clap_Gui::setParent(const clap_window_t* window) {
  if (!editor_.exists() || !window || !window->api || !isApiSupported(window->api, false)) return false;
  // An X11 window arrives as the integer member and a Win32 window as the pointer; both travel on
  // as one integer.
  const uintptr_t parent = ZR_Format_Editor::windowSystem() == ZR_Window_System::kX11
                               ? static_cast<uintptr_t>(window->x11)
                               : reinterpret_cast<uintptr_t>(window->win32);
  // Without both host timer calls, the editor is opened with no loop from this object.
  return editor_.open(parent, drivenByHost_ ? this : nullptr);
}

void ZR_Clap_Gui::onTimer(clap_id timer) {
  // Ticks from other timers are ignored, and so are ticks while no timer is registered, since
  // timer_ is then kClapInvalidId.
  if (timer != kClapInvalidId && timer == timer_) editor_.serviceTurn();
}

void ZR_Clap_Gui::onDescriptor(int descriptor) {
  if (editor_.watches(descriptor)) editor_.serviceTurn();
}

bool ZR_Clap_Gui::startTimer(uint32_t periodMs) {
  if (hostTimers_->register_timer(plugin_.host(), periodMs, &timer_)) return true;
  // A failed registration leaves timer_ invalid, so no stray tick reaches the editor.
  timer_ = kClapInvalidId;
  return false;
}

void ZR_Clap_Gui::stopTimer() {
  hostTimers_->unregister_timer(plugin_.host(), timer_);
  timer_ = kClapInvalidId;
}

bool ZR_Clap_Gui::watch(int descriptor) {
  // Both descriptor calls must exist before a descriptor is registered for reading.
  return hostDescriptors_ && hostDescriptors_->register_fd && hostDescriptors_->unregister_fd &&
         hostDescriptors_->register_fd(plugin_.host(), descriptor, CLAP_POSIX_FD_READ);
}

void ZR_Clap_Gui::unwatch(int descriptor) { hostDescriptors_->unregister_fd(plugin_.host(), descriptor); }

void ZR_Clap_Gui::tellHost() {
  // Without request_flush, the queued edits wait for the next processed block.
  if (hostParams_ && hostParams_->request_flush) hostParams_->request_flush(plugin_.host());
}

void ZR_Clap_Gui::beginEdit(ZR_Format_Params::Id id) {
  // Begin and end carry no value; drainTo never reads the 0.0.
  plugin_.edits().push(ZR_Clap_Edits::Kind::kBegin, id, 0.0);
  tellHost();
}

void ZR_Clap_Gui::performEdit(ZR_Format_Params::Id id, double plain) {
  plugin_.edits().push(ZR_Clap_Edits::Kind::kValue, id, plain);
  tellHost();
}

void ZR_Clap_Gui::endEdit(ZR_Format_Params::Id id) {
  plugin_.edits().push(ZR_Clap_Edits::Kind::kEnd, id, 0.0);
  tellHost();
}
