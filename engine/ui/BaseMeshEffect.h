#pragma once
// Base of the components that rewrite a graphic's mesh (outline, gradient). The graphic on
// the same object calls ModifyMesh on every rebuild, enabled or not; enabling or disabling
// the effect asks for a rebuild so the change shows.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    // The graphic on this object, or null.
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    const char* ClassName() const override { return "BaseMeshEffect"; }

protected:
    void OnEnable() override { Dirty(); }
    void OnDisable() override { Dirty(); }

private:
    void Dirty() const {
        if (Graphic* g = graphic()) g->SetVerticesDirty();
    }
};

}  // namespace eng
