// What a component offers so that tweens can fade it or fill it.
#pragma once

namespace tp {

// Implemented by components whose opacity can be tweened (images, texts, canvas groups).
class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;
};

// Implemented by components with a fill amount in [0, 1] (filled images).
class Fillable {
public:
    virtual ~Fillable() = default;
    virtual float fillAmount() const = 0;
    virtual void setFillAmount(float amount) = 0;
};

} // namespace tp
