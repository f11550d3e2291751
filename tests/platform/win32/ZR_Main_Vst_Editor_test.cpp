/*
 * Tests the effect's editor through the VST dispatcher, the way a host drives it. The fixture
 * builds a ZR_Main_Vst around the test host's callback, takes its AEffect record, and makes a
 * borderless host window. Each test then sends the editor opcodes (get rectangle, open, close) and
 * checks the Win32 child window, the host window's size and the application's widgets. Teardown
 * closes the effect unless a test has already closed it and cleared the record.
 */
#include "plugin/ZR_Main_Vst_Editor.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "../../plugin/VstTestHost.h"
#include "plugin/ZR_Main_Vst.h"
#include "wid/ZR_Wid_Knob.h"
#include "wid/ZR_Wid_Text.h"
#include "win32/ZR_Win_Win32.h"

namespace {

class MainVstEditor : public testing::Test {
 protected:
  void SetUp() override {
    // The test host answers the effect's audioMasterVersion query with 2400.
    host.replies[audioMasterVersion] = 2400;
    effect = new ZR_Main_Vst(VstTestHost::callback);
    record = effect->getAeffect();
    // A borderless window, as hosts give: the editor sizes it to its own size.
    parent = CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 30, 20, 50, 40, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  }
  void TearDown() override {
    testing::internal::CaptureStdout();
    // A test that closes the effect itself sets record to null, so the effect is not closed a
    // second time here.
    if (record) record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
    testing::internal::GetCapturedStdout();
    DestroyWindow(parent);
  }

  // Sends the opcode with zero index, value and opt, and discards whatever the effect prints
  // meanwhile.
  VstIntPtr dispatch(VstInt32 opcode, void* ptr = nullptr) {
    testing::internal::CaptureStdout();
    const VstIntPtr reply = record->dispatcher(record, opcode, 0, 0, ptr, 0.0f);
    testing::internal::GetCapturedStdout();
    return reply;
  }

  VstTestHost host;
  ZR_Main_Vst* effect = nullptr;
  AEffect* record = nullptr;
  HWND parent = nullptr;
};

TEST_F(MainVstEditor, IsAnnouncedAndReportsOneRectangleOfTheEditorsSize) {
  EXPECT_NE(dynamic_cast<ZR_Main_Vst_Editor*>(effect->getEditor()), nullptr);
  EXPECT_TRUE(record->flags & effFlagsHasEditor);
  ERect* rect = nullptr;
  ASSERT_EQ(dispatch(effEditGetRect, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 236);
  EXPECT_EQ(rect->right, 200);
  ERect* again = nullptr;
  dispatch(effEditGetRect, &again);
  // A second query returns the same pointer, so the rectangle belongs to the editor and is not
  // rebuilt on each call.
  EXPECT_EQ(again, rect);
}

TEST_F(MainVstEditor, OpenPlacesItsWindowInTheHostsAndCloseTakesItOut) {
  ASSERT_EQ(dispatch(effEditOpen, parent), 1);
  HWND child = GetWindow(parent, GW_CHILD);
  ASSERT_NE(child, nullptr);
  char name[64] = "";
  GetClassNameA(child, name, sizeof name);
  EXPECT_STREQ(name, ZR_Win_Win32::className());
  RECT client{};
  GetClientRect(parent, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 236);
  RECT placed{};
  GetWindowRect(parent, &placed);
  // Opening resizes the host window to 200 by 236 but leaves it at the position the host chose.
  EXPECT_EQ(placed.left, 30);  // where the host had put it
  EXPECT_EQ(placed.top, 20);
  ASSERT_NE(effect->application.window, nullptr);
  EXPECT_EQ(effect->application.window->widgets.count, 25);

  dispatch(effEditClose);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
  EXPECT_FALSE(IsWindow(child));
  // Closing removes the widgets from the window, but the window object itself is kept.
  EXPECT_EQ(effect->application.window->widgets.count, 0);
}

TEST_F(MainVstEditor, ClosingTheEffectWhileOpenDestroysItsWindow) {
  ASSERT_EQ(dispatch(effEditOpen, parent), 1);
  HWND child = GetWindow(parent, GW_CHILD);
  ASSERT_TRUE(IsWindow(child));
  testing::internal::CaptureStdout();
  EXPECT_EQ(record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f), 1);
  testing::internal::GetCapturedStdout();
  // Clearing the record stops TearDown from sending effClose to an effect that is already closed.
  record = nullptr;
  EXPECT_FALSE(IsWindow(child));
}

// As a host drives it: automation on other threads, thousands of changes, while the window thread
// handles its messages. However those interleave with the window's paint messages, the last change
// reaches the knob, the read-out and the screen within 100 ms.
TEST_F(MainVstEditor, ShowsTheLastOfThousandsOfChangesFromOtherThreadsWithin100ms) {
  ASSERT_EQ(dispatch(effEditOpen, parent), 1);
  ZR_Application& app = effect->application;
  auto* readout = static_cast<ZR_Wid_Text*>(app.widgets[ZR_Application::kReadout]);
  auto* knob = static_cast<ZR_Wid_Knob*>(app.widgets[ZR_Application::kKnob]);
  const auto pump = [] {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  };
  std::atomic<int> finished{0};
  std::vector<std::thread> automation;
  for (int t = 0; t < 2; ++t)
    automation.emplace_back([&, t] {
      for (int i = 0; i < 3000; ++i) {
        // Each thread sets parameter 1 to hundredths cycling through 0 to 0.99; parameter 0 is set
        // to 1.0 at i = 0, 500, …, 2500.
        record->setParameter(record, 1, static_cast<float>((i * 7 + t) % 100) / 100.0f);
        if (i % 500 == 0) record->setParameter(record, 0, 1.0f);
      }
      ++finished;
    });
  while (finished < 2) pump();
  for (std::thread& t : automation) t.join();
  // From another thread, value 0 must read as "20 Hz" and value 1 as "10000 Hz".
  std::thread([&] { record->setParameter(record, 1, 0.0f); }).join();
  const DWORD low = GetTickCount();
  while (strcmp(readout->text(), "20 Hz") != 0 && GetTickCount() - low < 100) pump();
  ASSERT_STREQ(readout->text(), "20 Hz");

  std::thread([&] { record->setParameter(record, 1, 1.0f); }).join();
  const DWORD last = GetTickCount();
  // The wait also requires no pending work, so the value must reach the screen, not just the text;
  // the unsigned tick subtraction stays correct across a counter wrap.
  while ((strcmp(readout->text(), "10000 Hz") != 0 || app.window->hasPendingWork()) &&
         GetTickCount() - last < 100) {
    pump();
    Sleep(1);
  }
  EXPECT_STREQ(readout->text(), "10000 Hz");
  EXPECT_EQ(knob->frame, 264);
  EXPECT_FALSE(app.window->hasPendingWork()) << "composed onto the screen as well";
  dispatch(effEditClose);
}

TEST_F(MainVstEditor, SomethingThatIsNoWindowOpensNothing) {
  int notAWindow = 0;
  // A pointer to an int is no window: open answers 0 and creates no window.
  EXPECT_EQ(dispatch(effEditOpen, &notAWindow), 0);
  EXPECT_EQ(effect->application.window, nullptr);
  dispatch(effEditClose);
}

}  // namespace
