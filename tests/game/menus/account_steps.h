#pragma once
// The player's steps in the account pop-up: taps once what slid in has arrived, typing into
// its inputs, and its opening from the header's profile.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/dynamic_localization_key.h"
#include "game/menus/header_panel_ui.h"
#include "game/online/network_client.h"
#include "game/support/ui_tap.h"

struct AccountSteps {
    GameHarness& harness;

    void Tap(engine::SceneObject& o) {
        harness.Seconds(1);  // what slides in has arrived
        // A request's loading blocker goes when its answer or failure comes, in real time however
        // few frames that is; the player waits for it.
        harness.RunUntilReal([] { return !game::NetworkClient::instance || !game::NetworkClient::instance->blocker->activeSelf(); }, 3);
        TapOn(harness, o);
    }
    void Tap(const engine::Ref<engine::Button>& b) { Tap(b->gameObject()); }
    void Type(const engine::Ref<engine::InputField>& input, const std::string& text) {
        Tap(input->gameObject());
        input->SetText("");
        engine::EventSystem::Get().InjectText(text);
        harness.Frames(2);
    }
    static std::string Shown(const engine::Ref<game::DynamicLocalizationKey>& key) { return key->CharacSelectionName->text; }
    void OpenFromProfile() {
        auto& header = *engine::SceneObject::Find("HeaderpanelCanvas/Header_Panel")->GetComponent<game::HeaderPanelUI>();
        Tap(header.playerProfile_Button);
        Tap(header.signOut_Button);
    }
};
