/*
 * Assembles the sound object while it is inactive, so that its components find their references
 * and scene value in place once the last call activates it, and hands back the SoundMain for the
 * caller to use.
 */
#include "game/common/sound/SoundManagerBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/common/sound/SoundList.h"

SoundMain* SoundManagerBuilder::Create(Constants::SCENE scene) {
    auto* go = engine::GameObject::Create("SoundManager");
    go->SetActive(false);
    auto* bgm = go->AddComponent<engine::AudioSource>();
    bgm->loop = true;
    auto* list = go->AddComponent<SoundList>();
    list->sePlayer = go->AddComponent<engine::AudioSource>();
    list->LinkClips();
    auto* sound = go->AddComponent<SoundMain>();
    sound->setScene = scene;
    sound->bgmPlayer = bgm;
    sound->soundList = list;
    sound->LinkTracks();
    go->SetActive(true);
    return sound;
}
