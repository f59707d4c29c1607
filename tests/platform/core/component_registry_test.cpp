// The registry finds each component type by its C++ type, whatever namespace it lives in, and
// knows which per-frame hooks the type has.
#include <platform/core/component.h>
#include <platform/core/component_registry.h>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tp::registry_tests {

template <int N>
class Named final : public Component {};

namespace {

template <int N>
class Unnamed final : public Component {};

struct Registered {
    const std::type_info* type;
    std::string name;
};

template <int... N>
std::vector<Registered> registerAll(std::integer_sequence<int, N...>) {
    std::vector<Registered> all;
    auto& registry = ComponentRegistry::instance();
    ((all.push_back({&typeid(Named<N>), registry.add<Named<N>>("Named" + std::to_string(N)).name}),
      all.push_back(
          {&typeid(Unnamed<N>), registry.add<Unnamed<N>>("Unnamed" + std::to_string(N)).name})),
     ...);
    return all;
}

// Types of unnamed namespaces (as tests and local helpers declare them) beside named ones: on
// 32-bit ARM the two kinds do not order consistently, which an ordered map by type cannot take.
TEST(ComponentRegistry, FindsEveryTypeByItselfAmongNamedAndUnnamedNamespaces) {
    for (const Registered& each : registerAll(std::make_integer_sequence<int, 12>())) {
        const ComponentType* found = ComponentRegistry::instance().find(*each.type);
        ASSERT_NE(found, nullptr) << each.name;
        EXPECT_EQ(found->name, each.name);
    }
}

class Inert final : public Component {};

class UpdatesOnly final : public Component {
public:
    void update() override {}
};

class StepsAndFollows : public Component {
public:
    void fixedUpdate() override {}
    void lateUpdate() override {}
};

class InheritsHooks final : public StepsAndFollows {};

class HidesItsHook final : public Component {
private:
    void update() override {}
};

struct HooksCase {
    const char* name;
    FrameHooks hooks;
    FrameHooks expected;
};

bool operator==(const FrameHooks& a, const FrameHooks& b) {
    return a.fixedUpdate == b.fixedUpdate && a.update == b.update && a.lateUpdate == b.lateUpdate;
}

// A type the frame loop takes for hookless is never stepped, so a miss here loses its updates.
TEST(ComponentRegistry, KnowsWhichPerFrameHooksATypeOverrides) {
    auto& registry = ComponentRegistry::instance();
    const HooksCase cases[] = {
        {"none", registry.add<Inert>("Inert").frameHooks, {false, false, false}},
        {"update", registry.add<UpdatesOnly>("UpdatesOnly").frameHooks, {false, true, false}},
        {"two", registry.add<StepsAndFollows>("StepsAndFollows").frameHooks, {true, false, true}},
        {"inherited", registry.add<InheritsHooks>("InheritsHooks").frameHooks, {true, false, true}},
        // Not visible from the registry, so taken as there.
        {"private", registry.add<HidesItsHook>("HidesItsHook").frameHooks, {false, true, false}},
    };
    for (const HooksCase& each : cases)
        EXPECT_TRUE(each.hooks == each.expected) << each.name;
}

} // namespace
} // namespace tp::registry_tests
