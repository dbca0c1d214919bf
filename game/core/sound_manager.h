#pragma once
#include "engine/core/component.h"

namespace game {

// The audio hub: one source per sound role and the two mixers' snapshot pairs.
class SoundManager : public engine::Component {
public:
    static inline engine::Ref<SoundManager> instance;
    void Awake() override;

    void SetGameStartSnapShot(int seconds);
    void SetGameEndSnapShot(int seconds);
    void EnableMariaVoice(int seconds);
    void DisableMariaVoice(int seconds);
    void YandexAdStartSnapShot(int seconds);
    void YandexAdStopSnapShot(int seconds);
};

}  // namespace game
