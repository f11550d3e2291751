#include "gfx/ZR_Win_embedded.h"

// The headless build draws into memory only: hosts get no editor window from it.
std::unique_ptr<ZR_Win> ZR_Win_embedded(int32_t, int32_t, int) { return nullptr; }

int ZR_Win_embedded_percent(uintptr_t) { return 100; }

ZR_Window_System ZR_Win_embedded_system() { return ZR_Window_System::kNone; }
