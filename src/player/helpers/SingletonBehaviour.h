#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

// A scene component of which one instance may exist. A second one removes itself at creation and
// reports the object it was on. Derived classes that override Awake call this one first and go on
// only if Instance() is now them.
template <class T>
class SingletonBehaviour : public eq::Component {
public:
    static T* Instance() { return instance_.get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* existing = Instance(); existing && existing != self) {
            scene()->Destroy(this);
            eq::Log::Error("An instance of this singleton already exists. " + gameObject()->name());
            return;
        }
        instance_ = self;
    }

private:
    // A Ref, so the slot reads as empty once the instance's object is gone.
    static inline eq::Ref<T> instance_;
};
