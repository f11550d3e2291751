/*
 * Runs the application's built graph from tests: the constructor builds it and sets rate, clock
 * and cutoff; block pushes one buffer of samples through the soundpipe; run cuts a whole signal
 * into such blocks.
 */
#include "ProductGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "classes/ZR_exec.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Soundpipe.h"

ProductGraph::ProductGraph(int32_t rate, float cutoff) {
  app.build();
  app.sampleRate = rate;
  app.setClock();
  setCutoff(cutoff);
}

ProductGraph::~ProductGraph() {
  // Its two "NULL WIDGET" lines are the application's tests' to check.
  testing::internal::CaptureStdout();
  app.destroy();
  // Reading the capture ends it, and the text is dropped.
  testing::internal::GetCapturedStdout();
}

void ProductGraph::setCutoff(float cutoff) {
  // The Edit guard spans both commands, so the two filters change together.
  ZR_Soundpipe::Edit edit(pipe());
  ZR_exec("%o -f %f", lopass(), static_cast<double>(cutoff));
  ZR_exec("%o -f %f", bapass(), static_cast<double>(cutoff));
}

void ProductGraph::setOn(bool on) {
  ZR_exec("ZR_Effect %o -on %i", lopass(), on ? 1 : 0);
  ZR_exec("ZR_Effect %o -on %i", bapass(), on ? 1 : 0);
}

void ProductGraph::block(const int32_t* in, int32_t* out, int32_t n) {
  auto* input = static_cast<ZR_Buffer*>(app.graph[ZR_Application::kInputBuffer]);
  auto* output = static_cast<ZR_Buffer*>(app.graph[ZR_Application::kOutputBuffer]);
  std::memcpy(input->main, in, static_cast<size_t>(n) * sizeof(int32_t));
  // The block length is set to n before processing, so a short last block is processed at its own
  // length.
  ZR_Soundpipe::m_bl(pipe(), ZR_value::integer(n));
  pipe()->process();
  std::memcpy(out, output->main, static_cast<size_t>(n) * sizeof(int32_t));
}

std::vector<int32_t> ProductGraph::run(const std::vector<int32_t>& in) {
  std::vector<int32_t> out(in.size());
  for (size_t done = 0; done < in.size(); done += static_cast<size_t>(kBlock)) {
    // The last piece is whatever remains: kBlock + 10 samples give blocks of kBlock and 10, and an
    // empty input returns an empty vector.
    const int32_t n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(kBlock), in.size() - done));
    block(in.data() + done, out.data() + done, n);
  }
  return out;
}
