/*
 * Shows toast tips on pooled objects. Get takes an object, finds or makes the GameTips that
 * belongs to it, and Init binds the children, sets the text and starts the timeline. When the
 * timeline completes, Clean stops the tweens and hands the object back through Remove. The pool
 * itself is built by the first call that needs it.
 */
#include "game/ui/GameTipsPool.h"

#include <algorithm>

#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/resources/EaseUse.h"

void GameTips::Bind(eng::Transform* root) {
    transform = root;
    canvasGroup = root->gameObject()->GetComponent<eng::CanvasGroup>();
    eng::Transform* child = root->Find("Text");
    text = child ? child->gameObject()->GetComponent<eng::Text>() : nullptr;
}

// The term key is the id in decimal, so 30012 looks up "30012".
void GameTips::Init(eng::Transform* root, int termId) {
    Init(root, eng::Localization::Translate(std::to_string(termId)));
}

void GameTips::Init(eng::Transform* root, const std::string& literal) {
    Bind(root);
    if (text.IsAlive()) text->SetText(literal);
    Play();
}

void GameTips::Play() {
    MusicManager::Instance()->PlaySound("popUp");
    eng::Transform* t = transform.get();
    if (!t) return;
    // A reused object still has the end state of its last run, alpha 0 and y 691, so both are set
    // back before it is activated.
    if (eng::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1);
    t->SetLocalPosition({0, 0, 100});
    t->SetAsFirstSibling();
    t->gameObject()->SetActive(true);

    sequence.Kill();
    sequence = eng::Tweens::NewSequence();
    auto fade = [this](float alpha, float seconds) {
        if (eng::CanvasGroup* group = canvasGroup.get())
            return eng::Tweens::Fade(group, alpha, seconds).SetEase(eng::Ease::Linear);
        // A template without a group still keeps the timeline.
        return eng::Tweens::Value<float>(0, 0, seconds, [](float) {}).SetEase(eng::Ease::Linear);
    };
    auto lin = [](eng::Tween tw) { return tw.SetEase(eng::Ease::Linear); };
    // Append starts a step after the previous one and Join runs beside it: 0.3 s rising to 60, 0.6
    // s holding, 0.4 s fading, 1.3 s in all. In the hold the tip settles back to 0 within 0.15 s,
    // then stays still; the fade from 1 to 1 just fills the time.
    sequence.Append(fade(1, 0.3f))
        .Join(lin(eng::Tweens::MoveLocalY(t, 60, 0.3f)))
        .Join(lin(eng::Tweens::Scale(t, 1.1f, 0.3f)))
        .Append(fade(1, 0.6f))
        .Join(lin(eng::Tweens::MoveLocalY(t, 0, 0.15f)))
        .Join(lin(eng::Tweens::Scale(t, 1.0f, 0.15f)))
        .Append(fade(0, 0.4f))
        .Join(lin(eng::Tweens::MoveLocalY(t, 691, 0.4f)));
    sequence.OnComplete([this] { Clean(); });
}

void GameTips::Clean() {
    sequence.Reset();
    // Tweens are stopped before the object goes back, so none of them moves it while it waits or
    // after it is taken again.
    if (eng::Transform* t = transform.get()) eng::Tweens::KillTarget(t);
    if (eng::CanvasGroup* group = canvasGroup.get()) eng::Tweens::KillTarget(group);
    GameTipsPool::Instance()->Remove(this);
}

BaseGameObjectPool& GameTipsPool::pool() {
    if (!pool_) SetupPool();
    return *pool_;
}

void GameTipsPool::SetupPool() {
    pool_ = std::make_unique<BaseGameObjectPool>("GameTipsPool");
    eng::GameObject* holder = eng::GameObject::Create("GameTipsPool");
    pool_->setPoolTf(holder->transform());
    pool_->prefab(EaseUse::LoadPrefab(kPrefabPath));
    if (eng::GameObject* layer = eng::GameObject::Find("LoadCanvas"))
        pool_->setMtrans(layer->transform());
}

GameTips* GameTipsPool::Get(int termId) {
    return Get(eng::Localization::Translate(std::to_string(termId)));
}

GameTips* GameTipsPool::Get(const std::string& literal) {
    BaseGameObjectPool& p = pool();
    // Forget tips whose objects are gone (destroyed over the cap, or with their scene).
    std::erase_if(tips_,
                  [](const std::unique_ptr<GameTips>& tip) { return !tip->transform.IsAlive(); });
    eng::GameObject* object = p.Take();
    if (!object) {
        eng::Log::Error(std::string("GameTipsPool: no tip template at ") + kPrefabPath);
        return nullptr;
    }
    // A returned object keeps its GameTips, recognised by its transform. Entries are held by
    // unique_ptr, so their addresses survive growth of the vector; the timeline's closures hold
    // that address as `this`.
    GameTips* tip = nullptr;
    for (auto& known : tips_)
        if (known->transform.get() == object->transform()) tip = known.get();
    if (!tip) {
        tips_.push_back(std::make_unique<GameTips>());
        tip = tips_.back().get();
    }
    tip->Init(object->transform(), literal);
    return tip;
}

void GameTipsPool::Remove(GameTips* tip) {
    // A tip whose object was destroyed has nothing to return; the next Get drops its entry.
    if (!tip || !tip->transform.IsAlive()) return;
    pool().Return(tip->transform->gameObject());
}
