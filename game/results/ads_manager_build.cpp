// The advert flow's object and its full-screen input blocker, hidden until a video is requested.
#include "engine/core/scene_object.h"
#include "game/core/ui_build.h"
#include "game/results/ads_manager.h"

namespace game {

AdsManager& BuildAdsManager(engine::SceneObject& canvas) {
    engine::SceneObject& blocker = ui_build::MakeFullScreen("AdsBlocker", &canvas.transform());
    ui_build::AddImage(blocker, {0, 0, 0, 0.5f});
    blocker.SetActive(false);
    AdsManager& ads = engine::SceneObject::Create("AdsManager").AddComponent<AdsManager>();
    ads.blockerImageGO = &blocker;
    return ads;
}

}  // namespace game
