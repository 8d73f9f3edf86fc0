#pragma once

// Registers the developers' test scene "Test", in development builds only
// (engine::Settings::isDevelopmentBuild); other builds do not know the scene.
void RegisterTestScene();
