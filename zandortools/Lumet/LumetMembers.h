#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "zandortools/Lumet/LumetCommand.h"
#include "zandortools/Lumet/LumetValue.h"

namespace ZandorTools::Lumet {

// The marked members of one component class: its own table of getters, setters and invokers,
// declared beside the class's definition with a LumetMarks<Class> object (see below) and found
// at run time by the component's dynamic type. Nothing else lists the marked classes.
struct MemberTable {
    struct Field {
        std::string name;
        Command marker;
        std::function<Value(const Engine::Component&)> get;
        // Takes a value of the field's kind (an int field also takes a float, rounded half to
        // even); any other value is refused with false.
        std::function<bool(Engine::Component&, const Value&)> set;
    };
    struct Parameter {
        std::string name;
        ValueKind kind = ValueKind::None;
        const EnumType* enumType = nullptr;
        // The declared default; empty when the declaration has none.
        Value defaultValue;
    };
    struct Method {
        std::string name;
        Command marker;
        std::vector<Parameter> parameters;
        // Calls the method with one value per parameter; a value that does not convert leaves
        // the parameter's own default for that argument.
        std::function<void(Engine::Component&, const std::vector<Value>&)> invoke;
    };

    std::vector<Method> methods;
    std::vector<Field> fields;
    // Classes whose marks this class inherits, listed before its own.
    std::vector<std::type_index> bases;
};

// Where the tables live: one per marked class, registered when the program starts.
class MemberRegistry {
public:
    static void Register(std::type_index type, MemberTable table);
    // The table of exactly that class, or null.
    static const MemberTable* Find(std::type_index type);
    // Visits the methods, then the fields, that a component of `type` carries: the inherited
    // classes' marks first, then the class's own. Nothing for an unmarked class.
    static void Collect(std::type_index type, std::vector<const MemberTable::Method*>& methods,
                        std::vector<const MemberTable::Field*>& fields);
};

// A parameter as the marks declare it: its name, and the default when it has one.
struct Param {
    std::string name;
    Value defaultValue{};
};

namespace Detail {

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class T>
const EnumType* EnumOf() {
    if constexpr (std::is_enum_v<Plain<T>>) {
        return EnumTypeOf<Plain<T>>();
    } else {
        return nullptr;
    }
}

template <class C, class... Args, size_t... I>
void Call(C& target, void (C::*method)(Args...),
          [[maybe_unused]] const std::vector<MemberTable::Parameter>& params,
          [[maybe_unused]] const std::vector<Value>& values, std::index_sequence<I...>) {
    std::tuple<Plain<Args>...> arguments{};
    [[maybe_unused]] auto fill = [&](auto& slot, size_t index) {
        using T = std::remove_cvref_t<decltype(slot)>;
        if (index < values.size() && ValueTraits<T>::From(values[index], slot)) {
            return;
        }
        ValueTraits<T>::From(params[index].defaultValue, slot) ||
            ValueTraits<T>::From(DefaultOf(params[index].kind, params[index].enumType), slot);
    };
    (fill(std::get<I>(arguments), I), ...);
    (target.*method)(std::get<I>(arguments)...);
}

}  // namespace Detail

// Declares the marks of class C, next to C's definition:
//
//     const ZandorTools::Lumet::LumetMarks<Game::GameManager> lumetMarks([](auto& marks) {
//         marks.Method("ResetLevel", &Game::GameManager::ResetLevel, {}, {{"level"}});
//         marks.Field("size", &UAHand::size, Command::RangeFloat(0, 20));
//     });
//
// Methods may be public or not (a class marks its private ones from inside its own scope);
// fields are public data members. The declaration order is the scan order. Declare the marks in
// the file that defines the class's out-of-line virtual members: the linker keeps that file
// wherever the class is used, and with it the marks (a file nothing refers to is left out of
// the program, marks and all).
template <class C>
class LumetMarks {
public:
    template <class Build>
    explicit LumetMarks(Build&& build) {
        build(*this);
        MemberRegistry::Register(std::type_index(typeid(C)), std::move(table_));
    }

    template <class Base>
    LumetMarks& Inherit() {
        table_.bases.emplace_back(typeid(Base));
        return *this;
    }

    template <class... Args>
    LumetMarks& Method(std::string name, void (C::*method)(Args...), Command marker = {},
                       std::vector<Param> params = {}) {
        MemberTable::Method entry;
        entry.name = std::move(name);
        entry.marker = std::move(marker);
        const std::vector<ValueKind> kinds{ValueTraits<Detail::Plain<Args>>::kind...};
        const std::vector<const EnumType*> enums{Detail::EnumOf<Args>()...};
        for (size_t i = 0; i < kinds.size(); ++i) {
            MemberTable::Parameter p;
            p.kind = kinds[i];
            p.enumType = enums[i];
            if (i < params.size()) {
                p.name = params[i].name;
                p.defaultValue = params[i].defaultValue;
            } else {
                p.name = "arg" + std::to_string(i);
            }
            entry.parameters.push_back(std::move(p));
        }
        entry.invoke = [method, parameters = entry.parameters](Engine::Component& component,
                                                               const std::vector<Value>& values) {
            if (C* target = dynamic_cast<C*>(&component); target != nullptr) {
                Detail::Call(*target, method, parameters, values,
                             std::index_sequence_for<Args...>{});
            }
        };
        table_.methods.push_back(std::move(entry));
        return *this;
    }

    template <class T>
    LumetMarks& Field(std::string name, T C::*field, Command marker = {}) {
        MemberTable::Field entry;
        entry.name = std::move(name);
        entry.marker = std::move(marker);
        entry.get = [field](const Engine::Component& component) -> Value {
            const C* target = dynamic_cast<const C*>(&component);
            return target != nullptr ? ValueTraits<T>::To(target->*field) : Value{};
        };
        entry.set = [field](Engine::Component& component, const Value& value) {
            C* target = dynamic_cast<C*>(&component);
            T converted{};
            if (target == nullptr || !ValueTraits<T>::From(value, converted)) {
                return false;
            }
            target->*field = std::move(converted);
            return true;
        };
        table_.fields.push_back(std::move(entry));
        return *this;
    }

private:
    MemberTable table_;
};

}  // namespace ZandorTools::Lumet
