/*
 * Turns a loaded effect template into a small object tree and controls it afterwards. spawn and
 * spawnLocal both go through build, which creates the root and its children, and then place the
 * root. The Effect component shares ownership of the template, and later calls use the sprite
 * names in it to find the matching children.
 */
#include "engine/fx/Effect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/fx/Flipbook.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// The part after the last slash names the root: "fx/hit/spark" gives "spark", while "fx/" leaves
// nothing and falls back to "effect".
std::string lastName(const std::string& logical) {
    auto slash = logical.rfind('/');
    std::string name = slash == std::string::npos ? logical : logical.substr(slash + 1);
    return name.empty() ? std::string("effect") : name;
}
}  // namespace

GameObject* Effect::build(const std::string& logical, GameObject* parent, bool selfDestroy) {
    // Holds back awakes until the children have their settings, pictures and clips.
    World::BuildScope scope;
    GameObject* root = GameObject::create(lastName(logical), parent);
    auto* fx = root->addComponent<Effect>();
    fx->template_ = EffectTemplate::load(logical);
    if (!fx->template_) {
        // Destruction is deferred, so the returned pointer can still be positioned by the caller
        // during this frame.
        GameObject::destroy(root);
        return root;
    }
    // Stays valid throughout, because fx holds the shared pointer.
    const EffectTemplate& t = *fx->template_;
    for (auto& e : t.emitters) {
        GameObject* child = GameObject::create(e.name, root);
        child->transform().setLocalPosition(e.position.x, e.position.y);
        child->addComponent<ParticleEmitter>()->settings = e.settings;
    }
    for (auto& sp : t.sprites) {
        GameObject* child = GameObject::create(sp.name, root);
        child->transform().setLocalPosition(sp.position.x, sp.position.y);
        child->transform().setSize(sp.size);
        auto* image = child->addComponent<Image>();
        image->raycastTarget = false;
        image->color = sp.color;
        image->additive = sp.additive;
        // A sprite with frames starts on the first of them and its texture is ignored; the
        // Flipbook takes over from there.
        image->setSprite(sp.frames.empty() ? sp.texture : sp.frames.front());
        if (!sp.frames.empty()) {
            auto* book = child->addComponent<Flipbook>();
            book->frames = sp.frames;
            book->fps = sp.fps;
            book->loop = sp.loopFrames;
        }
        if (!sp.clip.tracks.empty()) {
            auto* animator = child->addComponent<Animator>();
            animator->addClip(sp.clip);
            // play applies the first keys at once, so it comes after the position is set: a
            // position track overrides the template's value from the start.
            animator->play(sp.clip.name);
        }
    }
    if (!t.sound.empty()) root->addComponent<AudioSource>()->setClip(t.sound);
    // A life time of 0 or less leaves the effect in place until its owner removes it, even with
    // selfDestroy on.
    if (selfDestroy && t.lifeTime > 0.f) GameObject::destroy(root, t.lifeTime);
    return root;
}

GameObject* Effect::spawn(const std::string& logical, GameObject* parent, Vec2 worldPosition, bool selfDestroy) {
    GameObject* root = build(logical, parent, selfDestroy);
    Vec3 p = root->transform().worldPosition();
    // Keeps the depth the root got from its parent and changes x and y alone. Unless an outer
    // build scope is open, awakes have already run by now, before this position is set.
    root->transform().setWorldPosition({worldPosition.x, worldPosition.y, p.z});
    return root;
}

GameObject* Effect::spawnLocal(const std::string& logical, GameObject* parent, Vec2 localPosition, bool selfDestroy) {
    GameObject* root = build(logical, parent, selfDestroy);
    root->transform().setLocalPosition(localPosition.x, localPosition.y);
    return root;
}

const std::string& Effect::impactEffect() const {
    // A static empty string, so the returned reference stays valid when there is no template.
    static const std::string none;
    return template_ ? template_->impactEffect : none;
}

const std::string& Effect::sound() const {
    static const std::string none;
    return template_ ? template_->sound : none;
}

std::vector<ParticleEmitter*> Effect::emitters() const {
    std::vector<ParticleEmitter*> out;
    if (gameObject()) gameObject()->getComponentsInChildren(out, true);
    return out;
}

void Effect::setStartRotation(float radians) {
    for (auto* e : emitters()) e->settings.startRotation = radians;
    if (!template_ || !gameObject()) return;
    // Converts clockwise radians to the counter-clockwise degrees that the transform keeps: 1.5708
    // becomes about -90. Sprites without faceFlight keep their rotation.
    for (auto& sp : template_->sprites)
        if (sp.faceFlight)
            if (GameObject* child = gameObject()->findChild(sp.name)) child->transform().setLocalRotation(-radians * 57.29578f);
}

void Effect::stopEmitting() {
    for (auto* e : emitters()) e->stop();
}

void Effect::finish() {
    stopEmitting();
    if (!template_ || !gameObject()) return;
    // Hides the sprite children and leaves the root active, so live particles can finish.
    for (auto& sp : template_->sprites)
        if (GameObject* child = gameObject()->findChild(sp.name)) child->setActive(false);
}

}  // namespace engine
