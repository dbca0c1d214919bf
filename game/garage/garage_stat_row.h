/*
 * Describes one upgradable stat as a set of pointers to members of Garage, GameManager and
 * PlayerPrefsHandler. Shared code takes a row and applies its pointers to the live objects, as in
 * garage.*row.level, so the row itself owns nothing and stays constant while the game runs. The
 * table of three rows is only declared here, and its order is fixed by the panel's columns.
 */
#pragma once
#include "engine/core/ref.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/garage/garage.h"

namespace game {

// One stat's tables, fields and setters, so that the three stats share one code path.
struct Garage::StatRow {
    int Garage::*level;
    GameManager::Ints<15> GameManager::*levels;
    GameManager::Floats<15> GameManager::*init;
    GameManager::Floats<15> GameManager::*now;
    GameManager::Floats<15> GameManager::*max;
    GameManager::Ints<5> GameManager::*cost;
    // Called on an object, as in (gm.*row.setLevel)(a, b). The store pair has the same signatures
    // but needs the preferences handler, which callers elsewhere test for null.
    void (GameManager::*setPercentage)(int, float);
    void (GameManager::*setLevel)(int, int);
    void (PlayerPrefsHandler::*storePercentage)(int, float);
    void (PlayerPrefsHandler::*storeLevel)(int, int);
    engine::Ref<engine::Slider> Garage::*bar;
    engine::Ref<engine::RectTransform> Garage::*barBackground;
    engine::Ref<engine::RectTransform> Garage::*maxMarker;
    // A plain value held in the row itself, unlike the pointers around it.
    float markerSeconds;
    engine::Ref<engine::Button> Garage::*buy;
    engine::Ref<engine::Image> Garage::*buyImage;
    engine::Ref<engine::SceneObject> Garage::*tick;
    engine::Ref<engine::SceneObject> Garage::*cashIcon;
    engine::Ref<engine::Text> Garage::*price;
    engine::Ref<DynamicLocalizationKey> Garage::*maxLabel;
    engine::Ref<engine::Text> Garage::*levelText;
    Pips Garage::*pipsOn;
    Pips Garage::*pipsOff;
    bool speed;
    engine::Ref<engine::Image> Garage::*largeFlare;
    engine::Ref<engine::Image> Garage::*flare;
    engine::Ref<engine::RectTransform> Garage::*flareTransform;
    engine::Ref<engine::RectTransform> Garage::*flareOrigin;
    engine::Ref<engine::RectTransform> Garage::*icon;
    engine::Ref<engine::RectTransform> Garage::*iconReflection;
    engine::Ref<engine::RectTransform> Garage::*textReflection;
};

// Speed, handling and brake, in the order of the upgrade panel's columns.
extern const Garage::StatRow kGarageStats[3];

}  // namespace game
