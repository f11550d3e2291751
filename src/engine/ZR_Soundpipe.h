#pragma once
#include <atomic>
#include <cstdint>

#include "cmd/ZR_Chain.h"
#include "cmd/ZR_Object.h"
#include "engine/ZR_Fused_Group.h"

class ZR_Buffer;
class ZR_Effect;

/// Float audio at a soundpipe's edges for one block: the input buffer is filled from source, and the
/// output buffer leaves to left and right, both through the engine's float boundary
/// (kernels/ZR_kern_float.h), as many samples as each buffer holds in the block.
struct ZR_Soundpipe_Edges {
  const float* source;
  ZR_Buffer* input;
  ZR_Buffer* output;
  float* left;
  float* right;
};

/// Owns a signal graph: the effect chain, run in order once per block, and the buffer list.
/// While it is current, every buffer and effect that a command creates joins it.
///
/// Nodes publish coefficient sets as pending; a block takes every node's pending set at its start,
/// all at once, and only while no edit is open. A change that spans nodes (one cutoff for the
/// low-pass and the band-pass) is one edit, so no block runs with parts of two changes.
///
/// The chain is compiled into fused groups (ZR_Fused_Group) at its first steady block and again
/// after any change: a steady block (no node switching on or off, no coefficient set taken) runs
/// each group as one sample loop and every other node by its own pass; any other block runs every
/// node by its own pass. Both give the same bits.
class ZR_Soundpipe : public ZR_Object {
 public:
  /// One change of pending coefficient sets, open for the life of the scope; edits nest and may
  /// overlap from several threads. A null soundpipe makes it do nothing. [any command thread]
  /// No allocation, no locks.
  class Edit {
   public:
    explicit Edit(ZR_Soundpipe* pipe);
    ~Edit();
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

   private:
    ZR_Soundpipe* pipe_;
  };

  /// A new soundpipe becomes the current one at once. [building thread]
  ZR_Soundpipe();
  /// Stops being current and lets go of the effects and buffers still in its lists, which it does
  /// not own; a buffer that followed its block length keeps the length it has. [building thread]
  ~ZR_Soundpipe() override;
  ZR_Soundpipe(const ZR_Soundpipe&) = delete;
  ZR_Soundpipe& operator=(const ZR_Soundpipe&) = delete;

  /// Runs one block through the chain; returns 0. The pending coefficient sets and each effect's
  /// on flag are taken once, here, so they are steady for the whole block whatever other threads
  /// write; the nodes that will run are prepared here too. [audio] No allocation, no locks.
  int32_t process();
  /// The same from and to float audio: the edges' input is converted into its buffer before the
  /// chain runs and the output buffer out after it, or, where the chain is one fused group from the
  /// input buffer to the output buffer, inside the group's sample loop. [audio] No allocation, no
  /// locks.
  int32_t process(const ZR_Soundpipe_Edges& edges);
  /// Clears every buffer's main samples and resets every effect. [the thread that runs blocks]
  void clear();

  /// Fused groups that ran in the last block. [the thread that runs blocks]
  int32_t fusedGroups() const { return fused_; }
  /// The chain gained, lost or reordered a node: its groups are found again before the next steady
  /// block, so a node that joins a group runs in its loop. [the thread that edits the chain, which
  /// runs no block meanwhile]
  void chainChanged() { stale_ = true; }

  int32_t blockLength = 0;
  bool fusing = true;  // false: every block runs node by node (the reference the fused path equals)
  ZR_Chain effects;    // links of ZR_Effect, in processing order
  ZR_Effect* insertionPoint = nullptr;  // new effects go in front of it; null: at the end
  ZR_Chain buffers;                     // links of ZR_Buffer
  ZR_Chain followers;                   // followLinks of the buffers that follow its block length

  /// The soundpipe being built, null while no graph is being built.
  static ZR_Soundpipe* current;

  /// Makes a soundpipe; the word "current" after the class name returns the current one instead.
  static ZR_Object* create();
  static ZR_value m_bl(ZR_Object* object, ZR_value value);
  static ZR_value m_be(ZR_Object* object, ZR_value value);
  static ZR_value m_b(ZR_Object* object, ZR_value value);
  static ZR_value m_e(ZR_Object* object, ZR_value value);
  static const ZR_Option table[];

 private:
  /// Takes every node's pending coefficients when edits closed since the last time and none is
  /// open, and says whether it did; otherwise the sets in force stay. [audio] No allocation, no
  /// locks.
  bool commitPending();
  /// One block; edges may be null. [audio] No allocation, no locks.
  void run(const ZR_Soundpipe_Edges* edges);
  /// Every node by its own pass, the on flags' transitions included. [audio]
  void runNodes(const ZR_Soundpipe_Edges* edges);
  /// The fused groups as one loop each and the other nodes by their own pass: a steady block. [audio]
  void runFused(const ZR_Soundpipe_Edges* edges);
  /// Finds the groups of the chain as it stands in this block. [audio] No allocation, no locks.
  void compile();

  static constexpr int32_t kMaxGroups = 8;
  ZR_Fused_Group groups_[kMaxGroups];
  int32_t groupCount_ = 0;
  bool stale_ = true;  // compile before the next steady block
  int32_t fused_ = 0;

  // Low 16 bits: edits open now; the bits above count the edits closed. Closing adds 0xFFFF, which
  // takes one from the first and adds one to the second in one step.
  static constexpr uint32_t kOpenMask = 0xFFFF;
  std::atomic<uint32_t> edits_{0};
  uint32_t committed_ = 0;  // the edits_ value last committed; the audio thread's own
};
