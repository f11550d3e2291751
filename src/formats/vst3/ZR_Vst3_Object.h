#pragma once
#include <atomic>
#include <cstdint>

#include "formats/vst3/ZR_Vst3_Abi.h"

/// What every object made for the other side of the interface shares (the plug-in's for its host,
/// a host's for the plug-in): the interfaces it implements, its references counted (its maker and
/// each holder on either side hold one), the object deleted with the last, and the answers to
/// queryInterface. Self is the object's class. [any thread]
template <class Self, class... Interfaces>
class ZR_Vst3_Object : public Interfaces... {
 public:
  uint32_t ZR_COM_CALL addRef() override { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t ZR_COM_CALL release() override {
    const uint32_t left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete static_cast<Self*>(this);
    return left;
  }

 protected:
  ZR_Vst3_Object() = default;
  ~ZR_Vst3_Object() = default;

  /// Answers for Interface when iid names it or one of Names (the interfaces it extends, which
  /// name the same table); the answer holds a reference.
  template <class Interface, class... Names>
  bool offer(const vst3::TUID iid, void** obj) {
    if (!(Interface::iid == iid) && !(... || (Names::iid == iid))) return false;
    *obj = static_cast<Interface*>(static_cast<Self*>(this));
    addRef();
    return true;
  }
  /// What queryInterface answers for an interface the object has not.
  static vst3::tresult refuse(void** obj) {
    if (obj) *obj = nullptr;
    return obj ? vst3::kNoInterface : vst3::kInvalidArgument;
  }

 private:
  std::atomic<uint32_t> references_{1};  // the maker's
};
