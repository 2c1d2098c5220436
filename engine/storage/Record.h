#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

// A plain record lists its persistent fields, in declaration order, through a visitor:
//
//     struct Progress {
//         int level = 0;
//         std::vector<int> styles;
//         template <class V> void VisitFields(V& v) {
//             v("level", level);
//             v("styles", styles);
//         }
//     };
//
// A derived record calls its base's VisitFields first so base fields come first in the file.
// VisitFields must only hand out references; the writers call it on records they treat as const.
//
// Field types: bool, the integer types, enums (stored as their integer value), float, double,
// std::string, nested records, and std::vector of any of those.
namespace Detail {

struct FieldProbe {
    template <class F>
    void operator()(const char* /*name*/, F& /*field*/) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace Detail

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, Detail::FieldProbe& probe) {
    record.VisitFields(probe);
};

}  // namespace Engine
