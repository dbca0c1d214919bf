#pragma once

// Integer codes shared by every subsystem. They are stored and sent as these numbers.
namespace game {

enum class SceneName { LandingScreen = 0, Garage = 1, GameScene = 2 };
enum GameModeId { Challenge = 0, Endless = 1, Chase = 2, TimeTrial = 3, FreeRide = 4, CareerRace = 5, Multiplayer = 6 };
enum LocationId { Green = 0, City = 1, MountainDay = 2, MountainNight = 3, Snow = 4 };
enum WayId { OneWay = 0, TwoWay = 1 };
enum CameraTypeId { FirstPerson = 1, TopDown = 2, ThirdPerson = 3 };
enum ControlMode { Tilt = 0, Buttons = 1, SteeringWheel = 2 };
enum HandLayout { LeftHand = 0, RightHand = 1, Custom = 2 };
enum AccelerationMode { Manual = 0, Automatic = 1 };
enum class PinStatus { Completed = 0, Current = 1, Locked = 2 };
enum class ChallengeTypes {
    Empty = 0, ReachFinishLine = 1, DriveDistance = 2, OverTake = 3, HighSpeed = 4, CleanDrive = 5,
    DriveOppositeLane = 6, MaxCombo = 7, MinMaxSpeed = 8, CrossFinishLine = 9
};
enum class CollisionSide { Left = 0, Right = 1, Front = 2, Back = 3, None = 4 };
enum class LobbyState { Empty = 0, InLobby = 1, InGame = 2, InGameOver = 3 };
enum class PlayerNetState { InRoom = 0, RaceLoading = 1, RaceReady = 2, Racing = 3, Finished = 4, ResultDone = 5, StartLocked = 6 };

inline constexpr int kCarCount = 15;
inline constexpr int kPaintCount = 12;
inline constexpr int kWheelCount = 15;      // 0..11 buyable, 12..14 fixed rims of the special cars
inline constexpr int kBuyableWheelCount = 12;
inline constexpr int kLightCount = 12;
inline constexpr int kLocationCount = 5;
inline constexpr int kGameModeCount = 7;
inline constexpr int kChallengeCount = 100;
inline constexpr int kCareerLevelCount = 50;
inline constexpr int kAchievementCount = 33;
inline constexpr int kRoomSlots = 5;
inline constexpr int kAvatarCount = 6;      // "ProfileLogo/" 0..5
inline constexpr int kTipCount = 52;
inline constexpr float kStanceMax = 13;     // the stance slider's top: a camber of 13 degrees

// Lane centres from the left, and the x position to lane rule.
inline constexpr float kLaneCentres[4] = {-5.25f, -1.75f, 1.75f, 5.25f};

}  // namespace game
