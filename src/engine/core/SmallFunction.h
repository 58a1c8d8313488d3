#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eq {

template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

namespace detail {
template <class F>
constexpr bool kMayBeEmpty = std::is_pointer_v<F> || std::is_member_pointer_v<F>;
template <class Signature>
constexpr bool kMayBeEmpty<std::function<Signature>> = true;
}  // namespace detail

// A callable kept inside the object, never on the heap: callbacks made in play (tweens, transitions,
// delayed calls) cost no allocation. A callable whose captures do not fit `Capacity` bytes does not
// compile; capture less (a Ref and a few numbers fit). Copies and moves copy or move the callable.
template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, SmallFunction> && std::is_invocable_r_v<R, F&, Args...>)
        SmallFunction(F&& callable) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "the callable's captures do not fit; capture less");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        if constexpr (detail::kMayBeEmpty<Stored>)
            if (!callable) return;  // an empty std::function or a null pointer stays empty
        ::new (storage_) Stored(std::forward<F>(callable));
        ops_ = &kOps<Stored>;
    }
    SmallFunction(const SmallFunction& other) {
        if (other.ops_) other.ops_->copy(other.storage_, storage_);
        ops_ = other.ops_;
    }
    SmallFunction(SmallFunction&& other) noexcept {
        if (other.ops_) other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    SmallFunction& operator=(const SmallFunction& other) {
        if (this != &other) {
            SmallFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_) other.ops_->move(other.storage_, storage_);
            ops_ = std::exchange(other.ops_, nullptr);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*copy)(const void*, void*);
        void (*move)(void*, void*);  // moves into fresh storage and destroys the source
        void (*destroy)(void*);
    };
    template <class F>
    static constexpr Ops kOps{
        [](void* f, Args&&... args) -> R { return (*static_cast<F*>(f))(std::forward<Args>(args)...); },
        [](const void* from, void* to) { ::new (to) F(*static_cast<const F*>(from)); },
        [](void* from, void* to) {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* f) { static_cast<F*>(f)->~F(); }};

    void Reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }

    alignas(std::max_align_t) mutable std::byte storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace eq
