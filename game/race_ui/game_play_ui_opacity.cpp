// The layout editor's opacity panel: the tapped control is named and the slider set to its
// opacity, dragging fades it, releasing stores it; and the opacities a race applies.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/tween/audio_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/control_layout_cells.h"
#include "game/core/control_layout_keys.h"
#include "game/core/dynamic_localization_key.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/core/sound_manager.h"
#include "game/race_ui/game_pause.h"
#include "game/race_ui/game_play_ui.h"

namespace game {

namespace {

// Every step here works on one selection, GameManager's lastSelectedButtonName, looked up in the
// cell of opacities that belongs to the current control scheme. A tap refreshes the label and the
// slider from that cell, a drag writes the slider's value back to the cell and to the control's
// images, and a release passes it to the player prefs. The name must therefore be set before the
// tap handler runs. Entering a race applies the cell, or one default opacity for a layout that is
// not custom. The exit gives touches back to driving and resets the selection to the brake.
constexpr float kPanelHiddenY = 2000;
constexpr float kMusicVolume = 0.4f;

// Selection names and the text key of each; any other name keeps the text.
constexpr std::pair<const char*, const char*> kSelectionNames[] = {
    {"Accelerator", "opacity_accelerator_button"}, {"Brake", "opacity_brake_button"},
    {"Camera_Button", "opacity_camera_button"},    {"Horn", "opacity_horn_button"},
    {"LeftButton", "opacity_left_button"},         {"RightButton", "opacity_right_button"},
    {"Steering_Image", "opacity_steering"},        {"Booster", "opacity_booster"},
    {"Emoji_Taunt", "opacity_emoji_taunt"},
};

// Ties one slot of one cell to the prefs setter that stores it. The cell is reached through a
// function because its storage lives in the GameManager passed in.
struct OpacityKey {
    std::span<float> (*cell)(GameManager&);
    int slot;
    void (PlayerPrefsHandler::*store)(float);
};

// The lambda captures nothing, so it converts to the plain function pointer that OpacityKey holds.
#define OPACITY_KEY(field, slot, setter, key) \
    {[](GameManager& gm) { return std::span<float>(gm.field); }, slot, &PlayerPrefsHandler::setter},
const OpacityKey kOpacityKeys[] = {CONTROL_OPACITY_KEYS(OPACITY_KEY)};
#undef OPACITY_KEY

bool AutomaticCell(const GameManager& gm) { return gm.autoAcceleration == AccelerationMode::Automatic; }
// The range check comes before the cell's controls or opacities are looked up; outside 0 to 2 the
// callers leave the cell alone.
bool InCell(const GameManager& gm) { return gm.mobilePlayUserControl >= 0 && gm.mobilePlayUserControl <= 2; }

// The selected control's index in the current cell, or -1 when the cell lacks it.
int SelectedSlot(const GameManager& gm) {
    if (!InCell(gm)) return -1;
    const std::vector<std::string>& slots = CellControls(gm);
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == gm.lastSelectedButtonName) return int(i);
    return -1;
}

void SetAlpha(const engine::Ref<engine::Image>& image, float alpha) {
    if (image) image->color.a = alpha;
}

// Takes pointers so that the list does not copy the references; an empty reference is skipped.
void SetTouchable(std::initializer_list<const engine::Ref<engine::Image>*> images, bool touchable) {
    for (const engine::Ref<engine::Image>* image : images)
        if (*image) (*image)->raycastTarget = touchable;
}

}  // namespace

void GamePlayUI::ButtonOnTapForName() {
    ButtonName();
    AdjustsliderWhenTapOnDifferentButton();
}

void GamePlayUI::ButtonName() {
    const std::string& name = GameManager::instance->lastSelectedButtonName;
    for (const auto& [selection, key] : kSelectionNames)
        if (name == selection) {
            if (selectedButtonName_Text) selectedButtonName_Text->SetKeyForText(key);
            return;
        }
}

void GamePlayUI::RefreshOpacityValueText() {
    if (!buttonOpacity_Slider || !opacitySlider_Value) return;
    // In float, as shown: 0.7 reads 70, 0.999 reads 99.
    const float percent = buttonOpacity_Slider->value() * 100.0f;
    opacitySlider_Value->text = std::to_string(int(percent)) + " %";
}

void GamePlayUI::AdjustsliderWhenTapOnDifferentButton() {
    GameManager& gm = *GameManager::instance;
    const int slot = SelectedSlot(gm);
    // Set without notifying, because a change event would run SliderWhileDrag and write the value
    // straight back.
    if (slot >= 0 && buttonOpacity_Slider) buttonOpacity_Slider->SetValueWithoutNotify(CellOpacities(gm)[size_t(slot)]);
    RefreshOpacityValueText();
}

void GamePlayUI::SliderWhileDrag() {
    GameManager& gm = *GameManager::instance;
    const int slot = SelectedSlot(gm);
    if (slot >= 0 && buttonOpacity_Slider) {
        const float alpha = buttonOpacity_Slider->value();
        // Changes only the live value. The prefs are written on release, so a drag does not store
        // every step.
        CellOpacities(gm)[size_t(slot)] = alpha;
        // The glow image fades along with the booster here, so the player sees the whole control
        // at the chosen opacity.
        FadeControl(gm.lastSelectedButtonName, alpha, true);
    }
    RefreshOpacityValueText();
}

