// Whether a component is of a type, answered once per pair of types and then read from a table.
#pragma once

#include <platform/core/component.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace tp::detail {

// A dense number for each dynamic type seen, from 0 in order of first sight.
int32_t dynamicTypeIndex(const std::type_info& type);

enum class KindAnswer : int8_t { Unknown, No, Yes };

// One table per asked type, indexed by the component's dynamic type. The engine runs on one
// thread, as the rest of the object model does.
template <class T>
std::vector<KindAnswer>& kindAnswers() {
    static std::vector<KindAnswer> answers;
    return answers;
}

// A dynamic_cast compares type names on this ABI, one per base walked; lookups by type run on
// every layout pass and every frame of game code, so each answer is worked out once.
template <class T>
bool isA(const Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    } else {
        const auto kind = static_cast<size_t>(component.dynamicKind());
        std::vector<KindAnswer>& answers = kindAnswers<T>();
        if (kind >= answers.size())
            answers.resize(kind + 1, KindAnswer::Unknown);
        KindAnswer& answer = answers[kind];
        if (answer == KindAnswer::Unknown)
            answer = dynamic_cast<const T*>(&component) ? KindAnswer::Yes : KindAnswer::No;
        return answer == KindAnswer::Yes;
    }
}

// The component as a T, once isA said it is one.
template <class T>
T* asKind(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(component);
    else
        return dynamic_cast<T*>(component); // an interface beside Component
}

} // namespace tp::detail
