/*
 * Turns the Xft.dpi X resource into a scale percent. ZR_Xft_percent fetches the root window's
 * RESOURCE_MANAGER string, ZR_Xft_dpi scans its lines for the last Xft.dpi entry, and that dpi
 * divided by 96 goes to ZR_Scale::pick.
 */
#include "x11/ZR_Xft_dpi.h"

#include <xcb/xcb.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "gfx/ZR_Scale.h"

namespace {

// Xft.dpi 144 gives 144 / 96 = 1.5 for ZR_Scale::pick.
constexpr double kUnscaledDpi = 96.0;
// The most of the property read: far more than any desktop's resources, and a bound on what a
// hostile client can make the editor fetch.
constexpr uint32_t kLongestProperty = 1 << 20;

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // Keeps the first through the last non-blank byte: "  96 \r" gives "96".
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole text as a positive finite number, else 0.
double positiveNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "96px" parses 96 but stops short of the end, so it gives 0.
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && std::isfinite(value) && value > 0.0 ? value : 0.0;
}

}  // namespace

double ZR_Xft_dpi(const char* resources, size_t size) {
  constexpr std::string_view kName = "Xft.dpi";
  double dpi = 0.0;
  std::string_view rest = resources ? std::string_view(resources, size) : std::string_view();
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.starts_with(kName)) continue;
    // "Xft.dpix: 1" shares the prefix but fails the colon test, while "Xft.dpi :120" passes after
    // trimming.
    line = trimmed(line.substr(kName.size()));
    if (line.empty() || line.front() != ':') continue;
    // Each match overwrites, so the last line wins, even when its value gives 0.
    dpi = positiveNumber(trimmed(line.substr(1)));
  }
  return dpi;
}

int ZR_Xft_percent(xcb_connection_t* connection, uint32_t root) {
  const xcb_get_property_cookie_t asked = xcb_get_property(connection, 0, root, XCB_ATOM_RESOURCE_MANAGER,
                                                           XCB_ATOM_STRING, 0, kLongestProperty / 4);
  xcb_get_property_reply_t* property = xcb_get_property_reply(connection, asked, nullptr);
  double dpi = 0.0;
  // An error (a null reply), a missing property or a non-string one leaves dpi at 0.
  if (property && property->type == XCB_ATOM_STRING && property->format == 8) {
    const int length = xcb_get_property_value_length(property);
    if (length > 0)
      dpi =
          ZR_Xft_dpi(static_cast<const char*>(xcb_get_property_value(property)), static_cast<size_t>(length));
  }
  std::free(property);
  return ZR_Scale::pick(dpi / kUnscaledDpi);
}
