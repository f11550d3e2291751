// The desktop's scale as X11 programs read it: the resource Xft.dpi, parsed from whatever a client
// put into the root window's RESOURCE_MANAGER property, read from the server, and watched by an
// open editor window. The server's tests need an X display (scripts/test gives one with Xvfb) and
// are skipped without one; the parser's run everywhere.
#include "x11/ZR_Xft_dpi.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "x11/ZR_Win_X11.h"

namespace {

TEST(XftDpi, IsReadFromTheResourcesAsXrdbWritesThem) {
  const struct {
    const char* name;
    std::string resources;
    double dpi;
  } cases[] = {
      {"xrdb's own line", "Xft.dpi:\t192\n", 192.0},
      {"among others", "Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144.0},
      {"a fraction", "Xft.dpi: 120.5\n", 120.5},
      {"blanks around everything, no line end", "  Xft.dpi \t:  96  ", 96.0},
      {"a carriage return", "Xft.dpi:\t192\r\n", 192.0},
      {"the last of several", "Xft.dpi:\t96\nXft.dpi:\t192\n", 192.0},
      {"none at all", "", 0.0},
      {"another resource", "Xft.dpix:\t192\nXXft.dpi:\t192\n*dpi:\t192\n", 0.0},
      {"no colon", "Xft.dpi\t192\n", 0.0},
      {"no value", "Xft.dpi:\n", 0.0},
      {"text", "Xft.dpi:\tlarge\n", 0.0},
      {"a number with more after it", "Xft.dpi:\t192dpi\n", 0.0},
      {"zero", "Xft.dpi:\t0\n", 0.0},
      {"negative", "Xft.dpi:\t-192\n", 0.0},
      {"not a number", "Xft.dpi:\tnan\n", 0.0},
      {"infinite", "Xft.dpi:\tinf\n", 0.0},
      {"beyond double", "Xft.dpi:\t1e999\n", 0.0},
      {"a malformed last line cancels", "Xft.dpi:\t192\nXft.dpi:\tlarge\n", 0.0},
      {"the name cut off at the end", "Xft.dp", 0.0},
      {"the colon last", "Xft.dpi:", 0.0},
      {"a zero byte inside",
       std::string("Xft.dpi:\t1\0"
                   "92\n",
                   12),
       0.0},
      {"a zero byte before it", std::string("x\0\nXft.dpi:\t192\n", 16), 192.0},
  };
  for (const auto& c : cases) {
    // A copy of exactly the bytes given, on the heap: a read beyond them is one the sanitizers see.
    const std::vector<char> bytes(c.resources.begin(), c.resources.end());
    EXPECT_EQ(ZR_Xft_dpi(bytes.data(), bytes.size()), c.dpi) << c.name;
  }
  EXPECT_EQ(ZR_Xft_dpi(nullptr, 0), 0.0);
}

// One connection for the whole program: the server resets when its last client leaves.
xcb_connection_t* connection() {
  static xcb_connection_t* const shared = xcb_connect(nullptr, nullptr);
  return shared;
}

// The root window's RESOURCE_MANAGER set or deleted as xrdb does, and put back as it was.
class XftDpiOnTheServer : public testing::Test {
 protected:
  void SetUp() override {
    if (xcb_connection_has_error(connection())) {
      if (const char* named = std::getenv("DISPLAY"); named && *named) FAIL() << "the display refused";
      GTEST_SKIP() << "no X display (run under xvfb-run -a)";
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(),
        xcb_get_property(connection(), 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 18),
        nullptr);
    had = reply && reply->type == XCB_ATOM_STRING;
    if (had)
      before.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
  }
  void TearDown() override {
    if (!root) return;
    if (had)
      set(before);
    else
      xcb_delete_property(connection(), root, XCB_ATOM_RESOURCE_MANAGER);
    sync();
  }

  void set(const std::string& resources) {
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING,
                        8, static_cast<uint32_t>(resources.size()), resources.data());
    sync();
  }
  void sync() {
    std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
  }

  xcb_window_t root = 0;
  bool had = false;
  std::string before;
};

TEST_F(XftDpiOnTheServer, GivesTheFactorOfTheRootWindowsResource) {
  const struct {
    const char* resources;  // null: no property
    int percent;
  } cases[] = {
      {nullptr, 100},           {"Xft.antialias:\t1\n", 100}, {"Xft.dpi:\t96\n", 100},
      {"Xft.dpi:\t120\n", 125}, {"Xft.dpi:\t144\n", 150},     {"Xft.dpi:\t168\n", 175},
      {"Xft.dpi:\t192\n", 200}, {"Xft.dpi:\t288\n", 200},     {"Xft.dpi:\t72\n", 100},
  };
  for (const auto& c : cases) {
    if (c.resources)
      set(c.resources);
    else
      xcb_delete_property(connection(), root, XCB_ATOM_RESOURCE_MANAGER);
    EXPECT_EQ(ZR_Xft_percent(connection(), root), c.percent) << (c.resources ? c.resources : "no property");
  }
  // A property of another type or format than xrdb's is none.
  const uint32_t words[] = {192, 192};
  xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_INTEGER,
                      32, 2, words);
  EXPECT_EQ(ZR_Xft_percent(connection(), root), 100);
}

// An open window notes a change of the desktop's scale for its owner, and only that.
TEST_F(XftDpiOnTheServer, AnOpenWindowNotesItsChange) {
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
  const xcb_window_t parent = xcb_generate_id(connection());
  const uint32_t values[] = {screen->white_pixel, 1};
  xcb_create_window(connection(), XCB_COPY_FROM_PARENT, parent, root, 700, 300, 60, 40, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(connection(), parent);
  sync();
  ZR_Win_X11 window(60, 40);
  ASSERT_TRUE(window.open(parent));
  window.idle();
  EXPECT_EQ(window.takeAskedPercent(), 0);

  set("Xft.antialias:\t1\nXft.dpi:\t144\n");
  window.sync();
  window.idle();
  EXPECT_EQ(window.takeAskedPercent(), 150);
  EXPECT_EQ(window.takeAskedPercent(), 0) << "taken";
  set("Xft.dpi:\t192\n");
  xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 4,
                      "root");
  sync();
  window.sync();
  window.idle();
  EXPECT_EQ(window.takeAskedPercent(), 200);
  xcb_delete_property(connection(), root, XCB_ATOM_WM_NAME);
  sync();
  window.sync();
  window.idle();
  EXPECT_EQ(window.takeAskedPercent(), 0) << "another property";
  window.close();
  xcb_destroy_window(connection(), parent);
  sync();
}

}  // namespace
