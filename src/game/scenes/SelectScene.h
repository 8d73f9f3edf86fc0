#pragma once

// Registers the map scene "Select".
void RegisterSelectScene();
