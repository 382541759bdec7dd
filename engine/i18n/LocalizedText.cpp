/*
 * Keeps a Text showing its term's translation: enabling subscribes to language changes and
 * refreshes, while disabling or destroying unsubscribes.
 */
#include "engine/i18n/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace eng {

void LocalizedText::SetTerm(std::string term) {
    term_ = std::move(term);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    if (term_.empty()) return;
    Text* text = GetComponent<Text>();
    if (!text) {
        if (!warnedNoText_)
            Log::Warning("LocalizedText on '" + name() + "' has no Text to show '" + term_ + "'");
        warnedNoText_ = true;
        return;
    }
    text->SetText(Localization::Translate(term_));
}

void LocalizedText::OnEnable() {
    // A nonzero id means already subscribed, so a second enable adds no second listener. The
    // callback goes through a handle and does nothing when that yields null or a disabled
    // component.
    if (!listener_) {
        Handle<LocalizedText> self(this);
        listener_ = Localization::AddLanguageChanged([self] {
            if (LocalizedText* t = self.get(); t && t->isActiveAndEnabled()) t->Refresh();
        });
    }
    Refresh();
}

void LocalizedText::OnDisable() {
    StopListening();
}
void LocalizedText::OnDestroy() {
    StopListening();
}

void LocalizedText::StopListening() {
    if (listener_) Localization::RemoveLanguageChanged(listener_);
    listener_ = 0;
}

}  // namespace eng
