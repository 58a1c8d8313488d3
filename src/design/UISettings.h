/*
 * Holds the interface configuration: page tabs, store switches and balloon rewards. Visit exposes
 * the stored fields to whatever reads them, while other code gets the private tab numbers through
 * getters that subtract one. ReplaceRemoteSettings later overwrites part of the record.
 */
#pragma once
#include <vector>

#include "engine/assets/Reflect.h"

// Page tabs and UI switches. Tab indexes are stored from 1 and handed out from 0.
struct UISettings {
    bool enablePrimaryStore = false;
    bool enablePrimaryAchievementStore = false;
    bool enableSecondaryAchievementStore = false;
    float secondaryStoreAchivementShowPopupAfter = 0;
    int SkinProgressionSteps = 10;
    int maxBalloonsToPop = 0;
    std::vector<int> balloonsPopCoinsToGive;
    float levelWinShowContinueButtonDelay = 0;

    // A stored 1 comes out as 0 and a stored 3 as 2. Nothing is clamped, so a stored 0 would come
    // out as -1.
    int MainPageTabIndex() const { return mainPageTabIndex - 1; }
    int MainPageTutorialIndex() const { return mainPageTutorialIndex - 1; }
    int InGamePageTabIndex() const { return ingamePageTabIndex - 1; }
    int GameOverPageTabIndex() const { return gameoverPageTabIndex - 1; }
    int LevelWinPageTabIndex() const { return levelWinPageTabIndex - 1; }
    int CollectBallonsPageTabIndex() const { return collectBallonsPageTabIndex - 1; }
    int StorePageTabIndex() const { return storePageTabIndex - 1; }
    int SecondaryStorePageTabIndex() const { return secondaryStorePageTabIndex - 1; }

    // Copies a fixed choice of fields, so a new field stays local until it is added there.
    void ReplaceRemoteSettings(const UISettings& remoteConfig);

    template <class V>
    void Visit(V& v) {
        // Visits the stored number, not the getter's result, so the data counts tabs from 1.
        FIELD(mainPageTabIndex);
        FIELD(mainPageTutorialIndex);
        FIELD(ingamePageTabIndex);
        FIELD(gameoverPageTabIndex);
        FIELD(levelWinPageTabIndex);
        FIELD(collectBallonsPageTabIndex);
        FIELD(storePageTabIndex);
        FIELD(secondaryStorePageTabIndex);
        FIELD(enablePrimaryStore);
        FIELD(enablePrimaryAchievementStore);
        FIELD(enableSecondaryAchievementStore);
        FIELD(secondaryStoreAchivementShowPopupAfter);
        FIELD(SkinProgressionSteps);
        FIELD(maxBalloonsToPop);
        FIELD(balloonsPopCoinsToGive);
        FIELD(levelWinShowContinueButtonDelay);
    }

private:
    // The initial 1 makes the getter answer 0.
    int mainPageTabIndex = 1;
    int mainPageTutorialIndex = 1;
    int ingamePageTabIndex = 1;
    int gameoverPageTabIndex = 1;
    int levelWinPageTabIndex = 1;
    int collectBallonsPageTabIndex = 1;
    int storePageTabIndex = 1;
    int secondaryStorePageTabIndex = 1;
};
