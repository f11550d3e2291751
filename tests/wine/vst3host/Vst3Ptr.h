#pragma once
#include <utility>

#include "formats/vst3/ZR_Vst3_Abi.h"

/// A reference to a VST 3 object that the holder gives back (release) when it lets go: what a
/// factory made, what queryInterface answered, or one of the host's own objects.
template <class T>
class Vst3Ptr {
 public:
  Vst3Ptr() = default;
  /// Takes over a reference the caller holds.
  explicit Vst3Ptr(T* object) : object_(object) {}
  ~Vst3Ptr() { reset(); }
  Vst3Ptr(Vst3Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Vst3Ptr& operator=(Vst3Ptr&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  Vst3Ptr(const Vst3Ptr&) = delete;
  Vst3Ptr& operator=(const Vst3Ptr&) = delete;

  void reset() {
    if (object_) object_->release();
    object_ = nullptr;
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

/// The interface I of object, as its queryInterface answers, or an empty pointer.
template <class I>
Vst3Ptr<I> vst3Query(vst3::FUnknown* object) {
  void* answer = nullptr;
  if (!object || object->queryInterface(I::iid.bytes, &answer) != vst3::kResultOk || !answer) return {};
  return Vst3Ptr<I>(static_cast<I*>(answer));
}
