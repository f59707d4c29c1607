// What a component asks of its object and engine: enabling, sequences, delayed calls, messages.
#include <platform/core/component.h>
#include <platform/core/component_kind.h>
#include <platform/core/engine.h>

#include <typeindex>
#include <unordered_map>

namespace tp {

// Passes a component's requests on to the engine of its owning object. An object that is detached
// has no engine, so most calls test for one first and then do nothing or return an empty result.
// The sequences and delayed calls themselves are kept by the engine, with the component as their
// owner.
Component::~Component() = default;

int32_t detail::dynamicTypeIndex(const std::type_info& type) {
    static std::unordered_map<std::type_index, int32_t> indices;
    // The size is read before the insertion, so the first type gets 0 and the second 1; a type
    // seen before keeps its number.
    const auto [it, added] =
        indices.try_emplace(std::type_index(type), static_cast<int32_t>(indices.size()));
    return it->second;
}

int32_t Component::dynamicKind() const {
    if (dynamicKind_ < 0)
        dynamicKind_ = detail::dynamicTypeIndex(typeid(*this));
    return dynamicKind_;
}

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return *owner_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // Counted before the engine runs onEnable or onDisable, so a result cached against this
    // counter is already stale inside those hooks.
    ++enableChanges_;
    if (Engine* e = owner_->engine())
        e->componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && isAlive() && owner_->activeInHierarchy();
}

SequenceHandle Component::startSequence(Sequence sequence) {
    // The component's own enabled flag is not asked: a disabled component on an active object can
    // start a sequence.
    if (!isAlive() || !owner_->activeInHierarchy() || !owner_->engine())
        return {};
    return engine().sequences().start(*this, std::move(sequence));
}

void Component::stopSequence(const SequenceHandle& handle) {
    if (Engine* e = owner_->engine())
        e->sequences().stop(handle);
}

void Component::stopAllSequences() {
    if (Engine* e = owner_->engine())
        e->sequences().stopAllOf(*this);
}

void Component::invoke(std::string_view method, float delay) {
    // A period of -1 marks a call that runs once.
    if (isAlive() && owner_->engine())
        engine().invoke(*this, method, delay, -1);
}

void Component::invokeRepeating(std::string_view method, float delay, float period) {
    // The engine takes a period of zero or less as a single call, so such a period becomes one
    // fixed step to keep the call repeating.
    if (isAlive() && owner_->engine())
        engine().invoke(*this, method, delay, period > 0 ? period : Time::fixedDeltaTime());
}

void Component::cancelInvoke(std::string_view method) {
    // To the engine an empty name means every method, so it is stopped here; the overload without
    // a name asks for that on purpose.
    if (Engine* e = owner_->engine(); e && !method.empty())
        e->cancelInvoke(*this, method);
}

void Component::cancelInvoke() {
    if (Engine* e = owner_->engine())
        e->cancelInvoke(*this, {});
}

bool Component::isInvoking(std::string_view method) const {
    Engine* e = owner_->engine();
    return e && !method.empty() && e->isInvoking(*this, method);
}

bool Component::isInvoking() const {
    Engine* e = owner_->engine();
    return e && e->isInvoking(*this, {});
}

bool Component::sendMessage(std::string_view method, const MethodArg& arg) const {
    return owner_->sendMessage(method, arg);
}

} // namespace tp
