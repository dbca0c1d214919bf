#pragma once

namespace engine { class Transform; }

namespace game {

class Garage;

// The pieces of the garage's screen, each filling the fields of the garage it lays out.
void BuildCarView(engine::Transform& canvas, Garage& garage);
void BuildLookPanels(engine::Transform& canvas, Garage& garage);
void BuildLocationPicker(engine::Transform& fxCanvas, Garage& garage);
void BuildExtraLookPanels(engine::Transform& canvas, Garage& garage);
void BuildRateUsPopup(engine::Transform& popups, Garage& garage);

}  // namespace game
