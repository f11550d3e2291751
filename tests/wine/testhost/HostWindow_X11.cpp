/*
 * Hosts an editor in a top-level X window and drives it with XTest: pointer motion, buttons and
 * Shift are faked at the server, and each is followed by XSync so the server has handled it before
 * the call returns. The editor is taken as the window's first child, and capture copies its pixels
 * to RGBA. Free functions walk the window tree for WM_CLASS matches and query the X-Resource
 * extension about clients.
 */
#include "HostWindow_X11.h"

#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>

namespace {
constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 236;

// Counts the window itself, then recurses into each child, so every descendant is visited; the
// class hint strings are freed after the compare.
int32_t countClass(Display* display, Window window, const std::string& className) {
  int32_t found = 0;
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint)) {
    found += hint.res_class && className == hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) found += countClass(display, children[i], className);
    XFree(children);
  }
  return found;
}
}  // namespace

HostWindow_X11::HostWindow_X11(Display* display, int32_t left, int32_t top)
    : display_(display),
      window_(XCreateSimpleWindow(display, DefaultRootWindow(display), left, top, kWidth, kHeight, 0, 0,
                                  WhitePixel(display, DefaultScreen(display)))) {
  XStoreName(display_, window_, "QORM test host");
  // StructureNotifyMask is selected so that the loop below can block until MapNotify, skipping
  // other structure events; the window is viewable before any editor is opened in it.
  XSelectInput(display_, window_, StructureNotifyMask);
  XMapWindow(display_, window_);
  XEvent event;
  do XWindowEvent(display_, window_, StructureNotifyMask, &event);
  while (event.type != MapNotify);
}

HostWindow_X11::~HostWindow_X11() { destroy(); }

void HostWindow_X11::destroy() {
  if (!window_) return;
  XDestroyWindow(display_, window_);
  // Passing True discards events still queued, and clearing window_ makes the destructor and
  // editor() treat the window as gone.
  XSync(display_, True);
  window_ = 0;
}

void HostWindow_X11::resize(int32_t width, int32_t height) const {
  XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

Window HostWindow_X11::editor() const {
  Window root = 0, parent = 0, *children = nullptr, first = 0;
  unsigned count = 0;
  if (window_ && XQueryTree(display_, window_, &root, &parent, &children, &count)) {
    if (count > 0) first = children[0];
    XFree(children);
  }
  return first;
}

void HostWindow_X11::pointerTo(int32_t x, int32_t y) const {
  int rootX = 0, rootY = 0;
  Window child = 0;
  // XTestFakeMotionEvent with screen -1 takes root coordinates: for a window at root (100, 50),
  // (10, 20) becomes (110, 70).
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
  XSync(display_, False);
}

void HostWindow_X11::button(bool down, unsigned number) const {
  XTestFakeButtonEvent(display_, number, down, CurrentTime);
  XSync(display_, False);
}

void HostWindow_X11::shift(bool down) const {
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XK_Shift_L), down, CurrentTime);
  XSync(display_, False);
}

void HostWindow_X11::fitEditor() const {
  const Window shown = editor();
  XWindowAttributes editorAttributes{}, own{};
  if (!shown || !XGetWindowAttributes(display_, shown, &editorAttributes) ||
      !XGetWindowAttributes(display_, window_, &own))
    return;
  if (own.width != editorAttributes.width || own.height != editorAttributes.height) {
    XResizeWindow(display_, window_, static_cast<unsigned>(editorAttributes.width),
                  static_cast<unsigned>(editorAttributes.height));
    XSync(display_, False);
  }
}

Capture HostWindow_X11::capture() const {
  Capture result;
  const Window source = editor();
  XWindowAttributes attributes{};
  if (!source || !XGetWindowAttributes(display_, source, &attributes)) return result;
  // Takes the whole editor window from its origin; without an editor, its attributes or an image,
  // the capture stays empty.
  XImage* image = XGetImage(display_, source, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return result;
  result.width = attributes.width;
  result.height = attributes.height;
  result.rgba.resize(static_cast<size_t>(result.width) * result.height * 4);
  uint8_t* out = result.rgba.data();
  for (int32_t y = 0; y < result.height; ++y) {
    for (int32_t x = 0; x < result.width; ++x, out += 4) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Each channel is masked and shifted down to a byte: with masks 0xff0000, 0xff00 and 0xff,
      // pixel 0x336699 gives 51, 102, 153; alpha is always opaque.
      out[0] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
      out[1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
      out[2] = static_cast<uint8_t>(pixel & image->blue_mask);
      out[3] = 255;
    }
  }
  XDestroyImage(image);
  return result;
}

int32_t windowsOfClass(Display* display, const std::string& className) {
  // Starting from the root counts the windows of every client on the display, not only this
  // process's.
  return countClass(display, DefaultRootWindow(display), className);
}

int32_t clientCount(Display* display) {
  int count = 0;
  XResClient* clients = nullptr;
  // -1 when the X-Resource query fails.
  if (!XResQueryClients(display, &count, &clients)) return -1;
  XFree(clients);
  return count;
}

int32_t resourcesOfOwner(Display* display, Window window, const char* type) {
  int count = 0;
  XResClient* clients = nullptr;
  if (!XResQueryClients(display, &count, &clients)) return -1;
  // -1 when the query fails or no client owns the window; 0 when the owner holds nothing of the
  // type.
  int32_t found = -1;
  for (int i = 0; i < count; ++i) {
    // A window belongs to the client whose base it equals once the client's id bits are masked
    // off: base 0x1200000 with mask 0x1fffff owns window 0x1200007.
    if ((window & ~clients[i].resource_mask) != clients[i].resource_base) continue;
    int types = 0;
    XResType* held = nullptr;
    if (XResQueryClientResources(display, clients[i].resource_base, &types, &held)) {
      found = 0;
      for (int t = 0; t < types; ++t) {
        char* name = XGetAtomName(display, held[t].resource_type);
        if (name && std::strcmp(name, type) == 0) found = static_cast<int32_t>(held[t].count);
        XFree(name);
      }
      XFree(held);
    }
  }
  XFree(clients);
  return found;
}
