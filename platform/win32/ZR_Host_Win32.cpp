#include "win32/ZR_Host_Win32.h"

#include "cmd/ZR_resource.h"
#include "rts/ZR_Rts_Win32.h"
#include "rts/ZR_Rts_instances.h"
#include "rts/asio/ZR_Rts_Asio.h"
#include "win32/ZR_Dpi_win32.h"

namespace {

ZR_Host_Win32* running = nullptr;  // the one host whose main window procedure runs

const char kMainClass[] = "ZRWINDOW";
const char kEffectClass[] = "RIDADADEZI";
constexpr DWORD kMainStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // no resizing, no maximising
constexpr int kLeft = 50, kTop = 50;

// The plug-in entry in the program's own exports; null when it is not there.
ZR_Host::Entry ownEntry() {
  // GetProcAddress answers a generic function type; the entry's own type is ours to restore.
  return reinterpret_cast<ZR_Host::Entry>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA(nullptr), "_VSTPluginMain")));
}

void registerClasses(HINSTANCE instance, WNDPROC mainProcedure) {
  WNDCLASSEXA main{};
  main.cbSize = sizeof main;
  main.style = CS_SAVEBITS | CS_BYTEALIGNCLIENT;
  main.lpfnWndProc = mainProcedure;
  main.hInstance = instance;
  main.hIcon = LoadIconA(instance, "icon");
  main.hIconSm = LoadIconA(instance, "ComboSmallIcon");
  main.hCursor = LoadCursor(nullptr, IDC_ARROW);
  main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  main.lpszClassName = kMainClass;
  RegisterClassExA(&main);

  WNDCLASSEXA effect{};
  effect.cbSize = sizeof effect;
  effect.style = CS_SAVEBITS | CS_BYTEALIGNCLIENT;
  effect.lpfnWndProc = DefWindowProcA;
  effect.hInstance = instance;
  effect.hCursor = LoadCursor(nullptr, IDC_ARROW);
  effect.hbrBackground = CreateSolidBrush(0x00604020);
  effect.lpszClassName = kEffectClass;
  RegisterClassExA(&effect);
}

}  // namespace

// ASIO first: the device selected at start is the first listed, and a driver is the better choice.
// The wave device never asks to be reopened.
const ZR_Host_Device_Class ZR_Host_Win32::kDeviceClasses[2] = {
    {ZR_Rts_Asio::classInit, ZR_Rts_Asio::classDone},
    {[](ZR_Rts_callback block, ZR_Rts_callback) { return ZR_Rts_Win32::classInit(block); },
     ZR_Rts_Win32::classDone},
};

ZR_Host_Win32::ZR_Host_Win32(const ZR_Host_Device_Class* classes, int32_t classCount)
    : classes_(classes), classCount_(classCount) {}

ZR_Host_Win32::~ZR_Host_Win32() {
  close();
  if (running == this) running = nullptr;
}

bool ZR_Host_Win32::start(HINSTANCE instance) {
  running = this;
  for (int32_t i = 0; i < classCount_; ++i)
    classes_[i].classInit(ZR_Host::audioCallback, ZR_Host::resetCallback);
  classesInitialised_ = true;
  const ZR_Host::Entry entry = ownEntry();
  registerClasses(instance, mainProcedure);

  menus_ = std::make_unique<ZR_Host_Window_Win32>();
  host_ = std::make_unique<ZR_Host>(*menus_, entry);
  host_->listDevices(ZR_Rts_instances);

  main_ = CreateWindowExA(0, kMainClass, "QORM", kMainStyle, kLeft, kTop, 600, 450, nullptr, menus_->bar(),
                          instance, nullptr);
  if (!main_) return false;
  effect_ = CreateWindowExA(0, kEffectClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, main_, nullptr,
                            instance, nullptr);
  if (!effect_) return false;
  menus_->setWindows(main_, effect_);

  host_->command(ZR_Host::kAddInstance);
  char title[kVstMaxProductStrLen] = {};
  if (host_->productString(title)) SetWindowTextA(main_, title);

  fitEditor(kLeft, kTop);
  ShowWindow(main_, SW_SHOW);
  ZR_initall();
  return true;
}

int ZR_Host_Win32::run() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

void ZR_Host_Win32::close() {
  if (host_ && !host_->shutdown()) return;  // a command's error report is still open
  if (main_) ShowWindow(main_, SW_HIDE);
  if (classesInitialised_) {
    for (int32_t i = 0; i < classCount_; ++i) classes_[i].classDone();
    classesInitialised_ = false;
  }
  // Destroying the main window takes the effect window and the menus with it; nothing of the
  // host is left on the screen once the loop ends.
  if (main_) {
    HWND window = main_;
    main_ = effect_ = nullptr;
    DestroyWindow(window);
  }
}

// The frame and the menu bar as drawn at the window's DPI, which Windows has changed by the time it
// tells the window of a move.
void ZR_Host_Win32::fitEditor(int left, int top) {
  const ERect editor = host_->editorRect();
  const int width = editor.right - editor.left, height = editor.bottom - editor.top;
  RECT frame = {0, 0, width, height};
  ZR_dpi_frame_win32(frame, kMainStyle, true, 0, ZR_dpi_win32(main_));
  SetWindowPos(main_, nullptr, left, top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(effect_, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The editor's window is a child of the effect window: it hears of the change as the system tells a
// per-monitor aware window's children, and the editor takes the new factor at its idle turn, which
// the host gives it right here, outside the editor window's procedure. The window keeps the place
// Windows suggests and grows or shrinks around the editor's new size.
void ZR_Host_Win32::changeDpi(WPARAM wParam, const RECT& suggested) {
  for (HWND child = GetWindow(effect_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageA(child, WM_DPICHANGED, wParam, reinterpret_cast<LPARAM>(&suggested));
  host_->idleEditor();
  fitEditor(suggested.left, suggested.top);
}

LRESULT CALLBACK ZR_Host_Win32::mainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Menu commands only: no notification code, no control.
      if (running && running->host_ && HIWORD(wParam) == 0 && lParam == 0)
        running->host_->command(LOWORD(wParam));
      return 0;
    case WM_DPICHANGED:
      // lParam: the window rectangle Windows suggests at the new DPI.
      if (running && running->host_ && lParam)
        running->changeDpi(wParam, *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      if (running) running->close();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
