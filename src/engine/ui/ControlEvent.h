#pragma once
#include <vector>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/MethodBinding.h"
#include "engine/core/Event.h"

namespace eq::ui {

// A control's event: the methods the scene binds by name (in JSON a list of method bindings), then the
// C++ handlers code adds (Event's Add and Remove). Bound methods take no arguments; they read the
// control's state instead.
template <class... Args>
class ControlEvent : public Event<Args...> {
public:
    std::vector<MethodBinding> bindings;

    void Invoke(Args... args) const {
        for (const MethodBinding& binding : bindings) binding.Invoke();
        this->Send(args...);
    }
};

}  // namespace eq::ui

namespace eq {
template <class... Args>
struct JsonCodec<ui::ControlEvent<Args...>> {
    static void Read(const nlohmann::json& json, ui::ControlEvent<Args...>& value, JsonReader& reader) {
        if (!json.is_array()) return reader.Expected("a list of method bindings", json);
        // Bindings resolve after the whole tree is built, into the very element they were read into,
        // so each is read in place in the final list.
        value.bindings.clear();
        value.bindings.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = reader.Enter(i);
            ReadValue(json[i], value.bindings[i], reader);
        }
    }
    static nlohmann::json Write(const ui::ControlEvent<Args...>& value, JsonWriter& writer) {
        return WriteValue(value.bindings, writer);
    }
};
}  // namespace eq
