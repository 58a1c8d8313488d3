/*
 * Ties component types to the names they are registered under, and names the properties an
 * animation can read and write. A property is a name, a channel string and two closures, which
 * take an object and look the component up on it at every call. Where the object has no such
 * component, reading returns false and writing does nothing. Values travel as a vec4 whatever
 * their real width, so narrow ones are padded on reading and cut on writing.
 */
#include "engine/ui/UiComponents.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CameraImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCycle.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UICamera.h"

namespace eq::ui {
namespace {

// A property of a component that clips can animate, read and written whole.
template <class C, class Get, class Set>
AnimatedProperty Property(std::string name, std::string channels, Get get, Set set) {
    // The closures outlive this call, so they hold get and set by value and no component: one
    // registration serves every object.
    return {std::move(name), std::move(channels),
            [get](GameObject& object, glm::vec4& value) {
                C* component = object.GetComponent<C>();
                if (component) value = get(*component);
                return component != nullptr;
            },
            [set](GameObject& object, const glm::vec4& value) {
                if (C* component = object.GetComponent<C>()) set(*component, value);
            }};
}

void RegisterAnimatedProperties() {
    // A position of (30, -12) is read as (30, -12, 0, 0); writing takes x and y back and goes
    // through the setter.
    AnimatedProperties::Register(Property<RectTransform>(
        "anchoredPosition", "xy", [](RectTransform& r) { return glm::vec4(r.anchoredPosition(), 0, 0); },
        [](RectTransform& r, const glm::vec4& v) { r.SetAnchoredPosition(glm::vec2(v)); }));
    AnimatedProperties::Register(Property<RectTransform>(
        "sizeDelta", "xy", [](RectTransform& r) { return glm::vec4(r.sizeDelta(), 0, 0); },
        [](RectTransform& r, const glm::vec4& v) { r.SetSizeDelta(glm::vec2(v)); }));
    // Colour and alpha belong to whatever shows text or an image: a UI graphic or a text in the world.
    auto colorOf = [](GameObject& object) -> glm::vec4* {
        // The graphic wins on an object that has both. The pointer leads into the component, so
        // callers use it at once and don't keep it.
        if (auto* graphic = object.GetComponent<Graphic>()) return &graphic->color;
        if (auto* textMesh = object.GetComponent<TextMesh>()) return &textMesh->color;
        return nullptr;
    };
    // Both closures copy colorOf, as the local one is gone when this function returns.
    AnimatedProperties::Register({"color", "rgba",
                                  [colorOf](GameObject& object, glm::vec4& value) {
                                      glm::vec4* color = colorOf(object);
                                      if (color) value = *color;
                                      return color != nullptr;
                                  },
                                  [colorOf](GameObject& object, const glm::vec4& value) {
                                      if (glm::vec4* color = colorOf(object)) *color = value;
                                  }});
    AnimatedProperties::Register({"alpha", "",
                                  [colorOf](GameObject& object, glm::vec4& value) {
                                      glm::vec4* color = colorOf(object);
                                      // An alpha of 0.5 is read as 0.5 in all four places; the
                                      // setter takes x and leaves red, green and blue as they
                                      // were.
                                      if (color) value = glm::vec4(color->a);
                                      return color != nullptr;
                                  },
                                  [colorOf](GameObject& object, const glm::vec4& value) {
                                      if (glm::vec4* color = colorOf(object)) color->a = value.x;
                                  }});
    AnimatedProperties::Register(Property<Image>(
        "fillAmount", "", [](Image& i) { return glm::vec4(i.fillAmount); },
        [](Image& i, const glm::vec4& v) { i.fillAmount = v.x; }));
}

}  // namespace

void RegisterUiComponents() {
    static bool registered = false;
    if (registered) return;
    // Stays set for the rest of the run, so later calls register neither components nor properties
    // a second time.
    registered = true;
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<CameraImage>("CameraImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<PointerEvents>("PointerEvents");
    ComponentRegistry::Register<UICamera>("UICamera");
    ComponentRegistry::Register<TextCycle>("TextCycle");
    // Registered apart from its type: a button's click or an animation event reaches the method by
    // this name.
    Methods::Register<TextCycle>("Next", &TextCycle::Next);
    // Texts in the world share the UI's fonts and atlas, so they are registered with them.
    ComponentRegistry::Register<TextMesh>("TextMesh");
    RegisterAnimatedProperties();
}

}  // namespace eq::ui
