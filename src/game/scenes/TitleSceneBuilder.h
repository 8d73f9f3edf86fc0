#pragma once

// Registers the title scene "Title".
void RegisterTitleScene();
