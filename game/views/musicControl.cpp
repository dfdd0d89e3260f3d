/*
 * Polls the active scene's name in every update and changes the looping track when it differs from
 * the last one seen, so a scene change needs no call for its music. One-shot sounds each get an
 * object of their own, timed by clip length and destroyed from the same update. The static
 * instance ties this together: create and awake hold it to one player, voice plays through it, and
 * onDestroy gives it up. Volume changes reach the music source at once, but a sound keeps the
 * volume it started with.
 */
#include "game/views/musicControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/systemSetting.h"

namespace game {

namespace {

engine::AudioSource* makeVoiceObject(engine::GameObject* parent) {
    return engine::GameObject::create("voicePlayer", parent)->addComponent<engine::AudioSource>();
}

}  // namespace

void musicControl::create() {
    // A second player would be made only to remove itself again.
    if (instance) return;
    engine::World::BuildScope scope;
    auto* obj = engine::GameObject::create("musicControl");
    auto* control = obj->addComponent<musicControl>();
    control->musicPlayer = obj->addComponent<engine::MusicSource>()->ref<engine::MusicSource>();
}

std::string musicControl::trackFor(std::string_view sceneName) {
    if (sceneName == "mainMenu" || sceneName == "encyclopedia" || sceneName == "history") return "主界面";
    if (sceneName == "beforeBattle") return "战前选择";
    if (sceneName == "levelScene") return "关卡界面";
    if (sceneName == "battlefield") return "战斗音乐";
    if (sceneName == "gameOver") return "结算界面";
    return "";
}

void musicControl::awake() {
    if (instance && instance.get() != this) {
        setEnabled(false);  // it must not play in the frame before it goes
        engine::GameObject::destroy(gameObject());
        return;
    }
    // A later copy has returned by now, so it can't take over the reference to the first player.
    instance = ref<musicControl>();
    gameObject()->markSurvivor();
    // A factory installed before this point is kept; the default fills in only for an empty one.
    if (!voicePlayer) voicePlayer = makeVoiceObject;
    applyVolume();
}

void musicControl::start() { applyVolume(); }

void musicControl::update() {
    if (instance.get() != this) return;
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene != currentSceneName) {
        currentSceneName = scene;
        playMusic();
    }
    // Sounds run on real time: a result panel at time scale 0 does not hold them.
    float dt = engine::Time::unscaledDeltaTime();
    // A 1.5 s clip with updates of 0.5 s counts down 1.0, 0.5, 0 and goes on the third. An entry
    // whose object is already gone is dropped at once, whatever time remains.
    std::erase_if(voices, [dt](playingVoice& v) {
        v.remaining -= dt;
        if (v.remaining > 0.f && v.obj) return false;
        if (auto* obj = v.obj.get()) engine::GameObject::destroy(obj);
        return true;
    });
}

void musicControl::onDestroy() {
    // A duplicate also ends up here, and must leave the first player's reference alone.
    if (instance.get() == this) instance.reset();
}

engine::MusicSource* musicControl::source() {
    if (!musicPlayer) musicPlayer = gameObject()->addComponent<engine::MusicSource>()->ref<engine::MusicSource>();
    return musicPlayer.get();
}

void musicControl::playMusic() {
    std::string track = trackFor(engine::SceneManager::activeSceneName());
    engine::MusicSource* music = source();
    if (!music) return;
    // The name alone isn't enough: stopMusic leaves bgmName set, so the isPlaying test is what
    // lets the same track start again afterwards.
    if (track == bgmName && music->isPlaying()) return;
    bgmName = track;
    if (track.empty()) {
        music->stop();  // a scene without music: silence, and no missing-file log
        return;
    }
    music->loop = true;
    music->setClip("voice/bgm/" + track);
    music->play();
}

void musicControl::stopMusic() {
    if (auto* music = musicPlayer.get()) music->stop();
}

void musicControl::playVoice(std::string_view voiceName) {
    if (voiceName.empty() || !voicePlayer) return;
    engine::AudioSource* sound = voicePlayer(gameObject());
    if (!sound) return;
    sound->setClip("voice/" + std::string(voiceName));
    sound->setVolume(voiceVolume);
    sound->play();  // a missing clip is logged once and stays silent
    float length = sound->clipLength();
    if (length <= 0.f) {
        engine::GameObject::destroy(sound->gameObject());  // nothing to wait for
        return;
    }
    voices.push_back({sound->gameObject()->ref(), length});
}

void musicControl::voice(std::string_view voiceName) {
    if (auto* player = instance.get()) player->playVoice(voiceName);
}

void musicControl::applyVolume() {
    float main = static_cast<float>(systemSetting::mainVolume);
    // Percentages multiply into a factor: main 50 and music 80 give 0.5 * 80 / 100 = 0.4, and main
    // 0 silences both.
    setVolumes(main / 100.f * static_cast<float>(systemSetting::musicVolume) / 100.f,
               main / 100.f * static_cast<float>(systemSetting::voiceVolume) / 100.f);
}

void musicControl::setVolumes(float music, float sound) {
    voiceVolume = std::clamp(sound, 0.f, 1.f);
    if (auto* m = musicPlayer.get()) m->setVolume(music);
}

}  // namespace game
