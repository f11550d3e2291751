#include "engine/ZR_Fused_Group.h"

#include <cstring>

#include "cmd/ZR_Chain.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Effect.h"
#include "engine/ZR_Soundpipe.h"
#include "engine/kernels/ZR_kern_bapass.h"
#include "engine/kernels/ZR_kern_float.h"
#include "engine/kernels/ZR_kern_mode.h"
#include "engine/kernels/ZR_kern_onepole.h"

namespace {

// s and t of each mode, out' = s out + t y, read off the mode step itself.
template <int32_t M>
constexpr uint32_t keptOut() {
  int32_t out = 1;
  ZR_mode_write<M>(out, 0);
  return static_cast<uint32_t>(out);
}
template <int32_t M>
constexpr uint32_t passedY() {
  int32_t out = 0;
  ZR_mode_write<M>(out, 1);
  return static_cast<uint32_t>(out);
}
constexpr uint32_t kKeptOut[ZR_MODE_COUNT] = {keptOut<0>(), keptOut<1>(), keptOut<2>(),
                                              keptOut<3>(), keptOut<4>(), keptOut<5>()};
constexpr uint32_t kPassedY[ZR_MODE_COUNT] = {passedY<0>(), passedY<1>(), passedY<2>(),
                                              passedY<3>(), passedY<4>(), passedY<5>()};

// A filter family's step, loaded from a node's description and its state written back after the
// block, as the family's block kernel does.
struct Lopass {
  using Step = ZR_kern_lopass_step;
  static Step load(const ZR_Sample_Step& d) {
    return {static_cast<uint32_t>(d.coefficients[0]), static_cast<uint32_t>(*d.state[0])};
  }
  static void save(const Step& s, const ZR_Sample_Step& d) { *d.state[0] = static_cast<int32_t>(s.b); }
};

struct Bapass {
  using Step = ZR_kern_bapass_step;
  static Step load(const ZR_Sample_Step& d) {
    return {d.coefficients[0], d.coefficients[1], d.coefficients[2], *d.state[0],
            *d.state[1],       *d.state[2],       *d.state[3]};
  }
  static void save(const Step& s, const ZR_Sample_Step& d) {
    *d.state[0] = s.x1;
    *d.state[1] = s.x2;
    *d.state[2] = s.y1;
    *d.state[3] = s.y2;
  }
};

// The second filter of a group with one.
struct NoFilter {
  struct Step {
    int32_t operator()(int32_t) const { return 0; }
  };
  static Step load(const ZR_Sample_Step&) { return {}; }
  static void save(const Step&, const ZR_Sample_Step&) {}
};

// Where the block's samples come from and where they go besides the buffers. The right channel is
// the left one's copy, made once the loop is done.
struct FromBuffers {
  explicit FromBuffers(const ZR_Fused_Group::Block& k) : source(k.source) {}
  int32_t in(int32_t i) const { return source[i]; }
  void out(int32_t, int32_t) const {}
  void finish(int32_t) const {}
  const int32_t* source;
};

struct FromFloats {
  explicit FromFloats(const ZR_Fused_Group::Block& k)
      : floats(k.in), source(k.source), left(k.left), right(k.right) {}
  int32_t in(int32_t i) const {
    const int32_t x = ZR_kern_float_in(floats[i]);
    source[i] = x;
    return x;
  }
  void out(int32_t i, int32_t y) const { left[i] = ZR_kern_float_out(y); }
  void finish(int32_t n) const {
    if (right != left) std::memcpy(right, left, static_cast<size_t>(n) * sizeof(float));
  }
  const float* floats;
  int32_t* source;
  float* left;
  float* right;
};

// How the target and result samples are made: from every term with the group's coefficients, or,
// for the common forms, +-y_A +- y_B with the signs built in. A signed form reads neither old
// sample, and its result is the target's copy, made once the loop is done.
struct Composed {
  static constexpr bool kCopiesResult = false;
  static uint32_t target(const ZR_Fused_Group::Form& f, uint32_t old, uint32_t x, uint32_t ya, uint32_t yb) {
    return f.old * old + f.input * x + f.a * ya + f.b * yb;
  }
  static uint32_t result(const ZR_Fused_Group::Form& f, uint32_t old, uint32_t t) {
    return f.keep * old + f.pass * t;
  }
};

template <int32_t SA, int32_t SB>
struct Signed {
  static constexpr bool kCopiesResult = true;
  static uint32_t target(const ZR_Fused_Group::Form&, uint32_t, uint32_t, uint32_t ya, uint32_t yb) {
    return static_cast<uint32_t>(SA) * ya + static_cast<uint32_t>(SB) * yb;
  }
};

// One sample loop for the whole group. The old target and result samples are read before they are
// written, as each node's kernel reads its output's sample before merging into it.
template <typename Edge, typename A, typename B, typename Shape>
void fused(const ZR_Fused_Group::Block& k) {
  typename A::Step a = A::load(*k.a);
  typename B::Step b = B::load(*k.b);
  const ZR_Fused_Group::Form form = k.form;
  const Edge edge(k);
  int32_t* const target = k.target;
  int32_t* const result = k.result;
  const int32_t n = k.n;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t x = edge.in(i);
    const uint32_t ya = static_cast<uint32_t>(a(x));
    const uint32_t yb = static_cast<uint32_t>(b(x));
    if constexpr (Shape::kCopiesResult) {
      const uint32_t t = Shape::target(form, 0, 0, ya, yb);
      target[i] = static_cast<int32_t>(t);
      edge.out(i, static_cast<int32_t>(t));
    } else {
      const uint32_t t =
          Shape::target(form, static_cast<uint32_t>(target[i]), static_cast<uint32_t>(x), ya, yb);
      target[i] = static_cast<int32_t>(t);
      const int32_t r = static_cast<int32_t>(Shape::result(form, static_cast<uint32_t>(result[i]), t));
      result[i] = r;
      edge.out(i, r);
    }
  }
  if (Shape::kCopiesResult && result != target)
    std::memcpy(result, target, static_cast<size_t>(n) * sizeof(int32_t));
  edge.finish(n);
  A::save(a, *k.a);
  B::save(b, *k.b);
}

