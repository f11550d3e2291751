#include "app/ZR_Application_Params.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/ZR_Application.h"
#include "app/ZR_Preset.h"
#include "classes/ZR_exec.h"
#include "engine/ZR_Soundpipe.h"

// Every apply skips the nodes its application does not have; the widgets follow on the window
// thread (ZR_Application::refresh).

void ZR_Application_State::apply(void* data) {
  if (auto* app = static_cast<ZR_Application*>(data)) switchFilters(*app, true);
}

void ZR_Application_State::set(ZR_Application& app, bool on, bool wake) {
  setWord(on ? 1 : 0);
  switchFilters(app, wake);
}

void ZR_Application_State::switchFilters(ZR_Application& app, bool wake) {
  // The button writes an integer; hosts keep seeing an on/off parameter.
  if (currentKind() != ZR_KIND_ONOFF) setKind(ZR_KIND_ONOFF);
  const int32_t v = word();
  {
    ZR_Soundpipe::Edit edit(app.soundpipe());
    for (int32_t slot : {ZR_Application::kLowpass, ZR_Application::kBandpass})
      if (ZR_Object* node = app.graph[slot]) ZR_exec("ZR_Effect %o -on %i", node, v);
  }
  app.markDirty(ZR_Application::kState, wake);
}

float ZR_Application_Frequency::cutoff(float v) const {
  const float mn = static_cast<float>(minimum);
  const float mx = static_cast<float>(maximum);
  float p = (v - mn) / (mx - mn);
  p = p * p;
  return (mx - mn) * p + mn;
}

void ZR_Application_Frequency::displayText(char* text, size_t size) const {
  if (size == 0) return;
  const double f = cutoff(real());
  // Fewer decimals until the text fits: rounding may carry into one more whole digit. A cutoff
  // whose whole hertz do not fit (only a preset's wild knob value gives one) is not cut to a
  // plausible smaller number.
  char digits[64];
  for (int decimals = 6; decimals >= 0; --decimals) {
    const int length = std::snprintf(digits, sizeof digits, "%.*f", decimals, f);
    if (length >= 0 && static_cast<size_t>(length) < size) {
      std::memcpy(text, digits, static_cast<size_t>(length) + 1);
      return;
    }
  }
  std::snprintf(text, size, "%s", "Huge!");
}

// The cutoff never falls as the knob turns (each float step of the formula keeps the order), so a
// search over the knob values' bit patterns, which are ordered as the values are, finds the nearest.
float ZR_Application_Frequency::knobFor(float hz) const {
  const float mn = static_cast<float>(minimum);
  const float mx = static_cast<float>(maximum);
  const float f = std::clamp(hz, mn, mx);
  uint32_t low = std::bit_cast<uint32_t>(mn);  // cutoff(low) <= f
  uint32_t high = std::bit_cast<uint32_t>(mx);
  if (cutoff(mn) >= f) return mn;
  while (high - low > 1) {  // the first knob value whose cutoff reaches f lies in (low, high]
    const uint32_t middle = low + (high - low) / 2;
    if (cutoff(std::bit_cast<float>(middle)) >= f)
      high = middle;
    else
      low = middle;
  }
  const float above = std::bit_cast<float>(high);
  const float below = std::bit_cast<float>(low);
  const float best = cutoff(above) - f <= f - cutoff(below) ? above : below;
  // Knob values share a cutoff where the curve is flat; the one the exact inverse names wins.
  const double exact =
      mn + (static_cast<double>(mx) - mn) * std::sqrt((static_cast<double>(f) - mn) / (mx - mn));
  const float named = static_cast<float>(exact);
  return cutoff(named) == cutoff(best) ? named : best;
}

void ZR_Application_Frequency::apply(void* data) {
  if (auto* app = static_cast<ZR_Application*>(data)) tune(*app, cutoff(real()), true);
}

void ZR_Application_Frequency::setHertz(ZR_Application& app, float hz, bool wake) {
  if (std::isnan(hz)) return;
  const float f = std::clamp(hz, static_cast<float>(minimum), static_cast<float>(maximum));
  setReal(knobFor(f));
  tune(app, f, wake);
}

// Both filters take the cutoff in one edit: the product is their difference, which cancels only
// when both run at the same cutoff in the same block.
void ZR_Application_Frequency::tune(ZR_Application& app, float hz, bool wake) {
  hertz_.store(hz, std::memory_order_relaxed);
  {
    ZR_Soundpipe::Edit edit(app.soundpipe());
    for (int32_t slot : {ZR_Application::kLowpass, ZR_Application::kBandpass})
      if (ZR_Object* node = app.graph[slot]) ZR_exec("%o -f %f", node, static_cast<double>(hz));
  }
  app.markDirty(ZR_Application::kFrequency, wake);
}

void ZR_Application_Save::changed(void* data) {
  auto* app = static_cast<ZR_Application*>(data);
  if (!app) return;
  app->showButton(ZR_Application::kSaveButton, 1);
  if (const char* path = app->presetDialog->save()) ZR_Preset::save(*app, path);
  app->showButton(ZR_Application::kSaveButton, 0);
  app->forgetMouse();
}

void ZR_Application_Load::changed(void* data) {
  auto* app = static_cast<ZR_Application*>(data);
  if (!app) return;
  app->showButton(ZR_Application::kLoadButton, 1);
  if (const char* path = app->presetDialog->open()) ZR_Preset::load(*app, path);
  app->showButton(ZR_Application::kLoadButton, 0);
  app->forgetMouse();
}
