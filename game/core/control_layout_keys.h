/*
 * Lists, as X-macros, which stored key and which setter belong to each slot of the custom control
 * layouts. The lists produce no code by themselves: the user passes a macro X, which is expanded
 * once per row, so loading and saving can share one list. Each list has 39 rows, 6 and 5 for tilt,
 * 8 and 7 for buttons, 7 and 6 for steering, manual before automatic. Slots follow the name order
 * of CellControls, so a new control needs a row here, a name there and room in the GameManager
 * array.
 */
#pragma once
// Stored keys of the six custom control layouts (scheme Tilt/Button/Steering x Manual/Auto).
// Positions: X(layout field, slot, x setter, x key, y setter, y key).
// Opacities: X(layout field, slot, setter, key). "Rightpacity" lacks its O in the stored format.

#define CONTROL_POSITION_KEYS(X) \
    X(customiseControls_Manual_Tilt, 0, SetAcceleratorTilt_X, Accelerator_Tilt_X, SetAcceleratorTilt_Y, Accelerator_Tilt_Y) \
    X(customiseControls_Manual_Tilt, 1, SetBrakeTilt_X, BrakeTilt_X, SetBrakeTilt_Y, BrakeTilt_Y) \
    X(customiseControls_Manual_Tilt, 2, SetHornTilt_X, HornTilt_X, SetHornTilt_Y, HornTilt_Y) \
    X(customiseControls_Manual_Tilt, 3, SetCameraTilt_X, CameraTilt_X, SetCameraTilt_Y, CameraTilt_Y) \
    X(customiseControls_Manual_Tilt, 4, SetBoosterTilt_X, BoosterTilt_X, SetBoosterTilt_Y, BoosterTilt_Y) \
    X(customiseControls_Manual_Tilt, 5, SetEmojiTilt_X, EmojiTilt_X, SetEmojiTilt_Y, EmojiTilt_Y) \
    X(customiseControls_Auto_Tilt, 0, SetBrakeTilt_Auto_X, BrakeTilt_Auto_X, SetBrakeTilt_Auto_Y, BrakeTilt_Auto_Y) \
    X(customiseControls_Auto_Tilt, 1, SetHornTilt_Auto_X, HornTilt_Auto_X, SetHornTilt_Auto_Y, HornTilt_Auto_Y) \
    X(customiseControls_Auto_Tilt, 2, SetCameraTilt_Auto_X, CameraTilt_Auto_X, SetCameraTilt_Auto_Y, CameraTilt_Auto_Y) \
    X(customiseControls_Auto_Tilt, 3, SetBoosterTilt_Auto_X, BoosterTilt_Auto_X, SetBoosterTilt_Auto_Y, BoosterTilt_Auto_Y) \
    X(customiseControls_Auto_Tilt, 4, SetEmojiTilt_Auto_X, EmojiTilt_Auto_X, SetEmojiTilt_Auto_Y, EmojiTilt_Auto_Y) \
    X(customiseControls_Manual_Button, 0, SetAccelerateButton_X, AccelerateButton_X, SetAccelerateButton_Y, AccelerateButton_Y) \
    X(customiseControls_Manual_Button, 1, SetBrakeButton_X, BrakeButton_X, SetBrakeButton_Y, BrakeButton_Y) \
    X(customiseControls_Manual_Button, 2, SetHornButton_X, HornButton_X, SetHornButton_Y, HornButton_Y) \
    X(customiseControls_Manual_Button, 3, SetCameraButton_X, CameraButton_X, SetCameraButton_Y, CameraButton_Y) \
    X(customiseControls_Manual_Button, 4, SetLeftButton_X, LeftButton_X, SetLeftButton_Y, LeftButton_Y) \
    X(customiseControls_Manual_Button, 5, SetRightButton_X, RightButton_X, SetRightButton_Y, RightButton_Y) \
    X(customiseControls_Manual_Button, 6, SetBoosterButton_X, BoosterButton_X, SetBoosterButton_Y, BoosterButton_Y) \
    X(customiseControls_Manual_Button, 7, SetEmojiButton_X, EmojiButton_X, SetEmojiButton_Y, EmojiButton_Y) \
    X(customiseControls_Auto_Button, 0, SetBrakeButton_Auto_X, BrakeButton_Auto_X, SetBrakeButton_Auto_Y, BrakeButton_Auto_Y) \
    X(customiseControls_Auto_Button, 1, SetHornButton_Auto_X, HornButton_Auto_X, SetHornButton_Auto_Y, HornButton_Auto_Y) \
    X(customiseControls_Auto_Button, 2, SetCameraButton_Auto_X, CameraButton_Auto_X, SetCameraButton_Auto_Y, CameraButton_Auto_Y) \
    X(customiseControls_Auto_Button, 3, SetLeftButton_Auto_X, LeftButton_Auto_X, SetLeftButton_Auto_Y, LeftButton_Auto_Y) \
    X(customiseControls_Auto_Button, 4, SetRightButton_Auto_X, RightButton_Auto_X, SetRightButton_Auto_Y, RightButton_Auto_Y) \
    X(customiseControls_Auto_Button, 5, SetBoosterButton_Auto_X, BoosterButton_Auto_X, SetBoosterButton_Auto_Y, BoosterButton_Auto_Y) \
    X(customiseControls_Auto_Button, 6, SetEmojiButton_Auto_X, EmojiButton_Auto_X, SetEmojiButton_Auto_Y, EmojiButton_Auto_Y) \
    X(customiseControls_Manual_Steering, 0, SetAcceleratorSteering_X, AcceleratorSteering_X, SetAcceleratorSteering_Y, AcceleratorSteering_Y) \
    X(customiseControls_Manual_Steering, 1, SetBrakeSteering_X, BrakeSteering_X, SetBrakeSteering_Y, BrakeSteering_Y) \
    X(customiseControls_Manual_Steering, 2, SetHornSteering_X, HornSteering_X, SetHornSteering_Y, HornSteering_Y) \
    X(customiseControls_Manual_Steering, 3, SetCameraSteering_X, CameraSteering_X, SetCameraSteering_Y, CameraSteering_Y) \
    X(customiseControls_Manual_Steering, 4, SetSteering_X, Steering_X, SetSteering_Y, Steering_Y) \
    X(customiseControls_Manual_Steering, 5, SetBoosterSteering_X, BoosterSteering_X, SetBoosterSteering_Y, BoosterSteering_Y) \
    X(customiseControls_Manual_Steering, 6, SetEmojiSteering_X, EmojiSteering_X, SetEmojiSteering_Y, EmojiSteering_Y) \
    X(customiseControls_Auto_Steering, 0, SetBrakeSteering_Auto_X, BrakeSteering_Auto_X, SetBrakeSteering_Auto_Y, BrakeSteering_Auto_Y) \
    X(customiseControls_Auto_Steering, 1, SetHornSteering_Auto_X, HornSteering_Auto_X, SetHornSteering_Auto_Y, HornSteering_Auto_Y) \
    X(customiseControls_Auto_Steering, 2, SetCameraSteering_Auto_X, CameraSteering_Auto_X, SetCameraSteering_Auto_Y, CameraSteering_Auto_Y) \
    X(customiseControls_Auto_Steering, 3, SetSteering_Auto_X, Steering_Auto_X, SetSteering_Auto_Y, Steering_Auto_Y) \
    X(customiseControls_Auto_Steering, 4, SetBooster_Auto_X, Booster_Auto_X, SetBooster_Auto_Y, Booster_Auto_Y) \
    X(customiseControls_Auto_Steering, 5, SetEmoji_Auto_X, Emoji_Auto_X, SetEmoji_Auto_Y, Emoji_Auto_Y)

