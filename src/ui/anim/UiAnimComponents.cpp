/*
 * Registers the score pop-ups, the coin flight and the decorations under the names that data files
 * use, along with the methods that delayed calls look up by name.
 */
#include "ui/anim/UiAnimComponents.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Methods.h"
#include "ui/anim/Decorations.h"
#include "ui/anim/ScoreTexts.h"
#include "ui/anim/SoftCurrencyAnim.h"
#include "ui/anim/UIPerfectAnimCounter.h"

void RegisterUiAnimComponents() {
    using eq::ComponentRegistry;
    using eq::Methods;
    // The world's score text sits with the other effects; the page pop-ups are under UI/.
    eq::AssetKinds::RegisterTemplates("Effects/ScoreText3D");
    ComponentRegistry::Register<TextAnimation>("TextAnimation");
    // ScoreTexts.cpp passes this same string to Invoke when a clip starts, so both places must
    // change together. UIScoreAnim registers the same name for its own method.
    Methods::Register("DestroyAfterAnim", &TextAnimation::DestroyAfterAnim);
    ComponentRegistry::Register<UIScoreAnim>("UIScoreAnim");
    Methods::Register("DestroyAfterAnim", &UIScoreAnim::DestroyAfterAnim);
    ComponentRegistry::Register<UIPerfectAnim>("UIPerfectAnim");
    // Has its own name, which must match the one PlayAnim passes.
    Methods::Register("DestroyMe", &UIPerfectAnim::DestroyMe);
    ComponentRegistry::Register<UIPerfectAnimCounter>("UIPerfectAnimCounter");
    ComponentRegistry::Register<SoftCurrencyAnim>("SoftCurrencyAnim");
    ComponentRegistry::Register<ScaleAnimation>("ScaleAnimation");
    ComponentRegistry::Register<RotateObject>("RotateObject");
}