// The loops of one pair of filter families, by shape: composed, then signed (+, +), (+, -), (-, +),
// (-, -).
template <typename Edge, typename A, typename B>
ZR_Fused_Group::Loop loopFor(int32_t shape) {
  static constexpr ZR_Fused_Group::Loop loops[] = {
      fused<Edge, A, B, Composed>,      fused<Edge, A, B, Signed<1, 1>>,   fused<Edge, A, B, Signed<1, -1>>,
      fused<Edge, A, B, Signed<-1, 1>>, fused<Edge, A, B, Signed<-1, -1>>,
  };
  return loops[shape];
}

template <typename Edge, typename A>
ZR_Fused_Group::Loop loopFor(const ZR_Sample_Step* b, int32_t shape) {
  if (!b) return loopFor<Edge, A, NoFilter>(shape);
  return b->family == ZR_Sample_Step::kLopass ? loopFor<Edge, A, Lopass>(shape)
                                              : loopFor<Edge, A, Bapass>(shape);
}

template <typename Edge>
ZR_Fused_Group::Loop loopFor(const ZR_Sample_Step& a, const ZR_Sample_Step* b, int32_t shape) {
  return a.family == ZR_Sample_Step::kLopass ? loopFor<Edge, Lopass>(b, shape)
                                             : loopFor<Edge, Bapass>(b, shape);
}

// The signed loop for the form, 0 (the composed one) when the form is not +-y_A +- y_B with a plain
// copy into the result.
int32_t shapeOf(const ZR_Fused_Group::Form& f, bool twoFilters) {
  const auto sign = [](uint32_t c) { return c == 1u ? 0 : c == ~0u ? 1 : -1; };
  if (f.old != 0 || f.input != 0 || f.keep != 0 || f.pass != 1) return 0;
  const int32_t a = sign(f.a);
  const int32_t b = twoFilters ? sign(f.b) : 0;
  if (a < 0 || b < 0) return 0;
  return 1 + 2 * a + b;
}

