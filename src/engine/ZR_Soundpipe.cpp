#include "engine/ZR_Soundpipe.h"

#include <cstring>

#include "cmd/ZR_interpreter.h"
#include "cmd/ZR_value_read.h"
#include "engine/ZR_Buffer.h"
#include "engine/ZR_Effect.h"
#include "engine/ZR_Sample_Step.h"
#include "engine/kernels/ZR_kern_float.h"

ZR_Soundpipe* ZR_Soundpipe::current = nullptr;

namespace {
ZR_Soundpipe* of(ZR_Object* object) { return static_cast<ZR_Soundpipe*>(object); }
}  // namespace

ZR_Soundpipe::ZR_Soundpipe() { current = this; }

ZR_Soundpipe::~ZR_Soundpipe() {
  if (current == this) current = nullptr;
  // The members outlive a soundpipe deleted out of order; they must not unlink from a freed list.
  effects.forEach<ZR_Effect>([](ZR_Effect* effect) {
    effect->soundpipe = nullptr;
    effect->link.chain = nullptr;
  });
  buffers.forEach<ZR_Buffer>([](ZR_Buffer* buffer) { buffer->link.chain = nullptr; });
  followers.forEach<ZR_Buffer>([](ZR_Buffer* buffer) {
    buffer->followLink.chain = nullptr;
    buffer->followed = nullptr;
    buffer->lengthSetting = buffer->count;
  });
}

ZR_Soundpipe::Edit::Edit(ZR_Soundpipe* pipe) : pipe_(pipe) {
  if (!pipe_) return;
  // Nodes store pending coefficients with release and blocks load them with acquire: a block that
  // sees one of them sees this edit open when it checks again.
  pipe_->edits_.fetch_add(1, std::memory_order_relaxed);
}

ZR_Soundpipe::Edit::~Edit() {
  if (pipe_) pipe_->edits_.fetch_add(kOpenMask, std::memory_order_release);
}

// A sequence lock with the nodes' pending sets as its data: stage them all, then keep them only if
// no edit opened or closed meanwhile. A block that finds an edit open keeps the sets in force and
// tries again at the next one.
bool ZR_Soundpipe::commitPending() {
  const uint32_t seen = edits_.load(std::memory_order_acquire);
  if (seen == committed_ || (seen & kOpenMask) != 0) return false;
  effects.forEach<ZR_Effect>([](ZR_Effect* effect) { effect->stageCoefficients(); });
  if (edits_.load(std::memory_order_relaxed) != seen) return false;
  effects.forEach<ZR_Effect>([](ZR_Effect* effect) { effect->commitCoefficients(); });
  committed_ = seen;
  return true;
}

int32_t ZR_Soundpipe::process() {
  run(nullptr);
  return 0;
}

int32_t ZR_Soundpipe::process(const ZR_Soundpipe_Edges& edges) {
  run(&edges);
  return 0;
}

namespace {

void convertIn(const ZR_Soundpipe_Edges& edges) {
  const int32_t n = edges.input->blockLength();
  for (int32_t i = 0; i < n; ++i) edges.input->main[i] = ZR_kern_float_in(edges.source[i]);
}

void convertOut(const ZR_Soundpipe_Edges& edges) {
  const int32_t n = edges.output->blockLength();
  for (int32_t i = 0; i < n; ++i) {
    const float y = ZR_kern_float_out(edges.output->main[i]);
    edges.left[i] = y;
    edges.right[i] = y;
  }
}

// The node runs in this block: it is on, or was on in the last block (its fade-out).
bool runs(const ZR_Effect* effect) { return (effect->onInBlock || effect->wasOn) && effect->prepared; }

}  // namespace

void ZR_Soundpipe::run(const ZR_Soundpipe_Edges* edges) {
  const bool tookSets = commitPending();
  buffers.forEach<ZR_Buffer>([](ZR_Buffer* buffer) { buffer->transition = 0; });
  bool steady = true;
  effects.forEach<ZR_Effect>([&steady](ZR_Effect* effect) {
    const bool on = effect->latchOn();
    if ((on || effect->wasOn) && !effect->prepared) effect->prepare();
    steady = steady && on == effect->wasOn;
  });
  fused_ = 0;
  if (!steady) stale_ = true;  // the groups hold the nodes that were on when they were compiled
  if (fusing && steady && !tookSets) return runFused(edges);
  runNodes(edges);
}

void ZR_Soundpipe::runNodes(const ZR_Soundpipe_Edges* edges) {
  if (edges) convertIn(*edges);
  effects.forEach<ZR_Effect>([](ZR_Effect* effect) {
    if (runs(effect)) effect->process();
    if (effect->onInBlock != effect->wasOn) {
      if (!effect->onInBlock) effect->reset();
      effect->wasOn = effect->onInBlock;
    }
  });
  if (edges) convertOut(*edges);
}

