/*
 * Builds the standalone host's menu bar from a table of rows and lets the host core edit pop-up
 * entries by position. The constructor creates every pop-up before appending the rows, so a row
 * may attach a pop-up that is filled by later rows. setWindows must come before openHelp and post,
 * which need the main window; post reads it from an atomic copy so a thread other than the window
 * thread can use it.
 */
#include "win32/ZR_Host_Window_Win32.h"

#include <shellapi.h>

#include "app/ZR_Product.h"
#include "host/ZR_Host.h"

namespace {

// The menu bar as rows: text (empty: a separator), the menu the row goes into, and for a pop-up the
// handle it creates; otherwise the command it sends.
enum Menu { kBar = -1, kAudio = ZR_Host_Window::kAudio, kMode, kChannel, kInput };
struct Row {
  const char* text;
  int into;
  int creates;  // a pop-up, or -1
  uint16_t command;
};
// Bar menus appear in row order, and entries within a pop-up keep the order of their rows.
constexpr Row kRows[] = {
    {"&Audio", kBar, kAudio, 0},
    {"", kAudio, -1, 0},
    {"&Mode", kAudio, kMode, 0},
    {"&Channel", kBar, kChannel, 0},
    {"", kChannel, -1, 0},
    {"&Input", kChannel, kInput, 0},
    {"", kChannel, -1, 0},
    {"&Add", kChannel, -1, ZR_Host::kAddInstance},
    {"&Delete", kChannel, -1, ZR_Host::kDeleteInstance},
    {"&Help (online)", kBar, -1, ZR_Host::kHelp},
};

}  // namespace

ZR_Host_Window_Win32::ZR_Host_Window_Win32() : bar_(CreateMenu()) {
  // Every pop-up exists before the first row refers to one.
  for (HMENU& p : popups_) p = CreatePopupMenu();
  for (const Row& row : kRows) {
    HMENU into = row.into == kBar ? bar_ : popups_[row.into];
    if (!*row.text)
      AppendMenuA(into, MF_SEPARATOR, 0, nullptr);
    else if (row.creates >= 0)
      AppendMenuA(into, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popups_[row.creates]), row.text);
    else
      AppendMenuA(into, MF_STRING | (row.command == ZR_Host::kDeleteInstance ? MF_DISABLED | MF_GRAYED : 0),
                  row.command, row.text);
  }
}

ZR_Host_Window_Win32::~ZR_Host_Window_Win32() {
  // A bar attached to a live main window is destroyed with that window, so only an unattached bar
  // is destroyed here.
  if (!main_ || !IsWindow(main_)) DestroyMenu(bar_);
}

void ZR_Host_Window_Win32::setWindows(HWND main, HWND effect) {
  main_ = main;
  effect_ = effect;
  // The atomic copy is what post reads; main_ and effect_ serve the window thread.
  postTarget_.store(main);
}

void ZR_Host_Window_Win32::insertEntry(Popup popup, int32_t position, const char* text, uint16_t id,
                                       void* data) {
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_ID | MIIM_DATA | MIIM_STATE;
  // Entries are radio-check items that start unchecked; data is stored as the item's data.
  item.fType = MFT_RADIOCHECK;
  item.fState = MFS_UNCHECKED;
  item.wID = id;
  item.dwItemData = reinterpret_cast<ULONG_PTR>(data);
  item.dwTypeData = const_cast<char*>(text);
  // TRUE makes position an index into the pop-up, the same as the MF_BYPOSITION calls below.
  InsertMenuItemA(popups_[popup], static_cast<UINT>(position), TRUE, &item);
}

void ZR_Host_Window_Win32::removeEntry(Popup popup, int32_t position) {
  DeleteMenu(popups_[popup], static_cast<UINT>(position), MF_BYPOSITION);
}

void ZR_Host_Window_Win32::checkEntry(Popup popup, int32_t position, bool checked) {
  CheckMenuItem(popups_[popup], static_cast<UINT>(position),
                MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void ZR_Host_Window_Win32::setEntry(Popup popup, int32_t position, const char* text, uint16_t id) {
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STRING | MIIM_ID;
  item.wID = id;
  item.dwTypeData = const_cast<char*>(text);
  // Only the text and id change; the check state and item data stay.
  SetMenuItemInfoA(popups_[popup], static_cast<UINT>(position), TRUE, &item);
}

void ZR_Host_Window_Win32::enableCommand(uint16_t id, bool enabled) {
  // The command is searched by id in the Channel pop-up, where Add and Delete sit.
  EnableMenuItem(popups_[kChannel], id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
}

// The help is the maker's web page.
void ZR_Host_Window_Win32::openHelp() {
  // The vendor string is passed as the file to open, so the shell opens it with its default
  // handler.
  ShellExecuteA(main_, "open", ZR_Product::vendor, "", "", SW_SHOWNORMAL);
}

void ZR_Host_Window_Win32::post(uint16_t id) {
  // Before setWindows the post is dropped; a zero high word and zero lParam make mainProcedure
  // treat it as a menu command.
  if (HWND main = postTarget_.load()) PostMessageA(main, WM_COMMAND, id, 0);
}
