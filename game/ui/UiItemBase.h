#pragma once
// Base of the item views inside screens (cells, rows, counters): a plain object wrapping
// a child object. Held by handle, so a destroyed root reads as none. Children, buttons and
// listeners are bound through the kit (UiKit.h), named after the view's class.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiKit.h"

class UiItemBase : public UiKit {
public:
    eng::Handle<eng::GameObject> _obj;
    eng::Handle<eng::RectTransform> _recttrans;

    virtual ~UiItemBase() = default;
    virtual eng::Transform* GetTransform();
    virtual void Show();
    virtual void SetPanelFirst();
    virtual eng::RectTransform* GetRectTransfrom();
    virtual void Init(eng::GameObject* root);
    virtual void Hide();
    eng::Vec3 GetLocolPos() const;
    eng::Vec3 GetWorldPos() const;
    eng::GameObject* KitRoot() const override { return _obj.get(); }
    std::string KitOwner() const override;
};
