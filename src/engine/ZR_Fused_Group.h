#pragma once
#include <cstdint>

#include "engine/ZR_Sample_Step.h"

class ZR_Buffer;
class ZR_Effect;
struct ZR_Soundpipe_Edges;

/// Consecutive nodes of a soundpipe's chain run as one sample loop: nodes that all read one buffer
/// (the source) and combine their results into another (the target) by their modes, at most two
/// filters among them and copies besides, then optionally a copy of the target into a third buffer
/// (the result). Every kernel reads and writes only sample i of its arrays at step i, so running the
/// nodes' steps side by side, sample by sample, gives the bits of running them one after another.
///
/// The modes compose: each writes s out + t y with s in {-1, 0, 1} and t in {-1, 1}, all modulo
/// 2^32, so the group's target sample is old c_old + x c_x + y_A c_A + y_B c_B and its result
/// sample old_r c_keep + target c_pass. The coefficients are worked out when the group is compiled;
/// the common forms (the target is +-y_A +- y_B alone, the result a plain copy) have loops of their
/// own with the signs built in.
class ZR_Fused_Group {
 public:
  static constexpr int32_t kMaxMembers = 6;

  /// Opens the group at node, whose step is step; false when the step cannot open one (a buffer is
  /// missing, or the node reads and writes the same buffer). [audio] No allocation, no locks.
  bool open(ZR_Effect* node, const ZR_Sample_Step& step);
  /// Takes the next node of the chain; false when it does not belong to the group, which is then
  /// complete. [audio] No allocation, no locks.
  bool add(ZR_Effect* node, const ZR_Sample_Step& step);
  /// Completes the group: works out its coefficients and picks its loop; false when it holds no
  /// filter, so that a loop of its own gains nothing. [audio] No allocation, no locks.
  bool close();

  /// Checks that the chain from the group's first node still holds its members as they were
  /// compiled (the same nodes, on, prepared, in the same families, modes and buffers), and takes
  /// their coefficients and state words and the block's length; false when anything changed or the
  /// members' lengths differ. [audio] No allocation, no locks.
  bool bind();
  /// Runs the bound block: from the source buffer, or with edges from their float audio, which the
  /// loop also writes into the source buffer; into the target and result buffers, and with edges
  /// also out to their float audio. [audio] No allocation, no locks.
  void run(const ZR_Soundpipe_Edges* edges) const;

  ZR_Effect* first() const { return members_[0].node; }
  /// The chain links the group covers, first included.
  int32_t span() const { return count_; }
  ZR_Buffer* source() const { return source_; }
  /// The buffer the group's last node writes: the copy's output, or the target.
  ZR_Buffer* result() const { return result_; }
  /// The samples the bound block runs.
  int32_t length() const { return length_; }

  /// The coefficients of the composed modes (unsigned: the sums wrap).
  struct Form {
    uint32_t old, input, a, b;  // the target sample's
    uint32_t keep, pass;        // the result sample's
  };
  /// What a loop runs in one block.
  struct Block {
    const ZR_Sample_Step* a;  // the filters' steps; b is a's when the group has one filter
    const ZR_Sample_Step* b;
    int32_t* source;
    int32_t* target;
    int32_t* result;
    const float* in;  // the edges' float audio, null without edges
    float* left;
    float* right;
    Form form;
    int32_t n;
  };
  using Loop = void (*)(const Block& block);

 private:
  struct Member {
    ZR_Effect* node;
    ZR_Sample_Step step;
  };

  Member members_[kMaxMembers];
  int32_t count_ = 0;
  int32_t filters_[2] = {};  // member indices of the filters, in chain order
  int32_t filterCount_ = 0;
  bool copiesOut_ = false;  // the last member copies the target into the result
  ZR_Buffer* source_ = nullptr;
  ZR_Buffer* target_ = nullptr;
  ZR_Buffer* result_ = nullptr;
  Form form_{};
  Loop loops_[2] = {};  // from the source buffer; from float audio
  int32_t length_ = 0;
};
