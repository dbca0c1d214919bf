#pragma once

// What a race draws, on top of the race-sized scene of tests/support: a sky, fog, a sun and
// four lamps, the road, 60 cars of five meshes each, 200 roadside props, two particle
// systems, two trails and 3D labels, with the camera driving down the road. Call inside a
// runtime.
void BuildDrawnRaceScene();