// The edges' input is converted just before the first node that runs, unless that node opens a
// group that reads the input buffer and whose result is the output buffer with no node running
// after it: then the group's loop converts both ways itself.
void ZR_Soundpipe::runFused(const ZR_Soundpipe_Edges* edges) {
  if (stale_) compile();
  const ZR_Soundpipe_Edges* pendingIn = edges;
  bool outputDone = false;
  int32_t next = 0;
  for (ZR_Chain_Item* link = effects.first(); link != effects.end();) {
    auto* effect = static_cast<ZR_Effect*>(link->data);
    if (next < groupCount_ && groups_[next].first() == effect) {
      ZR_Fused_Group& group = groups_[next++];
      if (group.bind()) {
        ZR_Chain_Item* after = link;
        for (int32_t k = 0; k < group.span(); ++k) after = after->next;
        bool last = true;
        for (ZR_Chain_Item* later = after; later != effects.end() && last; later = later->next)
          last = !runs(static_cast<ZR_Effect*>(later->data));
        const bool fold = pendingIn && group.source() == edges->input && group.result() == edges->output &&
                          last && group.length() == edges->input->blockLength() &&
                          group.length() == edges->output->blockLength();
        if (pendingIn && !fold) convertIn(*pendingIn);
        pendingIn = nullptr;
        group.run(fold ? edges : nullptr);
        outputDone = fold;
        ++fused_;
        link = after;
        continue;
      }
      stale_ = true;  // the group changed: its nodes run by their own pass until it is compiled again
    }
    if (runs(effect)) {
      if (pendingIn) convertIn(*pendingIn);
      pendingIn = nullptr;
      effect->process();
      outputDone = false;
    }
    link = link->next;
  }
  if (next < groupCount_) stale_ = true;  // a group's first node has left the chain or moved
  if (pendingIn) convertIn(*pendingIn);
  if (edges && !outputDone) convertOut(*edges);
}

// Greedy, in chain order: a node that can run as a step opens a group or joins the open one; any
// other node closes it. Nodes that do not run in this block close a group too.
void ZR_Soundpipe::compile() {
  stale_ = false;
  groupCount_ = 0;
  ZR_Fused_Group* open = nullptr;
  for (ZR_Chain_Item* link = effects.first(); link != effects.end(); link = link->next) {
    auto* effect = static_cast<ZR_Effect*>(link->data);
    ZR_Sample_Step step;
    const bool fusable = effect->onInBlock && effect->prepared && effect->describeStep(&step);
    if (open) {
      if (fusable && open->add(effect, step)) continue;
      if (open->close()) ++groupCount_;
      open = nullptr;
    }
    if (fusable && groupCount_ < kMaxGroups && groups_[groupCount_].open(effect, step))
      open = &groups_[groupCount_];
  }
  if (open && open->close()) ++groupCount_;
}

void ZR_Soundpipe::clear() {
  buffers.forEach<ZR_Buffer>([](ZR_Buffer* buffer) {
    if (buffer->count > 0) std::memset(buffer->main, 0, static_cast<size_t>(buffer->count) * sizeof(int32_t));
  });
  effects.forEach<ZR_Effect>([](ZR_Effect* effect) { effect->reset(); });
}

ZR_Object* ZR_Soundpipe::create() {
  // Null when there is no current soundpipe to return: the interpreter reports it.
  if (ZR_specialobject && std::strcmp(ZR_specialobject, "current") == 0) return current;
  return new ZR_Soundpipe;
}

ZR_value ZR_Soundpipe::m_bl(ZR_Object* object, ZR_value value) {
  if (value.kind == ZR_KIND_INTEGER) of(object)->blockLength = value.value.i;
  return ZR_value::integer(of(object)->blockLength);
}

ZR_value ZR_Soundpipe::m_be(ZR_Object* object, ZR_value value) {
  // Only a member can be the insertion point: a member that is deleted clears it.
  ZR_Effect* effect;
  if (value.isSet() && ZR_object_of(value, &effect) && (!effect || effect->soundpipe == of(object)))
    of(object)->insertionPoint = effect;
  return ZR_value::object(of(object)->insertionPoint);
}

ZR_value ZR_Soundpipe::m_b(ZR_Object* object, ZR_value) {
  if (current) return ZR_value::integer(0);
  current = of(object);
  return ZR_value::integer(1);
}

ZR_value ZR_Soundpipe::m_e(ZR_Object* object, ZR_value) {
  if (current != of(object)) return ZR_value::integer(0);
  current = nullptr;
  return ZR_value::integer(1);
}

const ZR_Option ZR_Soundpipe::table[] = {
    ZR_OPTION_CONSTRUCTOR(ZR_Soundpipe::create),
    ZR_OPTION("bl", m_bl),
    ZR_OPTION("be", m_be),
    ZR_OPTION("b", m_b),
    ZR_OPTION("e", m_e),
    ZR_OPTION_NEXT(ZR_Object::table),
};
