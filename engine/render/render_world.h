#pragma once
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Renderer;
class ParticleSystem;
class TrailRenderer;
class LensFlare;
class TextMesh;
class PostProcessVolume;

// Every awake rendering component of the runtime, in the order they woke, for the backend
// to draw; it also advances particles and trails after LateUpdate. Components add and remove
// themselves (Awake / OnDestroy); others only read the lists. Per runtime.
class RenderWorld {
public:
    static RenderWorld& Get();

    // Advances particles and trails; a step of the frame.
    void Simulate();

    // Called by mesh renderers as they become active and enabled, and as they stop being so.
    void ShowMeshRenderer(MeshRenderer* r);
    void HideMeshRenderer(MeshRenderer* r);

    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<Renderer*> renderers;  // mesh renderers and trails
    std::vector<MeshRenderer*> meshRenderers;
    // The mesh renderers that are active and enabled, in the order they woke: what a frame
    // draws, without walking the many parked (inactive) ones.
    std::vector<MeshRenderer*> shownMeshRenderers;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TrailRenderer*> trails;
    std::vector<LensFlare*> lensFlares;
    std::vector<TextMesh*> textMeshes;
    std::vector<PostProcessVolume*> postProcessVolumes;
};

}  // namespace engine
