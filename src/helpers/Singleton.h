#pragma once
#include <memory>

// A process-wide plain object made on first use with its parameterless constructor.
// Main thread only: the first access is not guarded.
template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!instance_) instance_ = std::make_unique<T>();
        return instance_.get();
    }

private:
    static inline std::unique_ptr<T> instance_;
};
