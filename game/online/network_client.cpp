#include "game/online/network_client.h"

#include <mutex>

#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/toast_message.h"

namespace game {

void NetworkClient::Awake() { engine::ClaimSingleton(instance, this); }

void NetworkClient::Start() {
    // No resume notification comes at start, so the flag that starts set is cleared here.
    applicationOnPaused = false;
    ShowBlocker(false, nullptr);
}

void NetworkClient::OnApplicationPause(bool paused) {
    std::lock_guard lock(pauseLock);
    applicationOnPaused = paused;
    if (paused && applicationOnPausedInSockect) {
        applicationOnPausedInSockect = false;
        if (!connected) CleanTheObjectsInTheClient();
    }
}

void NetworkClient::CleanTheObjectsInTheClient() {
    connected = false;
    GameManager* gm = GameManager::instance.get();
    if (gm) {
        switch (gm->lobbyState) {
            case LobbyState::InLobby:
                OnUserDisconnectedInLobby.Invoke();
                gm->lobbyState = LobbyState::Empty;
                Toast("You got disconnected!");
                ShowBlocker(false, "Please wait!");
                break;
            case LobbyState::InGame:
                OnUserDisconnectedInGame.Invoke();
                Toast("You have been disconnected from the Game!");
                ShowBlocker(true, "You have been disconnected from the Game!");
                gm->canStartRace = false;
                gm->gameStarted = false;
                gm->stopGameMovements = true;
                gm->lobbyState = LobbyState::Empty;
                break;
            case LobbyState::InGameOver:
                OnUserDisconnectedInGameOver.Invoke();
                ShowBlocker(true, "You have been disconnected from the Game!");
                if (!gm->globalGameOverToGarage) Toast("You have been disconnected from the Game!");
                gm->lobbyState = LobbyState::Empty;
                break;
            case LobbyState::Empty:
                break;
        }
    }
    if (closingConnectionFromServer) ShowBlocker(false, "Please wait!");
}

void NetworkClient::Toast(const char* text) {
    if (!ToastMessage::instance) return;
    ToastMessage_String = text;
    ToastMessage::instance->ToastMessagePass();
}

void NetworkClient::ShowBlocker(bool shown, const char* status) {
    if (blocker_StatusText && status) blocker_StatusText->text = status;
    if (blocker_GameTips_Text) blocker_GameTips_Text->text.clear();
    if (blocker) blocker->SetActive(shown);
}

}  // namespace game