// One value per control, so X takes four arguments here and six in the position list; a macro
// written for one doesn't fit the other. Setter and key names can't be derived from each other:
// SetHorn_Custom_Manual_Tilt goes with HornOpacity_Custom_Manual_Tilt, and
// SetLeftButtonOpacity_Custom_Manual_Button with LeftOpacity_Custom_Manual_Button. Copy both
// exactly, because a changed key no longer matches values already stored under the old one. Slots
// match the position list: slot 4 of Manual_Button is the left button in both. Each row but the
// last needs its trailing backslash, or the macro ends early.
#define CONTROL_OPACITY_KEYS(X) \
    X(controlsOpacityLevel_Manual_Tilt, 0, SetAcceleratorOpacity_Custom_Manual_Tilt, AcceleratorOpacity_Custom_Manual_Tilt) \
    X(controlsOpacityLevel_Manual_Tilt, 1, SetBrakeOpacity_Custom_Manual_Tilt, BrakeOpacity_Custom_Manual_Tilt) \
    X(controlsOpacityLevel_Manual_Tilt, 2, SetHorn_Custom_Manual_Tilt, HornOpacity_Custom_Manual_Tilt) \
    X(controlsOpacityLevel_Manual_Tilt, 3, SetCamera_Custom_Manual_Tilt, CameraOpacity_Custom_Manual_Tilt) \
    X(controlsOpacityLevel_Manual_Tilt, 4, SetBooster_Custom_Manual_Tilt, BoosterOpacity_Custom_Manual_Tilt) \
    X(controlsOpacityLevel_Manual_Tilt, 5, SetEmoji_Custom_Manual_Tilt, EmojiOpacity_Custom_Manual_Tilt) \
    X(controlsOpacityLevel_Auto_Tilt, 0, SetBrakeOpacity_Custom_Auto_Tilt, BrakeOpacity_Custom_Auto_Tilt) \
    X(controlsOpacityLevel_Auto_Tilt, 1, SetHorn_Custom_Auto_Tilt, HornOpacity_Custom_Auto_Tilt) \
    X(controlsOpacityLevel_Auto_Tilt, 2, SetCamera_Custom_Auto_Tilt, CameraOpacity_Custom_Auto_Tilt) \
    X(controlsOpacityLevel_Auto_Tilt, 3, SetBooster_Custom_Auto_Tilt, BoosterOpacity_Custom_Auto_Tilt) \
    X(controlsOpacityLevel_Auto_Tilt, 4, SetEmoji_Custom_Auto_Tilt, EmojiOpacity_Custom_Auto_Tilt) \
    X(controlsOpacityLevel_Manual_Button, 0, SetAcceleratorOpacity_Custom_Manual_Button, AcceleratorOpacity_Custom_Manual_Button) \
    X(controlsOpacityLevel_Manual_Button, 1, SetBrakeOpacity_Custom_Manual_Button, BrakeOpacity_Custom_Manual_Button) \
    X(controlsOpacityLevel_Manual_Button, 2, SetHornOpacity_Custom_Manual_Button, HornOpacity_Custom_Manual_Button) \
    X(controlsOpacityLevel_Manual_Button, 3, SetCameraOpacity_Custom_Manual_Button, CameraOpacity_Custom_Manual_Button) \
    X(controlsOpacityLevel_Manual_Button, 4, SetLeftButtonOpacity_Custom_Manual_Button, LeftOpacity_Custom_Manual_Button) \
    X(controlsOpacityLevel_Manual_Button, 5, SetRightButtonOpacity_Custom_Manual_Button, Rightpacity_Custom_Manual_Button) \
    X(controlsOpacityLevel_Manual_Button, 6, SetBoosterOpacity_Custom_Manual_Button, BoosterOpacity_Custom_Manual_Button) \
    X(controlsOpacityLevel_Manual_Button, 7, SetEmojiOpacity_Custom_Manual_Button, EmojiOpacity_Custom_Manual_Button) \
    X(controlsOpacityLevel_Auto_Button, 0, SetBrakeOpacity_Custom_Auto_Button, BrakeOpacity_Custom_Auto_Button) \
    X(controlsOpacityLevel_Auto_Button, 1, SetHornOpacity_Custom_Auto_Button, HornOpacity_Custom_Auto_Button) \
    X(controlsOpacityLevel_Auto_Button, 2, SetCameraOpacity_Custom_Auto_Button, CameraOpacity_Custom_Auto_Button) \
    X(controlsOpacityLevel_Auto_Button, 3, SetLeftButtonOpacity_Custom_Auto_Button, LeftOpacity_Custom_Auto_Button) \
    X(controlsOpacityLevel_Auto_Button, 4, SetRightButtonOpacity_Custom_Auto_Button, Rightpacity_Custom_Auto_Button) \
    X(controlsOpacityLevel_Auto_Button, 5, SetBoosterOpacity_Custom_Auto_Button, BoosterOpacity_Custom_Auto_Button) \
    X(controlsOpacityLevel_Auto_Button, 6, SetEmojiOpacity_Custom_Auto_Button, EmojiOpacity_Custom_Auto_Button) \
    X(controlsOpacityLevel_Manual_Steering, 0, SetAcceleratorOpacity_Custom_Manual_Steering, AcceleratorOpacity_Custom_Manual_Steering) \
    X(controlsOpacityLevel_Manual_Steering, 1, SetBrakeOpacity_Custom_Manual_Steering, BrakeOpacity_Custom_Manual_Steering) \
    X(controlsOpacityLevel_Manual_Steering, 2, SetHornOpacity_Custom_Manual_Steering, HornOpacity_Custom_Manual_Steering) \
    X(controlsOpacityLevel_Manual_Steering, 3, SetCameraOpacity_Custom_Manual_Steering, CameraOpacity_Custom_Manual_Steering) \
    X(controlsOpacityLevel_Manual_Steering, 4, SetSteeringButtonOpacity_Custom_Manual_Steering, SteeringOpacity_Custom_Manual_Steering) \
    X(controlsOpacityLevel_Manual_Steering, 5, SetBoosterOpacity_Custom_Manual_Steering, BoosterOpacity_Custom_Manual_Steering) \
    X(controlsOpacityLevel_Manual_Steering, 6, SetEmojiOpacity_Custom_Manual_Steering, EmojiOpacity_Custom_Manual_Steering) \
    X(controlsOpacityLevel_Auto_Steering, 0, SetBrakeOpacity_Custom_Auto_Steering, BrakeOpacity_Custom_Auto_Steering) \
    X(controlsOpacityLevel_Auto_Steering, 1, SetHornOpacity_Custom_Auto_Steering, HornOpacity_Custom_Auto_Steering) \
    X(controlsOpacityLevel_Auto_Steering, 2, SetCameraOpacity_Custom_Auto_Steering, CameraOpacity_Custom_Auto_Steering) \
    X(controlsOpacityLevel_Auto_Steering, 3, SetSteeringButtonOpacity_Custom_Auto_Steering, SteeringOpacity_Custom_Auto_Steering) \
    X(controlsOpacityLevel_Auto_Steering, 4, SetBoosterOpacity_Custom_Auto_Steering, BoosterOpacity_Custom_Auto_Steering) \
    X(controlsOpacityLevel_Auto_Steering, 5, SetEmojiOpacity_Custom_Auto_Steering, EmojiOpacity_Custom_Auto_Steering)
