#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// A scene component of which one instance may exist. By default a second one removes itself at
// creation and reports the object it was on. Derived classes that override Awake call
// ClaimInstance first and go on only if it returns true.
template <class T>
class SingletonBehaviour : public eq::Component {
public:
    static T* Instance() { return instance_.get(); }

    void Awake() override { ClaimInstance(Duplicate::RemoveComponent); }

protected:
    enum class Duplicate {
        RemoveComponent,     // destroy the second component and report it
        RemoveObjectQuietly  // destroy the second component's whole object, silently
    };

    // Makes this component the instance unless another one already is; then the duplicate goes as
    // asked and the answer is false.
    bool ClaimInstance(Duplicate _duplicate) {
        T* self = static_cast<T*>(this);
        if (T* existing = Instance(); existing && existing != self) {
            if (_duplicate == Duplicate::RemoveObjectQuietly) {
                scene()->Destroy(gameObject());
            } else {
                scene()->Destroy(this);
                eq::Log::Error("An instance of this singleton already exists. " + gameObject()->name());
            }
            return false;
        }
        instance_ = self;
        return true;
    }

private:
    // A Ref, so the slot reads as empty once the instance's object is gone.
    static inline eq::Ref<T> instance_;
};
