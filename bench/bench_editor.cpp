// The product's editor itself, in microseconds: the application's 25 widgets on a memory window of
// the editor's size. A full repaint (text included), one knob frame as a drag makes it (the knob's
// "val" and its tiles), and one step of the Frequency parameter as a host or the knob gives it
// (both filters retuned), followed by the window thread's refresh (the knob moved, the read-out
// rendered and repainted).
#include <benchmark/benchmark.h>

#include "EditorFixture.h"
#include "classes/ZR_exec.h"
#include "native/ZR_Win_Native.h"
#include "wid/ZR_Wid_Knob.h"

namespace {

// The editor on a memory window, composed once before the timing starts.
struct Editor {
  Editor() { window.invalidateAll(); }

  ZR_Win_Native window{EditorFixture::kWidth, EditorFixture::kHeight};
  EditorFixture fixture{window};
};

void fullRepaint(benchmark::State& state) {
  Editor editor;
  for (auto _ : state) {
    editor.window.invalidateAll();
    benchmark::DoNotOptimize(editor.window.pixel(100, 100));
  }
}
BENCHMARK(fullRepaint)->Unit(benchmark::kMicrosecond);

void knobFrame(benchmark::State& state) {
  Editor editor;
  ZR_Object* knob = editor.fixture.app.widgets[ZR_Application::kKnob];
  float value = 20.0f;
  for (auto _ : state) {
    ZR_exec("ZR_Wid_Knob %o -val %f", knob, static_cast<double>(value));
    editor.window.service();
    value = value < 9900.0f ? value + 37.8f : 20.0f;
    benchmark::DoNotOptimize(editor.window.pixel(100, 150));
  }
}
BENCHMARK(knobFrame)->Unit(benchmark::kMicrosecond);

void frequencyStep(benchmark::State& state) {
  Editor editor;
  ZR_Application::Param& frequency = editor.fixture.app.frequency;
  float x = 0.0f;
  for (auto _ : state) {
    frequency.setNormalised(x);
    frequency.changed(&editor.fixture.app);
    editor.window.service();
    x = x < 0.99f ? x + 1.0f / 264.0f : 0.0f;
    benchmark::DoNotOptimize(editor.window.pixel(100, 200));
  }
}
BENCHMARK(frequencyStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
