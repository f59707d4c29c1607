// Finding an object by its path, and the path each object is found by.
#include <platform/core/engine.h>
#include <platform/headless/object_paths.h>

#include <charconv>
#include <optional>
#include <vector>

namespace tp {

namespace {

// Turns paths into objects and objects into paths, both by one numbering: how many earlier
// siblings share the name. objectAtPath goes down from the roots through findBelow, which reads
// each segment with parseSegment; uniquePath climbs from the object to its root and writes each
// segment with pathSegment. The two directions must change together, or a written path would stop
// finding its object.
struct Segment {
    std::string_view name;
    std::optional<int32_t> index;
};

// "Name[12]" is Name with index 12; anything else is a plain name.
Segment parseSegment(std::string_view text) {
    if (!text.ends_with(']'))
        return {text, std::nullopt};
    const size_t open = text.rfind('[');
    if (open == std::string_view::npos || text.size() - open < 3) // "[", a digit, "]"
        return {text, std::nullopt};
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    int32_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character that is not a digit and accepts a minus sign, so
    // "A[2x]", "A[-1]" and an index too large for int32_t need these tests to stay plain names.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-')
        return {text, std::nullopt};
    return {text.substr(0, open), index};
}

bool looksIndexed(std::string_view name) {
    return parseSegment(name).index.has_value();
}

std::vector<GameObject*> liveChildren(const GameObject& parent) {
    std::vector<GameObject*> live;
    for (const auto& child : parent.children())
        if (child->isAlive())
            live.push_back(child.get());
    return live;
}

GameObject* findBelow(const std::vector<GameObject*>& siblings, std::string_view path) {
    const size_t slash = path.find('/');
    const Segment segment = parseSegment(path.substr(0, slash));
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    int32_t seen = 0;
    for (GameObject* sibling : siblings) {
        if (sibling->name() != segment.name)
            continue;
        // seen counts the namesakes passed. For "Coin[1]" the first Coin compares 0 and is
        // skipped, the second compares 1 and is taken.
        if (segment.index && seen++ != *segment.index)
            continue;
        if (slash == std::string_view::npos)
            return sibling;
        if (GameObject* found = findBelow(liveChildren(*sibling), rest))
            return found;
        // An index names one sibling, so a dead end below it ends the search; without one, the
        // loop tries the next namesake.
        if (segment.index)
            return nullptr;
    }
    return nullptr;
}

// How many live siblings before this object share its name.
int32_t indexAmongNamesakes(const GameObject& object, const std::vector<GameObject*>& siblings) {
    int32_t index = 0;
    for (const GameObject* sibling : siblings) {
        if (sibling == &object)
            break;
        if (sibling->name() == object.name())
            ++index;
    }
    return index;
}

} // namespace

GameObject* objectAtPath(const Engine& engine, std::string_view path) {
    if (!path.starts_with('/') || path.size() < 2)
        return nullptr;
    return findBelow(engine.roots(), path.substr(1));
}

std::string pathSegment(const std::string& name, int32_t index) {
    // A name that ends like an index gets a real one even at 0: "Slot[2]" becomes "Slot[2][0]",
    // which parseSegment splits at the last bracket into the name Slot[2] and index 0.
    if (index == 0 && !looksIndexed(name))
        return name;
    return name + "[" + std::to_string(index) + "]";
}

std::string uniquePath(const GameObject& object) {
    std::string path;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const std::vector<GameObject*> siblings =
            o->parent() ? liveChildren(*o->parent())
                        : (o->engine() ? o->engine()->roots() : std::vector<GameObject*>{});
        // The climb goes from leaf to root, so each segment is put in front of those already
        // there.
        path.insert(0, "/" + pathSegment(o->name(), indexAmongNamesakes(*o, siblings)));
    }
    return path;
}

} // namespace tp
