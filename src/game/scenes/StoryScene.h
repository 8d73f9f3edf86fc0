#pragma once

// Registers the story scene "Story" and its templates.
void RegisterStoryScene();
