#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}

namespace game {

// The garage's three server pop-ups, raised by the game server's answers: maintenance with a
// live countdown, the forced update that opens the game's store page, and the server error.
class ServerTimeOutPopupControl : public engine::Component {
public:
    static constexpr float kHiddenX = -2000;

    engine::Ref<engine::SceneObject> serverErrorPopup;
    engine::Ref<engine::Button> serverErrorPopup_OK_Button;
    engine::Ref<engine::RectTransform> serverTimeOut_Transform;
    engine::Ref<engine::Image> bgBlocker_ServerTimeOut_Image;
    bool maintenanceTimerCanUpdate = false;
    engine::Ref<engine::RectTransform> forceUpdate_Transform;
    float intervalTimeToUpdateTime = 0;
    engine::Ref<engine::Text> serverTimeOut_Timer_Text;
    engine::Ref<engine::Button> serverTimeOutPopup_Close_Button;
    engine::Ref<engine::Button> forceUpdate_Ok_Button, forceUpdate_NotNow_Button;
    // The game's store listing, opened by the update button.
    std::string storePageURL = "https://overlane.example/store";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ServerMaintenance();
    void ServerTimeOutTimer();
    void ServerTimeOutPopupOKButtonAction();
    void ForceUpdatePopupOnScreen();
    void ForceUpdateToPlayStore();
    void ForceUpdatePopupMoveOutOfScreen();
    void ServerErrorPopup_In();
    void ServerErrorPopup_Out();

    // "01H : 02M : 05S" for 3725 s.
    static std::string CountdownText(float remainingSeconds);

private:
    void ButtonListener();
    void Backdrop(bool shown, float seconds);
    engine::Event::Token maintenanceToken_ = 0, forcedUpdateToken_ = 0, errorToken_ = 0;
};

// The canvas "ServerTimeOut_Canvas" with the three pop-ups and their backdrop, above the
// blocker overlay, wired to a new control on it.
ServerTimeOutPopupControl& BuildServerTimeOutPopupControl();

}  // namespace game
