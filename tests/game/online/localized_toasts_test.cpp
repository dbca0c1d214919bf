// Toasts and blocker lines come from the text tables: a French player reads them in French.
#include "engine/ui/text.h"
#include "game/online/online_fixture.h"

using namespace game;

namespace {

class FrenchToasts : public OnlineTest {
protected:
    // Stores the language through the callback given to Boot, so each test calls this first,
    // before it connects or reads a text.
    void BootInFrench() {
        Boot([](engine::PrefsStore& s) { s.SetString("LANG", "fr"); });
    }
};

TEST_F(FrenchToasts, ConnectingToTheServerSpeaksFrench) {
    BootInFrench();
    gm->multiplayer_base_url = server.Url();
    gm->qvid = 3131;
    client->ConnectToTheServer();
    h.Frames(1);
    // Read after a single frame, while the connection is still being made; the success toast is
    // waited for only afterwards.
    EXPECT_EQ(client->blocker_StatusText->text, "Connexion en cours... \n Veuillez patienter !");
    ASSERT_TRUE(Until([&] { return ToastsSaying("Vous êtes connecté au serveur !") == 1; }));
    client->Close();
    // The result is ignored, so a close that takes too long does not fail the test.
    Until([&] { return !client->wsConnected; }, 5);
}

TEST_F(FrenchToasts, AServerThatNeverAnswersIsToldInFrench) {
    BootInFrench();
    gm->multiplayer_base_url = server.Url();
    server.Command({{"cmd", "handshakeDelay"}, {"ms", -1}});
    client->ConnectToTheServer();
    h.Seconds(30.5f);
    EXPECT_EQ(ToastsSaying("Erreur de connexion, veuillez réessayer plus tard !"), 1);
    // Catches the English text appearing beside the French one, which the count above would miss.
    EXPECT_EQ(ToastsSaying("Connection error please try again later!"), 0);
}

}  // namespace