void GamePlayUI::SliderWhenUp() {
    GameManager& gm = *GameManager::instance;
    const int slot = SelectedSlot(gm);
    PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get();
    if (slot < 0 || !buttonOpacity_Slider || !prefs) return;
    const std::span<float> cell = CellOpacities(gm);
    // Cells are compared by the address of their data, not by content, since two cells can hold
    // equal opacities. The slot must match too, as each cell has several controls with their own
    // setters.
    for (const OpacityKey& key : kOpacityKeys)
        if (key.slot == slot && key.cell(gm).data() == cell.data()) (prefs->*key.store)(buttonOpacity_Slider->value());
    if (cell.data() == gm.controlsOpacityLevel_Manual_Tilt.data() && slot == 0) cell[0] = buttonOpacity_Slider->value();
}

// Maps a selection name to the images it covers; a name that is not listed changes nothing. Only
// the alpha is touched, so the tint stays.
void GamePlayUI::FadeControl(const std::string& name, float alpha, bool boosterGlowToo) {
    if (name == "Accelerator") SetAlpha(accelerator_Image, alpha);
    else if (name == "Brake") SetAlpha(brake_Image, alpha);
    else if (name == "Horn") SetAlpha(horn_Image, alpha);
    else if (name == "Camera_Button") for (const auto& image : camera_Image) SetAlpha(image, alpha);
    else if (name == "LeftButton") SetAlpha(leftButton_Image, alpha);
    else if (name == "RightButton") SetAlpha(rightButton_Image, alpha);
    else if (name == "Steering_Image") SetAlpha(steeringImage_OpacityControl, alpha);
    else if (name == "Emoji_Taunt") SetAlpha(emoji_Image, alpha);
    else if (name == "Booster") {
        // Image 0 is the glow. With boosterGlowToo the loop starts at 0 and fades all images;
        // without it the loop starts at 1 and the glow is set to alpha 0, so a race starts with it
        // invisible.
        for (size_t i = boosterGlowToo ? 0 : 1; i < booster_Image.size(); ++i) SetAlpha(booster_Image[i], alpha);
        if (!boosterGlowToo) SetAlpha(booster_Image[0], 0);
    }
}

void GamePlayUI::WhileEnterIntoGameButtonAlphaAssign() {
    GameManager& gm = *GameManager::instance;
    // Any layout but the custom one ignores the saved cells and gives all nine controls the same
    // default.
    if (gm.lastSelectedControl != HandLayout::Custom) {
        for (const char* name : {"Accelerator", "Brake", "Horn", "Camera_Button", "LeftButton", "RightButton",
                                 "Emoji_Taunt", "Steering_Image", "Booster"})
            FadeControl(name, gm.opacityDefaultValue, false);
        return;
    }
    if (!InCell(gm)) return;
    const std::span<float> cell = CellOpacities(gm);
    const std::vector<std::string>& slots = CellControls(gm);
    // The slider matches the selection that leaving the editor resets to the brake.
    const size_t brake = AutomaticCell(gm) ? 0 : 1;
    // Silent for the same reason as on a tap: the drag handler would write the brake's opacity
    // into whichever control is still selected.
    if (buttonOpacity_Slider) buttonOpacity_Slider->SetValueWithoutNotify(cell[brake]);
    RefreshOpacityValueText();
    // Stops at the shorter of the two lists, so a control without an opacity is left as it is.
    for (size_t i = 0; i < slots.size() && i < cell.size(); ++i) {
        FadeControl(slots[i], cell[i], false);
        // Remembers the booster's opacity on the GameManager, since the alpha on its image can be
        // changed later.
        if (slots[i] == "Booster") gm.boosterInitialOpacityLevel = cell[i];
    }
}

void GamePlayUI::SetDriveClicksEnabled(bool enabled) {
    for (const engine::Ref<engine::Component>* click :
         {&accelerate_Button, &brake_Button, &left_Button, &right_Button, &camera_Button, &horn_Button})
        if (*click) (*click)->SetEnabled(enabled);
}

void GamePlayUI::OpacityExitButton() {
    GameManager& gm = *GameManager::instance;
    GamePause* pause = gamePause_Script.get();
    // Ends the editing state. The control images stop taking touches while the click components
    // are switched on again. The camera image is not in the list because its Button sits on the
    // same object as the image, not on a child.
    const auto raceTouches = [&] {
        gm.isGamePaused = false;
        SetDriveClicksEnabled(true);
        if (pause) pause->ControlsCustomisationEnded();
        SetTouchable({&accelerator_Image, &brake_Image, &horn_Image, &leftButton_Image, &rightButton_Image}, false);
    };
    const auto hidePanel = [&] {
        if (opacityGroup_Recttransform) engine::Tweens::MoveAnchoredY(*opacityGroup_Recttransform, kPanelHiddenY, 0.2f);
    };
    if (gm.fromCustomisationButtonNotFromGamePlay) {
        if (pause) pause->QuitPopUpYesButtonAction();
    } else {
        hidePanel();
        raceTouches();
    }
    if (gm.fromCustomisationInGameplay) {
        // The time scale is restored before the panel is moved; the hide tween is not set to
        // unscaled time and would not advance at scale 0.
        engine::Time::SetTimeScale(1);
        hidePanel();
        raceTouches();
        if (pauseButton_GO) pauseButton_GO->SetActive(true);
        // Cleared so that a later exit does not take the in-race branch again.
        gm.fromCustomisationInGameplay = false;
        gm.notInteractTooLong_ChallengePopupOkButton_OpacityExitButton = true;
        if (pause) pause->AssignControls();
        EmojiEnableControl();
    }
    gm.indexIncrementSorting = 0;
    // The next opening starts from the brake. ButtonName updates only the label; the slider
    // follows in WhileEnterIntoGameButtonAlphaAssign.
    gm.lastSelectedButtonName = "Brake";
    ButtonName();
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->SetGameStartSnapShot(0);
        if (sound->musicSource) engine::Tweens::Volume(*sound->musicSource, kMusicVolume, 1);
    }
}

}  // namespace game
