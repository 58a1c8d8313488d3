#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace eq {

// The voices of a device or backend by id, in id order: the few map operations they use, over a
// sorted vector whose storage is kept and starts with room for the voices a game plays at once, so
// starting and ending sounds allocates nothing, not even the first sound of a session. Ids only
// grow, so a new voice goes on the end.
template <class Id, class Value>
class VoiceMap {
public:
    static constexpr std::size_t kStartingRoom = 32;

    VoiceMap() { entries_.reserve(kStartingRoom); }

    using Entry = std::pair<Id, Value>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    iterator find(const Id& id) {
        const iterator at = LowerBound(id);
        return at != entries_.end() && at->first == id ? at : entries_.end();
    }
    const_iterator find(const Id& id) const {
        const const_iterator at = std::lower_bound(entries_.begin(), entries_.end(), id, Before);
        return at != entries_.end() && at->first == id ? at : entries_.end();
    }
    bool contains(const Id& id) const { return find(id) != entries_.end(); }
    Value& operator[](const Id& id) {
        iterator at = LowerBound(id);
        if (at == entries_.end() || at->first != id) at = entries_.insert(at, Entry{id, Value{}});
        return at->second;
    }
    iterator erase(iterator at) { return entries_.erase(at); }
    std::size_t erase(const Id& id) {
        const iterator at = find(id);
        if (at == entries_.end()) return 0;
        entries_.erase(at);
        return 1;
    }
    void clear() { entries_.clear(); }

private:
    static bool Before(const Entry& entry, const Id& id) { return entry.first < id; }
    iterator LowerBound(const Id& id) {
        return std::lower_bound(entries_.begin(), entries_.end(), id, Before);
    }

    std::vector<Entry> entries_;
};

}  // namespace eq
