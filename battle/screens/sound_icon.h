// The sound and music icons of the battle screens. The icons keep the look content gives them:
// the updaters accept the switch and change nothing.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <string>

namespace tp {
class Image;
} // namespace tp

namespace battle {

class UISound final : public tp::Component {
public:
    // The first live one.
    static inline tp::Handle<UISound> Instance;

    std::string soundOnSprite;
    std::string soundOffSprite;
    tp::Handle<tp::Image> soundImage;
    tp::Handle<tp::Image> soundImage2;
    std::string musicOnSprite;
    std::string musicOffSprite;
    tp::Handle<tp::Image> musicImage;

    static void describe(tp::TypeDecl<UISound>& d);
    static void UpdateSoundIcon(bool on);
    static void UpdateMusicIcon(bool on);
    void awake() override;
};

} // namespace battle
