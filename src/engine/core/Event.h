#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace eq {

// A multicast callback. Adding appends; removing drops the last entry equal to the given
// (receiver, handler) pair; a send calls the entries present when it began, in order, even if
// handlers add or remove entries meanwhile. The list is copy-on-write, so a send never allocates.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    // A member handler: identified by the receiver and the method.
    template <class C>
    void Add(C* receiver, void (C::*method)(Args...)) {
        Append(Entry{receiver, KeyOf(method),
                     [receiver, method](Args... args) { (receiver->*method)(args...); }});
    }
    template <class C>
    void Remove(C* receiver, void (C::*method)(Args...)) {
        RemoveLast(receiver, KeyOf(method));
    }

    // A free handler identified by an owner and a small tag the owner chooses.
    void Add(const void* owner, int tag, Function function) {
        Append(Entry{owner, KeyOf(tag), std::move(function)});
    }
    void Remove(const void* owner, int tag) { RemoveLast(owner, KeyOf(tag)); }

    void Send(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) entry.function(args...);
    }

    std::size_t Count() const { return entries_ ? entries_->size() : 0; }
    void Clear() { entries_.reset(); }

private:
    struct Key {
        std::type_index type = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const Key& other) const { return type == other.type && bytes == other.bytes; }
    };
    struct Entry {
        const void* receiver;
        Key key;
        Function function;
    };

    template <class T>
    static Key KeyOf(const T& handler) {
        static_assert(sizeof(T) <= 2 * sizeof(void*));
        Key key{typeid(T), {}};
        std::memcpy(key.bytes.data(), &handler, sizeof(T));
        return key;
    }

    void Append(Entry entry) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(entry));
        entries_ = std::move(next);
    }

    void RemoveLast(const void* receiver, const Key& key) {
        if (!entries_) return;
        for (std::size_t i = entries_->size(); i-- > 0;) {
            const Entry& entry = (*entries_)[i];
            if (entry.receiver == receiver && entry.key == key) {
                auto next = std::make_shared<std::vector<Entry>>(*entries_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
};

}  // namespace eq
