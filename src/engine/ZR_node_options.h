#pragma once
#include <atomic>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "cmd/ZR_Option.h"
#include "cmd/ZR_value_read.h"
#include "engine/ZR_Effect.h"

// A node declares its options in its table: each template below is the handler of one kind of
// option for the member a member pointer names, so one row is the whole cost of an option:
//
//   ZR_OPTION("is", ZR_number_option<&ZR_Effect_Copy::inStride, ZR_at_least<1>>),
//
// All of them keep the command protocol: a value of the right kind that the option takes sets it,
// anything else leaves the old value; the answer is always the current value. Options run on the
// thread that issues the command; fields that blocks read are atomics, stored relaxed.

namespace ZR_node_options_detail {

template <typename>
struct Member;
template <typename Node, typename Type>
struct Member<Type Node::*> {
  using Class = Node;
};

// The one cast of a handler: the object a command acts on, as the class that declares the member.
template <auto Pointer>
auto& self(ZR_Object* object) {
  return *static_cast<typename Member<decltype(Pointer)>::Class*>(object);
}

inline bool read(const ZR_value& value, int32_t* result) { return ZR_number_truncated(value, result); }
inline bool read(const ZR_value& value, float* result) { return ZR_number_real(value, result); }

inline ZR_value answer(bool v) { return ZR_value::integer(v ? 1 : 0); }
inline ZR_value answer(int32_t v) { return ZR_value::integer(v); }
inline ZR_value answer(float v) { return ZR_value::real(v); }
inline ZR_value answer(double v) { return ZR_value::real(static_cast<float>(v)); }

}  // namespace ZR_node_options_detail

/// Which numbers a number option takes; each refuses not a number. Without one every number is
/// taken.
template <int32_t Least>
bool ZR_at_least(int32_t v) {
  return v >= Least;
}
inline bool ZR_non_negative(float v) { return v >= 0; }
inline bool ZR_finite(float v) { return std::isfinite(v); }
inline bool ZR_finite_non_negative(float v) { return v >= 0 && std::isfinite(v); }

/// What a number option does once it has taken a value.
enum class ZR_then {
  keep,       // nothing more
  recompute,  // the node derives its coefficients again (ZR_Effect::recompute)
};

/// The constructor of a class that commands create: a new Node, made the usual way.
template <typename Node>
ZR_Object* ZR_construct() {
  return new Node;
}

/// A buffer option ("i", "o", ...): a buffer or 0 sets the slot, any other value leaves it;
/// answers the buffer. [building thread]
template <auto Slot>
ZR_value ZR_buffer_option(ZR_Object* object, ZR_value value) {
  return ZR_Effect::bufferOption(&(ZR_node_options_detail::self<Slot>(object).*Slot), value);
}

/// A number option on an atomic field: an int32_t takes an integer or a real truncated toward zero,
/// a bool the same read as value != 0, a float or double an integer or a real as a float. Accept
/// (null: every number) decides which numbers are taken. Answers the field: an integer (a bool as
/// 0 or 1) or a real.
template <auto Field, auto Accept = nullptr, ZR_then Then = ZR_then::keep>
ZR_value ZR_number_option(ZR_Object* object, ZR_value value) {
  auto& node = ZR_node_options_detail::self<Field>(object);
  auto& field = node.*Field;
  using Type = typename std::remove_reference_t<decltype(field)>::value_type;
  std::conditional_t<std::is_floating_point_v<Type>, float, int32_t> v;
  if (ZR_node_options_detail::read(value, &v)) {
    bool taken = true;
    if constexpr (!std::is_null_pointer_v<decltype(Accept)>) taken = Accept(v);
    if (taken) {
      field.store(static_cast<Type>(v), std::memory_order_relaxed);
      if constexpr (Then == ZR_then::recompute) node.recompute();
    }
  }
  return ZR_node_options_detail::answer(field.load(std::memory_order_relaxed));
}

/// An enumeration on an atomic field: a text that is one of Names (case-sensitive) sets the field
/// to its index, a bool to the second name; any other text selects Otherwise (-1: changes nothing),
/// and values of other kinds change nothing. Answers the current name.
template <auto Field, const auto& Names, int32_t Otherwise = -1>
ZR_value ZR_choice_option(ZR_Object* object, ZR_value value) {
  auto& field = ZR_node_options_detail::self<Field>(object).*Field;
  using Type = typename std::remove_reference_t<decltype(field)>::value_type;
  int32_t index = ZR_name_index(Names, static_cast<int32_t>(std::size(Names)), value);
  if (index < 0 && value.kind == ZR_KIND_TEXT && value.value.s) index = Otherwise;
  if (index >= 0) field.store(static_cast<Type>(index), std::memory_order_relaxed);
  return ZR_value::text(Names[static_cast<int32_t>(field.load(std::memory_order_relaxed))]);
}

/// A part the node made and owns (a buffer), answered as an object; a value changes nothing.
template <auto Part>
ZR_value ZR_part_option(ZR_Object* object, ZR_value) {
  return ZR_value::object(ZR_node_options_detail::self<Part>(object).*Part);
}

/// An option of its own kind, written as a member function ZR_value (ZR_value value) that keeps the
/// protocol itself.
template <auto Method>
ZR_value ZR_method_option(ZR_Object* object, ZR_value value) {
  return (ZR_node_options_detail::self<Method>(object).*Method)(value);
}
