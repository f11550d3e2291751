#pragma once
#include <atomic>

namespace ZR_coefficient_set_detail {
template <typename>
struct Pending;
template <typename Node, typename Value>
struct Pending<std::atomic<Value> Node::*> {
  using Class = Node;
  using Type = Value;
};
}  // namespace ZR_coefficient_set_detail

/// The coefficients a node derives from its options, taken by its blocks as one set. The node's
/// atomics First, Rest... hold the pending set; publish stores them as one edit of the node's
/// soundpipe, and at the start of a block that no edit overlaps the soundpipe has every node stage
/// its pending set and then commit it. A block thus runs with the whole of one change, never with
/// parts of two, and one edit that changes several nodes reaches them in the same block.
///
/// Set is what a block reads: an aggregate whose members take the atomics' values in their order,
/// or the value's own type for a set of one. Declared after the atomics it names, the set starts
/// with their values in force.
template <typename Set, auto First, auto... Rest>
class ZR_Coefficient_Set {
 public:
  using Node = typename ZR_coefficient_set_detail::Pending<decltype(First)>::Class;

  explicit ZR_Coefficient_Set(const Node& node) {
    stage(node);
    commit();
  }

  /// Makes the values, in the order of the atomics, the pending set, as one edit of the node's
  /// soundpipe. [command thread] No allocation, no locks.
  void publish(Node& node, typename ZR_coefficient_set_detail::Pending<decltype(First)>::Type first,
               typename ZR_coefficient_set_detail::Pending<decltype(Rest)>::Type... rest) {
    node.publish([&] {
      (node.*First).store(first, std::memory_order_release);
      ((node.*Rest).store(rest, std::memory_order_release), ...);
    });
  }
  /// Copies the pending set aside. [audio] No allocation, no locks.
  void stage(const Node& node) {
    staged_ =
        Set{(node.*First).load(std::memory_order_acquire), (node.*Rest).load(std::memory_order_acquire)...};
  }
  /// Makes the copy the set in force. [audio] No allocation, no locks.
  void commit() { inForce_ = staged_; }
  /// The set of the block being run. [audio]
  const Set& inForce() const { return inForce_; }

 private:
  Set staged_{};
  Set inForce_{};
};
