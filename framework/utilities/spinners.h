// Components that turn their object at rotationSpeed degrees a second about one axis.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

namespace framework {

// About the object's own z.
class SimpleRotation : public tp::Component {
public:
    float rotationSpeed = 20;
    static void describe(tp::TypeDecl<SimpleRotation>& d) {
        d.field("rotationSpeed", &SimpleRotation::rotationSpeed);
    }
    void update() override;
};

// About the object's own x.
class XRotation : public tp::Component {
public:
    float rotationSpeed = 20;
    static void describe(tp::TypeDecl<XRotation>& d) {
        d.field("rotationSpeed", &XRotation::rotationSpeed);
    }
    void update() override;
};

// About the object's own y.
class YRotation : public tp::Component {
public:
    float rotationSpeed = 20;
    static void describe(tp::TypeDecl<YRotation>& d) {
        d.field("rotationSpeed", &YRotation::rotationSpeed);
    }
    void update() override;
};

// About z: the object's own when isSelf, else the world's.
class ZRotation : public tp::Component {
public:
    float rotationSpeed = 20;
    bool isSelf = false;
    static void describe(tp::TypeDecl<ZRotation>& d) {
        d.field("rotationSpeed", &ZRotation::rotationSpeed).field("isSelf", &ZRotation::isSelf);
    }
    void update() override;
};

} // namespace framework
