#pragma once
#include <string>

#include "engine/assets/JsonCodec.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Holds the place of a page or popup in the UI until the page is built from its template, in the
// stand-in's place, name and turn, and the stand-in goes: when first asked for, or while the main page
// is up (UIManager builds one a frame from the second frame on). Pages start hidden, so until then
// nothing of theirs would have woken, listened or drawn: building them late changes only when their
// templates are read.
class PageStandIn : public eq::Component {
public:
    // A template by resource path ("UI/WinPage"): reading it checks the file is there, without
    // loading it, so a wrong name is reported where it is written.
    struct TemplatePath {
        std::string path;
    };

    TemplatePath page;

    template <class V>
    void Visit(V& v) {
        FIELD(page);
    }

    // The page built in this stand-in's place, or nullptr (logged) when its template does not load.
    eq::GameObject* Build();
};

// A page or popup of type T that is built the first time it is asked for. In a scene it is the path of
// the page's object, or of its stand-in until it is built.
template <class T>
class LazyPage {
public:
    // The page, built now if it was not yet.
    T* get() const {
        if (made_ || !at_) return made_.get();
        if (T* page = at_->GetComponent<T>()) {
            made_ = page;
        } else if (PageStandIn* standIn = at_->GetComponent<PageStandIn>()) {
            eq::GameObject* built = standIn->Build();
            made_ = built ? built->GetComponent<T>() : nullptr;
            at_ = built ? built->transform() : nullptr;
        }
        return made_.get();
    }
    // The page if it was built, without building it: for questions such as "is it open?".
    T* built() const { return pending() ? nullptr : get(); }
    // A stand-in still waits for the page to be built (one whose template did not load waits no more).
    bool pending() const { return !made_ && at_ && at_->GetComponent<PageStandIn>() != nullptr; }
    // Takes a page built elsewhere.
    LazyPage& operator=(T* page) {
        made_ = page;
        at_ = page ? page->transform() : nullptr;
        return *this;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    friend struct eq::JsonCodec<LazyPage<T>>;
    mutable eq::Ref<eq::Transform> at_;
    mutable eq::Ref<T> made_;
};

namespace eq {
template <>
struct JsonCodec<PageStandIn::TemplatePath> {
    static void Read(const nlohmann::json& json, PageStandIn::TemplatePath& value, JsonReader& reader);
    static nlohmann::json Write(const PageStandIn::TemplatePath& value, JsonWriter&) { return value.path; }
};

template <class T>
struct JsonCodec<LazyPage<T>> {
    static void Read(const nlohmann::json& json, LazyPage<T>& value, JsonReader& reader) {
        value.made_.reset();
        JsonCodec<Ref<Transform>>::Read(json, value.at_, reader);
    }
    static nlohmann::json Write(const LazyPage<T>& value, JsonWriter& writer) {
        if (T* page = value.made_.get()) return JsonCodec<Ref<Transform>>::Write(page->transform(), writer);
        return JsonCodec<Ref<Transform>>::Write(value.at_, writer);
    }
};
}  // namespace eq
