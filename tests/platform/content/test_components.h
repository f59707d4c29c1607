// A content folder written by the test, and the component types its files name.
#pragma once

#include <platform/core/component_registry.h>
#include <platform/core/game_object.h>
#include <platform/core/type_decl.h>

#include <tests/support/temp_content_folder.h>

#include <string>
#include <vector>

namespace tp::content_tests {

// The members cover different kinds of value a file can set: numbers, text, colour, vector, a link
// to an object, a link to a component and a list. The defaults are what a field holds when the
// file leaves it out.
class Mover : public Component {
public:
    float speed = 0;
    int32_t count = 0;
    std::string label;
    Color tint;
    Vec3 offset{0, 0, 0};
    Handle<GameObject> target;
    Handle<Mover> follow;
    // std::vector<bool> packs its elements into bits and hands out proxies, so code that fills
    // lists through a reference to the element cannot treat it like other vectors.
    std::vector<bool> flags;

    static void describe(TypeDecl<Mover>& d) {
        d.field("speed", &Mover::speed).field("count", &Mover::count).field("label", &Mover::label);
        d.field("tint", &Mover::tint).field("offset", &Mover::offset);
        d.field("target", &Mover::target).field("follow", &Mover::follow);
        d.field("flags", &Mover::flags);
    }
};

class Box : public Component {
public:
    float size = 0;
    static void describe(TypeDecl<Box>& d) { d.field("size", &Box::size); }
};

// Both handles have the same type, so a file can point them at different Boxes of one object.
class Picker : public Component {
public:
    Handle<Box> box;
    Handle<Box> first;
    std::vector<Handle<GameObject>> items;
    TemplateRef spawns;

    static void describe(TypeDecl<Picker>& d) {
        d.field("box", &Picker::box).field("first", &Picker::first);
        d.field("items", &Picker::items).field("spawns", &Picker::spawns);
    }
};

// The registry is shared by the whole process, so the static guard limits registration to the
// first call.
inline void registerContentTypes() {
    static const bool registered = [] {
        auto& registry = ComponentRegistry::instance();
        registry.add<Mover>("Mover");
        registry.add<Box>("Box");
        registry.add<Picker>("Picker");
        return true;
    }();
    (void)registered;
}

using ContentFolder = test_support::TempContentFolder;

} // namespace tp::content_tests
