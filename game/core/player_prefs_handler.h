#pragma once
#include "engine/core/component.h"

namespace game {

// Stored preferences of the game state: one storing operation per stored value.
class PlayerPrefsHandler : public engine::Component {
public:
    static inline engine::Ref<PlayerPrefsHandler> instance;
    void Awake() override;

    void SetUserCoins(int coins);
    void SetAchievementCompletedCount(int count);
    void SetTotalNumberOfRacesInMultiplayerForGameTips(int count);
};

}  // namespace game
