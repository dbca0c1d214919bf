#pragma once

namespace engine {

class Collider;
class SceneObject;
struct Collision;

enum class ContactStage { Enter, Stay, Exit };

// Call the matching hook on every active, enabled component of `receiver`.
void SendCollision(SceneObject& receiver, ContactStage stage, const Collision& collision);
void SendTrigger(SceneObject& receiver, ContactStage stage, Collider& other);

}  // namespace engine
