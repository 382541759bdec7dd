#pragma once
// Shows the translation of a term on the text of its object, and shows it again whenever
// the language changes (while the component is enabled; enabling it catches up).
#include <string>

#include "engine/core/Component.h"
#include "engine/i18n/Localization.h"

namespace eng {

class Text;

class LocalizedText : public Script {
public:
    const std::string& term() const { return term_; }
    // An empty term leaves the text as it is.
    void SetTerm(std::string term);
    // Writes the current translation into the text now.
    void Refresh();

    const char* ClassName() const override { return "LocalizedText"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();
    std::string term_;
    Localization::ListenerId listener_ = 0;
    bool warnedNoText_ = false;
};

}  // namespace eng
