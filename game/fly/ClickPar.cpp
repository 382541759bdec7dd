/*
 * Plays coin flights and touch sparkles from two pools owned by one layer. A coin request takes a
 * group or waits in a queue; the group scatters its ten coins, flies them to the target, credits
 * the currency as they land, and then asks the layer for the next request. Sparkles go back to
 * their pool after a fixed time. The layer runs the coroutines for both kinds of item, and isuse
 * marks an item that must not be taken.
 */
#include "game/fly/ClickPar.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/audio/MusicManager.h"
#include "game/data/CurrencyData.h"
#include "game/resources/EaseUse.h"
#include "game/resources/Loader.h"
#include "game/ui/UiManager.h"

// ---- coin groups ----

void CoinParItem::Init(eng::GameObject* root) {
    UiItemBase::Init(root);
    // Coins are found by child name, "0" to "9"; a missing one leaves its handle empty and is
    // skipped later.
    for (int i = 0; i < 10; ++i)
        if (eng::GameObject* coin = Child(std::to_string(i)))
            coins[static_cast<size_t>(i)] = coin->transform();
}

void CoinParItem::SetPlay(int coinType, eng::Vec3 start, eng::Vec3 target, int amount,
                          std::function<void()> done) {
    // Callers must pick a free group, since a busy one returns before taking the amount or the
    // done action.
    if (isuse) return;
    // A group taken in the last moments of its previous flight ends that flight first, so
    // its done action still runs once every credit is made.
    ++flight;
    // flight has already been raised, so the old completion sees a foreign id: it runs its done
    // action but neither hides the group nor takes a queued request.
    if (landing.IsActive()) landing.Complete();
    type = coinType;
    Show();
    isuse = true;
    SetPanelFirst();
    eng::World* world = eng::World::Current();
    auto sprite = EaseUse::LoadSprite(type != 0 ? ClickPar::kTrophyIcon : ClickPar::kDiamondIcon);
    for (auto& handle : coins) {
        eng::Transform* coin = handle.get();
        if (!coin) continue;
        // Tweens left from the last flight would fight the new scale and position.
        eng::Tweens::KillTarget(coin);
        if (auto* image = coin->gameObject()->GetComponent<eng::Image>()) image->SetSprite(sprite);
        const int a = world->random().Range(-6, 6);
        const int b = world->random().Range(-6, 6);
        coin->SetLocalScale({0, 0, 0});
        // Scatters the coins in steps of 0.2, at most 1.2 from the start on each axis.
        coin->SetPosition({start.x + a * 0.2f, start.y + b * 0.2f, start.z});
    }
    if (type == 0) MusicManager::Instance()->PlaySound("fly_diamond");
    if (ClickPar* par = owner.get())
        par->StartRoutine(PlayCoinAni(target, amount, std::move(done)));
}

// Coins pop up 0.05 s apart, pause 0.3 s, then leave 0.05 s apart for flights of 0.5 s. The last
// one lands about 1.75 s after the start.
eng::Routine CoinParItem::PlayCoinAni(eng::Vec3 target, int amount, std::function<void()> done) {
    for (auto& handle : coins) {
        if (eng::Transform* coin = handle.get())
            eng::Tweens::Scale(coin, 1.0f, 0.3f).SetEase(eng::Ease::InSine);
        co_await eng::WaitSeconds{0.05f};
    }
    co_await eng::WaitSeconds{0.3f};
    const int remainder = amount % 10;
    const int flightId = flight;
    for (int i = 0; i < 10; ++i) {
        if (eng::Transform* coin = coins[static_cast<size_t>(i)].get()) {
            std::function<void()> onLand;
            // Coin 9 leaves last and all flights last equally long, so it carries the done action.
            if (i == 9) onLand = done;
            eng::Tweens::Move(coin, target, 0.5f)
                .SetEase(eng::Ease::OutQuad)
                .OnComplete([this, par = owner, i, amount, remainder, flightId, onLand] {
                    // The groups live in the layer: without it there is nothing to land on.
                    if (par.IsAlive()) Land(i, amount, remainder, flightId, onLand);
                });
        }
        co_await eng::WaitSeconds{0.05f};
    }
}

void CoinParItem::Land(int index, int amount, int remainder, int flightId,
                       std::function<void()> done) {
    // Diamonds are credited coin by coin and the last coin adds the remainder: 37 gives nine times
    // 3 and then 3 + 7 = 10. An amount of 7 arrives entirely with coin 9.
    if (type == 0)
        CurrencyData::Instance()->Add(CurrencyType::Diamond,
                                      amount / 10 + (index == 9 ? remainder : 0));
    eng::Transform* coin = coins[static_cast<size_t>(index)].get();
    if (index != 9) {
        if (coin) coin->SetLocalScale({0, 0, 0});
        return;
    }
    if (type == 1) CurrencyData::Instance()->Add(CurrencyType::Trophy, amount);
    // The group is free from here on, while its last coin still pops, so a new flight can take it
    // during those 0.2 s.
    isuse = false;
    if (!coin) return;
    landing = eng::Tweens::Scale(coin, 1.4f, 0.2f)
                  .SetEase(eng::Ease::OutQuad)
                  .OnComplete([this, par = owner, flightId, done] {
                      if (!par.IsAlive()) return;
                      // Cleared before done, which may itself start a new flight on this group and
                      // so reach the landing check in SetPlay.
                      landing.Reset();
                      if (done) done();
                      // Only the flight that still owns the group hides it.
                      if (flight != flightId || isuse) return;
                      Hide();
                      if (ClickPar* layer = par.get()) layer->OnGroupFinished(this);
                  });
}

