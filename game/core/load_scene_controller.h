#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class AsyncOperation;
class SceneObject;
class Slider;
class Text;
}

namespace game {

class DynamicLocalizationKey;

// The loading screen and scene switcher on the persistent "LoadScene" object.
class LoadSceneController : public engine::Component {
public:
    // Tips are drawn from "tips_0" up to this count less one.
    engine::Ref<engine::SceneObject> loadingScreen;
    engine::Ref<engine::Slider> slider;
    std::shared_ptr<engine::AsyncOperation> operation;
    engine::Ref<engine::Text> gamesTips_Text;
    int gameTipsRandomNumber = 0;
    engine::Ref<DynamicLocalizationKey> dynamicKeyLocationText;
    std::vector<std::string> tipsKeys;

    void Awake() override;

    // Starts the switch and returns at once; requests made while a switch runs wait, and only
    // the last of them runs once it ends.
    void LoadLevel(const std::string& sceneName);
    engine::Routine LoadAsynchronously(std::string sceneName);
    void GameTips();
    void AfterItLoaded();
    bool switching() const { return switching_; }

private:
    bool switching_ = false;
    std::string pendingScene_;
};

// "LoadScene" under the persistent canvas, with the loading panel, its tip and progress bar.
LoadSceneController& BuildLoadScene(engine::SceneObject& canvas);

}  // namespace game
