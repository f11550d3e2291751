#pragma once

/// Whether descriptor has something to read now, as a Linux host's loop asks before it calls the
/// plug-in's handler of it; never on Windows, whose hosts deliver a window's events through their
/// message loop.
bool descriptorReadable(int descriptor);
