/*
 * Holds the art side of a cohort as plain records: effect switches, animation times and curves,
 * and lists of environment skins. The catalogue owns the named designs, and a cohort looks one up
 * by name and keeps its own copy. Visit lists the fields that the asset supplies, so a new field
 * must be added there as well or it keeps its default. ArtDesign's accessors reach into the nested
 * records, which spares callers from knowing how the values are grouped.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "design/DefaultCurveAnim.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Reflect.h"

// Starts switched off with zero pace and count, so values the asset does not supply leave the
// animation disabled.
struct PerfectTextAnimInfo {
    bool enableAnim = false;
    float animPace = 0;
    // Kept as a float although it is a count; perfectTextCount hands it on unrounded.
    float textCount = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(enableAnim);
        FIELD(animPace);
        FIELD(textCount);
    }
};

// Has no enable switch, unlike the perfect text record, and both times start at 0.
struct CoinCollectAnimInfo {
    float moveTime = 0;
    eq::AnimationCurve moveCurve;
    eq::AnimationCurve scaleDownCurve;
    float headerAnimTime = 0;
    eq::AnimationCurve headerAnimCurve;

    template <class V>
    void Visit(V& v) {
        FIELD(moveTime);
        FIELD(moveCurve);
        FIELD(scaleDownCurve);
        FIELD(headerAnimTime);
        FIELD(headerAnimCurve);
    }
};

// The environment skins a kind of level is dressed in, by name: drawn at random, or cycled through.
struct LevelSkin {
    bool enableCycleSkins = false;
    std::vector<std::string> levelSkins;

    template <class V>
    void Visit(V& v) {
        FIELD(enableCycleSkins);
        FIELD(levelSkins);
    }
};

struct ArtDesign {
    // The lookup key. It is compared exactly, so case and spaces matter, and the first of two
    // equal names wins.
    std::string artDesignName;
    bool enableDieParticles = false;
    DefaultCurveAnim screenCoinsCountAnim;
    DefaultCurveAnim softCurrencyUIAnim;
    PerfectTextAnimInfo perfectTextAnim;
    CoinCollectAnimInfo coinCollectAnim;
    LevelSkin levelSkins;
    LevelSkin bossLevelSkin;

    bool enableScreenCoinsCountAnim() const { return screenCoinsCountAnim.enableAnim; }
    float screenCoinsCountAnimTime() const { return screenCoinsCountAnim.animTime; }
    // Returned by reference, like the other curves here: it points into this record and must not
    // be kept beyond its life.
    const eq::AnimationCurve& screenCoinsCountAnimCurve() const { return screenCoinsCountAnim.animCurve; }
    bool enableSoftCurrencyUIAnim() const { return softCurrencyUIAnim.enableAnim; }
    float softCurrencyUIAnimTime() const { return softCurrencyUIAnim.animTime; }
    const eq::AnimationCurve& softCurrencyUIAnimCurve() const { return softCurrencyUIAnim.animCurve; }
    bool enablePerfectTextAnim() const { return perfectTextAnim.enableAnim; }
    float perfectTextAnimPace() const { return perfectTextAnim.animPace; }
    float perfectTextCount() const { return perfectTextAnim.textCount; }
    float coinCollectMoveTime() const { return coinCollectAnim.moveTime; }
    const eq::AnimationCurve& coinCollectMoveCurve() const { return coinCollectAnim.moveCurve; }
    const eq::AnimationCurve& coinCollectScaleDownCurve() const { return coinCollectAnim.scaleDownCurve; }
    float collectHeaderCoinsAnimTime() const { return coinCollectAnim.headerAnimTime; }
    const eq::AnimationCurve& collectHeaderCoinsAnimCurve() const { return coinCollectAnim.headerAnimCurve; }

    template <class V>
    void Visit(V& v) {
        FIELD(artDesignName);
        FIELD(enableDieParticles);
        FIELD(screenCoinsCountAnim);
        FIELD(softCurrencyUIAnim);
        FIELD(perfectTextAnim);
        FIELD(coinCollectAnim);
        FIELD(levelSkins);
        FIELD(bossLevelSkin);
    }
};

// "Settings/ArtSettings" (reached as DesignData::ArtDesign()).
struct ArtSettings {
    // Order matters, because the first entry answers for any unknown name.
    std::vector<ArtDesign> artDesign;

    // The named design, else the first one, silently (a new design when the list is empty).
    const ArtDesign& GetArtDesign(std::string_view _artDesignName) const;

    template <class V>
    void Visit(V& v) {
        FIELD(artDesign);
    }
};