// ---- sparkles ----

void ClickParItem::SetPlay(eng::Vec3 position, int mode, int yOffset, float seconds) {
    if (isuse) return;
    eng::GameObject* root = _obj.get();
    if (!root) return;
    isuse = true;
    eng::Transform* t = root->transform();
    // Screen-space canvases: screen and world positions are one space.
    if (mode == 0 || mode == 1)
        t->SetPosition(position);
    else
        t->SetLocalPosition(position);
    const eng::Vec3 local = t->localPosition();
    // The offset is applied in local space after either kind of placement, and z is always set to
    // 10.
    t->SetLocalPosition({local.x, local.y + static_cast<float>(yOffset), 10});
    Show();
    SetPanelFirst();
    if (ClickPar* par = owner.get()) par->StartRoutine(par->StarReleaseRoutine(this, seconds));
}

void ClickParItem::SetErl(eng::Vec3 euler) {
    if (eng::GameObject* root = _obj.get()) root->transform()->SetLocalEulerAngles(euler);
}

void ClickParItem::PlayAniTor(const std::string& state) {
    if (eng::Animator* a = UseAnima.get()) a->Play(state);
}

// ---- the layer ----

void ClickPar::Awake() {
    s_ins = this;
}

void ClickPar::OnDestroy() {
    // A newer layer may have registered itself meanwhile; its entry must stay.
    if (s_ins.get() == this) s_ins.reset();
}

eng::GameObject* ClickPar::LoadItem(const char* path) {
    // The manager places the item when there is one; otherwise its local position and scale are
    // reset here.
    if (UiManager* manager = UiManager::_instance.get())
        return manager->LoadItem(path, transform());
    eng::GameObject* item = Loader::Instantiate(path, transform());
    item->transform()->SetLocalPosition({});
    item->transform()->SetLocalScale({1, 1, 1});
    return item;
}

void ClickPar::ShowCoinAni(int type, eng::Vec3 start, eng::Vec3 target, int amount,
                           std::function<void()> done, const std::string&) {
    CoinParItem* group = nullptr;
    // The pool grows to its limit before an idle group is reused. A waiting request blocks both
    // branches, so a new one cannot overtake the queue through a group that has just become free.
    if (CoinAniItem.size() < kMaxGroups && waiting_.empty()) {
        auto item = std::make_unique<CoinParItem>();
        item->owner = this;
        item->Init(LoadItem(kCoinPath));
        // Tweens and routines keep raw pointers to the group; holding it by unique_ptr keeps its
        // address when the vector grows.
        CoinAniItem.push_back(std::move(item));
        group = CoinAniItem.back().get();
    } else if (waiting_.empty()) {
        for (auto& item : CoinAniItem)
            if (!item->isuse) {
                group = item.get();
                break;
            }
    }
    if (!group) {
        waiting_.push_back({type, start, target, amount, std::move(done)});
        return;
    }
    group->SetPlay(type, start, target, amount, std::move(done));
}

void ClickPar::OnGroupFinished(CoinParItem* group) {
    // Checked before the request is taken off the queue, because SetPlay on a busy group would
    // drop it.
    if (waiting_.empty() || group->isuse) return;
    Request next = std::move(waiting_.front());
    waiting_.pop_front();
    group->SetPlay(next.type, next.start, next.target, next.amount, std::move(next.done));
}

void ClickPar::ShowStar(eng::Vec3 position, int, int) {
    // No position: the sparkle goes where the player last touched.
    if (position.x * position.x + position.y * position.y + position.z * position.z < 1e-10f) {
        // A position at the origin therefore counts as none given. Without an event system the
        // sparkle stays at the origin.
        eng::EventSystem* events = eng::EventSystem::current();
        const eng::Vec2 pointer = events ? events->pointerPosition() : eng::Vec2{};
        position = {pointer.x, pointer.y, 0};
    }
    // Once the pool is full, only idle sparkles are reused; if all are busy, the tap gives neither
    // sparkle nor sound.
    if (clickParItems.size() >= kMaxStars) {
        for (auto& item : clickParItems)
            if (!item->isuse) {
                MusicManager::Instance()->PlaySound("click");
                item->SetPlay(position, 0, 0, 2);
                return;
            }
        return;
    }
    auto item = std::make_unique<ClickParItem>();
    item->owner = this;
    eng::GameObject* root = LoadItem(kStarPath);
    item->Init(root);
    root->transform()->SetLocalScale({1, 1, 1});
    item->UseAnima = root->GetComponent<eng::Animator>();
    clickParItems.push_back(std::move(item));
    clickParItems.back()->SetPlay(position, 0, 0, 2);
    MusicManager::Instance()->PlaySound("click");
}

void ClickPar::ShowStar() {
    // Plays the click sound alone, without a sparkle.
    MusicManager::Instance()->PlaySound("click");
}

void ClickPar::HideClickPar() {
    // isuse is left as it is, so a hidden sparkle becomes free only when its StarReleaseRoutine
    // ends.
    for (auto& item : clickParItems) item->Hide();
}

eng::Routine ClickPar::StarReleaseRoutine(ClickParItem* item, float seconds) {
    co_await eng::WaitSeconds{seconds};
    item->isuse = false;
    item->Hide();
}
