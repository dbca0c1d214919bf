// Start-up of the global state: the device tier, focus handling, quit and the lighting preset.
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality_settings.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"

namespace game {

void GameManager::Start() { StartRoutine(CheckForLowEndDevice()); }

// Applies the device settings in one pass after a short wait. Start and GetDeviceTypeOnLaunch both
// run it; a repeat is harmless, as each step sets values that depend only on the device and on
// constants.
engine::Routine GameManager::CheckForLowEndDevice() {
    // The caller goes on at once; the settings below take effect about 0.3 seconds later.
    co_await engine::WaitForSeconds{0.3f};
    GetPlatformData();
    MobileDeviceQualitySettings();
    SetRenderScale();
}

void GameManager::GetDeviceTypeOnLaunch() { StartRoutine(CheckForLowEndDevice()); }

void GameManager::GetPlatformData(const std::string&) {
    engine::Prefs::Get().SetString("BC", bundle);
    systemMemory = engine::Device::Get().memoryMb();
    platform = Platform::Android;
}

void GameManager::MobileDeviceQualitySettings(const std::string&) {
    lowEndDevice = false;
    engine::QualitySettings::Get().SetQualityLevel(1);
    engine::Application::Get().SetTargetFrameRate(engine::Application::PlatformDefaultFrameRate);
}

// Picks the render scale from the device memory in megabytes and turns off costly effects on
// smaller devices. The limits belong to the higher tier: 3071 gives 0.6, 3072 gives 0.7 and 6144
// gives 0.8. A device with 4096 gets 0.7, loses the night light and keeps the name fire effect.
void GameManager::SetRenderScale(const std::string&) {
    // Read from the device, not from systemMemory, so this also works when GetPlatformData hasn't
    // run.
    const int memory = engine::Device::Get().memoryMb();
    float scale = 0.8f;
    if (memory < 3072) {
        // The flags are only ever switched off here; the top tier leaves them as they were.
        userCarNameFireEffect = false;
        nightModeDirectionalLight = false;
        scale = 0.6f;
    } else if (memory < 6144) {
        nightModeDirectionalLight = false;
        scale = 0.7f;
    }
    engine::QualitySettings::Get().renderScale = scale;
}

void GameManager::Quit() { engine::Application::Get().Quit(); }

void GameManager::OnApplicationFocus(bool focused) {
    SoundManager* sound = SoundManager::instance.get();
    if (!sound) return;
    if (focused) {
        // Focus can return while an ad is still up. Leaving early keeps the sound in its unfocused
        // state until a later focus event finds the ad gone.
        if (isAdShown) return;
        sound->SetGameStartSnapShot(0);
        sound->EnableMariaVoice(0);
        sound->YandexAdStartSnapShot(0);
    } else {
        // No ad check on this side: losing focus applies the stop snapshots in either case.
        sound->SetGameEndSnapShot(0);
        sound->DisableMariaVoice(0);
        sound->YandexAdStopSnapShot(0);
    }
}

void GameManager::SetUpEnvironmentLighting() {
    // In multiplayer the preset number is set from outside, so a roll here would overwrite it.
    if (userLastSelectedGameMode != Multiplayer) environmentRandomType = engine::Random::Range(0, 3);
    // A preset number from the server outside 0..2 keeps the current lighting.
    if (environmentRandomType < 0 || environmentRandomType > 2) return;
    // Pointers to the arrays of one location, so that a single index picks matching values from
    // all eight.
    struct Presets {
        const Colors<3>* skyColor; const Floats<3>* exposure; const Floats<3>* rotation;
        const Colors<3>* ambient; const Colors<3>* fog; const Colors<3>* sunColor;
        const Vec3s<3>* sunRotation; const Floats<3>* sunIntensity;
    };
    // Rows are in location number order, and a new location needs its row at the same position.
    // The table points into this object's members, so it is built per call, but no colours are
    // copied.
    const Presets byLocation[kLocationCount] = {
        {&skyboxColor_Green, &skyBoxExposure_Green, &skyboxRotation_Green, &ambientColor_Green,
         &environmentFog_Green, &directionalLightColor_Green, &directionalLightRotation_Green,
         &directionalLightIntensity_Green},
        {&skyboxColor_City, &skyboxExposure_City, &skyboxRotation_City, &ambientColor_City,
         &environmentFog_City, &directionalLightColor_City, &directionalLightRotation_City,
         &directionalLightIntensity_City},
        {&skyboxColor_MountainDay, &skyboxExposure_MountainDay, &skyboxRotation_MountainDay,
         &ambientColor_MountainDay, &environmentFog_MountainDay, &directionalLightColor_MountainDay,
         &directionalLightRotation_MountainDay, &directionalLightIntensity_MountainDay},
        {&skyboxColor_MountainNight, &skyboxExposure_MountainNight, &skyboxRotation_MountainNight,
         &ambientColor_MountainNight, &environmentFog_MountainNight, &directionalLightColor_MountainNight,
         &directionalLightRotation_MountainNight, &directionalLightIntensity_MountainNight},
        {&skyboxColor_Snow, &skyboxExposure_Snow, &skyboxRotation_Snow, &ambientColor_Snow,
         &environmentFog_Snow, &directionalLightColor_Snow, &directionalLightRotation_Snow,
         &directionalLightIntensity_Snow},
    };
    // Both checks come before the first write, so the lighting changes as a whole or not at all.
    // Location 4 with preset 1 takes the second entry of each Snow array.
    if (userLastSelectedLocation < 0 || userLastSelectedLocation >= kLocationCount) return;
    const Presets& p = byLocation[userLastSelectedLocation];
    const size_t i = size_t(environmentRandomType);
    skyboxColor = (*p.skyColor)[i];
    skyboxRotation = (*p.rotation)[i];
    skyboxExposure = (*p.exposure)[i];
    ambientColor = (*p.ambient)[i];
    environmentFog = (*p.fog)[i];
    directionalLightColor = (*p.sunColor)[i];
    directionalLightRotation = (*p.sunRotation)[i];
    directionalLightIntensity = (*p.sunIntensity)[i];
}

}  // namespace game
