#pragma once
#include <string>

namespace game {

class DynamicLocalizationKey;
class GameManager;

// Where a challenge's mission text is shown. MapTitle is the map panel's title, TapTitle the
// title after a pin tap; Bottom and Line are the race HUD's lower and upper mission lines.
enum class MissionPlace { MapTitle, TapTitle, MapMission, Bottom, Line, PopUp, Result };

// A localisation key with the values that fill its placeholders, named as the value fields
// they go into. An empty key: the challenge type has no text there.
struct MissionText {
    std::string key;
    int intValues = 0, intValues1 = 0;
    std::string stringValues, stringValues1;
    float floatValues = 0, floatValues1 = 0, floatValues2 = 0;

    // Fills the label's value fields, then selects the key.
    void ApplyTo(DynamicLocalizationKey& label) const;
    // Fills the same-named fields of the global state, then asks for the shared string.
    void ApplyTo(GameManager& gm) const;
};

// The text of the loaded challenge (GameManager's challenge fields and typeOfChallenge) at
// `place`, in the unit of the player's miles setting.
MissionText ChallengeMissionText(const GameManager& gm, MissionPlace place);

}  // namespace game
