#include "FormatPlugin.h"

// Windows has no format of its own beyond those every target has.
bool FormatFile::openPlatformFormat(const std::string&, std::unique_ptr<FormatFile>&, std::string&) {
  return false;
}
