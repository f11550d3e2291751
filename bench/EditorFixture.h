#pragma once
#include <cstdint>

#include "app/ZR_Application.h"
#include "gfx/ZR_Win.h"

/// The product's editor as the editor benchmarks time it: the application's widgets built and attached
/// to a window of the editor's size that the benchmark owns (opened first, where its kind needs it),
/// and destroyed again without their console output.
class EditorFixture {
 public:
  static constexpr int32_t kWidth = 200;
  static constexpr int32_t kHeight = 236;

  explicit EditorFixture(ZR_Win& window);
  ~EditorFixture();
  EditorFixture(const EditorFixture&) = delete;
  EditorFixture& operator=(const EditorFixture&) = delete;

  ZR_Application app;
};
