#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// A balloon's coins on their way to the counter. They are credited when they start to fly; once the
// last has arrived the counter counts up (onPlayCollectBonusAnim) and the flight goes.
class UICollectCoinsAnim : public eq::Component {
public:
    int coinsToGive = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(coinsToGive);
    }

    // Flights whose coins have not all arrived, so the page keeps its way on hidden until they have.
    static int InFlight() { return inFlight_; }

    void PlayCollectAnim(eq::Ref<eq::ui::RectTransform> _endRect, int _coinsToGive);
    void GiveCoins();

    void Update() override;
    void OnDestroy() override;

private:
    void Land();

    static inline int inFlight_ = 0;
    bool flying_ = false;
    bool given_ = false;
};
