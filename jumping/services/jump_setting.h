// The stored sound and music switches, applied to the listener and the music when a scene starts.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

namespace jumping {

class jumpSetting final : public tp::Component {
public:
    tp::Handle<tp::GameObject> backgroundAudioSourceMgr;
    bool soundSwitch = true; // as read
    bool musicSwitch = true;

    static void describe(tp::TypeDecl<jumpSetting>& d);
    void start() override;
};

} // namespace jumping
