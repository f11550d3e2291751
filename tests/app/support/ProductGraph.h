#pragma once
#include <cstdint>
#include <vector>

#include "app/ZR_Application.h"

class ZR_Soundpipe;

/// The application's own graph, as ZR_Application::build makes it, run in engine blocks at a
/// sample rate and a cutoff in hertz. The filters are set through their own options, as the
/// parameters set them, so a test can name any cutoff exactly.
class ProductGraph {
 public:
  static constexpr int32_t kBlock = ZR_Application::kBlockSize;

  ProductGraph(int32_t rate, float cutoff);
  ~ProductGraph();
  ProductGraph(const ProductGraph&) = delete;
  ProductGraph& operator=(const ProductGraph&) = delete;

  /// "%o -f %f" to both filters, as one edit.
  void setCutoff(float cutoff);
  /// "ZR_Effect %o -on %i" to both filters.
  void setOn(bool on);
  /// One engine block of n <= kBlock: in is laid into the input buffer, out read back.
  void block(const int32_t* in, int32_t* out, int32_t n);
  /// A whole signal in blocks of kBlock.
  std::vector<int32_t> run(const std::vector<int32_t>& in);

  ZR_Soundpipe* pipe() const { return app.soundpipe(); }
  ZR_Object* lopass() const { return app.graph[ZR_Application::kLowpass]; }
  ZR_Object* bapass() const { return app.graph[ZR_Application::kBandpass]; }

  ZR_Application app;
};
