#pragma once

// Registers the challenge scene "Challenge": the mode selection and the challenge shop.
void RegisterChallengeScene();
