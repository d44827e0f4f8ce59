// The cross-promotion toggle: shows or hides its `promo` object, which is hidden when the
// toggle is created.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace town {

class ShowCrossPromotion_KZ : public Component {
    TOWN_COMPONENT(ShowCrossPromotion_KZ, Component)
  public:
    static void Describe(ClassBuilder<ShowCrossPromotion_KZ>& c) {
        c.Field("promo", &ShowCrossPromotion_KZ::promo).Required();
        c.Op("ShowPromo", &ShowCrossPromotion_KZ::ShowPromo)
            .Op("HidePromo", &ShowCrossPromotion_KZ::HidePromo);
    }

    Ref<GameObject> promo;

    void ShowPromo() { SetShown(true); }
    void HidePromo() { SetShown(false); }

    void Awake() override { SetShown(false); }

  private:
    void SetShown(bool shown) {
        if (GameObject* p = promo.Get()) p->SetActive(shown);
    }
};

}  // namespace town
