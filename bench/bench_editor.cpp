// The product's editor itself, in microseconds: the application's 25 widgets on a memory window of
// the editor's size. A full repaint (text included), one knob frame as a drag makes it (the knob's
// "val" and its tiles), and one step of the Frequency parameter as a host or the knob gives it
// (both filters retuned), followed by the window thread's refresh (the knob moved, the read-out
// rendered and repainted). The argument is the scale factor in percent.
#include <benchmark/benchmark.h>

#include "EditorFixture.h"
#include "classes/ZR_exec.h"
#include "native/ZR_Win_Native.h"
#include "wid/ZR_Wid_Knob.h"

namespace {

// The editor on a memory window, composed once before the timing starts.
struct Editor {
  explicit Editor(int percent = 100) : window(EditorFixture::kWidth, EditorFixture::kHeight, percent) {
    window.invalidateAll();
  }

  ZR_Win_Native window;
  EditorFixture fixture{window};
};

void fullRepaint(benchmark::State& state) {
  Editor editor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    editor.window.invalidateAll();
    benchmark::DoNotOptimize(editor.window.pixel(100, 100));
  }
}
BENCHMARK(fullRepaint)->ArgName("percent")->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

void knobFrame(benchmark::State& state) {
  Editor editor(static_cast<int>(state.range(0)));
  ZR_Object* knob = editor.fixture.app.widgets[ZR_Application::kKnob];
  float value = 20.0f;
  for (auto _ : state) {
    ZR_exec("ZR_Wid_Knob %o -val %f", knob, static_cast<double>(value));
    editor.window.service();
    value = value < 9900.0f ? value + 37.8f : 20.0f;
    benchmark::DoNotOptimize(editor.window.pixel(100, 150));
  }
}
BENCHMARK(knobFrame)->ArgName("percent")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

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