int32_t shorter(int32_t a, int32_t b) { return a < b ? a : b; }

}  // namespace

bool ZR_Fused_Group::open(ZR_Effect* node, const ZR_Sample_Step& step) {
  if (!step.input || !step.output || step.input == step.output) return false;
  count_ = 0;
  filterCount_ = 0;
  copiesOut_ = false;
  source_ = step.input;
  target_ = step.output;
  result_ = step.output;
  return add(node, step);
}

bool ZR_Fused_Group::add(ZR_Effect* node, const ZR_Sample_Step& step) {
  if (copiesOut_ || count_ == kMaxMembers) return false;
  const bool copy = step.family == ZR_Sample_Step::kCopy;
  if (step.input == source_ && step.output == target_) {
    if (!copy && filterCount_ == 2) return false;
    if (!copy) filters_[filterCount_++] = count_;
  } else if (copy && step.input == target_ && step.output && step.output != source_ &&
             step.output != target_) {
    copiesOut_ = true;
    result_ = step.output;
  } else {
    return false;
  }
  members_[count_++] = {node, step};
  return true;
}

bool ZR_Fused_Group::close() {
  if (filterCount_ == 0) return false;
  // Each member's mode applied to the composed coefficients; a copy's y is the input sample.
  Form f{1, 0, 0, 0, 0, 1};
  uint32_t* filterTerm[2] = {&f.a, &f.b};
  const int32_t inTarget = copiesOut_ ? count_ - 1 : count_;
  for (int32_t k = 0, filter = 0; k < inTarget; ++k) {
    const int32_t m = members_[k].step.mode;
    f.old *= kKeptOut[m];
    f.input *= kKeptOut[m];
    f.a *= kKeptOut[m];
    f.b *= kKeptOut[m];
    *(members_[k].step.family == ZR_Sample_Step::kCopy ? &f.input : filterTerm[filter++]) += kPassedY[m];
  }
  if (copiesOut_) {
    const int32_t m = members_[count_ - 1].step.mode;
    f.keep = kKeptOut[m];
    f.pass = kPassedY[m];
  }
  form_ = f;
  const ZR_Sample_Step& a = members_[filters_[0]].step;
  const ZR_Sample_Step* b = filterCount_ == 2 ? &members_[filters_[1]].step : nullptr;
  const int32_t shape = shapeOf(f, b != nullptr);
  loops_[0] = loopFor<FromBuffers>(a, b, shape);
  loops_[1] = loopFor<FromFloats>(a, b, shape);
  return true;
}

bool ZR_Fused_Group::bind() {
  const ZR_Chain_Item* link = &first()->link;
  const ZR_Chain_Item* end = link->chain ? link->chain->end() : link;
  for (int32_t k = 0; k < count_; ++k, link = link->next) {
    if (link == end) return false;
    auto* node = static_cast<ZR_Effect*>(link->data);
    Member& member = members_[k];
    // The node describes itself into place; a group that no longer matches is compiled again
    // before it runs.
    ZR_Sample_Step& step = member.step;
    const ZR_Sample_Step compiled = step;
    if (node != member.node || !node->onInBlock || !node->prepared || !node->describeStep(&step))
      return false;
    if (step.family != compiled.family || step.input != compiled.input || step.output != compiled.output ||
        step.mode != compiled.mode)
      return false;
  }
  // Each node runs as many samples as both its buffers hold; all of them must run the same.
  length_ = shorter(source_->blockLength(), target_->blockLength());
  return !copiesOut_ || shorter(target_->blockLength(), result_->blockLength()) == length_;
}

void ZR_Fused_Group::run(const ZR_Soundpipe_Edges* edges) const {
  Block k;
  k.a = &members_[filters_[0]].step;
  k.b = &members_[filters_[filterCount_ - 1]].step;
  k.source = source_->main;
  k.target = target_->main;
  k.result = result_->main;
  k.in = edges ? edges->source : nullptr;
  k.left = edges ? edges->left : nullptr;
  k.right = edges ? edges->right : nullptr;
  k.form = form_;
  k.n = length_;
  loops_[edges ? 1 : 0](k);
}
